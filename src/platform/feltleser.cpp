#include "platform/feltleser.h"

bool Feltleser::isNull(const QString& felt) const
{
    return value(felt).isNull();
}

qint64 Feltleser::asInt(const QString& felt) const
{
    const QVariant v = value(felt);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

QString Feltleser::asString(const QString& felt) const
{
    const QVariant v = value(felt);
    return v.isNull() ? QString() : v.toString();
}

bool Feltleser::asBool(const QString& felt) const
{
    return asInt(felt) != 0;
}

QDate Feltleser::asDate(const QString& felt) const
{
    const QVariant v = value(felt);
    if (v.isNull())
        return {};
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
