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
int sifferfelt(QStringView felt, qsizetype minst, qsizetype mest)
{
    if (felt.size() < minst || felt.size() > mest)
        return -1;
    int verdi = 0;
    for (const QChar c : felt) {
        if (c < u'0' || c > u'9')
            return -1;
        verdi = verdi * 10 + (c.unicode() - u'0');
    }
    return verdi;
}

} // namespace

QDate DatoFraLagret(const QString& tekst)
{
    // The date part ends where a time of day begins.
    qsizetype slutt = 0;
    while (slutt < tekst.size() && tekst.at(slutt) != u' ' && tekst.at(slutt) != u'T')
        ++slutt;
    const QList<QStringView> deler = QStringView(tekst).left(slutt).split(u'-');
    if (deler.size() != 3)
        return {};
    const int ar = sifferfelt(deler[0], 4, 4);
    const int maned = sifferfelt(deler[1], 1, 2);
    const int dag = sifferfelt(deler[2], 1, 2);
    if (ar < 0 || maned < 0 || dag < 0)
        return {};
    return QDate(ar, maned, dag);
}
