#include "platform/tabellfiler.h"

#include "platform/sqlitesetning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace Tabellfiler {

namespace {

struct Lukker {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Tilkobling = std::unique_ptr<sqlite3, Lukker>;
using Setning = SqliteSetning;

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

Setning forbered(sqlite3* db, const char* sql)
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

    Setning sjekk = forbered(db.get(), "PRAGMA quick_check");
    if (!sjekk)
        return skadet(db.get());
    int rc = sqlite3_step(sjekk.get());
    if (rc != SQLITE_ROW)
        return skadet(db.get());
    const QString svar = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sjekk.get(), 0)));
    if (svar != QLatin1String("ok"))
        return { Kontroll::Utfall::Skadet, {}, svar };
    sjekk.reset();

    Setning finnes = forbered(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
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

    Setning kolonner = forbered(db.get(), "SELECT name FROM pragma_table_info(?)");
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

QStringList fjernForeldedeJournaler(const QString& mappe, const QStringList& tabellfiler)
{
    const QDir katalog(mappe);
    std::vector<Tilkobling> laaste;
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
        laaste.push_back(std::move(db));
        finnes << fil;
    }

    QStringList fjernet;
    static const QRegularExpression superjournal(QStringLiteral("^(.+)-mj[0-9A-F]{9}$"));
    const QStringList filer = katalog.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& navn : filer) {
        QString eier;
        if (navn.endsWith(QStringLiteral("-journal")))
            eier = navn.chopped(8);
        else if (const QRegularExpressionMatch treff = superjournal.match(navn); treff.hasMatch())
            eier = treff.captured(1);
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
    for (Tilkobling& db : laaste)
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return fjernet;
}

} // namespace Tabellfiler
