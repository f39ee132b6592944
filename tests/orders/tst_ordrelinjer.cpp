/*
 * Checks the texts each line gives for the editor's eight list columns and the texts of the totals
 * strip. The totals are built through an Ordredokument, so the sums are the document's own.
 */
#include "core/ordredokument.h"
#include "orders/ordrelinjer.h"
#include "platform/beloptekst.h"

#include <QtTest>

// The texts of the editor's line list and totals strip (the arithmetic behind them is the order
// document's, tested in core).
class TestOrdrelinjer : public QObject {
    Q_OBJECT

    static Belop b(const char* tekst) { return TekstTilBelop(QString::fromLatin1(tekst)); }

    // A product line with amounts written in comma notation and netto from LinjeNetto, as the
    // editor's lines have.
    static ROlinje varelinje(const char* antall, const char* pris, const char* rabatt, const char* mva)
    {
        ROlinje l;
        l.vareid = 1;
        l.varenr = QStringLiteral("A1");
        l.beskrivelse = QStringLiteral("Vare");
        l.antall = b(antall);
        l.pris = b(pris);
        l.rabatt = b(rabatt);
        l.mva = b(mva);
        l.netto = LinjeNetto(l.antall, l.pris, l.rabatt);
        return l;
    }

    static Summetekster tekster(const QVector<ROlinje>& linjer)
    {
        Ordredokument d;
        for (const ROlinje& l : linjer)
            d.leggTilLinje(l);
        return SummerSomTekst(d.summer());
    }

private slots:
    void linjekolonner_data()
    {
        QTest::addColumn<ROlinje>("linje");
        QTest::addColumn<QStringList>("kolonner");
        // The discount 0,1 shows as 10,00, the quantity with one decimal and the VAT rate with a
        // percent sign, while the fourth column stays empty.
        QTest::newRow("3 x 19,99 med 10 %") << varelinje("3", "19,99", "0,1", "25")
                                           << QStringList({ "A1", "Vare", "3,0", "", "19,99", "10,00", "53,97", "25,0%" });
        // Large amounts carry thousands points instead of being cut short.
        QTest::newRow("stort beløp vises helt") << varelinje("1", "123456,78", "0", "25")
                                               << QStringList({ "A1", "Vare", "1,0", "", "123.456,78", "0,00", "123.456,78", "25,0%" });
        // A text line fills only the description column.
        QTest::newRow("tekstlinje") << Tekstlinje(QStringLiteral("Levert på døra"))
                                    << QStringList({ "", "Levert på døra", "", "", "", "", "", "" });
    }
    void linjekolonner()
    {
        QFETCH(ROlinje, linje);
        QFETCH(QStringList, kolonner);
        QCOMPARE(LinjeKolonner(linje), kolonner);
    }

    void summetekster()
    {
        // varelinje sets no cost price, and the margin equals the net at 100,0 %.
        const Summetekster t = tekster({ varelinje("3", "19,99", "0,1", "25") });
        QCOMPARE(t.netto, QStringLiteral("53,97"));
        QCOMPARE(t.mvagrlag, QStringLiteral("53,97"));
        QCOMPARE(t.mva, QStringLiteral("13,49")); // 13,4932: 13,49325 ties to even
        QCOMPARE(t.totalt, QStringLiteral("67,47"));
        QCOMPARE(t.fortj, QStringLiteral("53,97"));
        QCOMPARE(t.dg, QStringLiteral("100,0%"));
    }

    void storeSummerVisesHele()
    {
        const Summetekster t = tekster({ varelinje("1", "12345678,90", "0", "25"), varelinje("1", "123456,78", "0", "0") });
        // 12.345.678,90 + 123.456,78; only the first line falls in the VAT base.
        QCOMPARE(t.netto, QStringLiteral("12.469.135,68"));
        QCOMPARE(t.mvagrlag, QStringLiteral("12.345.678,90"));
        QCOMPARE(t.mva, QStringLiteral("3.086.419,73"));
        // 12.469.135,68 + 3.086.419,725 = 15.555.555,405, shown as ,41.
        QCOMPARE(t.totalt, QStringLiteral("15.555.555,41"));
    }

    void tomOrdreViserNuller()
    {
        const Summetekster t = tekster({});
        QCOMPARE(t.netto, QStringLiteral("0,00"));
        QCOMPARE(t.mvagrlag, QStringLiteral("0,00"));
        QCOMPARE(t.mva, QStringLiteral("0,00"));
        QCOMPARE(t.totalt, QStringLiteral("0,00"));
        QCOMPARE(t.fortj, QStringLiteral("0,00"));
        // An empty order shows zeros throughout, including a 0,0 % margin on a zero net.
        QCOMPARE(t.dg, QStringLiteral("0,0%"));
    }
};

QTEST_APPLESS_MAIN(TestOrdrelinjer)
#include "tst_ordrelinjer.moc"
