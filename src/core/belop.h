#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <stdexcept>

// An error of a calculation on amounts: overflow, division by zero, or a floating-point value
// that is not a number. what() holds the Norwegian message in UTF-8; melding() gives it as text.
class BelopFeil : public std::runtime_error {
public:
    explicit BelopFeil(const QString& melding);
    QString melding() const;
};

// A fixed-point amount: a signed 64-bit count of ten-thousandths, so 1234.5 is 12 345 000.
// What the value means is up to its user: kroner for money, units for a quantity, percent for a
// VAT rate or a margin (25 % is 250 000), a fraction for a line discount (10 % is 1 000).
//
// Every calculation is exact (128-bit intermediates) and rounds once, when its result becomes an
// amount, to the nearest ten-thousandth; an exact tie goes to the even count. A result outside
// the 64-bit range and a division by zero throw BelopFeil; nothing ever wraps.
class Belop {
public:
    static constexpr qint64 skala = 10000; // ten-thousandths per unit

    explicit constexpr Belop(qint64 titusendeler = 0) noexcept : m_titusendeler(titusendeler) {}
    constexpr qint64 titusendeler() const noexcept { return m_titusendeler; }

    friend constexpr auto operator<=>(const Belop&, const Belop&) = default;

    // A numeric edit box's value: the exact binary value times 10000, rounded once.
    // NaN, infinity and values outside the range throw.
    static Belop fraDouble(double verdi);
    double tilDouble() const noexcept;

    // The general rounding step: teller ÷ nevner, rounded once, taken as a count of
    // ten-thousandths. The caller scales both so that the exact quotient is in ten-thousandths:
    // a line amount A × P × (1 − R) from the counts a, p and r is a × p × (10000 − r) in units
    // of 10^-12, so it is fraBrok(ganger(ganger(a, p), 10000 - __int128(r)), 100'000'000).
    static Belop fraBrok(__int128 teller, __int128 nevner);
    // A product of 128-bit intermediates that throws instead of wrapping. Where the divisor is
    // far below 2^64, an intermediate beyond 128 bits always means a result beyond 64 bits.
    static __int128 ganger(__int128 a, __int128 b);

    static Belop mul(Belop a, Belop b); // a × b
    static Belop div(Belop a, Belop b); // a ÷ b

    // Rounded half away from zero to `desimaler` decimals (0 to 4): how an amount is shown, and
    // how the shown totals of a document are stored. Throws when the result is beyond the range.
    Belop avrundet(int desimaler) const;

    Belop operator-() const;
    Belop& operator+=(Belop b);
    Belop& operator-=(Belop b);
    friend Belop operator+(Belop a, Belop b) { return a += b; }
    friend Belop operator-(Belop a, Belop b) { return a -= b; }

private:
    qint64 m_titusendeler;
};

// The VAT of a net amount at a rate in percent: netto × sats ÷ 100, rounded once. Throws on overflow.
Belop mvaAv(Belop netto, Belop sats);

// The net amount inside a gross amount at a VAT rate in percent: brutto ÷ (sats + 100) × 100.
// Never throws: when the calculation fails (sats = −100, overflow) the gross amount comes back.
Belop NettoFraBrutto(Belop brutto, Belop sats);

// The margin in percent of the sales amount: (salg − kost) × 100 ÷ salg.
// Never throws: when the calculation fails (salg = 0, overflow) the result is 0.
Belop Dekningsgrad(Belop salg, Belop kost);
