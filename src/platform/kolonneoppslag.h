#pragma once

#include <QHash>
#include <QString>
#include <QVector>

struct sqlite3_stmt;

// The columns of one prepared statement's result, found by name without regard to case. It is
// made together with its statement and dropped with it, so it never answers for another result.
//
// A list reads the same names in the same order on every row. The lookup remembers that order
// and how far the current row has come in it, so that a name that is the next one expected costs
// a single comparison. Any other name is found through the spellings asked for before, and only
// a spelling never seen is lower-cased. The remembered order is a guess that is checked against
// the name asked for: a row that reads other names, fewer, more or in another order gets exactly
// the same columns, only found more slowly.
class Kolonneoppslag {
public:
    explicit Kolonneoppslag(sqlite3_stmt* stmt);

    int finn(const QString& felt) const; // -1 when the result has no such column
    void nyRad();                        // the statement has stepped: the next read starts a row
    int antall() const { return m_antall; }

private:
    struct Stavemate {
        int kolonne = -1;
        qsizetype plass = -1; // where the spelling stands in m_leseorden, -1 when it does not
    };
    struct Lest {
        QString felt;
        int kolonne = -1;
    };

    int m_antall = 0;
    QHash<QString, int> m_kolonner; // lower-case name -> its first column
    // Caches that leave every answer as the lower-cased lookup gives it.
    mutable QHash<QString, Stavemate> m_stavemater;
    mutable QVector<Lest> m_leseorden;
    mutable qsizetype m_neste = 0;
};
