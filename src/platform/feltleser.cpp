/*
 * Typed reading built on value(): NULL becomes 0, an empty text or an invalid date, whole numbers
 * come out of doubles by rounding, and amounts are taken only from integer types. Stored dates are
 * read by character position from UTF-16 or UTF-8, sharing one template.
 */
#include "platform/feltleser.h"

#include "platform/dbfeil.h"

bool Feltleser::isNull(const QString& felt) const
{
    return value(felt).isNull();
}

qint64 Feltleser::asInt(const QString& felt) const
{
    return somHeltall(value(felt));
}

QString Feltleser::asString(const QString& felt) const
{
    return somTekst(value(felt));
}

bool Feltleser::asBool(const QString& felt) const
{
    // Goes through asInt, so a stored double 0.4 rounds to 0 and reads as false.
    return asInt(felt) != 0;
}

QDate Feltleser::asDate(const QString& felt) const
{
    return DatoFraLagret(asString(felt));
}

qint64 Feltleser::asTitusendeler(const QString& felt) const
{
    const QVariant v = value(felt);
    if (v.isNull())
        return 0;
    // Only integer types pass; a Double or String field throws rather than being converted.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
        return v.toLongLong();
    default:
        throw DbFeil(QStringLiteral("Feltet %1 har ikke et beløp lagret som helt tall: %2").arg(felt, v.toString()));
    }
}

qint64 Feltleser::somHeltall(const QVariant& v)
{
    if (v.isNull())
        return 0;
    // Rounded, not cut off: 2.5 gives 3, -0.4 gives 0.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

QString Feltleser::somTekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

namespace {

// A field of ASCII digits only, between minst and mest of them; -1 when it is not.
template <class Tegn>
int sifferfelt(const Tegn* felt, qsizetype lengde, qsizetype minst, qsizetype mest)
{
    if (lengde < minst || lengde > mest)
        return -1;
    int verdi = 0;
    for (qsizetype i = 0; i < lengde; ++i) {
        // Widened so that UTF-16 units and unsigned bytes compare the same way.
        const auto c = static_cast<char32_t>(felt[i]);
        if (c < U'0' || c > U'9')
            return -1;
        verdi = verdi * 10 + static_cast<int>(c - U'0');
    }
    return verdi;
}

// Read by position, without splitting into pieces: lists read a date in every row.
template <class Tegn>
QDate datoFra(const Tegn* tekst, qsizetype lengde)
{
    // The date part ends where a time of day begins.
    qsizetype slutt = 0;
    // For "2024-03-05 10:00", slutt stops at 10, so later dashes or digits are ignored.
    while (slutt < lengde && tekst[slutt] != Tegn(' ') && tekst[slutt] != Tegn('T'))
        ++slutt;
    qsizetype strek[2] = { -1, -1 };
    int streker = 0;
    for (qsizetype i = 0; i < slutt; ++i) {
        if (tekst[i] != Tegn('-'))
            continue;
        // A third dash in the date part makes the text no date.
        if (streker == 2)
            return {};
        strek[streker++] = i;
    }
    if (streker != 2)
        return {};
    // "2024-3-5" gives dashes at 4 and 6, so the year is 2024, the month 3 and the day 5.
    const int ar = sifferfelt(tekst, strek[0], 4, 4);
    const int maned = sifferfelt(tekst + strek[0] + 1, strek[1] - strek[0] - 1, 1, 2);
    const int dag = sifferfelt(tekst + strek[1] + 1, slutt - strek[1] - 1, 1, 2);
    if (ar < 0 || maned < 0 || dag < 0)
        return {};
    // A month or day out of range, as in "2024-13-40", still gives an invalid QDate.
    return QDate(ar, maned, dag);
}

} // namespace

QDate DatoFraLagret(QStringView tekst)
{
    return datoFra(tekst.utf16(), tekst.size());
}

QDate DatoFraLagret(QUtf8StringView tekst)
{
    // Unsigned, so bytes above 127 are not negative and fail the digit test.
    return datoFra(reinterpret_cast<const unsigned char*>(tekst.data()), tekst.size());
}
