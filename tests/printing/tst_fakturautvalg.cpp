/*
 * Tests the invoice-selection functions against a fixed print folder. VelgUtskriftsvei picks a
 * print route from the fields of a Utskriftsoppdrag. FakturaerINummerutvalg and
 * FakturaerIDatoutvalg return order numbers for an invoice-number range or a date range, read from
 * the folder's data. init rebuilds the folder before every test, and liste turns each returned
 * list into a comma-joined string so expected results can be written as text.
 */
#include "printing/fakturautvalg.h"

#include "printing/utskriftsmappe.h"

#include <QtTest>

#include <memory>

// Lets Utskriftsvei serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Utskriftsvei)

namespace {

// Three consecutive days; init places the invoices on them and the date tests select by them.
const QDate Mandag(2024, 3, 4);
const QDate Tirsdag(2024, 3, 5);
const QDate Onsdag(2024, 3, 6);

// Joins the numbers with commas in the order given, so the expected strings also check ordering;
// an empty list gives an empty string, which the QString() rows expect.
QString liste(const QList<int>& tall)
{
    QStringList tekst;
    for (const int t : tall)
        tekst << QString::number(t);
    return tekst.join(QLatin1Char(','));
}

} // namespace

class TestFakturautvalg : public QObject {
    Q_OBJECT

private slots:
    void init();

    void velgUtskriftsvei_data();
    void velgUtskriftsvei();
    void nummerutvalg_data();
    void nummerutvalg();
    void datoutvalg_data();
    void datoutvalg();
    void delteSporringenRorsIkke();

private:
    // Rebuilt by init, so each test function starts from the same nine orders.
    std::unique_ptr<Utskriftsmappe> m_mappe;
};

void TestFakturautvalg::init()
{
    // QtTest calls init before each test function, so what one test does to the folder or its
    // shared query never reaches the next.
    m_mappe = std::make_unique<Utskriftsmappe>();
    // Order numbers deliberately out of step with invoice numbers, so that the invoice-number
    // order shows. Orders have no invoice number (NULL) or 0.
    Utskriftsmappe& m = *m_mappe;
    m.leggInn(10, QVariant(), {});
    m.leggInn(11, 0, {});
    m.leggInn(12, 0, Tirsdag); // an order that carries a date still is no invoice
    // Invoice numbers 1 to 6 belong to orders 22, 23, 21, 24, 20 and 25, and every non-empty
    // expected list follows that order.
    m.leggInn(20, 5, Onsdag);
    m.leggInn(21, 3, Mandag);
    m.leggInn(22, 1, Mandag);
    m.leggInn(23, 2, Tirsdag);
    m.leggInn(24, 4, Tirsdag, true); // credit note
    m.leggInn(25, 6, Tirsdag);
}

void TestFakturautvalg::velgUtskriftsvei_data()
{
    QTest::addColumn<int>("franr");
    QTest::addColumn<int>("tilnr");
    QTest::addColumn<QDate>("fradato");
    QTest::addColumn<QDate>("tildato");
    QTest::addColumn<bool>("ordre");
    QTest::addColumn<bool>("utvalg");
    QTest::addColumn<Utskriftsvei>("vei");

    // A null date, standing for no date given.
    const QDate ingen;
    // A from-date of 1950-01-01 is expected to give an empty selection, while one a day later
    // already counts as a date range.
    const QDate grensen(1950, 1, 1);
    const QDate dagenEtter(1950, 1, 2);
    // Reversed numbers still choose the number route; FakturaerINummerutvalg then returns nothing
    // for them (row "5 til 3" below).
    QTest::newRow("nummer 3-5") << 3 << 5 << ingen << ingen << false << true << Utskriftsvei::Nummerutvalg;
    QTest::newRow("nummer 5-3") << 5 << 3 << ingen << ingen << false << true << Utskriftsvei::Nummerutvalg;
    // A from-number of 0 or a negative to-number gives TomtUtvalg even though a range was asked
    // for.
    QTest::newRow("fra 0") << 0 << 5 << ingen << ingen << false << true << Utskriftsvei::TomtUtvalg;
    QTest::newRow("til negativ") << 3 << -1 << ingen << ingen << false << true << Utskriftsvei::TomtUtvalg;
    QTest::newRow("dato") << 0 << 0 << Mandag << Tirsdag << false << true << Utskriftsvei::Datoutvalg;
    QTest::newRow("dato på grensen") << 0 << 0 << grensen << Tirsdag << false << true << Utskriftsvei::TomtUtvalg;
    QTest::newRow("dato dagen etter grensen") << 0 << 0 << dagenEtter << dagenEtter << false << true << Utskriftsvei::Datoutvalg;
    // With utvalg false every row expects EttDokument, whether or not ordre is set or numbers are
    // given.
    QTest::newRow("ett dokument") << 0 << 0 << ingen << ingen << false << false << Utskriftsvei::EttDokument;
    QTest::newRow("ordre") << 0 << 0 << ingen << ingen << true << false << Utskriftsvei::EttDokument;
    QTest::newRow("nummer for ordre gjelder ikke") << 3 << 5 << ingen << ingen << true << false << Utskriftsvei::EttDokument;
}

void TestFakturautvalg::velgUtskriftsvei()
{
    QFETCH(int, franr);
    QFETCH(int, tilnr);
    QFETCH(QDate, fradato);
    QFETCH(QDate, tildato);
    QFETCH(bool, ordre);
    QFETCH(bool, utvalg);
    QFETCH(Utskriftsvei, vei);
    Utskriftsoppdrag o;
    o.Franr = franr;
    o.tilnr = tilnr;
    o.fradato = fradato;
    o.tildato = tildato;
    // The same in every row, so only the fetched columns decide the route.
    o.ordrenr = 99;
    o.ordre = ordre;
    o.utvalg = utvalg;
    QCOMPARE(VelgUtskriftsvei(o), vei);
}

void TestFakturautvalg::nummerutvalg_data()
{
    QTest::addColumn<int>("franr");
    QTest::addColumn<int>("tilnr");
    QTest::addColumn<QString>("ordrenumre");

    // Results come in invoice-number order, not order-number order, and the credit note with
    // invoice 4 is included.
    QTest::newRow("3 til 5 med kreditnota") << 3 << 5 << QStringLiteral("21,24,20");
    QTest::newRow("5 til 3") << 5 << 3 << QString();
    QTest::newRow("ett nummer") << 2 << 2 << QStringLiteral("23");
    QTest::newRow("alle") << 1 << 1000 << QStringLiteral("22,23,21,24,20,25");
    QTest::newRow("over siste") << 7 << 9 << QString();
    // Orders whose invoice number is 0 or missing are left out even when the range starts at 0, so
    // only invoice 1 matches.
    QTest::newRow("0 tar ikke med ordrer") << 0 << 1 << QStringLiteral("22");
}

void TestFakturautvalg::nummerutvalg()
{
    QFETCH(int, franr);
    QFETCH(int, tilnr);
    QFETCH(QString, ordrenumre);
    QCOMPARE(liste(FakturaerINummerutvalg(m_mappe->data, franr, tilnr)), ordrenumre);
}

void TestFakturautvalg::datoutvalg_data()
{
    QTest::addColumn<QDate>("fra");
    QTest::addColumn<QDate>("til");
    QTest::addColumn<QString>("ordrenumre");

    // Both ends of the date range are inclusive; order 12 is dated Tirsdag but has invoice number
    // 0, so it is left out.
    QTest::newRow("én dag, med kreditnota") << Tirsdag << Tirsdag << QStringLiteral("23,24,25");
    // Within a date range the list is still sorted by invoice number, not by date.
    QTest::newRow("begge ender med") << Mandag << Onsdag << QStringLiteral("22,23,21,24,20,25");
    QTest::newRow("til før fra") << Onsdag << Mandag << QString();
    QTest::newRow("ingen den dagen") << QDate(2024, 3, 7) << QDate(2024, 3, 31) << QString();
    QTest::newRow("første dag") << QDate(2024, 1, 1) << Mandag << QStringLiteral("22,21");
}

void TestFakturautvalg::datoutvalg()
{
    QFETCH(QDate, fra);
    QFETCH(QDate, til);
    QFETCH(QString, ordrenumre);
    QCOMPARE(liste(FakturaerIDatoutvalg(m_mappe->data, fra, til)), ordrenumre);
}

// Another routine may be walking the shared query while a range is collected.
void TestFakturautvalg::delteSporringenRorsIkke()
{
    // Puts the folder's shared query on its first row, then runs both selection functions; the
    // test fails if either one closes, reruns or moves that query, since it must still be open on
    // the same row and step on to the next.
    Sporring& q = m_mappe->data.Query1;
    q.close();
    q.setSql(QStringLiteral("select ordrenr from ordre order by ordrenr"));
    q.open();
    q.next();
    QCOMPARE(q.asInt(QStringLiteral("ordrenr")), 11);
    QCOMPARE(liste(FakturaerINummerutvalg(m_mappe->data, 1, 2)), QStringLiteral("22,23"));
    QCOMPARE(liste(FakturaerIDatoutvalg(m_mappe->data, Mandag, Mandag)), QStringLiteral("22,21"));
    QVERIFY(q.isOpen());
    QCOMPARE(q.asInt(QStringLiteral("ordrenr")), 11);
    q.next();
    QCOMPARE(q.asInt(QStringLiteral("ordrenr")), 12);
    q.close();
}

QTEST_GUILESS_MAIN(TestFakturautvalg)
#include "tst_fakturautvalg.moc"
