#include "core/belop.h"

#include <algorithm>
#include <cmath>

namespace {

using U128 = unsigned __int128;

const char* const forStort = "Beløpet er for stort";
const char* const deltPaaNull = "Divisjon med null";

U128 absoluttverdi(__int128 v)
{
    return v < 0 ? U128(0) - U128(v) : U128(v);
}

} // namespace

BelopFeil::BelopFeil(const QString& melding) : std::runtime_error(melding.toStdString()) {}

QString BelopFeil::melding() const
{
    return QString::fromUtf8(what());
}

Belop Belop::fraBrok(__int128 teller, __int128 nevner)
{
    if (nevner == 0)
        throw BelopFeil(QString::fromUtf8(deltPaaNull));
    // Work on magnitudes so that the most negative 128-bit value needs no negation.
    const U128 t = absoluttverdi(teller);
    const U128 n = absoluttverdi(nevner);
    U128 kvotient = t / n;
    const U128 rest = t % n;
    const U128 oppTil = n - rest; // distance to the next count up
    if (rest > oppTil || (rest == oppTil && (kvotient & 1) != 0))
        ++kvotient;

    constexpr U128 minsteStorrelse = U128(1) << 63; // |-2^63|
    if ((teller < 0) != (nevner < 0)) {
        if (kvotient > minsteStorrelse)
            throw BelopFeil(QString::fromUtf8(forStort));
        return Belop(static_cast<qint64>(U128(0) - kvotient)); // two's complement, -2^63 included
    }
    if (kvotient >= minsteStorrelse)
        throw BelopFeil(QString::fromUtf8(forStort));
    return Belop(static_cast<qint64>(kvotient));
}

__int128 Belop::ganger(__int128 a, __int128 b)
{
    __int128 produkt = 0;
    if (__builtin_mul_overflow(a, b, &produkt))
        throw BelopFeil(QString::fromUtf8(forStort));
    return produkt;
}

Belop Belop::fraDouble(double verdi)
{
    if (!std::isfinite(verdi))
        throw BelopFeil(QStringLiteral("Ugyldig tall"));
    if (verdi == 0)
        return Belop();
    // A double is exactly mantisse × 2^eksponent with a 53-bit integer mantissa, so the value
    // times 10000 is a fraction of integers that fraBrok rounds exactly.
    int eksponent = 0;
    const double brok = std::frexp(verdi, &eksponent);
    const auto mantisse = static_cast<qint64>(std::ldexp(brok, 53));
    eksponent -= 53;
    if (eksponent >= 0) // |verdi| ≥ 2^52, far beyond the range
        throw BelopFeil(QString::fromUtf8(forStort));
    if (eksponent < -100) // |verdi × 10000| < 2^67 / 2^100, nowhere near half a count
        return Belop();
    return fraBrok(__int128(mantisse) * skala, __int128(1) << -eksponent);
}

double Belop::tilDouble() const noexcept
{
    return static_cast<double>(m_titusendeler) / skala;
}

Belop Belop::mul(Belop a, Belop b)
{
    return fraBrok(__int128(a.m_titusendeler) * b.m_titusendeler, skala);
}

Belop Belop::div(Belop a, Belop b)
{
    return fraBrok(__int128(a.m_titusendeler) * skala, b.m_titusendeler);
}

Belop Belop::avrundet(int desimaler) const
{
    if (desimaler >= 4)
        return *this;
    __int128 enhet = 1;
    for (int i = std::max(desimaler, 0); i < 4; ++i)
        enhet *= 10;
    const U128 storrelse = absoluttverdi(m_titusendeler);
    const U128 avrundet = (storrelse + U128(enhet) / 2) / U128(enhet) * U128(enhet);
    return fraBrok(m_titusendeler < 0 ? -__int128(avrundet) : __int128(avrundet), 1);
}

Belop Belop::operator-() const
{
    qint64 resultat = 0;
    if (__builtin_sub_overflow(qint64(0), m_titusendeler, &resultat))
        throw BelopFeil(QString::fromUtf8(forStort));
    return Belop(resultat);
}

Belop& Belop::operator+=(Belop b)
{
    if (__builtin_add_overflow(m_titusendeler, b.m_titusendeler, &m_titusendeler))
        throw BelopFeil(QString::fromUtf8(forStort));
    return *this;
}

Belop& Belop::operator-=(Belop b)
{
    if (__builtin_sub_overflow(m_titusendeler, b.m_titusendeler, &m_titusendeler))
        throw BelopFeil(QString::fromUtf8(forStort));
    return *this;
}

Belop mvaAv(Belop netto, Belop sats)
{
    // n × r ÷ 100 with two counts: (n/10^4)(r/10^4)/100 × 10^4 = n × r / 10^6.
    return Belop::fraBrok(__int128(netto.titusendeler()) * sats.titusendeler(), 100 * Belop::skala);
}

Belop NettoFraBrutto(Belop brutto, Belop sats)
{
    // g ÷ (r + 100) × 100 with two counts: g × 10^6 / (r + 10^6). Exact, so the order of
    // division and multiplication cannot change the result.
    try {
        return Belop::fraBrok(__int128(brutto.titusendeler()) * 100 * Belop::skala,
                              __int128(sats.titusendeler()) + 100 * Belop::skala);
    } catch (const BelopFeil&) {
        return brutto;
    }
}

Belop Dekningsgrad(Belop salg, Belop kost)
{
    // (s − c) × 100 ÷ s with two counts: (s − c) × 10^6 / s.
    try {
        return Belop::fraBrok((__int128(salg.titusendeler()) - kost.titusendeler()) * 100 * Belop::skala,
                              salg.titusendeler());
    } catch (const BelopFeil&) {
        return Belop();
    }
}
