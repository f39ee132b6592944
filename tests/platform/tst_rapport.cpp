/*
 * Tests the report generator: a Rapport whose bands (sidehode, detalj, sum, sidefot) hold named
 * elements is turned by generer into Rapportsider, a list of pages of Sideelement placed in
 * millimetres on the paper. Eksempel builds one report with fixed band heights and 10 mm margins.
 * Radkilde feeds its rows through vedStart, nesteRad and antallRader, and writes each row's text
 * in the detail band's forUtskrift hook. The tests find laid-out texts by content and check their
 * rectangles. They cover page breaking, margins with corrections, text anchoring and clipping,
 * band and element hooks and the order they are called in, pictures, progress reports, element
 * names, and a text dump of the pages compared with a reference file.
 */
#include "common/referansefil.h"
#include "platform/rapport.h"
#include "platform/sidetegning.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QtTest>

#include <stdexcept>

namespace {

// Font shared by most elements in these tests.
const Skrift Arial10{QStringLiteral("Arial"), 10};

// The texts of one page, in the order they were laid out.
QStringList tekster(const Side& side)
{
    QStringList ut;
    // Only text elements count; lines and pictures are skipped.
    for (const Sideelement& e : side.elementer) {
        if (e.type == Sideelement::Type::Tekst)
            ut << e.tekst;
    }
    return ut;
}

// Returns the first text element whose text matches exactly, or null; the pointer points into the
// page and is valid only while the page lives.
const Sideelement* finnTekst(const Side& side, const QString& tekst)
{
    for (const Sideelement& e : side.elementer) {
        if (e.type == Sideelement::Type::Tekst && e.tekst == tekst)
            return &e;
    }
    return nullptr;
}

// Rows 1..antall, each row's text "rad N" through the detail band's before-print hook.
struct Radkilde {
    // Rows in total.
    int antall = 0;
    // Current row number: 0 before the first row, then 1..antall.
    int gjeldende = 0;

    // radtekst is captured by reference, so that element must stay in place for as long as the
    // report is generated; navnPaElementer checks that adding elements does not move earlier ones.
    void kobleTil(Rapport& r, Element& radtekst)
    {
        // Resetting at start lets a second generer begin at row 1 again, which
        // nyGenereringGirSammeSider relies on.
        r.vedStart = [this] { gjeldende = 0; };
        // With antall 2 this yields true for rows 1 and 2, then false once gjeldende reaches 3.
        r.nesteRad = [this] { return ++gjeldende <= antall; };
        r.antallRader = [this] { return antall; };
        // Runs before the detail band is printed, so each printed row carries its own number.
        r.detalj.forUtskrift = [this, &radtekst](Band&, Bandutskrift&) {
            radtekst.tekst = QStringLiteral("rad %1").arg(gjeldende);
        };
    }
};

// Header 20 mm, detail 10 mm, summary 15 mm, footer 30 mm on A4 with 10 mm margins:
// 297 - 10 - 20 - 30 - 10 = 227 mm for rows, so 22 rows to a page.
struct Eksempel {
    Rapport r;
    Radkilde kilde;

    explicit Eksempel(int rader)
    {
        // A fixed date, so the page header's date field prints the known text "05.03.2024".
        r.utskriftsdato = QDate(2024, 3, 5);
        r.sidehode.hoyde = 20;
        r.sidehode.tekst(QStringLiteral("tittel"), 0, 2, Skrift{QStringLiteral("Arial"), 14, true}, QStringLiteral("Eksempel"));
        r.sidehode.tekstHoyre(QString(), 170, 2, Arial10, QStringLiteral("Side:"));
        // The system field makes the generator supply the text: the page number here, the print
        // date on the next line.
        r.sidehode.tekst(QStringLiteral("side"), 171, 2, Arial10).systemfelt = Element::Systemfelt::Sidenummer;
        r.sidehode.tekst(QStringLiteral("dato"), 171, 7, Arial10).systemfelt = Element::Systemfelt::Utskriftsdato;
        r.sidehode.strek(QString(), 0, 18, 190);
        r.detalj.hoyde = 10;
        // Kept so Radkilde can rewrite this element's text for each row.
        Element& radtekst = r.detalj.tekst(QStringLiteral("rad"), 5, 1, Arial10);
        // A right-aligned box from 150 to 190 mm in the band; the expected amount is "1,00".
        r.detalj.tekstboks(QStringLiteral("belop"), 150, 1, 40, Justering::Hoyre, Arial10, QStringLiteral("1,00"));
        r.sum.hoyde = 15;
        r.sum.tekst(QStringLiteral("sum"), 5, 2, Skrift{QStringLiteral("Arial"), 10, true}, QStringLiteral("Sum"));
        r.sidefot.hoyde = 30;
        r.sidefot.tekst(QStringLiteral("fot"), 0, 5, Arial10, QStringLiteral("Bunntekst"));
        // Set before kobleTil, but read only through the hooks during generation.
        kilde.antall = rader;
        kilde.kobleTil(r, radtekst);
    }
};

} // namespace

class TestRapport : public QObject
{
    Q_OBJECT

private slots:
    void sideinndeling_data();
    void sideinndeling();
    void hodeOgFotStarPaHverSide();
    void summenKommerEnGangEtterSisteRad();
    void summenSomIkkeFarPlassBegynnerNySide();
    void skjultSidefotTarIkkePlass();
    void margerMedKorreksjoner();
    void tekstplassering_data();
    void tekstplassering();
    void boksUtenKlippMalesHel_data();
    void boksUtenKlippMalesHel();
    void elementhookKanErstatteOgTommeTeksten();
    void bandhookKanFlytteSkjuleOgEndreHoyde();
    void bandhookKanHoppeOverEnUtskrift();
    void lopendeSummerIFotenGjelderRadeneSomStarPaSiden();
    void kallrekkefolge();
    void sidenummerFolgerBandetTilNySide();
    void nyGenereringGirSammeSider();
    void forHoyBandGirIkkeUendeligMangeSider();
    void bildeIEgenStorrelseKlippesTilBoksen();
    void bildeSomForminskesBeholderForholdet();
    void skjulteElementerOgTommeBilderSkrivesIkke();
    void fremdriftStigerTilHundre();
    void navnPaElementer();
    void sidedumpStemmerMedReferansen();
    void sidedumpEscaperTekst();
    void referansefilSomManglerEllerAvvikerFeiler();
};

// Expected number of row texts on each page, in page order. Rows start at 10 + 20 = 30 mm, and n
// rows on a page end at 30 + 10n.
void TestRapport::sideinndeling_data()
{
    QTest::addColumn<int>("rader");
    QTest::addColumn<QList<int>>("raderPerSide");
    QTest::newRow("ingen rader") << 0 << QList<int>{0};
    QTest::newRow("en rad") << 1 << QList<int>{1};
    // 21 rows end at 240 mm; 240 + 15 = 255 is within the footer's top at 257, so the summary
    // shares the page.
    QTest::newRow("plass til summen") << 21 << QList<int>{21};
    // 22 rows end at 10 + 20 + 220 = 250 mm; the summary (15 mm) would reach 265 mm, below the
    // footer's top at 257 mm, so it goes to a page of its own.
    QTest::newRow("full side") << 22 << QList<int>{22, 0};
    // A 23rd row would end at 260 > 257, so it starts page 2, and the summary follows it there.
    QTest::newRow("en for mye") << 23 << QList<int>{22, 1};
    // 50 = 22 + 22 + 6.
    QTest::newRow("tre sider") << 50 << QList<int>{22, 22, 6};
}

// Counts each page's row texts and checks that numbering runs on from page to page without gaps.
void TestRapport::sideinndeling()
{
    QFETCH(int, rader);
    QFETCH(QList<int>, raderPerSide);
    Eksempel e(rader);
    const Rapportsider sider = e.r.generer();
    QVERIFY(sider.ferdig);
    QCOMPARE(sider.antall(), raderPerSide.size());
    int forste = 1;
    for (int i = 0; i < sider.antall(); ++i) {
        // Anchoring with ^ leaves out texts that merely contain "rad ".
        const QStringList t = tekster(sider.sider[i]).filter(QRegularExpression(QStringLiteral("^rad ")));
        QCOMPARE(t.size(), raderPerSide[i]);
        if (!t.isEmpty()) {
            QCOMPARE(t.first(), QStringLiteral("rad %1").arg(forste));
            forste += t.size();
        }
    }
}

void TestRapport::hodeOgFotStarPaHverSide()
{
    Eksempel e(50);
    const Rapportsider sider = e.r.generer();
    QCOMPARE(sider.antall(), 3);
    for (int i = 0; i < 3; ++i) {
        const Side& side = sider.sider[i];
        const Sideelement* tittel = finnTekst(side, QStringLiteral("Eksempel"));
        QVERIFY(tittel);
        // Left margin 10 + element left 0 = 10; top margin 10 + element top 2 = 12.
        QCOMPARE(tittel->rect.left(), 10.0);
        QCOMPARE(tittel->rect.top(), 12.0);
        const Sideelement* sidenr = finnTekst(side, QString::number(i + 1));
        QVERIFY(sidenr);
        // 10 + 171 = 181.
        QCOMPARE(sidenr->rect.left(), 181.0);
        QVERIFY(finnTekst(side, QStringLiteral("05.03.2024")));
        // The footer stands directly above the bottom margin: 297 - 10 - 30 = 257.
        const Sideelement* fot = finnTekst(side, QStringLiteral("Bunntekst"));
        QVERIFY(fot);
        // The footer's top at 257 plus the element's top 5 gives 262.
        QCOMPARE(fot->rect.top(), 262.0);
        // The footer is laid out after everything else on each page.
        QCOMPARE(tekster(side).last(), QStringLiteral("Bunntekst"));
    }
    // Detail rows follow each other under the header.
    const Sideelement* rad1 = finnTekst(sider.sider[0], QStringLiteral("rad 1"));
    const Sideelement* rad22 = finnTekst(sider.sider[0], QStringLiteral("rad 22"));
    const Sideelement* rad23 = finnTekst(sider.sider[1], QStringLiteral("rad 23"));
    QVERIFY(rad1 && rad22 && rad23);
    // Row 1: 30 + 1 = 31. Row 22: 30 + 21 × 10 + 1 = 241. Row 23 starts page 2 at 31 again.
    QCOMPARE(rad1->rect.top(), 31.0);
    QCOMPARE(rad22->rect.top(), 241.0);
    QCOMPARE(rad23->rect.top(), 31.0);
}

void TestRapport::summenKommerEnGangEtterSisteRad()
{
    // 30 rows: 22 on page 1, 8 on page 2 followed by the summary.
    Eksempel e(30);
    const Rapportsider sider = e.r.generer();
    QCOMPARE(sider.antall(), 2);
    QVERIFY(!finnTekst(sider.sider[0], QStringLiteral("Sum")));
    const QStringList side2 = tekster(sider.sider[1]);
    QCOMPARE(side2.count(QStringLiteral("Sum")), 1);
    // The last row's amount "1,00" stands between "rad 30" and "Sum", hence the + 2.
    QCOMPARE(side2.indexOf(QStringLiteral("Sum")), side2.indexOf(QStringLiteral("rad 30")) + 2);
    // 8 rows of page 2 end at 30 + 80 = 110 mm.
    QCOMPARE(finnTekst(sider.sider[1], QStringLiteral("Sum"))->rect.top(), 112.0);
}

void TestRapport::summenSomIkkeFarPlassBegynnerNySide()
{
    Eksempel e(22);
    e.r.sum.hoyde = 8;  // 250 + 8 = 258 > 257
    QCOMPARE(e.r.generer().antall(), 2);
    e.r.sum.hoyde = 7;  // exactly up to the footer
    const Rapportsider sider = e.r.generer();
    QCOMPARE(sider.antall(), 1);
    // 250 + the element's top 2 = 252.
    QCOMPARE(finnTekst(sider.sider[0], QStringLiteral("Sum"))->rect.top(), 252.0);
}

void TestRapport::skjultSidefotTarIkkePlass()
{
    Eksempel e(25);
    e.r.sidefot.synlig = false;
    // Rows may now reach the bottom margin at 287 mm: 25 rows end at 280, and the summary
    // (15 mm) goes to the next page.
    const Rapportsider sider = e.r.generer();
    QCOMPARE(sider.antall(), 2);
    QCOMPARE(tekster(sider.sider[0]).filter(QStringLiteral("rad ")).size(), 25);
    QVERIFY(!finnTekst(sider.sider[0], QStringLiteral("Bunntekst")));
    // The summary heads page 2: 30 + 2 = 32.
    QCOMPARE(finnTekst(sider.sider[1], QStringLiteral("Sum"))->rect.top(), 32.0);
}

// Worked from the results: the first correction moves the left edge to 10 + 5 = 15, and the second
// moves the top to 10 - 2 = 8, so rows start at 8 + 20 = 28.
void TestRapport::margerMedKorreksjoner()
{
    Eksempel e(1);
    e.r.side.korreksjoner = Marger{5, -2, 3, 4};
    const Rapportsider sider = e.r.generer();
    const Side& side = sider.sider[0];
    QCOMPARE(finnTekst(side, QStringLiteral("Eksempel"))->rect.topLeft(), QPointF(15, 10));
    // 15 + 5 = 20 to the left; 28 + 1 = 29 down.
    QCOMPARE(finnTekst(side, QStringLiteral("rad 1"))->rect.topLeft(), QPointF(20, 29));
    // The footer moves up with the bottom correction: 297 - 14 - 30 + 5.
    QCOMPARE(finnTekst(side, QStringLiteral("Bunntekst"))->rect.top(), 258.0);
    // The right-aligned amount box ends at the band's left edge + 190 whatever the right margin.
    QCOMPARE(finnTekst(side, QStringLiteral("1,00"))->rect.right(), 205.0);
}

// anker is the x where the text is anchored (ankerX); klippes says whether a clip rectangle is
// expected; bredde 0 means auto width.
void TestRapport::tekstplassering_data()
{
    QTest::addColumn<qreal>("venstre");
    QTest::addColumn<qreal>("bredde");
    QTest::addColumn<int>("justering");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<qreal>("anker");
    QTest::addColumn<bool>("klippes");
    QTest::addColumn<bool>("boksKlipper"); // Element::klippes

    const QString kort = QStringLiteral("Kort");
    const QString lang = QStringLiteral("En lang tekst som ikke får plass i boksen sin");
    // Auto width: the anchor is where the element stands.
    QTest::newRow("auto venstre") << 21.17 << 0.0 << int(Justering::Venstre) << kort << 31.17 << false << true;
    QTest::newRow("auto høyre") << 98.95 << 0.0 << int(Justering::Hoyre) << kort << 108.95 << false << true;
    QTest::newRow("auto senter") << 95.0 << 0.0 << int(Justering::Senter) << kort << 105.0 << false << true;
    // An auto text cut at the band's right edge (200 on the paper).
    QTest::newRow("auto forbi kanten") << 170.0 << 0.0 << int(Justering::Venstre) << lang << 180.0 << true << true;
    // Right-aligned at 20 mm, the long text runs past the band's left edge at 10, so it is
    // clipped.
    QTest::newRow("auto høyre forbi venstre kant") << 10.0 << 0.0 << int(Justering::Hoyre) << lang << 20.0 << true << true;
    // Boxes: the anchor is the box's edge or centre.
    QTest::newRow("boks venstre") << 80.43 << 18.52 << int(Justering::Venstre) << kort << 90.43 << false << true;
    // A right-aligned box anchors at its right edge: 10 + 80.43 + 18.52 = 108.95; the centred box
    // below anchors at 10 + 80 + 10 = 100.
    QTest::newRow("boks høyre") << 80.43 << 18.52 << int(Justering::Hoyre) << kort << 108.95 << false << true;
    QTest::newRow("boks senter") << 80.0 << 20.0 << int(Justering::Senter) << kort << 100.0 << false << true;
    QTest::newRow("boks for smal") << 80.43 << 18.52 << int(Justering::Hoyre) << lang << 108.95 << true << true;
    // A box that does not cut its text (amounts): the text keeps its place and is not cut.
    QTest::newRow("boks for smal uten klipp") << 80.43 << 18.52 << int(Justering::Hoyre) << lang << 108.95 << false
                                              << false;
}

// Builds a report with one header element and checks where and how that element is laid out.
void TestRapport::tekstplassering()
{
    QFETCH(qreal, venstre);
    QFETCH(qreal, bredde);
    QFETCH(int, justering);
    QFETCH(QString, tekst);
    QFETCH(qreal, anker);
    QFETCH(bool, klippes);
    QFETCH(bool, boksKlipper);

    Rapport r;
    r.sidehode.hoyde = 10;
    Element& e = r.sidehode.tekst(QStringLiteral("x"), venstre, 1, Arial10, tekst);
    e.bredde = bredde;
    e.klippes = boksKlipper;
    e.justering = static_cast<Justering>(justering);
    const Rapportsider sider = r.generer();
    QCOMPARE(sider.sider[0].elementer.size(), 1);
    const Sideelement& ut = sider.sider[0].elementer[0];
    QCOMPARE(ut.tekst, tekst);
    QCOMPARE(ut.justering, e.justering);
    QVERIFY2(qAbs(ut.ankerX() - anker) < 1e-9, qPrintable(QString::number(ut.ankerX())));
    // 10 mm margin + element top 1.
    QCOMPARE(ut.rect.top(), 11.0);
    QCOMPARE(!ut.klipp.isEmpty(), klippes);
    // Only boxes have a fixed width, which the laid-out rectangle keeps.
    if (bredde > 0)
        QCOMPARE(ut.rect.width(), bredde);
    if (klippes) {
        // Nothing is painted outside the band (10 to 200 mm) or outside the box.
        QVERIFY(ut.klipp.left() >= 10 - 1e-9 && ut.klipp.right() <= 200 + 1e-9);
        // A box's clip rectangle is the box itself.
        if (bredde > 0)
            QCOMPARE(ut.klipp, ut.rect);
    }
    // One line of Arial 10 is ascent + descent high: (1854 + 434) / 2048 em.
    QVERIFY2(qAbs(ut.rect.height() - 10 * 25.4 / 72 * 2288 / 2048) < 0.005, qPrintable(QString::number(ut.rect.height())));
}

void TestRapport::boksUtenKlippMalesHel_data()
{
    QTest::addColumn<bool>("klippes");
    QTest::addColumn<bool>("blekkTilVenstre");
    QTest::newRow("klippes") << true << false;
    QTest::newRow("klippes ikke") << false << true;
}

// Painted, a text too long for a box that does not cut it runs over the box's left edge.
void TestRapport::boksUtenKlippMalesHel()
{
    QFETCH(bool, klippes);
    QFETCH(bool, blekkTilVenstre);
    Rapport r;
    r.sidehode.hoyde = 10;
    Element& e = r.sidehode.tekstboks(QStringLiteral("x"), 80, 1, 20, Justering::Hoyre, Arial10,
                                      QStringLiteral("123.456.789.012.345,67"));
    e.klippes = klippes;
    const Rapportsider sider = r.generer();
    // At 4 px per mm the image covers the paper's width and its top 30 mm, which holds the header
    // text at 11 mm.
    constexpr qreal PikslerPerMm = 4;
    QImage bilde(qRound(210 * PikslerPerMm), qRound(30 * PikslerPerMm), QImage::Format_RGB32);
    bilde.fill(Qt::white);
    {
        QPainter p(&bilde);
        Sidetegning::tegnSide(p, sider.sider[0], {PikslerPerMm, QPointF()});
    }
    // Looks for dark pixels left of the box's edge at 10 + 80 = 90 mm (360 px), stopping 2 px
    // short of it.
    bool blekk = false;
    for (int x = 0; x < qRound(90 * PikslerPerMm) - 2; ++x)
        for (int y = 0; y < bilde.height(); ++y)
            blekk = blekk || qGray(bilde.pixel(x, y)) < 128;
    QCOMPARE(blekk, blekkTilVenstre);
}

// The hook empties row 2's amount and extends the others; an emptied text is not laid out, so only
// 2 of the 3 amounts remain.
void TestRapport::elementhookKanErstatteOgTommeTeksten()
{
    Eksempel e(3);
    e.r.detalj.element(QStringLiteral("belop")).vedUtskrift = [](QString& tekst, const Bandutskrift& u) {
        tekst = u.rad == 2 ? QString() : tekst + QStringLiteral(" kr (rad %1)").arg(u.rad);
    };
    const Rapportsider sider = e.r.generer();
    const QStringList t = tekster(sider.sider[0]);
    QVERIFY(t.contains(QStringLiteral("1,00 kr (rad 1)")));
    QVERIFY(t.contains(QStringLiteral("1,00 kr (rad 3)")));
    QCOMPARE(t.filter(QStringLiteral("1,00")).size(), 2);
    // The hook changes the printing only, never the designed text.
    QCOMPARE(e.r.detalj.element(QStringLiteral("belop")).tekst, QStringLiteral("1,00"));
}

void TestRapport::bandhookKanFlytteSkjuleOgEndreHoyde()
{
    // Two rows end at 30 + 20 = 50 mm.
    Eksempel e(2);
    e.r.sum.tekst(QStringLiteral("skjult"), 5, 8, Arial10, QStringLiteral("Skjules"));
    e.r.sum.forUtskrift = [](Band& band, Bandutskrift&) {
        band.element(QStringLiteral("sum")).topp = 6.5;
        band.element(QStringLiteral("sum")).tekst = QStringLiteral("Sum 2");
        band.element(QStringLiteral("skjult")).synlig = false;
        band.hoyde = 200;  // rows end at 50 mm; 50 + 200 = 250 still fits above 257
    };
    const Rapportsider sider = e.r.generer();
    QCOMPARE(sider.antall(), 1);
    // 50 + 6.5 = 56.5.
    QCOMPARE(finnTekst(sider.sider[0], QStringLiteral("Sum 2"))->rect.top(), 56.5);
    QVERIFY(!finnTekst(sider.sider[0], QStringLiteral("Skjules")));
    // Taller than the room left: the summary goes to the next page.
    e.r.sum.forUtskrift = [](Band& band, Bandutskrift&) { band.hoyde = 208; };
    const Rapportsider flere = e.r.generer();
    QCOMPARE(flere.antall(), 2);
    QCOMPARE(finnTekst(flere.sider[1], QStringLiteral("Sum 2"))->rect.top(), 36.5);
}

// Wraps the row hook so row texts still update, then prints odd rows only. Skipped rows take no
// room: row 3 lands at 30 + 10 + 1 = 41, right under row 1.
void TestRapport::bandhookKanHoppeOverEnUtskrift()
{
    Eksempel e(4);
    auto tidligere = e.r.detalj.forUtskrift;
    e.r.detalj.forUtskrift = [tidligere](Band& band, Bandutskrift& u) {
        tidligere(band, u);
        u.skriv = u.rad % 2 == 1;
    };
    const Rapportsider sider = e.r.generer();
    QCOMPARE(tekster(sider.sider[0]).filter(QStringLiteral("rad ")), (QStringList{QStringLiteral("rad 1"), QStringLiteral("rad 3")}));
    QCOMPARE(finnTekst(sider.sider[0], QStringLiteral("rad 3"))->rect.top(), 41.0);
}

// etterUtskrift adds each printed row number, and the footer hook reads the total so far: 253 = 22
// × 23 / 2, 465 = 30 × 31 / 2. vedStart resets both the row source and the sum.
void TestRapport::lopendeSummerIFotenGjelderRadeneSomStarPaSiden()
{
    Eksempel e(30);
    int sum = 0;
    e.r.vedStart = [&e, &sum] { e.kilde.gjeldende = 0; sum = 0; };
    e.r.detalj.etterUtskrift = [&sum](Band&, const Bandutskrift& u) { sum += u.rad; };
    e.r.sidefot.forUtskrift = [&sum](Band& band, Bandutskrift& u) {
        band.element(QStringLiteral("fot")).tekst = QStringLiteral("side %1 sum %2").arg(u.side).arg(sum);
    };
    const Rapportsider sider = e.r.generer();
    QCOMPARE(sider.antall(), 2);
    QVERIFY(finnTekst(sider.sider[0], QStringLiteral("side 1 sum 253")));  // 1 + ... + 22
    QVERIFY(finnTekst(sider.sider[1], QStringLiteral("side 2 sum 465")));  // 1 + ... + 30
}

// Logs every band hook, but detail events only from row 22, to keep the expected list short.
// Non-detail bands report row 0.
void TestRapport::kallrekkefolge()
{
    Eksempel e(23);
    QStringList logg;
    auto band = [&logg](const QString& navn) {
        return [&logg, navn](Band&, Bandutskrift& u) { logg << QStringLiteral("%1:%2:%3").arg(navn).arg(u.side).arg(u.rad); };
    };
    auto tidligere = e.r.detalj.forUtskrift;
    e.r.vedStart = [&] { logg << QStringLiteral("start"); e.kilde.gjeldende = 0; };
    e.r.sidehode.forUtskrift = band(QStringLiteral("hode"));
    e.r.detalj.forUtskrift = [&logg, tidligere](Band& b, Bandutskrift& u) {
        tidligere(b, u);
        if (u.rad >= 22)
            logg << QStringLiteral("detalj:%1:%2").arg(u.side).arg(u.rad);
    };
    e.r.detalj.etterUtskrift = [&logg](Band&, const Bandutskrift& u) {
        if (u.rad >= 22)
            logg << QStringLiteral("etter:%1:%2").arg(u.side).arg(u.rad);
    };
    e.r.sum.forUtskrift = band(QStringLiteral("sum"));
    e.r.sidefot.forUtskrift = band(QStringLiteral("fot"));
    e.r.generer();
    // Row 23 is prepared on page 1, then moves to page 2 after page 1's footer.
    QCOMPARE(logg, (QStringList{QStringLiteral("start"), QStringLiteral("hode:1:0"), QStringLiteral("detalj:1:22"),
                                QStringLiteral("etter:1:22"), QStringLiteral("detalj:1:23"), QStringLiteral("fot:1:0"),
                                QStringLiteral("hode:2:0"), QStringLiteral("etter:2:23"), QStringLiteral("sum:2:0"),
                                QStringLiteral("fot:2:0")}));
}

// The page-number field in the detail band is filled before the element hook runs. The hook runs
// once per row (23 times): the 22nd call (row 22) sees page 1, and the 23rd (row 23) sees page 2.
void TestRapport::sidenummerFolgerBandetTilNySide()
{
    Eksempel e(23);
    Element& side = e.r.detalj.tekst(QStringLiteral("sidenr"), 100, 1, Arial10);
    side.systemfelt = Element::Systemfelt::Sidenummer;
    QList<int> iHook;
    side.vedUtskrift = [&iHook](QString& tekst, const Bandutskrift& u) {
        iHook << u.side;
        tekst.prepend(QStringLiteral("s"));
    };
    const Rapportsider sider = e.r.generer();
    QCOMPARE(iHook.size(), 23);
    QCOMPARE(iHook.at(21), 1);
    QCOMPARE(iHook.at(22), 2);
    QCOMPARE(tekster(sider.sider[1]).filter(QStringLiteral("s2")).size(), 1);
    QCOMPARE(tekster(sider.sider[0]).filter(QStringLiteral("s1")).size(), 22);
}

// Two runs over the same report must give identical dumps; this relies on vedStart resetting the
// row source.
void TestRapport::nyGenereringGirSammeSider()
{
    Eksempel e(40);
    const QString forste = sidedump(e.r.generer());
    QCOMPARE(sidedump(e.r.generer()), forste);
}

// A 500 mm band never fits, yet each row is still placed once, on its own page, instead of
// breaking pages endlessly.
void TestRapport::forHoyBandGirIkkeUendeligMangeSider()
{
    Eksempel e(3);
    e.r.detalj.hoyde = 500;
    const Rapportsider sider = e.r.generer();
    // Each row stands alone on its page where the header ends; the summary gets a page too.
    QCOMPARE(sider.antall(), 4);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(finnTekst(sider.sider[i], QStringLiteral("rad %1").arg(i + 1))->rect.top(), 31.0);
}

// 300 px at 300 dpi is one inch, 25.4 mm; 100 px is 8.47 mm. The rectangle keeps the picture's own
// size, while the clip rectangle is the 20 × 29.10 box at 10 + 3.17 and 10 + 2.12.
void TestRapport::bildeIEgenStorrelseKlippesTilBoksen()
{
    QImage bilde(300, 100, QImage::Format_RGB32);
    bilde.fill(Qt::red);
    bilde.setDotsPerMeterX(qRound(300 / 0.0254));  // 300 dpi: 25.4 x 8.47 mm
    bilde.setDotsPerMeterY(qRound(300 / 0.0254));
    Rapport r;
    r.sidehode.hoyde = 40;
    r.sidehode.bilde(QStringLiteral("logo"), 3.17, 2.12, 20, 29.10).bilde = bilde;
    const Rapportsider sider = r.generer();
    const Sideelement& e = sider.sider[0].elementer[0];
    QCOMPARE(e.type, Sideelement::Type::Bilde);
    QCOMPARE(e.rect.topLeft(), QPointF(13.17, 12.12));
    QVERIFY(qAbs(e.rect.width() - 25.4) < 0.01);
    QVERIFY(qAbs(e.rect.height() - 8.4667) < 0.01);
    QCOMPARE(e.klipp, QRectF(13.17, 12.12, 20, 29.10));
}

// 3780 dots per metre is 3.78 px per mm, so 400 px is 105.8 mm. Shrunk to the box's 76.73 mm
// width, its height keeps the 4:1 ratio, 19.18 mm; the 40 px picture stays at 10.58 mm.
void TestRapport::bildeSomForminskesBeholderForholdet()
{
    QImage bilde(400, 100, QImage::Format_RGB32);  // 96 dpi: 105.8 x 26.5 mm
    bilde.setDotsPerMeterX(3780);
    bilde.setDotsPerMeterY(3780);
    Rapport r;
    r.sidehode.hoyde = 40;
    Element& logo = r.sidehode.bilde(QStringLiteral("logo"), 0, 0, 76.73, 29.10);
    logo.bilde = bilde;
    logo.forminsk = true;
    const Sideelement e = r.generer().sider[0].elementer[0];
    QVERIFY(qAbs(e.rect.width() - 76.73) < 1e-6);
    QVERIFY(qAbs(e.rect.height() - 76.73 / 4) < 1e-6);
    // A small picture is never enlarged.
    QImage lite(40, 10, QImage::Format_RGB32);
    lite.setDotsPerMeterX(3780);
    lite.setDotsPerMeterY(3780);
    logo.bilde = lite;
    const Sideelement s = r.generer().sider[0].elementer[0];
    QVERIFY(qAbs(s.rect.width() - 40 / 3.78) < 1e-6);
    QVERIFY(qAbs(s.rect.height() - 10 / 3.78) < 1e-6);
}

// A picture element with no image, a hidden text, an empty text and a hidden line all produce
// nothing. Once the band itself is hidden, even a visible element is not written.
void TestRapport::skjulteElementerOgTommeBilderSkrivesIkke()
{
    Rapport r;
    r.sidehode.hoyde = 40;
    r.sidehode.bilde(QStringLiteral("logo"), 0, 0, 10, 10);
    r.sidehode.tekst(QStringLiteral("navn"), 0, 0, Arial10, QStringLiteral("Firma")).synlig = false;
    r.sidehode.tekst(QStringLiteral("tom"), 0, 5, Arial10);
    r.sidehode.strek(QStringLiteral("strek"), 0, 10, 190).synlig = false;
    QVERIFY(r.generer().sider[0].elementer.isEmpty());
    r.sidehode.synlig = false;
    r.sidehode.element(QStringLiteral("navn")).synlig = true;
    QVERIFY(r.generer().sider[0].elementer.isEmpty());
}

// 250 rows span 12 pages; progress must start at 0, end at 100, never go down, and arrive in more
// than 10 reports.
void TestRapport::fremdriftStigerTilHundre()
{
    Eksempel e(250);
    QList<int> meldt;
    e.r.generer([&meldt](int p) { meldt << p; });
    QCOMPARE(meldt.first(), 0);
    QCOMPARE(meldt.last(), 100);
    QVERIFY(meldt.size() > 10);
    QVERIFY(std::is_sorted(meldt.begin(), meldt.end()));
}

// A name used twice throws logic_error, even across element kinds; unnamed elements may repeat.
// element() throws out_of_range for an unknown name, while finn returns null. A reference must
// stay valid after 100 more elements are added.
void TestRapport::navnPaElementer()
{
    Rapport r;
    r.sidehode.tekst(QStringLiteral("a"), 0, 0, Arial10);
    r.sidehode.tekst(QString(), 0, 0, Arial10);
    r.sidehode.tekst(QString(), 0, 0, Arial10);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, r.sidehode.strek(QStringLiteral("a"), 0, 0, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, r.sidehode.element(QStringLiteral("b")));
    QVERIFY(!r.sidehode.finn(QStringLiteral("b")));
    Element& a = r.sidehode.element(QStringLiteral("a"));
    for (int i = 0; i < 100; ++i)
        r.sidehode.tekst(QStringLiteral("n%1").arg(i), 0, 0, Arial10);
    QCOMPARE(&r.sidehode.element(QStringLiteral("a")), &a);
}

namespace {

// The example over two pages with a picture and a clipped box as well.
QString referansedump()
{
    // 25 rows give two pages, 22 + 3. A logo and a 10 mm box too narrow for its text are added to
    // the header.
    Eksempel e(25);
    QImage bilde(100, 50, QImage::Format_RGB32);
    bilde.setDotsPerMeterX(3780);
    bilde.setDotsPerMeterY(3780);
    e.r.sidehode.bilde(QStringLiteral("logo"), 100, 0, 20, 10).bilde = bilde;
    e.r.sidehode.tekstboks(QStringLiteral("klippet"), 60, 2, 10, Justering::Venstre, Arial10,
                           QStringLiteral("For lang til boksen"));
    return sidedump(e.r.generer());
}

} // namespace

void TestRapport::sidedumpStemmerMedReferansen()
{
    // On a mismatch, stemmerMedReferanse writes its explanation into feil.
    QString feil;
    QVERIFY2(stemmerMedReferanse(QStringLiteral("platform/referanser/rapport_eksempel.txt"), referansedump(), &feil),
             qPrintable(feil));
}

void TestRapport::sidedumpEscaperTekst()
{
    Rapport r;
    r.sidehode.tekst(QString(), 0, 0, Arial10, QStringLiteral("«Sitat» \"her\" \\ og\nlinje"));
    // The dump gives the paper size and page count, then one line per element: page, kind,
    // position, alignment, font and the quoted text, with quotes, backslashes and line breaks
    // escaped.
    const QString dump = sidedump(r.generer());
    QCOMPARE(dump, QStringLiteral("papir 210.00 297.00 sider 1\n"
                                  "1 tekst 10.00 10.00 V \"Arial 10\" \"«Sitat» \\\"her\\\" \\\\ og\\nlinje\"\n"));
}

void TestRapport::referansefilSomManglerEllerAvvikerFeiler()
{
    // Skipped when KORNAVIK_NYE_REFERANSER is 1, the mode the skip message calls writing
    // references.
    if (qEnvironmentVariableIntValue("KORNAVIK_NYE_REFERANSER") == 1)
        QSKIP("skriver referanser");
    QString feil;
    QVERIFY(!stemmerMedReferanse(QStringLiteral("platform/referanser/finnes-ikke.txt"), QStringLiteral("x\n"), &feil));
    QVERIFY2(feil.contains(QStringLiteral("mangler")), qPrintable(feil));
    QString dump = referansedump();
    dump.replace(QStringLiteral("\"rad 3\""), QStringLiteral("\"rad 33\""));
    QVERIFY(!stemmerMedReferanse(QStringLiteral("platform/referanser/rapport_eksempel.txt"), dump, &feil));
    QVERIFY2(feil.contains(QStringLiteral("linje 13:")), qPrintable(feil));
}

QTEST_MAIN(TestRapport)
#include "tst_rapport.moc"
