#include "platform/tabell.h"

#include "platform/database.h"
#include "platform/dbfeil.h"

#include <sqlite3.h>

const FeltDef* TabellDef::finnFelt(const QString& feltnavn) const
{
    for (const FeltDef& f : felt)
        if (f.navn.compare(feltnavn, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

static QString sitert(const QString& navn)
{
    return QLatin1Char('"') + QString(navn).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

Tabell::Tabell(Database& db, TabellDef def)
    : m_db(db)
    , m_def(std::move(def))
{
    tomBuffer();
}

void Tabell::tomBuffer()
{
    m_rad = QVector<QVariant>(m_def.felt.size());
    m_endret = QVector<bool>(m_def.felt.size(), false);
    m_harRad = false;
    m_opprinneligNokkel = QVariant();
}

void Tabell::open()
{
    if (m_apen)
        return;
    Setning sjekk(m_db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(sitert(m_def.navn)));
    m_apen = true;
    m_tilstand = Tilstand::Bla;
    tomBuffer();
}

void Tabell::close()
{
    m_apen = false;
    m_tilstand = Tilstand::Bla;
    tomBuffer();
}

void Tabell::kreverApen() const
{
    if (!m_apen)
        throw DbFeil(QStringLiteral("Tabellen %1 er ikke åpen").arg(m_def.navn));
}

int Tabell::indeks(const QString& felt) const
{
    for (qsizetype i = 0; i < m_def.felt.size(); ++i)
        if (m_def.felt[i].navn.compare(felt, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw DbFeil(QStringLiteral("Feltet %1 finnes ikke i tabellen %2").arg(felt, m_def.navn));
}

void Tabell::lesRad(Setning& setning)
{
    tomBuffer();
    sqlite3_stmt* stmt = setning.stmt();
    const int kolonner = sqlite3_column_count(stmt);
    for (int k = 0; k < kolonner; ++k) {
        const QString navn = QString::fromUtf8(sqlite3_column_name(stmt, k));
        const FeltDef* def = m_def.finnFelt(navn);
        if (!def)
            continue;
        const int i = static_cast<int>(def - m_def.felt.constData());
        switch (sqlite3_column_type(stmt, k)) {
        case SQLITE_NULL:
            m_rad[i] = QVariant();
            break;
        case SQLITE_INTEGER:
            m_rad[i] = QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, k));
            break;
        case SQLITE_FLOAT:
            m_rad[i] = sqlite3_column_double(stmt, k);
            break;
        default:
            m_rad[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, k)),
                                         sqlite3_column_bytes(stmt, k));
        }
    }
    m_harRad = true;
    m_opprinneligNokkel = m_rad[0];
}

bool Tabell::locate(const QVariant& nokkel)
{
    kreverApen();
    m_tilstand = Tilstand::Bla;
    Setning s(m_db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(sitert(m_def.navn), sitert(m_def.primaerFelt().navn)));
    s.bind(1, nokkel);
    if (s.steg()) {
        lesRad(s);
        return true;
    }
    tomBuffer();
    return false;
}

bool Tabell::last()
{
    kreverApen();
    m_tilstand = Tilstand::Bla;
    Setning s(m_db, QStringLiteral("SELECT * FROM %1 ORDER BY %2 DESC LIMIT 1").arg(sitert(m_def.navn), sitert(m_def.primaerFelt().navn)));
    if (s.steg()) {
        lesRad(s);
        return true;
    }
    tomBuffer();
    return false;
}

void Tabell::append()
{
    kreverApen();
    tomBuffer();
    m_tilstand = Tilstand::Ny;
}

void Tabell::edit()
{
    kreverApen();
    if (!m_harRad)
        throw DbFeil(QStringLiteral("Ingen rad å endre i tabellen %1").arg(m_def.navn));
    m_endret.fill(false);
    m_tilstand = Tilstand::Rediger;
}

void Tabell::cancel()
{
    if (m_tilstand == Tilstand::Ny)
        tomBuffer();
    else if (m_tilstand == Tilstand::Rediger && m_harRad)
        locate(m_opprinneligNokkel);
    m_tilstand = Tilstand::Bla;
}

QVariant Tabell::value(const QString& felt) const
{
    return m_rad[indeks(felt)];
}

void Tabell::setValue(const QString& felt, const QVariant& verdi)
{
    if (m_tilstand == Tilstand::Bla)
        throw DbFeil(QStringLiteral("Tabellen %1 er ikke i endringsmodus").arg(m_def.navn));
    const int i = indeks(felt);
    const FeltDef& def = m_def.felt[i];
    QVariant lagret = verdi;
    if (!verdi.isNull()) {
        switch (def.type) {
        case FeltType::Tekst:
            lagret = verdi.toString().left(def.bredde);
            break;
        case FeltType::Dato:
            lagret = verdi.typeId() == QMetaType::QDate
                ? (verdi.toDate().isValid() ? QVariant(verdi.toDate().toString(Qt::ISODate)) : QVariant())
                : QVariant(verdi.toString());
            break;
        case FeltType::Boolsk:
            lagret = QVariant::fromValue<qint64>(verdi.toBool() ? 1 : 0);
            break;
        default:
            lagret = QVariant::fromValue<qint64>(verdi.toLongLong());
        }
    }
    m_rad[i] = lagret;
    m_endret[i] = true;
}

void Tabell::post()
{
    kreverApen();
    if (m_tilstand == Tilstand::Bla)
        return;
    m_db.foerSkriving(m_def.navn);
    QStringList kolonner;
    QVector<QVariant> verdier;
    for (qsizetype i = 0; i < m_def.felt.size(); ++i) {
        if (!m_endret[i])
            continue;
        kolonner << sitert(m_def.felt[i].navn);
        verdier << m_rad[i];
    }
    if (m_tilstand == Tilstand::Ny) {
        const QString sql = kolonner.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sitert(m_def.navn))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(sitert(m_def.navn), kolonner.join(QLatin1Char(',')),
                       QStringList(kolonner.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        Setning s(m_db, sql);
        for (qsizetype i = 0; i < verdier.size(); ++i)
            s.bind(static_cast<int>(i + 1), verdier[i]);
        s.steg();
        if (m_rad[0].isNull())
            m_rad[0] = QVariant::fromValue<qint64>(sqlite3_last_insert_rowid(m_db.handle()));
    } else if (!kolonner.isEmpty()) {
        QStringList sett;
        for (const QString& k : kolonner)
            sett << k + QStringLiteral(" = ?");
        Setning s(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(sitert(m_def.navn), sett.join(QLatin1Char(',')), sitert(m_def.primaerFelt().navn)));
        int p = 1;
        for (const QVariant& v : verdier)
            s.bind(p++, v);
        s.bind(p, m_opprinneligNokkel);
        s.steg();
    }
    m_tilstand = Tilstand::Bla;
    m_endret.fill(false);
    m_harRad = true;
    m_opprinneligNokkel = m_rad[0];
}

void Tabell::deleteRow()
{
    kreverApen();
    if (!m_harRad)
        return;
    m_db.foerSkriving(m_def.navn);
    Setning s(m_db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sitert(m_def.navn), sitert(m_def.primaerFelt().navn)));
    s.bind(1, m_opprinneligNokkel);
    s.steg();
    m_tilstand = Tilstand::Bla;
    tomBuffer();
}

void Tabell::emptyTable()
{
    kreverApen();
    m_db.foerSkriving(m_def.navn);
    Setning s(m_db, QStringLiteral("DELETE FROM %1").arg(sitert(m_def.navn)));
    s.steg();
    m_tilstand = Tilstand::Bla;
    tomBuffer();
}
