/*
 * Tests the document search at three levels: SokDokumenter and the helpers MerkeFor, ValgFor and
 * AntallTreffTekst as plain functions, Dokumentmodell as the model that reads hits in blocks, and
 * TFakturaHentSkjerm as the dialog, driven by direct calls and events rather than exec(). init
 * fills a fresh Ordretestdata with ten documents covering orders with no or zero invoice number,
 * paid, credited and credit-note invoices, names with Norwegian letters, quotes and percent signs,
 * and one with no name. Large result sets come from mange, which inserts many rows in one SQL
 * statement. Every search uses the fixed date Idag, so the overdue marks do not depend on the
 * clock.
 */
#include "core/tdata.h"
#include "orders/dokumentmodell.h"
#include "orders/dokumentsok.h"
#include "orders/ordretestdata.h"
#include "orders/tfakturahentskjerm.h"
#include "platform/beloptekst.h"
#include "platform/database.h"
#include "platform/meldinger.h"
#include "platform/tekstboks.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

// Declared so the enum types can serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Dokumentmerke)
Q_DECLARE_METATYPE(Dokumentvisning)

namespace {
// Every fixture invoice is dated 01.03.2011 with 14 days to pay, so it falls due 15.03.2011; on
// this date the unpaid ones are overdue.
const QDate Idag(2011, 3, 16);
}

// The document search: the query with its bound pattern and number, the marks, which list shows
// a chosen document, and the dialog driven without exec().
class TestDokumentsok : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

    TData& data() { return m_t->data(); }

    // One fixture document; a null fakturanr makes it an order, and so does 0 (see
    // visningForValgt).
    struct Dok {
        int ordrenr;
        QVariant fakturanr;
        QVariant navn;
        bool betalt = false;
        bool kreditert = false;
        bool kreditnota = false;
    };

    void dokument(const Dok& d)
    {
        Tabell& o = data().Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), d.ordrenr);
        o.setValue(QStringLiteral("Fakturanr"), d.fakturanr);
        o.setValue(QStringLiteral("Kundenavn"), d.navn);
        // The customer number follows the order number, so document 2 shows 10002.
        o.setValue(QStringLiteral("Kundenr"), 10000 + d.ordrenr);
        o.setValue(QStringLiteral("Fakturadato"), QDate(2011, 3, 1));
        o.setValue(QStringLiteral("Betbet"), 14);
        // Amounts are stored in ten-thousandths, as TekstTilBelop gives them; every fixture
        // document shows 1.000,00, 250,00 and 1.250,00.
        o.setValue(QStringLiteral("Netto"), TekstTilBelop(QStringLiteral("1000")).titusendeler());
        o.setValue(QStringLiteral("Mva"), TekstTilBelop(QStringLiteral("250")).titusendeler());
        o.setValue(QStringLiteral("Brutto"), TekstTilBelop(QStringLiteral("1250")).titusendeler());
        o.setValue(QStringLiteral("Betalt"), d.betalt);
        // The credit flags are written only when asked for.
        if (d.kreditert)
            o.setValue(QStringLiteral("Kreditert"), true);
        if (d.kreditnota)
            o.setValue(QStringLiteral("Kreditnota"), true);
        o.post();
    }

    // `antall` documents numbered from 1001, invoices with the same numbers, named "Masse <nr>",
    // in one statement.
    void mange(int antall)
    {
        // The recursive CTE counts i from 1001 to 1000 + antall, so mange(300) gives 1001 to 1300.
        // Amounts scale with i in ten-thousandths: 1001 has a gross of 1001 × 12500 = 12 512 500,
        // read back as 1251,25. i % 2 marks odd numbers paid, and the date 10.03.2011 with 14 days
        // makes the others due 24.03.2011, after Idag, so they carry no mark.
        data().db().kjorSkript(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO ordre (Ordrenr, Fakturanr, Fakturadato, Kundenr, Kundenavn, Netto, Mva, Brutto, "
                           "Betalt, BetBet) SELECT i, i, '2011-03-10', 20000 + i, 'Masse ' || i, i * 10000, i * 2500, "
                           "i * 12500, i % 2, 14 FROM n")
                .arg(1000 + antall));
    }

    static QString celle(const QAbstractItemModel* modell, int rad, int kolonne, int rolle = Qt::DisplayRole)
    {
        return modell->index(rad, kolonne).data(rolle).toString();
    }
    static Qt::Alignment justering(const QAbstractItemModel* modell, int rad, int kolonne)
    {
        return qvariant_cast<Qt::Alignment>(modell->index(rad, kolonne).data(Qt::TextAlignmentRole));
    }
    // Renders the column-0 icon at 16×16 so it can be compared pixel for pixel with the dot icons.
    static QImage bilde(const QAbstractItemModel* modell, int rad)
    {
        return qvariant_cast<QIcon>(modell->index(rad, 0).data(Qt::DecorationRole)).pixmap(16, 16).toImage();
    }
    static int valgtRad(const QTreeView* liste)
    {
        const QModelIndexList valgte = liste->selectionModel()->selectedRows();
        // Gives -1 unless exactly one row is selected.
        return valgte.size() == 1 ? valgte.front().row() : -1;
    }

    static QList<int> ordrenumre(const QList<Dokumenttreff>& treff)
    {
        QList<int> nr;
        for (const Dokumenttreff& t : treff)
            nr << t.ordrenr;
        return nr;
    }

private slots:
    void initTestCase()
    {
        // Registered at run time as well, before any test function runs.
        qRegisterMetaType<Dokumentmerke>();
        qRegisterMetaType<Dokumentvisning>();
    }
    void init()
    {
        m_t = std::make_unique<Ordretestdata>();
        dokument({ 1, QVariant(), QStringLiteral("Ola Hansen") });
        dokument({ 2, 10, QStringLiteral("HANSEN AS") });
        dokument({ 3, 11, QStringLiteral("Kari hansen"), true });
        dokument({ 57, 0, QStringLiteral("Per Olsen") });
        dokument({ 5, 57, QStringLiteral("Nils Berg") });
        dokument({ 6, 12, QStringLiteral("Firma 57 AS") });
        dokument({ 7, 13, QStringLiteral("Bøe & Søn 10"), false, true });
        dokument({ 8, 14, QVariant() });
        dokument({ 9, 15, QStringLiteral("O'Brien 100%"), false, false, true });
        dokument({ 11, 16, QStringLiteral("Ærlig Åse") });
    }
    void cleanup()
    {
        m_t.reset();
    }

    void sok_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QList<int>>("forventet");
        // Documents 1 to 3 contain "hansen" in some case; the order with no invoice number sorts
        // first.
        const QList<int> hansen { 1, 2, 3 };
        QTest::newRow("hansen") << QStringLiteral("hansen") << hansen;
        // Case is ignored and surrounding blanks are trimmed.
        QTest::newRow("HaNsEn med blanke") << QStringLiteral("  HaNsEn ") << hansen;
        // "57" matches order 57's number, the name "Firma 57 AS" and invoice 57 on order 5; orders
        // sort first, then invoice 12 before 57.
        QTest::newRow("57: navn, faktura og ordre") << QStringLiteral("57") << QList<int> { 57, 6, 5 };
        // Numbers match whole: "0" finds neither order 57's invoice number 0 nor invoice 10, only
        // the names containing a 0.
        QTest::newRow("0 bare navn") << QStringLiteral("0") << QList<int> { 7, 9 };
        QTest::newRow("0 med blanke") << QStringLiteral(" 0 ") << QList<int> { 7, 9 };
        // An empty text lists orders first, then invoices by number; document 8, the one with no
        // name, is not in the list.
        QTest::newRow("tom") << QString() << QList<int> { 1, 57, 2, 3, 6, 7, 9, 11, 5 };
        // The quote and the percent sign are matched as themselves, so only "O'Brien 100%" hits.
        QTest::newRow("apostrof") << QStringLiteral("'") << QList<int> { 9 };
        QTest::newRow("prosent som tegn") << QStringLiteral("%") << QList<int> { 9 };
        // The underscore and the backslash are taken literally too, and no name holds them.
        QTest::newRow("understrek som tegn") << QStringLiteral("_") << QList<int> {};
        QTest::newRow("skråstrek") << QStringLiteral("\\") << QList<int> {};
        QTest::newRow("norske bokstaver") << QStringLiteral("åse") << QList<int> { 11 };
        QTest::newRow("øe") << QStringLiteral("BØE") << QList<int> { 7 };
        QTest::newRow("ingen treff") << QStringLiteral("zzz") << QList<int> {};
        // The text is bound as a value rather than spliced into the SQL, so it simply matches
        // nothing.
        QTest::newRow("SQL i teksten") << QStringLiteral("x' or 1=1 --") << QList<int> {};
    }
    void sok()
    {
        QFETCH(QString, tekst);
        QFETCH(QList<int>, forventet);
        QCOMPARE(ordrenumre(SokDokumenter(data(), tekst, Idag)), forventet);
    }

    void treffetsFelt()
    {
        const QList<Dokumenttreff> treff = SokDokumenter(data(), QStringLiteral("hansen"), Idag);
        QCOMPARE(treff.size(), 3);
        // The order's missing invoice number reads as 0 and its date as invalid, although a date
        // is stored.
        QCOMPARE(treff[0].fakturanr, 0);
        QVERIFY(!treff[0].fakturadato.isValid());
        QCOMPARE(treff[0].merke, Dokumentmerke::Ingen); // an order gets no mark, however old
        QCOMPARE(treff[1].fakturanr, 10);
        QCOMPARE(treff[1].fakturadato, QDate(2011, 3, 1));
        QCOMPARE(treff[1].kundenr, 10002);
        QCOMPARE(treff[1].kundenavn, QStringLiteral("HANSEN AS"));
        QCOMPARE(treff[1].brutto, TekstTilBelop(QStringLiteral("1250")));
        // Invoice 10 fell due 15.03.2011, so on Idag it is overdue; invoice 11 is paid.
        QCOMPARE(treff[1].merke, Dokumentmerke::Forfalt);
        QCOMPARE(treff[2].merke, Dokumentmerke::Betalt);
    }

    void forfaltFraDagenEtter_data()
    {
        QTest::addColumn<QDate>("idag");
        QTest::addColumn<Dokumentmerke>("merke");
        // Due 15.03.2011: not overdue on that day, overdue from the next.
        QTest::newRow("15.03.2011") << QDate(2011, 3, 15) << Dokumentmerke::Ingen;
        QTest::newRow("16.03.2011") << QDate(2011, 3, 16) << Dokumentmerke::Forfalt;
        QTest::newRow("01.03.2011") << QDate(2011, 3, 1) << Dokumentmerke::Ingen;
    }
    void forfaltFraDagenEtter()
    {
        QFETCH(QDate, idag);
        QFETCH(Dokumentmerke, merke);
        // MerkeFor takes the paid flag, invoice number, date, days to pay and today; paid gives
        // Betalt whatever the date, and invoice number 0 gives no mark.
        QCOMPARE(MerkeFor(false, 10, QDate(2011, 3, 1), 14, idag), merke);
        // The search gives the same mark as MerkeFor for the invoice of HANSEN AS.
        const QList<Dokumenttreff> treff = SokDokumenter(data(), QStringLiteral("HANSEN AS"), idag);
        QCOMPARE(treff.size(), 1);
        QCOMPARE(treff[0].merke, merke);
        QCOMPARE(MerkeFor(true, 10, QDate(2011, 3, 1), 14, idag), Dokumentmerke::Betalt);
        QCOMPARE(MerkeFor(false, 0, QDate(2011, 3, 1), 14, idag), Dokumentmerke::Ingen);
    }

    void visningForValgt_data()
    {
        QTest::addColumn<int>("ordrenr");
        QTest::addColumn<Dokumentvisning>("visning");
        // An unpaid invoice opens in the unpaid list; paid, credited and credit-note invoices in
        // the list of all invoices; orders, also with invoice number 0, in the order list.
        QTest::newRow("ubetalt faktura") << 2 << Dokumentvisning::UbetalteFakturaer;
        QTest::newRow("betalt faktura") << 3 << Dokumentvisning::AlleFakturaer;
        QTest::newRow("kreditert faktura") << 7 << Dokumentvisning::AlleFakturaer;
        QTest::newRow("kreditnota") << 9 << Dokumentvisning::AlleFakturaer;
        QTest::newRow("ordre") << 1 << Dokumentvisning::Ordrer;
        QTest::newRow("ordre med fakturanr 0") << 57 << Dokumentvisning::Ordrer;
    }
    void visningForValgt()
    {
        QFETCH(int, ordrenr);
        QFETCH(Dokumentvisning, visning);
        // Looks the document up in the empty search, which holds every document used here.
        for (const Dokumenttreff& t : SokDokumenter(data(), QString(), Idag))
            if (t.ordrenr == ordrenr) {
                const Dokumentvalg v = ValgFor(t);
                QCOMPARE(v.ordrenr, ordrenr);
                QCOMPARE(v.fakturanr, t.fakturanr);
                QCOMPARE(v.visning, visning);
                return;
            }
        // Reached only if the document was not in the result.
        QFAIL("dokumentet ble ikke funnet");
    }

    void dialogensOppsett()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        QCOMPARE(skjerm.windowTitle(), QStringLiteral("Hente en faktura"));
        // The keyword box takes at most 50 characters.
        QCOMPARE(Tekstboks::grense(skjerm.keyword()), 50);
        QCOMPARE(skjerm.Button1()->text(), QStringLiteral("&Søk"));
        QCOMPARE(skjerm.Button2()->text(), QStringLiteral("&OK"));
        QCOMPARE(skjerm.Button3()->text(), QStringLiteral("&Avbryt"));
        QVERIFY(skjerm.Button1()->isDefault());
        QVERIFY(!skjerm.Button2()->isEnabled());
        // The list stays hidden until the first search.
        QVERIFY(skjerm.OrdreListe()->isHidden());
        const QStringList titler { "Faktura", "Dato", "Kundenr.", "Kunde", "Ordre", "Netto", "Mva", "Totalt" };
        const QList<int> bredder { 70, 80, 100, 250, 70, 80, 80, 80 };
        const QAbstractItemModel* modell = skjerm.OrdreListe()->model();
        QCOMPARE(modell, skjerm.modell());
        QCOMPARE(modell->columnCount(), titler.size());
        for (int k = 0; k < titler.size(); ++k) {
            QCOMPARE(modell->headerData(k, Qt::Horizontal).toString(), titler[k]);
            QCOMPARE(skjerm.OrdreListe()->columnWidth(k), bredder[k]);
        }
        // The net amount header is right-aligned, the customer name header is not.
        QVERIFY(qvariant_cast<Qt::Alignment>(modell->headerData(5, Qt::Horizontal, Qt::TextAlignmentRole)) & Qt::AlignRight);
        QVERIFY(!(qvariant_cast<Qt::Alignment>(modell->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole)) & Qt::AlignRight));
        QVERIFY(skjerm.antallTreff()->isHidden());
    }

    void dialogensSokOgValg()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("hansen"));
        skjerm.Button1Click();
        QTreeView* liste = skjerm.OrdreListe();
        const QAbstractItemModel* modell = liste->model();
        QVERIFY(!liste->isHidden());
        // After a search the list shows, the first row is both selected and current, and "&OK"
        // takes over as default.
        QCOMPARE(modell->rowCount(), 3);
        QCOMPARE(valgtRad(liste), 0);
        QCOMPARE(liste->currentIndex().row(), 0);
        QVERIFY(skjerm.Button2()->isEnabled());
        QVERIFY(skjerm.Button2()->isDefault());
        QVERIFY(!skjerm.Button1()->isDefault());
        QVERIFY(!skjerm.antallTreff()->isHidden());
        QCOMPARE(skjerm.antallTreff()->text(), QStringLiteral("3 treff"));

        // Row 1 is document 2: invoice 10, customer 10002, amounts with dot thousands and comma
        // decimals.
        const QStringList forventet { "10", "01.03.2011", "10002", "HANSEN AS", "2", "1.000,00", "250,00", "1.250,00" };
        for (int k = 0; k < forventet.size(); ++k)
            QCOMPARE(celle(modell, 1, k), forventet[k]);
        QVERIFY(justering(modell, 1, 5) & Qt::AlignRight);
        QVERIFY(!(justering(modell, 1, 3) & Qt::AlignRight));
        const QImage rod = QIcon(QStringLiteral(":/icons/dot-rod.png")).pixmap(16, 16).toImage();
        const QImage gronn = QIcon(QStringLiteral(":/icons/dot-gronn.png")).pixmap(16, 16).toImage();
        QVERIFY(!rod.isNull() && !gronn.isNull());
        QCOMPARE(bilde(modell, 1), rod);   // overdue
        QCOMPARE(bilde(modell, 2), gronn); // paid
        // Row 0 is order 1: it gets a blank icon of the same size, number 0 and an empty date.
        QVERIFY(!bilde(modell, 0).isNull()); // an order has no mark, but room for one
        QVERIFY(bilde(modell, 0) != rod && bilde(modell, 0) != gronn);
        QCOMPARE(celle(modell, 0, 0), QStringLiteral("0"));
        QCOMPARE(celle(modell, 0, 1), QString());

        // Focus into the search box makes "&Søk" the default again.
        QFocusEvent inn(QEvent::FocusIn);
        // Sent directly, so no window needs to be shown.
        QApplication::sendEvent(skjerm.keyword(), &inn);
        QVERIFY(skjerm.Button1()->isDefault());
        QVERIFY(!skjerm.Button2()->isDefault());

        // Selecting row 2 (order 3, invoice 11, paid) and pressing "&OK" accepts with that choice
        // in valg().
        liste->setCurrentIndex(modell->index(2, 0));
        QCOMPARE(valgtRad(liste), 2);
        skjerm.Button2Click();
        QCOMPARE(skjerm.result(), int(QDialog::Accepted));
        const std::optional<Dokumentvalg> valg = skjerm.valg();
        QVERIFY(valg.has_value());
        QCOMPARE(valg->ordrenr, 3);
        QCOMPARE(valg->fakturanr, 11);
        QCOMPARE(valg->visning, Dokumentvisning::AlleFakturaer);
    }

    void dobbeltklikkVelger()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("57"));
        skjerm.Button1Click();
        QTreeView* liste = skjerm.OrdreListe();
        QCOMPARE(liste->model()->rowCount(), 3);
        liste->setCurrentIndex(liste->model()->index(2, 0));
        // The signal is emitted directly; the choice is order 5 with invoice 57, unpaid, so it
        // opens in the unpaid list.
        emit liste->doubleClicked(liste->model()->index(2, 0));
        QCOMPARE(skjerm.result(), int(QDialog::Accepted));
        QCOMPARE(skjerm.valg()->fakturanr, 57);
        QCOMPARE(skjerm.valg()->visning, Dokumentvisning::UbetalteFakturaer);
    }

    // Return in the list goes to the dialog, whose default button is "&OK" while a row is
    // selected; Down moves the selection as in any list.
    void tasterIListen()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.show();
        skjerm.activateWindow();
        // Key clicks need an active window with focus.
        QVERIFY(QTest::qWaitForWindowActive(&skjerm));
        skjerm.keyword()->setText(QStringLiteral("hansen"));
        skjerm.Button1Click();
        QTreeView* liste = skjerm.OrdreListe();
        // A search with hits moves the focus into the list.
        QCOMPARE(QApplication::focusWidget(), liste);
        QTest::keyClick(liste, Qt::Key_Down);
        // Down goes from row 0 to 1, End to the last of the three rows.
        QCOMPARE(valgtRad(liste), 1);
        QTest::keyClick(liste, Qt::Key_End);
        QCOMPARE(valgtRad(liste), 2);
        // Return accepts through the default "&OK".
        QTest::keyClick(liste, Qt::Key_Return);
        QCOMPARE(skjerm.result(), int(QDialog::Accepted));
        QCOMPARE(skjerm.valg()->ordrenr, 3);
    }

    void ingenTreffHolderDialogenApen()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("hansen"));
        skjerm.Button1Click();
        // A second search with no hits clears the earlier list and its selection, hides the count,
        // disables "&OK" and hands the default back to "&Søk".
        skjerm.keyword()->setText(QStringLiteral("finnes ikke"));
        skjerm.Button1Click();
        QCOMPARE(skjerm.OrdreListe()->model()->rowCount(), 0);
        QVERIFY(!skjerm.OrdreListe()->selectionModel()->hasSelection());
        QVERIFY(skjerm.antallTreff()->isHidden());
        QVERIFY(!skjerm.Button2()->isEnabled());
        QVERIFY(skjerm.Button1()->isDefault());
        // The keyword is left selected, so the next typing replaces it.
        QCOMPARE(skjerm.keyword()->selectedText(), QStringLiteral("finnes ikke"));
        // With no hit, "&OK" leaves the result at Rejected and valg() empty.
        skjerm.Button2Click();
        QCOMPARE(skjerm.result(), int(QDialog::Rejected));
        QVERIFY(!skjerm.valg().has_value());
    }
    void modellensTekster_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("rader");
        QTest::addColumn<QString>("merker"); // per row: - none, B paid, F overdue
        // Cells joined by "|": invoice, date, customer number, name, order, net, VAT, total; an
        // order shows 0 and an empty date.
        QTest::newRow("57: ordre, navn og faktura")
            << QStringLiteral("57")
            << QStringList { "0||10057|Per Olsen|57|1.000,00|250,00|1.250,00",
                             "12|01.03.2011|10006|Firma 57 AS|6|1.000,00|250,00|1.250,00",
                             "57|01.03.2011|10005|Nils Berg|5|1.000,00|250,00|1.250,00" }
            << QStringLiteral("-FF");
        QTest::newRow("hansen")
            << QStringLiteral("hansen")
            << QStringList { "0||10001|Ola Hansen|1|1.000,00|250,00|1.250,00",
                             "10|01.03.2011|10002|HANSEN AS|2|1.000,00|250,00|1.250,00",
                             "11|01.03.2011|10003|Kari hansen|3|1.000,00|250,00|1.250,00" }
            << QStringLiteral("-FB");
        // Document 8 is found by its invoice number 14 though it has no name.
        QTest::newRow("nummer uten navn")
            << QStringLiteral("14") << QStringList { "14|01.03.2011|10008||8|1.000,00|250,00|1.250,00" }
            << QStringLiteral("F");
        QTest::newRow("norske bokstaver")
            << QStringLiteral("ærlig") << QStringList { "16|01.03.2011|10011|Ærlig Åse|11|1.000,00|250,00|1.250,00" }
            << QStringLiteral("F");
        QTest::newRow("ingen") << QStringLiteral("zzz") << QStringList {} << QString();
    }
    void modellensTekster()
    {
        QFETCH(QString, tekst);
        QFETCH(QStringList, rader);
        QFETCH(QString, merker);
        Dokumentmodell modell(data());
        modell.sok(tekst, Idag);
        QCOMPARE(modell.rowCount(), rader.size());
        QCOMPARE(modell.antallTreff(), rader.size());
        const QImage rod = QIcon(QStringLiteral(":/icons/dot-rod.png")).pixmap(16, 16).toImage();
        const QImage gronn = QIcon(QStringLiteral(":/icons/dot-gronn.png")).pixmap(16, 16).toImage();
        for (int r = 0; r < rader.size(); ++r) {
            QStringList celler;
            for (int k = 0; k < modell.columnCount(); ++k)
                celler << celle(&modell, r, k);
            QCOMPARE(celler.join(QLatin1Char('|')), rader[r]);
            const QImage merke = bilde(&modell, r);
            // Maps each row's icon to a letter for comparison with merker.
            const QChar m = merke == rod ? QLatin1Char('F') : merke == gronn ? QLatin1Char('B') : QLatin1Char('-');
            QCOMPARE(m, merker[r]);
            // Only column 0 carries an icon.
            for (int k = 1; k < modell.columnCount(); ++k)
                QVERIFY(modell.index(r, k).data(Qt::DecorationRole).isNull());
        }
        // The model and the widget-free search agree row by row.
        const QList<Dokumenttreff> treff = SokDokumenter(data(), tekst, Idag);
        QCOMPARE(treff.size(), rader.size());
        for (int r = 0; r < treff.size(); ++r)
            QCOMPARE(modell.treff(r)->ordrenr, treff[r].ordrenr);
        QVERIFY(!modell.treff(rader.size()).has_value());
        QVERIFY(!modell.treff(-1).has_value());
    }

    void antallTreffTekst_data()
    {
        QTest::addColumn<qint64>("antall");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0 treff");
        QTest::newRow("1") << qint64(1) << QStringLiteral("1 treff");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999 treff");
        // From 1000 up, digits are grouped by three with a space.
        QTest::newRow("1 000") << qint64(1000) << QStringLiteral("1 000 treff");
        QTest::newRow("12 345") << qint64(12345) << QStringLiteral("12 345 treff");
        QTest::newRow("123 456") << qint64(123456) << QStringLiteral("123 456 treff");
        QTest::newRow("1 234 567") << qint64(1234567) << QStringLiteral("1 234 567 treff");
    }
    void antallTreffTekst()
    {
        QFETCH(qint64, antall);
        QFETCH(QString, tekst);
        QCOMPARE(AntallTreffTekst(antall), tekst);
    }

    // The count and the scroll bar cover every hit at once; the rows are read a block at a time
    // as they come into view.
    void forsteBlokkSaMerVedRulling()
    {
        // The count text "389 treff" below holds only if this is 3 × 128 + 5, so RaderPerBlokk is
        // 128.
        const int antall = 3 * Dokumentmodell::RaderPerBlokk + 5;
        mange(antall);
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.resize(900, 400);
        skjerm.show();
        skjerm.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&skjerm));
        skjerm.keyword()->setText(QStringLiteral("masse"));
        skjerm.Button1Click();
        QTreeView* liste = skjerm.OrdreListe();
        const Dokumentmodell* modell = skjerm.modell();
        QCOMPARE(modell->rowCount(), antall);
        QCOMPARE(skjerm.antallTreff()->text(), QStringLiteral("389 treff"));
        // The search itself reads only the first block, and repainting the top rows reads no more.
        QCOMPARE(modell->lesteRader(), Dokumentmodell::RaderPerBlokk);
        liste->viewport()->repaint();
        QCOMPARE(modell->lesteRader(), Dokumentmodell::RaderPerBlokk);

        // Scrolling to the end reads the block of the last rows but not the ones in between.
        liste->scrollToBottom();
        QApplication::processEvents();
        liste->viewport()->repaint();
        QVERIFY(modell->lesteRader() > Dokumentmodell::RaderPerBlokk);
        QVERIFY(modell->lesteRader() < antall); // the rows between were never shown
        // The last row is i = 1000 + 389 = 1389.
        QCOMPARE(celle(modell, antall - 1, 3), QStringLiteral("Masse 1389"));
        QCOMPARE(celle(modell, antall - 1, 0), QStringLiteral("1389"));

        // End goes to the last of all hits, as in a list that holds them all.
        QTest::keyClick(liste, Qt::Key_End);
        // End selects the last row though most rows were never read; Home returns to the first,
        // order 1001.
        QCOMPARE(valgtRad(liste), antall - 1);
        QTest::keyClick(liste, Qt::Key_Home);
        QCOMPARE(valgtRad(liste), 0);
        QCOMPARE(skjerm.valg()->ordrenr, 1001);
    }

    // Reading every hit holds no more than the blocks last used, and a block dropped is read
    // again right.
    void mangeTreffHolderBareDeSisteBlokkene()
    {
        // Six blocks more than the model keeps, plus a partial block of 17 rows.
        const int antall = (Dokumentmodell::MaksBlokker + 6) * Dokumentmodell::RaderPerBlokk + 17;
        mange(antall);
        Dokumentmodell modell(data());
        modell.sok(QStringLiteral("MASSE"), Idag);
        QCOMPARE(modell.antallTreff(), antall);
        // Reading every row in order makes the model drop old blocks, yet each row still has the
        // right number.
        for (int r = 0; r < antall; ++r) {
            const std::optional<Dokumenttreff> t = modell.treff(r);
            QVERIFY(t.has_value());
            QCOMPARE(t->ordrenr, 1001 + r);
        }
        QVERIFY(modell.lesteRader() <= Dokumentmodell::MaksBlokker * Dokumentmodell::RaderPerBlokk);
        // Row 0's block was dropped and is read again right: gross 1001 × 1.25 = 1251,25, and paid
        // because 1001 is odd.
        QCOMPARE(modell.treff(0)->kundenavn, QStringLiteral("Masse 1001"));
        QCOMPARE(modell.treff(0)->brutto, TekstTilBelop(QStringLiteral("1251,25")));
        QCOMPARE(modell.treff(0)->merke, Dokumentmerke::Betalt); // odd numbers are paid
        // 1002 is even and unpaid, due 10.03 + 14 days = 24.03.2011, after Idag.
        QCOMPARE(modell.treff(1)->merke, Dokumentmerke::Ingen);  // due 24.03.2011
    }

    void nyttSokMensResultatetVises()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("hansen"));
        skjerm.Button1Click();
        QTreeView* liste = skjerm.OrdreListe();
        liste->setCurrentIndex(liste->model()->index(2, 0));
        QCOMPARE(skjerm.valg()->ordrenr, 3);

        // A new search replaces the hits, selects row 0 and moves valg() with it.
        skjerm.keyword()->setText(QStringLiteral("57"));
        skjerm.Button1Click();
        QCOMPARE(liste->model()->rowCount(), 3);
        QCOMPARE(valgtRad(liste), 0);
        QCOMPARE(skjerm.antallTreff()->text(), QStringLiteral("3 treff"));
        QCOMPARE(celle(liste->model(), 0, 3), QStringLiteral("Per Olsen"));
        QCOMPARE(celle(liste->model(), 2, 4), QStringLiteral("5"));
        QCOMPARE(skjerm.valg()->ordrenr, 57);
        QVERIFY(skjerm.Button2()->isDefault());

        skjerm.keyword()->setText(QStringLiteral("åse"));
        skjerm.Button1Click();
        QCOMPARE(liste->model()->rowCount(), 1);
        QCOMPARE(skjerm.antallTreff()->text(), QStringLiteral("1 treff"));
        QCOMPARE(skjerm.valg()->ordrenr, 11);
        QVERIFY(!liste->model()->index(1, 0).isValid());
    }

    // A document deleted after the search shows as an empty row that cannot be chosen.
    void slettetDokumentKanIkkeVelges()
    {
        mange(300);
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("masse"));
        skjerm.Button1Click();
        // Rows 1200 to 1210 are deleted after the search, which read only the first block.
        data().db().kjorSkript(QStringLiteral("DELETE FROM ordre WHERE ordrenr BETWEEN 1200 AND 1210"));
        QTreeView* liste = skjerm.OrdreListe();
        QCOMPARE(liste->model()->rowCount(), 300);
        // Row r holds 1001 + r: row 198 is 1199, and row 199 would be 1200, now gone.
        QCOMPARE(celle(liste->model(), 198, 3), QStringLiteral("Masse 1199"));
        QCOMPARE(celle(liste->model(), 199, 3), QString());
        QCOMPARE(celle(liste->model(), 199, 0), QString());
        // Selecting the empty row gives no choice, and "&OK" rejects.
        liste->setCurrentIndex(liste->model()->index(199, 0));
        QVERIFY(!skjerm.valg().has_value());
        skjerm.Button2Click();
        QCOMPARE(skjerm.result(), int(QDialog::Rejected));
        // Rows after the gap keep their places: row 211 is still 1212.
        liste->setCurrentIndex(liste->model()->index(211, 0));
        QCOMPARE(skjerm.valg()->ordrenr, 1212);
    }

    // Rows that cannot be read while the list is painted show empty; the error is shown once,
    // after the painting, as every command's error is.
    void lesefeilVisesEtterTegningen()
    {
        mange(300);
        Meldinger::SkriptetSvar svar;
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("masse"));
        skjerm.Button1Click();
        // Counts each lesefeil signal from the dialog's model.
        QSignalSpy feil(skjerm.modell(), &Dokumentmodell::lesefeil);
        // Dropping the table makes every later block read fail.
        data().db().kjorSkript(QStringLiteral("DROP TABLE ordre"));
        const QAbstractItemModel* modell = skjerm.OrdreListe()->model();
        // Row 0 comes from the block read by the search.
        QCOMPARE(celle(modell, 0, 3), QStringLiteral("Masse 1001")); // read before
        // Row 250 lies in the second block, rows 128 to 255, which cannot be read; row 251 in the
        // same block raises no second signal.
        QCOMPARE(celle(modell, 250, 3), QString());
        QCOMPARE(celle(modell, 251, 4), QString());
        QCOMPARE(feil.size(), 1);
        QVERIFY(skjerm.modell()->sisteFeil());
        // Nothing is shown while rows are read; the message waits for the event loop.
        QCOMPARE(svar.meldinger().size(), 0);
        // Scripted answer for the message box, which processEvents then brings up.
        svar.svar(Meldinger::Svar::Ok);
        QApplication::processEvents();
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(svar.meldinger().first().tittel, QStringLiteral("Feil"));
        // The details name the table that could not be read.
        QVERIFY(svar.meldinger().first().detaljer.contains(QStringLiteral("ordre")));
        // A row that failed to read gives no choice.
        skjerm.OrdreListe()->setCurrentIndex(modell->index(250, 0));
        QVERIFY(!skjerm.valg().has_value());
    }
};

QTEST_MAIN(TestDokumentsok)
#include "tst_dokumentsok.moc"
