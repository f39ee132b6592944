#include "platform/sporring.h"

#include "platform/database.h"
#include "platform/dbfeil.h"

#include <sqlite3.h>

Sporring::Sporring(Database& db)
    : m_db(db)
{
}

Sporring::~Sporring() = default;

void Sporring::close()
{
    m_setning.reset();
    m_kolonner.clear();
    m_eof = true;
}

void Sporring::setSql(const QString& sql)
{
    close();
    m_linjer = QStringList { sql };
    m_parametre.clear();
}

void Sporring::addLine(const QString& linje)
{
    close();
    m_linjer << linje;
}

void Sporring::bind(const QString& navn, const QVariant& verdi)
{
    for (auto& p : m_parametre)
        if (p.first == navn) {
            p.second = verdi;
            return;
        }
    m_parametre.append({ navn, verdi });
}

void Sporring::forbered()
{
    close();
    m_setning = std::make_unique<Setning>(m_db, sql());
    for (const auto& [navn, verdi] : m_parametre)
        m_setning->bind(navn, verdi);
}

void Sporring::open()
{
    forbered();
    sqlite3_stmt* stmt = m_setning->stmt();
    const int kolonner = sqlite3_column_count(stmt);
    for (int k = 0; k < kolonner; ++k) {
        const QString navn = QString::fromUtf8(sqlite3_column_name(stmt, k)).toLower();
        if (!m_kolonner.contains(navn))
            m_kolonner.insert(navn, k);
    }
    try {
        m_eof = !m_setning->steg();
    } catch (...) {
        close();
        throw;
    }
}

void Sporring::exec()
{
    close();
    m_db.foerSkriving(QStringLiteral("sql"));
    if (m_parametre.isEmpty()) {
        m_db.kjorSkript(sql());
        return;
    }
    forbered();
    try {
        while (m_setning->steg()) {
        }
    } catch (...) {
        close();
        throw;
    }
    close();
}

void Sporring::next()
{
    if (!m_setning || m_eof)
        return;
    m_eof = !m_setning->steg();
}

int Sporring::fieldIndex(const QString& felt) const
{
    return m_kolonner.value(felt.toLower(), -1);
}

QStringList Sporring::fieldNames() const
{
    QStringList navn;
    if (!m_setning)
        return navn;
    for (int k = 0; k < sqlite3_column_count(m_setning->stmt()); ++k)
        navn << QString::fromUtf8(sqlite3_column_name(m_setning->stmt(), k));
    return navn;
}

QVariant Sporring::value(int kolonne) const
{
    if (!m_setning || m_eof || kolonne < 0)
        return {};
    sqlite3_stmt* stmt = m_setning->stmt();
    switch (sqlite3_column_type(stmt, kolonne)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, kolonne));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, kolonne);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, kolonne)), sqlite3_column_bytes(stmt, kolonne));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, kolonne)),
                                 sqlite3_column_bytes(stmt, kolonne));
    }
}

QVariant Sporring::value(const QString& felt) const
{
    const int k = fieldIndex(felt);
    if (k < 0)
        throw DbFeil(QStringLiteral("Feltet %1 finnes ikke i resultatet").arg(felt));
    return value(k);
}
