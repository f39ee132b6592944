/*
 * Tests IniFil. lesTekst and lesTall look up a section and key without regard to case and return
 * the caller's default when nothing matches. skrivTekst and skrivTall change the in-memory
 * content, which reads already see, and lagre writes it to disk. Reading handles UTF-8 with or
 * without BOM, UTF-16 with BOM and Windows-1252, any line ending, ; and # comments, and blanks
 * around names and values. Writing keeps every untouched line and the file's line ending. It
 * replaces values in place under the existing key spelling, adds new keys after the last key of
 * their section and new sections at the end. In the cases tested, it writes UTF-8 without a BOM.
 */
#include "platform/inifil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray lesBytes(const QString& sti)
{
    QFile fil(sti);
    if (!fil.open(QIODevice::ReadOnly))
        return {};
    return fil.readAll();
}

// True only when every byte was written.
bool skrivBytes(const QString& sti, const QByteArray& bytes)
{
    QFile fil(sti);
    return fil.open(QIODevice::WriteOnly) && fil.write(bytes) == bytes.size();
}

// The same text in the encodings a Windows program may have written it in.
const QByteArray bom("\xEF\xBB\xBF");

// The byte order mark comes first, then each QChar, one UTF-16 code unit, low byte then high byte.
QByteArray utf16le(const QString& tekst)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar tegn : tekst) {
        bytes.append(static_cast<char>(tegn.unicode() & 0xFF));
        bytes.append(static_cast<char>(tegn.unicode() >> 8));
    }
    return bytes;
}

} // namespace

class TestIniFil : public QObject {
    Q_OBJECT

private slots:
    void init();

    void lesTekst_data();
    void lesTekst();
    void lesTall_data();
    void lesTall();
    void manglendeFilGirStandard();
    void binaerSoppelGirTommeNokler();
    void binaerSoppelKanSkrivesTil();

    void skrivingBeholderAltAnnet();
    void skrivingBeholderLinjeslutt_data();
    void skrivingBeholderLinjeslutt();
    void windows1252SkrivesSomUtf8();
    void rundtur_data();
    void rundtur();
    void linjeskiftIVerdiDelerIkkeFilen();
    void nyFilOpprettes();
    void skrivingBeholderBlanke();
    void lagreIManglendeMappeFeiler();
    void ulesbarFilSkrivesIkkeOver();

private:
    QString sti(const QString& navn) const;

    std::unique_ptr<QTemporaryDir> m_mappe;
};

void TestIniFil::init()
{
    // init runs before every test function and every data row, so no row sees another row's files.
    m_mappe = std::make_unique<QTemporaryDir>();
    QVERIFY(m_mappe->isValid());
}

QString TestIniFil::sti(const QString& navn) const
{
    return m_mappe->filePath(navn);
}

void TestIniFil::lesTekst_data()
{
    QTest::addColumn<QByteArray>("innhold");
    QTest::addColumn<QString>("seksjon");
    QTest::addColumn<QString>("nokkel");
    QTest::addColumn<QString>("forventet");

    // The shared file has mixed key case, a padded value, an empty value, both comment styles and
    // a second section.
    const QByteArray bruker("[Bruker]\nNavn=Fjellvik Bakeri AS\norgnr=987654321\nEmail = post@fjellvik.no  \n"
                            "Tom=\n; Telefon=kommentert bort\n# Telefaks=også kommentar\n\n[Faktura]\nLogo=/bilder/logo.bmp\n");
    QTest::newRow("nøkkel som skrevet") << bruker << "Bruker" << "Navn" << "Fjellvik Bakeri AS";
    QTest::newRow("nøkkel i annen kasus") << bruker << "Bruker" << "Orgnr" << "987654321";
    QTest::newRow("seksjon i annen kasus") << bruker << "bruker" << "NAVN" << "Fjellvik Bakeri AS";
    QTest::newRow("blanke rundt verdi trimmes") << bruker << "Bruker" << "email" << "post@fjellvik.no";
    QTest::newRow("tom verdi er tom") << bruker << "Bruker" << "Tom" << "";
    // Commented-out lines are skipped, so the default comes back.
    QTest::newRow("kommentar er ingen nøkkel") << bruker << "Bruker" << "Telefon" << "<standard>";
    QTest::newRow("#-kommentar er ingen nøkkel") << bruker << "Bruker" << "Telefaks" << "<standard>";
    // The lookup stays inside the named section, even though the key exists elsewhere.
    QTest::newRow("nøkkel i annen seksjon") << bruker << "Bruker" << "Logo" << "<standard>";
    QTest::newRow("andre seksjon") << bruker << "FAKTURA" << "logo" << "/bilder/logo.bmp";
    QTest::newRow("ukjent seksjon") << bruker << "Ukjent" << "Navn" << "<standard>";

    // This row has a UTF-8 BOM, CRLF line endings and non-ASCII text.
    QTest::newRow("windows med bom og crlf")
        << bom + QByteArray("[Bruker]\r\nNavn=Ærlig Øl & Ål AS\r\nPoststed=1234 Bø\r\n")
        << "Bruker" << "Poststed" << "1234 Bø";
    QTest::newRow("bom foran første seksjon")
        << bom + QByteArray("[Bruker]\r\nNavn=Ærlig Øl & Ål AS\r\n") << "Bruker" << "Navn"
        << QString::fromUtf8("Ærlig Øl & Ål AS");
    // Text in Windows-1252 is recognised and converted to the expected Unicode string.
    QTest::newRow("windows-1252")
        << QByteArray("[Bruker]\r\nNavn=\xC6rlig \xD8l & \xC5l AS \x96 \x80\r\n") << "Bruker" << "Navn"
        << QString::fromUtf8("Ærlig Øl & Ål AS – €");
    QTest::newRow("utf-16 med bom")
        << utf16le(QStringLiteral("[Bruker]\r\nAdresse=Strandgata 5, Tønsberg\r\n")) << "Bruker"
        << "Adresse" << QString::fromUtf8("Strandgata 5, Tønsberg");
    QTest::newRow("utf-8 uten bom, lf") << QByteArray("[Faktura]\nFakturatekst=Takk for handelen – velkommen igjen!\n")
                                        << "Faktura" << "Fakturatekst"
                                        << QString::fromUtf8("Takk for handelen – velkommen igjen!");
    QTest::newRow("uten siste linjeskift") << QByteArray("[Faktura]\nTopp=5") << "Faktura" << "Topp" << "5";
    // A lone CR also ends a line.
    QTest::newRow("bare cr") << QByteArray("[Faktura]\rTopp=5\rBunn=6\r") << "Faktura" << "Bunn" << "6";
    // Blanks around and inside the brackets, and around the key and value, are ignored.
    QTest::newRow("blanke i seksjonsnavn") << QByteArray("  [ Faktura ]  \n  Topp = 5 \n") << "Faktura" << "Topp" << "5";
    // Only the first = separates the key from the value.
    QTest::newRow("likhetstegn i verdi") << QByteArray("[Bruker]\nNavn=A=B\n") << "Bruker" << "Navn" << "A=B";
    // With duplicate keys, differing only in case, the first one wins.
    QTest::newRow("første av like nøkler") << QByteArray("[Bruker]\nNavn=En\nnavn=To\n") << "Bruker" << "Navn" << "En";
    // A section that appears again later is also searched, and its name is matched without regard
    // to case.
    QTest::newRow("seksjon to ganger") << QByteArray("[Bruker]\nNavn=En\n[Faktura]\n[bruker]\nAdresse=Vei 1\n")
                                       << "Bruker" << "Adresse" << "Vei 1";
    // A key before any section header belongs to no section.
    QTest::newRow("nøkkel før første seksjon") << QByteArray("Navn=Løs\n[Bruker]\n") << "Bruker" << "Navn" << "<standard>";
}

void TestIniFil::lesTekst()
{
    QFETCH(QByteArray, innhold);
    QFETCH(QString, seksjon);
    QFETCH(QString, nokkel);
    QFETCH(QString, forventet);

    QVERIFY(skrivBytes(sti(QStringLiteral("oppsett.ini")), innhold));
    const IniFil ini(sti(QStringLiteral("oppsett.ini")));
    QCOMPARE(ini.lesTekst(seksjon, nokkel, QStringLiteral("<standard>")), forventet);
}

void TestIniFil::lesTall_data()
{
    QTest::addColumn<QByteArray>("verdi");
    QTest::addColumn<int>("forventet");
    QTest::newRow("tall") << QByteArray("12") << 12;
    QTest::newRow("negativt") << QByteArray("-7") << -7;
    QTest::newRow("pluss") << QByteArray("+3") << 3;
    // Blanks around a number are trimmed before it is parsed.
    QTest::newRow("blanke") << QByteArray("  4  ") << 4;
    QTest::newRow("null") << QByteArray("0") << 0;
    // Anything other than a whole, optionally signed integer that fits in an int gives the
    // default; 99999999999 is above the int maximum of 2147483647.
    QTest::newRow("tomt") << QByteArray("") << -99;
    QTest::newRow("tekst") << QByteArray("abc") << -99;
    QTest::newRow("med enhet") << QByteArray("12mm") << -99;
    QTest::newRow("desimal") << QByteArray("1,5") << -99;
    QTest::newRow("for stort") << QByteArray("99999999999") << -99;
}

void TestIniFil::lesTall()
{
    QFETCH(QByteArray, verdi);
    QFETCH(int, forventet);
    // The key is written as Topp and read as topp. The missing key Bunn gives the default in every
    // row.
    QVERIFY(skrivBytes(sti(QStringLiteral("Faktura.ini")), "[Faktura]\r\nTopp=" + verdi + "\r\n"));
    const IniFil ini(sti(QStringLiteral("Faktura.ini")));
    QCOMPARE(ini.lesTall(QStringLiteral("Faktura"), QStringLiteral("topp"), -99), forventet);
    QCOMPARE(ini.lesTall(QStringLiteral("Faktura"), QStringLiteral("Bunn"), -99), -99);
}

void TestIniFil::manglendeFilGirStandard()
{
    const IniFil ini(sti(QStringLiteral("finnes-ikke.ini")));
    QCOMPARE(ini.lesTekst(QStringLiteral("Bruker"), QStringLiteral("Navn")), QString());
    QCOMPARE(ini.lesTall(QStringLiteral("Faktura"), QStringLiteral("Topp")), 0);
    QCOMPARE(ini.lesTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(ini.lesTall(QStringLiteral("Faktura"), QStringLiteral("Topp"), 3), 3);
    // Reading never creates the file.
    QVERIFY(!QFile::exists(sti(QStringLiteral("finnes-ikke.ini"))));
}

void TestIniFil::binaerSoppelGirTommeNokler()
{
    QByteArray soppel;
    // A fixed, repeatable byte pattern of 4096 bytes, followed by 64 zero bytes. Reading it must
    // give the defaults.
    for (int i = 0; i < 4096; ++i)
        soppel.append(static_cast<char>((i * 7919 + 13) % 256));
    soppel.append(QByteArray(64, '\0'));
    QVERIFY(skrivBytes(sti(QStringLiteral("oppsett.ini")), soppel));

    const IniFil ini(sti(QStringLiteral("oppsett.ini")));
    QCOMPARE(ini.lesTekst(QStringLiteral("Bruker"), QStringLiteral("Navn")), QString());
    QCOMPARE(ini.lesTall(QStringLiteral("Faktura"), QStringLiteral("Topp")), 0);
}

void TestIniFil::binaerSoppelKanSkrivesTil()
{
    // The length is given explicitly because the literal starts with a zero byte, which would
    // otherwise end it.
    QVERIFY(skrivBytes(sti(QStringLiteral("oppsett.ini")), QByteArray("\x00\xFF\xFE\x01\x80\x81\n\x9D", 8)));
    IniFil ini(sti(QStringLiteral("oppsett.ini")));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("Ny"));
    QVERIFY(ini.lagre());
    // Writing into an unreadable file still produces a file whose new key reads back.
    QCOMPARE(IniFil(sti(QStringLiteral("oppsett.ini"))).lesTekst(QStringLiteral("Bruker"), QStringLiteral("Navn")),
             QStringLiteral("Ny"));
}

void TestIniFil::skrivingBeholderAltAnnet()
{
    const QByteArray for_(
        "; Oppsett for Kornavik\n"
        "[Bruker]\n"
        "Navn=Gammelt navn\n"
        "ORGNR=123\n"
        "Ukjent=beholdes\n"
        "; kommentar i seksjonen\n"
        "\n"
        "[Annet]\n"
        "x=1\n"
        "\n"
        "[Faktura]\n"
        "Logo=/gammel.bmp\n");
    QVERIFY(skrivBytes(sti(QStringLiteral("oppsett.ini")), for_));

    IniFil ini(sti(QStringLiteral("oppsett.ini")));
    // Existing keys keep their spelling, such as ORGNR, and their place. Email goes after the
    // section's last key, ahead of its trailing comment and blank line.
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("Nytt navn"));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("orgnr"), QStringLiteral("987654321"));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Email"), QStringLiteral("post@eksempel.no"));
    ini.skrivTekst(QStringLiteral("faktura"), QStringLiteral("logo"), QStringLiteral("/ny.bmp"));
    ini.skrivTekst(QStringLiteral("faktura"), QStringLiteral("Fakturatekst"), QStringLiteral("Takk!"));
    // A new section is appended after a blank line at the end of the file.
    ini.skrivTall(QStringLiteral("Utskrift"), QStringLiteral("Topp"), -3);
    QVERIFY(ini.lagre());

    const QByteArray etter(
        "; Oppsett for Kornavik\n"
        "[Bruker]\n"
        "Navn=Nytt navn\n"
        "ORGNR=987654321\n"
        "Ukjent=beholdes\n"
        "Email=post@eksempel.no\n"
        "; kommentar i seksjonen\n"
        "\n"
        "[Annet]\n"
        "x=1\n"
        "\n"
        "[Faktura]\n"
        "Logo=/ny.bmp\n"
        "Fakturatekst=Takk!\n"
        "\n"
        "[Utskrift]\n"
        "Topp=-3\n");
    QCOMPARE(lesBytes(sti(QStringLiteral("oppsett.ini"))), etter);
}

void TestIniFil::skrivingBeholderLinjeslutt_data()
{
    QTest::addColumn<QByteArray>("for_");
    QTest::addColumn<QByteArray>("etter");
    // CRLF is kept and the BOM is dropped. A missing final line break is added in the file's own
    // style.
    QTest::newRow("crlf med bom") << bom + QByteArray("[Faktura]\r\nTopp=1\r\n")
                                  << QByteArray("[Faktura]\r\nTopp=2\r\nBunn=5\r\n");
    QTest::newRow("lf") << QByteArray("[Faktura]\nTopp=1\n") << QByteArray("[Faktura]\nTopp=2\nBunn=5\n");
    QTest::newRow("crlf uten siste linjeskift") << QByteArray("[Faktura]\r\nTopp=1")
                                                << QByteArray("[Faktura]\r\nTopp=2\r\nBunn=5\r\n");
}

void TestIniFil::skrivingBeholderLinjeslutt()
{
    QFETCH(QByteArray, for_);
    QFETCH(QByteArray, etter);
    QVERIFY(skrivBytes(sti(QStringLiteral("Faktura.ini")), for_));
    IniFil ini(sti(QStringLiteral("Faktura.ini")));
    ini.skrivTall(QStringLiteral("Faktura"), QStringLiteral("Topp"), 2);
    ini.skrivTall(QStringLiteral("Faktura"), QStringLiteral("Bunn"), 5);
    QVERIFY(ini.lagre());
    QCOMPARE(lesBytes(sti(QStringLiteral("Faktura.ini"))), etter);
}

void TestIniFil::windows1252SkrivesSomUtf8()
{
    // One non-UTF-8 byte is enough to make this file Windows-1252. The whole file is rewritten as
    // UTF-8, keeping CRLF.
    QVERIFY(skrivBytes(sti(QStringLiteral("oppsett.ini")), QByteArray("[Bruker]\r\nPoststed=9999 B\xF8\r\n")));
    IniFil ini(sti(QStringLiteral("oppsett.ini")));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("Åsen Sag"));
    QVERIFY(ini.lagre());
    QCOMPARE(lesBytes(sti(QStringLiteral("oppsett.ini"))),
             QString::fromUtf8("[Bruker]\r\nPoststed=9999 Bø\r\nNavn=Åsen Sag\r\n").toUtf8());
}

void TestIniFil::rundtur_data()
{
    QTest::addColumn<QString>("verdi");
    QTest::addColumn<QString>("lestIgjen");
    QTest::newRow("norske bokstaver") << QStringLiteral("Ærlig Øl & Ål AS") << QStringLiteral("Ærlig Øl & Ål AS");
    QTest::newRow("likhetstegn og semikolon") << QStringLiteral("a=b; c") << QStringLiteral("a=b; c");
    QTest::newRow("klammer") << QStringLiteral("[ikke en seksjon]") << QStringLiteral("[ikke en seksjon]");
    QTest::newRow("tom") << QString() << QString();
    // The value is written as given and trimmed when read back.
    QTest::newRow("blanke trimmes ved lesing") << QStringLiteral("  midt  ") << QStringLiteral("midt");
    QTest::newRow("sti") << QStringLiteral("C:\\Bilder\\logo.bmp") << QStringLiteral("C:\\Bilder\\logo.bmp");
}

void TestIniFil::rundtur()
{
    QFETCH(QString, verdi);
    QFETCH(QString, lestIgjen);
    {
        IniFil ini(sti(QStringLiteral("oppsett.ini")));
        ini.skrivTekst(QStringLiteral("Faktura"), QStringLiteral("Fakturatekst"), verdi);
        ini.skrivTall(QStringLiteral("Faktura"), QStringLiteral("Blankett"), 2);
        QCOMPARE(ini.lesTekst(QStringLiteral("faktura"), QStringLiteral("fakturatekst"), QStringLiteral("?")), lestIgjen);
        QVERIFY(ini.lagre());
    }
    const IniFil lest(sti(QStringLiteral("oppsett.ini")));
    QCOMPARE(lest.lesTekst(QStringLiteral("FAKTURA"), QStringLiteral("FAKTURATEKST"), QStringLiteral("?")), lestIgjen);
    QCOMPARE(lest.lesTall(QStringLiteral("Faktura"), QStringLiteral("Blankett")), 2);
}

void TestIniFil::linjeskiftIVerdiDelerIkkeFilen()
{
    IniFil ini(sti(QStringLiteral("oppsett.ini")));
    // Each line break in a value becomes one space, so "\r\n" and "\n" each turn into a single
    // blank. The text cannot start a new section or key.
    ini.skrivTekst(QStringLiteral("Faktura"), QStringLiteral("Fakturatekst"),
                   QStringLiteral("Linje 1\r\n[Bruker]\nNavn=Innsmuglet"));
    QVERIFY(ini.lagre());
    const IniFil lest(sti(QStringLiteral("oppsett.ini")));
    QCOMPARE(lest.lesTekst(QStringLiteral("Faktura"), QStringLiteral("Fakturatekst")),
             QStringLiteral("Linje 1 [Bruker] Navn=Innsmuglet"));
    QCOMPARE(lest.lesTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("<ingen>")),
             QStringLiteral("<ingen>"));
}

void TestIniFil::nyFilOpprettes()
{
    IniFil ini(sti(QStringLiteral("oppsett.ini")));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("orgnr"), QStringLiteral("123"));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("Firma"));
    QVERIFY(ini.lagre());
    // A new file uses LF and keeps keys in the order and spelling given.
    QCOMPARE(lesBytes(sti(QStringLiteral("oppsett.ini"))), QByteArray("[Bruker]\norgnr=123\nNavn=Firma\n"));
}

// The layer writes a value as given; whether blanks go is the caller's decision.
void TestIniFil::skrivingBeholderBlanke()
{
    IniFil ini(sti(QStringLiteral("oppsett.ini")));
    ini.skrivTekst(QStringLiteral("Faktura"), QStringLiteral("logo"), QStringLiteral("  /sti/logo.bmp "));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral(" Firma AS"));
    QVERIFY(ini.lagre());
    // The new sections are separated by a blank line.
    QCOMPARE(lesBytes(sti(QStringLiteral("oppsett.ini"))),
             QByteArray("[Faktura]\nlogo=  /sti/logo.bmp \n\n[Bruker]\nNavn= Firma AS\n"));
}

void TestIniFil::lagreIManglendeMappeFeiler()
{
    IniFil ini(sti(QStringLiteral("mangler/oppsett.ini")));
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("Firma"));
    // Saving fails when the folder does not exist.
    QVERIFY(!ini.lagre());
}

void TestIniFil::ulesbarFilSkrivesIkkeOver()
{
    // A folder by the file's name: it exists but cannot be read as a file.
    const QString mappe = sti(QStringLiteral("oppsett.ini"));
    QVERIFY(QDir().mkdir(mappe));
    IniFil ini(mappe);
    // A path that cannot be read as a file reads as empty.
    QCOMPARE(ini.lesTekst(QStringLiteral("Bruker"), QStringLiteral("Navn")), QString());
    ini.skrivTekst(QStringLiteral("Bruker"), QStringLiteral("Navn"), QStringLiteral("Firma"));
    // lagre refuses to write, and the folder is left as it was.
    QVERIFY(!ini.lagre());
    QVERIFY(QFileInfo(mappe).isDir());
}

QTEST_GUILESS_MAIN(TestIniFil)
#include "tst_inifil.moc"
