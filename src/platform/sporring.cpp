#include "platform/sporring.h"

#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/kolonneoppslag.h"

#include <sqlite3.h>

struct Sporring::Resultat {
    Resultat(Database& db, const QString& sql)
        : setning(db, sql)
        , kolonner(setning.stmt())
    {
    }

    // Every step goes through here, so the row, the end flag and the lookup's place in its
    // read order change together; a step that fails leaves no row behind.
    void steg()
    {
        eof = true;
        kolonner.nyRad();
        eof = !setning.steg();
    }

    Setning setning;
    Kolonneoppslag kolonner;
    bool eof = true;
};

namespace {

// A field as a QVariant. Only the reader that matches the value's own type is called, so the
// value is never converted in place.
QVariant somVariant(sqlite3_value* v)
{
    if (!v)
        return {};
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

} // namespace

Sporring::Sporring(Database& db)
    : m_db(db)
{
}

Sporring::~Sporring() = default;

void Sporring::close()
{
    m_resultat.reset();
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

bool Sporring::isOpen() const
{
    return m_resultat != nullptr;
}

bool Sporring::eof() const
{
    return !m_resultat || m_resultat->eof;
}

void Sporring::bindAlle(Setning& setning) const
{
    for (const auto& [navn, verdi] : m_parametre)
        setning.bind(navn, verdi);
    // SQLite would read a parameter without a value as NULL and say nothing.
    sqlite3_stmt* stmt = setning.stmt();
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
        const char* navn = sqlite3_bind_parameter_name(stmt, i);
        const QString parameter = navn ? QString::fromUtf8(navn) : QStringLiteral("?%1").arg(i);
        bool bundet = false;
        for (const auto& p : m_parametre)
            bundet = bundet || p.first == parameter;
        if (!bundet)
            throw DbFeil(QStringLiteral("Parameteren %1 har ingen verdi: %2").arg(parameter, sql()));
    }
}

void Sporring::open()
{
    close();
    // Opened aside and kept only when its first step succeeds: a failure leaves the query closed.
    auto resultat = std::make_unique<Resultat>(m_db, sql());
    if (resultat->setning.harFlereSetninger())
        throw DbFeil(QStringLiteral("En spørring kan bare åpne én setning: ") + sql());
    bindAlle(resultat->setning);
    resultat->steg();
    m_resultat = std::move(resultat);
}

void Sporring::exec()
{
    close();
    if (m_parametre.isEmpty()) {
        m_db.varsleSkriving(QStringLiteral("sql"));
        m_db.kjorSkript(sql());
        return;
    }
    Setning setning(m_db, sql());
    // Only the first statement of a text would get the values; the rest would be dropped.
    if (setning.harFlereSetninger())
        throw DbFeil(QStringLiteral("Flere setninger kan ikke utføres med bundne verdier: ") + sql());
    bindAlle(setning);
    m_db.varsleSkriving(QStringLiteral("sql"));
    while (setning.steg()) {
    }
}

void Sporring::next()
{
    if (!m_resultat || m_resultat->eof)
        return;
    m_resultat->steg();
}

QStringList Sporring::fieldNames() const
{
    QStringList navn;
    if (!m_resultat)
        return navn;
    sqlite3_stmt* stmt = m_resultat->setning.stmt();
    for (int k = 0; k < m_resultat->kolonner.antall(); ++k)
        navn << QString::fromUtf8(sqlite3_column_name(stmt, k));
    return navn;
}

int Sporring::kolonneFor(const QString& felt) const
{
    const int k = m_resultat ? m_resultat->kolonner.finn(felt) : -1;
    if (k < 0)
        throw DbFeil(QStringLiteral("Feltet %1 finnes ikke i resultatet").arg(felt));
    return k;
}

sqlite3_value* Sporring::feltverdi(int kolonne) const
{
    if (!m_resultat || m_resultat->eof || kolonne < 0 || kolonne >= m_resultat->kolonner.antall())
        return nullptr;
    // One call into the engine per field. The value SQLite hands out here is read at once, on
    // the thread that owns the query, before the statement moves: that is what it allows.
    return sqlite3_column_value(m_resultat->setning.stmt(), kolonne);
}

QVariant Sporring::value(const QString& felt) const
{
    return somVariant(feltverdi(kolonneFor(felt)));
}

bool Sporring::isNull(const QString& felt) const
{
    sqlite3_value* v = feltverdi(kolonneFor(felt));
    return !v || sqlite3_value_type(v) == SQLITE_NULL;
}

qint64 Sporring::asInt(const QString& felt) const
{
    sqlite3_value* v = feltverdi(kolonneFor(felt));
    if (v && sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    return somHeltall(somVariant(v));
}

QString Sporring::asString(const QString& felt) const
{
    sqlite3_value* v = feltverdi(kolonneFor(felt));
    if (v && sqlite3_value_type(v) == SQLITE_TEXT)
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    return somTekst(somVariant(v));
}

QByteArrayView Sporring::asUtf8(const QString& felt) const
{
    sqlite3_value* v = feltverdi(kolonneFor(felt));
    if (v && sqlite3_value_type(v) == SQLITE_TEXT)
        return QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    m_utf8 = asString(felt).toUtf8();
    return m_utf8;
}

QDate Sporring::asDate(const QString& felt) const
{
    sqlite3_value* v = feltverdi(kolonneFor(felt));
    if (v && sqlite3_value_type(v) == SQLITE_TEXT)
        return DatoFraLagret(QUtf8StringView(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    return Feltleser::asDate(felt);
}

qint64 Sporring::asTitusendeler(const QString& felt) const
{
    sqlite3_value* v = feltverdi(kolonneFor(felt));
    if (v && sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    return Feltleser::asTitusendeler(felt);
}
