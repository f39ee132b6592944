/*
 * Keeps one current row of a table in a buffer of QVariants in field order, fills it from SQLite
 * by column name and writes back only the fields marked as changed. The state moves from Bla to Ny
 * through append() or to Rediger through edit(); setters need one of those two, and post() writes
 * and returns to Bla. Most operations call kreverApen() and so need open() first. meldInn and
 * meldUt register the object with its Database, and the two Transaksjonsbuffer overrides copy the
 * whole buffer to a snapshot and back.
 */
#include "platform/tabell.h"

#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/tegntelling.h"

#include <sqlite3.h>

// Case-insensitive linear search that returns the first matching field, or nullptr when none
// matches.
const FeltDef* TabellDef::finnFelt(const QString& feltnavn) const
{
    for (const FeltDef& f : felt)
        if (f.navn.compare(feltnavn, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Only the integer metatypes count here; a double, text or bool gives false, which is how
// settVerdi refuses such values for amount fields.
static bool erHeltall(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

// Quotes an identifier for SQL and doubles any quote inside it, so a"b becomes "a""b".
static QString sitert(const QString& navn)
{
    return QLatin1Char('"') + QString(navn).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The 63-field limit leaves room in skriveSql's 64-bit cache key, which shifts the field bits left
// by one to make room for the insert flag.
Tabell::Tabell(Database& db, TabellDef def)
    : m_db(db)
    , m_def(std::move(def))
{
    // post() keeps which fields changed as the bits of one number.
    if (m_def.felt.size() > 63)
        throw DbFeil(QStringLiteral("Tabellen %1 har flere felt enn 63").arg(m_def.navn));
    // The buffer is sized before the snapshot is taken, so a rollback before any
    // huskForTransaksjon restores an empty row of the right length.
    tomBuffer();
    m_forTransaksjon = m_buffer;
    m_db.meldInn(this);
}

Tabell::~Tabell()
{
    m_db.meldUt(this);
}

void Tabell::huskForTransaksjon()
{
    m_forTransaksjon = m_buffer;
}

void Tabell::tilbakeEtterTransaksjon()
{
    m_buffer = m_forTransaksjon;
}

void Tabell::tomBuffer()
{
    m_buffer.rad = QVector<QVariant>(m_def.felt.size());
    m_buffer.endret = QVector<bool>(m_def.felt.size(), false);
    m_buffer.harRad = false;
    m_buffer.opprinneligNokkel = QVariant();
}

void Tabell::open()
{
    if (m_apen)
        return;
    // Only preparing the statement matters here: its rows are never read, and the statement exists
    // to make a missing table fail before the object counts as open.
    Setning sjekk(m_db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(sitert(m_def.navn)));
    m_apen = true;
    m_buffer.tilstand = Tilstand::Bla;
    tomBuffer();
}

void Tabell::close()
{
    m_apen = false;
    m_buffer.tilstand = Tilstand::Bla;
    tomBuffer();
}

void Tabell::kreverApen() const
{
    if (!m_apen)
        throw DbFeil(QStringLiteral("Tabellen %1 er ikke åpen").arg(m_def.navn));
}

// The cache is keyed by the exact spelling, so "Navn" and "NAVN" get separate entries that hold
// the same index.
int Tabell::indeks(const QString& felt) const
{
    // Every spelling asked for is remembered: a loop sets the same fields row after row.
    if (const auto funnet = m_feltOppslag.constFind(felt); funnet != m_feltOppslag.cend())
        return *funnet;
    for (qsizetype i = 0; i < m_def.felt.size(); ++i)
        if (m_def.felt[i].navn.compare(felt, Qt::CaseInsensitive) == 0)
            return *m_feltOppslag.insert(felt, static_cast<int>(i));
    throw DbFeil(QStringLiteral("Feltet %1 finnes ikke i tabellen %2").arg(felt, m_def.navn));
}

int Tabell::indeksAvType(const QString& felt, FeltType type) const
{
    const int i = indeks(felt);
    if (m_def.felt[i].type != type)
        throw DbFeil(QStringLiteral("Feltet %1 i tabellen %2 er av en annen type").arg(felt, m_def.navn));
    return i;
}

// Columns are matched to fields by name, and result columns without a field are skipped. Integers
// become qint64, and any type other than NULL, integer or float is read as UTF-8 text using its
// byte length.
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
        QVariant& felt = m_buffer.rad[i];
        switch (sqlite3_column_type(stmt, k)) {
        case SQLITE_NULL:
            felt = QVariant();
            break;
        case SQLITE_INTEGER:
            felt = QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, k));
            break;
        case SQLITE_FLOAT:
            felt = sqlite3_column_double(stmt, k);
            break;
        default:
            felt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, k)),
                                     sqlite3_column_bytes(stmt, k));
        }
    }
    m_buffer.harRad = true;
    // Field 0 is the primary key (primaerFelt is felt.front()). Remembering it lets post() and
    // deleteRow() find the stored row even after an edit has changed the key in the buffer.
    m_buffer.opprinneligNokkel = m_buffer.rad[0];
}

bool Tabell::locate(const QVariant& nokkel)
{
    kreverApen();
    m_buffer.tilstand = Tilstand::Bla;
    Setning s(m_db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(sitert(m_def.navn), sitert(m_def.primaerFelt().navn)));
    s.bind(1, nokkel);
    if (s.steg()) {
        lesRad(s);
        return true;
    }
    // Not found leaves an empty buffer with harRad false.
    tomBuffer();
    return false;
}

bool Tabell::last()
{
    kreverApen();
    m_buffer.tilstand = Tilstand::Bla;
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
    m_buffer.tilstand = Tilstand::Ny;
}

void Tabell::edit()
{
    kreverApen();
    if (!m_buffer.harRad)
        throw DbFeil(QStringLiteral("Ingen rad å endre i tabellen %1").arg(m_def.navn));
    // Clearing the marks means post() writes only the fields set after this edit().
    m_buffer.endret.fill(false);
    m_buffer.tilstand = Tilstand::Rediger;
}

// Ny throws the new row away. Rediger reads the row again by its original key, which undoes the
// buffer changes; if the row is no longer there, locate() empties the buffer.
void Tabell::cancel()
{
    if (m_buffer.tilstand == Tilstand::Ny)
        tomBuffer();
    else if (m_buffer.tilstand == Tilstand::Rediger && m_buffer.harRad)
        locate(m_buffer.opprinneligNokkel);
    m_buffer.tilstand = Tilstand::Bla;
}

QVariant Tabell::value(const QString& felt) const
{
    return m_buffer.rad[indeks(felt)];
}

void Tabell::setTitusendeler(const QString& felt, qint64 titusendeler)
{
    settVerdi(indeksAvType(felt, FeltType::Valuta), QVariant::fromValue<qint64>(titusendeler));
}

void Tabell::setDate(const QString& felt, const QDate& dato)
{
    settVerdi(indeksAvType(felt, FeltType::Dato), dato.isValid() ? QVariant(dato) : QVariant());
}

void Tabell::setBool(const QString& felt, bool verdi)
{
    settVerdi(indeksAvType(felt, FeltType::Boolsk), verdi);
}

void Tabell::setValue(const QString& felt, const QVariant& verdi)
{
    settVerdi(indeks(felt), verdi);
}

void Tabell::settVerdi(int i, const QVariant& verdi)
{
    if (m_buffer.tilstand == Tilstand::Bla)
        throw DbFeil(QStringLiteral("Tabellen %1 er ikke i endringsmodus").arg(m_def.navn));
    const FeltDef& def = m_def.felt[i];
    const QString& felt = def.navn;
    QVariant lagret = verdi;
    // NULL is stored as given for every field type, which is how setNull works on any field.
    if (!verdi.isNull()) {
        switch (def.type) {
        case FeltType::Tekst:
            // Text is cut to the field width, in characters, by Tegntelling::forste.
            lagret = Tegntelling::forste(verdi.toString(), def.bredde);
            break;
        case FeltType::Dato:
            // A QDate is stored as ISO text; any other value is stored as its toString() text,
            // unchecked.
            lagret = verdi.typeId() == QMetaType::QDate
                ? (verdi.toDate().isValid() ? QVariant(verdi.toDate().toString(Qt::ISODate)) : QVariant())
                : QVariant(verdi.toString());
            break;
        case FeltType::Boolsk:
            lagret = QVariant::fromValue<qint64>(verdi.toBool() ? 1 : 0);
            break;
        case FeltType::Valuta:
            if (!erHeltall(verdi))
                throw DbFeil(QStringLiteral("Beløpsfeltet %1 i tabellen %2 tar bare et helt antall titusendeler, ikke %3")
                                 .arg(felt, m_def.navn, verdi.toString()));
            lagret = QVariant::fromValue<qint64>(verdi.toLongLong());
            break;
        default:
            // Heltall and Autoinc go through toLongLong, so a text that is not a number is stored
            // as 0.
            lagret = QVariant::fromValue<qint64>(verdi.toLongLong());
        }
    }
    m_buffer.rad[i] = lagret;
    m_buffer.endret[i] = true;
}

const QByteArray& Tabell::skriveSql(bool ny, quint64 endret)
{
    // A form or a loop posts the same fields row after row: the text is made once for each
    // set of fields, and the statement cache then finds the prepared statement by it.
    const quint64 nokkel = endret << 1 | (ny ? 1 : 0);
    if (const auto funnet = m_skriveSql.constFind(nokkel); funnet != m_skriveSql.cend())
        return *funnet;
    QStringList kolonner;
    for (qsizetype i = 0; i < m_def.felt.size(); ++i) {
        if (endret >> i & 1)
            kolonner << sitert(m_def.felt[i].navn);
    }
    QString sql;
    if (ny) {
        // An insert with no fields set uses DEFAULT VALUES, because the column list cannot be
        // empty.
        sql = kolonner.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sitert(m_def.navn))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(sitert(m_def.navn), kolonner.join(QLatin1Char(',')),
                       QStringList(kolonner.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    } else {
        QStringList sett;
        for (const QString& k : std::as_const(kolonner))
            sett << k + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(sitert(m_def.navn), sett.join(QLatin1Char(',')), sitert(m_def.primaerFelt().navn));
    }
    return *m_skriveSql.insert(nokkel, sql.toUtf8());
}

void Tabell::post()
{
    kreverApen();
    // Posting while in Bla does nothing and writes nothing.
    if (m_buffer.tilstand == Tilstand::Bla)
        return;
    m_db.varsleSkriving(m_def.navn);
    quint64 endret = 0;
    for (qsizetype i = 0; i < m_def.felt.size(); ++i) {
        if (m_buffer.endret[i])
            endret |= quint64(1) << i;
    }
    const bool ny = m_buffer.tilstand == Tilstand::Ny;
    // An edit with no changed fields runs no statement but still returns to Bla.
    if (ny || endret != 0) {
        Setning s(m_db, skriveSql(ny, endret));
        int p = 1;
        // Values are bound in ascending field order, the same order in which skriveSql lists the
        // columns. For an UPDATE, the original key fills the final WHERE placeholder.
        for (qsizetype i = 0; i < m_def.felt.size(); ++i) {
            if (m_buffer.endret[i])
                s.bind(p++, m_buffer.rad[i]);
        }
        if (!ny)
            s.bind(p, m_buffer.opprinneligNokkel);
        s.steg();
        // When a new row was posted without a key, the connection's last inserted rowid is taken
        // as the key.
        if (ny && m_buffer.rad[0].isNull())
            m_buffer.rad[0] = QVariant::fromValue<qint64>(sqlite3_last_insert_rowid(m_db.handle()));
    }
    m_buffer.tilstand = Tilstand::Bla;
    m_buffer.endret.fill(false);
    m_buffer.harRad = true;
    m_buffer.opprinneligNokkel = m_buffer.rad[0];
}

void Tabell::deleteRow()
{
    kreverApen();
    // Without a current row there is nothing to delete, and the call returns without writing.
    if (!m_buffer.harRad)
        return;
    m_db.varsleSkriving(m_def.navn);
    Setning s(m_db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sitert(m_def.navn), sitert(m_def.primaerFelt().navn)));
    s.bind(1, m_buffer.opprinneligNokkel);
    s.steg();
    m_buffer.tilstand = Tilstand::Bla;
    tomBuffer();
}

void Tabell::emptyTable()
{
    kreverApen();
    m_db.varsleSkriving(m_def.navn);
    // Removes every row of the table and leaves the buffer empty.
    Setning s(m_db, QStringLiteral("DELETE FROM %1").arg(sitert(m_def.navn)));
    s.steg();
    m_buffer.tilstand = Tilstand::Bla;
    tomBuffer();
}
