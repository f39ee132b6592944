#include "platform/feltleser.h"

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
    // NULL reads as a null text, which no date is parsed from.
    return QDate::fromString(asString(felt).left(10), Qt::ISODate);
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
