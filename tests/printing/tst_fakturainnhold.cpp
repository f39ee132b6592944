#include "printing/skrivfaktura.h"

#include "common/pdford.h"
#include "core/ehfdata.h"
#include "core/kid.h"
#include "platform/rapportutskrift.h"
#include "platform/transaksjon.h"
#include "printing/blankettmappe.h"

#include <QStandardPaths>
#include <QtTest>

#include <algorithm>

namespace {

using D = Blankettmappe;

// Documents of this test's own, beside the fixture's.
enum : int {
    FireSider = 40,      // giro invoice 1040: 64 lines, four pages
    Kreditert = 41,      // credit note 1041 of the fixture's invoice 1001, kept link
    Motkreditt = 42,     // invoice 1042 that credits the credit note 1041
    Lange = 43,          // invoice 1043 with every text at its field's limit
};

constexpr qreal Fot = 297 - 10 - 128.85;

// A company as the header and the law see it.
struct Firma {
    bool mva;
    bool foretaksregisteret;
};

void settFirma(TData& data, const Firma& f)
{
    Transaksjon t(data.db());
    SkrivMvaRegistrert(data, f.mva);
    SkrivForetaksregisteret(data, f.foretaksregisteret);
    t.commit();
}

void settHode(TData& data, int ordrenr, const QString& felt, const QVariant& verdi)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("update ordre set %1=:verdi where ordrenr=:ordrenr").arg(felt));
    q.bind(QStringLiteral(":verdi"), verdi);
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.exec();
}

// The fixture's documents with what the law asks the paper to carry: delivery dates, the
// buyer's organisation number, the credit links; and this test's own documents.
struct Innholdsmappe : Blankettmappe {
    Innholdsmappe()
    {
        Transaksjon t(data.db());
        SkrivKundeOrgnr(data, 10001, QStringLiteral("912345678"));

        dokument({FireSider, 1040, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-04"), 14, 2, 640 * Kr});
        for (int i = 1; i <= 64; ++i)
            linje(FireSider, 1, QStringLiteral("V%1").arg(i), QStringLiteral("Vare %1").arg(i), 1 * Kr,
                  QStringLiteral("stk"), 10 * Kr + i * 100, 0, 25 * Kr);

        dokument({Kreditert, 1041, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), 0, 2, -53973 * 10});
        linje(Kreditert, 1, QStringLiteral("V100"), QStringLiteral("Brød"), -3 * Kr, QStringLiteral("stk"), 199900, 1000,
              25 * Kr);
        SkrivKreditering(data, Kreditert, 1041, 1001);

        dokument({Motkreditt, 1042, QStringLiteral("2024-03-06"), QStringLiteral("2024-03-06"), 14, 2, 53973 * 10});
        linje(Motkreditt, 1, QStringLiteral("V100"), QStringLiteral("Brød"), 3 * Kr, QStringLiteral("stk"), 199900, 1000,
              25 * Kr);
        SkrivKreditering(data, Motkreditt, 1042, 1041);

        for (const int ordrenr : {int(D::EnLinje), int(Kreditert), int(Motkreditt)})
            settHode(data, ordrenr, QStringLiteral("LevDato"), QStringLiteral("2024-03-01"));
        t.commit();
    }
};

// The page's text as a reader reads it: the words of each printed line left to right, the lines
// top to bottom (the PDF itself keeps its words in the order of their fonts).
QString sidetekst(const QList<PdfOrd>& ord, int side)
{
    QList<PdfOrd> pa;
    for (const PdfOrd& o : ord) {
        if (o.side == side)
            pa << o;
    }
    std::sort(pa.begin(), pa.end(), [](const PdfOrd& a, const PdfOrd& b) { return a.rect.top() < b.rect.top(); });
    QStringList linjer;
    for (qsizetype i = 0; i < pa.size();) {
        qsizetype j = i;
        while (j < pa.size() && pa[j].rect.top() - pa[i].rect.top() < 0.5)
            ++j;
        QList<PdfOrd> linje = pa.mid(i, j - i);
        std::sort(linje.begin(), linje.end(), [](const PdfOrd& a, const PdfOrd& b) { return a.rect.left() < b.rect.left(); });
        QStringList ordene;
        for (const PdfOrd& o : linje)
            ordene << o.tekst;
        linjer << ordene.join(QLatin1Char(' '));
        i = j;
    }
    return linjer.join(QLatin1Char('\n'));
}

QString alleSider(const QList<PdfOrd>& ord)
{
    int sider = 0;
    for (const PdfOrd& o : ord)
        sider = qMax(sider, o.side);
    QStringList ut;
    for (int side = 1; side <= sider; ++side)
        ut << sidetekst(ord, side);
    return ut.join(QLatin1Char('\n'));
}

// The words inside a box of the page (millimetres from the page's top-left corner).
QStringList ordI(const QList<PdfOrd>& ord, int side, const QRectF& boks)
{
    QStringList ut;
    for (const PdfOrd& o : ord) {
        if (o.side == side && boks.intersects(o.rect))
            ut << o.tekst;
    }
    return ut;
}

QList<PdfOrd> skrivOgLes(Blankettmappe& mappe, int ordrenr, int blankett, int* sider = nullptr)
{
    Utskriftsvalg valg;
    valg.blankett = blankett;
    const auto form = LagFakturablankett(mappe.data, ordrenr, valg);
    const QString fil = mappe.fil(QStringLiteral("faktura-%1-%2.pdf").arg(ordrenr).arg(blankett));
    Rapportutskrift::skrivPdf(form->generer(), fil);
    return lesPdfOrd(fil, sider);
}

// Where the slip asks for money: the receipt's amount, the kroner and the øre.
const QRectF Kvitteringsbelop(10 + 86.78, Fot + 31.75, 103.71 - 86.78, 3.5);
const QRectF KronerOgOre(10 + 74.08, Fot + 116.42, 96.31 + 6 - 74.08, 3.5);

} // namespace

// What a Norwegian invoice must say, read back from the PDF as the customer reads it; the
// giro slip asking for the right amount; and no text printed over another.
class TestFakturainnhold : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext (poppler-utils) mangler");
    }
    void lovpalagtInnhold_data();
    void lovpalagtInnhold();
    void giroBerOmSummenBareSist();
    void kreditnotaOgKvitteringBerIkkeOmBetaling_data();
    void kreditnotaOgKvitteringBerIkkeOmBetaling();
    void ingenTekstOverAnnen_data();
    void ingenTekstOverAnnen();
    void kidPaFakturaen_data();
    void kidPaFakturaen();
    void kidSomIkkeKanBrukes();
};

void TestFakturainnhold::lovpalagtInnhold_data()
{
    QTest::addColumn<bool>("mva");
    QTest::addColumn<bool>("foretaksregisteret");
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<int>("blankett");
    QTest::addColumn<QStringList>("skalHa");
    QTest::addColumn<QStringList>("skalIkkeHa");

    // What every sales document carries: seller and buyer, number, dates, what was sold and
    // what it costs with its VAT.
    const QStringList felles{
        QStringLiteral("Kornavik Bakeri AS"), QStringLiteral("Kari Kunde"), QStringLiteral("Fjordveien 2"),
        QStringLiteral("Postboks 9"), QStringLiteral("5003 Bergen"),
        QStringLiteral("Org.nr : 912 345 678"), QStringLiteral("Levert : 01.03.2024"), QStringLiteral("Brød"),
        QStringLiteral("Mva 25% :")};
    const QStringList faktura = felles
        + QStringList{QStringLiteral("Fakturanr : 1001"), QStringLiteral("Dato : 04.03.2024"),
                      QStringLiteral("Forfall : 18.03.2024"), QStringLiteral("53,97"), QStringLiteral("13,49"),
                      QStringLiteral("67,47")};
    const QStringList kreditnota = felles
        + QStringList{QStringLiteral("Kreditnota"), QStringLiteral("Fakturanr : 1041"), QStringLiteral("Dato : 05.03.2024"),
                      QStringLiteral("Kreditnota for faktura nr. 1001 av 04.03.2024"), QStringLiteral("-53,97"),
                      QStringLiteral("-67,47"), QStringLiteral("Beløpet godskrives.")};
    const QStringList betalingskrav{QStringLiteral("Vennligst benytt konto nr. 1234.56.78903 ved betaling.")};
    const QStringList ingenBetaling{QStringLiteral("Vennligst"), QStringLiteral("Forfall"), QStringLiteral("Overføres")};

    const struct {
        const char* navn;
        Firma firma;
        const char* orgnr;
        QStringList utenFor;
    } firmaer[] = {
        {"AS", {true, true}, "Org.nr : 987 654 321 MVA Foretaksregisteret", {}},
        {"ENK", {false, false}, "Org.nr : 987 654 321", {QStringLiteral("MVA"), QStringLiteral("Foretaksregisteret")}},
    };
    for (const auto& f : firmaer) {
        const QString orgnr = QString::fromUtf8(f.orgnr);
        const auto rad = [&](const char* dokument, int ordrenr, int blankett, QStringList skalHa, QStringList skalIkkeHa) {
            QTest::addRow("%s %s", f.navn, dokument)
                << f.firma.mva << f.firma.foretaksregisteret << ordrenr << blankett << (skalHa << orgnr)
                << (skalIkkeHa + f.utenFor);
        };
        rad("faktura, blankt ark", D::EnLinje, 1, faktura + betalingskrav + QStringList{QStringLiteral("Faktura")}, {});
        rad("faktura, giro", D::EnLinje, 0, faktura + QStringList{QStringLiteral("Faktura"), QStringLiteral("1234.56.78903")},
            {QStringLiteral("Vennligst")});
        rad("kreditnota, blankt ark", Kreditert, 1, kreditnota, ingenBetaling);
        rad("kreditnota, giro", Kreditert, 0, kreditnota, ingenBetaling);
        rad("kvittering", D::EnLinje, 2,
            faktura + QStringList{QStringLiteral("Kvittering"), QStringLiteral("Betalt 04.03.2024.")},
            {QStringLiteral("Vennligst")});
        rad("kreditt av kreditnota", Motkreditt, 1,
            felles + QStringList{QStringLiteral("Faktura"), QStringLiteral("Krediterer kreditnota nr. 1041 av 05.03.2024")},
            {QStringLiteral("Kreditnota for")});
    }
}

void TestFakturainnhold::lovpalagtInnhold()
{
    QFETCH(bool, mva);
    QFETCH(bool, foretaksregisteret);
    QFETCH(int, ordrenr);
    QFETCH(int, blankett);
    QFETCH(QStringList, skalHa);
    QFETCH(QStringList, skalIkkeHa);

    Innholdsmappe mappe;
    settFirma(mappe.data, {mva, foretaksregisteret});
    int sider = 0;
    const QString tekst = alleSider(skrivOgLes(mappe, ordrenr, blankett, &sider));
    QCOMPARE(sider, 1);
    for (const QString& t : skalHa)
        QVERIFY2(tekst.contains(t), qPrintable(QStringLiteral("mangler «%1» i: %2").arg(t, tekst)));
    for (const QString& t : skalIkkeHa)
        QVERIFY2(!tekst.contains(t), qPrintable(QStringLiteral("har «%1» i: %2").arg(t, tekst)));
}

// A customer who pays what the slip says pays the invoice's total: the slips of the pages
// before the last ask for nothing and carry their running total forward, under a caption that
// says so, to the next page.
void TestFakturainnhold::giroBerOmSummenBareSist()
{
    Innholdsmappe mappe;
    int sider = 0;
    const QList<PdfOrd> ord = skrivOgLes(mappe, FireSider, 0, &sider);
    QCOMPARE(sider, 4);

    // 64 lines of 10,01 to 10,64 at 25 %: 660,80 net, 165,20 VAT.
    const QString sum = QStringLiteral("826,00");
    for (int side = 1; side <= sider; ++side) {
        const QString tekst = sidetekst(ord, side);
        const bool siste = side == sider;
        QCOMPARE(tekst.contains(QStringLiteral("Overføres :")), !siste);
        QCOMPARE(tekst.contains(QStringLiteral("Overført :")), side > 1);
        QCOMPARE(tekst.contains(QStringLiteral("Sum :")), siste);
        if (!siste) {
            QVERIFY2(ordI(ord, side, Kvitteringsbelop).isEmpty(), qPrintable(tekst));
            QVERIFY2(ordI(ord, side, KronerOgOre).isEmpty(), qPrintable(tekst));
        }
    }
    QCOMPARE(ordI(ord, sider, Kvitteringsbelop), QStringList{sum});
    QCOMPARE(ordI(ord, sider, KronerOgOre), (QStringList{QStringLiteral("826"), QStringLiteral("00")}));
    QVERIFY2(sidetekst(ord, sider).contains(QStringLiteral("Sum : ") + sum), qPrintable(sidetekst(ord, sider)));
    // What one page carries forward is what the next one opens with.
    for (int side = 1; side < sider; ++side) {
        static const QRegularExpression overfores(QStringLiteral("Overføres : ([\\d.,]+)"));
        static const QRegularExpression overfort(QStringLiteral("Overført : ([\\d.,]+)"));
        const QString fra = overfores.match(sidetekst(ord, side)).captured(1);
        QVERIFY(!fra.isEmpty());
        QCOMPARE(overfort.match(sidetekst(ord, side + 1)).captured(1), fra);
    }
}

void TestFakturainnhold::kreditnotaOgKvitteringBerIkkeOmBetaling_data()
{
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<int>("blankett");
    QTest::newRow("kreditnota, giro") << int(Kreditert) << 0;
    QTest::newRow("kreditnota, blankt ark") << int(Kreditert) << 1;
    QTest::newRow("fixturens kreditnota, giro") << int(D::Kreditnota) << 0;
    QTest::newRow("kvittering") << int(D::EnLinje) << 2;
}

void TestFakturainnhold::kreditnotaOgKvitteringBerIkkeOmBetaling()
{
    QFETCH(int, ordrenr);
    QFETCH(int, blankett);
    Innholdsmappe mappe;
    const QList<PdfOrd> ord = skrivOgLes(mappe, ordrenr, blankett);
    const QString tekst = alleSider(ord);
    QVERIFY2(!tekst.contains(QStringLiteral("Vennligst")), qPrintable(tekst));
    QVERIFY2(!tekst.contains(QStringLiteral("ved betaling")), qPrintable(tekst));
    if (blankett == 0) {
        QVERIFY2(ordI(ord, 1, Kvitteringsbelop).isEmpty(), qPrintable(tekst));
        QVERIFY2(ordI(ord, 1, KronerOgOre).isEmpty(), qPrintable(tekst));
    }
    if (ordrenr != D::EnLinje) {
        // A credit note has nothing that falls due.
        QVERIFY2(!tekst.contains(QStringLiteral("Forfall")), qPrintable(tekst));
        QVERIFY2(tekst.contains(QStringLiteral("Beløpet godskrives.")), qPrintable(tekst));
    } else {
        QVERIFY2(tekst.contains(QStringLiteral("Betalt 04.03.2024.")), qPrintable(tekst));
    }
}

void TestFakturainnhold::ingenTekstOverAnnen_data()
{
    QTest::addColumn<int>("blankett");
    QTest::addColumn<QString>("tegn");
    // Wide letters make the longest texts a field can hold; ordinary words break as a reader
    // expects; a word without spaces must break too.
    for (const int blankett : {0, 1}) {
        QTest::addRow("blankett %d, brede bokstaver", blankett) << blankett << QStringLiteral("WMØÆ ");
        QTest::addRow("blankett %d, vanlige ord", blankett) << blankett << QStringLiteral("Fjellstue ");
        QTest::addRow("blankett %d, uten mellomrom", blankett) << blankett << QStringLiteral("W");
    }
}

// Every field filled to its limit (the table's widths, the setup's invoice text, totals in the
// tens of millions): no two words of the page overlap, and none leaves the paper's printable area.
void TestFakturainnhold::ingenTekstOverAnnen()
{
    QFETCH(int, blankett);
    QFETCH(QString, tegn);
    const auto fylt = [&tegn](int lengde) {
        QString t;
        while (t.size() < lengde)
            t += tegn;
        return t.left(lengde).trimmed();
    };

    Innholdsmappe mappe;
    RKlientdata& firma = mappe.data.tilstand().Rklientdata;
    firma.navn = fylt(40);
    firma.adresse = fylt(40);
    firma.poststed = fylt(40);
    firma.fakturatekst = fylt(FakturatekstMaks);
    QVERIFY(SkrivKlientdata(mappe.fil(QStringLiteral("oppsett.ini")), firma));
    settFirma(mappe.data, {true, true});
    {
        Transaksjon t(mappe.data.db());
        mappe.dokument({Lange, 1043, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-04"), 14, 2, 0, fylt(30)});
        for (const auto& [felt, lengde] : {std::pair{"Kundenavn", 60}, std::pair{"KundeAdresse", 60},
                                           std::pair{"Kundeadresse2", 60}, std::pair{"Kundepoststed", 60}})
            settHode(mappe.data, Lange, QString::fromLatin1(felt), fylt(lengde));
        settHode(mappe.data, Lange, QStringLiteral("LevDato"), QStringLiteral("2024-03-01"));
        for (int i = 0; i < 3; ++i)
            mappe.linje(Lange, 1, fylt(16), fylt(70), 100 * D::Kr, fylt(6), 99999 * D::Kr + 9900, 1000, 25 * D::Kr);
        t.commit();
    }

    int sider = 0;
    const QList<PdfOrd> ord = skrivOgLes(mappe, Lange, blankett, &sider);
    QCOMPARE(sider, 1);
    QVERIFY2(alleSider(ord).contains(QStringLiteral("Foretaksregisteret")), qPrintable(alleSider(ord)));
    // Glyph boxes of neighbouring words on one line may touch; a word printed over another
    // covers more than this.
    constexpr qreal Toleranse = 0.15;
    for (qsizetype i = 0; i < ord.size(); ++i) {
        const PdfOrd& a = ord[i];
        QVERIFY2(a.rect.left() >= 10 - Toleranse && a.rect.right() <= 200 + Toleranse,
                 qPrintable(QStringLiteral("«%1» står utenfor margen (%2–%3 mm)")
                                .arg(a.tekst).arg(a.rect.left()).arg(a.rect.right())));
        const QRectF indre = a.rect.adjusted(Toleranse, Toleranse, -Toleranse, -Toleranse);
        for (qsizetype j = i + 1; j < ord.size(); ++j) {
            const PdfOrd& b = ord[j];
            if (b.side == a.side && indre.intersects(b.rect.adjusted(Toleranse, Toleranse, -Toleranse, -Toleranse)))
                QFAIL(qPrintable(QStringLiteral("side %1: «%2» (%3, %4) over «%5» (%6, %7)")
                                     .arg(a.side)
                                     .arg(a.tekst)
                                     .arg(a.rect.left(), 0, 'f', 1)
                                     .arg(a.rect.top(), 0, 'f', 1)
                                     .arg(b.tekst)
                                     .arg(b.rect.left(), 0, 'f', 1)
                                     .arg(b.rect.top(), 0, 'f', 1)));
        }
    }
}


void TestFakturainnhold::kidPaFakturaen_data()
{
    QTest::addColumn<int>("blankett");
    QTest::newRow("giro") << 0;
    QTest::newRow("blankt ark") << 1;
}

// With KID in use, an invoice names it beside the account, asks for it in its payment request
// and, on the giro, prints it in OCR-B in the KID box of the bottom line, left of the kroner.
void TestFakturainnhold::kidPaFakturaen()
{
    QFETCH(int, blankett);
    Innholdsmappe mappe;
    QVERIFY(SkrivKidOppsett(mappe.data.tilstand().Datakatalog + QStringLiteral("oppsett.ini"),
                            {true, KidInnhold::KundenrOgFakturanr, 13, KidKontroll::Mod10}));
    // Customer 10001, invoice 1001: 100010001001, 1·2 + 1 + 1 + 1 = 5, so 5.
    const QString kid = QStringLiteral("1000100010015");
    int sider = 0;
    const QList<PdfOrd> ord = skrivOgLes(mappe, D::EnLinje, blankett, &sider);
    const QString tekst = alleSider(ord);
    QVERIFY2(tekst.contains(QStringLiteral("KID : ") + kid), qPrintable(tekst));
    // The payment request is the plain paper's: the giro's slip asks for the payment itself.
    QCOMPARE(tekst.contains(QStringLiteral("Vennligst benytt KID %1 ved betaling til konto 1234.56.78903.").arg(kid)),
             blankett == 1);
    QVERIFY(!tekst.contains(QStringLiteral("Vennligst benytt konto nr.")));
    const QString fil = mappe.fil(QStringLiteral("faktura-%1-%2.pdf").arg(int(D::EnLinje)).arg(blankett));
    QProcess fonter;
    fonter.start(QStringLiteral("pdffonts"), {fil});
    QVERIFY(fonter.waitForFinished(30000));
    const QString fontliste = QString::fromUtf8(fonter.readAllStandardOutput());
    if (blankett == 0) {
        // The KID box: from the slip's left edge to 70 mm, the kroner beginning at 74,08 mm.
        const QRectF kidboks(10 + 5.29, Fot + 116.42, 70.00 - 5.29, 3.5);
        QCOMPARE(ordI(ord, sider, kidboks), QStringList{kid});
        const PdfOrd* ordet = nullptr;
        for (const PdfOrd& o : ord)
            if (o.side == sider && o.tekst == kid && kidboks.intersects(o.rect))
                ordet = &o;
        QVERIFY(ordet);
        QVERIFY2(qAbs(ordet->rect.right() - (10 + 70.00)) < 1.0, qPrintable(QString::number(ordet->rect.right())));
        QVERIFY2(fontliste.contains(QStringLiteral("OCRB")), qPrintable(fontliste));
    } else {
        QVERIFY2(!fontliste.contains(QStringLiteral("OCRB")), qPrintable(fontliste));
    }
}

// Too few digits for the numbers, or MOD11 needing the digit 10: the invoice is printed without
// KID, asking for the account as before, and the form says why once.
void TestFakturainnhold::kidSomIkkeKanBrukes()
{
    Innholdsmappe mappe;
    const QString ini = mappe.data.tilstand().Datakatalog + QStringLiteral("oppsett.ini");
    QVERIFY(SkrivKidOppsett(ini, {true, KidInnhold::Fakturanr, 4, KidKontroll::Mod10}));
    Utskriftsvalg valg;
    valg.blankett = 0;
    auto form = LagFakturablankett(mappe.data, D::EnLinje, valg);
    QVERIFY(form->kid().isEmpty());
    QCOMPARE(form->kidMerknad(),
             QStringLiteral("Faktura 1001 skrives uten KID: numrene får ikke plass i KID-lengden som er valgt i oppsettet."));
    for (const int blankett : {0, 1}) {
        const QString tekst = alleSider(skrivOgLes(mappe, D::EnLinje, blankett));
        QCOMPARE(tekst.contains(QStringLiteral("Vennligst benytt konto nr. 1234.56.78903 ved betaling.")), blankett == 1);
        QVERIFY2(!tekst.contains(QStringLiteral("KID")), qPrintable(tekst));
    }

    QVERIFY(SkrivKidOppsett(ini, {false, KidInnhold::Fakturanr, 8, KidKontroll::Mod10}));
    form = LagFakturablankett(mappe.data, D::EnLinje, valg);
    QVERIFY(form->kid().isEmpty());
    QVERIFY(form->kidMerknad().isEmpty());
}

QTEST_MAIN(TestFakturainnhold)
#include "tst_fakturainnhold.moc"
