/*
 * Checks the order document in memory, with no window or database: line nets, the four-decimal
 * running totals, the two-decimal amounts the order row stores, margin figures, the changed flag
 * after each kind of edit, and the credit note built from an invoice. Amounts are written as
 * comma-decimal text and turned into Belop by TekstTilBelop. They are compared either as Belop or
 * as whole titusendeler, and the data shows one unit is 0,0001: 3 x 19,99 less 10 % = 53,973 is
 * 539730. The helpers build lines and documents whose changed flag is already clear, so each test
 * sees only its own edits.
 */
#include "core/ordredokument.h"
#include "platform/beloptekst.h"

#include <QtTest>

// The order document without a window: line and total arithmetic, the amounts to store, the
// credit note, and the changed flag.
class TestOrdredokument : public QObject {
    Q_OBJECT

    static Belop b(const char* tekst) { return TekstTilBelop(QString::fromLatin1(tekst)); }

    // rabatt is a fraction (0,1 is 10 %) and mva a percent (25), as the expected totals show.
    // netto is left at its default because the document derives it on insert.
    static ROlinje varelinje(const char* antall, const char* pris, const char* rabatt, const char* mva,
                             const char* kostpris = "0")
    {
        ROlinje l;
        l.vareid = 1;
        l.varenr = QStringLiteral("A1");
        l.beskrivelse = QStringLiteral("Vare");
        l.antall = b(antall);
        l.pris = b(pris);
        l.rabatt = b(rabatt);
        l.mva = b(mva);
        l.kostpris = b(kostpris);
        return l;
    }

    // Going through leggTilLinje gives each line its computed netto. settUendret then clears the
    // flag that those inserts set.
    static Ordredokument dokument(const QVector<ROlinje>& linjer)
    {
        Ordredokument d;
        for (const ROlinje& l : linjer)
            d.leggTilLinje(l);
        d.settUendret();
        return d;
    }

    // A head with every field filled in. endringer also passes a fresh copy of it to settHode as
    // the "same head" case, which must not count as a change.
    static Ordrehode hode()
    {
        Ordrehode h;
        h.ordrenr = 7;
        h.ordredato = QDate(2024, 3, 1);
        h.selger = 2;
        h.levdato = QDate(2024, 3, 2);
        h.pakkenr = QStringLiteral("PK-1");
        h.kundenr = 10001;
        h.kundenavn = QStringLiteral("Fiskeriet AS");
        h.kundeadresse = QStringLiteral("Kaia 1");
        h.kundepoststed = QStringLiteral("9990 Båtsfjord");
        h.deresref = QStringLiteral("Åse");
        h.fakturanr = 1041;
        h.fakturadato = QStringLiteral("04.03.2024");
        h.betalt = true;
        h.betbet = 14;
        h.forfall = QDate(2024, 3, 18);
        return h;
    }

private slots:
    // Nets are given in titusendeler, and halves go to the even digit. 0,5 x 0,0003 = 0,00015
    // becomes 0,0002 (2), 0,5 x 0,0001 = 0,00005 becomes 0, and 1,5 x 0,0001 = 0,00015 becomes 2.
    // With the discount, 3 x 0,3333 x 0,9999 = 0,99980001 rounds to 9998, and -2 x 100 x 0,75
    // gives -150.
    void linjeNetto_data()
    {
        QTest::addColumn<QString>("antall");
        QTest::addColumn<QString>("pris");
        QTest::addColumn<QString>("rabatt");
        QTest::addColumn<qint64>("netto");
        QTest::newRow("3 x 19,99 med 10 %") << "3" << "19,99" << "0,1" << qint64(539730);
        QTest::newRow("0,5 x 0,0003 likt til par") << "0,5" << "0,0003" << "0" << qint64(2);
        QTest::newRow("0,5 x 0,0001 likt til par") << "0,5" << "0,0001" << "0" << qint64(0);
        QTest::newRow("1,5 x 0,0001") << "1,5" << "0,0001" << "0" << qint64(2);
        QTest::newRow("100 % rabatt") << "7" << "250" << "1" << qint64(0);
        QTest::newRow("negativt antall") << "-2" << "100" << "0,25" << qint64(-1500000);
        QTest::newRow("rabatt pa fire desimaler") << "3" << "0,3333" << "0,0001" << qint64(9998);
    }
    void linjeNetto()
    {
        QFETCH(QString, antall);
        QFETCH(QString, pris);
        QFETCH(QString, rabatt);
        QFETCH(qint64, netto);
        QCOMPARE(LinjeNetto(TekstTilBelop(antall), TekstTilBelop(pris), TekstTilBelop(rabatt)).titusendeler(), netto);
        // The document derives it itself, whatever the line carried.
        ROlinje l = varelinje("1", "1", "0", "25");
        l.antall = TekstTilBelop(antall);
        l.pris = TekstTilBelop(pris);
        l.rabatt = TekstTilBelop(rabatt);
        // A wrong netto that leggTilLinje must overwrite with the LinjeNetto result.
        l.netto = Belop(123);
        Ordredokument d;
        d.leggTilLinje(l);
        QCOMPARE(d.linjer().first().netto.titusendeler(), netto);
    }

    void linjeNettoSomIkkeFarPlassGirFeil()
    {
        // Twelve nines times twelve nines does not fit in an amount, so LinjeNetto must throw
        // BelopFeil.
        QVERIFY_THROWS_EXCEPTION(BelopFeil, LinjeNetto(b("999999999999"), b("999999999999"), b("0")));
    }

    // Totals of the lines and the amounts the order row stores, each a table row.
    void summer_data()
    {
        QTest::addColumn<QVector<ROlinje>>("linjer");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("mvagrlag");
        QTest::addColumn<QString>("mva");
        QTest::addColumn<QString>("totalt");
        QTest::addColumn<QString>("lagretMvafri");
        QTest::addColumn<QString>("lagretNetto");
        QTest::addColumn<QString>("lagretMva");
        QTest::addColumn<QString>("lagretBrutto");
        // 25 % of 53,973 is 13,49325, kept as 13,4932 by ties to even. The stored brutto is 67,47,
        // which is the total 67,4662 rounded, not the stored 53,97 + 13,49 = 67,46.
        QTest::newRow("3 x 19,99 med 10 %, mva likt til par")
            << QVector<ROlinje>{ varelinje("3", "19,99", "0,1", "25") }
            << "53,973" << "53,973" << "13,4932" << "67,4662" << "0" << "53,97" << "13,49" << "67,47";
        // The 0 % line counts in netto and mvafri but not in mvagrlag, so mva is 25 % of 600 only.
        QTest::newRow("momsfri linje utenfor grunnlaget")
            << QVector<ROlinje>{ varelinje("1", "600", "0", "25"), varelinje("1", "400", "0", "0") }
            << "1000" << "600" << "150" << "1150" << "400" << "1000" << "150" << "1150";
        // The total 12,505 is stored as 12,51, not the even 12,50. So stored halves round up,
        // unlike the four-decimal line arithmetic, and brutto differs from the stored netto 10
        // plus mva 2,5.
        QTest::newRow("10,0040 ved 25 %") << QVector<ROlinje>{ varelinje("1", "10,004", "0", "25") }
                                          << "10,004" << "10,004" << "2,501" << "12,505"
                                          << "0" << "10" << "2,5" << "12,51";
        QTest::newRow("123 456,78 + 150,00 ved 25 %")
            << QVector<ROlinje>{ varelinje("1", "123456,78", "0", "25"), varelinje("1", "150", "0", "25") }
            << "123606,78" << "123606,78" << "30901,695" << "154508,475"
            << "0" << "123606,78" << "30901,70" << "154508,48";
        // 2 x 0,005 = 0,01 at 0 % goes into mvafri and netto, which leaves netto one cent above
        // the 25 % basis. mva 3086419,725 is stored as 3086419,73.
        QTest::newRow("over ti millioner")
            << QVector<ROlinje>{ varelinje("1", "12345678,90", "0", "25"), varelinje("2", "0,005", "0", "0") }
            << "12345678,91" << "12345678,9" << "3086419,725" << "15432098,635"
            << "0,01" << "12345678,91" << "3086419,73" << "15432098,64";
        // A return: every total turns negative, and the cost price 50 does not touch these
        // amounts.
        QTest::newRow("negativt antall")
            << QVector<ROlinje>{ varelinje("-1", "80", "0", "25", "50") }
            << "-80" << "-80" << "-20" << "-100" << "0" << "-80" << "-20" << "-100";
        // Text lines, the empty one included, add nothing to any total.
        QTest::newRow("tekstlinjer teller ikke")
            << QVector<ROlinje>{ Tekstlinje(QStringLiteral("Levert på døra")), varelinje("2", "10", "0", "25", "6"),
                                 Tekstlinje(QString()) }
            << "20" << "20" << "5" << "25" << "0" << "20" << "5" << "25";
        QTest::newRow("ingen linjer") << QVector<ROlinje>{} << "0" << "0" << "0" << "0" << "0" << "0" << "0" << "0";
    }
    void summer()
    {
        QFETCH(QVector<ROlinje>, linjer);
        QFETCH(QString, netto);
        QFETCH(QString, mvagrlag);
        QFETCH(QString, mva);
        QFETCH(QString, totalt);
        QFETCH(QString, lagretMvafri);
        QFETCH(QString, lagretNetto);
        QFETCH(QString, lagretMva);
        QFETCH(QString, lagretBrutto);
        const Ordredokument d = dokument(linjer);
        const Ordresummer s = d.summer();
        QCOMPARE(s.netto, TekstTilBelop(netto));
        QCOMPARE(s.mvagrlag, TekstTilBelop(mvagrlag));
        QCOMPARE(s.mva, TekstTilBelop(mva));
        QCOMPARE(s.totalt, TekstTilBelop(totalt));
        const LagredeSummer l = d.lagredeSummer();
        QCOMPARE(l.mvafri, TekstTilBelop(lagretMvafri));
        QCOMPARE(l.netto, TekstTilBelop(lagretNetto));
        QCOMPARE(l.mva, TekstTilBelop(lagretMva));
        QCOMPARE(l.brutto, TekstTilBelop(lagretBrutto));
        // What is stored is what the user sees, digit for digit.
        QCOMPARE(BelopTilTekst(l.brutto, 2), BelopTilTekst(s.totalt, 2));
        QCOMPARE(BelopTilTekst(l.netto, 2), BelopTilTekst(s.netto, 2));
    }

    void fortjenesteOgDekningsgrad()
    {
        // kostnad is antall times kostpris, summed: 2 x 60 + 1 x 40 = 160. fortj is netto 250 less
        // that, 90, and dg is fortj as a percent of netto.
        const Ordresummer s = dokument({ varelinje("2", "100", "0", "25", "60"), varelinje("1", "50", "0", "25", "40") }).summer();
        QCOMPARE(s.kostnad, b("160"));
        QCOMPARE(s.fortj, b("90"));
        QCOMPARE(s.dg, b("36")); // 90 of 250
        // With netto zero, dg is 0.
        QCOMPARE(Ordredokument().summer().dg, Belop(0));
    }

    void lopendeMvaAvrundesHvertSteg()
    {
        // 0,0002 × 25 % = 0,00005 each: the running sum ties to even at every step.
        const QVector<ROlinje> linjer = { varelinje("1", "0,0002", "0", "25"), varelinje("1", "0,0002", "0", "25"),
                                          varelinje("1", "0,0002", "0", "25") };
        // Rounding only the final sum would give 0,00015 and so 0,0002. Rounding after each line
        // sends 0 + 0,00005 back to 0 every time.
        QCOMPARE(dokument(linjer).summer().mva, b("0"));
        // 0,00015 -> 0,0002; 0,0002 + 0,00005 = 0,00025 -> 0,0002
        const QVector<ROlinje> odde = { varelinje("1", "0,0006", "0", "25"), varelinje("1", "0,0002", "0", "25") };
        QCOMPARE(dokument(odde).summer().mva, b("0,0002"));
    }

    // Every change to the document is one, deleting and swapping lines included.
    void endringer_data()
    {
        QTest::addColumn<QString>("endring");
        QTest::addColumn<bool>("endret");
        QTest::newRow("ny varelinje") << "ny" << true;
        QTest::newRow("erstattet linje") << "erstatt" << true;
        QTest::newRow("ny tekstlinje") << "tekst" << true;
        QTest::newRow("endret tekst") << "endre tekst" << true;
        QTest::newRow("slettet linje") << "slett" << true;
        QTest::newRow("byttede linjer") << "bytt" << true;
        QTest::newRow("endret hode") << "hode" << true;
        // An equal head, an index past the last line and a swap of a line with itself change
        // nothing. None of them may set the flag, and neither may settLagret with the numbers a
        // store hands back.
        QTest::newRow("samme hode") << "samme hode" << false;
        QTest::newRow("numre fra lagring") << "lagret" << false;
        QTest::newRow("sletting utenfor listen") << "slett utenfor" << false;
        QTest::newRow("bytte med seg selv") << "bytt med seg selv" << false;
    }
    void endringer()
    {
        QFETCH(QString, endring);
        QFETCH(bool, endret);
        // A document built through the constructor starts unchanged. Goods lines at 0 and 2 and a
        // text line at 1 let each edit hit a known kind of line.
        Ordredokument d(hode(), { varelinje("1", "10", "0", "25"), Tekstlinje(QStringLiteral("Merk")),
                                  varelinje("2", "5", "0", "0") });
        QVERIFY(!d.endret());
        const QVector<ROlinje> for_ = d.linjer();
        if (endring == QLatin1String("ny"))
            d.leggTilLinje(varelinje("1", "1", "0", "25"));
        else if (endring == QLatin1String("erstatt"))
            d.erstattLinje(0, varelinje("3", "10", "0", "25"));
        else if (endring == QLatin1String("tekst"))
            d.leggTilTekstlinje(QString());
        else if (endring == QLatin1String("endre tekst"))
            d.endreTekst(1, QStringLiteral("Merket"));
        else if (endring == QLatin1String("slett"))
            d.slettLinje(1);
        else if (endring == QLatin1String("bytt"))
            d.byttLinjer(0, 2);
        else if (endring == QLatin1String("hode")) {
            Ordrehode h = d.hode();
            h.betbet = 45;
            d.settHode(h);
        } else if (endring == QLatin1String("samme hode"))
            d.settHode(hode());
        else if (endring == QLatin1String("lagret"))
            d.settLagret(8, 1042, QStringLiteral("05.03.2024"), QDate(2024, 3, 19));
        else if (endring == QLatin1String("slett utenfor"))
            d.slettLinje(3);
        else if (endring == QLatin1String("bytt med seg selv"))
            d.byttLinjer(1, 1);
        QCOMPARE(d.endret(), endret);
        // For the no-op edits the lines must also equal the copy taken before the edit. The
        // settLagret case is left out of this check.
        if (!endret && endring != QLatin1String("lagret"))
            QCOMPARE(d.linjer(), for_);
        d.settUendret();
        QVERIFY(!d.endret());
    }

    // An invoice whose lines are only reordered: a change to store, with the same totals.
    void fakturaMedByttedeLinjer()
    {
        // The text line sits at index 2. Swapping 0 and 3 therefore moves only goods lines: the
        // order of lines changes and the totals do not.
        const Ordredokument faktura(hode(), { varelinje("1", "10", "0", "25"), varelinje("2", "5", "0", "0"),
                                              Tekstlinje(QStringLiteral("Takk")), varelinje("3", "1", "0", "25") });
        QVERIFY(faktura.erFaktura());
        Ordredokument d = faktura;
        d.byttLinjer(0, 3);
        QVERIFY(d.endret());
        QCOMPARE(d.linjer()[0], faktura.linjer()[3]);
        QCOMPARE(d.linjer()[3], faktura.linjer()[0]);
        QCOMPARE(d.linjer()[1], faktura.linjer()[1]);
        QCOMPARE(d.lagredeSummer(), faktura.lagredeSummer());
        QCOMPARE(d.hode(), faktura.hode());
    }

    void byttEnTilFireAvFire()
    {
        Ordredokument d;
        for (const char* nr : { "1", "2", "3", "4" }) {
            ROlinje l = varelinje("1", "1", "0", "0");
            l.varenr = QString::fromLatin1(nr);
            d.leggTilLinje(l);
        }
        // Swapping the first and the last of four lines leaves the middle two where they were.
        d.byttLinjer(0, 3);
        QStringList nr;
        for (const ROlinje& l : d.linjer())
            nr << l.varenr;
        QCOMPARE(nr, QStringList({ "4", "2", "3", "1" }));
    }

    void linjeSomIkkeFarPlassEndrerIngenting()
    {
        Ordredokument d(hode(), { varelinje("1", "10", "0", "25") });
        // 999999999 x 999999999 overflows, so LinjeNetto throws inside both calls.
        const ROlinje stor = varelinje("999999999", "999999999", "0", "25");
        QVERIFY_THROWS_EXCEPTION(BelopFeil, d.leggTilLinje(stor));
        QVERIFY_THROWS_EXCEPTION(BelopFeil, d.erstattLinje(0, stor));
        // After each throw the one original line is still there and the flag is still clear. A
        // failed insert or replace must leave no partial edit.
        QCOMPARE(d.antallLinjer(), 1);
        QCOMPARE(d.linjer()[0].antall, b("1"));
        QVERIFY(!d.endret());
    }

    // The credit note of 123 456,78 + 150,00 at 25 %: every amount negated exactly.
    void kreditnotaNegererNoyaktig()
    {
        // A 25 % line with cost 100000, a text line, 3 x 19,99 less 10 %, and 2,5 x 100 at 0 %.
        // The last one gives the 250 of mvafri checked below.
        Ordredokument faktura(hode(), { varelinje("1", "123456,78", "0", "25", "100000"), Tekstlinje(QStringLiteral("Takk")),
                                        varelinje("3", "19,99", "0,1", "25"), varelinje("2,5", "100", "0", "0") });
        const QDate idag(2024, 3, 5);
        const Ordredokument k = Kreditnota(faktura, idag);
        const LagredeSummer f = faktura.lagredeSummer();
        const LagredeSummer n = k.lagredeSummer();
        QCOMPARE(n.netto, -f.netto);
        QCOMPARE(n.mvafri, -f.mvafri);
        QCOMPARE(n.mva, -f.mva);
        QCOMPARE(n.brutto, -f.brutto);
        // The invoice's mvafri is 2,5 x 100 = 250, so the credit note's is -250.
        QCOMPARE(n.mvafri, b("-250"));
        QCOMPARE(k.summer().kostnad, -faktura.summer().kostnad);
        QCOMPARE(k.antallLinjer(), faktura.antallLinjer());
        // Only antall and netto change sign on each line. Price, discount and description are
        // copied as they are.
        for (int i = 0; i < k.antallLinjer(); ++i) {
            const ROlinje& a = faktura.linjer()[i];
            const ROlinje& c = k.linjer()[i];
            QCOMPARE(c.antall, -a.antall);
            QCOMPARE(c.netto, -a.netto);
            QCOMPARE(c.pris, a.pris);
            QCOMPARE(c.rabatt, a.rabatt);
            QCOMPARE(c.beskrivelse, a.beskrivelse);
        }
        // Index 2 is the 3 x 19,99 less 10 % line, so its 53,973 turns into -53,973 with all four
        // decimals kept.
        QCOMPARE(k.linjer()[2].netto, b("-53,973"));

        const Ordrehode& h = k.hode();
        // Order and invoice numbers start at 0. The order date, the due date and the invoice date
        // all take the credit date, the invoice date as text in the dd.MM.yyyy form.
        QCOMPARE(h.ordrenr, 0);
        QCOMPARE(h.fakturanr, 0);
        QCOMPARE(h.ordredato, idag);
        QCOMPARE(h.fakturadato, QStringLiteral("05.03.2024"));
        QCOMPARE(h.forfall, idag);
        QVERIFY(h.kreditnota);
        QVERIFY(!h.kreditert);
        // Delivery date, seller, customer, paid mark and payment terms are taken over from the
        // invoice.
        QCOMPARE(h.levdato, faktura.hode().levdato);
        QCOMPARE(h.selger, faktura.hode().selger);
        QCOMPARE(h.kundenavn, faktura.hode().kundenavn);
        QCOMPARE(h.betalt, faktura.hode().betalt);
        QCOMPARE(h.betbet, faktura.hode().betbet);
        QVERIFY(!k.endret());
    }
};

QTEST_APPLESS_MAIN(TestOrdredokument)
#include "tst_ordredokument.moc"
