/*
 * Exercises the storage layer without a window. LagreOrdre writes a header and its lines and
 * returns the order number, invoice number and due date, LesOrdre reads them back, and the Neste
 * functions derive the next numbers from what is stored. An optional third LagreOrdre argument
 * asks for invoicing, with a requested first invoice number and an invoice date. Each test starts
 * from an empty Ordretestdata, and the database's write hook throws at a chosen write to show that
 * a failed save keeps the previous version and uses up no numbers.
 */
#include "orders/ordretestdata.h"

#include "core/beloptekst.h"
#include "orders/ordrelagring.h"
#include "platform/dbfeil.h"

#include <QtTest>

// Storing, reading back and invoicing a document, without a window.
class TestOrdrelagring : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

    // Builds a product line whose netto comes from LinjeNetto, so the stored net matches quantity
    // and price: 2 × 10 gives 20.
    static ROlinje linje(int vareid, const QString& varenr, double antall, double pris)
    {
        ROlinje l;
        l.vareid = vareid;
        l.varenr = varenr;
        l.beskrivelse = QStringLiteral("Vare ") + varenr;
        l.antall = kr(antall);
        l.pris = kr(pris);
        l.mva = kr(25);
        l.kostpris = kr(1.5);
        l.enhet = QStringLiteral("stk.");
        l.netto = LinjeNetto(l.antall, l.pris, l.rabatt);
        return l;
    }

    // Leaves ordrenr unset, so each LagreOrdre of it stores a new document with the next number.
    static Ordrehode hode()
    {
        Ordrehode h;
        h.ordredato = QDate(2011, 3, 1);
        h.levdato = QDate(2011, 3, 2);
        h.selger = 1;
        h.kundenr = 10001;
        h.kundenavn = QStringLiteral("Fiskeriet AS");
        h.betbet = 14;
        return h;
    }

private slots:
    void init() { m_t = std::make_unique<Ordretestdata>(); }
    void cleanup() { m_t.reset(); }

    void nyttDokumentFarNummerOgLesesTilbake()
    {
        Ordrehode h = hode();
        h.deresref = QStringLiteral("Øyvind");
        // The header's sums are stored as passed and read back, brutto 25 among them.
        h.summer = { kr(0), kr(20), kr(5), kr(25) };
        // The middle line has no product and zero amounts, yet it is kept as one of the three
        // lines.
        const QVector<ROlinje> linjer = { linje(1, "A", 2, 10), linje(0, "", 0, 0), linje(2, "B", 1, 0) };
        const Lagringsresultat r = LagreOrdre(m_t->data(), h, linjer);
        QCOMPARE(r.ordrenr, 1);
        // Saved without invoicing: invoice number 0, no due date, and below an empty invoice date.
        QCOMPARE(r.fakturanr, 0);
        QVERIFY(r.forfall.isNull());
        const auto d = LesOrdre(m_t->data(), 1);
        QVERIFY(d);
        QCOMPARE(d->hode.deresref, QStringLiteral("Øyvind"));
        QCOMPARE(d->hode.summer.brutto, kr(25));
        QVERIFY(d->hode.fakturadato.isEmpty());
        QVERIFY(d->hode.forfall.isNull());
        QCOMPARE(d->linjer.size(), 3);
        QCOMPARE(d->linjer[0].netto, kr(20));
        QCOMPARE(d->linjer[2].varenr, QStringLiteral("B"));
        QCOMPARE(m_t->tell("select count(*) from ordre where forfall is null and fakturadato is null"), 1);
        // A second new document takes number 2.
        QCOMPARE(LagreOrdre(m_t->data(), hode(), linjer).ordrenr, 2);
    }

    void lagringToGangerGirEttSettLinjer()
    {
        Ordrehode h = hode();
        const QVector<ROlinje> linjer = { linje(1, "A", 1, 1), linje(2, "B", 1, 1) };
        h.ordrenr = LagreOrdre(m_t->data(), h, linjer).ordrenr;
        // Saving again with the stored number updates that row and replaces its lines instead of
        // adding to them: one row, two lines.
        QCOMPARE(LagreOrdre(m_t->data(), h, linjer).ordrenr, h.ordrenr);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 2);
        QCOMPARE(m_t->tell("select count(*) from ordre"), 1);
    }

    void fakturanummerForsteOgNeste()
    {
        const QVector<ROlinje> linjer = { linje(1, "A", 1, 1) };
        // With no invoice stored, the next invoice number is 1.
        QCOMPARE(NesteFakturanr(m_t->data()), 1);
        // The requested 1001 is taken for the first invoice. The due date is the invoice date plus
        // the header's 14 days: 14.03 + 14 = 28.03.
        const Lagringsresultat a = LagreOrdre(m_t->data(), hode(), linjer, { true, 1001, QDate(2011, 3, 14) });
        QCOMPARE(a.fakturanr, 1001);
        QCOMPARE(a.forfall, QDate(2011, 3, 28));
        const Lagringsresultat b = LagreOrdre(m_t->data(), hode(), linjer, { true, 5, QDate(2011, 3, 14) });
        // With an invoice stored, the requested 5 gives way to the highest plus one, 1002.
        QCOMPARE(b.fakturanr, 1002);
        const auto d = LesOrdre(m_t->data(), a.ordrenr);
        // The invoice date is stored as dd.MM.yyyy text.
        QCOMPARE(d->hode.fakturadato, QStringLiteral("14.03.2011"));
        QCOMPARE(d->hode.forfall, QDate(2011, 3, 28));
    }

    void nesteFakturanrEtterKreditnotaer()
    {
        Tabell& o = m_t->data().Ordre;
        // Rows go in out of order with the credit note 57 in the middle, so the next number must
        // follow the highest, credit notes included, not the last row.
        for (int n : { 12, 57, 3 }) {
            o.append();
            o.setValue(QStringLiteral("Ordrenr"), n);
            o.setValue(QStringLiteral("Fakturanr"), n);
            o.setValue(QStringLiteral("Kreditnota"), n == 57);
            o.post();
        }
        QCOMPARE(NesteFakturanr(m_t->data()), 58);
    }

    void forsteFakturanrSvar_data()
    {
        QTest::addColumn<std::optional<QString>>("svar");
        QTest::addColumn<int>("nummer");
        // A cancelled or non-numeric answer falls back to 1. Blanks are trimmed, and 0 or a
        // negative answer is returned as given.
        QTest::newRow("avbrutt") << std::optional<QString>() << 1;
        QTest::newRow("1001 med blanke") << std::optional<QString>(" 1001 ") << 1001;
        QTest::newRow("ikke et tall") << std::optional<QString>("tusen") << 1;
        QTest::newRow("null") << std::optional<QString>("0") << 0;
        QTest::newRow("negativt") << std::optional<QString>("-4") << -4;
    }
    void forsteFakturanrSvar()
    {
        QFETCH(std::optional<QString>, svar);
        QFETCH(int, nummer);
        QCOMPARE(TolkForsteFakturanr(svar), nummer);
    }

    void ugyldigFakturadatoSkriverIngenting()
    {
        Ordrehode h = hode();
        // 31 February is not a date; the save throws UgyldigFakturadato before writing to either
        // table.
        h.fakturadato = QStringLiteral("31.02.2011");
        QVERIFY_THROWS_EXCEPTION(UgyldigFakturadato, LagreOrdre(m_t->data(), h, { linje(1, "A", 1, 1) }));
        QCOMPARE(m_t->tell("select count(*) from ordre"), 0);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 0);
    }

    void feilHalvveisLarForrigeUtgaveSta_data()
    {
        QTest::addColumn<int>("skrivingFoerFeil");
        // Counted from 0 by the hook's post-increment: 0 is the header, 1 the deletion of the old
        // lines, 3 the second new line.
        QTest::newRow("ved hodet") << 0;
        QTest::newRow("ved sletting av linjer") << 1;
        QTest::newRow("ved andre nye linje") << 3;
    }
    void feilHalvveisLarForrigeUtgaveSta()
    {
        QFETCH(int, skrivingFoerFeil);
        Ordrehode h = hode();
        h.ordrenr = LagreOrdre(m_t->data(), h, { linje(1, "A", 1, 10), linje(2, "B", 2, 10) }).ordrenr;

        Ordrehode ny = h;
        ny.kundenavn = QStringLiteral("Endret");
        int skrivinger = 0;
        m_t->data().db().settSkriveKrok([&](const QString&) {
            if (skrivinger++ == skrivingFoerFeil)
                throw DbFeil(QStringLiteral("disk full"));
        });
        QVERIFY_THROWS_EXCEPTION(DbFeil, LagreOrdre(m_t->data(), ny, { linje(3, "C", 1, 1), linje(4, "D", 1, 1), linje(5, "E", 1, 1) }));
        m_t->data().db().settSkriveKrok({});

        // The stored version survives whole: the old customer name and both old lines.
        const auto d = LesOrdre(m_t->data(), h.ordrenr);
        QCOMPARE(d->hode.kundenavn, QStringLiteral("Fiskeriet AS"));
        QCOMPARE(d->linjer.size(), 2);
        QCOMPARE(d->linjer[1].varenr, QStringLiteral("B"));
        // The layer is usable again afterwards.
        QCOMPARE(LagreOrdre(m_t->data(), ny, { linje(3, "C", 1, 1) }).ordrenr, h.ordrenr);
        // The retry replaced the two old lines with its single one.
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 1);
    }

    void nyttDokumentSomFeilerFarIkkeNummer()
    {
        // Throws only on writes to the lines table, so the new, invoiced document fails after its
        // header.
        m_t->data().db().settSkriveKrok([](const QString& hva) {
            if (hva == QStringLiteral("ordrelinjer"))
                throw DbFeil(QStringLiteral("feil"));
        });
        QVERIFY_THROWS_EXCEPTION(DbFeil, LagreOrdre(m_t->data(), hode(), { linje(1, "A", 1, 1) }, { true, 7, QDate(2011, 1, 1) }));
        m_t->data().db().settSkriveKrok({});
        // The header is gone as well, and neither the order number nor the requested invoice
        // number 7 has been used up.
        QCOMPARE(m_t->tell("select count(*) from ordre"), 0);
        QCOMPARE(NesteOrdrenr(m_t->data()), 1);
        QCOMPARE(NesteFakturanr(m_t->data()), 1);
    }

    void vareFinnesUtenHensynTilStoreBokstaver()
    {
        m_t->leggInnVare(4, QStringLiteral("ÆBLE-1"), QStringLiteral("Eple"), kr(12.5), kr(5), kr(1), 11);
        // Blanks around the number are ignored, and the case of Æ/æ does not matter.
        const auto v = FinnVare(m_t->data(), QStringLiteral("  æble-1 "));
        QVERIFY(v);
        QCOMPARE(v->varenr, QStringLiteral("ÆBLE-1"));
        QCOMPARE(v->kostpris, kr(6));
        QCOMPARE(VarensMvaSats(v->mvakode), kr(14));
        // Quotes and a comment marker in the number find nothing instead of matching every row.
        QVERIFY(!FinnVare(m_t->data(), QStringLiteral("' or 1=1 --")));
    }

    void nyKundeOgNyVare()
    {
        // On an empty customer table the first account number is 10001; after 10450 it is the
        // highest plus one.
        QCOMPARE(FinnNesteKontonr(m_t->data()), 10001);
        OpprettKunde(m_t->data(), { 10450, QStringLiteral("  Ny kunde "), {}, {}, {}, {}, {}, QStringLiteral("a@b.no"), 30 });
        QCOMPARE(FinnNesteKontonr(m_t->data()), 10451);
        // The name is stored trimmed.
        QCOMPARE(FinnKunde(m_t->data(), 10450)->navn, QStringLiteral("Ny kunde"));
        QCOMPARE(FinnKunde(m_t->data(), 10450)->betbet, 30);

        Varefelt v;
        v.varenr = QStringLiteral(" ny-vare ");
        v.varenavn = QStringLiteral(" Skrue ");
        v.mvakode = 1;
        // The product number is trimmed and uppercased, and the stored form is returned.
        QCOMPARE(OpprettVare(m_t->data(), v), QStringLiteral("NY-VARE"));
        // The first product gets vareid 1.
        QCOMPARE(m_t->tell("select vareid from varedata where varenr='NY-VARE'"), 1);
        QCOMPARE(OpprettVare(m_t->data(), v), QStringLiteral("NY-VARE"));
        QCOMPARE(m_t->tell("select max(vareid) from varedata"), 2);
    }
};

QTEST_GUILESS_MAIN(TestOrdrelagring)
#include "tst_ordrelagring.moc"
