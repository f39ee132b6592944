#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/dbfeil.h"
#include "platform/transaksjon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The table engine layer and the schema, on a real data folder of .dat files.
class TestDatalag : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TData> m_data;
    QString m_mappe;

    void nyMappe()
    {
        m_data.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        m_mappe = m_dir->path() + QLatin1Char('/');
        OpprettTabeller(m_mappe);
        m_data = std::make_unique<TData>();
        m_data->SetTablePaths(m_mappe);
        LeggInnMvakoder(*m_data);
        OppgraderTabeller(*m_data);
        m_data->OpenTables();
    }

    QStringList kolonner(const QString& tabell)
    {
        Sporring& q = m_data->Query1;
        q.setSql(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabell));
        QStringList navn;
        for (q.open(); !q.eof(); q.next())
            navn << q.asString(QStringLiteral("name"));
        q.close();
        return navn;
    }

    qint64 tell(const QString& sql)
    {
        Sporring& q = m_data->Query1;
        q.setSql(sql);
        q.open();
        const qint64 n = q.value(0).toLongLong();
        q.close();
        return n;
    }

    void leggInnOrdre(int ordrenr, const QVariant& fakturanr, const QVariant& betalt)
    {
        Tabell& o = m_data->Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), ordrenr);
        o.setValue(QStringLiteral("Fakturanr"), fakturanr);
        if (betalt.isValid())
            o.setValue(QStringLiteral("Betalt"), betalt);
        o.post();
    }

private slots:
    void init() { nyMappe(); }
    void cleanup()
    {
        m_data.reset();
        m_dir.reset();
    }

    void nyMappeHarSyvTabellerMedFeltIRekkefolge()
    {
        for (const TabellDef& t : Skjema::alle())
            QVERIFY2(QFile::exists(m_mappe + t.navn + QStringLiteral(".dat")), qPrintable(t.navn));
        const QStringList ordre = kolonner(QStringLiteral("ordre"));
        QCOMPARE(ordre.size(), 25);
        QCOMPARE(ordre.first(), QStringLiteral("Ordrenr"));
        QCOMPARE(ordre.last(), QStringLiteral("Kundeadresse2"));
        QCOMPARE(kolonner(QStringLiteral("adresser")),
                 QStringList({ "Kontonr", "Navn", "Adresse", "Adresse2", "Poststed", "Telefon", "Telefaks", "E-post",
                               "Betbet", "Inaktiv" }));
        QCOMPARE(kolonner(QStringLiteral("varedata")).size(), 10);
        QCOMPARE(kolonner(QStringLiteral("ordrelinjer")).size(), 11);
        QCOMPARE(kolonner(QStringLiteral("mvakoder")).size(), 9);
        QCOMPARE(kolonner(QStringLiteral("selgere")).size(), 7);
        QCOMPARE(kolonner(QStringLiteral("betaling")).size(), 6);
        QCOMPARE(tell(QStringLiteral("select count(*) from sqlite_master where type='index' and name='Navn'")), 1);
        QCOMPARE(tell(QStringLiteral("select count(*) from varedata.sqlite_master where type='index' and name='Varenr'")), 1);
    }

    void tremvakoderMedSatserIProsent()
    {
        HentMvakoder(*m_data);
        QCOMPARE(Mvakodeliste.size(), 3);
        QCOMPARE(Mvakodeliste[0].kode, 1);
        QCOMPARE(Mvakodeliste[0].mva, Belop(250000));
        QCOMPARE(Mvakodeliste[1].kode, 11);
        QCOMPARE(Mvakodeliste[2].mva, Belop(80000));
        QCOMPARE(Mvakodeliste[2].beskrivelse, QStringLiteral("Utgående avgift, 8%"));
        QCOMPARE(FinnMvakode(12), 2);
        QCOMPARE(FinnMvakode(99), 0);
    }

    void andreOppstartEndrerIngenting()
    {
        const QStringList for_ = kolonner(QStringLiteral("ordre"));
        OpprettTabeller(m_mappe);
        OppgraderTabeller(*m_data);
        QCOMPARE(kolonner(QStringLiteral("ordre")), for_);
        QCOMPARE(tell(QStringLiteral("select count(*) from mvakoder")), 3);
    }

    void frofylteMvakoderGirDuplikatfeil()
    {
        m_data->CloseTables();
        QVERIFY(QFile::remove(m_mappe + QStringLiteral("adresser.dat")));
        OpprettTabeller(m_mappe);
        QVERIFY(QFile::exists(m_mappe + QStringLiteral("adresser.dat")));
        try {
            LeggInnMvakoder(*m_data);
            QFAIL("the seed script must fail on the existing codes");
        } catch (const DbFeil& e) {
            QVERIFY2(e.melding().contains(QStringLiteral("UNIQUE")), qPrintable(e.melding()));
        }
        QCOMPARE(tell(QStringLiteral("select count(*) from mvakoder")), 3);
    }

    void feltnavnUtenHensynTilStoreBokstaver()
    {
        Tabell& o = m_data->Ordre;
        o.append();
        o.setValue(QStringLiteral("ordrenr"), 7);
        o.setValue(QStringLiteral("KUNDEADRESSE2"), QStringLiteral("Gate 2"));
        o.setValue(QStringLiteral("levdato"), QDate(2024, 3, 5));
        o.post();
        QVERIFY(o.locate(7));
        QCOMPARE(o.asString(QStringLiteral("kundeAdresse2")), QStringLiteral("Gate 2"));
        QCOMPARE(o.asDate(QStringLiteral("LevDato")), QDate(2024, 3, 5));
        QCOMPARE(o.value(QStringLiteral("Levdato")).toString(), QStringLiteral("2024-03-05"));
    }

    void nullHoldesAtskiltFraNullOgUsann()
    {
        leggInnOrdre(1, QVariant(), QVariant());
        leggInnOrdre(2, 0, false);
        leggInnOrdre(3, 5, QVariant());
        leggInnOrdre(4, 6, false);
        leggInnOrdre(5, 7, true);
        Tabell& o = m_data->Ordre;
        QVERIFY(o.locate(1));
        QVERIFY(o.isNull(QStringLiteral("Betalt")));
        QVERIFY(!o.asBool(QStringLiteral("Betalt")));
        QVERIFY(o.locate(2));
        QVERIFY(!o.isNull(QStringLiteral("Betalt")));
        QVERIFY(!o.isNull(QStringLiteral("Fakturanr")));
        // Orders: no invoice number, or one below 1.
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre where fakturanr < 1 or fakturanr is null")), 2);
        // Unpaid invoices: a flag never written counts as false.
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre where fakturanr > 0 and betalt is not 1")), 2);
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre where fakturanr > 0 and betalt = 1")), 1);
    }

    void tekstKappesVedFeltbredden()
    {
        Tabell& a = m_data->Adresser;
        a.append();
        a.setValue(QStringLiteral("Kontonr"), 10001);
        a.setValue(QStringLiteral("Telefon"), QString(30, QLatin1Char('9')));
        a.post();
        QVERIFY(a.locate(10001));
        QCOMPARE(a.asString(QStringLiteral("Telefon")).size(), 20);
    }

    void autoincOgSisteRad()
    {
        Tabell& s = m_data->Selgere;
        for (const char* navn : { "Per", "Kari" }) {
            s.append();
            s.setValue(QStringLiteral("Navn"), QString::fromUtf8(navn));
            s.post();
        }
        QCOMPARE(s.asInt(QStringLiteral("Selgerid")), 2);
        QVERIFY(s.locate(1));
        s.deleteRow();
        s.append();
        s.setValue(QStringLiteral("Navn"), QStringLiteral("Ola"));
        s.post();
        QCOMPARE(s.asInt(QStringLiteral("Selgerid")), 3); // never hands out a number twice
        QVERIFY(s.last());
        QCOMPARE(s.asString(QStringLiteral("navn")), QStringLiteral("Ola"));
        s.emptyTable();
        QVERIFY(!s.last());
    }

    void upperOgNorskSortering()
    {
        Tabell& a = m_data->Adresser;
        int nr = 10001;
        for (const char* navn : { "Ærlig", "Østby", "Åsen", "Zeta", "apal", "ØRJAN ÅS" }) {
            a.append();
            a.setValue(QStringLiteral("Kontonr"), nr++);
            a.setValue(QStringLiteral("Navn"), QString::fromUtf8(navn));
            a.post();
        }
        Sporring& q = m_data->Query1;
        q.setSql(QStringLiteral("select navn from adresser where upper(navn) like :m"));
        q.bind(QStringLiteral(":m"), QStringLiteral("%") + QStringLiteral("ørjan").toUpper() + QStringLiteral("%"));
        q.open();
        QVERIFY(!q.eof());
        QCOMPARE(q.asString(QStringLiteral("navn")), QStringLiteral("ØRJAN ÅS"));
        q.setSql(QStringLiteral("select navn from adresser where navn <> 'ØRJAN ÅS' order by navn collate nb"));
        QStringList rekkefolge;
        for (q.open(); !q.eof(); q.next())
            rekkefolge << q.asString(QStringLiteral("Navn"));
        QCOMPARE(rekkefolge, QStringList({ "apal", "Zeta", "Ærlig", "Østby", "Åsen" }));
    }

    void brukertekstMedSpesialtegnErBareData()
    {
        Sporring& q = m_data->Query1;
        q.setSql(QStringLiteral("select count(*) from adresser where upper(navn) like :m"));
        for (const QString& s : { QStringLiteral("'"), QStringLiteral("%'; drop table adresser; --"), QStringLiteral("_") }) {
            q.bind(QStringLiteral(":m"), s);
            q.open();
            QCOMPARE(q.value(0).toLongLong(), 0);
        }
        QVERIFY(m_data->Adresser.locate(1) == false);
    }

    void avbruttTransaksjonEtterlaterIngenting()
    {
        m_data->db().settSkriveKrok([n = 0](const QString&) mutable {
            if (++n == 2)
                throw DbFeil(QStringLiteral("injisert feil"));
        });
        try {
            Transaksjon t(m_data->db());
            leggInnOrdre(1, QVariant(), QVariant());
            Tabell& a = m_data->Adresser;
            a.append();
            a.setValue(QStringLiteral("Kontonr"), 10001);
            a.post(); // the hook throws here
            t.commit();
            QFAIL("the injected failure must stop the transaction");
        } catch (const DbFeil&) {
        }
        m_data->db().settSkriveKrok({});
        m_data->CloseTables();
        m_data->OpenTables();
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre")), 0);
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser")), 0);
    }

    void dreptProsessMidtITransaksjonEtterlaterIngenting()
    {
        m_data->CloseTables();
        const pid_t barn = fork();
        if (barn == 0) {
            TData data;
            data.SetTablePaths(m_mappe);
            data.OpenTables();
            Transaksjon t(data.db());
            data.Ordre.append();
            data.Ordre.setValue(QStringLiteral("Ordrenr"), 1);
            data.Ordre.post();
            data.Adresser.append();
            data.Adresser.setValue(QStringLiteral("Kontonr"), 10001);
            data.Adresser.post();
            raise(SIGKILL); // dies with both rows written but not committed
            _exit(0);
        }
        int status = 0;
        waitpid(barn, &status, 0);
        QVERIFY(WIFSIGNALED(status));
        m_data->OpenTables();
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre")), 0);
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser")), 0);
    }

    void fullfortTransaksjonOverToFiler()
    {
        {
            Transaksjon t(m_data->db());
            leggInnOrdre(1, QVariant(), QVariant());
            m_data->Adresser.append();
            m_data->Adresser.setValue(QStringLiteral("Kontonr"), 10001);
            m_data->Adresser.post();
            t.commit();
        }
        m_data->CloseTables();
        m_data->OpenTables();
        QCOMPARE(tell(QStringLiteral("select count(*) from ordre")), 1);
        QCOMPARE(tell(QStringLiteral("select count(*) from adresser")), 1);
    }

    void motorfeilBlirDbFeilMedMotorensTekst()
    {
        Sporring& q = m_data->Query1;
        q.setSql(QStringLiteral("select * from finnesikke"));
        try {
            q.open();
            QFAIL("expected an error");
        } catch (const DbFeil& e) {
            QVERIFY2(e.melding().contains(QStringLiteral("no such table")), qPrintable(e.melding()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDatalag)
#include "tst_datalag.moc"
