/*
 * Checks how the main window's lists are built without a widget: HentOrdrerader, HentKunderader
 * and HentVarerader read a Fiksturmappe database and return a Listeutvalg holding the rows, the
 * selected row (valgt) and, for customers, a reader for further columns (etterleser). Each test
 * fills its own fixture, which init creates and cleanup drops, so no rows carry over between
 * tests. Listerader is checked directly for cell storage, typed values, marks and memory use.
 * Listemodell is checked for reading extra columns a block at a time, keeping a bounded number of
 * blocks and reporting a failed read once.
 */
#include "fikstur.h"

#include "mainwindow/listemodell.h"
#include "mainwindow/listerader.h"
#include "platform/dbfeil.h"
#include "mainwindow/listeuthenting.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

// Loading the main window's lists, without any widget: filters, marks, ordering, texts.
class TestListeuthenting : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;

    // Maps -1 to NULL and any other value to itself, so a loop over -1..1 yields NULL, false and
    // true.
    static QVariant flagg(int verdi) { return verdi < 0 ? QVariant() : QVariant(verdi); }
    // Text form of a flag value, with -1 written as NULL.
    static QString flaggnavn(int verdi) { return verdi < 0 ? QStringLiteral("NULL") : QString::number(verdi); }

    // Collects the text of column 0 of each row in list order; that column holds the order or
    // invoice number, customer name or item number, depending on the list.
    static QStringList forsteKolonne(const Listeutvalg& utvalg)
    {
        QStringList tekster;
        for (int r = 0; r < utvalg.rader.antall(); ++r)
            tekster << utvalg.rader.celle(r, 0).toString();
        return tekster;
    }

    // Every combination of the three flags as NULL (-1), false (0) and true (1); invoice number
    // k + 1 for combination k, and two orders (invoice number NULL and 0) that no filter shows.
    void leggInnAlleKombinasjoner()
    {
        // The three nested loops give 3 × 3 × 3 = 27 combinations, numbered k = 1..27 in loop
        // order; for example (betalt, kreditert, kreditnota) = (-1, -1, -1) is k = 1 and (1, 1, 1)
        // is k = 27. Each combination is stored with order number and invoice number both equal to
        // k.
        int k = 0;
        for (int betalt = -1; betalt <= 1; ++betalt)
            for (int kreditert = -1; kreditert <= 1; ++kreditert)
                for (int kreditnota = -1; kreditnota <= 1; ++kreditnota) {
                    ++k;
                    m_mappe->dokument({ k, k, QStringLiteral("2024-03-01"), flagg(betalt), flagg(kreditert),
                                        flagg(kreditnota) });
                }
        // Order 100 has a NULL invoice number and order 101 has 0; neither is above 0, so the
        // invoice view never lists them.
        m_mappe->dokument({ 100, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
        m_mappe->dokument({ 101, 0, QVariant(), QVariant(), QVariant(), QVariant() });
    }

private slots:
    // Runs before each test function, so each test starts with an empty database.
    void init()
    {
        m_mappe = std::make_unique<Fiksturmappe>();
    }
    void cleanup()
    {
        m_mappe.reset();
    }

    void fakturafilter_data()
    {
        QTest::addColumn<int>("filter");
        // Which combinations of (betalt, kreditert, kreditnota), each true or not, are listed.
        QTest::addColumn<int>("betaltKrav");     // -1 any, 0 must be not true, 1 must be true
        QTest::addColumn<int>("kreditertKrav");
        QTest::addColumn<int>("kreditnotaKrav");
        // "Ubetalte" lists only rows where none of the three flags is true, i.e. each flag is NULL
        // or false: k = 1, 2, 4, 5, 10, 11, 13, 14.
        QTest::newRow("Ubetalte") << 0 << 0 << 0 << 0;
        // "Betalte" needs betalt true and the other two not true: k = 19, 20, 22, 23.
        QTest::newRow("Betalte") << 1 << 1 << 0 << 0;
        QTest::newRow("Krediterte") << 2 << -1 << 1 << -1;
        QTest::newRow("Kreditnota") << 3 << -1 << -1 << 1;
        // "Alle" accepts every flag value, so all 27 invoices are expected, but not orders 100 and
        // 101.
        QTest::newRow("Alle") << 4 << -1 << -1 << -1;
    }
    void fakturafilter()
    {
        QFETCH(int, filter);
        QFETCH(int, betaltKrav);
        QFETCH(int, kreditertKrav);
        QFETCH(int, kreditnotaKrav);
        leggInnAlleKombinasjoner();
        // A requirement below 0 accepts anything. Otherwise only the truth of the value counts, so
        // requirement 0 accepts both NULL (-1) and false (0).
        auto oppfyller = [](int krav, int verdi) { return krav < 0 || (krav == 1) == (verdi == 1); };
        QStringList forventet;
        QStringList kombinasjoner;
        int k = 0;
        // The loop runs in the same order as leggInnAlleKombinasjoner, so the expected list is in
        // rising k. That matches the invoice view's sorting by invoice number.
        for (int betalt = -1; betalt <= 1; ++betalt)
            for (int kreditert = -1; kreditert <= 1; ++kreditert)
                for (int kreditnota = -1; kreditnota <= 1; ++kreditnota) {
                    ++k;
                    if (oppfyller(betaltKrav, betalt) && oppfyller(kreditertKrav, kreditert)
                        && oppfyller(kreditnotaKrav, kreditnota)) {
                        forventet << QString::number(k);
                        kombinasjoner << flaggnavn(betalt) + QLatin1Char('/') + flaggnavn(kreditert) + QLatin1Char('/')
                                + flaggnavn(kreditnota);
                    }
                }
        // The date only affects marks and due dates, not which rows the filter keeps.
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, true, static_cast<Fakturafilter>(filter), 0,
                                                  QDate(2024, 3, 2));
        QCOMPARE(forsteKolonne(utvalg), forventet);
        // Row ids are the order numbers, which here equal the invoice numbers.
        for (int r = 0; r < utvalg.rader.antall(); ++r)
            QCOMPARE(QString::number(utvalg.rader.id(r)), forventet.at(r));
    }

    void ordrevisningViserUfakturerte()
    {
        leggInnAlleKombinasjoner();
        // Invoice number -1 is below 1, so this order counts as not invoiced, like the NULL and 0
        // cases.
        m_mappe->dokument({ 99, -1, QVariant(), QVariant(), QVariant(), QVariant() });
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, false, Fakturafilter::Alle, 0, QDate(2024, 3, 2));
        // Even with Fakturafilter::Alle, the order view shows only the three orders without an
        // invoice number above 0, sorted by order number.
        QCOMPARE(forsteKolonne(utvalg), (QStringList { "99", "100", "101" }));
        // Order 99 has no invoice date, yet column 1 shows a date, so the order view's date column
        // is not filled from that field.
        QCOMPARE(utvalg.rader.celle(0, 1).toString(), QStringLiteral("01.03.2024"));
        for (int r = 0; r < utvalg.rader.antall(); ++r)
            QCOMPARE(utvalg.rader.merke(r), Radmerke::Ingen);
    }

    void fakturaFolgerVisningenIForsteKolonne()
    {
        // Order number 7 and invoice number 1042 differ here, so the test can tell which one each
        // place uses.
        m_mappe->dokument({ 7, 1042, QStringLiteral("2024-05-09"), 0, QVariant(), QVariant() });
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, true, Fakturafilter::Alle, 0, QDate(2024, 5, 9));
        // In the invoice view, column 0 shows the invoice number.
        QCOMPARE(utvalg.rader.celle(0, 0).toString(), QStringLiteral("1042"));
        QCOMPARE(utvalg.rader.celle(0, 1).toString(), QStringLiteral("09.05.2024"));
        // The row id stays the order number whichever number the first column shows.
        QCOMPARE(utvalg.rader.id(0), 7);
    }

    void fakturamerke_data()
    {
        QTest::addColumn<QVariant>("betalt");
        QTest::addColumn<QDate>("idag");
        QTest::addColumn<int>("merke");
        const QDate dato(2024, 3, 1); // 14 days' terms
        // 2024-03-01 plus 14 days is 2024-03-15, the due date. On that day the invoice is not yet
        // overdue.
        QTest::newRow("ubetalt, siste dag") << QVariant() << dato.addDays(14) << int(Radmerke::Ingen);
        // One day past the due date, an unpaid invoice is overdue, whether betalt is NULL here or
        // false in the next row.
        QTest::newRow("ubetalt NULL, dagen etter") << QVariant() << dato.addDays(15) << int(Radmerke::Forfalt);
        QTest::newRow("ubetalt false, dagen etter") << QVariant(0) << dato.addDays(15) << int(Radmerke::Forfalt);
        QTest::newRow("ubetalt, fakturadagen") << QVariant(0) << dato << int(Radmerke::Ingen);
        // A paid invoice is marked Betalt even 40 days after its date, so payment outweighs the
        // due date.
        QTest::newRow("betalt, forfalt") << QVariant(1) << dato.addDays(40) << int(Radmerke::Betalt);
        QTest::newRow("betalt, i tide") << QVariant(1) << dato << int(Radmerke::Betalt);
    }
    void fakturamerke()
    {
        QFETCH(QVariant, betalt);
        QFETCH(QDate, idag);
        QFETCH(int, merke);
        m_mappe->dokument({ 1, 1, QStringLiteral("2024-03-01"), betalt, QVariant(), QVariant() });
        // Credited invoices carry their mark too.
        m_mappe->dokument({ 2, 2, QStringLiteral("2024-03-01"), betalt, 1, QVariant() });
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, true, Fakturafilter::Alle, 0, idag);
        QCOMPARE(utvalg.rader.antall(), 2);
        // Both rows must carry the same mark; row 0 is invoice 1 and row 1 is invoice 2, since
        // rows are ordered by invoice number.
        QCOMPARE(int(utvalg.rader.merke(0)), merke);
        QCOMPARE(int(utvalg.rader.merke(1)), merke);
    }

    // The due date is the invoice date plus the terms; the days past it are shown for an
    // unpaid invoice past it only, counted to today, and agree with the row's mark.
    void forfallOgDagerOver_data()
    {
        QTest::addColumn<QVariant>("fakturadato");
        QTest::addColumn<int>("betbet");
        QTest::addColumn<QVariant>("betalt");
        QTest::addColumn<QDate>("idag");
        QTest::addColumn<QString>("forfall");
        QTest::addColumn<QString>("dager");
        const QString dato = QStringLiteral("2024-03-01");
        // The due date is 2024-03-01 + 14 = 15.03.2024. On that day no overdue days are shown.
        QTest::newRow("forfallsdagen") << QVariant(dato) << 14 << QVariant() << QDate(2024, 3, 15) << "15.03.2024" << "";
        QTest::newRow("dagen etter") << QVariant(dato) << 14 << QVariant() << QDate(2024, 3, 16) << "15.03.2024" << "1";
        // 2023-12-20 + 10 days = 2023-12-30. From there to 2024-01-31 is 1 day to the end of
        // December plus 31 days, which gives 32.
        QTest::newRow("over et årsskifte") << QVariant(QStringLiteral("2023-12-20")) << 10 << QVariant(0)
                                           << QDate(2024, 1, 31) << "30.12.2023" << "32";
        // With zero days' terms, the due date is the invoice date itself, so the next day counts
        // as one day over.
        QTest::newRow("kontant") << QVariant(dato) << 0 << QVariant(0) << QDate(2024, 3, 2) << "01.03.2024" << "1";
        // Paid invoices show a due date but never days over.
        QTest::newRow("betalt, lenge etter") << QVariant(dato) << 14 << QVariant(1) << QDate(2024, 6, 1) << "15.03.2024"
                                             << "";
        QTest::newRow("i tide") << QVariant(dato) << 30 << QVariant() << QDate(2024, 3, 2) << "31.03.2024" << "";
        // Without an invoice date, both the due date and the days over stay empty.
        QTest::newRow("uten fakturadato") << QVariant() << 14 << QVariant() << QDate(2024, 6, 1) << "" << "";
    }
    void forfallOgDagerOver()
    {
        QFETCH(QVariant, fakturadato);
        QFETCH(int, betbet);
        QFETCH(QVariant, betalt);
        QFETCH(QDate, idag);
        QFETCH(QString, forfall);
        QFETCH(QString, dager);
        Fiksturmappe::Dokument d { 1, 1001, fakturadato, betalt, QVariant(), QVariant() };
        // The terms are set on the fixture's document before it is stored; the other rows in these
        // tests rely on the fixture's own value.
        d.betbet = betbet;
        m_mappe->dokument(d);
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, true, Fakturafilter::Alle, 0, idag);
        QCOMPARE(utvalg.rader.antall(), 1);
        QCOMPARE(utvalg.rader.kolonner(), FakturalisteKolonner);
        // Column 7 is the due date and column 8 the days over, both counted from 0.
        QCOMPARE(utvalg.rader.tekst(0, 7), forfall);
        QCOMPARE(utvalg.rader.tekst(0, 8), dager);
        // The overdue mark is set exactly when a days-over text is shown.
        QCOMPARE(utvalg.rader.merke(0) == Radmerke::Forfalt, !dager.isEmpty());
        // The order view keeps its seven columns.
        QCOMPARE(HentOrdrerader(m_mappe->data, false, Fakturafilter::Alle, 0, idag).rader.kolonner(),
                 OrdrelisteKolonner);
    }

    void fakturaUtenDatoErIkkeForfalt()
    {
        // An invalid invoice date gives no due date, so an unpaid invoice without a date is never
        // marked overdue.
        QCOMPARE(Fakturamerke(false, QDate(), 14, QDate(2024, 1, 1)), Radmerke::Ingen);
    }

    void belopstekster_data()
    {
        QTest::addColumn<QVariant>("netto");
        QTest::addColumn<QString>("tekst");
        // A NULL amount shows as zero, not as an empty cell.
        QTest::newRow("NULL") << QVariant() << QStringLiteral("0,00");
        // Amounts are stored as integers in ten-thousandths: 1234567800 / 10000 = 123456.78. It is
        // shown with '.' between thousands and ',' before the decimals.
        QTest::newRow("123 456,78") << QVariant(qint64(1234567800)) << QStringLiteral("123.456,78");
        // 123456789050 / 10000 = 12345678.905. The third decimal is rounded away, which gives ,91.
        QTest::newRow("12 345 678,905") << QVariant(qint64(123456789050)) << QStringLiteral("12.345.678,91");
        // -12345000 / 10000 = -1234.5, shown with two decimals and the minus sign ahead of the
        // grouped digits.
        QTest::newRow("negativ") << QVariant(qint64(-12345000)) << QStringLiteral("-1.234,50");
    }
    void belopstekster()
    {
        QFETCH(QVariant, netto);
        QFETCH(QString, tekst);
        Fiksturmappe::Dokument d { 1, 1, QStringLiteral("2024-03-01"), 1, QVariant(), QVariant() };
        d.netto = netto;
        m_mappe->dokument(d);
        // Column 4 of the invoice view is the net amount.
        QCOMPARE(HentOrdrerader(m_mappe->data, true, Fakturafilter::Alle, 0, QDate(2024, 3, 1)).rader.celle(0, 4).toString(),
                 tekst);
        // The same amount stored as an item price must come out with the same text in column 2 of
        // the item list.
        m_mappe->vare(5, QStringLiteral("A1"), QStringLiteral("Vare"), netto);
        QCOMPARE(HentVarerader(m_mappe->data, 0).rader.celle(0, 2).toString(), tekst);
    }

    void ordrelisteVelgerDokumentet_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("rad");
        // Orders 1..4 all lack an invoice number, so they appear in order-number order and order 3
        // is row 2.
        QTest::newRow("finnes") << 3 << 2;
        // An id not in the list selects the first row, and so does id 0.
        QTest::newRow("finnes ikke") << 77 << 0;
        QTest::newRow("ingen") << 0 << 0;
    }
    void ordrelisteVelgerDokumentet()
    {
        QFETCH(int, id);
        QFETCH(int, rad);
        for (int nr = 1; nr <= 4; ++nr)
            m_mappe->dokument({ nr, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
        // The invalid date is harmless here, since the order view shows no marks.
        QCOMPARE(HentOrdrerader(m_mappe->data, false, Fakturafilter::Ubetalte, id, QDate()).valgt, rad);
    }

    void tomListeVelgerIngenting()
    {
        // With no rows, valgt is -1 in every list rather than 0.
        QCOMPARE(HentOrdrerader(m_mappe->data, true, Fakturafilter::Ubetalte, 0, QDate()).valgt, -1);
        QCOMPARE(HentKunderader(m_mappe->data, 0).valgt, -1);
        QCOMPARE(HentVarerader(m_mappe->data, 0).valgt, -1);
    }

    void kunderINorskNavneorden()
    {
        const QStringList navn { "Øst AS", "berg", "Ærlig", "Zeta", "Åse", "Berg Bygg", "Aune" };
        int nr = 10001;
        // Customer numbers are given in list order: "Øst AS" is 10001 and "Åse" is 10005.
        for (const QString& n : navn)
            m_mappe->kunde(nr++, n);
        const Listeutvalg utvalg = HentKunderader(m_mappe->data, 10005);
        // Norwegian order ignores case ("berg" before "Berg Bygg") and puts Æ, Ø, Å after Z, in
        // that order.
        QCOMPARE(forsteKolonne(utvalg),
                 (QStringList { "Aune", "berg", "Berg Bygg", "Zeta", "Ærlig", "Øst AS", "Åse" }));
        // Selecting customer 10005 must land on "Åse", wherever sorting has moved it.
        QCOMPARE(utvalg.rader.celle(utvalg.valgt, 0).toString(), QStringLiteral("Åse"));
        QCOMPARE(utvalg.rader.celle(utvalg.valgt, 1).toString(), QStringLiteral("10005"));
    }

    // The list holds name and number; the other columns come when shown, NULL as empty.
    void kundeMedTommeFelt()
    {
        // The third argument, NULL here, fills a column that the list itself does not hold.
        m_mappe->kunde(10001, QStringLiteral("Nordmann"), QVariant());
        const Listeutvalg utvalg = HentKunderader(m_mappe->data, 0);
        QCOMPARE(utvalg.rader.celle(0, 1).toString(), QStringLiteral("10001"));
        QCOMPARE(utvalg.valgt, 0);
        QVERIFY(utvalg.etterleser);
        // The reader takes customer numbers and returns one list per number, in the same order,
        // with the four further columns. A NULL field comes back as "", and an unknown number
        // (99999) gives an empty list.
        QCOMPARE(utvalg.etterleser({ 10001, 99999 }),
                 (QVector<QStringList> { { "Gata 1", "", "22 00 00 00", "" }, {} }));
    }

    void varerIVarenummerordenMedInaktivMerke()
    {
        // The last argument is the inactive flag: 1 marks a row Inaktiv, while 0 and NULL leave it
        // Ingen.
        m_mappe->vare(1, QStringLiteral("B-2"), QStringLiteral("Brød"), qint64(450000), 0);
        m_mappe->vare(2, QStringLiteral("A-1"), QStringLiteral("Ost"), qint64(990000), 1);
        m_mappe->vare(3, QStringLiteral("Ø-9"), QStringLiteral("Øl"), qint64(300000));
        m_mappe->vare(4, QStringLiteral("C-3"), QStringLiteral("Kaffe"), QVariant(), QVariant());
        const Listeutvalg utvalg = HentVarerader(m_mappe->data, 4);
        // Items are sorted by item number, with "Ø-9" after "C-3" in Norwegian order; ider() gives
        // each row's id in that order.
        QCOMPARE(forsteKolonne(utvalg), (QStringList { "A-1", "B-2", "C-3", "Ø-9" }));
        QCOMPARE(utvalg.rader.ider(), (QVector<int> { 2, 1, 4, 3 }));
        QCOMPARE(utvalg.rader.merke(0), Radmerke::Inaktiv);
        QCOMPARE(utvalg.rader.merke(1), Radmerke::Ingen);
        QCOMPARE(utvalg.rader.merke(2), Radmerke::Ingen);
        // Selecting item 4 ("C-3") gives row 2.
        QCOMPARE(utvalg.valgt, 2);
        // 990000 ten-thousandths = 99,00 in the price column.
        QCOMPARE(utvalg.rader.celle(0, 2).toString(), QStringLiteral("99,00"));
    }

    void sqlForFiltrene()
    {
        // The exact SQL text is compared, line breaks included. The order view takes invoice
        // numbers below 1 or NULL and sorts by order number.
        QCOMPARE(Ordrelistesql(false, Fakturafilter::Ubetalte),
                 QStringLiteral("Select *\nfrom ordre\nwhere (fakturanr<1) or (fakturanr is null)\norder by ordrenr"));
        // The invoice view with "Alle" takes invoice numbers above 0 and sorts by invoice number.
        QCOMPARE(Ordrelistesql(true, Fakturafilter::Alle),
                 QStringLiteral("Select *\nfrom ordre\nwhere (fakturanr>0)\norder by fakturanr"));
    }

    void raderHolderCellerOgMerker()
    {
        // Every row has three columns, whatever number of cells it is given.
        Listerader rader(3);
        rader.leggTilRad({ u"a", u"", u"ccc" }, Radmerke::Betalt, 7);
        rader.leggTilRad({ u"d" }, Radmerke::Ingen, 8);
        // The fourth cell lies beyond the three columns and is dropped; the short row before it is
        // padded with empty cells.
        rader.leggTilRad({ u"e", u"f", u"g", u"ekstra" }, Radmerke::Forfalt, 9);
        rader.komprimer();
        QCOMPARE(rader.antall(), 3);
        QCOMPARE(rader.celle(0, 2).toString(), QStringLiteral("ccc"));
        QCOMPARE(rader.celle(0, 1).toString(), QString());
        QCOMPARE(rader.celle(1, 0).toString(), QStringLiteral("d"));
        QCOMPARE(rader.celle(1, 2).toString(), QString());
        QCOMPARE(rader.celle(2, 2).toString(), QStringLiteral("g"));
        // A row or column outside the list returns an empty text instead of failing.
        QCOMPARE(rader.celle(3, 0).toString(), QString());
        QCOMPARE(rader.celle(0, 3).toString(), QString());
        QCOMPARE(rader.merke(2), Radmerke::Forfalt);
        // finnId returns the row index of an id, or -1 when no row has it.
        QCOMPARE(rader.finnId(8), 1);
        QCOMPARE(rader.finnId(5), -1);
    }

    // Every cell of a row as the list shows it, in both views, for stored values of every kind:
    // NULL, dates with and without padding or with a time, a text that is no date.
    void ordrelistensTekster_data()
    {
        QTest::addColumn<bool>("fakturaliste");
        QTest::addColumn<QVariant>("dato");
        QTest::addColumn<QVariant>("kundenr");
        QTest::addColumn<QVariant>("kundenavn");
        QTest::addColumn<QVariant>("mva");
        QTest::addColumn<QStringList>("tekster");
        // Invoice view, eleven columns: invoice number, date, customer number, name, net, VAT,
        // gross, due date, days over, paid amount and sent date. 12500 ten-thousandths is 1,25 and
        // the NULL gross shows 0,00. The due date equals the invoice date because BetBet is left
        // NULL.
        QTest::newRow("faktura") << true << QVariant("2024-03-05") << QVariant(10001) << QVariant("Åsen AS")
                                 << QVariant(qint64(12500)) << QStringList { "7", "05.03.2024", "10001", "Åsen AS",
                                                                             "100,00", "1,25", "0,00",
                                                                             "05.03.2024", "", "", "" };
        // The order view has seven columns, starting with the order number 3; -250000 shows as
        // -25,00.
        QTest::newRow("ordre") << false << QVariant("2023-12-31") << QVariant(10002) << QVariant("Berg")
                               << QVariant(qint64(-250000))
                               << QStringList { "3", "31.12.2023", "10002", "Berg", "100,00", "-25,00", "0,00" };
        QTest::newRow("NULL") << true << QVariant() << QVariant() << QVariant() << QVariant()
                              << QStringList { "7", "", "", "", "100,00", "0,00", "0,00", "", "", "", "" };
        // An unpadded date is still read, and customer number 0 and the empty name are shown as
        // they are.
        QTest::newRow("uten nuller") << true << QVariant("2024-3-5") << QVariant(0) << QVariant("")
                                     << QVariant(qint64(0)) << QStringList { "7", "05.03.2024", "0", "", "100,00",
                                                                             "0,00", "0,00", "05.03.2024", "", "", "" };
        // The time part of a stored timestamp is dropped and only the day is shown.
        QTest::newRow("med klokkeslett") << false << QVariant("2024-03-05 13:45:00") << QVariant(1) << QVariant("x")
                                         << QVariant(qint64(5000))
                                         << QStringList { "3", "05.03.2024", "1", "x", "100,00", "0,50", "0,00" };
        // A text that is not a date shows empty and gives no due date.
        QTest::newRow("ikke en dato") << true << QVariant("ukjent") << QVariant(1) << QVariant("x") << QVariant()
                                      << QStringList { "7", "", "1", "x", "100,00", "0,00", "0,00", "", "", "", "" };
    }
    void ordrelistensTekster()
    {
        QFETCH(bool, fakturaliste);
        QFETCH(QVariant, dato);
        QFETCH(QVariant, kundenr);
        QFETCH(QVariant, kundenavn);
        QFETCH(QVariant, mva);
        QFETCH(QStringList, tekster);
        // The same :dato value fills both the order date and the invoice date, so either view
        // shows it.
        m_mappe->kjor(QStringLiteral("insert into ordre (Ordrenr, Ordredato, Fakturadato, Fakturanr, Kundenr, Kundenavn, "
                                     "Netto, Mva, Brutto) values (3, :dato, :dato, :fakturanr, :kundenr, :navn, "
                                     "1000000, :mva, NULL)"),
                      { { "dato", dato }, { "fakturanr", fakturaliste ? QVariant(7) : QVariant() },
                        { "kundenr", kundenr }, { "navn", kundenavn }, { "mva", mva } });
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, fakturaliste, Fakturafilter::Alle, 0, QDate(2024, 3, 1));
        QCOMPARE(utvalg.rader.antall(), 1);
        QStringList vist;
        for (int k = 0; k < utvalg.rader.kolonner(); ++k)
            vist << utvalg.rader.tekst(0, k);
        QCOMPARE(vist, tekster);
        QCOMPARE(utvalg.rader.id(0), 3);
    }

    // "Betalt kr": the payments booked on an invoice added up; nothing for one without.
    void betaltKr()
    {
        m_mappe->kjor(QStringLiteral("insert into ordre (Ordrenr, Fakturadato, Fakturanr, Kundenr, Kundenavn, Netto, Mva, "
                                     "Brutto, BetBet) values (3, '2024-03-05', 7, 1, 'x', 1000000, 250000, 1250000, 14), "
                                     "(4, '2024-03-05', 8, 1, 'y', 1000000, 250000, 1250000, 14)"));
        m_mappe->kjor(QStringLiteral("insert into betaling (Fakturanr, Dato, Kroner, Betaltpr) values "
                                     "(7, '2024-03-10', 1000000, 1), (7, '2024-03-12', 500000, 2)"));
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, true, Fakturafilter::Alle, 0, QDate(2024, 3, 1));
        QCOMPARE(utvalg.rader.antall(), 2);
        // Invoice 7 has payments of 1000000 + 500000 = 1500000 ten-thousandths, which shows as
        // 150,00. Invoice 8 has none and shows empty, not 0,00.
        QCOMPARE(utvalg.rader.tekst(0, FakturalisteKolonner - 2), QStringLiteral("150,00"));
        QCOMPARE(utvalg.rader.tekst(1, FakturalisteKolonner - 2), QString());
    }

    // "Sendt": the day of the latest e-mail of the invoice; nothing for one never sent.
    void sendt()
    {
        m_mappe->kjor(QStringLiteral("insert into ordre (Ordrenr, Fakturadato, Fakturanr, Kundenr, Kundenavn, Netto, Mva, "
                                     "Brutto, BetBet) values (3, '2024-03-05', 7, 1, 'x', 1000000, 250000, 1250000, 14), "
                                     "(4, '2024-03-05', 8, 1, 'y', 1000000, 250000, 1250000, 14)"));
        m_mappe->kjor(QStringLiteral("insert into utsendelse (Fakturanr, Tidspunkt, Til) values "
                                     "(7, '2024-03-06T09:15:00', 'a@b.no'), (7, '2024-03-11T23:59:59', 'c@b.no')"));
        const Listeutvalg utvalg = HentOrdrerader(m_mappe->data, true, Fakturafilter::Alle, 0, QDate(2024, 3, 1));
        // The later send time, 2024-03-11 23:59:59, decides the date, and only the day is shown.
        QCOMPARE(utvalg.rader.tekst(0, FakturalisteKolonner - 1), QStringLiteral("11.03.2024"));
        QCOMPARE(utvalg.rader.tekst(1, FakturalisteKolonner - 1), QString());
    }

    // Customers come in the order of "order by navn collate nb, kontonr": NULL first, then the
    // empty name, case and æ ø å as the collation has them, equal names by customer number.
    // The list sorts only the different names itself, most of them by the first bytes of their
    // sort keys, so the cases include names alike far beyond those bytes.
    void kundeordenSomMotoren_data()
    {
        QTest::addColumn<QList<QVariant>>("navn");
        QTest::newRow("blandet") << QList<QVariant> { "Østby", QVariant(), "aa", "Aasen", "", "berg", "Berg", "Berg",
                                                       "BERG", "Ærlig", "Åse", "zeta", "10 Bygg", "2 Bygg", QVariant(),
                                                       "Émile", "Eva", "berg" };
        QTest::newRow("lange like begynnelser")
            << QList<QVariant> { "Bygg og Anlegg Nord AS", "Bygg og anlegg Nord AS", "Bygg og Anlegg Nordre AS",
                                 "Bygg og Anlegg Nord", "Bygg og Anlegg Nørd AS", "Bygg og Anlegg Noerd AS",
                                 "Bygg og Anlegg Nord AS", "BYGG OG ANLEGG NORD AS", "Bygg og Anlegg Nord  AS",
                                 "Bygg og Anlegg Nord-AS", "Bygg og Anlegg Nord AS ", "Bygg og Anlegg Nord ÅS",
                                 "Bygg og Anlegg Nord AAS", "Bygg og Anlegg Nord Ås", "Bygg og Anlegg Nórd AS" };
        // Names put together from pieces the order treats specially, with many repeats.
        const QStringList biter { "a", "A", "aa", "Aa", "å", "Å", "æ", "Æ", "ae", "ø", "Ø", "o", "ö", "e", "é",
                                  "E", " ", "-", "1", "10", "2", "z", "Z", "ss", "ß", "Berg", "berg" };
        // A fixed seed makes the 400 names, each of 1 to 6 pieces, the same on every run.
        QRandomGenerator tilfeldig(1729);
        QList<QVariant> satt;
        for (int i = 0; i < 400; ++i) {
            QString n;
            const int deler = static_cast<int>(tilfeldig.bounded(1, 7));
            for (int d = 0; d < deler; ++d)
                n += biter.at(static_cast<int>(tilfeldig.bounded(static_cast<int>(biter.size()))));
            satt << n;
        }
        QTest::newRow("satt sammen") << satt;
    }
    void kundeordenSomMotoren()
    {
        QFETCH(QList<QVariant>, navn);
        // Customer numbers count down while names are inserted, so equal names must end up in
        // reverse insertion order; insertion order cannot pass for the number tie-break.
        int nr = 10000 + static_cast<int>(navn.size());
        for (const QVariant& n : navn)
            m_mappe->kjor(QStringLiteral("insert into adresser (Kontonr, Navn) values (:nr, :navn)"),
                          { { "nr", nr-- }, { "navn", n } });
        // The database engine's own sort with the nb collation gives the expected order of names
        // and numbers.
        Sporring q(m_mappe->data.db());
        q.setSql(QStringLiteral("select kontonr, navn from adresser order by navn collate nb, kontonr"));
        QVector<int> forventet;
        QStringList forventetNavn;
        for (q.open(); !q.eof(); q.next()) {
            forventet << static_cast<int>(q.asInt(QStringLiteral("kontonr")));
            forventetNavn << q.asString(QStringLiteral("navn"));
        }
        q.close();
        const Listeutvalg utvalg = HentKunderader(m_mappe->data, 0);
        QCOMPARE(forsteKolonne(utvalg), forventetNavn);
        QCOMPARE(utvalg.rader.ider(), forventet);
    }

    // The customer list in its model: the columns beyond name and number are read a block at a
    // time when the view asks for them, and a customer gone since the list was read keeps its
    // name and number with the rest empty.
    void kundelistenLeserRestenNarDenVises()
    {
        // Two full blocks plus 5 rows; the names are zero-padded to four digits so that name order
        // matches number order.
        const int antall = Listemodell::RaderPerBlokk * 2 + 5;
        for (int i = 0; i < antall; ++i)
            m_mappe->kunde(20000 + i, QStringLiteral("Kunde %1").arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("%1 Sted").arg(1000 + i));
        Listemodell modell({ "Navn", "Kundenr.", "Adresse", "Poststed", "Telefon", "E-post" }, {});
        Listeutvalg utvalg = HentKunderader(m_mappe->data, 0);
        modell.settRader(std::move(utvalg.rader), std::move(utvalg.etterleser));
        QCOMPARE(modell.rowCount(), antall);
        // Only name and number were loaded; nothing has been read afterwards yet.
        QCOMPARE(modell.etterlesteRader(), 0);
        QCOMPARE(modell.data(modell.index(0, 0)).toString(), QStringLiteral("Kunde 0000"));
        // Reading column 0 uses the loaded rows and reads nothing further.
        QCOMPARE(modell.etterlesteRader(), 0);
        QCOMPARE(modell.data(modell.index(0, 3)).toString(), QStringLiteral("1000 Sted"));
        // Asking for column 3 of row 0 reads the whole first block.
        QCOMPARE(modell.etterlesteRader(), Listemodell::RaderPerBlokk);
        // The test expects antall - 1 to be 260, so this removes the last customer after its row
        // was loaded.
        m_mappe->kjor(QStringLiteral("delete from adresser where Kontonr = 20260"));
        const QModelIndex siste = modell.index(antall - 1, 3);
        QCOMPARE(modell.data(modell.index(antall - 1, 0)).toString(), QStringLiteral("Kunde 0%1").arg(antall - 1));
        // The removed customer keeps its name from the loaded rows, but its further columns come
        // back empty.
        QCOMPARE(modell.data(siste).toString(), QString());
        // The neighbouring row shows the address and phone number that the fixture gives each
        // customer.
        QCOMPARE(modell.data(modell.index(antall - 2, 2)).toString(), QStringLiteral("Gata 1"));
        QCOMPARE(modell.data(modell.index(antall - 2, 4)).toString(), QStringLiteral("22 00 00 00"));
        QCOMPARE(modell.data(modell.index(antall - 2, 5)).toString(), QString());
        // Reading the last block added only its 5 rows, since the last block is partly filled.
        QCOMPARE(modell.etterlesteRader(), Listemodell::RaderPerBlokk + 5);
        // A customer missing from the database does not count as a read error.
        QVERIFY(!modell.sisteFeil());
    }

    // Only the blocks last used are held; a block dropped is read again when asked for.
    void etterlesteBlokkerHoldesBegrenset()
    {
        // One block more than the model may hold.
        const int antall = (Listemodell::MaksBlokker + 1) * Listemodell::RaderPerBlokk;
        Listerader rader({ Kolonnetype::Tekst });
        for (int i = 0; i < antall; ++i)
            rader.leggTilRad({ QStringLiteral("navn") }, Radmerke::Ingen, i);
        int lesinger = 0;
        Listemodell modell({ "Navn", "Mer" }, {});
        // The reader counts its calls and returns each id as text; ids equal row indexes, so the
        // expected text is the row number.
        modell.settRader(std::move(rader), [&lesinger](const QVector<int>& ider) {
            ++lesinger;
            QVector<QStringList> ut;
            for (const int id : ider)
                ut.append({ QString::number(id) });
            return ut;
        });
        for (int b = 0; b <= Listemodell::MaksBlokker; ++b) {
            const int rad = b * Listemodell::RaderPerBlokk + 3;
            QCOMPARE(modell.data(modell.index(rad, 1)).toString(), QString::number(rad));
        }
        // Row 3 of each block lies in a different block, so each needs its own read.
        QCOMPARE(lesinger, Listemodell::MaksBlokker + 1);
        // Only MaksBlokker blocks remain after MaksBlokker + 1 reads, so one block was dropped.
        QCOMPARE(modell.etterlesteRader(), Listemodell::MaksBlokker * Listemodell::RaderPerBlokk);
        QCOMPARE(modell.data(modell.index(1, 1)).toString(), QStringLiteral("1"));
        // Row 1 lies in block 0, the block used longest ago, which was dropped; reading it again
        // calls the reader once more.
        QCOMPARE(lesinger, Listemodell::MaksBlokker + 2);
    }

    // A block that cannot be read shows empty while painting goes on; the error is kept for the
    // window and signalled once for that block.
    void lesefeilVisesTomOgMeldesEnGang()
    {
        Listerader rader({ Kolonnetype::Tekst });
        for (int i = 0; i < 3; ++i)
            rader.leggTilRad({ QStringLiteral("navn") }, Radmerke::Ingen, i);
        Listemodell modell({ "Navn", "Mer" }, {});
        // The reader always throws, as a failing database read would.
        modell.settRader(std::move(rader), [](const QVector<int>&) -> QVector<QStringList> {
            throw DbFeil(QStringLiteral("disk I/O error"));
        });
        // The spy is set up before the first cell read, so it sees the first signal.
        QSignalSpy feil(&modell, &Listemodell::lesefeil);
        QCOMPARE(modell.data(modell.index(0, 1)).toString(), QString());
        // With only three rows, rows 0 and 2 share a block, so the second read belongs to the same
        // failed block.
        QCOMPARE(modell.data(modell.index(2, 1)).toString(), QString());
        // Loaded columns are still shown when the further columns cannot be read.
        QCOMPARE(modell.data(modell.index(2, 0)).toString(), QStringLiteral("navn"));
        // Two failed reads of one block signal only once.
        QCOMPARE(feil.count(), 1);
        QVERIFY(modell.sisteFeil());
        // The kept error is the exception the reader threw, of type DbFeil.
        QVERIFY_THROWS_EXCEPTION(DbFeil, std::rethrow_exception(modell.sisteFeil()));
    }

    // Cells of each type keep their value and give their text only when asked; a row cut short
    // holds NULL in the rest.
    void typedeCeller()
    {
        // Typed columns store values and format them only when a cell is read.
        Listerader rader({ Kolonnetype::Heltall, Kolonnetype::Dato, Kolonnetype::Tekst, Kolonnetype::Belop });
        rader.leggTilTall(1042);
        rader.leggTilDato(2024, 5, 9);
        rader.leggTilTekst(u"Kunde");
        // -250000 ten-thousandths in a Belop column becomes -25,00.
        rader.leggTilTall(-250000);
        rader.avsluttRad(Radmerke::Forfalt, 1);
        // The row ends after two NULLs, so its text and amount cells are NULL as well.
        rader.leggTilNull();
        rader.leggTilNull();
        rader.avsluttRad(Radmerke::Ingen, 2);
        rader.leggTilTall(0);
        rader.leggTilDato(1, 1, 1);
        rader.leggTilTekst(u"");
        rader.leggTilTall(qint64(1234567800));
        rader.avsluttRad(Radmerke::Betalt, 3);
        rader.komprimer();
        // A NULL integer, date or text shows empty, but a NULL amount shows 0,00. The year-1 date
        // is padded to four digits.
        const QStringList forventet { "1042", "09.05.2024", "Kunde", "-25,00", "", "", "", "0,00",
                                      "0", "01.01.0001", "", "123.456,78" };
        QStringList vist;
        for (int r = 0; r < rader.antall(); ++r)
            for (int k = 0; k < rader.kolonner(); ++k)
                vist << rader.celle(r, k).toString();
        QCOMPARE(vist, forventet);
        // Row 3 does not exist and column 4 is past the last column; both give an empty text.
        QCOMPARE(rader.tekst(3, 0), QString());
        QCOMPARE(rader.tekst(0, 4), QString());
        QCOMPARE(rader.merke(2), Radmerke::Betalt);
    }

    // Values and texts are kept in blocks: every row reads back, also those either side of a
    // block's end, before and after the spare room is let go.
    void mangeRaderLesesTilbake()
    {
        Listerader rader({ Kolonnetype::Heltall, Kolonnetype::Tekst, Kolonnetype::Dato, Kolonnetype::Belop });
        // This many rows spans many storage blocks, so block edges are crossed.
        const int antall = 30000;
        const auto forventet = [](int i) {
            // Every seventh text is NULL. The dates cycle through 366 days of 2024, a leap year,
            // and the amounts i % 100 × 10000 show as "i % 100,00".
            return QStringList { QString::number(i), i % 7 == 0 ? QString() : QStringLiteral("Kunde %1").arg(i),
                                 QDate(2024, 1, 1).addDays(i % 366).toString(QStringLiteral("dd.MM.yyyy")),
                                 QStringLiteral("%1,00").arg(i % 100) };
        };
        for (int i = 0; i < antall; ++i) {
            rader.leggTilTall(i);
            if (i % 7 == 0)
                rader.leggTilNull();
            else
                rader.leggTilTekst(QStringLiteral("Kunde %1").arg(i));
            const QDate d = QDate(2024, 1, 1).addDays(i % 366);
            rader.leggTilDato(d.year(), d.month(), d.day());
            rader.leggTilTall(qint64(i % 100) * 10000);
            rader.avsluttRad(Radmerke::Ingen, i);
        }
        // Every row is read twice, first as built and again after komprimer, which must not change
        // any value.
        for (const bool komprimert : { false, true }) {
            if (komprimert)
                rader.komprimer();
            QCOMPARE(rader.antall(), antall);
            for (int i = 0; i < antall; ++i) {
                const QStringList vist { rader.tekst(i, 0), rader.tekst(i, 1), rader.tekst(i, 2), rader.tekst(i, 3) };
                if (vist != forventet(i))
                    QFAIL(qPrintable(QStringLiteral("rad %1: %2").arg(i).arg(vist.join(QLatin1Char('|')))));
            }
        }
    }

    void raderKosterLiteUtoverTekstene()
    {
        Listerader rader(OrdrelisteKolonner);
        const int antall = 10000;
        for (int i = 0; i < antall; ++i)
            rader.leggTilRad({ u"1001", u"01.03.2024", u"10001", u"Kunde AS", u"100,00", u"25,00", u"125,00" },
                             Radmerke::Ingen, i);
        rader.komprimer();
        // The overhead divided by the row count, using integer division, must stay below 100. A
        // failure prints the measured value.
        QVERIFY2(rader.overhead() / antall < 100, qPrintable(QString::number(rader.overhead() / antall)));
    }
};

// Runs the tests without a GUI application, since no widget is used.
QTEST_GUILESS_MAIN(TestListeuthenting)
#include "tst_listeuthenting.moc"
