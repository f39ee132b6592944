/*
 * Checks the preview's pure rules in Forhandsvisningsregler through data-driven rows. The rows
 * cover zoom steps in and out, the page status text, reading a typed page number against a count
 * of 5, building a PDF file name from a document name or a title, and choosing the folder a PDF is
 * saved to. Each test function fetches its row and compares the result of one call. Only pdfMappe
 * touches the file system, and it works inside a temporary folder.
 */
#include "printing/forhandsvisningsregler.h"

#include <QtTest>

using namespace Forhandsvisningsregler;

class TestForhandsvisningsregler : public QObject
{
    Q_OBJECT

private slots:
    void zoom_data();
    void zoom();
    void sidestatus_data();
    void sidestatus();
    void valgtSide_data();
    void valgtSide();
    void pdfFilnavn_data();
    void pdfFilnavn();
    void pdfMappe_data();
    void pdfMappe();
};

void TestForhandsvisningsregler::zoom_data()
{
    QTest::addColumn<int>("fra");
    QTest::addColumn<int>("inn");
    QTest::addColumn<int>("ut");
    // The rows fit a step of 20 each way, held within 30 to 500: 40 zooms out to 30 rather than
    // 20, and 490 zooms in to 500.
    QTest::newRow("100") << 100 << 120 << 80;
    QTest::newRow("40") << 40 << 60 << 30;
    QTest::newRow("30") << 30 << 50 << 30;
    QTest::newRow("490") << 490 << 500 << 470;
    QTest::newRow("500") << 500 << 500 << 480;
    // A fitted zoom can lie outside the steps.
    QTest::newRow("tilpasset 17") << 17 << 37 << 30;
    // A value off the steps moves by 20 and is not snapped: 17 goes in to 37 while out is lifted
    // to 30, and 611 is brought down to 500 both ways.
    QTest::newRow("tilpasset 611") << 611 << 500 << 500;
}

void TestForhandsvisningsregler::zoom()
{
    QFETCH(int, fra);
    QFETCH(int, inn);
    QFETCH(int, ut);
    QCOMPARE(zoomInn(fra), inn);
    QCOMPARE(zoomUt(fra), ut);
}

void TestForhandsvisningsregler::sidestatus_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("antall");
    QTest::addColumn<QString>("tekst");
    // The expected text has two spaces before "av".
    QTest::newRow("1 av 3") << 1 << 3 << "Side 1  av 3";
    QTest::newRow("12 av 120") << 12 << 120 << "Side 12  av 120";
    // A count of 0 pages is shown as 1 page.
    QTest::newRow("ingen sider") << 1 << 0 << "Side 1  av 1";
}

void TestForhandsvisningsregler::sidestatus()
{
    QFETCH(int, side);
    QFETCH(int, antall);
    QFETCH(QString, tekst);
    QCOMPARE(Forhandsvisningsregler::sidestatus(side, antall), tekst);
}

void TestForhandsvisningsregler::valgtSide_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("side");
    // With a count of 5, any text that yields no page from 1 to 5 falls back to page 1.
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("over antallet") << "9" << 1;
    QTest::newRow("bokstaver") << "abc" << 1;
    // Digits are read up to the first other character, so "2x" and "2,9" both give 2.
    QTest::newRow("2x") << "2x" << 2;
    QTest::newRow("tom") << "" << 1;
    QTest::newRow("blanke foran") << "   3" << 3;
    QTest::newRow("blank etter") << "3 " << 3;
    QTest::newRow("blank midt i") << "1 2" << 1;
    QTest::newRow("desimal") << "2,9" << 2;
    // A leading sign is not accepted, so "-2" and "+2" fall back to 1 rather than reading 2.
    QTest::newRow("minus") << "-2" << 1;
    QTest::newRow("pluss") << "+2" << 1;
    QTest::newRow("nuller foran") << "0003" << 3;
    // A number too large for any page also falls back to 1.
    QTest::newRow("svært stort") << "99999999999999999999999" << 1;
    QTest::newRow("siste") << "5" << 5;
}

void TestForhandsvisningsregler::valgtSide()
{
    QFETCH(QString, tekst);
    QFETCH(int, side);
    QCOMPARE(Forhandsvisningsregler::valgtSide(tekst, 5), side);
}

void TestForhandsvisningsregler::pdfFilnavn_data()
{
    QTest::addColumn<QString>("dokumentnavn");
    QTest::addColumn<QString>("tittel");
    QTest::addColumn<QString>("fil");
    // A document name is trimmed and its runs of blanks are joined by "-", while a title keeps its
    // blanks.
    QTest::newRow("faktura") << "Faktura 5001" << "" << "Faktura-5001.pdf";
    QTest::newRow("kreditnota") << "Kreditnota 5002" << "" << "Kreditnota-5002.pdf";
    QTest::newRow("kvittering") << "Kvittering 17" << "" << "Kvittering-17.pdf";
    QTest::newRow("ordre") << "Ordre 701" << "" << "Ordre-701.pdf";
    // When both are given, the document name wins.
    QTest::newRow("dokumentet går foran tittelen") << "Faktura 5001" << "Kundeliste" << "Faktura-5001.pdf";
    QTest::newRow("blanke rundt og flere mellom") << "  Faktura \t 5001 " << "" << "Faktura-5001.pdf";
    QTest::newRow("liste") << "" << "Kundeliste" << "Kundeliste.pdf";
    QTest::newRow("liste beholder blanke") << "" << "Fakturajournal - ubetalte" << "Fakturajournal - ubetalte.pdf";
    QTest::newRow("norske bokstaver") << "" << "Ærlig Øl & Å - Prisliste" << "Ærlig Øl & Å - Prisliste.pdf";
    QTest::newRow("skråstrek") << "" << "Bygg A/S - Prisliste" << "Bygg A-S - Prisliste.pdf";
    QTest::newRow("alle forbudte") << "" << "a\\b/c:d*e?f\"g<h>i|j" << "a-b-c-d-e-f-g-h-i-j.pdf";
    QTest::newRow("kontrolltegn") << "" << "Pris\tliste\n" << "Pris-liste-.pdf";
    // Leading dots are dropped, and so are trailing dots and blanks, before ".pdf" is added.
    QTest::newRow("punktum foran skjuler ikke filen") << "" << ".Prisliste" << "Prisliste.pdf";
    QTest::newRow("punktum og blanke bak") << "" << "Prisliste. " << "Prisliste.pdf";
    QTest::newRow("skråstrek i dokumentnavn") << "Faktura 5/1" << "" << "Faktura-5-1.pdf";
    // When nothing usable is left, the result is an empty string and no bare ".pdf".
    QTest::newRow("ingen navn") << "" << "" << "";
    // A document name made only of blanks does not win over the title; here both are blank, so
    // nothing is left.
    QTest::newRow("bare blanke") << " " << "  " << "";
    QTest::newRow("bare punktum") << "" << "..." << "";
}

void TestForhandsvisningsregler::pdfFilnavn()
{
    QFETCH(QString, dokumentnavn);
    QFETCH(QString, tittel);
    QFETCH(QString, fil);
    QCOMPARE(Forhandsvisningsregler::pdfFilnavn(dokumentnavn, tittel), fil);
}

void TestForhandsvisningsregler::pdfMappe_data()
{
    QTest::addColumn<QString>("sistBrukt");
    QTest::addColumn<QString>("dokumentmappe");
    QTest::addColumn<QString>("mappe");
    // Folders under a temporary root: "finnes" names folders that exist, "borte" ones that
    // do not, "fil" a file.
    QTest::newRow("sist brukte") << "sist" << "dokumenter" << "sist";
    QTest::newRow("ingen lagret ennå") << "" << "dokumenter" << "dokumenter";
    QTest::newRow("sist brukte er borte") << "borte" << "dokumenter" << "dokumenter";
    QTest::newRow("sist brukte er en fil") << "fil" << "dokumenter" << "dokumenter";
    QTest::newRow("dokumentmappen mangler") << "" << "borte" << "hjem";
    QTest::newRow("begge borte") << "borte" << "borte" << "hjem";
}

void TestForhandsvisningsregler::pdfMappe()
{
    QFETCH(QString, sistBrukt);
    QFETCH(QString, dokumentmappe);
    QFETCH(QString, mappe);
    // A fresh temporary root for each row, removed when rot goes out of scope, so rows never share
    // folders.
    QTemporaryDir rot;
    QVERIFY(rot.isValid());
    QDir d(rot.path());
    for (const char* navn : {"sist", "dokumenter", "hjem"})
        QVERIFY(d.mkpath(QString::fromLatin1(navn)));
    QFile fil(d.filePath(QStringLiteral("fil")));
    QVERIFY(fil.open(QIODevice::WriteOnly));
    fil.close();
    // An empty name becomes an empty path rather than the root itself, so a row with no stored
    // folder passes nothing to pdfMappe.
    auto sti = [&](const QString& navn) { return navn.isEmpty() ? QString() : d.filePath(navn); };
    QCOMPARE(Forhandsvisningsregler::pdfMappe(sti(sistBrukt), sti(dokumentmappe), sti(QStringLiteral("hjem"))),
             sti(mappe));
}

QTEST_MAIN(TestForhandsvisningsregler)
#include "tst_forhandsvisningsregler.moc"
