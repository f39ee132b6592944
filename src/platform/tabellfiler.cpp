#include "platform/tabellfiler.h"

#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/sqlitesetning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Tabellfiler {

namespace {

struct Lukker {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Tilkobling = std::unique_ptr<sqlite3, Lukker>;

Tilkobling apne(const QString& sti, int flagg)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFileInfo(sti).absoluteFilePath().toUtf8().constData(), &db, flagg, nullptr);
    Tilkobling tilkobling(db);
    if (rc != SQLITE_OK)
        return nullptr;
    sqlite3_extended_result_codes(db, 1);
    return tilkobling;
}

QString feiltekst(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

SqliteSetning forbered(sqlite3* db, const char* sql)
{
    int rc = SQLITE_OK;
    return forberedSqlite(db, sql, rc);
}

void bind(sqlite3_stmt* setning, int posisjon, const QString& tekst)
{
    const QByteArray utf8 = tekst.toUtf8();
    sqlite3_bind_text(setning, posisjon, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

Kontroll skadet(sqlite3* db)
{
    return { Kontroll::Utfall::Skadet, {}, feiltekst(db) };
}

} // namespace

Kontroll kontroller(const QString& sti, const QString& tabell, const QStringList& felt)
{
    // Read-only and without creating: a file that is not there is as unreadable as a damaged one.
    Tilkobling db = apne(sti, SQLITE_OPEN_READONLY);
    if (!db)
        return { Kontroll::Utfall::Skadet, {}, QStringLiteral("unable to open database file") };

    SqliteSetning sjekk = forbered(db.get(), "PRAGMA quick_check");
    if (!sjekk)
        return skadet(db.get());
    int rc = sqlite3_step(sjekk.get());
    if (rc != SQLITE_ROW)
        return skadet(db.get());
    const QString svar = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sjekk.get(), 0)));
    if (svar != QLatin1String("ok"))
        return { Kontroll::Utfall::Skadet, {}, svar };
    sjekk.reset();

    SqliteSetning finnes = forbered(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
    if (!finnes)
        return skadet(db.get());
    bind(finnes.get(), 1, tabell);
    rc = sqlite3_step(finnes.get());
    if (rc == SQLITE_DONE)
        return { Kontroll::Utfall::ManglerTabell, {}, {} };
    if (rc != SQLITE_ROW)
        return skadet(db.get());
    const QString lagretNavn = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(finnes.get(), 0)));
    finnes.reset();

    SqliteSetning kolonner = forbered(db.get(), "SELECT name FROM pragma_table_info(?)");
    if (!kolonner)
        return skadet(db.get());
    bind(kolonner.get(), 1, lagretNavn);
    QStringList har;
    while ((rc = sqlite3_step(kolonner.get())) == SQLITE_ROW)
        har << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(kolonner.get(), 0)));
    if (rc != SQLITE_DONE)
        return skadet(db.get());

    Kontroll kontroll;
    for (const QString& f : felt) {
        if (!har.contains(f, Qt::CaseInsensitive))
            kontroll.manglendeFelt << f;
    }
    if (!kontroll.manglendeFelt.isEmpty())
        kontroll.utfall = Kontroll::Utfall::ManglerFelt;
    return kontroll;
}

bool erJournalfil(const QString& filnavn)
{
    static const QRegularExpression journal(QStringLiteral("^.+-(journal|wal|shm|mj[0-9A-F]{9})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return journal.match(filnavn).hasMatch();
}

namespace {

// The table file whose rollback journal or super-journal `navn` is; empty for any other file.
QString journaleier(const QString& navn)
{
    static const QRegularExpression superjournal(QStringLiteral("^(.+)-mj[0-9A-F]{9}$"));
    if (navn.endsWith(QStringLiteral("-journal")))
        return navn.chopped(8);
    return superjournal.match(navn).captured(1);
}

} // namespace

QStringList fjernForeldedeJournaler(const QString& mappe, const QStringList& tabellfiler)
{
    const QDir katalog(mappe);
    const QStringList filer = katalog.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Without a journal of a table beside it there is nothing to roll back or remove: every start
    // but one after a crash, spared opening and locking every table file.
    if (std::none_of(filer.cbegin(), filer.cend(),
                     [&](const QString& navn) { return tabellfiler.contains(journaleier(navn)); }))
        return {};
    std::vector<Tilkobling> holdte;
    QStringList finnes;
    for (const QString& fil : tabellfiler) {
        const QString sti = katalog.filePath(fil);
        if (!QFileInfo(sti).isFile())
            continue;
        Tilkobling db = apne(sti, SQLITE_OPEN_READWRITE);
        // No waiting: a lock that another program holds means it is at work, and its journals
        // are not ours to touch.
        if (!db || sqlite3_exec(db.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return {};
        holdte.push_back(std::move(db));
        finnes << fil;
    }

    QStringList fjernet;
    for (const QString& navn : filer) {
        const QString eier = journaleier(navn);
        if (eier.isEmpty() || !tabellfiler.contains(eier))
            continue;
        // A rollback journal is only stale when its table is held; a super-journal is stale once
        // every table is, since each table's journal that named it has been rolled back by then.
        if (navn.endsWith(QStringLiteral("-journal")) && !finnes.contains(eier))
            continue;
        if (QFile::remove(katalog.filePath(navn)))
            fjernet << navn;
    }
    // The locks go when the connections close; nothing was written under them.
    for (Tilkobling& db : holdte)
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return fjernet;
}

namespace {

// The bytes of a database file that SQLite's locks on Unix are taken on: the pending byte at
// 1 GiB, the reserved byte after it, then the 510 bytes of the shared range. A write lock over
// all of them is what SQLite's own exclusive lock amounts to for every other program.
constexpr off_t SqliteLasForst = 0x40000000;
constexpr off_t SqliteLasLengde = 1 + 1 + 510;

bool erOpptattKode(int rc)
{
    const int grunn = rc & 0xff;
    return grunn == SQLITE_BUSY || grunn == SQLITE_LOCKED;
}

} // namespace

Enerett::~Enerett()
{
    slipp();
}

void Enerett::slipp()
{
    for (const int fd : m_filer)
        ::close(fd);
    m_filer.clear();
}

Enerett::Utfall Enerett::ta(const QString& mappe, const QStringList& tabellfiler, QString* fil)
{
    slipp();
    const QDir katalog(mappe);
    const auto feil = [&](Utfall utfall, const QString& navn) {
        slipp();
        if (fil)
            *fil = navn;
        return utfall;
    };

    // First through SQLite: its exclusive lock rolls back a journal that a crash left, and it
    // fails at once when another program holds the file in any way. A file SQLite cannot read
    // as a database (the damaged set a restore is to replace) is held by the lock below alone.
    struct Holdt {
        QString navn;
        QString sti;
        Tilkobling db;
    };
    std::vector<Holdt> holdt;
    for (const QString& navn : tabellfiler) {
        const QString sti = katalog.filePath(navn);
        if (!QFileInfo(sti).isFile())
            continue;
        Tilkobling db = apne(sti, SQLITE_OPEN_READWRITE);
        if (db) {
            const int rc = sqlite3_exec(db.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK && erOpptattKode(sqlite3_extended_errcode(db.get())))
                return feil(Utfall::Opptatt, navn);
            if (rc != SQLITE_OK)
                db.reset();
        }
        holdt.push_back({ navn, sti, std::move(db) });
    }

    // Then each file is handed over to a lock of our own on the same bytes, taken on a
    // descriptor that stays open until slipp(). SQLite's locks belong to the process, and any
    // descriptor of the file that the process closes drops them: reading the files to copy them
    // would. This lock belongs to its own descriptor and stays while that is open. Between
    // SQLite letting go and this lock there is a moment in which another program could take
    // the file; the lock then fails and nothing is held.
    for (Holdt& h : holdt) {
        const int fd = ::open(QFile::encodeName(h.sti).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return feil(Utfall::Ulesbar, h.navn);
        if (h.db) {
            sqlite3_exec(h.db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            h.db.reset();
        }
        struct flock las {};
        las.l_type = F_WRLCK;
        las.l_whence = SEEK_SET;
        las.l_start = SqliteLasForst;
        las.l_len = SqliteLasLengde;
        if (::fcntl(fd, F_OFD_SETLK, &las) != 0) {
            ::close(fd);
            return feil(Utfall::Opptatt, h.navn);
        }
        m_filer.push_back(fd);
    }
    // A journal still beside a held file is one SQLite could not roll back (the file is no
    // database it can read, or the journal cannot be written), or one another program began in
    // that moment. Either way it would be played into whatever file bears the name next.
    for (const Holdt& h : holdt) {
        for (const char* ende : { "-journal", "-wal" }) {
            if (QFileInfo::exists(h.sti + QLatin1String(ende)))
                return feil(Utfall::Ulesbar, h.navn);
        }
    }
    return Utfall::Holdt;
}

std::optional<Settfeil> kontrollerSett(const QString& mappe, const QStringList& tabeller)
{
    QStringList filer;
    QStringList navn;
    for (const QString& tabell : tabeller) {
        navn << tabell.toLower();
        filer << tabell + QStringLiteral(".dat");
    }
    // Each file alone first: attaching a file in another encoding fails with no word of why.
    for (const QString& fil : std::as_const(filer)) {
        const QString sti = mappe + fil;
        if (!QFileInfo::exists(sti))
            continue;
        Tilkobling db = apne(sti, SQLITE_OPEN_READONLY);
        const SqliteSetning koding = db ? forbered(db.get(), "PRAGMA encoding") : SqliteSetning();
        if (!koding || sqlite3_step(koding.get()) != SQLITE_ROW)
            return Settfeil { Settfeil::Art::Tilkobling, fil, {}, {}, feiltekst(db.get()) };
        const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(koding.get(), 0)));
        if (tekst.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
            return Settfeil { Settfeil::Art::Tegnkoding, fil, tekst, {}, {} };
        const SqliteSetning journal = forbered(db.get(), "PRAGMA journal_mode");
        if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW)
            return Settfeil { Settfeil::Art::Tilkobling, fil, {}, {}, feiltekst(db.get()) };
        if (qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0)), "wal") == 0)
            return Settfeil { Settfeil::Art::Walmodus, fil, {}, {}, {} };
    }

    Database db;
    db.settMappe(mappe, tabeller);
    db.settBareLesing(true);
    QString gjeldende = filer.value(0);
    try {
        db.handle();
        for (qsizetype i = 0; i < tabeller.size(); ++i) {
            gjeldende = filer[i];
            if (!QFileInfo::exists(mappe + filer[i]))
                continue;
            const QString skjema = i == 0 ? QStringLiteral("main") : tabeller[i];
            Setning objekter(db, QStringLiteral("SELECT type, name FROM \"%1\".sqlite_master").arg(skjema));
            while (objekter.steg()) {
                const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objekter.stmt(), 0)));
                const QString objekt = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objekter.stmt(), 1)));
                if (type == QLatin1String("trigger"))
                    return Settfeil { Settfeil::Art::Utloser, filer[i], objekt, {}, {} };
                if (type == QLatin1String("view"))
                    return Settfeil { Settfeil::Art::Visning, filer[i], objekt, {}, {} };
                // Unqualified names find the first file that has the table: one of ours in
                // another file would answer in the real one's place.
                if (type == QLatin1String("table") && objekt.toLower() != navn[i] && navn.contains(objekt.toLower()))
                    return Settfeil { Settfeil::Art::Skyggetabell, filer[i], objekt, {}, {} };
            }
            Setning felt(db, QStringLiteral("SELECT name, type, \"notnull\" AS pakrevd, dflt_value, pk, "
                                            "(SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0) AS nokler "
                                            "FROM pragma_table_info(?1, ?2)"));
            felt.bind(1, tabeller[i]);
            felt.bind(2, skjema);
            while (felt.steg()) {
                sqlite3_stmt* s = felt.stmt();
                const auto tekst = [s](int kolonne) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, kolonne)));
                };
                // An INTEGER PRIMARY KEY is the row's own number: SQLite gives it one for NULL.
                const bool radnummer = sqlite3_column_int(s, 4) == 1 && sqlite3_column_int(s, 5) == 1
                    && tekst(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                if (sqlite3_column_int(s, 2) != 0 && sqlite3_column_type(s, 3) == SQLITE_NULL && !radnummer)
                    return Settfeil { Settfeil::Art::PakrevdFelt, filer[i], tekst(0), tabeller[i], {} };
            }
        }
    } catch (const DbFeil& feil) {
        return Settfeil { Settfeil::Art::Tilkobling, feil.fil().isEmpty() ? gjeldende : feil.fil(), {}, {}, feil.melding() };
    }
    return std::nullopt;
}

std::optional<int> brukerversjon(const QString& sti)
{
    Tilkobling db = apne(sti, SQLITE_OPEN_READONLY);
    if (!db)
        return std::nullopt;
    const SqliteSetning versjon = forbered(db.get(), "PRAGMA user_version");
    if (!versjon || sqlite3_step(versjon.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int(versjon.get(), 0);
}

std::optional<QStringList> indekser(const QString& sti)
{
    Tilkobling db = apne(sti, SQLITE_OPEN_READONLY);
    if (!db)
        return std::nullopt;
    const SqliteSetning liste = forbered(db.get(), "SELECT name FROM sqlite_master WHERE type = 'index'");
    if (!liste)
        return std::nullopt;
    QStringList navn;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(liste.get())) == SQLITE_ROW)
        navn << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(liste.get(), 0)));
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return navn;
}

} // namespace Tabellfiler
