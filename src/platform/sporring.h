#pragma once

#include "platform/feltleser.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

class Database;
class Setning;
struct sqlite3_value;

// The program's shared SQL query: a user closes it, replaces its text, binds parameters, then
// opens it (a SELECT, positioned on the first row) or executes it (anything else). Fields are
// read by name without regard to case.
class Sporring : public Feltleser {
public:
    explicit Sporring(Database& db);
    ~Sporring() override;

    void close();
    void setSql(const QString& sql);
    void addLine(const QString& linje);
    QString sql() const { return m_linjer.join(QLatin1Char('\n')); }
    void bind(const QString& navn, const QVariant& verdi); // ":navn"

    void open();
    void exec(); // a script of several statements is allowed when nothing is bound
    bool isOpen() const { return m_setning != nullptr; }
    bool eof() const { return m_eof; }
    void next();

    QVariant value(const QString& felt) const override;
    // Read straight from the current row, without a QVariant in between: list loading reads
    // every field of every row this way.
    bool isNull(const QString& felt) const override;
    qint64 asInt(const QString& felt) const override;
    QString asString(const QString& felt) const override;
    int fieldIndex(const QString& felt) const; // -1 when the result has no such column
    QVariant value(int kolonne) const;
    QStringList fieldNames() const;

private:
    void forbered();
    int kolonneFor(const QString& felt) const; // throws when the result has no such column
    // The field of the current row, or nullptr when there is no row. Read at once, on this thread.
    sqlite3_value* feltverdi(int kolonne) const;

    Database& m_db;
    QStringList m_linjer;
    QList<QPair<QString, QVariant>> m_parametre;
    std::unique_ptr<Setning> m_setning;
    QHash<QString, int> m_kolonner; // lower-case name -> column
    // Each name as the callers spelled it -> column, so a lookup needs no lower-casing.
    mutable QHash<QString, int> m_stavemater;
    // A loop over the rows reads the same names in the same order on every row: the names in the
    // order they were read, and how far into that order the current row has come. A name that
    // matches the next one expected costs one comparison; any other falls back on the hash.
    mutable QList<QPair<QString, int>> m_leseorden;
    mutable qsizetype m_lesepos = 0;
    bool m_eof = true;
};
