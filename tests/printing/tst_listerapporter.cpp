/*
 * Checks the list reports that LagListerapport makes by name. It covers which names give a report,
 * which rows each report selects and in what order, and what it sums. It also checks where texts
 * and fonts stand on the A4 page, and that the pages survive a round trip through PDF. Each test
 * fills a fresh Listedata with customers, wares and order or invoice rows, generates Rapportsider,
 * and reads them back through helpers such as linjer, finnTekst, tekster and sidedump. Amounts go
 * in as formatted text and are compared as the report prints them. The PDF tests also need the
 * pdftotext program on the path.
 */
#include "listedata.h"

#include "common/pdford.h"
#include "common/referansefil.h"
#include "core/innbetaling.h"
#include "platform/rapport.h"
#include "platform/rapportskrift.h"
#include "platform/rapportutskrift.h"
#include "printing/listeoppsett.h"
#include "printing/listerapporter.h"
#include "printing/tre_fakturajournal.h"
#include "printing/trep_prisliste.h"

#include <QProcess>
#include <QtTest>

using Listeoppsett::arial;
using Listeoppsett::times;

namespace {

// The fixed print date for the reports here. It prints as 20.03.2024 in the headers and is the day
// overdue invoices are judged against, unless a test passes another date.
const QDate Idag(2024, 3, 20);

Rapportsider lagOgGenerer(Listedata& d, const QString& navn, const QDate& fra = {}, const QDate& til = {},
                          const QDate& idag = Idag)
{
    // An unknown name gives a null pointer, and qFatal then aborts the whole test run instead of
    // failing one check. Callers must therefore pass a name that LagListerapport knows.
    const std::unique_ptr<Rapport> r = LagListerapport(d.data, navn, fra, til, idag);
    if (!r)
        qFatal("Ingen rapport for %s", qPrintable(navn));
    return r->generer();
}

// The journal's detail lines and its sum line.
QStringList journalrader(const Rapportsider& s)
{
    // Detail rows are set in plain Times 8 and the sum line in bold Times 8, so the font alone
    // tells them apart. The column heads use bold underlined Times 8 and fall out of both.
    return linjer(s, times(8));
}
QStringList sumlinje(const Rapportsider& s)
{
    return linjer(s, times(8, true));
}

QString pdfTekst(const QString& fil)
{
    QProcess p;
    // The "-" output argument sends the text to standard output, and -layout keeps columns on
    // their lines.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fil, QStringLiteral("-")});
    // If pdftotext is missing or takes over 30 seconds, waitForFinished returns false and the
    // result is an empty string.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A small set of every kind of row, the same for every report's reference dump.
void fyllEksempel(Listedata& d)
{
    // Customer 10001 is the default customer of documents that set none, as the journal rows of
    // such documents show.
    d.kunde(10001, QStringLiteral("Aune Bakeri"));
    d.kunde(10002, QStringLiteral("Øvre Bryggeri"), QVariant());
    d.kunde(10003, QStringLiteral("Berg & Sønn"));
    // The last number is the mva code: 1 adds 25 %, 11 adds 15 % and 12 adds 12 %, as
    // prisMedMva_data shows. Ware 3's long name is there to be clipped in the price list.
    d.vare(1, QStringLiteral("100"), QStringLiteral("Grovbrød"), QStringLiteral("100,00"), 1);
    d.vare(2, QStringLiteral("200"), QStringLiteral("Kanelbolle"), QStringLiteral("19,99"), 11);
    d.vare(3, QStringLiteral("300"), QStringLiteral("Kake med et navn som er altfor langt til kolonnen sin"),
           QStringLiteral("249,50"), 12);
    // The extra 1 marks the ware as out of use, so the price list leaves it out;
    // prislisteUtenInaktiveMedMva checks this with wares 6 and 7.
    d.vare(4, QStringLiteral("400"), QStringLiteral("Gammel vare"), QStringLiteral("10,00"), 1, 1);

    Listedata::Dokument f;
    // Invoice 1, with 1.538,20 brutto, falls due on 15 March, so it is already overdue on Idag.
    f.ordrenr = 1;
    f.fakturanr = 1;
    f.fakturadato = QStringLiteral("2024-03-01");
    f.forfall = QStringLiteral("2024-03-15");
    f.mvafri = QStringLiteral("20,00");
    f.netto = QStringLiteral("1.234,56");
    f.mva = QStringLiteral("303,64");
    f.brutto = QStringLiteral("1.538,20");
    d.dokument(f);

    // A credit note copied from invoice 1, with negative amounts. It counts in the invoice journal
    // but is never outstanding.
    Listedata::Dokument k = f;
    k.ordrenr = 2;
    k.fakturanr = 2;
    k.fakturadato = QStringLiteral("2024-03-10");
    k.forfall = QStringLiteral("2024-03-24");
    k.kreditnota = 1;
    k.kundenr = 10002;
    k.kundenavn = QStringLiteral("Øvre Bryggeri");
    k.mvafri = QStringLiteral("0,00");
    k.netto = QStringLiteral("-80,00");
    k.mva = QStringLiteral("-20,00");
    k.brutto = QStringLiteral("-100,00");
    d.dokument(k);

    // Invoice 3 falls due on 1 April, after Idag, so it is listed among all outstanding invoices
    // but not among the overdue ones. The journal's brutto sum for March is 1.538,20 − 100,00 +
    // 10.000,00 = 11.438,20.
    Listedata::Dokument u = f;
    u.ordrenr = 3;
    u.fakturanr = 3;
    u.fakturadato = QStringLiteral("2024-03-18");
    u.forfall = QStringLiteral("2024-04-01");
    u.kundenr = 10003;
    u.kundenavn = QStringLiteral("Berg & Sønn");
    u.mvafri = QStringLiteral("0,00");
    u.netto = QStringLiteral("9.999,99");
    u.mva = QStringLiteral("0,01");
    u.brutto = QStringLiteral("10.000,00");
    d.dokument(u);

    // With no invoice number this document is an order only: it shows in the order journal but not
    // in the invoice journal.
    Listedata::Dokument o;
    o.ordrenr = 4;
    o.kundenavn = QStringLiteral("Aune Bakeri");
    d.dokument(o);
}

} // namespace

// Each slot with a _data twin runs once per row that the twin adds, and QFETCH reads that row's
// columns by name.
class TestListerapporter : public QObject {
    Q_OBJECT

private slots:
    void navnGirRapport_data();
    void navnGirRapport();
    void navnelistenGirHverRapport();
    void fakturajournalForPerioden();
    void ordrejournalBareOrdrer();
    void forfalteEtterForfallsdato_data();
    void forfalteEtterForfallsdato();
    void utestaendeUtenBetalteKrediterteOgKreditnotaer_data();
    void utestaendeUtenBetalteKrediterteOgKreditnotaer();
    void utestaendeViserResten();
    void tommeRapporterHarHodeOgNullsummer_data();
    void tommeRapporterHarHodeOgNullsummer();
    void sidehodePaHverSide();
    void plasseringer_data();
    void plasseringer();
    void belopSkjaeresAldri_data();
    void belopSkjaeresAldri();
    void bredSumSkrivesHelTilOret_data();
    void bredSumSkrivesHelTilOret();
    void sidedumpStemmer_data();
    void sidedumpStemmer();
    void prislisteUtenInaktiveMedMva();
    void prisMedMva_data();
    void prisMedMva();
    void kundelisteAlleINavneorden();
    void genereresLiktPaNytt_data();
    void genereresLiktPaNytt();
    void pdfLesesTilbake_data();
    void pdfLesesTilbake();
};

void TestListerapporter::navnGirRapport_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("tittel");
    QTest::newRow("Fakturajournal") << "Fakturajournal" << "Fakturajournal";
    QTest::newRow("Ordrejournal") << "Ordrejournal" << "Ordrejournal";
    QTest::newRow("alle") << "Utestående fordringer, alle" << "Utestående fordringer, alle";
    QTest::newRow("forfalte") << "Utestående fordringer, forfalte" << "Utestående fordringer, forfalte";
    QTest::newRow("Kundeliste") << "Kundeliste" << "Kundeliste";
    // The price list's title carries a prefix before the report name, so the expected title
    // differs from the name.
    QTest::newRow("Prisliste") << "Prisliste" << "Fjellbakeriet AS - Prisliste";
    // The name must match exactly: Fakturautskrift, lower case, a trailing blank and an empty name
    // all give no report.
    QTest::newRow("Fakturautskrift") << "Fakturautskrift" << "";
    QTest::newRow("små bokstaver") << "kundeliste" << "";
    QTest::newRow("blank til slutt") << "Kundeliste " << "";
    QTest::newRow("tomt") << "" << "";
}

void TestListerapporter::navnGirRapport()
{
    QFETCH(QString, navn);
    QFETCH(QString, tittel);
    Listedata d;
    const std::unique_ptr<Rapport> r = LagListerapport(d.data, navn, Idag, Idag, Idag);
    // An empty expected title stands for "no report", so the pointer's truth is checked against it
    // before anything is dereferenced.
    QCOMPARE(bool(r), !tittel.isEmpty());
    if (!r)
        return;
    QCOMPARE(r->tittel, tittel);
    const Rapportsider s = r->generer();
    // Every list report is laid out on A4, 210 by 297 mm.
    QCOMPARE(s.papir, QSizeF(210, 297));
    QVERIFY(finnTekst(s, tittel));
}

// The names offered to scripts are the catalogue's list reports, in its order, each of them one
// that LagListerapport makes.
void TestListerapporter::navnelistenGirHverRapport()
{
    QCOMPARE(Listerapportnavn(), QStringList({"Fakturajournal", "Kundeliste", "Ordrejournal", "Prisliste",
                                              "Utestående fordringer, alle", "Utestående fordringer, forfalte",
                                              "Innbetalinger"}));
    Listedata d;
    // Each name returned must make a report even on an empty database.
    for (const QString& navn : Listerapportnavn())
        QVERIFY2(LagListerapport(d.data, navn, Idag, Idag, Idag), qPrintable(navn));
}

void TestListerapporter::fakturajournalForPerioden()
{
    Listedata d;
    // Invoices dated 29 February and 1 April sit just outside the period. Those dated 1 and 31
    // March sit on its bounds and are listed, so both bounds are inclusive.
    d.faktura(1, QStringLiteral("2024-02-29"));
    d.faktura(2, QStringLiteral("2024-03-01"));
    d.faktura(4, QStringLiteral("2024-03-31"));
    d.faktura(5, QStringLiteral("2024-04-01"));
    Listedata::Dokument k;
    k.ordrenr = 1003;
    // Invoice 3 is a credit note dated mid-March; its negative amounts are listed and are
    // subtracted in the sums.
    k.fakturanr = 3;
    k.fakturadato = QStringLiteral("2024-03-15");
    k.kreditnota = 1;
    k.mvafri = QStringLiteral("-10,00");
    k.netto = QStringLiteral("-50,00");
    k.mva = QStringLiteral("-12,50");
    k.brutto = QStringLiteral("-62,50");
    d.dokument(k);
    // An order dated in the period is no invoice.
    Listedata::Dokument o;
    o.ordrenr = 7;
    o.fakturanr = 0;
    o.fakturadato = QStringLiteral("2024-03-10");
    d.dokument(o);

    const Rapportsider s = lagOgGenerer(d, QStringLiteral("Fakturajournal"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Rows come in invoice-number order. The sums are: mva-fri 0 − 10 + 0 = −10,00; netto 100 − 50
    // + 100 = 150,00; mva 25 − 12,50 + 25 = 37,50; brutto 125 − 62,50 + 125 = 187,50.
    QCOMPARE(journalrader(s), QStringList({
        QStringLiteral("2 | 01.03.2024 | 10001 - Aune Bakeri | 0,00 | 100,00 | 25,00 | 125,00"),
        QStringLiteral("3 | 15.03.2024 | 10001 - Aune Bakeri | -10,00 | -50,00 | -12,50 | -62,50"),
        QStringLiteral("4 | 31.03.2024 | 10001 - Aune Bakeri | 0,00 | 100,00 | 25,00 | 125,00"),
    }));
    QCOMPARE(sumlinje(s), QStringList({QStringLiteral("Sum totalt: | -10,00 | 150,00 | 37,50 | 187,50")}));
    // The period line is Arial 10 italic, and the column heads are Times 8 bold underlined.
    QCOMPARE(linjer(s, arial(10, false, true)), QStringList({QStringLiteral("Periode: 01.03.2024 - 31.03.2024")}));
    QCOMPARE(linjer(s, times(8, true, false, true)),
             QStringList({QStringLiteral("Fakturanr: | Dato: | Kundenr - Navn: | Mva-fri: | Mva-pliktig: | Mva: | Brutto:")}));
}

void TestListerapporter::ordrejournalBareOrdrer()
{
    Listedata d;
    // Orders are inserted out of number order, with invoice numbers NULL, 0, −1 and 1. Only the
    // positive one counts as an invoice, and that order is left out.
    for (const auto& [ordrenr, fakturanr] : {std::pair<int, QVariant>{12, QVariant()}, {10, 0}, {11, -1}, {9, 1}}) {
        Listedata::Dokument o;
        o.ordrenr = ordrenr;
        o.fakturanr = fakturanr;
        o.kundenr = 10000 + ordrenr;
        o.kundenavn = QStringLiteral("Kunde %1").arg(ordrenr);
        // Only an invoiced document gets an invoice date.
        if (fakturanr.toInt() > 0)
            o.fakturadato = QStringLiteral("2024-03-01");
        d.dokument(o);
    }
    const Rapportsider s = lagOgGenerer(d, QStringLiteral("Ordrejournal"));
    // Rows are sorted by order number, whatever the insert order. Each default order adds 100,00
    // netto and 25,00 mva.
    QCOMPARE(journalrader(s), QStringList({
        QStringLiteral("10 | 10010 - Kunde 10 | 0,00 | 100,00 | 25,00 | 125,00"),
        QStringLiteral("11 | 10011 - Kunde 11 | 0,00 | 100,00 | 25,00 | 125,00"),
        QStringLiteral("12 | 10012 - Kunde 12 | 0,00 | 100,00 | 25,00 | 125,00"),
    }));
    QCOMPARE(sumlinje(s), QStringList({QStringLiteral("Sum totalt: | 0,00 | 300,00 | 75,00 | 375,00")}));
    // The order journal's second head is Dato:, the same as in the invoice journal; only the first
    // head differs.
    QCOMPARE(linjer(s, times(8, true, false, true)).value(0).section(QStringLiteral(" | "), 0, 1),
             QStringLiteral("Ordrenr: | Dato:"));
    // The order journal has no period, so no italic Arial line appears.
    QVERIFY(linjer(s, arial(10, false, true)).isEmpty());
}

void TestListerapporter::forfalteEtterForfallsdato_data()
{
    QTest::addColumn<QDate>("idag");
    QTest::addColumn<QStringList>("fakturaer");
    // Invoice 1 falls due on 15 March, invoice 2 on 16 March; invoice 3 has no due date.
    QTest::newRow("dagen før forfall") << QDate(2024, 3, 14) << QStringList();
    QTest::newRow("på forfallsdagen") << QDate(2024, 3, 15) << QStringList();
    QTest::newRow("dagen etter") << QDate(2024, 3, 16) << QStringList({QStringLiteral("1")});
    QTest::newRow("to dager etter") << QDate(2024, 3, 17) << QStringList({QStringLiteral("1"), QStringLiteral("2")});
    // A later year compares as a later date, not by the day of the month.
    QTest::newRow("nytt år") << QDate(2025, 1, 1) << QStringList({QStringLiteral("1"), QStringLiteral("2")});
}

void TestListerapporter::forfalteEtterForfallsdato()
{
    QFETCH(QDate, idag);
    QFETCH(QStringList, fakturaer);
    Listedata d;
    // Invoice 3 has no due date and is never listed, even a year later.
    d.faktura(1, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-15"));
    d.faktura(2, QStringLiteral("2024-03-02"), QStringLiteral("2024-03-16"));
    d.faktura(3, QStringLiteral("2024-03-03"));
    const Rapportsider s = lagOgGenerer(d, QStringLiteral("Utestående fordringer, forfalte"), {}, {}, idag);
    QStringList funnet;
    for (const QString& rad : journalrader(s))
        funnet << rad.section(QStringLiteral(" | "), 0, 0);
    // The row order follows the invoice number.
    QCOMPARE(funnet, fakturaer);
    // The date column is the due date, under "Forfall:".
    if (!fakturaer.isEmpty())
        QCOMPARE(journalrader(s).first().section(QStringLiteral(" | "), 1, 1), QStringLiteral("15.03.2024"));
    QCOMPARE(linjer(s, times(8, true, false, true)).value(0).section(QStringLiteral(" | "), 0, 1),
             QStringLiteral("Fakturanr: | Forfall:"));
}

void TestListerapporter::utestaendeUtenBetalteKrediterteOgKreditnotaer_data()
{
    QTest::addColumn<QString>("navn");
    QTest::newRow("alle") << QStringLiteral("Utestående fordringer, alle");
    QTest::newRow("forfalte") << QStringLiteral("Utestående fordringer, forfalte");
}

void TestListerapporter::utestaendeUtenBetalteKrediterteOgKreditnotaer()
{
    QFETCH(QString, navn);
    Listedata d;
    // Every combination of the three flags, each NULL, 0 or 1; all long overdue.
    const QVariant verdier[] = {QVariant(), 0, 1};
    QStringList forventet;
    int nr = 0;
    for (const QVariant& betalt : verdier)
        for (const QVariant& kreditert : verdier)
            for (const QVariant& kreditnota : verdier) {
                Listedata::Dokument f;
                f.ordrenr = ++nr;
                f.fakturanr = nr;
                f.fakturadato = QStringLiteral("2024-01-02");
                f.forfall = QStringLiteral("2024-01-16");
                f.betalt = betalt;
                f.kreditert = kreditert;
                f.kreditnota = kreditnota;
                d.dokument(f);
                // Only 1 counts as set; NULL and 0 both keep the invoice outstanding. That leaves
                // 2 × 2 × 2 = 8 of the 27.
                if (betalt.toInt() != 1 && kreditert.toInt() != 1 && kreditnota.toInt() != 1)
                    forventet << QString::number(nr);
            }
    // Order 100 has a due date but no invoice number, and it must not appear on either list.
    Listedata::Dokument ordre;
    ordre.ordrenr = 100;
    ordre.forfall = QStringLiteral("2024-01-16");
    d.dokument(ordre);

    const Rapportsider s = lagOgGenerer(d, navn);
    QStringList funnet;
    for (const QString& rad : journalrader(s))
        funnet << rad.section(QStringLiteral(" | "), 0, 0);
    QCOMPARE(forventet.size(), 8);
    // Both reports expect the same rows, since every due date, 16 January, lies long before Idag.
    QCOMPARE(funnet, forventet);
}

// A partly paid invoice is owed its rest: the last column and its sum show the sum less the
// payments booked on it.
void TestListerapporter::utestaendeViserResten()
{
    for (const QString& navn : {QStringLiteral("Utestående fordringer, alle"), QStringLiteral("Utestående fordringer, forfalte")}) {
        Listedata d;
        Listedata::Dokument f;
        f.ordrenr = 1;
        f.fakturanr = 1001;
        f.fakturadato = QStringLiteral("2024-01-02");
        f.forfall = QStringLiteral("2024-01-16");
        f.netto = QStringLiteral("800,00");
        f.mva = QStringLiteral("200,00");
        f.brutto = QStringLiteral("1.000,00");
        d.dokument(f);
        // 2500000 ten-thousandths is 250,00, so the rest is 1.000,00 − 250,00 = 750,00. The
        // mva-pliktig and mva columns still show the invoice's own 800,00 and 200,00.
        RegistrerInnbetaling(d.data, 1001, QDate(2024, 1, 20), 2500000);
        const Rapportsider s = lagOgGenerer(d, navn);
        const QStringList rader = journalrader(s);
        QVERIFY2(rader.size() == 1 && rader.first().endsWith(QStringLiteral("| 800,00 | 200,00 | 750,00")), qPrintable(rader.join('\n')));
        QVERIFY2(sumlinje(s).join('\n').contains(QStringLiteral("750,00")), qPrintable(sumlinje(s).join('\n')));
    }
}

void TestListerapporter::tommeRapporterHarHodeOgNullsummer_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QStringList>("hode");
    QTest::addColumn<bool>("summer");
    // Texts that every journal's empty first page must hold: the page label and number, the print
    // date from Idag, and the customer and last column heads.
    const QStringList journal {QStringLiteral("Side:"), QStringLiteral("1"), QStringLiteral("Utskriftsdato:"),
                               QStringLiteral("20.03.2024"), QStringLiteral("Kundenr - Navn:"), QStringLiteral("Brutto:")};
    // Only the invoice journal adds a period line, here a single day because the test passes Idag
    // as both bounds.
    QTest::newRow("Fakturajournal") << "Fakturajournal" << (QStringList(journal) << "Periode: 20.03.2024 - 20.03.2024")
                                    << true;
    QTest::newRow("Ordrejournal") << "Ordrejournal" << journal << true;
    QStringList utestaende = journal;
    // The outstanding lists head their last column Utestående: in place of Brutto:.
    utestaende.replace(utestaende.indexOf(QStringLiteral("Brutto:")), QStringLiteral("Utestående:"));
    QTest::newRow("alle") << "Utestående fordringer, alle" << utestaende << true;
    QTest::newRow("forfalte") << "Utestående fordringer, forfalte" << utestaende << true;
    // The lists without sums hold exactly these texts on an empty page. The price list prints no
    // print date.
    QTest::newRow("Kundeliste") << "Kundeliste"
                                << QStringList({"Kundeliste", "Side:", "1", "Utskriftsdato:", "20.03.2024"}) << false;
    QTest::newRow("Prisliste") << "Prisliste"
                               << QStringList({"Fjellbakeriet AS - Prisliste", "Side:", "1", "Varenr:", "Varenavn:",
                                               "Pris:", "Pris inkl mva:"})
                               << false;
}

void TestListerapporter::tommeRapporterHarHodeOgNullsummer()
{
    QFETCH(QString, navn);
    QFETCH(QStringList, hode);
    QFETCH(bool, summer);
    Listedata d;
    // An empty database still yields one page.
    const Rapportsider s = lagOgGenerer(d, navn, Idag, Idag);
    QCOMPARE(s.antall(), 1);
    const QStringList funnet = tekster(s.sider.first());
    for (const QString& t : hode)
        QVERIFY2(funnet.contains(t), qPrintable(t));
    if (summer) {
        QVERIFY(journalrader(s).isEmpty());
        // All four sums print as 0,00 rather than being left out.
        QCOMPARE(sumlinje(s), QStringList({QStringLiteral("Sum totalt: | 0,00 | 0,00 | 0,00 | 0,00")}));
    } else {
        // For the lists without sums, the count check makes sure no extra text, such as an empty
        // row, is drawn.
        QCOMPARE(funnet.size(), hode.size());
    }
}

void TestListerapporter::sidehodePaHverSide()
{
    Listedata d;
    const int antall = 130;
    // One statement for all of them: each insert of its own would wait for the disk.
    Sporring q(d.data.db());
    // A recursive CTE generates x = 1 to 130 in one insert: invoice x, order 1000 + x, dated
    // 2024-03-(1 + x mod 28). substr(..., -2) pads the day to two digits, so x = 1 gives 02, x =
    // 27 gives 28 and x = 28 gives 01. The amounts are in ten-thousandths: 1000000 is 100,00
    // netto, 250000 is 25,00 mva and 1250000 is 125,00 brutto.
    q.setSql(QStringLiteral("with recursive n(x) as (select 1 union all select x + 1 from n where x < :antall) "
                            "insert into ordre (Ordrenr, Kundenr, Kundenavn, Fakturanr, Fakturadato, MvaFri, Netto, "
                            "Mva, Brutto) select 1000 + x, 10001, 'Aune Bakeri', x, "
                            "'2024-03-' || substr('0' || (1 + x % 28), -2), 0, 1000000, 250000, 1250000 from n"));
    q.bind(QStringLiteral(":antall"), antall);
    q.exec();
    const Rapportsider s = lagOgGenerer(d, QStringLiteral("Fakturajournal"), QDate(2024, 3, 1), QDate(2024, 3, 31));

    // 277 mm between the margins, 23.02 of them the header: 56 rows of 4.50 mm a page.
    QCOMPARE(s.antall(), 3);
    QStringList alle;
    for (int side = 1; side <= s.antall(); ++side) {
        const Side& sd = s.sider.at(side - 1);
        const QStringList t = tekster(sd);
        // Each page repeats the whole header, not only the first page.
        for (const QString& hode : {QStringLiteral("Fakturajournal"), QStringLiteral("Side:"),
                                    QStringLiteral("Utskriftsdato:"), QStringLiteral("Periode: 01.03.2024 - 31.03.2024"),
                                    QStringLiteral("Fakturanr:"), QStringLiteral("Brutto:")})
            QVERIFY2(t.contains(hode), qPrintable(QStringLiteral("side %1: %2").arg(side).arg(hode)));
        // finnTekst's third argument picks the page, so the number searched for is that page's own
        // number.
        const Sideelement* nr = finnTekst(s, QString::number(side), side);
        QVERIFY(nr);
        // The page number stands at the same spot on every page: 180.39 mm from the left, at the
        // 10 mm top margin.
        QCOMPARE(nr->rect.left(), 180.39);
        QCOMPARE(nr->rect.top(), 10.0);
        Rapportsider enSide;
        enSide.sider << sd;
        const QStringList rader = journalrader(enSide);
        // Pages 1 and 2 hold 56 rows each, so page 3 holds 130 − 112 = 18.
        QCOMPARE(rader.size(), side < 3 ? 56 : antall - 112);
        // The first row stands right under the header on every page.
        const auto forste = std::find_if(sd.elementer.begin(), sd.elementer.end(),
                                         [](const Sideelement& e) { return e.skrift == times(8); });
        QVERIFY(forste != sd.elementer.end());
        // 33.02 mm is the 10 mm margin plus the 23.02 mm header.
        QVERIFY(qAbs(forste->rect.top() - 33.02) < 0.005);
        alle << rader;
    }
    QCOMPARE(alle.size(), antall);
    // Joined in page order, the rows run from 1 to 130 with no gap or repeat. This is
    // invoice-number order, even though the dates cycle through the month.
    for (int i = 0; i < antall; ++i)
        QCOMPARE(alle.at(i).section(QStringLiteral(" | "), 0, 0), QString::number(i + 1));
    // The sums are 130 × 100,00 = 13.000,00, 130 × 25,00 = 3.250,00 and 130 × 125,00 = 16.250,00.
    // The sum line must be found on the last page.
    QCOMPARE(sumlinje(s), QStringList({QStringLiteral("Sum totalt: | 0,00 | 13.000,00 | 3.250,00 | 16.250,00")}));
    QVERIFY(finnTekst(s, QStringLiteral("Sum totalt:"), 3));
}

void TestListerapporter::plasseringer_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("skrift");
    QTest::addColumn<double>("x"); // where the text is aligned, mm from the paper's left edge
    QTest::addColumn<double>("y"); // its top
    QTest::addColumn<QString>("justering");
    const QString j = QStringLiteral("Fakturajournal");
    // The data comes from fyllEksempel. For right-aligned texts, x is the right edge: the
    // journal's Mva-fri: head at 136.20 is the 10 mm margin plus its column box's right edge of
    // 126.20, as given in belopSkjaeresAldri_data.
    QTest::newRow("journal tittel") << j << "Fakturajournal" << "Arial 14 fet" << 16.35 << 12.12 << "V";
    QTest::newRow("journal side") << j << "Side:" << "Times New Roman 10" << 179.86 << 10.0 << "H";
    QTest::newRow("journal sidenr") << j << "1" << "Times New Roman 10" << 180.39 << 10.0 << "V";
    QTest::newRow("journal dato") << j << "20.03.2024" << "Times New Roman 10" << 199.70 << 14.23 << "H";
    QTest::newRow("journal periode") << j << "Periode: 01.03.2024 - 31.03.2024" << "Arial 10 kursiv" << 16.35 << 20.58
                                     << "V";
    QTest::newRow("journal Fakturanr:") << j << "Fakturanr:" << "Times New Roman 8 fet understreket" << 16.35 << 27.99
                                        << "V";
    QTest::newRow("journal Dato:") << j << "Dato:" << "Times New Roman 8 fet understreket" << 36.46 << 27.99 << "V";
    QTest::newRow("journal Mva-fri:") << j << "Mva-fri:" << "Times New Roman 8 fet understreket" << 136.20 << 27.99
                                      << "H";
    QTest::newRow("journal Brutto:") << j << "Brutto:" << "Times New Roman 8 fet understreket" << 199.70 << 27.99
                                     << "H";
    // Invoice 3 is the third detail row, 42.02 − 33.02 = 9.00 mm below the first row's top, which
    // is two rows of 4.50 mm.
    QTest::newRow("journal nummer") << j << "3" << "Times New Roman 8" << 16.35 << 42.02 << "V";
    QTest::newRow("journal kunde") << j << "10003 - Berg & Sønn" << "Times New Roman 8" << 54.45 << 42.02 << "V";
    QTest::newRow("journal netto") << j << "9.999,99" << "Times New Roman 8" << 157.37 << 42.02 << "H";
    // The sum line follows the three rows at 48.64 mm. Its brutto is 11.438,20, the March total of
    // fyllEksempel.
    QTest::newRow("journal sum") << j << "Sum totalt:" << "Times New Roman 8 fet" << 93.61 << 48.64 << "V";
    QTest::newRow("journal sum brutto") << j << "11.438,20" << "Times New Roman 8 fet" << 199.70 << 48.64 << "H";
    const QString k = QStringLiteral("Kundeliste");
    QTest::newRow("kunde tittel") << k << "Kundeliste" << "Arial 14 fet" << 16.35 << 12.12 << "V";
    QTest::newRow("kunde navn") << k << "Aune Bakeri" << "Arial 10 fet" << 16.35 << 23.50 << "V";
    QTest::newRow("kunde poststed") << k << "7010 Trondheim" << "Arial 10" << 16.35 << 36.20 << "V";
    QTest::newRow("kunde Telefaks:") << k << "Telefaks:" << "Arial 10" << 101.02 << 27.73 << "V";
    QTest::newRow("kunde e-post") << k << "post@example.no" << "Arial 10" << 115.83 << 31.96 << "V";
    QTest::newRow("kunde Kundenr:") << k << "Kundenr:" << "Arial 10" << 165.57 << 23.50 << "V";
    QTest::newRow("kunde kontonr") << k << "10001" << "Arial 10" << 181.45 << 23.50 << "V";
    // The payment terms stand right-aligned just left of the dg. unit, which starts at 188.86.
    QTest::newRow("kunde betbet") << k << "14" << "Arial 10" << 188.06 << 27.73 << "H";
    QTest::newRow("kunde dg.") << k << "dg." << "Arial 10" << 188.86 << 27.73 << "V";
    const QString p = QStringLiteral("Prisliste");
    QTest::newRow("pris tittel") << p << "Fjellbakeriet AS - Prisliste" << "Arial 14 fet" << 16.35 << 12.12 << "V";
    // The price list places its header differently from the journals: Side: sits lower, at 14.23
    // mm, and no print date is shown.
    QTest::newRow("pris side") << p << "Side:" << "Times New Roman 10" << 179.86 << 14.23 << "H";
    QTest::newRow("pris sidenr") << p << "1" << "Times New Roman 10" << 185.68 << 14.23 << "V";
    QTest::newRow("pris Pris:") << p << "Pris:" << "Times New Roman 10 fet understreket" << 173.78 << 23.76 << "H";
    QTest::newRow("pris inkl") << p << "Pris inkl mva:" << "Times New Roman 10 fet understreket" << 199.97 << 23.76
                               << "H";
    QTest::newRow("pris varenr") << p << "100" << "Times New Roman 10" << 16.35 << 29.05 << "V";
    QTest::newRow("pris varenavn") << p << "Grovbrød" << "Times New Roman 10" << 40.69 << 29.05 << "V";
    // Ware 1 has mva code 1, so 100,00 becomes 125,00 with mva.
    QTest::newRow("pris pris") << p << "100,00" << "Times New Roman 10" << 174.31 << 29.05 << "H";
    QTest::newRow("pris med mva") << p << "125,00" << "Times New Roman 10" << 199.71 << 29.05 << "H";
}

void TestListerapporter::plasseringer()
{
    QFETCH(QString, navn);
    QFETCH(QString, tekst);
    QFETCH(QString, skrift);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, justering);
    Listedata d;
    fyllEksempel(d);
    const Rapportsider s = lagOgGenerer(d, navn, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const Sideelement* e = finnTekst(s, tekst);
    QVERIFY2(e, qPrintable(tekst));
    QCOMPARE(e->skrift.navn(), skrift);
    // x is compared with ankerX within 0.005 mm, and the failure message prints the found value to
    // three decimals.
    QVERIFY2(qAbs(e->ankerX() - x) < 0.005, qPrintable(QString::number(e->ankerX(), 'f', 3)));
    QVERIFY2(qAbs(e->rect.top() - y) < 0.005, qPrintable(QString::number(e->rect.top(), 'f', 3)));
    // The alignment maps to a letter, H for right, S for centre and V for anything else, so it can
    // be compared with the data column.
    const QChar j = e->justering == Justering::Hoyre ? u'H' : e->justering == Justering::Senter ? u'S' : u'V';
    QCOMPARE(QString(j), justering);
}

void TestListerapporter::belopSkjaeresAldri_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("sum");
    QTest::addColumn<double>("venstre");
    QTest::addColumn<double>("hoyrekant");
    QTest::addColumn<bool>("klippes");
    const QString j = QStringLiteral("Fakturajournal");
    // These coordinates are relative to the band. Each money column box is 20.37 mm wide, e.g.
    // 126.20 − 105.83, and the sum band's boxes match the detail band's.
    QTest::newRow("mva-fri") << j << "mvafri" << false << 105.83 << 126.20 << false;
    QTest::newRow("netto") << j << "netto" << false << 127.00 << 147.37 << false;
    QTest::newRow("mva") << j << "mva" << false << 148.17 << 168.54 << false;
    QTest::newRow("brutto") << j << "brutto" << false << 169.33 << 189.70 << false;
    QTest::newRow("sum brutto") << j << "sumbrutto" << true << 169.33 << 189.70 << false;
    QTest::newRow("sum mva-fri") << j << "summvafri" << true << 105.83 << 126.20 << false;
    // The price list's boxes are wider: 164.31 − 142.88 = 21.43 mm and 189.71 − 166.16 = 23.55 mm.
    QTest::newRow("pris") << "Prisliste" << "pris" << false << 142.88 << 164.31 << false;
    QTest::newRow("pris med mva") << "Prisliste" << "prismedmva" << false << 166.16 << 189.71 << false;
    // Texts that are no money keep to their boxes and are cut at their edges.
    QTest::newRow("kunde") << j << "kunde" << false << 44.45 << 103.98 << true;
    QTest::newRow("varenavn") << "Prisliste" << "varenavn" << false << 30.69 << 142.08 << true;
}

// Amounts stand right-aligned in their columns' boxes, but a box never cuts an amount: one too
// long for its column runs over the box's left edge (the layout's part, tested with the layer)
// instead of losing its leading digits.
void TestListerapporter::belopSkjaeresAldri()
{
    QFETCH(QString, navn);
    QFETCH(QString, element);
    QFETCH(bool, sum);
    QFETCH(double, venstre);
    QFETCH(double, hoyrekant);
    QFETCH(bool, klippes);
    Listedata d;
    const std::unique_ptr<Rapport> r = LagListerapport(d.data, navn, Idag, Idag, Idag);
    // No page is generated. The element's layout is read by element name from the report's detail
    // band, or from its sum band for sum rows.
    const Element& e = (sum ? r->sum : r->detalj).element(element);
    QCOMPARE(e.klippes, klippes);
    QVERIFY(qAbs(e.venstre - venstre) < 0.005);
    QVERIFY(qAbs(e.venstre + e.bredde - hoyrekant) < 0.005);
    // Money is right-aligned and unclipped, while clipped texts are left-aligned.
    QCOMPARE(e.justering, klippes ? Justering::Venstre : Justering::Hoyre);
}

void TestListerapporter::bredSumSkrivesHelTilOret_data()
{
    QTest::addColumn<QString>("kolonne");
    QTest::addColumn<double>("venstre"); // the column's box, mm from the band's left edge
    QTest::addColumn<double>("hoyrekant");
    QTest::addColumn<QStringList>("rader");
    QTest::addColumn<QString>("sum");
    const QStringList store {QStringLiteral("9.999.999.999,99"), QStringLiteral("2.345.678.901,24")};
    const QStringList negative {QStringLiteral("-9.999.999.999,99"), QStringLiteral("-2.345.678.901,24")};
    const struct {
        const char* navn;
        double venstre;
        double hoyrekant;
    } kolonner[] = {{"mvafri", 105.83, 126.20}, {"netto", 127.00, 147.37}, {"mva", 148.17, 168.54},
                    {"brutto", 169.33, 189.70}};
    for (const auto& k : kolonner) {
        // Each of the four money columns gets a positive and a negative case.
        QTest::addRow("%s", k.navn) << k.navn << k.venstre << k.hoyrekant << store << "12.345.678.901,23";
        QTest::addRow("%s negativ", k.navn) << k.navn << k.venstre << k.hoyrekant << negative << "-12.345.678.901,23";
    }
}

// A journal whose total is wider than its column prints every digit of it to the øre: the sum
// stands right-aligned at the column's right edge and runs over the box's left edge, on the
// laid-out page and in the PDF.
void TestListerapporter::bredSumSkrivesHelTilOret()
{
    QFETCH(QString, kolonne);
    QFETCH(double, venstre);
    QFETCH(double, hoyrekant);
    QFETCH(QStringList, rader);
    QFETCH(QString, sum);
    Listedata d;
    for (int i = 0; i < rader.size(); ++i) {
        Listedata::Dokument f;
        f.ordrenr = 1 + i;
        f.fakturanr = 1 + i;
        f.fakturadato = QStringLiteral("2024-03-05");
        // The other three columns stay at 0,00, so only the chosen column carries large values.
        f.mvafri = f.netto = f.mva = f.brutto = QStringLiteral("0,00");
        // felt points at the field named by kolonne; any name not matched falls through to brutto.
        QString* felt = kolonne == QLatin1String("mvafri") ? &f.mvafri
            : kolonne == QLatin1String("netto")            ? &f.netto
            : kolonne == QLatin1String("mva")              ? &f.mva
                                                           : &f.brutto;
        *felt = rader.at(i);
        d.dokument(f);
    }
    const Rapportsider s = lagOgGenerer(d, QStringLiteral("Fakturajournal"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The page margin in mm: band coordinates plus Marg give page coordinates.
    constexpr qreal Marg = 10;

    // On the page: the whole text, uncut, right-aligned in the column's box, and wider than it.
    const Sideelement* e = finnTekst(s, sum);
    QVERIFY2(e, qPrintable(sumlinje(s).join(QLatin1Char('\n'))));
    QCOMPARE(e->skrift, times(8, true));
    QCOMPARE(e->justering, Justering::Hoyre);
    QVERIFY(e->klipp.isEmpty());
    // The element's rect is still the column box, with its right edge at Marg + hoyrekant, even
    // though the text is wider.
    QVERIFY(qAbs(e->rect.left() - (Marg + venstre)) < 0.005);
    QVERIFY(qAbs(e->rect.right() - (Marg + hoyrekant)) < 0.005);
    Rapportskrift::Skriftmetrikk metrikk;
    // The printed width is measured with the report font's metrics. It must exceed the box, or the
    // test would not cover an overflowing sum.
    const qreal bredde = metrikk.breddeMm(e->skrift, sum);
    QVERIFY2(bredde > e->rect.width(), qPrintable(QString::number(bredde)));
    for (const QString& rad : rader) {
        const Sideelement* r = finnTekst(s, rad);
        // Each row's own large amount must also be drawn without a clip.
        QVERIFY2(r && r->klipp.isEmpty(), qPrintable(rad));
    }

    // In the PDF: the sum's digits all there, ending at the column's right edge and beginning
    // left of the box. A neighbour's sum may stand close enough to be read as one word with it.
    const QString fil = d.fil(QStringLiteral("journal.pdf"));
    Rapportutskrift::skrivPdf(s, fil);
    QVERIFY2(pdfTekst(fil).contains(sum), qPrintable(pdfTekst(fil)));
    const QList<PdfOrd> ord = lesPdfOrd(fil);
    const auto ordet = std::find_if(ord.begin(), ord.end(), [&](const PdfOrd& o) {
        // A word qualifies if it ends with the sum and its top lies within 2 mm of the sum
        // element's top, since a neighbour's text may be glued on in front of it.
        return o.tekst.endsWith(sum) && qAbs(o.rect.top() - e->rect.top()) < 2;
    });
    QVERIFY(ordet != ord.end());
    // Its right edge must lie within 0.3 mm of the column's right edge on the page, and it must
    // start left of the box.
    QVERIFY2(qAbs(ordet->rect.right() - (Marg + hoyrekant)) < 0.3, qPrintable(QString::number(ordet->rect.right())));
    QVERIFY2(ordet->rect.left() < Marg + venstre, qPrintable(QString::number(ordet->rect.left())));
    // The width check only holds when the word is the sum alone; a merged word would be wider.
    if (ordet->tekst == sum)
        QVERIFY(qAbs(ordet->rect.width() - bredde) < 0.3);
}

void TestListerapporter::sidedumpStemmer_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("referanse");
    QTest::newRow("Fakturajournal") << "Fakturajournal" << "fakturajournal";
    QTest::newRow("Ordrejournal") << "Ordrejournal" << "ordrejournal";
    QTest::newRow("alle") << "Utestående fordringer, alle" << "utestaende_alle";
    QTest::newRow("forfalte") << "Utestående fordringer, forfalte" << "utestaende_forfalte";
    QTest::newRow("Kundeliste") << "Kundeliste" << "kundeliste";
    QTest::newRow("Prisliste") << "Prisliste" << "prisliste";
}

void TestListerapporter::sidedumpStemmer()
{
    QFETCH(QString, navn);
    QFETCH(QString, referanse);
    Listedata d;
    fyllEksempel(d);
    const Rapportsider s = lagOgGenerer(d, navn, QDate(2024, 3, 1), QDate(2024, 3, 31));
    QString feil;
    // The dump of all pages is compared with the reference text file. On a mismatch, feil carries
    // the message that is printed.
    QVERIFY2(stemmerMedReferanse(QStringLiteral("printing/referanser/%1.txt").arg(referanse), sidedump(s), &feil),
             qPrintable(feil));
}

void TestListerapporter::prislisteUtenInaktiveMedMva()
{
    Listedata d;
    // Ware 5 has no mva code, ware 6 is marked out of use and ware 7 is marked with 0. Code 99
    // matches no mva code.
    d.vare(1, QStringLiteral("A1"), QStringLiteral("Zebrakake"), QStringLiteral("100,00"), 1);
    d.vare(2, QStringLiteral("A2"), QStringLiteral("Ålebrød"), QStringLiteral("50,00"), 11);
    d.vare(3, QStringLiteral("A3"), QStringLiteral("Ærfuglegg"), QStringLiteral("19,99"), 12);
    d.vare(4, QStringLiteral("A4"), QStringLiteral("Østers"), QStringLiteral("10,00"), 99);
    d.vare(5, QStringLiteral("A5"), QStringLiteral("Brød uten kode"), QStringLiteral("8,00"), QVariant());
    d.vare(6, QStringLiteral("A6"), QStringLiteral("Avsluttet"), QStringLiteral("1,00"), 1, 1);
    d.vare(7, QStringLiteral("A7"), QStringLiteral("Aktiv med 0"), QStringLiteral("2,00"), 1, 0);
    const Rapportsider s = lagOgGenerer(d, QStringLiteral("Prisliste"));
    // Rows sort by name in Norwegian order, with Æ, Ø and Å after Z, not by ware number, and ware
    // 6 is missing. Unknown code 99 and the NULL code both add 25 %. 19,99 with 12 % gives
    // 22,3888, shown as 22,39, and 50,00 with 15 % gives 57,50. The page number line shares the
    // Times 10 font and comes first.
    QCOMPARE(linjer(s, times(10)), QStringList({
        QStringLiteral("Side: | 1"),
        QStringLiteral("A7 | Aktiv med 0 | 2,00 | 2,50"),
        QStringLiteral("A5 | Brød uten kode | 8,00 | 10,00"),
        QStringLiteral("A1 | Zebrakake | 100,00 | 125,00"),
        QStringLiteral("A3 | Ærfuglegg | 19,99 | 22,39"),
        QStringLiteral("A4 | Østers | 10,00 | 12,50"),
        QStringLiteral("A2 | Ålebrød | 50,00 | 57,50"),
    }));
}

void TestListerapporter::prisMedMva_data()
{
    QTest::addColumn<QString>("utpris");
    QTest::addColumn<int>("mvakode");
    QTest::addColumn<bool>("tomtBuffer");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("25 %") << "100,00" << 1 << false << "125,00";
    // 19,99 × 1,15 = 22,9885, which rounds to 22,99, and 0,05 × 1,12 = 0,056, which gives 0,06.
    QTest::newRow("15 %") << "19,99" << 11 << false << "22,99";
    QTest::newRow("12 %") << "0,05" << 12 << false << "0,06";
    // A code missing from the mva list falls back to the list's first rate, here 25 %.
    QTest::newRow("ukjent kode gir første") << "100,00" << 7 << false << "125,00";
    QTest::newRow("negativ pris") << "-40,00" << 1 << false << "-50,00";
    // 0,0001 × 1,25 = 0,000125, which rounds to 0,00 at two decimals.
    QTest::newRow("fire desimaler") << "0,0001" << 1 << false << "0,00";
    // With the mva code list emptied, the price comes back unchanged.
    QTest::newRow("ingen mva-koder") << "100,00" << 1 << true << "100,00";
    // A price this large also comes back unchanged instead of gaining 25 %.
    QTest::newRow("for stort") << "900.000.000.000.000,00" << 1 << false << "900.000.000.000.000,00";
}

void TestListerapporter::prisMedMva()
{
    QFETCH(QString, utpris);
    QFETCH(int, mvakode);
    QFETCH(bool, tomtBuffer);
    QFETCH(QString, tekst);
    Listedata d;
    // tomtBuffer empties the state's mva code list before the price is worked out.
    if (tomtBuffer)
        d.data.tilstand().Mvakodeliste.clear();
    const Belop pris = Trep_prisliste::prisMedMva(d.data.tilstand(), TekstTilBelop(utpris), mvakode);
    // Both sides pass through two-decimal text, so differences below the øre are not compared, and
    // the expected text is parsed the same way as the result.
    QCOMPARE(BelopTilTekst(pris, 2), BelopTilTekst(TekstTilBelop(tekst), 2));
}

void TestListerapporter::kundelisteAlleINavneorden()
{
    Listedata d;
    // The names start with upper and lower case letters and with Æ, Ø and Å, and the customers are
    // inserted out of number order.
    d.kunde(10004, QStringLiteral("Ås Gartneri"));
    d.kunde(10001, QStringLiteral("Zakariassen"));
    d.kunde(10003, QStringLiteral("Ærlig Handel"));
    d.kunde(10002, QStringLiteral("andersen"));
    d.kunde(10005, QStringLiteral("Øien"), QVariant());
    // A customer with nothing but a number still gets its place.
    Sporring q(d.data.db());
    // An address row with only Kontonr has no name, and it sorts first.
    q.setSql(QStringLiteral("insert into adresser (Kontonr) values (10006)"));
    q.exec();
    const Rapportsider s = lagOgGenerer(d, QStringLiteral("Kundeliste"));
    // Names sort with case ignored and with Æ, Ø and Å after Z. The nameless customer adds no bold
    // name line.
    QCOMPARE(linjer(s, arial(10, true)), QStringList({QStringLiteral("andersen"), QStringLiteral("Zakariassen"),
                                                       QStringLiteral("Ærlig Handel"), QStringLiteral("Øien"),
                                                       QStringLiteral("Ås Gartneri")}));
    QStringList kundenr;
    for (const QString& l : linjer(s, arial(10)))
        if (l.contains(QStringLiteral("Kundenr:")))
            kundenr << l.section(QStringLiteral(" | "), -1);
    // 10006 comes first, then the named customers in name order.
    QCOMPARE(kundenr, QStringList({"10006", "10002", "10001", "10003", "10005", "10004"}));
    // Payment terms never written leave the value out, not the unit.
    QVERIFY(linjer(s, arial(10)).contains(QStringLiteral("Storgata 1 | Telefaks: | 73 00 00 01 | Bet.bet: | dg.")));
}

void TestListerapporter::genereresLiktPaNytt_data()
{
    // Reuses the report names of sidedumpStemmer_data; nothing here fetches its referanse column.
    sidedumpStemmer_data();
}

void TestListerapporter::genereresLiktPaNytt()
{
    QFETCH(QString, navn);
    Listedata d;
    fyllEksempel(d);
    const std::unique_ptr<Rapport> r = LagListerapport(d.data, navn, QDate(2024, 3, 1), QDate(2024, 3, 31), Idag);
    QVERIFY(r);
    int sistMeldt = -1;
    // The progress callback's last reported value must be 100.
    const QString forste = sidedump(r->generer([&](int p) { sistMeldt = p; }));
    QCOMPARE(sistMeldt, 100);
    // Generating again from the same Rapport object must give the same dump, so a second call is
    // not affected by the first.
    QCOMPARE(sidedump(r->generer()), forste);
}

void TestListerapporter::pdfLesesTilbake_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QStringList>("tekster");
    QTest::newRow("Fakturajournal")
        << "Fakturajournal"
        << QStringList({"Fakturajournal", "Periode: 01.03.2024 - 31.03.2024", "10002 - Øvre Bryggeri", "-100,00",
                        "Sum totalt:", "11.438,20"});
    QTest::newRow("Ordrejournal") << "Ordrejournal" << QStringList({"Ordrenr:", "4", "10001 - Aune Bakeri", "125,00"});
    QTest::newRow("alle") << "Utestående fordringer, alle"
                          << QStringList({"Utestående fordringer, alle", "Forfall:", "01.04.2024", "10.000,00"});
    QTest::newRow("forfalte") << "Utestående fordringer, forfalte"
                              << QStringList({"Utestående fordringer, forfalte", "15.03.2024", "1.538,20"});
    QTest::newRow("Kundeliste") << "Kundeliste"
                                << QStringList({"Kundeliste", "Berg & Sønn", "Øvre Bryggeri", "post@example.no",
                                                "Bet.bet:"});
    QTest::newRow("Prisliste") << "Prisliste"
                               << QStringList({"Fjellbakeriet AS - Prisliste", "Pris inkl mva:", "Grovbrød",
                                               "100,00", "125,00", "22,99"});
}

void TestListerapporter::pdfLesesTilbake()
{
    QFETCH(QString, navn);
    QFETCH(QStringList, tekster);
    Listedata d;
    fyllEksempel(d);
    const Rapportsider s = lagOgGenerer(d, navn, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QString fil = d.fil(QStringLiteral("rapport.pdf"));
    Rapportutskrift::skrivPdf(s, fil);
    const QString tekst = pdfTekst(fil);
    // Empty text means pdftotext is missing, timed out or read nothing, and the test fails instead
    // of passing with no text checked.
    QVERIFY2(!tekst.isEmpty(), "pdftotext leste ingenting");
    for (const QString& t : tekster)
        QVERIFY2(tekst.contains(t), qPrintable(t + QStringLiteral(" mangler i:\n") + tekst));
}

// Generates main() for the test class; the .moc include builds the meta code for a Q_OBJECT class
// declared in a .cpp.
QTEST_MAIN(TestListerapporter)
#include "tst_listerapporter.moc"
