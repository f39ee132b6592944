#include "core/beloptekst.h"
#include "orders/ordrelinjer.h"

#include <QtTest>

// The line and total arithmetic of the order editor, without a window.
class TestOrdrelinjer : public QObject {
    Q_OBJECT

    static Belop b(const char* tekst) { return TekstTilBelop(QString::fromLatin1(tekst)); }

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
        l.netto = LinjeNetto(l.antall, l.pris, l.rabatt);
        return l;
    }

private slots:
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
    }

    void linjeNettoSomIkkeFarPlassGirFeil()
    {
        QVERIFY_THROWS_EXCEPTION(BelopFeil, LinjeNetto(b("999999999999"), b("999999999999"), b("0")));
    }

    void eksempelMedTiProsentRabatt()
    {
        const Ordresummer s = BeregnSummer({ varelinje("3", "19,99", "0,1", "25") });
        QCOMPARE(s.netto, b("53,973"));
        QCOMPARE(s.mva, b("13,4932")); // 13,49325 ties to even
        const Summetekster t = SummerSomTekst(s);
        QCOMPARE(t.netto, QStringLiteral("53,97"));
        QCOMPARE(t.mva, QStringLiteral("13,49"));
        QCOMPARE(LinjeKolonner(varelinje("3", "19,99", "0,1", "25")),
                 QStringList({ "A1", "Vare", "3,0", "", "19,99", "10,00", "53,97", "25,0%" }));
    }

    void momsfriLinjeUtenforGrunnlaget()
    {
        const Ordresummer s = BeregnSummer({ varelinje("1", "600", "0", "25"), varelinje("1", "400", "0", "0") });
        QCOMPARE(s.netto, b("1000"));
        QCOMPARE(s.mvagrlag, b("600"));
        QCOMPARE(s.mva, b("150"));
        QCOMPARE(s.totalt, b("1150"));
    }

    void tekstlinjerEndrerIngenting()
    {
        const QVector<ROlinje> uten = { varelinje("2", "10", "0", "25", "6") };
        QVector<ROlinje> med = uten;
        med.prepend(Tekstlinje(QStringLiteral("Levert på døra")));
        med.append(Tekstlinje(QString()));
        const Ordresummer a = BeregnSummer(uten);
        const Ordresummer c = BeregnSummer(med);
        QCOMPARE(c.netto, a.netto);
        QCOMPARE(c.mva, a.mva);
        QCOMPARE(c.kostnad, a.kostnad);
        QCOMPARE(c.dg, a.dg);
        QCOMPARE(LinjeKolonner(med.first()), QStringList({ "", "Levert på døra", "", "", "", "", "", "" }));
    }

    void tomOrdreViserNuller()
    {
        const Summetekster t = SummerSomTekst(BeregnSummer({}));
        QCOMPARE(t.netto, QStringLiteral("0,00"));
        QCOMPARE(t.mvagrlag, QStringLiteral("0,00"));
        QCOMPARE(t.mva, QStringLiteral("0,00"));
        QCOMPARE(t.totalt, QStringLiteral("0,00"));
        QCOMPARE(t.fortj, QStringLiteral("0,00"));
        QCOMPARE(t.dg, QStringLiteral("0,0%"));
    }

    void fortjenesteOgDekningsgrad()
    {
        const Ordresummer s = BeregnSummer({ varelinje("2", "100", "0", "25", "60"), varelinje("1", "50", "0", "25", "40") });
        QCOMPARE(s.kostnad, b("160"));
        QCOMPARE(s.fortj, b("90"));
        QCOMPARE(s.dg, b("36")); // 90 of 250
    }

    void lopendeMvaAvrundesHvertSteg()
    {
        // 0,0002 × 25 % = 0,00005 each: the running sum ties to even at every step.
        const QVector<ROlinje> linjer = { varelinje("1", "0,0002", "0", "25"), varelinje("1", "0,0002", "0", "25"),
                                          varelinje("1", "0,0002", "0", "25") };
        // 0 + 0,00005 -> 0,0000; 0 + 0,00005 -> 0,0000; ... stays 0 (one sum over all would give 0,0002)
        QCOMPARE(BeregnSummer(linjer).mva, b("0"));
        const QVector<ROlinje> odde = { varelinje("1", "0,0006", "0", "25"), varelinje("1", "0,0002", "0", "25") };
        // 0,00015 -> 0,0002; 0,0002 + 0,00005 = 0,00025 -> 0,0002
        QCOMPARE(BeregnSummer(odde).mva, b("0,0002"));
    }

    void negativtAntallGirNegativSum()
    {
        const Ordresummer s = BeregnSummer({ varelinje("-1", "80", "0", "25", "50") });
        QCOMPARE(s.netto, b("-80"));
        QCOMPARE(s.mva, b("-20"));
        QCOMPARE(s.totalt, b("-100"));
    }

    void lagredeSummer_data()
    {
        QTest::addColumn<QVector<ROlinje>>("linjer");
        QTest::addColumn<QString>("mvafri");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("mva");
        QTest::addColumn<QString>("brutto");
        QTest::newRow("10,0040 ved 25 %") << QVector<ROlinje>{ varelinje("1", "10,004", "0", "25") }
                                          << "0" << "10" << "2,5" << "12,51";
        QTest::newRow("400 av 1000 momsfritt")
            << QVector<ROlinje>{ varelinje("1", "600", "0", "25"), varelinje("1", "400", "0", "0") }
            << "400" << "1000" << "150" << "1150";
        QTest::newRow("sju gjeldende siffer") << QVector<ROlinje>{ varelinje("1", "123456,78", "0", "0") }
                                              << "123456,8" << "123456,8" << "0" << "123456,8";
    }
    void lagredeSummer()
    {
        QFETCH(QVector<ROlinje>, linjer);
        QFETCH(QString, mvafri);
        QFETCH(QString, netto);
        QFETCH(QString, mva);
        QFETCH(QString, brutto);
        const Summetekster t = SummerSomTekst(BeregnSummer(linjer));
        const LagredeSummer l = SummerFraTekst(t.netto, t.mvagrlag, t.mva, t.totalt);
        QCOMPARE(l.mvafri, TekstTilBelop(mvafri));
        QCOMPARE(l.netto, TekstTilBelop(netto));
        QCOMPARE(l.mva, TekstTilBelop(mva));
        QCOMPARE(l.brutto, TekstTilBelop(brutto));
    }
};

QTEST_APPLESS_MAIN(TestOrdrelinjer)
#include "tst_ordrelinjer.moc"
