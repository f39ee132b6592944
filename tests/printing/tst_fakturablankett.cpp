/*
 * Checks the invoice form TRep_FakturaBlankett by building it from the sample documents of
 * Blankettmappe and reading the laid-out pages back by position. Each case goes through lag, which
 * reads the document once, fills the form in invoice or order mode with a form kind (0 giro, 1
 * plain paper, 2 receipt, as the title rows show) and generates once. tekstVed then finds a text
 * by its anchor and top in page millimetres, built from the margin and band constants. QtTest runs
 * init before every test function and data row, so changes to the state, the stored order or
 * oppsett.ini stay within one case.
 */
#include "printing/trep_fakturablankett.h"

#include "common/referansefil.h"
#include "printing/blankettgrunnlag.h"
#include "core/ehfdata.h"
#include "platform/transaksjon.h"
#include "printing/blankettekster.h"
#include "printing/blankettmappe.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

using D = Blankettmappe;

// Where the bands stand on an A4 page with margins of 10 mm: the first detail row right under
// the 64.29 mm page header, the 128.85 mm giro footer right above the bottom margin.
constexpr qreal Venstre = 10;
constexpr qreal Topp = 10;
// 74.29 mm from the paper's top: the 10 mm margin plus the page header's 64.29 mm.
constexpr qreal ForsteRad = Topp + 64.29;
// 158.15 mm from the top: 297 less the bottom margin and the footer's own 128.85 mm.
constexpr qreal Fot = 297 - 10 - 128.85;
// Pitch of the detail rows: the zero-based row n is found at ForsteRad + n × 4.5, as
// tekstlinjerAlene and giroOverToSider do.
constexpr qreal Radhoyde = 4.5;

// Top of the summary band when `linjer` detail rows stand above it on page 1. For example,
// sumTopp(1) = 74.29 + 4.5 = 78.79 mm, and sumTopp(0) = 74.29 mm for an order without lines.
constexpr qreal sumTopp(int linjer)
{
    return ForsteRad + linjer * Radhoyde;
}

// Keeps the form object alive beside its pages, so a case can still read the totals it computed
// (sum_netto, moms, sum.hoyde) after generation.
struct Utskrift {
    std::unique_ptr<TRep_FakturaBlankett> blankett;
    Rapportsider sider;
};

// Fills the form for document `ordrenr` as the program does: read once, then handed in.
void fyll(TRep_FakturaBlankett& b, TData& data, int ordrenr, TRep_FakturaBlankett::Modus modus, int blankett)
{
    // An unknown order number makes this helper throw FinnerIkkeOrdre, which
    // ukjentOrdrenummerSkriverIngenting expects.
    const Blankettgrunnlag g = LesBlankettgrunnlag(data, ordrenr);
    b.fyll(g.dokument, g.firma, g.tillegg, modus, blankett);
}

Utskrift lag(TData& data, int ordrenr, bool ordre, int blankett)
{
    Utskrift u{std::make_unique<TRep_FakturaBlankett>(data), {}};
    // `ordre` only picks the mode; the form kind is passed through unchanged, so out-of-range
    // kinds reach the form as given.
    fyll(*u.blankett, data, ordrenr, ordre ? TRep_FakturaBlankett::Modus::Ordre : TRep_FakturaBlankett::Modus::Faktura,
         blankett);
    // Generated exactly once here; genereresLiktToGanger is the case that generates one filled
    // form twice.
    u.sider = u.blankett->generer();
    return u;
}

// The text item aligned at x (its left edge, right edge or centre as it is aligned) whose line
// starts at y on page `side`, to 0.005 mm; nullptr when there is none.
const Sideelement* tekstVed(const Rapportsider& sider, int side, qreal x, qreal y)
{
    // Page numbers are 1-based; anything outside 1..antall() gives nullptr instead of an
    // out-of-range index.
    if (side < 1 || side > sider.antall())
        return nullptr;
    for (const Sideelement& e : sider.sider[side - 1].elementer) {
        // Both coordinates must match within 0.005 mm, and the first element in print order wins,
        // so a later text anchored at the same point is never seen.
        if (e.type == Sideelement::Type::Tekst && qAbs(e.ankerX() - x) < 0.005 && qAbs(e.rect.top() - y) < 0.005)
            return &e;
    }
    return nullptr;
}

QString tekst(const Rapportsider& sider, int side, qreal x, qreal y)
{
    const Sideelement* e = tekstVed(sider, side, x, y);
    // Absence comes back as "<ingen>", so data rows can expect "nothing printed here" as an
    // ordinary text column.
    return e ? e->tekst : QStringLiteral("<ingen>");
}

bool harTekst(const Rapportsider& sider, int side, const QString& t)
{
    // Unlike tekstVed, the page number is not checked, so callers must pass a page that exists.
    for (const Sideelement& e : sider.sider[side - 1].elementer) {
        if (e.type == Sideelement::Type::Tekst && e.tekst == t)
            return true;
    }
    return false;
}

} // namespace

class TestFakturablankett : public QObject {
    Q_OBJECT

    std::unique_ptr<Blankettmappe> m_mappe;
    // Valid only between init and cleanup, while m_mappe holds a folder.
    TData& data() { return m_mappe->data; }

private slots:
    void init() { m_mappe = std::make_unique<Blankettmappe>(); }
    void cleanup() { m_mappe.reset(); }

    void talltekster_data();
    void talltekster();
    void felt_data();
    void felt();
    void tommeLinjerStarIkkeIgjen_data();
    void tommeLinjerStarIkkeIgjen();
    void referanse_data();
    void referanse();
    void summerMedEnRundingPerProdukt();
    void tekstlinjerAlene();
    void mvalinjerFlytterSummen_data();
    void mvalinjerFlytterSummen();
    void giroOverToSider();
    void logoSkjulerFirmatekstene_data();
    void logoSkjulerFirmatekstene();
    void tomOrdre();
    void ukjentOrdrenummerSkriverIngenting();
    void genereresLiktToGanger();
    void blankettUtenforListenSomBlankettEn();
    void rabattSomIkkeKanLesesGirIngenRabatt();
    void fakturatekstFraOppsettIni();
    void organisasjonsnummeret_data();
    void organisasjonsnummeret();
    void belopKuttesAldri_data();
    void belopKuttesAldri();
};

void TestFakturablankett::talltekster_data()
{
    // Amounts are in ten-thousandths, as the rows show: 250000 prints as "25". `tall` drops
    // trailing zeros, `fast` keeps two decimals, and kroner and ore are the two parts that a giro
    // prints apart.
    QTest::addColumn<qint64>("verdi");
    QTest::addColumn<QString>("tall");
    QTest::addColumn<QString>("fast");
    QTest::addColumn<QString>("kroner");
    QTest::addColumn<QString>("ore");
    QTest::newRow("25") << qint64(250000) << "25" << "25,00" << "25" << "00";
    QTest::newRow("12,5") << qint64(125000) << "12,5" << "12,50" << "12" << "50";
    QTest::newRow("0,1") << qint64(1000) << "0,1" << "0,10" << "0" << "10";
    QTest::newRow("null") << qint64(0) << "0" << "0,00" << "0" << "00";
    QTest::newRow("12345,67") << qint64(123456700) << "12345,67" << "12345,67" << "12345" << "67";
    QTest::newRow("-80") << qint64(-800000) << "-80" << "-80,00" << "-80" << "00";
    // -1250 is -0,125. The two-decimal text rounds the tie away from zero to -0,13, and the krone
    // part keeps its sign as "-0" so that the split still reads as negative.
    QTest::newRow("-0,125 runder bort fra null") << qint64(-1250) << "-0,125" << "-0,13" << "-0" << "13";
    QTest::newRow("123456,78 hel") << qint64(1234567800) << "123456,78" << "123456,78" << "123456" << "78";
    QTest::newRow("12345678,90 hel") << qint64(123456789000) << "12345678,9" << "12345678,90" << "12345678" << "90";
    // 134932 is the VAT of summerMedEnRundingPerProdukt: TallTekst keeps all four decimals, and
    // the two-decimal forms cut it to 13,49.
    QTest::newRow("fire desimaler") << qint64(134932) << "13,4932" << "13,49" << "13" << "49";
    // The most negative qint64 prints whole without overflow, as 922337203685477 kroner and ,5808.
    QTest::newRow("minste") << std::numeric_limits<qint64>::min() << "-922337203685477,5808" << "-922337203685477,58"
                            << "-922337203685477" << "58";
}

void TestFakturablankett::talltekster()
{
    QFETCH(qint64, verdi);
    // One Belop feeds all four texts, so each row checks that the plain, fixed and split forms
    // agree.
    QTEST(TallTekst(Belop(verdi)), "tall");
    QTEST(FastTekst(Belop(verdi)), "fast");
    const KronerOgOre delt = DelKronerOgOre(Belop(verdi));
    QTEST(delt.kroner, "kroner");
    QTEST(delt.ore, "ore");
}

// Positions and texts from the form's tables, on the page in millimetres (band place plus the
// element's place), each row one item: the document, how it is printed, page, x, y, text.
void TestFakturablankett::felt_data()
{
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<bool>("ordre");
    QTest::addColumn<int>("blankett");
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("y");
    QTest::addColumn<QString>("tekst");

    // Each row gives a sample document (a D:: number), whether it prints as an order, the form
    // kind, the 1-based page, the anchor x and line top y in millimetres, and the expected text.
    const auto rad = [](const char* navn, int ordrenr, bool ordre, int blankett, int side, qreal x, qreal y,
                        const QString& tekst) {
        QTest::newRow(navn) << ordrenr << ordre << blankett << side << x << y << tekst;
    };
    // V, T and F turn form coordinates into page millimetres by adding the left margin, the top
    // margin or the giro footer's top.
    const auto V = [](qreal x) { return Venstre + x; };
    const auto T = [](qreal y) { return Topp + y; };
    const auto F = [](qreal y) { return Fot + y; };

    // Page header.
    rad("tittel faktura", D::EnLinje, false, 1, 1, V(153.46), T(2.12), "Faktura");
    // Kind 0, the giro, carries the same title as plain paper; only the receipt, a credit note or
    // an order changes it.
    rad("tittel giro", D::EnLinje, false, 0, 1, V(153.46), T(2.12), "Faktura");
    rad("tittel kvittering", D::EnLinje, false, 2, 1, V(153.46), T(2.12), "Kvittering");
    rad("tittel kreditnota 0", D::Kreditnota, false, 0, 1, V(153.46), T(2.12), "Kreditnota");
    rad("tittel kreditnota 1", D::Kreditnota, false, 1, 1, V(153.46), T(2.12), "Kreditnota");
    rad("tittel kreditnota 2", D::Kreditnota, false, 2, 1, V(153.46), T(2.12), "Kreditnota");
    rad("tittel ordre", D::Ordre, true, 0, 1, V(153.46), T(2.12), "Ordre");
    rad("Firmanavn", D::EnLinje, false, 1, 1, V(7.41), T(4.23), "Kornavik Bakeri AS");
    rad("FirmaAdresse", D::EnLinje, false, 1, 1, V(7.41), T(8.47), "Storgata 5");
    rad("FirmaPoststed", D::EnLinje, false, 1, 1, V(7.41), T(12.70), "7010 Trondheim");
    rad("Telefon :", D::EnLinje, false, 1, 1, V(98.95), T(4.23), "Telefon :");
    rad("Telefon", D::EnLinje, false, 1, 1, V(102.66), T(4.23), "73 00 00 00");
    rad("Telefaks :", D::EnLinje, false, 1, 1, V(98.95), T(8.47), "Telefaks :");
    rad("Telefaks", D::EnLinje, false, 1, 1, V(102.66), T(8.47), "73 00 00 01");
    rad("Org.nr :", D::EnLinje, false, 1, 1, V(98.95), T(12.70), "Org.nr :");
    // The nine-digit organisation number prints in groups of three; organisasjonsnummeret covers
    // the other forms of the number.
    rad("Orgnr i grupper", D::EnLinje, false, 1, 1, V(102.66), T(12.70), "987 654 321");
    rad("Kontonr :", D::EnLinje, false, 1, 1, V(98.95), T(16.93), "Kontonr :");
    rad("kontonr3", D::EnLinje, false, 1, 1, V(102.66), T(16.93), "1234.56.78903");
    rad("KundeNavn", D::EnLinje, false, 1, 1, V(7.41), T(32.81), "Kari Kunde");
    rad("KundeAdresse", D::EnLinje, false, 1, 1, V(7.41), T(37.04), "Fjordveien 2");
    rad("KundeAdresse2", D::EnLinje, false, 1, 1, V(7.41), T(41.27), "Postboks 9");
    rad("Kundepoststed", D::EnLinje, false, 1, 1, V(7.41), T(45.51), "5003 Bergen");
    rad("Fakturanr :", D::EnLinje, false, 1, 1, V(151.35), T(25.40), "Fakturanr :");
    rad("Fakturanr", D::EnLinje, false, 1, 1, V(154.52), T(25.40), "1001");
    rad("Dato :", D::EnLinje, false, 1, 1, V(151.35), T(29.63), "Dato :");
    rad("Fakturadato", D::EnLinje, false, 1, 1, V(154.52), T(29.63), "04.03.2024");
    rad("Forfall :", D::EnLinje, false, 1, 1, V(151.35), T(33.87), "Forfall :");
    rad("Forfall", D::EnLinje, false, 1, 1, V(154.52), T(33.87), "18.03.2024");
    rad("Selger :", D::EnLinje, false, 1, 1, V(151.35), T(38.10), "Selger :");
    rad("Selger", D::EnLinje, false, 1, 1, V(154.52), T(38.10), "Bjørn Selger");
    // When the document's seller is not known, the field is not left empty: the row expects the
    // name that its title calls the first.
    rad("Selger ukjent: den første", D::UkjentSelger, false, 1, 1, V(154.52), T(38.10), "Anne Selger");
    rad("Kundenr :", D::EnLinje, false, 1, 1, V(151.35), T(42.33), "Kundenr :");
    rad("Kundenr", D::EnLinje, false, 1, 1, V(154.52), T(42.33), "10001");
    rad("Deres ref :", D::EnLinje, false, 1, 1, V(151.35), T(46.57), "Deres ref :");
    rad("DeresRef", D::EnLinje, false, 1, 1, V(154.52), T(46.57), "Ola Nordmann");
    rad("kolonne Varenr.", D::EnLinje, false, 1, 1, V(0.00), T(59.27), "Varenr.");
    rad("kolonne Beskrivelse", D::EnLinje, false, 1, 1, V(21.17), T(59.27), "Beskrivelse");
    rad("kolonne Antall", D::EnLinje, false, 1, 1, V(101.60), T(59.27), "Antall");
    rad("kolonne Pris", D::EnLinje, false, 1, 1, V(132.29), T(59.27), "Pris");
    rad("kolonne Rabatt", D::EnLinje, false, 1, 1, V(142.88), T(59.27), "Rabatt");
    rad("kolonne Netto", D::EnLinje, false, 1, 1, V(166.16), T(59.27), "Netto");
    rad("kolonne Mva", D::EnLinje, false, 1, 1, V(180.97), T(59.27), "Mva");

    // Order mode: number, date and due date of the order; no payment request.
    rad("Ordrenr:", D::Ordre, true, 0, 1, V(151.35), T(25.40), "Ordrenr:");
    // In order mode the number field holds the order number, 11, and the caption becomes
    // "Ordrenr:".
    rad("ordrens nummer", D::Ordre, true, 0, 1, V(154.52), T(25.40), "11");
    rad("ordredato", D::Ordre, true, 0, 1, V(154.52), T(29.63), "20.02.2024");
    // An order's due date is its date plus the payment term, as the row's name says.
    rad("ordredato + betalingsfrist", D::Ordre, true, 0, 1, V(154.52), T(33.87), "01.03.2024");
    // An order still gets the summary block: its sum stands at 20.90 + 5.29 = 26.19 mm into the
    // band, one VAT line below the first.
    rad("ordre: summen, ikke giroen", D::Ordre, true, 0, 1, V(174.89), sumTopp(1) + 20.90 + 5.29, "25,00");
    // Where an invoice on plain paper prints the account message (25.40 mm), an order prints
    // nothing, yet the invoice text at 30.69 mm stays.
    rad("ordre: ingen betalingsbeskjed", D::Ordre, true, 0, 1, V(2.12), sumTopp(1) + 25.40, "<ingen>");
    rad("ordre: fakturateksten", D::Ordre, true, 0, 1, V(2.12), sumTopp(1) + 30.69, "Betaling innen forfall.");

    // A line: 3 × 19,99 less 10 % at 25 %.
    rad("Varenr", D::EnLinje, false, 1, 1, V(0.00), ForsteRad, "V100");
    rad("Beskrivelse", D::EnLinje, false, 1, 1, V(21.17), ForsteRad, "Brød");
    // The quantity keeps one decimal, so 3 becomes "3,0", and the unit prints 0.79 mm right of its
    // anchor.
    rad("Antall #,##0.0", D::EnLinje, false, 1, 1, V(110.86), ForsteRad, "3,0");
    rad("enhet", D::EnLinje, false, 1, 1, V(111.65), ForsteRad, "stk");
    rad("Pris #,##0.#0", D::EnLinje, false, 1, 1, V(138.38), ForsteRad, "19,99");
    rad("Rabatt 10%", D::EnLinje, false, 1, 1, V(153.19), ForsteRad, "10%");
    // 3 × 19,99 = 59,97 less 10 % gives 53,973, shown to two decimals.
    rad("Netto 53,97", D::EnLinje, false, 1, 1, V(174.89), ForsteRad, "53,97");
    // The rate column writes "25 %" with a space, unlike the "Mva 25% :" captions of the summary.
    rad("Mva 25 %", D::EnLinje, false, 1, 1, V(187.06), ForsteRad, "25 %");

    // Summary of that line on plain paper.
    const qreal S = sumTopp(1);
    // Offsets from S = sumTopp(1) = 78.79 mm: net at 3.17, discount at 7.41, VAT base at 11.64,
    // VAT at 15.88, one line per rate from 20.90, then the sum.
    rad("sum Netto :", D::EnLinje, false, 1, 1, V(151.87), S + 3.17, "Netto :");
    rad("sum_netto", D::EnLinje, false, 1, 1, V(174.89), S + 3.17, "53,97");
    rad("sum Rabatt:", D::EnLinje, false, 1, 1, V(151.87), S + 7.41, "Rabatt:");
    // The discount of 5,997 prints rounded as 6,00, while the net shows 53,97.
    rad("sum_rabatt", D::EnLinje, false, 1, 1, V(174.89), S + 7.41, "6,00");
    rad("sum Mva gr.lag :", D::EnLinje, false, 1, 1, V(151.87), S + 11.64, "Mva gr.lag :");
    rad("sum_mvagrlag", D::EnLinje, false, 1, 1, V(174.89), S + 11.64, "53,97");
    rad("sum Mva:", D::EnLinje, false, 1, 1, V(151.87), S + 15.88, "Mva:");
    // 13,4932 (25 % of 53,973, with its tie to even) cut to two decimals.
    rad("sum_mva", D::EnLinje, false, 1, 1, V(174.89), S + 15.88, "13,49");
    rad("Mvatekst1", D::EnLinje, false, 1, 1, V(151.87), S + 20.90, "Mva 25% :");
    rad("mvakroner1", D::EnLinje, false, 1, 1, V(174.89), S + 20.90, "13,49");
    // With one VAT line at 20.90, the sum moves one step of 5.29 down to 26.19;
    // mvalinjerFlytterSummen covers more rates.
    rad("Sum : en linje ned", D::EnLinje, false, 1, 1, V(151.87), S + 26.19, "Sum :");
    // 53,973 + 13,4932 = 67,4662, printed as 67,47.
    rad("sum_brutto", D::EnLinje, false, 1, 1, V(174.89), S + 26.19, "67,47");
    // The payment request sits at the left of the same band, at 25.40 mm, and quotes the company's
    // account number.
    rad("beskjed", D::EnLinje, false, 1, 1, V(2.12), S + 25.40,
        "Vennligst benytt konto nr. 1234.56.78903 ved betaling.");
    rad("beskjed2", D::EnLinje, false, 1, 1, V(2.12), S + 30.69, "Betaling innen forfall.");
    // The receipt (kind 2) prints the same summary as plain paper.
    rad("kvittering: summen", D::EnLinje, false, 2, 1, V(174.89), S + 26.19, "67,47");
    // On the giro the totals go to the footer, so nothing stands at the plain-paper sum position.
    rad("giro: ingen sumblokk", D::EnLinje, false, 0, 1, V(174.89), S + 26.19, "<ingen>");

    // The giro footer of that line.
    rad("giro Mvatekst1_2", D::EnLinje, false, 0, 1, V(127.00), F(2.91), "Mva 25% :");
    rad("giro mvakroner1_2", D::EnLinje, false, 0, 1, V(145.52), F(2.91), "13,49");
    rad("giro Rabatt:", D::EnLinje, false, 0, 1, V(15.88), F(8.47), "Rabatt:");
    rad("giro rabatt", D::EnLinje, false, 0, 1, V(34.40), F(8.47), "6,00");
    rad("giro Netto :", D::EnLinje, false, 0, 1, V(52.92), F(8.47), "Netto :");
    rad("giro netto", D::EnLinje, false, 0, 1, V(71.44), F(8.47), "53,97");
    rad("giro Mva gr.lag : venstrestilt", D::EnLinje, false, 0, 1, V(74.08), F(8.47), "Mva gr.lag :");
    rad("giro mvagrlag", D::EnLinje, false, 0, 1, V(108.48), F(8.47), "53,97");
    rad("giro Sum Mva :", D::EnLinje, false, 0, 1, V(127.00), F(8.47), "Sum Mva :");
    rad("giro sum mva", D::EnLinje, false, 0, 1, V(145.52), F(8.47), "13,49");
    rad("giro Sum :", D::EnLinje, false, 0, 1, V(165.10), F(8.47), "Sum :");
    rad("giro sum", D::EnLinje, false, 0, 1, V(186.53), F(8.47), "67,47");
    rad("giro Beskjed3", D::EnLinje, false, 0, 1, V(4.23), F(14.82), "Betaling innen forfall.");
    // The receipt part of the slip: account number and amount on the 31.75 mm line, with the due
    // date and the numbers below.
    rad("giro Kontonummer2", D::EnLinje, false, 0, 1, V(4.23), F(31.75), "1234.56.78903");
    rad("giro kvitteringsbeløp", D::EnLinje, false, 0, 1, V(103.71), F(31.75), "67,47");
    rad("giro forfall2", D::EnLinje, false, 0, 1, V(160.87), F(42.33), "18.03.2024");
    rad("giro Fakturanr :", D::EnLinje, false, 0, 1, V(24.35), F(49.74), "Fakturanr :");
    rad("giro fakturanr2", D::EnLinje, false, 0, 1, V(26.46), F(49.74), "1001");
    rad("giro Kundenr :", D::EnLinje, false, 0, 1, V(24.35), F(53.98), "Kundenr :");
    rad("giro Kundenr2", D::EnLinje, false, 0, 1, V(26.46), F(53.98), "10001");
    rad("giro betaler", D::EnLinje, false, 0, 1, V(5.29), F(78.32), "Kari Kunde");
    rad("giro betaleradresse", D::EnLinje, false, 0, 1, V(5.29), F(82.55), "Fjordveien 2");
    rad("giro betaleradresse2", D::EnLinje, false, 0, 1, V(5.29), F(86.78), "Postboks 9");
    rad("giro betalerpoststed", D::EnLinje, false, 0, 1, V(5.29), F(91.02), "5003 Bergen");
    rad("giro mottaker", D::EnLinje, false, 0, 1, V(103.72), F(78.32), "Kornavik Bakeri AS");
    rad("giro mottakeradresse", D::EnLinje, false, 0, 1, V(103.72), F(82.55), "Storgata 5");
    rad("giro mottakerpoststed", D::EnLinje, false, 0, 1, V(103.72), F(86.78), "7010 Trondheim");
    // The giro splits 67,47 into 67 and 47 for its separate kroner and øre boxes, with the account
    // number on the same line.
    rad("giro kroner", D::EnLinje, false, 0, 1, V(91.01), F(116.42), "67");
    rad("giro øre", D::EnLinje, false, 0, 1, V(96.31), F(116.42), "47");
    rad("giro kontonummer", D::EnLinje, false, 0, 1, V(121.71), F(116.42), "1234.56.78903");
    // Plain paper (kind 1) has no giro footer, so the kroner box position is empty.
    rad("blankt ark: ingen giro", D::EnLinje, false, 1, 1, V(91.01), F(116.42), "<ingen>");

    // A credit note of -80.
    // A credit note asks for no payment: its slip carries no amount, no account and no due date.
    rad("kreditnota: ingen kroner", D::Kreditnota, false, 0, 1, V(91.01), F(116.42), "<ingen>");
    rad("kreditnota: ingen øre", D::Kreditnota, false, 0, 1, V(96.31), F(116.42), "<ingen>");
    rad("kreditnota: intet kvitteringsbeløp", D::Kreditnota, false, 0, 1, V(103.71), F(31.75), "<ingen>");
    rad("kreditnota: ingen konto", D::Kreditnota, false, 0, 1, V(121.71), F(116.42), "<ingen>");
    rad("kreditnota: godskrives på giroen", D::Kreditnota, false, 0, 1, V(4.23), F(31.75), "Beløpet godskrives.");
    rad("kreditnota: godskrives på blankt ark", D::Kreditnota, false, 1, 1, V(2.12), sumTopp(1) + 25.40,
        "Beløpet godskrives.");
    // The header's due date field and its caption are both dropped for a credit note.
    rad("kreditnota: intet forfall", D::Kreditnota, false, 1, 1, V(154.52), T(33.87), "<ingen>");
    rad("kreditnota: ingen forfallstekst", D::Kreditnota, false, 1, 1, V(151.35), T(33.87), "<ingen>");
    rad("kreditnota: intet forfall på giroen", D::Kreditnota, false, 0, 1, V(160.87), F(42.33), "<ingen>");
    // The receipt of an invoice puts a paid line where the payment request would be, at 25.40 mm.
    rad("kvittering: betalt", D::EnLinje, false, 2, 1, V(2.12), sumTopp(1) + 25.40, "Betalt 04.03.2024.");
    // The credit note's amounts keep their minus sign, on the giro, on its one line and in the
    // receipt's sum.
    rad("kreditnota sum giro", D::Kreditnota, false, 0, 1, V(186.53), F(8.47), "-80,00");
    rad("kreditnota linje", D::Kreditnota, false, 2, 1, V(174.89), ForsteRad, "-80,00");
    // The negative line comes with the quantity -1,0.
    rad("kreditnota antall", D::Kreditnota, false, 2, 1, V(110.86), ForsteRad, "-1,0");
    rad("kreditnota sum kvittering", D::Kreditnota, false, 2, 1, V(174.89), sumTopp(1) + 26.19, "-80,00");
    // The credit note's line carries VAT rate 0.
    rad("kreditnota: mva-sats 0", D::Kreditnota, false, 2, 1, V(187.06), ForsteRad, "0 %");

    // Amounts with every digit.
    rad("123.456,78 linje", D::Stort, false, 1, 1, V(174.89), ForsteRad, "123.456,78");
    rad("123.456,78 pris", D::Stort, false, 1, 1, V(138.38), ForsteRad, "123.456,78");
    rad("123.456,78 sum", D::Stort, false, 1, 1, V(174.89), sumTopp(1) + 26.19, "123.456,78");
    rad("123.456,78 giro", D::Stort, false, 0, 1, V(186.53), F(8.47), "123.456,78");
    rad("123.456,78 kvittering", D::Stort, false, 0, 1, V(103.71), F(31.75), "123.456,78");
    rad("123.456,78 kroner", D::Stort, false, 0, 1, V(91.01), F(116.42), "123456");
    rad("123.456,78 øre", D::Stort, false, 0, 1, V(96.31), F(116.42), "78");
    rad("12.345.678,90 sum", D::Storre, false, 1, 1, V(174.89), sumTopp(1) + 26.19, "12.345.678,90");
    rad("12.345.678,90 giro", D::Storre, false, 0, 1, V(186.53), F(8.47), "12.345.678,90");
    rad("12.345.678,90 kroner", D::Storre, false, 0, 1, V(91.01), F(116.42), "12345678");
    rad("12.345.678,90 øre", D::Storre, false, 0, 1, V(96.31), F(116.42), "90");

    // VAT lines in the order of the cache: 25 % before 14 %, though the 14 % line comes first.
    const qreal S3 = sumTopp(3);
    rad("tre satser: første linje 14", D::TreSatser, false, 1, 1, V(187.06), ForsteRad, "14 %");
    // The VAT lines stand at 20.90 and 25.14, 4.24 mm apart, with 25 % first.
    rad("tre satser: Mva 25% først", D::TreSatser, false, 1, 1, V(151.87), S3 + 20.90, "Mva 25% :");
    rad("tre satser: 75,00", D::TreSatser, false, 1, 1, V(174.89), S3 + 20.90, "75,00");
    rad("tre satser: så Mva 14%", D::TreSatser, false, 1, 1, V(151.87), S3 + 25.14, "Mva 14% :");
    rad("tre satser: 14,00", D::TreSatser, false, 1, 1, V(174.89), S3 + 25.14, "14,00");
    // Two VAT lines push the sum two steps down: 25.14 + 5.29 = 30.43 mm, the value
    // mvalinjerFlytterSummen uses.
    rad("tre satser: summen to linjer ned", D::TreSatser, false, 1, 1, V(174.89), S3 + 25.14 + 5.29, "489,00");
    rad("tre satser: giro par 1", D::TreSatser, false, 0, 1, V(127.00), F(2.91), "Mva 25% :");
    // On the giro the pairs fill from the right: 127.00, then 89.96, then 52.92, then 15.88, each
    // 37.04 mm further left.
    rad("tre satser: giro par 2", D::TreSatser, false, 0, 1, V(89.96), F(2.91), "Mva 14% :");
    rad("tre satser: giro par 2 beløp", D::TreSatser, false, 0, 1, V(108.48), F(2.91), "14,00");
    rad("tre satser: giro par 3 tomt", D::TreSatser, false, 0, 1, V(52.92), F(2.91), "<ingen>");

    // Five rates: the first four in cache order, the fifth only in the totals.
    const qreal S5 = sumTopp(5);
    rad("fem satser: par 1", D::FemSatser, false, 1, 1, V(151.87), S5 + 20.90, "Mva 25% :");
    rad("fem satser: par 2", D::FemSatser, false, 1, 1, V(151.87), S5 + 25.14, "Mva 14% :");
    rad("fem satser: par 3", D::FemSatser, false, 1, 1, V(151.87), S5 + 29.37, "Mva 8% :");
    rad("fem satser: par 4", D::FemSatser, false, 1, 1, V(151.87), S5 + 33.60, "Mva 12% :");
    // The total VAT of 69,00 counts all five rates, though only four get a line.
    rad("fem satser: sum mva med alle", D::FemSatser, false, 1, 1, V(174.89), S5 + 15.88, "69,00");
    rad("fem satser: summen", D::FemSatser, false, 1, 1, V(174.89), S5 + 38.89, "569,00");
    rad("fem satser: giro par 4", D::FemSatser, false, 0, 1, V(15.88), F(2.91), "Mva 12% :");
    rad("fem satser: giro sum", D::FemSatser, false, 0, 1, V(186.53), F(8.47), "569,00");
}

void TestFakturablankett::felt()
{
    QFETCH(int, ordrenr);
    QFETCH(bool, ordre);
    QFETCH(int, blankett);
    QFETCH(int, side);
    QFETCH(qreal, x);
    QFETCH(qreal, y);
    // Each data row builds its own form on the fresh folder that init gave it.
    const Utskrift u = lag(data(), ordrenr, ordre, blankett);
    QTEST(tekst(u.sider, side, x, y), "tekst");
}

void TestFakturablankett::tommeLinjerStarIkkeIgjen_data()
{
    // `ledetekster` lists the captions in column 98.95 as "caption@top", measured from the top
    // margin and joined with "|"; the two reals give the customer town's top in the header and on
    // the slip.
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("telefaks");
    QTest::addColumn<QString>("adresse2");
    QTest::addColumn<QString>("ledetekster"); // the company's captions from the top, "caption@top"
    QTest::addColumn<qreal>("poststed");      // the customer's town in the header
    QTest::addColumn<qreal>("giroPoststed");  // and on the giro's slip

    // Captions step by about 4.23 mm, and dropping one moves each later caption up one step.
    const QString alle = QStringLiteral("Telefon :@4.23|Telefaks :@8.47|Org.nr :@12.70|Kontonr :@16.93");
    const QString utenTelefaks = QStringLiteral("Telefon :@4.23|Org.nr :@8.47|Kontonr :@12.70");
    QTest::newRow("alt fylt ut") << "73 00 00 00" << "73 00 00 01" << "Postboks 9" << alle << 45.51 << 91.02;
    QTest::newRow("uten telefaks") << "73 00 00 00" << "" << "Postboks 9" << utenTelefaks << 45.51 << 91.02;
    // A value of only blanks counts as empty.
    QTest::newRow("telefaks av blanke") << "73 00 00 00" << "   " << "Postboks 9" << utenTelefaks << 45.51 << 91.02;
    QTest::newRow("uten telefon og telefaks") << "" << "" << "Postboks 9"
                                              << QStringLiteral("Org.nr :@4.23|Kontonr :@8.47") << 45.51 << 91.02;
    // Without the second address line the town moves up one line: 45.51 to 41.27 in the header,
    // 91.02 to 86.78 on the slip.
    QTest::newRow("uten adresse 2") << "73 00 00 00" << "73 00 00 01" << "" << alle << 41.27 << 86.78;
    QTest::newRow("adresse 2 av blanke") << "73 00 00 00" << "73 00 00 01" << "  " << alle << 41.27 << 86.78;
}

// A caption with nothing after it is not printed, and an empty second address line leaves no
// gap: the lines below move up, on the form and on the giro's slip alike.
void TestFakturablankett::tommeLinjerStarIkkeIgjen()
{
    QFETCH(QString, telefon);
    QFETCH(QString, telefaks);
    QFETCH(QString, adresse2);
    QFETCH(QString, ledetekster);
    QFETCH(qreal, poststed);
    QFETCH(qreal, giroPoststed);
    // The phone numbers change in the in-memory state and the second address line in the stored
    // order, both before the form reads them.
    data().tilstand().Rklientdata.Telefon = telefon;
    data().tilstand().Rklientdata.Telefaks = telefaks;
    Sporring q(data().db());
    q.setSql(QStringLiteral("update ordre set kundeadresse2=:adresse2 where ordrenr=:ordrenr"));
    q.bind(QStringLiteral(":adresse2"), adresse2);
    q.bind(QStringLiteral(":ordrenr"), int(D::EnLinje));
    q.exec();

    const Utskrift u = lag(data(), D::EnLinje, false, 0);
    QList<std::pair<qreal, QString>> funnet;
    for (const Sideelement& e : u.sider.sider[0].elementer) {
        // Captions are found by their anchor at x = 98.95, and each caption's value is looked up
        // at 102.66 on the same top.
        if (e.type != Sideelement::Type::Tekst || qAbs(e.ankerX() - (Venstre + 98.95)) > 0.005)
            continue;
        // Kept relative to the top margin and written with two decimals, so it reads like the data
        // rows.
        const qreal topp = e.rect.top() - Topp;
        funnet.append({topp, e.tekst + QStringLiteral("@") + QString::number(topp, 'f', 2)});
        // Each caption has its value beside it.
        QVERIFY2(!tekst(u.sider, 1, Venstre + 102.66, e.rect.top()).trimmed().isEmpty()
                     && tekst(u.sider, 1, Venstre + 102.66, e.rect.top()) != QStringLiteral("<ingen>"),
                 qPrintable(e.tekst));
    }
    // Sorting by top puts the captions in printed order from the top, whatever order the elements
    // came in.
    std::sort(funnet.begin(), funnet.end());
    QStringList vist;
    for (const auto& f : funnet)
        vist << f.second;
    QCOMPARE(vist.join(QLatin1Char('|')), ledetekster);
    // Blank values leave no text at all, not even the blanks.
    QVERIFY(!harTekst(u.sider, 1, QStringLiteral("   ")));

    QCOMPARE(tekst(u.sider, 1, Venstre + 7.41, Topp + poststed), QStringLiteral("5003 Bergen"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 5.29, Fot + giroPoststed), QStringLiteral("5003 Bergen"));
}

// The whole page list of each form kind, compared with a reference dump that was checked
// against the form's tables.
void TestFakturablankett::referanse_data()
{
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<bool>("ordre");
    QTest::addColumn<int>("blankett");
    QTest::addColumn<QString>("fil");
    // Each row pairs a sample document and form kind with the reference file that
    // stemmerMedReferanse compares against.
    QTest::newRow("giro") << int(D::EnLinje) << false << 0 << "printing/referanser/faktura_giro.txt";
    QTest::newRow("giro over to sider") << int(D::ToSider) << false << 0 << "printing/referanser/faktura_giro_to_sider.txt";
    QTest::newRow("blankt ark, tre satser") << int(D::TreSatser) << false << 1 << "printing/referanser/faktura_blankt.txt";
    QTest::newRow("kreditnota som kvittering") << int(D::Kreditnota) << false << 2
                                               << "printing/referanser/kreditnota_kvittering.txt";
    QTest::newRow("ordre") << int(D::Ordre) << true << 0 << "printing/referanser/ordre.txt";
}

void TestFakturablankett::referanse()
{
    QFETCH(int, ordrenr);
    QFETCH(bool, ordre);
    QFETCH(int, blankett);
    QFETCH(QString, fil);
    const Utskrift u = lag(data(), ordrenr, ordre, blankett);
    QString feil;
    // sidedump renders the whole page list as text; on a mismatch, feil holds the explanation.
    QVERIFY2(stemmerMedReferanse(fil, sidedump(u.sider), &feil), qPrintable(feil));
}

// 3 × 19,99 less 10 % at 25 %: gross 59,97, discount 5,997, net 53,973, VAT 13,49325 whose tie
// goes to the even 13,4932.
void TestFakturablankett::summerMedEnRundingPerProdukt()
{
    const Utskrift u = lag(data(), D::EnLinje, false, 1);
    const TRep_FakturaBlankett& b = *u.blankett;
    // In ten-thousandths: a net of 53,973 is 539730, and a discount of 5,997 is 59970.
    QCOMPARE(b.sum_netto, Belop(539730));
    QCOMPARE(b.sum_rabatt, Belop(59970));
    QCOMPARE(b.sum_mvagrlag, Belop(539730));
    // 25 % of 539730 is 134932.5, and the tie goes to the even 134932.
    QCOMPARE(b.sum_mva, Belop(134932));
    // 539730 + 134932 = 674662 is kept unrounded; the form prints it as 67,47.
    QCOMPARE(b.sum_brutto, Belop(674662));
    // moms keeps six VAT slots; with one rate, only the first is filled.
    QCOMPARE(b.moms, (QVector<Belop>{Belop(134932), Belop(0), Belop(0), Belop(0), Belop(0), Belop(0)}));
}

void TestFakturablankett::tekstlinjerAlene()
{
    // Text-only lines fit on one page, both on the giro (0) and on plain paper (1).
    for (const int blankett : {0, 1}) {
        const Utskrift u = lag(data(), D::Tekstlinjer, false, blankett);
        QCOMPARE(u.sider.antall(), 1);
        const QStringList beskrivelser{QStringLiteral("Takk for handelen"), QStringLiteral("Levert på døra")};
        for (int rad = 0; rad < 2; ++rad) {
            const qreal y = ForsteRad + rad * Radhoyde;
            const Sideelement* e = tekstVed(u.sider, 1, Venstre + 21.17, y);
            QVERIFY(e);
            QCOMPARE(e->tekst, beskrivelser[rad]);
            QVERIFY(e->skrift.kursiv);
            // Text lines print in italic, as the font's name states.
            QCOMPARE(e->skrift.navn(), QStringLiteral("Arial 9 kursiv"));
            // Every other column of a text line is blank.
            for (const Sideelement& annet : u.sider.sider[0].elementer)
                QVERIFY2(&annet == e || qAbs(annet.rect.top() - y) > 0.005, qPrintable(annet.tekst));
        }
        // No VAT line, no discount caption, every total 0,00.
        for (const Sideelement& e : u.sider.sider[0].elementer) {
            // No "Mva …" caption appears except the VAT base, since no line carries a rate.
            QVERIFY2(!e.tekst.startsWith(QStringLiteral("Mva ")) || e.tekst == QStringLiteral("Mva gr.lag :"),
                     qPrintable(e.tekst));
            QVERIFY(e.tekst != QStringLiteral("Rabatt:"));
        }
        if (blankett == 1) {
            // Two text lines stand above, so the summary starts at sumTopp(2) = 83.29 mm. Net, VAT
            // base, VAT and sum show 0,00, and there is no discount amount.
            const qreal S = sumTopp(2);
            for (const qreal topp : {3.17, 11.64, 15.88, 26.19})
                QCOMPARE(tekst(u.sider, 1, Venstre + 174.89, S + topp), QStringLiteral("0,00"));
            QCOMPARE(tekst(u.sider, 1, Venstre + 174.89, S + 7.41), QStringLiteral("<ingen>"));
        } else {
            // On the giro a zero sum still fills the kroner and øre boxes, with 0 and 00.
            QCOMPARE(tekst(u.sider, 1, Venstre + 186.53, Fot + 8.47), QStringLiteral("0,00"));
            QCOMPARE(tekst(u.sider, 1, Venstre + 91.01, Fot + 116.42), QStringLiteral("0"));
            QCOMPARE(tekst(u.sider, 1, Venstre + 96.31, Fot + 116.42), QStringLiteral("00"));
        }
    }
}

// The total follows the last VAT line listed: one line pitch further down per rate, at most four.
void TestFakturablankett::mvalinjerFlytterSummen_data()
{
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<int>("linjer");
    QTest::addColumn<qreal>("sumrad");
    QTest::addColumn<qreal>("bandhoyde");
    // No rate and one rate give the same layout. Five rates show only four lines, so the sum row
    // and band height stop at the four-line values.
    QTest::newRow("ingen sats") << int(D::Tekstlinjer) << 2 << 26.19 << 42.86;
    QTest::newRow("en sats") << int(D::EnLinje) << 1 << 26.19 << 42.86;
    QTest::newRow("to satser") << int(D::TreSatser) << 3 << 30.43 << 47.10;
    QTest::newRow("fem satser, fire vist") << int(D::FemSatser) << 5 << 38.89 << 55.56;
}

void TestFakturablankett::mvalinjerFlytterSummen()
{
    QFETCH(int, ordrenr);
    QFETCH(int, linjer);
    QFETCH(qreal, sumrad);
    QFETCH(qreal, bandhoyde);
    const Utskrift u = lag(data(), ordrenr, false, 1);
    const qreal S = sumTopp(linjer);
    // The sum caption is printed bold.
    QCOMPARE(tekst(u.sider, 1, Venstre + 151.87, S + sumrad), QStringLiteral("Sum :"));
    QCOMPARE(tekstVed(u.sider, 1, Venstre + 151.87, S + sumrad)->skrift.navn(), QStringLiteral("Arial 9 fet"));
    // The band grows with the VAT lines: 42.86 mm for up to one, 47.10 for two and 55.56 for four,
    // about 4.23 mm per line.
    QVERIFY(qAbs(u.blankett->sum.hoyde - bandhoyde) < 0.005);
    bool strek = false;
    for (const Sideelement& e : u.sider.sider[0].elementer) {
        // The rule over the sum starts 0.53 mm above the sum row (−5.29 + 4.76) and spans from
        // 133.09 to 174.89 mm, ending at the amounts' anchor.
        if (e.type == Sideelement::Type::Strek && qAbs(e.rect.top() - (S + sumrad - 5.29 + 4.76)) < 0.005) {
            QVERIFY(qAbs(e.rect.left() - (Venstre + 133.09)) < 0.005);
            QVERIFY(qAbs(e.rect.width() - 41.80) < 0.005);
            strek = true;
        }
    }
    QVERIFY2(strek, "sumstreken står ikke over summen");
}

// Only the last page's slip asks for money, and what the payer fills in and tears off is there;
// page 1 carries its running total forward, and page 2 opens with it.
void TestFakturablankett::giroOverToSider()
{
    // ToSider needs two pages, and the 18th detail row is the last one on page 1.
    const Utskrift u = lag(data(), D::ToSider, false, 0);
    QCOMPARE(u.sider.antall(), 2);
    QCOMPARE(tekst(u.sider, 1, Venstre + 21.17, ForsteRad + 17 * Radhoyde), QStringLiteral("Vare 18"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 21.17, ForsteRad + 18 * Radhoyde), QStringLiteral("<ingen>"));
    // Page 2 opens with the carried-forward line at ForsteRad + 0.53, which pushes its first
    // detail row down by 4.76 mm.
    constexpr qreal Overfortlinje = 4.76;
    QCOMPARE(tekst(u.sider, 2, Venstre + 151.87, ForsteRad + 0.53), QStringLiteral("Overført :"));
    // 225,00 is page 1's running total, the same figure that page 1's giro carries forward.
    QCOMPARE(tekst(u.sider, 2, Venstre + 174.89, ForsteRad + 0.53), QStringLiteral("225,00"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 151.87, ForsteRad + 0.53), QStringLiteral("<ingen>"));
    QCOMPARE(tekst(u.sider, 2, Venstre + 21.17, ForsteRad + Overfortlinje), QStringLiteral("Vare 19"));
    // The page header repeats on page 2.
    QCOMPARE(tekst(u.sider, 2, Venstre + 153.46, Topp + 2.12), QStringLiteral("Faktura"));

    const auto F = [](qreal y) { return Fot + y; };
    // Each entry gives x and y within the footer, then the text on page 1 and on page 2, with
    // "<ingen>" for nothing.
    const struct {
        qreal x, y;
        const char* side1;
        const char* side2;
    } giro[] = {
        {165.10, 8.47, "Overføres :", "Sum :"},
        {186.53, 8.47, "225,00", "312,50"},
        {71.44, 8.47, "180,00", "250,00"},
        {145.52, 8.47, "45,00", "62,50"},
        {145.52, 2.91, "45,00", "62,50"},
        {103.71, 31.75, "<ingen>", "312,50"},
        {91.01, 116.42, "<ingen>", "312"},
        {96.31, 116.42, "<ingen>", "50"},
        {5.29, 78.32, "<ingen>", "Kari Kunde"},
        {5.29, 82.55, "<ingen>", "Fjordveien 2"},
        {5.29, 86.78, "<ingen>", "Postboks 9"},
        {5.29, 91.02, "<ingen>", "5003 Bergen"},
        {103.72, 78.32, "<ingen>", "Kornavik Bakeri AS"},
        {103.72, 82.55, "<ingen>", "Storgata 5"},
        {103.72, 86.78, "<ingen>", "7010 Trondheim"},
        {121.71, 116.42, "1234.56.78903", "1234.56.78903"},
        {4.23, 31.75, "1234.56.78903", "1234.56.78903"},
        {160.87, 42.33, "18.03.2024", "18.03.2024"},
        {26.46, 49.74, "1007", "1007"},
        {26.46, 53.98, "10001", "10001"},
        {4.23, 14.82, "Betaling innen forfall.", "Betaling innen forfall."},
    };
    // Page 1's footer carries forward 180,00 net + 45,00 VAT = 225,00 under "Overføres :". Page 2
    // shows 250,00 + 62,50 = 312,50 under "Sum :" and alone fills the amount boxes, payer and
    // payee. Account, due date, numbers and the invoice text appear on both pages.
    for (const auto& g : giro) {
        QCOMPARE(tekst(u.sider, 1, Venstre + g.x, F(g.y)), QString::fromUtf8(g.side1));
        QCOMPARE(tekst(u.sider, 2, Venstre + g.x, F(g.y)), QString::fromUtf8(g.side2));
    }
}

void TestFakturablankett::logoSkjulerFirmatekstene_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<bool>("vises");
    QTest::newRow("bilde som finnes") << "logo.png" << true;
    // A file named like an image but holding plain text.
    QTest::newRow("fil som ikke er et bilde") << "ødelagt.png" << false;
    QTest::newRow("fil som mangler") << "finnes-ikke.png" << false;
    QTest::newRow("ingen logo") << "" << false;
}

void TestFakturablankett::logoSkjulerFirmatekstene()
{
    QFETCH(QString, logo);
    QFETCH(bool, vises);
    QTemporaryDir mappe;
    // 200 × 80 px at 96 dpi is 52.92 × 21.17 mm.
    QImage bilde(200, 80, QImage::Format_RGB32);
    bilde.fill(Qt::darkBlue);
    // 3780 dots per metre × 0.0254 = 96.01 dots per inch.
    bilde.setDotsPerMeterX(3780); // 96 dpi
    bilde.setDotsPerMeterY(3780);
    QVERIFY(bilde.save(mappe.filePath(QStringLiteral("logo.png"))));
    QFile odelagt(mappe.filePath(QStringLiteral("ødelagt.png")));
    QVERIFY(odelagt.open(QIODevice::WriteOnly));
    odelagt.write("ikke et bilde");
    odelagt.close();
    // An empty logo column means no logo setting; the other rows point into the temporary folder.
    data().tilstand().Rklientdata.logo = logo.isEmpty() ? QString() : mappe.filePath(logo);

    const Utskrift u = lag(data(), D::EnLinje, false, 0);
    const Sideelement* bildet = nullptr;
    // The last image element on page 1, if any.
    for (const Sideelement& e : u.sider.sider[0].elementer) {
        if (e.type == Sideelement::Type::Bilde)
            bildet = &e;
    }
    // Only a readable image gives a picture; a broken or missing file falls back to the company
    // texts.
    QCOMPARE(bildet != nullptr, vises);
    if (bildet) {
        // At its own size from the box's corner, clipped to the box.
        QVERIFY(qAbs(bildet->rect.left() - (Venstre + 3.17)) < 0.005);
        QVERIFY(qAbs(bildet->rect.top() - (Topp + 2.12)) < 0.005);
        // The width follows the image's own resolution, 200 × 25.4 / 96 = 52.92 mm, with a looser
        // 0.05 mm tolerance.
        QVERIFY(qAbs(bildet->rect.width() - 200 * 25.4 / 96) < 0.05);
        // The clip is the logo box of 76.73 × 29.10 mm, which the 52.92 × 21.17 mm image does not
        // fill.
        QVERIFY(qAbs(bildet->klipp.width() - 76.73) < 0.005);
        QVERIFY(qAbs(bildet->klipp.height() - 29.10) < 0.005);
    }
    // With a picture shown, the three company lines at 7.41 mm are gone.
    const QString navn = vises ? QStringLiteral("<ingen>") : QStringLiteral("Kornavik Bakeri AS");
    QCOMPARE(tekst(u.sider, 1, Venstre + 7.41, Topp + 4.23), navn);
    QCOMPARE(tekst(u.sider, 1, Venstre + 7.41, Topp + 8.47), vises ? QStringLiteral("<ingen>") : QStringLiteral("Storgata 5"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 7.41, Topp + 12.70),
             vises ? QStringLiteral("<ingen>") : QStringLiteral("7010 Trondheim"));
    // The giro names the payee in any case, and the rest of the header stays.
    QCOMPARE(tekst(u.sider, 1, Venstre + 103.72, Fot + 78.32), QStringLiteral("Kornavik Bakeri AS"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 103.72, Fot + 82.55), QStringLiteral("Storgata 5"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 103.72, Fot + 86.78), QStringLiteral("7010 Trondheim"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 102.66, Topp + 4.23), QStringLiteral("73 00 00 00"));
}

void TestFakturablankett::tomOrdre()
{
    for (const int blankett : {0, 1, 2}) {
        // An order without lines prints the same way in kinds 0, 1 and 2.
        const Utskrift u = lag(data(), D::TomOrdre, true, blankett);
        QCOMPARE(u.sider.antall(), 1);
        QCOMPARE(tekst(u.sider, 1, Venstre + 153.46, Topp + 2.12), QStringLiteral("Ordre"));
        QCOMPARE(tekst(u.sider, 1, Venstre + 154.52, Topp + 25.40), QStringLiteral("8"));
        QCOMPARE(tekst(u.sider, 1, Venstre + 154.52, Topp + 33.87), QStringLiteral("11.03.2024"));
        // With no detail rows, the summary starts right at ForsteRad.
        const qreal S = sumTopp(0);
        for (const qreal topp : {3.17, 11.64, 15.88, 26.19})
            QCOMPARE(tekst(u.sider, 1, Venstre + 174.89, S + topp), QStringLiteral("0,00"));
        // No VAT line stands at 20.90, since the order has no lines.
        QCOMPARE(tekst(u.sider, 1, Venstre + 151.87, S + 20.90), QStringLiteral("<ingen>"));
        // No giro on an order, whatever the form kind.
        QCOMPARE(tekst(u.sider, 1, Venstre + 24.35, Fot + 49.74), QStringLiteral("<ingen>"));
        QVERIFY(!harTekst(u.sider, 1, QStringLiteral("Sum Mva :")));
    }
}

void TestFakturablankett::ukjentOrdrenummerSkriverIngenting()
{
    TRep_FakturaBlankett blankett(data());
    try {
        // 999 is not among the sample documents, so the helper throws before any page exists.
        fyll(blankett, data(), 999, TRep_FakturaBlankett::Modus::Faktura, 0);
        QFAIL("fyll skulle ha feilet");
    } catch (const FinnerIkkeOrdre& feil) {
        // Both the message and ordrenr() give the missing number.
        QCOMPARE(QString::fromUtf8(feil.what()), QStringLiteral("Finner ikke ordre nr. 999."));
        QCOMPARE(feil.ordrenr(), 999);
    }
}

void TestFakturablankett::genereresLiktToGanger()
{
    // A two-page giro and a three-line plain form each generate twice from one fill. The same
    // pages and sum must come out, so totals from the first run must not carry into the second.
    for (const int ordrenr : {int(D::ToSider), int(D::TreSatser)}) {
        for (const int blankett : {0, 1}) {
            TRep_FakturaBlankett b(data());
            fyll(b, data(), ordrenr, TRep_FakturaBlankett::Modus::Faktura, blankett);
            const QString forste = sidedump(b.generer());
            const Belop sum = b.sum_brutto;
            QCOMPARE(sidedump(b.generer()), forste);
            QCOMPARE(b.sum_brutto, sum);
        }
    }
}

// Kinds outside 0 to 2, here -1 and 3, print exactly like plain paper.
void TestFakturablankett::blankettUtenforListenSomBlankettEn()
{
    const QString en = sidedump(lag(data(), D::EnLinje, false, 1).sider);
    QCOMPARE(sidedump(lag(data(), D::EnLinje, false, -1).sider), en);
    QCOMPARE(sidedump(lag(data(), D::EnLinje, false, 3).sider), en);
}

void TestFakturablankett::rabattSomIkkeKanLesesGirIngenRabatt()
{
    // The inserted line has quantity 10000 (1) at price 1000000 (100,00), and its discount column
    // holds text that is not a number.
    m_mappe->dokument({20, 1020, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-04"), 14, 2, 100 * D::Kr});
    Sporring q(data().db());
    q.setSql(QStringLiteral("insert into ordrelinjer (ordrenr, vareid, varenr, beskrivelse, antall, pris, rabatt, mva) "
                            "values (20, 1, 'V1', 'Brød', 10000, 1000000, 'ti prosent', 0)"));
    q.exec();
    const Utskrift u = lag(data(), 20, false, 1);
    // The unreadable discount counts as none: the net is the full 100,00 and the discount column
    // stays empty.
    QCOMPARE(u.blankett->sum_netto, Belop(100 * D::Kr));
    QCOMPARE(u.blankett->sum_rabatt, Belop(0));
    QCOMPARE(tekst(u.sider, 1, Venstre + 153.19, ForsteRad), QStringLiteral("<ingen>"));
    QCOMPARE(tekst(u.sider, 1, Venstre + 174.89, ForsteRad), QStringLiteral("100,00"));
}

void TestFakturablankett::fakturatekstFraOppsettIni()
{
    // k is a copy, so only oppsett.ini gets the new text, and the form can only have taken it from
    // the file.
    RKlientdata k = data().tilstand().Rklientdata;
    k.fakturatekst = QStringLiteral("Ny tekst fra oppsettet");
    QVERIFY(SkrivKlientdata(m_mappe->fil(QStringLiteral("oppsett.ini")), k));
    Utskrift u = lag(data(), D::EnLinje, false, 0);
    // The giro prints it on the invoice text line at 14.82 mm.
    QCOMPARE(tekst(u.sider, 1, Venstre + 4.23, Fot + 14.82), QStringLiteral("Ny tekst fra oppsettet"));
    QVERIFY(QFile::remove(m_mappe->fil(QStringLiteral("oppsett.ini"))));
    // With the file removed, plain paper has no invoice text at 30.69 mm.
    u = lag(data(), D::EnLinje, false, 1);
    QCOMPARE(tekst(u.sider, 1, Venstre + 2.12, sumTopp(1) + 30.69), QStringLiteral("<ingen>"));
}

// The company's number as the law wants it after it: "MVA" when VAT-registered, said once
// also when the user typed it into the number before the setting existed.
void TestFakturablankett::organisasjonsnummeret_data()
{
    QTest::addColumn<QString>("skrevet");
    QTest::addColumn<bool>("mva");
    QTest::addColumn<QString>("trykt");
    // Nine digits are grouped in threes. "MVA" is added when the company is registered, and an
    // "MVA" already typed in any case is printed once. Other forms are kept as written, and an
    // empty number prints nothing.
    QTest::newRow("ni sifre") << "987654321" << false << "987 654 321";
    QTest::newRow("ni sifre, mva") << "987654321" << true << "987 654 321 MVA";
    QTest::newRow("skrevet med MVA") << "987 654 321 MVA" << false << "987 654 321 MVA";
    QTest::newRow("skrevet med mva, og mva") << "987654321mva" << true << "987 654 321 MVA";
    QTest::newRow("annen form beholdes") << "NO-9876" << true << "NO-9876 MVA";
    QTest::newRow("tomt") << "" << true << "<ingen>";
}

void TestFakturablankett::organisasjonsnummeret()
{
    QFETCH(QString, skrevet);
    QFETCH(bool, mva);
    data().tilstand().Rklientdata.orgnr = skrevet;
    {
        // The registration flag is committed before the form reads it.
        Transaksjon t(data().db());
        SkrivMvaRegistrert(data(), mva);
        t.commit();
    }
    const Utskrift u = lag(data(), D::EnLinje, false, 1);
    // Beside its caption; without a number there is no caption either.
    QString vedLedeteksten = QStringLiteral("<ingen>");
    // The value is read on the caption's own top, wherever the lines above have moved it.
    for (const Sideelement& e : u.sider.sider[0].elementer)
        if (e.type == Sideelement::Type::Tekst && e.tekst == QStringLiteral("Org.nr :"))
            vedLedeteksten = tekst(u.sider, 1, Venstre + 102.66, e.rect.top());
    QTEST(vedLedeteksten, "trykt");
}

// An amount that does not fit the box the form gives it still prints whole: a cut amount would
// ask for the wrong sum.
void TestFakturablankett::belopKuttesAldri_data()
{
    QTest::addColumn<int>("blankett");
    QTest::newRow("giro") << 0;
    QTest::newRow("blankt ark") << 1;
    QTest::newRow("kvittering") << 2;
}

void TestFakturablankett::belopKuttesAldri()
{
    QFETCH(int, blankett);
    // Both large-amount documents are checked in each form kind.
    for (const int ordrenr : {int(D::Stort), int(D::Storre)}) {
        const Utskrift u = lag(data(), ordrenr, false, blankett);
        int belop = 0;
        for (const Sideelement& e : u.sider.sider[0].elementer) {
            // Each element showing one of the large amounts is counted, and at least four must
            // appear on page 1.
            if (e.tekst.contains(QStringLiteral("345.678,90")) || e.tekst.contains(QStringLiteral("123.456,78")))
                ++belop;
            // Any element the form clipped must hold no digit, so no amount is cut down to its
            // box.
            QVERIFY2(e.klipp.isEmpty() || !e.tekst.contains(QRegularExpression(QStringLiteral("\\d"))),
                     qPrintable(QStringLiteral("%1 er kuttet til %2 mm").arg(e.tekst).arg(e.klipp.width())));
        }
        QVERIFY(belop >= 4);
    }
}

QTEST_MAIN(TestFakturablankett)
#include "tst_fakturablankett.moc"
