/*
 * Tests the lookups and creations the order editor runs while a document is written: reading the
 * answer for the first invoice number, finding products and customers, and creating new ones. Each
 * test gets a fresh Ordretestdata. The database's write hook throws on writes to a chosen table to
 * show that a failed creation leaves no row and leaves the data module's table object on the row
 * it stood on.
 */
#include "orders/ordretestdata.h"

#include "orders/ordreoppslag.h"
#include "platform/dbfeil.h"

#include <QtTest>

// What the editor looks up and creates while an order is written, without a window.
class TestOrdreoppslag : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

private slots:
    void init() { m_t = std::make_unique<Ordretestdata>(); }
    void cleanup() { m_t.reset(); }

    void forsteFakturanrSvar_data()
    {
        QTest::addColumn<std::optional<QString>>("svar");
        QTest::addColumn<int>("nummer");
        // A cancelled or non-numeric answer gives 1. Blanks are trimmed, and 0 or a negative
        // number comes back unchanged.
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

    void vareFinnesUtenHensynTilStoreBokstaver()
    {
        m_t->leggInnVare(4, QStringLiteral("ÆBLE-1"), QStringLiteral("Eple"), kr(12.5), kr(5), kr(1), 11);
        // Blanks around the number are ignored, and the case of Æ/æ does not matter.
        const auto v = FinnVare(m_t->data(), QStringLiteral("  æble-1 "));
        QVERIFY(v);
        QCOMPARE(v->varenr, QStringLiteral("ÆBLE-1"));
        QCOMPARE(v->kostpris, kr(6));
        // The VAT rate for a product's code is looked up from the data's tilstand.
        QCOMPARE(VarensMvaSats(m_t->data().tilstand(), v->mvakode), kr(15));
        // Quotes and a comment marker in the number find nothing instead of every row.
        QVERIFY(!FinnVare(m_t->data(), QStringLiteral("' or 1=1 --")));
    }

    void nyKundeOgNyVare()
    {
        // The first account number on an empty table is 10001; after 10450 it is the highest plus
        // one.
        QCOMPARE(FinnNesteKontonr(m_t->data()), 10001);
        QVERIFY(!FinnKunde(m_t->data(), 10450));
        OpprettKunde(m_t->data(), { 10450, QStringLiteral("  Ny kunde "), {}, {}, {}, {}, {}, QStringLiteral("a@b.no"), 30 });
        QCOMPARE(FinnNesteKontonr(m_t->data()), 10451);
        QCOMPARE(FinnKunde(m_t->data(), 10450)->navn, QStringLiteral("Ny kunde"));
        QCOMPARE(FinnKunde(m_t->data(), 10450)->betbet, 30);

        Varefelt v;
        v.varenr = QStringLiteral(" ny-vare ");
        v.varenavn = QStringLiteral(" Skrue ");
        v.mvakode = 1;
        // The product number is stored trimmed and uppercased, and that form is returned.
        QCOMPARE(OpprettVare(m_t->data(), v), QStringLiteral("NY-VARE"));
        QCOMPARE(m_t->tell("select vareid from varedata where varenr='NY-VARE'"), 1);
        QCOMPARE(OpprettVare(m_t->data(), v), QStringLiteral("NY-VARE"));
        QCOMPARE(m_t->tell("select max(vareid) from varedata"), 2);
    }

    void opprettingSomFeilerEtterlaterIngenRad_data()
    {
        QTest::addColumn<bool>("kunde");
        QTest::newRow("kunde") << true;
        QTest::newRow("vare") << false;
    }

    // The editor writes a new customer or product through the data module's own table object.
    // A write that fails leaves no row, and the object stands on the row it stood on before,
    // not halfway into the new one, so the same module writes the record right after.
    void opprettingSomFeilerEtterlaterIngenRad()
    {
        QFETCH(bool, kunde);
        // One existing row in each table, so after the failure the count must still be 1.
        m_t->leggInnKunde(10001, QStringLiteral("Fiskeriet AS"));
        m_t->leggInnVare(1, QStringLiteral("A-1"), QStringLiteral("Eple"), kr(10), kr(5), kr(1), 1);
        TData& data = m_t->data();
        Tabell& t = kunde ? data.Adresser : data.Varedata;
        const QString tabell = kunde ? QStringLiteral("adresser") : QStringLiteral("varedata");
        const QString nokkel = kunde ? QStringLiteral("Kontonr") : QStringLiteral("Vareid");
        const QString navnefelt = kunde ? QStringLiteral("Navn") : QStringLiteral("Varenavn");
        const QString navn = kunde ? QStringLiteral("Fiskeriet AS") : QStringLiteral("Eple");
        const int id = kunde ? 10001 : 1;
        // Positions the shared table object on the existing row, where it must still stand after
        // the failed write.
        QVERIFY(t.locate(id));

        const auto opprett = [&] {
            if (kunde) {
                OpprettKunde(data, { 10002, QStringLiteral("Ny kunde"), {}, {}, {}, {}, {}, {}, 14 });
            } else {
                Varefelt v;
                v.varenr = QStringLiteral("B-2");
                v.varenavn = QStringLiteral("Pære");
                v.mvakode = 1;
                OpprettVare(data, v);
            }
        };
        // Throws on every write to the chosen table, so the creation fails at its row.
        data.db().settSkriveKrok([&](const QString& hva) {
            if (hva == tabell)
                throw DbFeil(QStringLiteral("injisert feil"));
        });
        QVERIFY_THROWS_EXCEPTION(DbFeil, opprett());
        // Cleared before the retry below, which must succeed on the same table object.
        data.db().settSkriveKrok({});

        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ") + tabell), 1);
        // Still on a row, and on the original one by key and name.
        QVERIFY(t.harRad());
        QCOMPARE(t.asInt(nokkel), id);
        QCOMPARE(t.asString(navnefelt), navn);
        // Not left in the middle of an append: a field cannot be set without append or edit.
        QVERIFY_THROWS_EXCEPTION(DbFeil, t.setValue(navnefelt, QStringLiteral("x")));

        // The same creation now goes through, making two rows.
        opprett();
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ") + tabell), 2);
        if (kunde)
            QCOMPARE(FinnKunde(data, 10002)->navn, QStringLiteral("Ny kunde"));
        else
            QCOMPARE(FinnVare(data, QStringLiteral("B-2"))->varenavn, QStringLiteral("Pære"));
    }
};

QTEST_GUILESS_MAIN(TestOrdreoppslag)
#include "tst_ordreoppslag.moc"
