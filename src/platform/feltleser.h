#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>
#include <QVariant>

// Typed reading of fields by name, shared by table objects and the query. Names are matched
// without regard to case; a name the row does not have throws DbFeil naming it. NULL stays
// distinct from 0, false and "" through isNull(); the typed readers give the neutral value for
// NULL, which is how the program treats a flag never written (false), an amount never written
// (0) and a date never written (an invalid date).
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
    // Stored as "yyyy-MM-dd", possibly with a time after it; rows written by older programs may
    // lack the zero padding ("2024-3-5"). Invalid for NULL and for a text that is no date.
    virtual QDate asDate(const QString& felt) const;
    // An amount as its count of ten-thousandths, read from the integer it is stored as. An amount
    // never passes through a double: a field holding a floating-point number or a text throws.
    virtual qint64 asTitusendeler(const QString& felt) const;

protected:
    // The conversions of the typed readers, for overrides that fall back on a QVariant.
    static qint64 somHeltall(const QVariant& v);
    static QString somTekst(const QVariant& v);
};

// A stored date text as a date; invalid when it is none (see Feltleser::asDate).
QDate DatoFraLagret(QStringView tekst);
// The same from the UTF-8 the engine holds, without a QString in between.
QDate DatoFraLagret(QUtf8StringView tekst);
