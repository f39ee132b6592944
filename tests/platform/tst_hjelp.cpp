#include "platform/hjelp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

QByteArray lesFil(const QString& sti)
{
    QFile fil(sti);
    return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
}

bool lagKjorbar(const QString& sti, const QByteArray& innhold)
{
    QFile fil(sti);
    if (!fil.open(QIODevice::WriteOnly) || fil.write(innhold) != innhold.size())
        return false;
    fil.close();
    return fil.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestHjelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void kontekstene();
    void hjelpsidenFinnes_data();
    void hjelpsidenFinnes();
    void lenkeneGarTilSiderSomFinnes();

    void utenChmApnesSidenForKonteksten_data();
    void utenChmApnesSidenForKonteksten();
    void utenChmApnerHjelpFilInnholdet();
    void medChmApnesChmFilen_data();
    void medChmApnesChmFilen();
    void chmSomErEnMappeTellerIkke();
    void mislyktApningMeldesTilbake();

    void mappeOgNettsted();

    void kalkulatorVelgesIFastRekkefolge();
    void utenKalkulatorFinnesIngen();
    void kalkulatorenStartes();

private:
    QList<QUrl> m_apnet;
    bool m_apnerSvar = true;
    QString m_opprinneligMappe;
    QByteArray m_opprinneligSti;
    QTemporaryDir m_arbeid;
};

void TestHjelp::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_opprinneligMappe = QDir::currentPath();
    m_opprinneligSti = qgetenv("PATH");
    QVERIFY(m_arbeid.isValid());
}

void TestHjelp::cleanupTestCase()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty())
        QDir(cache + QStringLiteral("/hjelp")).removeRecursively();
}

void TestHjelp::init()
{
    m_apnet.clear();
    m_apnerSvar = true;
    Hjelp::settApner([this](const QUrl& adresse) {
        m_apnet.append(adresse);
        return m_apnerSvar;
    });
    QFile::remove(QDir(m_arbeid.path()).absoluteFilePath(QStringLiteral("Hjelp.chm")));
    QVERIFY(QDir::setCurrent(m_arbeid.path()));
}

void TestHjelp::cleanup()
{
    Hjelp::settApner({});
    QDir::setCurrent(m_opprinneligMappe);
    qputenv("PATH", m_opprinneligSti);
}

void TestHjelp::kontekstene()
{
    const QList<int> forventet{1020, 1036, 1060, 1070, 1080, 1090, 1100, 1140};
    QList<int> faktisk = Hjelp::kontekster();
    std::sort(faktisk.begin(), faktisk.end());
    QCOMPARE(faktisk, forventet);
}

void TestHjelp::hjelpsidenFinnes_data()
{
    QTest::addColumn<QString>("side");
    for (int kontekst : Hjelp::kontekster())
        QTest::newRow(qPrintable(QString::number(kontekst)))
            << QStringLiteral(":/help/%1.html").arg(kontekst);
    QTest::newRow("innhold") << QStringLiteral(":/help/index.html");
}

void TestHjelp::hjelpsidenFinnes()
{
    QFETCH(QString, side);
    const QString tekst = QString::fromUtf8(lesFil(side));
    QVERIFY2(tekst.size() > 500, qPrintable(side));
    QVERIFY(tekst.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(tekst.contains(QStringLiteral("lang=\"nb\"")));
    QVERIFY(tekst.contains(QStringLiteral("</html>")));
    // Read straight from the cache folder: nothing may come from outside.
    QVERIFY(!tekst.contains(QStringLiteral("http:")));
    QVERIFY(!tekst.contains(QStringLiteral("https:")));
    QVERIFY(!tekst.contains(QStringLiteral("src=")));
    QVERIFY(!tekst.contains(QChar::ReplacementCharacter));
}

void TestHjelp::lenkeneGarTilSiderSomFinnes()
{
    const QRegularExpression lenke(QStringLiteral("href=\"([^\"]*)\""));
    const QStringList sider = QDir(QStringLiteral(":/help")).entryList(QDir::Files);
    QVERIFY(sider.size() >= 9);
    for (const QString& side : sider) {
        const QString tekst = QString::fromUtf8(lesFil(QStringLiteral(":/help/") + side));
        auto treff = lenke.globalMatch(tekst);
        while (treff.hasNext()) {
            const QString mal = treff.next().captured(1);
            QVERIFY2(sider.contains(mal), qPrintable(side + QStringLiteral(" -> ") + mal));
        }
    }
}

void TestHjelp::utenChmApnesSidenForKonteksten_data()
{
    QTest::addColumn<int>("kontekst");
    QTest::addColumn<QString>("side");
    for (int kontekst : Hjelp::kontekster())
        QTest::newRow(qPrintable(QString::number(kontekst)))
            << kontekst << QStringLiteral("%1.html").arg(kontekst);
    QTest::newRow("ukjent") << 4711 << QStringLiteral("index.html");
    QTest::newRow("null") << 0 << QStringLiteral("index.html");
}

void TestHjelp::utenChmApnesSidenForKonteksten()
{
    QFETCH(int, kontekst);
    QFETCH(QString, side);

    QVERIFY(Hjelp::visHjelp(kontekst));
    QCOMPARE(m_apnet.size(), 1);
    const QUrl adresse = m_apnet.first();
    QVERIFY(adresse.isLocalFile());
    QCOMPARE(QFileInfo(adresse.toLocalFile()).fileName(), side);
    QVERIFY(!adresse.toLocalFile().startsWith(m_arbeid.path()));
    QCOMPARE(lesFil(adresse.toLocalFile()), lesFil(QStringLiteral(":/help/") + side));
    // The pages link to each other, so the others are written beside it.
    const QDir mappe = QFileInfo(adresse.toLocalFile()).dir();
    QVERIFY(mappe.exists(QStringLiteral("index.html")));
    QVERIFY(mappe.exists(QStringLiteral("hjelp.css")));
    for (int annen : Hjelp::kontekster())
        QVERIFY(mappe.exists(QStringLiteral("%1.html").arg(annen)));
    QCOMPARE(Hjelp::hjelpAdresse(kontekst), adresse);
}

void TestHjelp::utenChmApnerHjelpFilInnholdet()
{
    QVERIFY(Hjelp::visHjelpFil());
    QCOMPARE(m_apnet.size(), 1);
    QVERIFY(m_apnet.first().isLocalFile());
    QCOMPARE(QFileInfo(m_apnet.first().toLocalFile()).fileName(), QStringLiteral("index.html"));
    QCOMPARE(lesFil(m_apnet.first().toLocalFile()), lesFil(QStringLiteral(":/help/index.html")));
}

void TestHjelp::medChmApnesChmFilen_data()
{
    QTest::addColumn<int>("kontekst");
    QTest::newRow("hovedvindu") << 1070;
    QTest::newRow("ordre") << 1100;
    QTest::newRow("ukjent") << 4711;
    QTest::newRow("hjelpefilen") << -1;
}

void TestHjelp::medChmApnesChmFilen()
{
    QFETCH(int, kontekst);
    const QString chm = QDir(m_arbeid.path()).absoluteFilePath(QStringLiteral("Hjelp.chm"));
    QFile fil(chm);
    QVERIFY(fil.open(QIODevice::WriteOnly));
    fil.write("ITSF");
    fil.close();

    QVERIFY(kontekst < 0 ? Hjelp::visHjelpFil() : Hjelp::visHjelp(kontekst));
    QCOMPARE(m_apnet, QList<QUrl>{QUrl::fromLocalFile(chm)});
}

void TestHjelp::chmSomErEnMappeTellerIkke()
{
    QDir arbeid(m_arbeid.path());
    QVERIFY(arbeid.mkdir(QStringLiteral("Hjelp.chm")));
    const bool apnet = Hjelp::visHjelp(1080);
    QVERIFY(arbeid.rmdir(QStringLiteral("Hjelp.chm")));
    QVERIFY(apnet);
    QCOMPARE(m_apnet.size(), 1);
    QCOMPARE(QFileInfo(m_apnet.first().toLocalFile()).fileName(), QStringLiteral("1080.html"));
}

void TestHjelp::mislyktApningMeldesTilbake()
{
    m_apnerSvar = false;
    QVERIFY(!Hjelp::visHjelp(1070));
    QVERIFY(!Hjelp::visHjelpFil());
    QVERIFY(!Hjelp::apneMappe(m_arbeid.path()));
    QCOMPARE(m_apnet.size(), 3);
}

void TestHjelp::mappeOgNettsted()
{
    const QString mappe = m_arbeid.path() + QStringLiteral("/data med mellomrom/");
    QVERIFY(Hjelp::apneMappe(mappe));
    QVERIFY(!Hjelp::apneMappe(QString()));
    const QUrl nettsted(QStringLiteral("https://www.example.no/kornavik"));
    QVERIFY(Hjelp::apneNettsted(nettsted));
    QVERIFY(!Hjelp::apneNettsted(QUrl()));

    QCOMPARE(m_apnet.size(), 2);
    QCOMPARE(m_apnet.at(0), QUrl::fromLocalFile(m_arbeid.path() + QStringLiteral("/data med mellomrom")));
    QCOMPARE(m_apnet.at(1), nettsted);
}

void TestHjelp::kalkulatorVelgesIFastRekkefolge()
{
    QTemporaryDir forst;
    QTemporaryDir sist;
    QVERIFY(forst.isValid() && sist.isValid());
    // Earlier in the PATH does not win over a calculator earlier in the list of preference.
    QVERIFY(lagKjorbar(forst.filePath(QStringLiteral("xcalc")), "#!/bin/sh\nexit 0\n"));
    QVERIFY(lagKjorbar(forst.filePath(QStringLiteral("galculator")), "#!/bin/sh\nexit 0\n"));
    QVERIFY(lagKjorbar(sist.filePath(QStringLiteral("kcalc")), "#!/bin/sh\nexit 0\n"));
    // Not executable: passed over.
    QFile ikkeKjorbar(sist.filePath(QStringLiteral("gnome-calculator")));
    QVERIFY(ikkeKjorbar.open(QIODevice::WriteOnly));
    ikkeKjorbar.close();

    qputenv("PATH", QFile::encodeName(forst.path() + QLatin1Char(':') + sist.path()));
    QCOMPARE(Hjelp::finnKalkulator(), sist.filePath(QStringLiteral("kcalc")));

    QVERIFY(QFile::remove(sist.filePath(QStringLiteral("kcalc"))));
    QCOMPARE(Hjelp::finnKalkulator(), forst.filePath(QStringLiteral("galculator")));
}

void TestHjelp::utenKalkulatorFinnesIngen()
{
    QTemporaryDir tom;
    QVERIFY(tom.isValid());
    qputenv("PATH", QFile::encodeName(tom.path()));
    QCOMPARE(Hjelp::finnKalkulator(), QString());
    QVERIFY(!Hjelp::startKalkulator());
}

void TestHjelp::kalkulatorenStartes()
{
    QTemporaryDir mappe;
    QVERIFY(mappe.isValid());
    const QString merke = mappe.filePath(QStringLiteral("startet"));
    QVERIFY(lagKjorbar(mappe.filePath(QStringLiteral("mate-calc")),
                       "#!/bin/sh\necho startet > '" + QFile::encodeName(merke) + "'\n"));
    qputenv("PATH", QFile::encodeName(mappe.path()));

    QVERIFY(Hjelp::startKalkulator());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(merke), 30000);
}

QTEST_MAIN(TestHjelp)
#include "tst_hjelp.moc"
