#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Typed reading of fields by name, shared by table objects and the query. Names are matched
// without regard to case. NULL stays distinct from 0, false and "" through isNull(); the typed
// readers give the neutral value for NULL, which is how the program treats a flag never written.
class Feltleser {
public:
    virtual ~Feltleser() = default;
    virtual QVariant value(const QString& felt) const = 0;

    // Virtual so that a reader can answer from its own storage without building a QVariant
    // first; an override gives exactly what these give from value().
    virtual bool isNull(const QString& felt) const;
    virtual qint64 asInt(const QString& felt) const;
    virtual QString asString(const QString& felt) const;
    bool asBool(const QString& felt) const;
    QDate asDate(const QString& felt) const; // stored as ISO text; invalid when NULL

protected:
    // The conversions of the typed readers, for overrides that fall back on a QVariant.
    static qint64 somHeltall(const QVariant& v);
    static QString somTekst(const QVariant& v);
};
