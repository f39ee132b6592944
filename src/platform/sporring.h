#pragma once

#include "platform/feltleser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

class Database;
struct sqlite3_value;

// An SQL query: a user replaces its text, binds parameters, then opens it (a SELECT, positioned
// on the first row) or executes it (anything else). Fields are read by name without regard to
// case; a name the result lacks throws. Each function that runs SQL makes its own, so that one
// function can loop over a result while another, called inside the loop, runs its own.
class Sporring : public Feltleser {
public:
    explicit Sporring(Database& db);
    ~Sporring() override;

    void close();
    void setSql(const QString& sql);
    void addLine(const QString& linje);
    QString sql() const { return m_linjer.join(QLatin1Char('\n')); }
    void bind(const QString& navn, const QVariant& verdi); // ":navn"

    // Both refuse, before anything runs, a parameter in the text that has no bound value.
    void open(); // one statement only: a text with a second one throws
    void exec(); // several statements only when nothing is bound: with bound values, one
    bool isOpen() const;
    bool eof() const;
    void next();

    QVariant value(const QString& felt) const override;
    // Straight from the current row, without a QVariant in between: lists read every field of
    // every row through these.
    bool isNull(const QString& felt) const override;
    qint64 asInt(const QString& felt) const override;
    QString asString(const QString& felt) const override;
    qint64 asTitusendeler(const QString& felt) const override;
    QDate asDate(const QString& felt) const override;
    // A text field as the engine holds it (UTF-8), for lists that read many rows without a
    // QString each: valid until the query moves on or closes. Empty for NULL; a value of another
    // type gives the UTF-8 of what asString gives.
    QByteArrayView asUtf8(const QString& felt) const;
    QStringList fieldNames() const;

private:
    // The open statement with everything known about its result. It lives exactly as long as
    // the statement, so nothing learnt from one result can outlive it.
    struct Resultat;

    int kolonneFor(const QString& felt) const; // throws when the result has no such column
    void bindAlle(class Setning& setning) const;
    // The field of the current row; nullptr when there is no row. To be read at once.
    sqlite3_value* feltverdi(int kolonne) const;

    Database& m_db;
    QStringList m_linjer;
    QList<QPair<QString, QVariant>> m_parametre;
    std::unique_ptr<Resultat> m_resultat;
    mutable QByteArray m_utf8; // what asUtf8 gives for a value that is not text
};
