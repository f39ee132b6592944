/*
 * Checks that every reading helper runs its own query, so a caller can loop over invoices and call
 * any helper per row without cutting the loop short. Each test row pairs one helper with the three
 * answers it must give for invoices 1001, 1002 and 1003. The loop runs twice, once on a query of
 * its own and once on the data module's shared Query1. Both passes must visit all three invoices
 * and collect exactly the expected answers.
 */
#include "fikstur.h"

#include "core/ordrelagring.h"
#include "mainwindow/listeuthenting.h"
#include "registers/kunderegister.h"
#include "registers/vareregister.h"
#include "setup/selgerregister.h"

#include <QtTest>

#include <functional>

namespace {

// One row of the outer loop: an invoice with its customer and seller.
struct Faktura {
    // Field order matches the loop query's columns and the brace initialiser in hjelperILokke.
    int ordrenr = 0;
    int fakturanr = 0;
    int kundenr = 0;
    // Holds a seller number, which the AntallLinjerForVare row also passes as an item id.
    int selger = 0;
};

using Hjelper = std::function<QString(TData&, const Faktura&)>;

} // namespace

// Lets a std::function be stored in a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Hjelper)

// Every function that reads makes its own query, so a caller can loop over one result and call
// any of them for each row: both loops end with their own rows.
class TestNestetLesing : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;

    // Inserts an invoiced order with fixed date and totals, plus one line for each of the two
    // items, so every invoice has exactly one line of item 1 and one of item 2.
    void faktura(int ordrenr, int fakturanr, int kundenr, int selger)
    {
        m_mappe->kjor(QStringLiteral("insert into ordre (Ordrenr, Kundenr, Selger, Fakturanr, Fakturadato, Netto, Mva, "
                                     "Brutto) values (:o, :k, :s, :f, '2024-03-01', 1000000, 250000, 1250000)"),
                      { { "o", ordrenr }, { "k", kundenr }, { "s", selger }, { "f", fakturanr } });
        m_mappe->kjor(QStringLiteral("insert into ordrelinjer (Ordrenr, Vareid, Varenr, Antall, Pris) values "
                                     "(:o, 1, '100', 10000, 450000), (:o, 2, '200', 20000, 990000)"),
                      { { "o", ordrenr } });
    }

private slots:
    void init()
    {
        // A fresh fixture per test function keeps rows from one data row out of the next.
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->kunde(10001, QStringLiteral("Aune"));
        m_mappe->kunde(10002, QStringLiteral("Berg"));
        m_mappe->kunde(10003, QStringLiteral("Dahl"));
        m_mappe->vare(1, QStringLiteral("100"), QStringLiteral("Brød"), qint64(450000));
        m_mappe->vare(2, QStringLiteral("200"), QStringLiteral("Ost"), qint64(990000));
        // The sellers are added through the data module, so its tables are opened first.
        m_mappe->data.OpenTables();
        // The helper answers take these two as sellers 1 and 2: Per for invoices 1001 and 1003,
        // Kari for 1002.
        LeggTilSelger(m_mappe->data, { QStringLiteral("Per"), {}, {}, {}, {} });
        LeggTilSelger(m_mappe->data, { QStringLiteral("Kari"), {}, {}, {}, {} });
        faktura(1, 1001, 10002, 1);
        faktura(2, 1002, 10001, 2);
        faktura(3, 1003, 10002, 1);
        // Order 4 has no invoice number, so the loop query's fakturanr > 0 leaves it out; it still
        // counts towards customer 10003.
        m_mappe->kjor(QStringLiteral("insert into ordre (Ordrenr, Kundenr, Selger) values (4, 10003, 2)"));
    }
    void cleanup()
    {
        m_mappe.reset();
    }

    void hjelperILokke_data()
    {
        QTest::addColumn<Hjelper>("hjelper");
        QTest::addColumn<QStringList>("svar"); // what the helper gives for invoices 1001, 1002 and 1003

        // Invoices 1001 and 1003 belong to 10002 (Berg) and 1002 to 10001 (Aune).
        QTest::newRow("LesKunde") << Hjelper([](TData& d, const Faktura& f) { return LesKunde(d, f.kundenr)->navn; })
                                  << QStringList { "Berg", "Aune", "Berg" };
        QTest::newRow("SokKunder") << Hjelper([](TData& d, const Faktura& f) {
            QStringList navn;
            // "un" matches only Aune and "rg" only Berg, so each search yields exactly one name.
            for (const Kundetreff& t : SokKunder(d, f.kundenr == 10001 ? QStringLiteral("un") : QStringLiteral("rg")))
                navn << t.navn;
            return navn.join(QLatin1Char(','));
        }) << QStringList { "Berg", "Aune", "Berg" };
        QTest::newRow("KunderMedNavn") << Hjelper([](TData& d, const Faktura& f) {
            const QVector<int> nr = KunderMedNavn(d, LesKunde(d, f.kundenr)->navn);
            return nr.size() == 1 ? QString::number(nr.first()) : QStringLiteral("feil");
        }) << QStringList { "10002", "10001", "10002" };
        // Customer 10002 has orders 1 and 3, and 10001 only order 2.
        QTest::newRow("AntallDokumenterForKunde") << Hjelper([](TData& d, const Faktura& f) {
            return QString::number(AntallDokumenterForKunde(d, f.kundenr));
        }) << QStringList { "2", "1", "2" };
        // The result does not depend on the row; with customers up to 10003 it stays 10004
        // throughout.
        QTest::newRow("FinnNesteKontonr") << Hjelper([](TData& d, const Faktura&) {
            return QString::number(FinnNesteKontonr(d));
        }) << QStringList { "10004", "10004", "10004" };
        QTest::newRow("SokVarer") << Hjelper([](TData& d, const Faktura& f) {
            QStringList navn;
            // Seller 1 searches "ø", which matches Brød by name; seller 2 searches "200", which
            // matches Ost by item number.
            for (const Varetreff& t : SokVarer(d, f.selger == 1 ? QStringLiteral("ø") : QStringLiteral("200")))
                navn << t.varenavn + QLatin1Char(' ') + QString::number(t.utpris.titusendeler());
            return navn.join(QLatin1Char(','));
        }) << QStringList { "Brød 450000", "Ost 990000", "Brød 450000" };
        // With seller 1 or 2 as the item id, each item has one line on each of the three invoices,
        // so both give 3.
        QTest::newRow("AntallLinjerForVare") << Hjelper([](TData& d, const Faktura& f) {
            return QString::number(AntallLinjerForVare(d, f.selger));
        }) << QStringList { "3", "3", "3" };
        QTest::newRow("SelgerHarDokumenter og LesSelger") << Hjelper([](TData& d, const Faktura& f) {
            return LesSelger(d, f.selger)->navn + (SelgerHarDokumenter(d, f.selger) ? QStringLiteral(" har") : QString());
        }) << QStringList { "Per har", "Kari har", "Per har" };
        QTest::newRow("OrdrenrForFaktura") << Hjelper([](TData& d, const Faktura& f) {
            // Subtracting the row's own order number turns a correct lookup into 0 for every row.
            return QString::number(OrdrenrForFaktura(d, f.fakturanr) - f.ordrenr);
        }) << QStringList { "0", "0", "0" };
        QTest::newRow("HentOrdrerader") << Hjelper([](TData& d, const Faktura& f) {
            // The three rows are the three invoiced orders. valgt is the position of the current
            // order: orders 1, 2 and 3 give 0, 1 and 2.
            const Listeutvalg u = HentOrdrerader(d, true, Fakturafilter::Alle, f.ordrenr, QDate(2024, 3, 2));
            return QStringLiteral("%1 rader, valgt %2").arg(u.rader.antall()).arg(u.valgt);
        }) << QStringList { "3 rader, valgt 0", "3 rader, valgt 1", "3 rader, valgt 2" };
        QTest::newRow("HentKunderader og HentVarerader") << Hjelper([](TData& d, const Faktura& f) {
            // Berg is at position 1 among the customers and Aune at 0; item 2 is always at 1.
            return QStringLiteral("%1 %2").arg(HentKunderader(d, f.kundenr).valgt).arg(HentVarerader(d, 2).valgt);
        }) << QStringList { "1 1", "0 1", "1 1" };
    }

    // The invoices in a loop, and for each one a helper that runs its own query. The loop runs
    // once on a query of its own and once on the data module's Query1, which no helper may touch.
    void hjelperILokke()
    {
        // One run per data row; the helper is called inside both passes.
        QFETCH(Hjelper, hjelper);
        QFETCH(QStringList, svar);
        // The first pass uses a local query; the second uses Query1, which proves no helper reuses
        // or closes it.
        for (const bool felles : { false, true }) {
            // Constructed anew for each pass, so the second pass starts from an unused local
            // query.
            Sporring egen(m_mappe->data.db());
            Sporring& q = felles ? m_mappe->data.Query1 : egen;
            // Only invoiced orders, in invoice-number order, so the collected answers line up with
            // svar.
            q.setSql(QStringLiteral("select ordrenr, fakturanr, kundenr, selger from ordre where fakturanr > 0 "
                                    "order by fakturanr"));
            QList<int> fakturaer;
            QStringList fikk;
            // If a helper disturbed q, the loop would end early and fakturaer would come out
            // short.
            for (q.open(); !q.eof(); q.next()) {
                const Faktura f { static_cast<int>(q.asInt(QStringLiteral("ordrenr"))),
                                  static_cast<int>(q.asInt(QStringLiteral("fakturanr"))),
                                  static_cast<int>(q.asInt(QStringLiteral("kundenr"))),
                                  static_cast<int>(q.asInt(QStringLiteral("selger"))) };
                fakturaer << f.fakturanr;
                fikk << hjelper(m_mappe->data, f);
            }
            // Closed before the comparisons, because a failing QCOMPARE returns at once and would
            // leave Query1 open.
            q.close();
            // Checked before the answers, so a cut-short loop shows up as missing invoices.
            QCOMPARE(fakturaer, (QList<int> { 1001, 1002, 1003 }));
            QCOMPARE(fikk, svar);
        }
    }
};

// Expands to main(), which builds the application object and runs every slot of TestNestetLesing.
QTEST_MAIN(TestNestetLesing)
#include "tst_nestetlesing.moc"
