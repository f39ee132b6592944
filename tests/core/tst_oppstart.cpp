#include "core/oppstart.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The data steps of the first showing: where the data folder is, when it is a first run.
class TestOppstart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_hjem;
    std::unique_ptr<QTemporaryDir> m_arbeid;
    QString m_forrigeArbeid;

    QString dokumenter() const { return m_hjem->path() + QStringLiteral("/Documents"); }
    QString standardmappe() const { return dokumenter() + QStringLiteral("/Hovan Software/Kornavik/"); }

private slots:
    void init()
    {
        m_hjem = std::make_unique<QTemporaryDir>();
        m_arbeid = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_hjem->path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        m_forrigeArbeid = QDir::currentPath();
        QDir::setCurrent(m_arbeid->path());
        Datakatalog.clear();
        Rklientdata = {};
    }
    void cleanup()
    {
        QDir::setCurrent(m_forrigeArbeid);
        m_arbeid.reset();
        m_hjem.reset();
    }

    void forsteStartOppretterAltOgSporOmFirma()
    {
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY(r.ok);
        QCOMPARE(veivisere, 1);
        QCOMPARE(Datakatalog, standardmappe());
        for (const QString& t : Skjema::tabellnavn())
            QVERIFY(QFile::exists(Datakatalog + t + QStringLiteral(".dat")));
        QCOMPARE(Mvakodeliste.size(), 3);
        QVERIFY(Selgerliste.isEmpty());
        QVERIFY(data.Adresser.isOpen() && data.Selgere.isOpen());
    }

    void andreStartErIkkeForsteKjoring()
    {
        {
            TData data;
            KjorOppstart(data, {});
        }
        TData data;
        int veivisere = 0;
        QVERIFY(KjorOppstart(data, [&] { ++veivisere; }).ok);
        QCOMPARE(veivisere, 0);
        data.Query1.setSql(QStringLiteral("select count(*) from mvakoder"));
        data.Query1.open();
        QCOMPARE(data.Query1.value(0).toInt(), 3);
    }

    void hovanFinnesMenIkkeKornavik()
    {
        QVERIFY(QDir().mkpath(dokumenter() + QStringLiteral("/Hovan Software")));
        TData data;
        QVERIFY(KjorOppstart(data, {}).ok);
        QVERIFY(QFile::exists(standardmappe() + QStringLiteral("adresser.dat")));
    }

    void mappeMedAndreFilerMenUtenKunderErForsteKjoring()
    {
        QVERIFY(QDir().mkpath(standardmappe()));
        QFile annen(standardmappe() + QStringLiteral("notat.txt"));
        QVERIFY(annen.open(QIODevice::WriteOnly));
        annen.close();
        TData data;
        int veivisere = 0;
        QVERIFY(KjorOppstart(data, [&] { ++veivisere; }).ok);
        QCOMPARE(veivisere, 1);
    }

    void dataIArbeidsmappenBrukesUtenVeiviser()
    {
        QVERIFY(QDir().mkpath(QStringLiteral("data")));
        OpprettTabeller(QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
        QFile ini(QStringLiteral("data/oppsett.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Bruker]\r\nNavn=Lokal AS\r\n[Faktura]\r\nLogo=logo.png\r\n");
        ini.close();
        TData data;
        int veivisere = 0;
        QVERIFY(KjorOppstart(data, [&] { ++veivisere; }).ok);
        QCOMPARE(veivisere, 0);
        QCOMPARE(Datakatalog, QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
        QCOMPARE(Rklientdata.navn, QStringLiteral("Lokal AS"));
        QCOMPARE(Rklientdata.logo, QStringLiteral("logo.png"));
        QVERIFY(!QFile::exists(dokumenter() + QStringLiteral("/Hovan Software")));
    }

    // ForventetDatakatalog names the folder start-up takes, and creates nothing.
    void forventetDatakatalogOppretterIngenting()
    {
        QCOMPARE(ForventetDatakatalog(), standardmappe());
        QVERIFY(!QFile::exists(dokumenter()));
        QVERIFY(QDir().mkpath(QStringLiteral("data")));
        QCOMPARE(ForventetDatakatalog(), standardmappe());
        OpprettTabeller(QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
        QCOMPARE(ForventetDatakatalog(), QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
    }

    // Every start gives the lines an index on the order number, so that one document's lines
    // are found without reading all of them.
    void linjeneFarIndeksPaOrdrenummer()
    {
        TData data;
        QVERIFY(KjorOppstart(data, {}).ok);
        Sporring& q = data.Query1;
        q.setSql(QStringLiteral("explain query plan Select * from ordrelinjer where ordrenr=:n order by linjenr"));
        q.bind(QStringLiteral(":n"), 1);
        QString plan;
        for (q.open(); !q.eof(); q.next())
            plan += q.asString(QStringLiteral("detail")) + QLatin1Char('\n');
        q.close();
        QVERIFY2(plan.contains(QStringLiteral("USING INDEX ordrelinjer_ordrenr")), qPrintable(plan));
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
        // A second start finds it there.
        QVERIFY(KjorOppstart(data, {}).ok);
    }

    void mappeSomIkkeKanOpprettesGirMeldingen()
    {
        QVERIFY(QDir().mkpath(dokumenter()));
        QFile hindring(dokumenter() + QStringLiteral("/Hovan Software")); // a file where the folder should be
        QVERIFY(hindring.open(QIODevice::WriteOnly));
        hindring.close();
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY(!r.ok);
        QCOMPARE(veivisere, 0);
        QVERIFY(r.melding.startsWith(QStringLiteral("Kunne ikke opprette datakatalog.\rSjekk at du har rettigheter til å skrive til katalogen ")));
        QVERIFY(r.melding.endsWith(QStringLiteral("Kornavik/")));
    }
};

QTEST_GUILESS_MAIN(TestOppstart)
#include "tst_oppstart.moc"
