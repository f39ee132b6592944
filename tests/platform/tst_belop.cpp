/*
 * Qt Test suite for Belop, an amount held as a signed 64-bit count of ten-thousandths, and for the
 * free functions that compute VAT, net from gross and margin and convert amounts to and from text.
 * Each `_data` slot fills a table, and its partner slot runs once per row, reading the row through
 * QFETCH. The helpers in the anonymous namespace work out expected values on their own, by string
 * digits or plain integer division, so the checks do not rely on the arithmetic under test. The
 * round-trip tests mix hand-picked edge counts with seeded random ones, so every run draws the
 * same values.
 */
#include "platform/belop.h"
#include "platform/beloptekst.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The ends of the count range; tests use them to reach the edge of what an amount can hold without
// overflowing.
constexpr qint64 storst = std::numeric_limits<qint64>::max();
constexpr qint64 minst = std::numeric_limits<qint64>::min();

// An amount from a plain decimal with a point ("-1234.5"), so the tables read like the values.
Belop kr(const char* tekst)
{
    // Splits off the sign, pads the fraction to four digits and scales the integer part, so
    // "-1234.5" gives parts {"1234", "5"}, fraction "5000" and count -12345000, the value the
    // `negativ` row of fraDouble_data expects.
    const QByteArray t(tekst);
    const bool negativ = t.startsWith('-');
    const QList<QByteArray> deler = t.mid(negativ ? 1 : 0).split('.');
    const QByteArray brok = (deler.size() > 1 ? deler[1] : QByteArray()).leftJustified(4, '0');
    // leftJustified does not truncate, so a literal with five or more decimals fails this
    // assertion instead of being misread.
    Q_ASSERT(brok.size() == 4);
    const qint64 storrelse = deler[0].toLongLong() * Belop::skala + brok.toLongLong();
    return Belop(negativ ? -storrelse : storrelse);
}

// What BelopTilTekst's text stands for, worked out on the decimal digit string of the count:
// keep the integer digits and d decimals, then round half away from zero on the first digit
// dropped.
Belop somTekstenViser(Belop belop, int d)
{
    // The reference works on decimal digits of the magnitude, which avoids any arithmetic that
    // could round the way the code under test does.
    const qint64 m = belop.titusendeler();
    // Negating in unsigned arithmetic keeps the magnitude of the smallest count, 2^63, which a
    // qint64 cannot hold.
    const quint64 storrelse = m < 0 ? 0 - quint64(m) : quint64(m);
    // Padding to five digits leaves at least one integer digit in front of the four decimals, so a
    // count of 7 becomes "00007".
    const QByteArray s = QByteArray::number(storrelse).rightJustified(5, '0');
    if (storrelse == 0)
        return Belop();
    // Digits kept are the integer digits plus d decimals, capped at the whole string: for count 50
    // (0.005) and d = 2, s is "00050", 3 digits "000" are kept, and the dropped '5' rounds up to
    // 1, which ten-fold twice becomes 100, that is 0.01.
    const qsizetype behold = std::min(s.size() - 4 + d, s.size());
    quint64 avrundet = s.left(behold).toULongLong();
    if (behold < s.size() && s[behold] >= '5')
        ++avrundet;
    // Scales the rounded prefix back to ten-thousandths, one factor of ten for each dropped digit.
    for (qsizetype i = behold; i < s.size(); ++i)
        avrundet *= 10;
    // Rounded beyond the range (the largest amount without decimals), the text reads back as 0.
    if (avrundet > (m < 0 ? quint64(1) << 63 : quint64(storst)))
        return Belop();
    // For a negative amount the unsigned result is negated back; the limit test above keeps it at
    // or below 2^63, so it fits.
    return Belop(m < 0 ? qint64(0 - avrundet) : qint64(avrundet));
}

// Exact division rounded to the nearest integer, a tie to the even one; the reference for
// typed text with more decimals than an amount holds.
qint64 delTilPartall(qint64 teller, qint64 nevner)
{
    // Division truncates toward zero, so the remainder carries the sign of the numerator;
    // comparing twice its absolute value with the denominator finds a half. Example: 15/10 gives
    // quotient 1, remainder 5, doubled 10, an exact tie with an odd quotient, so the result
    // becomes 2, while 25/10 stays at 2.
    qint64 kvotient = teller / nevner;
    const qint64 rest = teller % nevner;
    const qint64 dobbelRest = 2 * (rest < 0 ? -rest : rest);
    // Rounding moves the quotient away from zero in the direction of the true quotient's sign:
    // -35/10 truncates to -3 and, as an odd tie, becomes -4.
    const int retning = (teller < 0) != (nevner < 0) ? -1 : 1;
    if (dobbelRest > nevner || (dobbelRest == nevner && kvotient % 2 != 0))
        kvotient += retning;
    return kvotient;
}

// Restores the C locale as the default when it leaves scope, so a test that changes the locale
// leaves none of that change behind, even when a failing comparison returns from the test early.
class LokaleVakt {
public:
    ~LokaleVakt() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

// Registers Avrunding with the meta-type system so it can be a column in a test table and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Avrunding)

char* toString(const Belop& b)
{
    // QTest calls this overload to print both sides of a failed comparison of amounts, showing the
    // raw count instead of a formatted text.
    return QTest::toString(QByteArray::number(b.titusendeler()) + " ten-thousandths");
}

class TestBelop : public QObject {
    Q_OBJECT

private slots:
    void fraDouble_data();
    void fraDouble();
    void fraDoubleFeiler_data();
    void fraDoubleFeiler();
    void tilDouble();
    void sammenligning();
    void sumOgDifferanse();
    void overflyt_data();
    void overflyt();
    void delingPaNull();
    void fraBrok_data();
    void fraBrok();
    void mul_data();
    void mul();
    void div_data();
    void div();
    void mvaAv_data();
    void mvaAv();
    void nettoFraBrutto_data();
    void nettoFraBrutto();
    void dekningsgrad_data();
    void dekningsgrad();
    void tekstTilBelop_data();
    void tekstTilBelop();
    void belopTilTekst_data();
    void belopTilTekst();
    void rundtur();
    void rundturTilHundreBillioner();
    void femDesimalerTilPartall();
    void avrundet_data();
    void avrundet();
    void rundAv_data();
    void rundAv();
    void uavhengigAvLokale();
};

// Conversion from double is expected to round the exact binary value to the nearest count, ties to
// the even count.
void TestBelop::fraDouble_data()
{
    QTest::addColumn<double>("verdi");
    QTest::addColumn<qint64>("titusendeler");
    QTest::newRow("null") << 0.0 << qint64(0);
    QTest::newRow("en") << 1.0 << qint64(10000);
    QTest::newRow("0.1") << 0.1 << qint64(1000);
    QTest::newRow("2.345") << 2.345 << qint64(23450);
    QTest::newRow("negativ") << -1234.5 << qint64(-12345000);
    // 0.03125 × 10000 = 312.5 exactly: the tie goes to the even count.
    QTest::newRow("likt mellom, ned") << 0.03125 << qint64(312);
    QTest::newRow("likt mellom, opp") << 0.09375 << qint64(938);
    QTest::newRow("likt mellom, negativ") << -0.03125 << qint64(-312);
    // The binary values are a hair off the tie; the exact value decides.
    QTest::newRow("0.00005 litt over") << 0.00005 << qint64(1);
    QTest::newRow("0.00015 litt under") << 0.00015 << qint64(1);
    QTest::newRow("0.00025 litt over") << 0.00025 << qint64(3);
    QTest::newRow("1.00005 litt over") << 1.00005 << qint64(10001);
    QTest::newRow("bitte liten") << 1e-300 << qint64(0);
    QTest::newRow("subnormal") << -4.9e-324 << qint64(0);
    // 9.2e14 kroner is 9.2e18 ten-thousandths, just under the largest count of about 9.22e18, so
    // it still converts.
    QTest::newRow("stor") << 9.2e14 << qint64(9'200'000'000'000'000'000);
}

void TestBelop::fraDouble()
{
    QFETCH(double, verdi);
    QFETCH(qint64, titusendeler);
    QCOMPARE(Belop::fraDouble(verdi), Belop(titusendeler));
}

void TestBelop::fraDoubleFeiler_data()
{
    QTest::addColumn<double>("verdi");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("uendelig") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus uendelig") << -std::numeric_limits<double>::infinity();
    // 1e15 kroner would be 1e19 ten-thousandths, past the largest count, so the conversion must
    // throw.
    QTest::newRow("1e15") << 1e15;
    QTest::newRow("-1e15") << -1e15;
    QTest::newRow("1e300") << 1e300;
}

void TestBelop::fraDoubleFeiler()
{
    QFETCH(double, verdi);
    QVERIFY_THROWS_EXCEPTION(BelopFeil, Belop::fraDouble(verdi));
}

void TestBelop::tilDouble()
{
    // The count 12345 stands for 1.2345; the last line checks that converting a count to double
    // and back gives the same count.
    QCOMPARE(Belop(12345).tilDouble(), 1.2345);
    QCOMPARE(Belop(-5).tilDouble(), -0.0005);
    QCOMPARE(Belop().tilDouble(), 0.0);
    QCOMPARE(Belop::fraDouble(Belop(123456789).tilDouble()), Belop(123456789));
}

void TestBelop::sammenligning()
{
    // Comparisons act on the counts, including across the whole range from the smallest to the
    // largest.
    QVERIFY(kr("1.5") == Belop(15000));
    QVERIFY(kr("1.5") != kr("1.4999"));
    QVERIFY(kr("-2") < kr("1"));
    QVERIFY(kr("0.0001") > Belop());
    QVERIFY(Belop(minst) < Belop(storst));
    QVERIFY(kr("3") >= kr("3") && kr("3") <= kr("3"));
}

void TestBelop::sumOgDifferanse()
{
    // Sums of decimal amounts are exact here, unlike in double, and adding up to either end of the
    // range does not throw.
    QCOMPARE(kr("0.1") + kr("0.2"), kr("0.3"));
    QCOMPARE(kr("1") - kr("1.0001"), kr("-0.0001"));
    QCOMPARE(-kr("12.5"), kr("-12.5"));
    QCOMPARE(Belop(storst - 1) + Belop(1), Belop(storst));
    QCOMPARE(Belop(minst + 1) - Belop(1), Belop(minst));
    Belop sum;
    sum += kr("2.5");
    sum -= kr("0.5");
    QCOMPARE(sum, kr("2"));
}

void TestBelop::overflyt_data()
{
    // The `regning` column picks the operation; `a` and `b` are raw counts, so 20000 is 2, -10000
    // is -1 and 5000 is 0.5.
    QTest::addColumn<QString>("regning");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::newRow("største + 0.0001") << "+" << storst << qint64(1);
    QTest::newRow("minste + -0.0001") << "+" << minst << qint64(-1);
    QTest::newRow("minste - 0.0001") << "-" << minst << qint64(1);
    QTest::newRow("største - -0.0001") << "-" << storst << qint64(-1);
    // Negating the smallest count has no positive counterpart.
    QTest::newRow("minus minste") << "neg" << minst << qint64(0);
    QTest::newRow("største × 2") << "mul" << storst << qint64(20000);
    QTest::newRow("minste × -1") << "mul" << minst << qint64(-10000);
    QTest::newRow("største × største") << "mul" << storst << storst;
    QTest::newRow("minste × minste") << "mul" << minst << minst;
    QTest::newRow("største ÷ 0.5") << "div" << storst << qint64(5000);
    QTest::newRow("minste ÷ -1") << "div" << minst << qint64(-10000);
    // A rate of 100.0001 per cent makes the VAT slightly larger than the largest amount itself.
    QTest::newRow("moms av største") << "mva" << storst << qint64(1'000'001);
}

void TestBelop::overflyt()
{
    QFETCH(QString, regning);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    const Belop x(a);
    const Belop y(b);
    // Each operation must throw BelopFeil with the overflow message; reaching QFAIL means the
    // result was returned without an error.
    try {
        if (regning == "+")
            (void)(x + y);
        else if (regning == "-")
            (void)(x - y);
        else if (regning == "neg")
            (void)-x;
        else if (regning == "mul")
            (void)Belop::mul(x, y);
        else if (regning == "div")
            (void)Belop::div(x, y);
        else
            (void)::mvaAv(x, y);
        QFAIL("no error for a result out of range");
    } catch (const BelopFeil& feil) {
        QCOMPARE(feil.melding(), QStringLiteral("Beløpet er for stort"));
    }
}

void TestBelop::delingPaNull()
{
    // Zero, a positive count and the smallest count are each divided by zero through each entry
    // point that divides.
    for (const qint64 teller : {qint64(0), qint64(1), minst}) {
        try {
            (void)Belop::div(Belop(teller), Belop());
            QFAIL("no error for division by zero");
        } catch (const BelopFeil& feil) {
            // Division by zero has its own message, distinct from the overflow message checked in
            // overflyt.
            QCOMPARE(feil.melding(), QStringLiteral("Divisjon med null"));
        }
        QVERIFY_THROWS_EXCEPTION(BelopFeil, Belop::fraBrok(teller, 0));
        QVERIFY_THROWS_EXCEPTION(BelopFeil, Belop::rundAv(teller, 0, Avrunding::HalvtBortFraNull));
    }
    // The 128-bit product 2^100 × 2^100 = 2^200 does not fit in 128 bits, so ganger must throw;
    // with 4 as one factor the product fits and must be exact.
    const __int128 stor = __int128(1) << 100;
    QVERIFY_THROWS_EXCEPTION(BelopFeil, Belop::ganger(stor, stor));
    QVERIFY_THROWS_EXCEPTION(BelopFeil, Belop::ganger(-stor, stor));
    QCOMPARE(Belop::ganger(-stor, 4), -(stor * 4));
}

void TestBelop::fraBrok_data()
{
    QTest::addColumn<qint64>("teller");
    QTest::addColumn<qint64>("nevner");
    QTest::addColumn<qint64>("titusendeler");
    // fraBrok rounds a fraction to the nearest count with ties to even: 5/2 = 2.5 gives 2, 7/2 =
    // 3.5 gives 4.
    QTest::newRow("5/2 likt, ned til partall") << qint64(5) << qint64(2) << qint64(2);
    QTest::newRow("7/2 likt, opp til partall") << qint64(7) << qint64(2) << qint64(4);
    QTest::newRow("-5/2") << qint64(-5) << qint64(2) << qint64(-2);
    QTest::newRow("5/-2") << qint64(5) << qint64(-2) << qint64(-2);
    QTest::newRow("-7/-2") << qint64(-7) << qint64(-2) << qint64(4);
    QTest::newRow("1/3") << qint64(1) << qint64(3) << qint64(0);
    QTest::newRow("2/3") << qint64(2) << qint64(3) << qint64(1);
    QTest::newRow("-2/3") << qint64(-2) << qint64(3) << qint64(-1);
    QTest::newRow("største") << storst << qint64(1) << storst;
    QTest::newRow("minste") << minst << qint64(1) << minst;
    // The smallest count divided by -2 is exactly 2^62, a positive result from the edge of the
    // range.
    QTest::newRow("minste/-2") << minst << qint64(-2) << qint64(4'611'686'018'427'387'904);
}

void TestBelop::fraBrok()
{
    QFETCH(qint64, teller);
    QFETCH(qint64, nevner);
    QFETCH(qint64, titusendeler);
    QCOMPARE(Belop::fraBrok(teller, nevner), Belop(titusendeler));
    // The same fraction scaled far beyond 64 bits rounds the same way.
    const __int128 skalert = __int128(1) << 60;
    // Multiplying both parts by 2^60 takes the smallest numerator to -2^123, still inside 128
    // bits.
    QCOMPARE(Belop::fraBrok(__int128(teller) * skalert, __int128(nevner) * skalert), Belop(titusendeler));
}

void TestBelop::mul_data()
{
    QTest::addColumn<Belop>("a");
    QTest::addColumn<Belop>("b");
    QTest::addColumn<Belop>("produkt");
    // The product of two amounts is rounded to the count, ties to even: 0.5 × 0.0001 = 0.00005
    // goes to 0 and 1.5 × 0.0001 = 0.00015 to 0.0002.
    QTest::newRow("0.3333 × 3") << kr("0.3333") << kr("3") << kr("0.9999");
    QTest::newRow("0.5 × 0.0001 likt, ned") << kr("0.5") << kr("0.0001") << kr("0");
    QTest::newRow("1.5 × 0.0001 likt, opp") << kr("1.5") << kr("0.0001") << kr("0.0002");
    QTest::newRow("2.5 × 0.0001 likt, ned") << kr("2.5") << kr("0.0001") << kr("0.0002");
    QTest::newRow("-1.5 × 0.0001") << kr("-1.5") << kr("0.0001") << kr("-0.0002");
    QTest::newRow("-0.5 × 0.0001") << kr("-0.5") << kr("0.0001") << kr("0");
    QTest::newRow("0.5001 × 0.0001 over midten") << kr("0.5001") << kr("0.0001") << kr("0.0001");
    QTest::newRow("2.5 × 1234.5") << kr("2.5") << kr("1234.5") << kr("3086.25");
    QTest::newRow("-2 × -0.0003") << kr("-2") << kr("-0.0003") << kr("0.0006");
    QTest::newRow("største × 1") << Belop(storst) << kr("1") << Belop(storst);
    QTest::newRow("minste × 1") << Belop(minst) << kr("1") << Belop(minst);
    QTest::newRow("største × -1") << Belop(storst) << kr("-1") << Belop(-storst);
}

void TestBelop::mul()
{
    QFETCH(Belop, a);
    QFETCH(Belop, b);
    QFETCH(Belop, produkt);
    QCOMPARE(Belop::mul(a, b), produkt);
    // Both orders of the factors must give the same product.
    QCOMPARE(Belop::mul(b, a), produkt);
}

void TestBelop::div_data()
{
    QTest::addColumn<Belop>("a");
    QTest::addColumn<Belop>("b");
    QTest::addColumn<Belop>("kvotient");
    QTest::newRow("1 ÷ 3") << kr("1") << kr("3") << kr("0.3333");
    QTest::newRow("2 ÷ 3") << kr("2") << kr("3") << kr("0.6667");
    QTest::newRow("-1 ÷ 3") << kr("-1") << kr("3") << kr("-0.3333");
    QTest::newRow("1 ÷ -3") << kr("1") << kr("-3") << kr("-0.3333");
    // 0.0001 ÷ 2 = 0.00005 is an exact tie and goes to the even count 0.
    QTest::newRow("0.0001 ÷ 2 likt, ned") << kr("0.0001") << kr("2") << kr("0");
    QTest::newRow("0.0003 ÷ 2 likt, opp") << kr("0.0003") << kr("2") << kr("0.0002");
    QTest::newRow("10 ÷ 0.0001") << kr("10") << kr("0.0001") << kr("100000");
}

void TestBelop::div()
{
    QFETCH(Belop, a);
    QFETCH(Belop, b);
    QFETCH(Belop, kvotient);
    QCOMPARE(Belop::div(a, b), kvotient);
}

void TestBelop::mvaAv_data()
{
    QTest::addColumn<Belop>("netto");
    QTest::addColumn<Belop>("sats");
    QTest::addColumn<Belop>("mva");
    // The rate is in per cent; 0.0002 at 25 per cent is 0.00005, a tie that rounds to 0, and
    // 0.0006 gives 0.00015, which rounds to 0.0002.
    QTest::newRow("100 à 25") << kr("100") << kr("25") << kr("25");
    QTest::newRow("-100 à 25") << kr("-100") << kr("25") << kr("-25");
    QTest::newRow("99.99 à 15") << kr("99.99") << kr("15") << kr("14.9985");
    QTest::newRow("0.0002 à 25 likt, ned") << kr("0.0002") << kr("25") << kr("0");
    QTest::newRow("0.0006 à 25 likt, opp") << kr("0.0006") << kr("25") << kr("0.0002");
    QTest::newRow("sats 0") << kr("1234") << kr("0") << kr("0");
}

void TestBelop::mvaAv()
{
    QFETCH(Belop, netto);
    QFETCH(Belop, sats);
    QFETCH(Belop, mva);
    QCOMPARE(::mvaAv(netto, sats), mva);
}

void TestBelop::nettoFraBrutto_data()
{
    QTest::addColumn<Belop>("brutto");
    QTest::addColumn<Belop>("sats");
    QTest::addColumn<Belop>("netto");
    // Net is gross divided by one plus the rate, so 100 at 15 per cent gives 86.95652..., kept as
    // 86.9565.
    QTest::newRow("125 à 25") << kr("125") << kr("25") << kr("100");
    QTest::newRow("100 à 25") << kr("100") << kr("25") << kr("80");
    QTest::newRow("10 à 25") << kr("10") << kr("25") << kr("8");
    QTest::newRow("0.01 à 25") << kr("0.01") << kr("25") << kr("0.008");
    QTest::newRow("50 à 0") << kr("50") << kr("0") << kr("50");
    // A rate of -100 per cent makes the divisor zero; the function then returns the gross amount
    // instead of throwing.
    QTest::newRow("50 à -100 feiler") << kr("50") << kr("-100") << kr("50");
    QTest::newRow("100 à 15") << kr("100") << kr("15") << kr("86.9565");
    QTest::newRow("-125 à 25") << kr("-125") << kr("25") << kr("-100");
    // A divisor of 1 - 0.999999 = 0.000001 pushes the quotient out of range, and the gross amount
    // comes back unchanged.
    QTest::newRow("overflyt gir brutto") << Belop(storst) << kr("-99.9999") << Belop(storst);
}

void TestBelop::nettoFraBrutto()
{
    QFETCH(Belop, brutto);
    QFETCH(Belop, sats);
    QFETCH(Belop, netto);
    QCOMPARE(NettoFraBrutto(brutto, sats), netto);
}

void TestBelop::dekningsgrad_data()
{
    QTest::addColumn<Belop>("salg");
    QTest::addColumn<Belop>("kost");
    QTest::addColumn<Belop>("prosent");
    // Margin is (sales - cost) / sales in per cent: (200 - 150) / 200 gives 25, and a zero sales
    // figure gives 0 instead of an error.
    QTest::newRow("200, 150") << kr("200") << kr("150") << kr("25");
    QTest::newRow("100, 0") << kr("100") << kr("0") << kr("100");
    QTest::newRow("0, 50 feiler") << kr("0") << kr("50") << kr("0");
    QTest::newRow("80, 100") << kr("80") << kr("100") << kr("-25");
    QTest::newRow("3, 2") << kr("3") << kr("2") << kr("33.3333");
    // (0.0001 - smallest) / 0.0001 × 100 is far out of range, and the result is 0.
    QTest::newRow("overflyt gir 0") << kr("0.0001") << Belop(minst) << kr("0");
    // Largest minus smallest is 2^64 - 1, which no qint64 holds; the quotient 2 + 1/(2^63 - 1)
    // times 100 still rounds to 200, so the difference must be formed wider than 64 bits.
    QTest::newRow("differanse over 64 bit") << Belop(storst) << Belop(minst) << kr("200");
}

void TestBelop::dekningsgrad()
{
    QFETCH(Belop, salg);
    QFETCH(Belop, kost);
    QFETCH(Belop, prosent);
    QCOMPARE(Dekningsgrad(salg, kost), prosent);
}

void TestBelop::tekstTilBelop_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<Belop>("belop");
    // Text uses '.' as the thousands separator and ',' as the decimal mark, and any text that
    // cannot be read gives 0 instead of an error.
    QTest::newRow("1.234,56") << "1.234,56" << kr("1234.56");
    QTest::newRow("25 %") << "25 %" << kr("25");
    QTest::newRow("-12,5") << "-12,5" << kr("-12.5");
    QTest::newRow("tom") << "" << kr("0");
    QTest::newRow("abc") << "abc" << kr("0");
    QTest::newRow("12.5 punktum er tusenskille") << "12.5" << kr("125");
    QTest::newRow("blanke overalt") << " 1 000 ,5 " << kr("1000.5");
    QTest::newRow("hardt mellomrom") << QString::fromUtf8("1\u00a0000") << kr("1000");
    QTest::newRow("pluss") << "+7" << kr("7");
    QTest::newRow("bare komma-desimaler") << ",5" << kr("0.5");
    QTest::newRow("komma til slutt") << "5," << kr("5");
    // A long run of leading zeros is accepted, so the limit lies on the value, not on the number
    // of characters.
    QTest::newRow("ledende nuller") << "000000000000000000000042" << kr("42");
    // Decimals past the fourth round with ties to even: 1,00005 is 10000.5 counts, giving 10000,
    // while 1,00015 gives 10002.
    QTest::newRow("likt mellom, ned") << "1,00005" << kr("1");
    QTest::newRow("likt mellom, opp") << "1,00015" << kr("1.0002");
    QTest::newRow("like over midten") << "1,000050000000000000001" << kr("1.0001");
    QTest::newRow("negativt likt") << "-0,00005" << kr("0");
    QTest::newRow("mange desimaler") << "0,99999999999999999999999" << kr("1");
    QTest::newRow("eksponent") << "1,234568E+10" << kr("12345680000");
    QTest::newRow("eksponent uten fortegn") << "1,5e3" << kr("1500");
    QTest::newRow("negativ eksponent") << "1,5E-4" << kr("0.0002");
    QTest::newRow("eksponent likt") << "5E-5" << kr("0");
    // The largest and smallest counts read back exactly; one more count in either direction reads
    // as 0.
    QTest::newRow("største") << "922.337.203.685.477,5807" << Belop(storst);
    QTest::newRow("minste") << "-922.337.203.685.477,5808" << Belop(minst);
    QTest::newRow("over største") << "922.337.203.685.477,5808" << kr("0");
    QTest::newRow("under minste") << "-922.337.203.685.477,5809" << kr("0");
    QTest::newRow("stor eksponent") << "1E+999999999999" << kr("0");
    QTest::newRow("liten eksponent") << "1E-999999999999" << kr("0");
    // Twenty nines are about 10^20 kroner, past the range, so the text reads as 0.
    QTest::newRow("for mange sifre") << "99999999999999999999" << kr("0");
    QTest::newRow("bare tegn") << "-" << kr("0");
    QTest::newRow("bare komma") << "," << kr("0");
    QTest::newRow("to komma") << "1,2,3" << kr("0");
    QTest::newRow("to fortegn") << "--1" << kr("0");
    QTest::newRow("fortegn bak") << "12-" << kr("0");
    QTest::newRow("eksponent uten sifre") << "1E" << kr("0");
    QTest::newRow("bokstav bak") << "12kr" << kr("0");
    QTest::newRow("andre sifre") << QString::fromUtf8("\u0661\u0662") << kr("0");
}

void TestBelop::tekstTilBelop()
{
    QFETCH(QString, tekst);
    QFETCH(Belop, belop);
    QCOMPARE(TekstTilBelop(tekst), belop);
}

void TestBelop::belopTilTekst_data()
{
    QTest::addColumn<Belop>("belop");
    QTest::addColumn<int>("desimaler");
    QTest::addColumn<QString>("tekst");
    // Output rounds half away from zero, unlike the reading side, and groups thousands with '.'.
    QTest::newRow("1234.5") << kr("1234.5") << 2 << "1.234,50";
    QTest::newRow("0.005") << kr("0.005") << 2 << "0,01";
    QTest::newRow("-0.005") << kr("-0.005") << 2 << "-0,01";
    QTest::newRow("0.004") << kr("0.004") << 2 << "0,00";
    // A negative amount that rounds to zero is shown without a minus sign.
    QTest::newRow("-0.004 uten minus") << kr("-0.004") << 2 << "0,00";
    QTest::newRow("2.345") << kr("2.345") << 2 << "2,35";
    QTest::newRow("999 999.994") << kr("999999.994") << 2 << "999.999,99";
    // Rounding can carry into a new group of digits: 999999.995 becomes "1.000.000,00".
    QTest::newRow("999 999.995") << kr("999999.995") << 2 << "1.000.000,00";
    QTest::newRow("1.25 med 1") << kr("1.25") << 1 << "1,3";
    QTest::newRow("-1.25 med 1") << kr("-1.25") << 1 << "-1,3";
    QTest::newRow("123 456.78") << kr("123456.78") << 2 << "123.456,78";
    QTest::newRow("1 234 567.89") << kr("1234567.89") << 2 << "1.234.567,89";
    QTest::newRow("9 999 999.4") << kr("9999999.4") << 2 << "9.999.999,40";
    QTest::newRow("9 999 999.995") << kr("9999999.995") << 2 << "10.000.000,00";
    QTest::newRow("12 345 678.90") << kr("12345678.9") << 2 << "12.345.678,90";
    QTest::newRow("-12 345 675") << kr("-12345675") << 2 << "-12.345.675,00";
    QTest::newRow("-1 234 567 890.12") << kr("-1234567890.12") << 2 << "-1.234.567.890,12";
    QTest::newRow("-1 234 567 890.125") << kr("-1234567890.125") << 2 << "-1.234.567.890,13";
    QTest::newRow("10^14 med fire") << kr("100000000000000.0001") << 4 << "100.000.000.000.000,0001";
    QTest::newRow("største") << Belop(storst) << 2 << "922.337.203.685.477,58";
    QTest::newRow("største med fire") << Belop(storst) << 4 << "922.337.203.685.477,5807";
    QTest::newRow("minste") << Belop(minst) << 2 << "-922.337.203.685.477,58";
    // The smallest count, -922337203685477.5808, rounds away from zero to ...478 when no decimals
    // are shown.
    QTest::newRow("minste uten desimaler") << Belop(minst) << 0 << "-922.337.203.685.478";
    QTest::newRow("null") << kr("0") << 2 << "0,00";
    QTest::newRow("null uten desimaler") << kr("0") << 0 << "0";
    QTest::newRow("uten desimaler") << kr("1234.5") << 0 << "1.235";
    QTest::newRow("fire desimaler") << kr("0.0001") << 4 << "0,0001";
    QTest::newRow("alle fire desimaler") << kr("1234.5678") << 4 << "1.234,5678";
    // More than four decimals are padded with zeros, and negative decimals act as zero decimals.
    QTest::newRow("flere enn fire") << kr("-0.5") << 6 << "-0,500000";
    QTest::newRow("negative desimaler") << kr("12.5") << -1 << "13";
    QTest::newRow("tusen") << kr("1000") << 2 << "1.000,00";
    QTest::newRow("hundre") << kr("100") << 2 << "100,00";
}

void TestBelop::belopTilTekst()
{
    QFETCH(Belop, belop);
    QFETCH(int, desimaler);
    QFETCH(QString, tekst);
    QCOMPARE(BelopTilTekst(belop, desimaler), tekst);
}

void TestBelop::rundtur()
{
    // Hand-picked counts sit at ties and just below them, at decimal carries, and at both ends of
    // the range.
    QList<qint64> verdier = {0, 1, 4, 5, 49, 50, 51, 9999, 10000, 12345, 9'999'999'940, 9'999'999'950,
                             99'999'994'999, 99'999'995'000, 123'456'780'000, 999'999'950'000,
                             12'345'675'000'000, 100'000'000'000, storst, storst - 1, minst, minst + 1};
    // For each power of ten p, the counts 5p and 5p - 1 straddle a tie, while 9p + 4 and 9p test
    // carries; the bound keeps p × 10 from overflowing.
    for (qint64 p = 1; p <= std::numeric_limits<qint64>::max() / 10; p *= 10)
        verdier << p * 5 << p * 5 - 1 << p * 9 + 4 << p * 9;
    // A fixed seed makes the random counts repeat on every run.
    QRandomGenerator tall(20240305);
    for (int bredde = 1; bredde <= 63; ++bredde) {
        for (int i = 0; i < 20; ++i)
            verdier << qint64(tall.generate64() >> (64 - bredde));
    }
    for (qint64 v : std::as_const(verdier)) {
        // Each value is also tested negated, except the smallest count, whose negation does not
        // exist.
        for (const Belop x : {Belop(v), v == minst ? Belop(v) : Belop(-v)}) {
            for (int d : {0, 1, 2, 4}) {
                const QString tekst = BelopTilTekst(x, d);
                // With fewer than four decimals the text loses digits, so it is compared with the
                // digit-string reference instead of with the amount itself.
                QVERIFY2(TekstTilBelop(tekst) == somTekstenViser(x, d),
                         qPrintable(QStringLiteral("%1 with %2 decimals: %3").arg(v).arg(d).arg(tekst)));
            }
        }
    }
}

// Every amount up to 10^14 kroner either way: its text with four decimals reads back as the
// same amount, and its text with two decimals as the amount rounded half away from zero.
void TestBelop::rundturTilHundreBillioner()
{
    // The bound is inclusive, which is why the draw below uses 10^18 + 1.
    constexpr quint64 grense = 1'000'000'000'000'000'000ULL; // 10^14 kroner in ten-thousandths
    QRandomGenerator tall(20240611);
    for (int i = 0; i < 200'000; ++i) {
        // Spread over every order of magnitude, not only the large ones.
        const int sifre = 1 + i % 19;
        quint64 p = 1;
        for (int k = 0; k < sifre; ++k)
            p *= 10;
        // The draw is uniform below min(10^digits, 10^18 + 1); 10^19, reached at nineteen digits,
        // still fits in quint64.
        const qint64 storrelse = qint64(tall.bounded(std::min(p, grense + 1)));
        const Belop x(i % 2 ? -storrelse : storrelse);
        const QString fire = BelopTilTekst(x, 4);
        QVERIFY2(TekstTilBelop(fire) == x, qPrintable(fire));
        // With four decimals the text must be plain digits, never in exponent form, even for the
        // largest amounts drawn.
        QVERIFY2(!fire.contains(QLatin1Char('E')), qPrintable(fire));
        const QString to = BelopTilTekst(x, 2);
        QVERIFY2(TekstTilBelop(to) == somTekstenViser(x, 2), qPrintable(to));
        // Ties the two-decimal text to avrundet with the same rounding, so text and rounding stay
        // in agreement.
        QCOMPARE(TekstTilBelop(to), x.avrundet(2, Avrunding::HalvtBortFraNull));
    }
}

// Text typed with five decimals is taken over once, an exact tie to the even count.
void TestBelop::femDesimalerTilPartall()
{
    QCOMPARE(TekstTilBelop(QStringLiteral("0,00015")), kr("0.0002"));
    QCOMPARE(TekstTilBelop(QStringLiteral("0,00025")), kr("0.0002"));
    QCOMPARE(TekstTilBelop(QStringLiteral("-0,00035")), kr("-0.0004"));
    QCOMPARE(TekstTilBelop(QStringLiteral("12,345")), kr("12.345"));
    QRandomGenerator tall(5);
    for (int i = 0; i < 100'000; ++i) {
        // A count of hundred-thousandths up to 10^12 kroner, every fifth one an exact tie.
        qint64 femtedeler = qint64(tall.bounded(Q_UINT64_C(100'000'000'000'000'000)));
        if (i % 5 == 0)
            femtedeler = femtedeler / 10 * 10 + 5;
        if (i % 2)
            femtedeler = -femtedeler;
        const qint64 a = femtedeler < 0 ? -femtedeler : femtedeler;
        // Builds "-K,FFFFF": sign, whole kroner, then the five decimals padded with zeros, so 5
        // hundred-thousandths becomes "0,00005".
        const QString tekst = QStringLiteral("%1%2,%3")
                                  .arg(femtedeler < 0 ? QStringLiteral("-") : QString())
                                  .arg(a / 100'000)
                                  .arg(a % 100'000, 5, 10, QLatin1Char('0'));
        // The expected count is the number of hundred-thousandths divided by ten, ties to even,
        // worked out by the helper independently of the parser.
        QVERIFY2(TekstTilBelop(tekst) == Belop(delTilPartall(femtedeler, 10)), qPrintable(tekst));
    }
}

void TestBelop::avrundet_data()
{
    QTest::addColumn<Belop>("belop");
    QTest::addColumn<int>("desimaler");
    QTest::addColumn<Avrunding>("modus");
    QTest::addColumn<Belop>("avrundet");
    const Avrunding bort = Avrunding::HalvtBortFraNull;
    const Avrunding par = Avrunding::HalvtTilPar;
    // Each row rounds an amount to a number of decimals in a given mode: half away from zero moves
    // 154508.475 to .48, and half to even keeps 154508.485 at .48.
    QTest::newRow("30 901.695") << kr("30901.695") << 2 << bort << kr("30901.7");
    QTest::newRow("154 508.475") << kr("154508.475") << 2 << bort << kr("154508.48");
    QTest::newRow("-154 508.475") << kr("-154508.475") << 2 << bort << kr("-154508.48");
    QTest::newRow("2.5049") << kr("2.5049") << 2 << bort << kr("2.5");
    QTest::newRow("12.505") << kr("12.505") << 2 << bort << kr("12.51");
    QTest::newRow("1.25 med 1") << kr("1.25") << 1 << bort << kr("1.3");
    QTest::newRow("fire er uendret") << kr("1.2345") << 4 << bort << kr("1.2345");
    QTest::newRow("største") << Belop(storst) << 2 << bort << kr("922337203685477.58");
    QTest::newRow("154 508.475 til par") << kr("154508.475") << 2 << par << kr("154508.48");
    QTest::newRow("154 508.485 til par") << kr("154508.485") << 2 << par << kr("154508.48");
    QTest::newRow("-154 508.485 til par") << kr("-154508.485") << 2 << par << kr("-154508.48");
    QTest::newRow("12.5051 over midten til par") << kr("12.5051") << 2 << par << kr("12.51");
    QTest::newRow("1.25 med 1 til par") << kr("1.25") << 1 << par << kr("1.2");
    QTest::newRow("2.5 uten desimaler") << kr("2.5") << 0 << bort << kr("3");
    QTest::newRow("2.5 uten desimaler til par") << kr("2.5") << 0 << par << kr("2");
    QTest::newRow("-2.5 uten desimaler") << kr("-2.5") << 0 << bort << kr("-3");
    QTest::newRow("-3.5 uten desimaler til par") << kr("-3.5") << 0 << par << kr("-4");
    // The smallest count ends in .5808, below half a hundredth, so it rounds toward zero to .58.
    QTest::newRow("minste til par") << Belop(minst) << 2 << par << kr("-922337203685477.58");
}

void TestBelop::avrundet()
{
    QFETCH(Belop, belop);
    QFETCH(int, desimaler);
    QFETCH(Avrunding, modus);
    QFETCH(Belop, avrundet);
    QCOMPARE(belop.avrundet(desimaler, modus), avrundet);
}

// The one rounding step on its own: a quotient of any two 128-bit values, its ties as asked.
void TestBelop::rundAv_data()
{
    QTest::addColumn<qint64>("teller");
    QTest::addColumn<qint64>("nevner");
    QTest::addColumn<Avrunding>("modus");
    QTest::addColumn<qint64>("hel");
    const Avrunding bort = Avrunding::HalvtBortFraNull;
    const Avrunding par = Avrunding::HalvtTilPar;
    // Rows cover both modes over every sign combination, plus non-ties, an exact quotient and the
    // edge of the 64-bit range.
    QTest::newRow("5/2 bort fra null") << qint64(5) << qint64(2) << bort << qint64(3);
    QTest::newRow("5/2 til par") << qint64(5) << qint64(2) << par << qint64(2);
    QTest::newRow("7/2 til par") << qint64(7) << qint64(2) << par << qint64(4);
    QTest::newRow("-5/2 bort fra null") << qint64(-5) << qint64(2) << bort << qint64(-3);
    QTest::newRow("-5/2 til par") << qint64(-5) << qint64(2) << par << qint64(-2);
    QTest::newRow("5/-2 bort fra null") << qint64(5) << qint64(-2) << bort << qint64(-3);
    QTest::newRow("-5/-2 til par") << qint64(-5) << qint64(-2) << par << qint64(2);
    QTest::newRow("1/3 ned") << qint64(1) << qint64(3) << bort << qint64(0);
    QTest::newRow("2/3 opp") << qint64(2) << qint64(3) << par << qint64(1);
    QTest::newRow("-2/3 opp i størrelse") << qint64(-2) << qint64(3) << bort << qint64(-1);
    QTest::newRow("delelig") << qint64(-12) << qint64(4) << par << qint64(-3);
    QTest::newRow("minste/1") << minst << qint64(1) << par << minst;
    QTest::newRow("minste/-2") << minst << qint64(-2) << bort << qint64(qint64(1) << 62);
}

void TestBelop::rundAv()
{
    QFETCH(qint64, teller);
    QFETCH(qint64, nevner);
    QFETCH(Avrunding, modus);
    QFETCH(qint64, hel);
    // The 128-bit result is narrowed back to qint64 for the comparison.
    QCOMPARE(qint64(Belop::rundAv(teller, nevner, modus)), hel);
    // Scaled far beyond 64 bits the quotient is the same.
    const __int128 skala = __int128(1) << 60;
    QCOMPARE(qint64(Belop::rundAv(__int128(teller) * skala, __int128(nevner) * skala, modus)), hel);
}

void TestBelop::uavhengigAvLokale()
{
    // The guard restores the C default locale when the test leaves, whatever happens in between.
    const LokaleVakt vakt;
    const QList<Belop> belop = {kr("1234567.891"), kr("-0.005"), kr("12345678.9"), Belop(minst)};
    QStringList forventet;
    // The expected texts are made under the default locale in force at the start, then checked
    // against the literals at the end.
    for (const Belop b : belop)
        forventet << BelopTilTekst(b, 2);
    // Output and parsing must not change when the default locale changes to one with other
    // separators.
    for (const QLocale::Language sprak : {QLocale::German, QLocale::English, QLocale::NorwegianBokmal}) {
        QLocale::setDefault(QLocale(sprak));
        QStringList tekster;
        for (const Belop b : belop)
            tekster << BelopTilTekst(b, 2);
        QCOMPARE(tekster, forventet);
        QCOMPARE(TekstTilBelop("1.234,5"), kr("1234.5"));
        QCOMPARE(TekstTilBelop("1,234568E+07"), kr("12345680"));
    }
    QCOMPARE(forventet, (QStringList{"1.234.567,89", "-0,01", "12.345.678,90", "-922.337.203.685.477,58"}));
}

// Generates a main() that runs the suite without a GUI application; the moc include below supplies
// the meta-object code for the Q_OBJECT class declared in this source file.
QTEST_GUILESS_MAIN(TestBelop)
#include "tst_belop.moc"
