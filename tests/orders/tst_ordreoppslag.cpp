#include "orders/ordretestdata.h"

#include "orders/ordreoppslag.h"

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
        const auto v = FinnVare(m_t->data(), QStringLiteral("  æble-1 "));
        QVERIFY(v);
        QCOMPARE(v->varenr, QStringLiteral("ÆBLE-1"));
        QCOMPARE(v->kostpris, kr(6));
        QCOMPARE(VarensMvaSats(m_t->data().tilstand(), v->mvakode), kr(14));
        QVERIFY(!FinnVare(m_t->data(), QStringLiteral("' or 1=1 --")));
    }

    void nyKundeOgNyVare()
    {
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
        QCOMPARE(OpprettVare(m_t->data(), v), QStringLiteral("NY-VARE"));
        QCOMPARE(m_t->tell("select vareid from varedata where varenr='NY-VARE'"), 1);
        QCOMPARE(OpprettVare(m_t->data(), v), QStringLiteral("NY-VARE"));
        QCOMPARE(m_t->tell("select max(vareid) from varedata"), 2);
    }
};

QTEST_GUILESS_MAIN(TestOrdreoppslag)
#include "tst_ordreoppslag.moc"
