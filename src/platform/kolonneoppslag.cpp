#include "platform/kolonneoppslag.h"

#include <sqlite3.h>

namespace {

// A reader that never repeats itself (names built on the fly) must not grow the order without end.
constexpr qsizetype lengsteLeseorden = 256;

} // namespace

Kolonneoppslag::Kolonneoppslag(sqlite3_stmt* stmt)
    : m_antall(sqlite3_column_count(stmt))
{
    for (int k = 0; k < m_antall; ++k) {
        const QString navn = QString::fromUtf8(sqlite3_column_name(stmt, k)).toLower();
        if (!m_kolonner.contains(navn))
            m_kolonner.insert(navn, k);
    }
}

void Kolonneoppslag::nyRad()
{
    m_neste = 0;
}

int Kolonneoppslag::finn(const QString& felt) const
{
    if (m_neste < m_leseorden.size()) {
        const Lest& ventet = m_leseorden[m_neste];
        if (ventet.felt == felt) {
            ++m_neste;
            return ventet.kolonne;
        }
    }
    auto kjent = m_stavemater.constFind(felt);
    if (kjent == m_stavemater.cend()) {
        Stavemate ny;
        ny.kolonne = m_kolonner.value(felt.toLower(), -1);
        // Only a row that has kept to the order so far may lengthen it.
        if (m_neste == m_leseorden.size() && m_leseorden.size() < lengsteLeseorden) {
            ny.plass = m_leseorden.size();
            m_leseorden.append({ felt, ny.kolonne });
        }
        kjent = m_stavemater.insert(felt, ny);
    }
    // A row that skipped names picks the order up again after this one.
    if (kjent->plass >= m_neste)
        m_neste = kjent->plass + 1;
    return kjent->kolonne;
}
