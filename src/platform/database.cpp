#include "platform/database.h"

#include "platform/dbfeil.h"
#include "platform/sideprove.h"
#include "platform/sqlitesetning.h"
#include "platform/transaksjonsbuffer.h"
#include "platform/unicodefunksjoner.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QVariant>
#include <sqlite3.h>
#include <tuple>
#include <utility>

struct LedigeSetninger {
    static constexpr qsizetype flest = 64;
    sqlite3* db = nullptr; // the connection they were prepared on
    QHash<QByteArray, QList<std::pair<sqlite3_stmt*, bool>>> setninger;
    qsizetype antall = 0;

    void tom()
    {
        for (const auto& liste : std::as_const(setninger))
            for (const auto& [stmt, flere] : liste)
                sqlite3_finalize(stmt);
        setninger.clear();
        antall = 0;
    }
    ~LedigeSetninger() { tom(); }
};

DbFeil::DbFeil(const QString& melding, int kode, const QString& fil)
    : std::runtime_error(melding.toStdString())
    , m_kode(kode)
    , m_fil(fil)
{
}

QString DbFeil::melding() const
{
    return QString::fromStdString(what());
}

bool DbFeil::erOpptatt() const
{
    const int grunnkode = m_kode & 0xff;
    return grunnkode == SQLITE_BUSY || grunnkode == SQLITE_LOCKED;
}

bool DbFeil::erSkadet() const
{
    const int grunnkode = m_kode & 0xff;
    return grunnkode == SQLITE_CORRUPT || grunnkode == SQLITE_NOTADB;
}

bool DbFeil::erSkrivebeskyttet() const
{
    return (m_kode & 0xff) == SQLITE_READONLY;
}

Database::Database() = default;

Database::~Database()
{
    lukk();
}

void Database::settMappe(const QString& mappe, const QStringList& tabeller)
{
    if (mappe != m_mappe || tabeller != m_tabeller)
        lukk();
    m_mappe = mappe;
    m_tabeller = tabeller;
}

void Database::lukk()
{
    if (m_ledige) {
        m_ledige->tom();
        m_ledige->db = nullptr;
    }
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::settBareLesing(bool bareLesing)
{
    if (bareLesing != m_bareLesing)
        lukk();
    m_bareLesing = bareLesing;
}

void Database::settUtenNyeFiler(bool utenNyeFiler)
{
    if (utenNyeFiler != m_utenNyeFiler)
        lukk();
    m_utenNyeFiler = utenNyeFiler;
}

void Database::sperr(const QString& grunn)
{
    lukk();
    m_sperre = grunn.isEmpty() ? QStringLiteral("Tabellene er skadet") : grunn;
}

sqlite3* Database::handle()
{
    if (!m_db && erSperret())
        throw DbFeil(m_sperre);
    if (!m_db)
        apne();
    return m_db;
}

static QString filnavn(const QString& tabell)
{
    return tabell + QStringLiteral(".dat");
}

static QString filFor(const QString& mappe, const QString& tabell)
{
    return mappe + filnavn(tabell);
}

void Database::apne()
{
    if (m_tabeller.isEmpty())
        throw DbFeil(QStringLiteral("Ingen tabeller er angitt for datakatalogen"));
    const QByteArray hovedfil = QFileInfo(filFor(m_mappe, m_tabeller.front())).absoluteFilePath().toUtf8();
    sqlite3* db = nullptr;
    // The attached files are opened with the same flags as the main one.
    const int tilgang = m_bareLesing ? SQLITE_OPEN_READONLY
        : m_utenNyeFiler             ? SQLITE_OPEN_READWRITE
                                     : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const bool hoppOverManglende = m_bareLesing || m_utenNyeFiler;
    const int rc = sqlite3_open_v2(hovedfil.constData(), &db, tilgang | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString feil = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        const int kode = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw DbFeil(feil + QStringLiteral(": ") + QString::fromUtf8(hovedfil), kode, filnavn(m_tabeller.front()));
    }
    m_db = db;
    try {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, ventetidMs);
        registrerUnicodeFunksjoner(m_db);
        // Each file's schema is read as it joins, so that a file that is locked or damaged is
        // named in the error instead of failing some later statement anonymously.
        lesSkjema(QStringLiteral("main"), filnavn(m_tabeller.front()));
        for (qsizetype i = 1; i < m_tabeller.size(); ++i) {
            if (hoppOverManglende && !QFileInfo::exists(filFor(m_mappe, m_tabeller[i])))
                continue;
            try {
                Setning attach(*this, QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(m_tabeller[i]));
                attach.bind(1, QFileInfo(filFor(m_mappe, m_tabeller[i])).absoluteFilePath());
                attach.steg();
            } catch (const DbFeil& feil) {
                throw DbFeil(feil.melding(), feil.kode(), filnavn(m_tabeller[i]));
            }
        }
        // A rollback journal on every file and a full sync: a commit across several table files
        // is atomic, and every committed change is on disk before the next user action.
        for (qsizetype i = 0; i < m_tabeller.size(); ++i) {
            if (i > 0 && hoppOverManglende && !QFileInfo::exists(filFor(m_mappe, m_tabeller[i])))
                continue;
            const QString skjema = i == 0 ? QStringLiteral("main") : m_tabeller[i];
            try {
                kjorSkript(QStringLiteral("PRAGMA \"%1\".journal_mode=DELETE; PRAGMA \"%1\".synchronous=FULL;").arg(skjema));
            } catch (const DbFeil& feil) {
                throw DbFeil(feil.melding(), feil.kode(), filnavn(m_tabeller[i]));
            }
        }
    } catch (...) {
        lukk();
        throw;
    }
}

bool Database::erTilkoblet(const QString& tabell)
{
    Setning finnes(*this, QStringLiteral("SELECT 1 FROM pragma_database_list WHERE name = ?"));
    finnes.bind(1, tabell);
    return finnes.steg();
}

void Database::lesSkjema(const QString& skjema, const QString& fil)
{
    try {
        Setning les(*this, QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master").arg(skjema));
        les.steg();
    } catch (const DbFeil& feil) {
        throw DbFeil(feil.melding(), feil.kode(), fil);
    }
}

namespace {

// One value of a statement on `db`; rc gets the engine's code of a failure.
qint64 enVerdi(sqlite3* db, const QByteArray& sql, int& rc)
{
    const SqliteSetning stmt = forberedSqlite(db, sql.constData(), rc);
    if (!stmt)
        return 0;
    rc = sqlite3_step(stmt.get());
    const qint64 verdi = rc == SQLITE_ROW ? sqlite3_column_int64(stmt.get(), 0) : 0;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        rc = SQLITE_OK;
    return verdi;
}

QByteArray tekst(sqlite3_stmt* stmt, int kolonne)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, kolonne));
    return t ? QByteArray(t) : QByteArray();
}

QByteArray sitert(QByteArray navn)
{
    return '"' + navn.replace('"', "\"\"") + '"';
}

// "ok", or what is wrong with the file; rc gets the engine's code when it found the damage.
QString lettKontroll(sqlite3* db, qint64 lengde, int& rc)
{
    const qint64 sider = enVerdi(db, "PRAGMA page_count", rc);
    const qint64 side = rc == SQLITE_OK ? enVerdi(db, "PRAGMA page_size", rc) : 0;
    if (rc != SQLITE_OK)
        return {};
    if (sider * side != lengde)
        return QStringLiteral("filen er %1 byte, men hodet sier %2 sider på %3 byte").arg(lengde).arg(sider).arg(side);
    QList<QByteArray> tabeller;
    if (const SqliteSetning stmt = forberedSqlite(db, "SELECT name FROM sqlite_master WHERE type = 'table'", rc)) {
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            tabeller << tekst(stmt.get(), 0);
    }
    for (const QByteArray& t : std::as_const(tabeller)) {
        // Each alone: only a lone min() or max() is answered from the edge of the tree.
        for (const char* ende : { "min", "max" }) {
            enVerdi(db, QByteArray("SELECT ") + ende + "(rowid) FROM " + sitert(t), rc);
            if (rc != SQLITE_OK)
                return {};
        }
    }
    // Every index from its root to its first and its last entry, read in the order of its
    // first column.
    QList<QPair<QByteArray, QByteArray>> par;
    if (const SqliteSetning stmt = forberedSqlite(
            db, "SELECT il.name, m.tbl_name FROM sqlite_master m, pragma_index_list(m.tbl_name) il WHERE m.type = 'table'",
            rc)) {
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            par.append({ tekst(stmt.get(), 0), tekst(stmt.get(), 1) });
    }
    for (const auto& [indeks, tabell] : std::as_const(par)) {
        QByteArray forste;
        if (const SqliteSetning info = forberedSqlite(db, "SELECT name FROM pragma_index_info(?) ORDER BY seqno LIMIT 1", rc)) {
            sqlite3_bind_text(info.get(), 1, indeks.constData(), static_cast<int>(indeks.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(info.get()) == SQLITE_ROW)
                forste = tekst(info.get(), 0);
        }
        if (rc != SQLITE_OK || forste.isEmpty())
            continue;
        for (const char* retning : { " ASC", " DESC" }) {
            const QByteArray sql = "SELECT 1 FROM " + sitert(tabell) + " INDEXED BY " + sitert(indeks) + " ORDER BY "
                + sitert(forste) + retning + " LIMIT 1";
            enVerdi(db, sql, rc);
            if (rc != SQLITE_OK)
                return {};
        }
    }
    // The edges alone miss a page spoilt in the middle of a large table, where new rows are
    // never written and old ones are read only when their document is opened: every interior
    // page, and a sample of the leaves spread over the whole file.
    return Tabellfiler::provSider(db, Database::UtvalgteBlader, rc);
}

} // namespace

void Database::provTabellfil(const QString& sti, const QString& tabell, bool grundig)
{
    const QString fil = QFileInfo(sti).fileName();
    sqlite3* db = nullptr;
    // Read and write, but never create: a hot journal left by a crash is rolled back here just
    // as the data folder's connection would roll it back.
    int rc = sqlite3_open_v2(QFileInfo(sti).absoluteFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                             nullptr);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, ventetidMs);
        rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)", -1,
                                &stmt, nullptr);
    }
    bool harTabellen = false;
    if (rc == SQLITE_OK) {
        const QByteArray navn = tabell.toUtf8();
        sqlite3_bind_text(stmt, 1, navn.constData(), static_cast<int>(navn.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
        harTabellen = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    // The list of tables lives on the first page only; the quick check reads every page, so a
    // file cut short or overwritten past its first page is found before the program uses it.
    // A large file would take seconds of every start that way (half a million documents are
    // some 500 MB); it gets the checks that cost no more than a few hundred pages: its length against
    // the page count in its header, and the pages from each tree's root down to its first and
    // its last row, every interior page and a sample of the leaves.
    QString kontroll;
    if (rc == SQLITE_OK && !grundig && QFileInfo(sti).size() > StorTabellfil) {
        kontroll = lettKontroll(db, QFileInfo(sti).size(), rc);
    } else {
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW)
                kontroll = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (rc == SQLITE_ROW || rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
    }
    const QString feil = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    const int kode = db ? sqlite3_extended_errcode(db) : rc;
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throw DbFeil(feil, kode, fil);
    if (!tabell.isEmpty() && !harTabellen)
        throw DbFeil(QStringLiteral("Filen har ingen tabell %1").arg(tabell), 0, fil);
    if (kontroll != QLatin1String("ok"))
        throw DbFeil(QStringLiteral("quick_check: ") + kontroll, SQLITE_CORRUPT, fil);
}

void Database::meldInn(Transaksjonsbuffer* buffer)
{
    m_buffere.append(buffer);
}

void Database::meldUt(Transaksjonsbuffer* buffer)
{
    m_buffere.removeAll(buffer);
}

void Database::huskBuffere()
{
    for (Transaksjonsbuffer* b : std::as_const(m_buffere))
        b->huskForTransaksjon();
}

void Database::tilbakeBuffere()
{
    for (Transaksjonsbuffer* b : std::as_const(m_buffere))
        b->tilbakeEtterTransaksjon();
}

void Database::kjorSkript(const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* rest = utf8.constData();
    // Every statement is checked for parameters before the first one runs: nothing is bound
    // here, and SQLite would quietly read an unbound parameter as NULL.
    for (const char* p = rest; p && *p;) {
        sqlite3_stmt* stmt = nullptr;
        const char* neste = nullptr;
        if (sqlite3_prepare_v2(handle(), p, -1, &stmt, &neste) != SQLITE_OK)
            break; // a statement that depends on an earlier one; it is checked when it runs
        const int parametre = stmt ? sqlite3_bind_parameter_count(stmt) : 0;
        sqlite3_finalize(stmt);
        if (parametre > 0)
            throw DbFeil(QStringLiteral("Setningen har parametre, men ingen verdier er bundet: ") + sql);
        p = neste;
    }
    while (rest && *rest) {
        sqlite3_stmt* stmt = nullptr;
        const char* neste = nullptr;
        sjekk(sqlite3_prepare_v2(handle(), rest, -1, &stmt, &neste));
        rest = neste;
        if (!stmt)
            continue; // whitespace or a comment
        if (sqlite3_bind_parameter_count(stmt) > 0) {
            sqlite3_finalize(stmt);
            throw DbFeil(QStringLiteral("Setningen har parametre, men ingen verdier er bundet: ") + sql);
        }
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            sjekk(rc);
    }
}

bool Database::iTransaksjon()
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

void Database::varsleSkriving(const QString& hva) const
{
    if (m_skriveKrok)
        m_skriveKrok(hva);
}

void Database::kast(const QString& kontekst, const QString& fil) const
{
    QString melding = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("Databasen er ikke åpen");
    if (!kontekst.isEmpty())
        melding += QStringLiteral(" (") + kontekst + QLatin1Char(')');
    throw DbFeil(melding, m_db ? sqlite3_extended_errcode(m_db) : 0, fil);
}

void Database::sjekk(int rc, const QString& kontekst) const
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        kast(kontekst);
}

Setning::Setning(Database& db, const QString& sql)
    : Setning(db, sql.toUtf8())
{
}

Setning::Setning(Database& db, QByteArray sqlUtf8)
    : m_db(&db)
    , m_sql(std::move(sqlUtf8))
{
    sqlite3* handle = db.handle();
    if (!db.m_ledige || db.m_ledige->db != handle) {
        if (db.m_ledige)
            db.m_ledige->tom();
        else
            db.m_ledige = std::make_shared<LedigeSetninger>();
        db.m_ledige->db = handle;
    }
    m_ledige = db.m_ledige;
    if (const auto funnet = db.m_ledige->setninger.find(m_sql);
        funnet != db.m_ledige->setninger.end() && !funnet->isEmpty()) {
        std::tie(m_stmt, m_flere) = funnet->takeLast();
        --db.m_ledige->antall;
        return;
    }
    const char* rest = nullptr;
    db.sjekk(sqlite3_prepare_v2(handle, m_sql.constData(), static_cast<int>(m_sql.size()), &m_stmt, &rest),
             QString::fromUtf8(m_sql));
    if (rest && *rest) {
        // Whatever follows counts unless it is only blanks and comments; a second statement
        // that cannot even be prepared counts as well.
        sqlite3_stmt* neste = nullptr;
        const int rc = sqlite3_prepare_v2(handle, rest, -1, &neste, nullptr);
        m_flere = rc != SQLITE_OK || neste != nullptr;
        sqlite3_finalize(neste);
    }
}

Setning::~Setning()
{
    if (!m_stmt)
        return;
    const std::shared_ptr<LedigeSetninger> ledige = m_ledige.lock();
    // A statement of a connection closed since, or one too many, is finalised instead.
    if (!ledige || ledige->db != sqlite3_db_handle(m_stmt) || ledige->antall >= LedigeSetninger::flest) {
        sqlite3_finalize(m_stmt);
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    ledige->setninger[m_sql].append({ m_stmt, m_flere });
    ++ledige->antall;
}

Setning::Setning(Setning&& annen) noexcept
    : m_db(annen.m_db)
    , m_stmt(annen.m_stmt)
    , m_flere(annen.m_flere)
    , m_sql(std::move(annen.m_sql))
    , m_ledige(std::move(annen.m_ledige))
{
    annen.m_stmt = nullptr;
}

qint64 Setning::heltall(int kolonne) const
{
    return sqlite3_column_int64(m_stmt, kolonne);
}

QString Setning::tekst(int kolonne) const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, kolonne)),
                             sqlite3_column_bytes(m_stmt, kolonne));
}

bool Setning::steg()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db->kast();
}

int Setning::antallParametre() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

void Setning::bind(int posisjon, const QVariant& verdi)
{
    int rc = SQLITE_OK;
    if (verdi.isNull()) {
        rc = sqlite3_bind_null(m_stmt, posisjon);
    } else {
        switch (verdi.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, posisjon, verdi.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(m_stmt, posisjon, verdi.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, posisjon, verdi.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray tekst = verdi.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(m_stmt, posisjon, tekst.constData(), static_cast<int>(tekst.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray tekst = verdi.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, posisjon, tekst.constData(), static_cast<int>(tekst.size()), SQLITE_TRANSIENT);
        }
        }
    }
    m_db->sjekk(rc);
}

void Setning::bind(const QString& navn, const QVariant& verdi)
{
    const QByteArray n = navn.toUtf8();
    const int posisjon = sqlite3_bind_parameter_index(m_stmt, n.constData());
    if (posisjon == 0)
        throw DbFeil(QStringLiteral("Ukjent parameter: ") + navn);
    bind(posisjon, verdi);
}
