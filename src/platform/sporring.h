#pragma once

#include "platform/feltleser.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

class Database;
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
    bool isOpen() const;
    bool eof() const;
    void next();

    QVariant value(const QString& felt) const override;
    // Straight from the current row, without a QVariant in between: lists read every field of
    // every row through these.
    bool isNull(const QString& felt) const override;
    qint64 asInt(const QString& felt) const override;
    QString asString(const QString& felt) const override;
    int fieldIndex(const QString& felt) const; // -1 when the result has no such column
    QVariant value(int kolonne) const;
    QStringList fieldNames() const;

private:
    // The open statement with everything known about its result. It lives exactly as long as
    // the statement, so nothing learnt from one result can outlive it.
    struct Resultat;

    int kolonneFor(const QString& felt) const; // throws when the result has no such column
    // The field of the current row; nullptr when there is no row. To be read at once.
    sqlite3_value* feltverdi(int kolonne) const;

    Database& m_db;
    QStringList m_linjer;
    QList<QPair<QString, QVariant>> m_parametre;
    std::unique_ptr<Resultat> m_resultat;
};
