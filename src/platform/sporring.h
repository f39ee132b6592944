#pragma once

#include "platform/feltleser.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

class Database;
class Setning;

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
    int fieldIndex(const QString& felt) const; // -1 when the result has no such column
    QVariant value(int kolonne) const;
    QStringList fieldNames() const;

private:
    void forbered();

    Database& m_db;
    QStringList m_linjer;
    QList<QPair<QString, QVariant>> m_parametre;
    std::unique_ptr<Setning> m_setning;
    QHash<QString, int> m_kolonner; // lower-case name -> column
    bool m_eof = true;
};
