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

// What a rounding step does with an exact tie, a remainder of exactly one half.
enum class Avrunding {
    // Away from zero: 2,5 is 3 and -2,5 is -3. How an amount is shown (and so how the shown
    // totals of a document are stored, and the amounts of an electronic invoice).
    HalvtBortFraNull,
    // To the even neighbour: 2,5 is 2 and 3,5 is 4. The one rounding of every calculation.
    HalvtTilPar,
};

// A fixed-point amount: a signed 64-bit count of ten-thousandths, so 1234.5 is 12 345 000.
// What the value means is up to its user: kroner for money, units for a quantity, percent for a
// VAT rate or a margin (25 % is 250 000), a fraction for a line discount (10 % is 1 000).
//
// Every calculation is exact (128-bit intermediates) and rounds once, when its result becomes an
// amount, to the nearest ten-thousandth; an exact tie goes to the even count. A result outside
// the 64-bit range and a division by zero throw BelopFeil; nothing ever wraps. Every rounding,
// of a calculation or of an amount to fewer decimals, is rundAv() with its mode named.
class Belop {
public:
    static constexpr qint64 skala = 10000; // ten-thousandths per unit

    explicit constexpr Belop(qint64 titusendeler = 0) noexcept : m_titusendeler(titusendeler) {}
    constexpr qint64 titusendeler() const noexcept { return m_titusendeler; }

    friend constexpr auto operator<=>(const Belop&, const Belop&) = default;

    // The exact binary value times 10000, rounded once. NaN, infinity and values outside the
    // range throw.
    static Belop fraDouble(double verdi);
    // The double nearest to the amount.
    double tilDouble() const noexcept;

    // The one rounding step: teller ÷ nevner to a whole number, an exact tie as `modus` says.
    // Exact for any two 128-bit values; a zero nevner throws.
    static __int128 rundAv(__int128 teller, __int128 nevner, Avrunding modus);

    // teller ÷ nevner ten-thousandths, rounded once to `desimaler` decimals (0 to 4) by `modus`.
    // Throws when the result is beyond the range.
    static Belop avrundetBrok(__int128 teller, __int128 nevner, int desimaler, Avrunding modus);

    // A calculation's rounding step, teller ÷ nevner taken as a count of ten-thousandths and
    // rounded ties to even. The caller scales both so that the exact quotient is in
    // ten-thousandths: a line amount A × P × (1 − R) from the counts a, p and r is
    // a × p × (10000 − r) in units of 10^-12, so it is
    // fraBrok(ganger(ganger(a, p), 10000 - __int128(r)), 100'000'000).
    static Belop fraBrok(__int128 teller, __int128 nevner);
    // A product of 128-bit intermediates that throws instead of wrapping. Where the divisor is
    // far below 2^64, an intermediate beyond 128 bits always means a result beyond 64 bits.
    static __int128 ganger(__int128 a, __int128 b);

    static Belop mul(Belop a, Belop b); // a × b
    static Belop div(Belop a, Belop b); // a ÷ b

    // Rounded to `desimaler` decimals (0 to 4) by `modus`. Throws when the result is beyond the
    // range.
    Belop avrundet(int desimaler, Avrunding modus) const;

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
