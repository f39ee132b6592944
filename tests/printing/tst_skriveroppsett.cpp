/*
 * Tests Skriveroppsett, which keeps a printer name, a form number and four margin corrections in
 * the Faktura section of Faktura.ini inside a given folder. init gives every test a new temporary
 * folder. skriv and innhold write and read that file's raw bytes, so the tests can feed exact
 * input to les and check the exact text lagre leaves behind. Results are compared through dump,
 * which joins all six fields into one string.
 */
#include "printing/skriveroppsett.h"

#include "platform/inifil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Field order is name|blankett|topp|bunn|venstre|hoyre, so a default object reads "|1|0|0|0|0":
// empty name, form 1 and zero margins.
QString dump(const Skriveroppsett& s)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(s.printernavn).arg(s.blankett).arg(s.topp).arg(s.bunn).arg(s.venstre).arg(s.hoyre);
}

} // namespace

class TestSkriveroppsett : public QObject {
    Q_OBJECT

private slots:
    void init();

    void manglendeFilGirStandard();
    void les_data();
    void les();
    void lagreSkriverSeksNokler();
    void lagreBeholderAltAnnet();
    void rundtur();
    void lagreIManglendeMappeFeiler();

private:
    // The folder path ends in "/" because les and lagre take it as a prefix for the file name;
    // lagreIManglendeMappeFeiler appends a subfolder to it the same way.
    QString mappe() const { return m_katalog->path() + QLatin1Char('/'); }
    void skriv(const QByteArray& innhold) const;
    QByteArray innhold() const;

    // Held by pointer so init can replace it before each test, which deletes the previous folder
    // and any Faktura.ini left in it.
    std::unique_ptr<QTemporaryDir> m_katalog;
};

void TestSkriveroppsett::init()
{
    m_katalog = std::make_unique<QTemporaryDir>();
    QVERIFY(m_katalog->isValid());
}

void TestSkriveroppsett::skriv(const QByteArray& innhold) const
{
    QFile f(mappe() + QStringLiteral("Faktura.ini"));
    // A failed QVERIFY here returns only from skriv, and the calling test then runs on with no
    // file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(innhold);
}

QByteArray TestSkriveroppsett::innhold() const
{
    QFile f(mappe() + QStringLiteral("Faktura.ini"));
    // A missing file gives an empty array, so exact byte comparisons fail instead of matching
    // stale data.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestSkriveroppsett::manglendeFilGirStandard()
{
    // Plain paper until the giro is chosen.
    QCOMPARE(dump(Skriveroppsett::les(mappe())), QStringLiteral("|1|0|0|0|0"));
    // Reading defaults must not create the file.
    QVERIFY(!QFile::exists(mappe() + QStringLiteral("Faktura.ini")));
}

void TestSkriveroppsett::les_data()
{
    QTest::addColumn<QByteArray>("fil");
    QTest::addColumn<QString>("ventet");

    // CRLF line ends and a negative margin are read as written.
    QTest::newRow("alle nøkler")
        << QByteArray("[Faktura]\r\nPrinternavn=Kontor HP\r\nBlankett=2\r\nTopp=3\r\nBunn=-4\r\nVenstre=5\r\nHoyre=6\r\n")
        << QStringLiteral("Kontor HP|2|3|-4|5|6");
    // Section and key names match regardless of letter case.
    QTest::newRow("store og små bokstaver")
        << QByteArray("[FAKTURA]\nprinternavn=PDF\nBLANKETT=1\ntopp=2\n")
        << QStringLiteral("PDF|1|2|0|0|0");
    QTest::newRow("noen nøkler mangler") << QByteArray("[Faktura]\nBunn=7\n") << QStringLiteral("|1|0|7|0|0");
    QTest::newRow("annen seksjon teller ikke")
        << QByteArray("[Bruker]\nTopp=9\nPrinternavn=X\n") << QStringLiteral("|1|0|0|0|0");
    // "abc", "2,5" and an empty value are not whole numbers, so each key keeps its default.
    QTest::newRow("ikke heltall gir standard")
        << QByteArray("[Faktura]\nTopp=abc\nBunn=2,5\nBlankett=\n") << QStringLiteral("|1|0|0|0|0");
    QTest::newRow("giro valgt") << QByteArray("[Faktura]\nBlankett=0\n") << QStringLiteral("|0|0|0|0|0");
    // The form number is not checked against any range; 7 and -1 come back unchanged.
    QTest::newRow("blankett utenfor listen beholdes")
        << QByteArray("[Faktura]\nBlankett=7\n") << QStringLiteral("|7|0|0|0|0");
    QTest::newRow("negativ blankett beholdes")
        << QByteArray("[Faktura]\nBlankett=-1\n") << QStringLiteral("|-1|0|0|0|0");
}

void TestSkriveroppsett::les()
{
    QFETCH(QByteArray, fil);
    QFETCH(QString, ventet);
    skriv(fil);
    QCOMPARE(dump(Skriveroppsett::les(mappe())), ventet);
}

void TestSkriveroppsett::lagreSkriverSeksNokler()
{
    Skriveroppsett s;
    s.printernavn = QStringLiteral("KornavikTest");
    s.blankett = 1;
    s.topp = 2;
    s.bunn = -3;
    s.venstre = 4;
    s.hoyre = 5;
    QVERIFY(s.lagre(mappe()));
    // In a new file the keys are written in this order, after the section line, with LF line ends.
    QCOMPARE(innhold(), QByteArray("[Faktura]\nPrinternavn=KornavikTest\nTopp=2\nBunn=-3\nVenstre=4\nHoyre=5\nBlankett=1\n"));
}

void TestSkriveroppsett::lagreBeholderAltAnnet()
{
    // The existing file has a comment, another section and the section name in lower case, all
    // with CRLF line ends.
    skriv("; skriveroppsett\r\n[Annet]\r\nA=1\r\n[faktura]\r\nhoyre=9\r\nEkstra=ja\r\n");
    Skriveroppsett s;
    s.hoyre = 1;
    QVERIFY(s.lagre(mappe()));
    const QByteArray etter = innhold();
    // Only the start is compared: the existing lines keep their CRLF and their case, and hoyre is
    // changed in place, while the other keys are added further on.
    QVERIFY2(etter.startsWith("; skriveroppsett\r\n[Annet]\r\nA=1\r\n[faktura]\r\nhoyre=1\r\nEkstra=ja\r\n"), etter.constData());
    // Written keys go into the existing section instead of a second one under another spelling.
    QCOMPARE(etter.count("[faktura]") + etter.count("[Faktura]"), 1);
    const IniFil ini(mappe() + QStringLiteral("Faktura.ini"));
    QCOMPARE(ini.lesTekst(QStringLiteral("Faktura"), QStringLiteral("Ekstra")), QStringLiteral("ja"));
    // lagre also wrote the default blankett 1, so les sees form 1 together with hoyre 1.
    QCOMPARE(dump(Skriveroppsett::les(mappe())), QStringLiteral("|1|0|0|0|1"));
}

void TestSkriveroppsett::rundtur()
{
    Skriveroppsett s;
    s.printernavn = QStringLiteral("Skriver på kontoret");
    s.blankett = 2;
    s.topp = -10;
    s.bunn = 11;
    s.venstre = -12;
    s.hoyre = 13;
    QVERIFY(s.lagre(mappe()));
    // A name with non-ASCII letters and negative margins survives a write and a read unchanged.
    QCOMPARE(dump(Skriveroppsett::les(mappe())), dump(s));
}

void TestSkriveroppsett::lagreIManglendeMappeFeiler()
{
    Skriveroppsett s;
    // Saving into a folder that does not exist returns false and does not create the folder.
    QVERIFY(!s.lagre(mappe() + QStringLiteral("finnes-ikke/")));
    QVERIFY(!QFile::exists(mappe() + QStringLiteral("finnes-ikke")));
}

QTEST_GUILESS_MAIN(TestSkriveroppsett)
#include "tst_skriveroppsett.moc"
