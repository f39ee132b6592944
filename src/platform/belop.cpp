#include "platform/belop.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using U128 = unsigned __int128;

const char* const forStort = "Beløpet er for stort";
const char* const deltPaNull = "Divisjon med null";

U128 absoluttverdi(__int128 v)
{
    return v < 0 ? U128(0) - U128(v) : U128(v);
}

Belop innenforRekkevidde(__int128 titusendeler)
{
    if (titusendeler > std::numeric_limits<qint64>::max() || titusendeler < std::numeric_limits<qint64>::min())
        throw BelopFeil(QString::fromUtf8(forStort));
    return Belop(static_cast<qint64>(titusendeler));
}

} // namespace

BelopFeil::BelopFeil(const QString& melding) : std::runtime_error(melding.toStdString()) {}

QString BelopFeil::melding() const
{
    return QString::fromUtf8(what());
}

__int128 Belop::rundAv(__int128 teller, __int128 nevner, Avrunding modus)
{
    if (nevner == 0)
        throw BelopFeil(QString::fromUtf8(deltPaNull));
    // Work on magnitudes so that the most negative 128-bit value needs no negation.
    const U128 t = absoluttverdi(teller);
    const U128 n = absoluttverdi(nevner);
    U128 kvotient = t / n;
    const U128 rest = t % n;
    const U128 oppTil = n - rest; // distance to the next whole number up
    const bool likt = rest == oppTil;
    if (rest > oppTil || (likt && (modus == Avrunding::HalvtBortFraNull || (kvotient & 1) != 0)))
        ++kvotient;

    constexpr U128 minsteStorrelse = U128(1) << 127; // |-2^127|
    const bool negativ = (teller < 0) != (nevner < 0);
    if (kvotient > minsteStorrelse || (!negativ && kvotient == minsteStorrelse))
        throw BelopFeil(QString::fromUtf8(forStort));
    return negativ ? static_cast<__int128>(U128(0) - kvotient) : static_cast<__int128>(kvotient);
}

Belop Belop::avrundetBrok(__int128 teller, __int128 nevner, int desimaler, Avrunding modus)
{
    __int128 enhet = 1;
    for (int i = std::clamp(desimaler, 0, 4); i < 4; ++i)
        enhet *= 10;
    return innenforRekkevidde(ganger(rundAv(teller, ganger(nevner, enhet), modus), enhet));
}

Belop Belop::fraBrok(__int128 teller, __int128 nevner)
{
    return avrundetBrok(teller, nevner, 4, Avrunding::HalvtTilPar);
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
    // Below 2^53 both counts are exact doubles and the division is the one rounding; above, the
    // count itself would be rounded first, so the decimal text is read instead, rounded once.
    constexpr qint64 eksakt = qint64(1) << 53;
    if (m_titusendeler > -eksakt && m_titusendeler < eksakt)
        return static_cast<double>(m_titusendeler) / skala;
    const U128 storrelse = absoluttverdi(m_titusendeler);
    QByteArray tekst = QByteArray::number(quint64(storrelse / skala)) + '.'
        + QByteArray::number(quint64(storrelse % skala)).rightJustified(4, '0');
    if (m_titusendeler < 0)
        tekst.prepend('-');
    return tekst.toDouble();
}

Belop Belop::mul(Belop a, Belop b)
{
    return fraBrok(__int128(a.m_titusendeler) * b.m_titusendeler, skala);
}

Belop Belop::div(Belop a, Belop b)
{
    return fraBrok(__int128(a.m_titusendeler) * skala, b.m_titusendeler);
}

Belop Belop::avrundet(int desimaler, Avrunding modus) const
{
    return avrundetBrok(m_titusendeler, 1, desimaler, modus);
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
