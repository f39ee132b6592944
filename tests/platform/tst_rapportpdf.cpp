#include "common/pdford.h"
#include "platform/rapport.h"
#include "platform/rapportutskrift.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// The regular 10 pt Arial shared by the invoice-number label and the number itself.
const Skrift Arial10{QStringLiteral("Arial"), 10};

// A page with texts at the places and in the fonts of an invoice form, plus rows enough for
// `rader` rows of 4.5 mm.
struct Skjema {
    Rapport r;
    // Row counter shared by the callbacks: nesteRad advances it and forUtskrift reads it to fill
    // each row.
    int rad = 0;
    int rader = 0;

    // The callbacks capture this, so a Skjema must stay where it was built; a copy's Rapport would
    // still count rows in the original.
    explicit Skjema(int antall)
        : rader(antall)
    {
        r.sidehode.hoyde = 64.29;
        r.sidehode.tekst(QStringLiteral("tittel"), 153.46, 2.12, Skrift{QStringLiteral("Arial"), 14, true}, QStringLiteral("Faktura"));
        // Right-aligned box from 129.12 mm, 22.23 mm wide, so its right edge is at 151.35 mm, just
        // left of the number placed at 154.52 mm.
        r.sidehode.tekstboks(QString(), 129.12, 25.40, 22.23, Justering::Hoyre, Arial10, QStringLiteral("Fakturanr"));
        r.sidehode.tekst(QStringLiteral("nr"), 154.52, 25.40, Arial10, QStringLiteral("10042"));
        r.sidehode.tekst(QStringLiteral("serif"), 7.41, 32.81, Skrift{QStringLiteral("Times New Roman"), 10}, QStringLiteral("Østre"));
        // The rule at 63.50 mm lies inside the 64.29 mm header.
        r.sidehode.strek(QString(), 0, 63.50, 189.71);
        r.detalj.hoyde = 4.5;
        Element& tekst = r.detalj.tekst(QStringLiteral("tekst"), 21.17, 0, Skrift{QStringLiteral("Arial"), 9});
        Element& belop = r.detalj.tekstHoyre(QStringLiteral("belop"), 174.89, 0, Skrift{QStringLiteral("Arial"), 9});
        // Resetting on start lets the same Skjema generate more than once and still number its
        // rows from 1.
        r.vedStart = [this] { rad = 0; };
        // Pre-increment hands out rows 1 to rader: with rader = 3 it returns true for 1, 2 and 3
        // and false when rad reaches 4.
        r.nesteRad = [this] { return ++rad <= rader; };
        // Runs before each detail row is printed and fills the two row elements from the current
        // rad; row 3 gives Linje3 and 30,00.
        r.detalj.forUtskrift = [this, &tekst, &belop](Band&, Bandutskrift&) {
            tekst.tekst = QStringLiteral("Linje%1").arg(rad);
            belop.tekst = QStringLiteral("%1,00").arg(rad * 10);
        };
    }
};

} // namespace

class TestRapportPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tekstenStarDerOppsettetSatteDen();
    void flereSiderOgKomprimert();
    void eksisterendeFilErstattes();
    void feilEtterlaterIngenFil();
    void skriverenFarSideutvalgetPaSammeSted();
    void skriverSomIkkeStarterGirNorskFeil();
    void fonteneErLiberationOgInnebygd();

private:
    // Holds every PDF written here; QTemporaryDir removes it with its contents when the test
    // object goes away.
    QTemporaryDir m_mappe;
};

void TestRapportPdf::initTestCase()
{
    QVERIFY(m_mappe.isValid());
    // Stops the run before any test if pdftotext cannot be found on the path.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) mangler");
}

void TestRapportPdf::tekstenStarDerOppsettetSatteDen()
{
    Skjema s(3);
    const Rapportsider sider = s.r.generer();
    const QString fil = m_mappe.filePath(QStringLiteral("plassering.pdf"));
    Rapportutskrift::skrivPdf(sider, fil);
    const QList<PdfOrd> ord = lesPdfOrd(fil);
    QVERIFY(!ord.isEmpty());
    // Only the first page's text elements are checked; lines and other kinds of element are
    // skipped.
    for (const Sideelement& e : sider.sider[0].elementer) {
        if (e.type != Sideelement::Type::Tekst)
            continue;
        const PdfOrd* o = finnPdfOrd(ord, e.tekst);
        QVERIFY2(o, qPrintable(e.tekst));
        // Left-aligned texts start at the box's left edge, right-aligned ones end at its right;
        // the top of the text's line is where the layout put it. Within 0.1 mm.
        const qreal x = e.justering == Justering::Hoyre ? o->rect.right() : o->rect.left();
        const qreal ventetX = e.ankerX();
        QVERIFY2(qAbs(x - ventetX) < 0.1, qPrintable(QStringLiteral("%1: x %2, ventet %3").arg(e.tekst).arg(x).arg(ventetX)));
        QVERIFY2(qAbs(o->rect.top() - e.rect.top()) < 0.1,
                 qPrintable(QStringLiteral("%1: y %2, ventet %3").arg(e.tekst).arg(o->rect.top()).arg(e.rect.top())));
    }
}

void TestRapportPdf::flereSiderOgKomprimert()
{
    // 120 rows of 4.5 mm under the 64.29 mm header are enough to need three pages, which the
    // comparison pins down.
    Skjema s(120);
    const Rapportsider sider = s.r.generer();
    QCOMPARE(sider.antall(), 3);
    const QString fil = m_mappe.filePath(QStringLiteral("flere.pdf"));
    Rapportutskrift::skrivPdf(sider, fil);
    int antall = 0;
    // The optional second argument receives the number of pages found in the file.
    const QList<PdfOrd> ord = lesPdfOrd(fil, &antall);
    QCOMPARE(antall, sider.antall());
    // The last row, on the last page, must still be readable after compression.
    QVERIFY(finnPdfOrd(ord, QStringLiteral("Linje120")));
    QFile pdf(fil);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray innhold = pdf.readAll();
    QVERIFY(innhold.startsWith("%PDF-"));
    QVERIFY(innhold.contains("/FlateDecode"));
    // A4 as PDF writers give it, in whole points (210 x 297 mm is 595.28 x 841.89).
    QVERIFY(innhold.contains("/MediaBox [0 0 595.000000 842.000000]"));
    // No text in the clear: every page's content stream is compressed.
    QVERIFY(!innhold.contains("Linje120"));
}

void TestRapportPdf::eksisterendeFilErstattes()
{
    const QString fil = m_mappe.filePath(QStringLiteral("erstatt.pdf"));
    Skjema lang(200);
    // A 200-row file is written first, so the 1-row file written over it is only smaller if the
    // old content was replaced rather than kept.
    Rapportutskrift::skrivPdf(lang.r.generer(), fil);
    const qint64 storFil = QFileInfo(fil).size();
    Skjema kort(1);
    Rapportutskrift::skrivPdf(kort.r.generer(), fil);
    QVERIFY(QFileInfo(fil).size() < storFil);
    int sider = 0;
    const QList<PdfOrd> ord = lesPdfOrd(fil, &sider);
    QCOMPARE(sider, 1);
    QVERIFY(finnPdfOrd(ord, QStringLiteral("Linje1")));
    // Linje2 would only be present if leftovers of the long report survived.
    QVERIFY(!finnPdfOrd(ord, QStringLiteral("Linje2")));
    // Nothing but the file itself is left in the folder.
    QCOMPARE(QDir(m_mappe.path()).entryList({QStringLiteral("erstatt*")}, QDir::Files | QDir::Hidden).size(), 1);
}

void TestRapportPdf::feilEtterlaterIngenFil()
{
    Skjema s(1);
    const Rapportsider sider = s.r.generer();
    // The parent folder does not exist, so writing must fail.
    const QString fil = m_mappe.filePath(QStringLiteral("finnes-ikke/ut.pdf"));
    try {
        Rapportutskrift::skrivPdf(sider, fil);
        QFAIL("skrivPdf skulle ha feilet");
    } catch (const std::runtime_error& feil) {
        const QString tekst = QString::fromUtf8(feil.what());
        // The error is a std::runtime_error whose text starts with the Norwegian phrase and names
        // the file.
        QVERIFY2(tekst.startsWith(QStringLiteral("Kan ikke skrive filen ")), qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("ut.pdf")));
    }
    QVERIFY(!QFileInfo::exists(fil));
    // Failing must not create the missing folder either.
    QVERIFY(!QFileInfo::exists(m_mappe.filePath(QStringLiteral("finnes-ikke"))));
}

void TestRapportPdf::skriverenFarSideutvalgetPaSammeSted()
{
    Skjema s(120);
    const Rapportsider sider = s.r.generer();
    QCOMPARE(sider.antall(), 3);
    const QString fil = m_mappe.filePath(QStringLiteral("skriver.pdf"));
    QPrinter skriver(QPrinter::HighResolution);
    skriver.setOutputFormat(QPrinter::PdfFormat);
    skriver.setOutputFileName(fil);
    // Only pages 2 and 3 of the three are asked for, so the PDF holds two pages and no row from
    // page 1.
    skriver.setPrintRange(QPrinter::PageRange);
    skriver.setFromTo(2, 3);
    Rapportutskrift::skrivUt(sider, skriver);
    int antall = 0;
    const QList<PdfOrd> ord = lesPdfOrd(fil, &antall);
    QCOMPARE(antall, 2);
    QVERIFY(!finnPdfOrd(ord, QStringLiteral("Linje1")));
    const Sideelement* forste = nullptr;
    // The first Linje row of the second page, which becomes the first page of the printed range.
    for (const Sideelement& e : sider.sider[1].elementer) {
        if (e.tekst.startsWith(QStringLiteral("Linje"))) {
            forste = &e;
            break;
        }
    }
    QVERIFY(forste);
    const PdfOrd* o = finnPdfOrd(ord, forste->tekst);
    QVERIFY(o);
    // Its position in the PDF must match the layout within 0.1 mm even though it now sits on the
    // first printed page.
    QVERIFY(qAbs(o->rect.left() - forste->rect.left()) < 0.1);
    QVERIFY(qAbs(o->rect.top() - forste->rect.top()) < 0.1);
}

void TestRapportPdf::skriverSomIkkeStarterGirNorskFeil()
{
    Skjema s(1);
    const Rapportsider sider = s.r.generer();
    QPrinter skriver;
    skriver.setOutputFormat(QPrinter::PdfFormat);
    skriver.setOutputFileName(m_mappe.filePath(QStringLiteral("finnes-ikke/ut.pdf")));
    // The painter is expected to fail to start on the missing folder; listing the warning keeps it
    // out of the log and makes the test fail if it never appears.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    try {
        Rapportutskrift::skrivUt(sider, skriver);
        QFAIL("skrivUt skulle ha feilet");
    } catch (const std::runtime_error& feil) {
        const QString tekst = QString::fromUtf8(feil.what());
        // skrivUt reports the failure as a std::runtime_error with its own Norwegian text naming
        // the output file.
        QVERIFY2(tekst.startsWith(QStringLiteral("Kan ikke skrive ut på ")) && tekst.contains(QStringLiteral("ut.pdf")),
                 qPrintable(tekst));
    }
}

void TestRapportPdf::fonteneErLiberationOgInnebygd()
{
    Skjema s(3);
    const QString fil = m_mappe.filePath(QStringLiteral("fonter.pdf"));
    Rapportutskrift::skrivPdf(s.r.generer(), fil);
    QProcess prosess;
    prosess.start(QStringLiteral("pdffonts"), {fil});
    // Waits up to 30 seconds for pdffonts to finish.
    QVERIFY(prosess.waitForFinished(30000));
    QStringList linjer = QString::fromUtf8(prosess.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(linjer.size() > 2);
    // pdffonts prints two heading lines before one line per font; they are dropped.
    linjer = linjer.mid(2);
    QStringList navn;
    for (const QString& linje : std::as_const(linjer)) {
        const QStringList felt = linje.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The first column of each line is the font name.
        navn << felt.first();
        // Embedded, with a Unicode map so the text can be searched and copied.
        QVERIFY2(linje.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+yes\\b"))), qPrintable(linje));
    }
    navn.sort();
    // Exactly three fonts: the regular Arial texts become LiberationSans, the bold 14 pt title
    // LiberationSans-Bold and the Times text LiberationSerif; any other fallback would add a name.
    QCOMPARE(navn, (QStringList{QStringLiteral("LiberationSans"), QStringLiteral("LiberationSans-Bold"),
                                QStringLiteral("LiberationSerif")}));
}

QTEST_MAIN(TestRapportPdf)
#include "tst_rapportpdf.moc"
