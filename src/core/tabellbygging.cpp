#include "core/tabellbygging.h"

#include "core/purretabell.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/sporring.h"
#include "platform/tabellfiler.h"
#include "platform/transaksjon.h"

#include <sqlite3.h>

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

bool erEgenTabell(const QString& navn)
{
    return std::any_of(Skjema::egne().cbegin(), Skjema::egne().cend(),
                       [&](const TabellDef& t) { return t.navn.compare(navn, Qt::CaseInsensitive) == 0; });
}

QString sitert(const QString& navn)
{
    return QLatin1Char('"') + navn + QLatin1Char('"');
}

QString kolonnetype(const FeltDef& f, bool primaer)
{
    if (f.type == FeltType::Autoinc)
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    const QString grunn = (f.type == FeltType::Tekst || f.type == FeltType::Dato) ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
    return primaer ? grunn + QStringLiteral(" PRIMARY KEY") : grunn;
}

bool finnesTabell(Database& db, const QString& skjema, const TabellDef& tabell)
{
    Setning finnes(db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND lower(name) = lower(?)").arg(sitert(skjema)));
    finnes.bind(1, tabell.navn);
    return finnes.steg();
}

// Creates `tabell` in the attached file `skjema` unless it is there already.
void opprettTabell(Database& db, const QString& skjema, const TabellDef& tabell)
{
    if (finnesTabell(db, skjema, tabell))
        return;
    QStringList kolonner;
    for (qsizetype i = 0; i < tabell.felt.size(); ++i) {
        const FeltDef& f = tabell.felt[i];
        if (!f.fraOppgradering)
            kolonner << sitert(f.navn) + QLatin1Char(' ') + kolonnetype(f, i == 0);
    }
    db.kjorSkript(QStringLiteral("CREATE TABLE %1.%2 (%3)").arg(sitert(skjema), sitert(tabell.navn), kolonner.join(QStringLiteral(", "))));
    for (const QString& indeks : tabell.sekundaerIndekser)
        db.kjorSkript(QStringLiteral("CREATE INDEX %1.%2 ON %3 (%2)").arg(sitert(skjema), sitert(indeks), sitert(tabell.navn)));
}

} // namespace

int LesDatamerker(Database& db)
{
    Setning les(db, QStringLiteral("PRAGMA main.user_version"));
    return les.steg() ? sqlite3_column_int(les.stmt(), 0) : 0;
}

void SettDatamerker(Database& db, int merker)
{
    db.varsleSkriving(QStringLiteral("merker"));
    db.kjorSkript(QStringLiteral("PRAGMA main.user_version = %1").arg(merker));
}

void OpprettTabeller(Database& db)
{
    bool forste = true;
    for (const TabellDef& tabell : Skjema::alle()) {
        opprettTabell(db, forste ? QStringLiteral("main") : tabell.navn, tabell);
        forste = false;
    }
    for (const TabellDef& tabell : Skjema::egne())
        opprettTabell(db, tabell.navn, tabell);
    OpprettPurretabell(db);
    SettDatamerker(db, LesDatamerker(db) | Skjema::egneMerker());
}

void OpprettTabeller(const QString& mappe)
{
    Database db;
    db.settMappe(mappe, Skjema::tabellnavn());
    Transaksjon t(db);
    OpprettTabeller(db);
    t.commit();
}

namespace {

void opprettEgneTabeller(TData& data)
{
    Database& db = data.db();
    // A folder that cannot be written and was kept by an older version lacks our tables' files.
    // It is still read: the tables are made empty for this run only, in the connection's
    // temporary schema, which the unqualified names of every query find. So is one that the
    // connection may not make files in.
    if (db.bareLesing() || db.utenNyeFiler()) {
        for (const TabellDef& tabell : Skjema::egne())
            if (!db.erTilkoblet(tabell.navn) || !finnesTabell(db, tabell.navn, tabell))
                opprettTabell(db, QStringLiteral("temp"), tabell);
        return;
    }
    // Only a folder that lacks one takes the write lock: an ordinary start writes nothing.
    const bool alleFinnes = std::all_of(Skjema::egne().cbegin(), Skjema::egne().cend(),
                                        [&](const TabellDef& t) { return finnesTabell(data.db(), t.navn, t); });
    if (alleFinnes)
        return;
    Transaksjon t(data.db());
    for (const TabellDef& tabell : Skjema::egne())
        opprettTabell(data.db(), tabell.navn, tabell);
    t.commit();
}

} // namespace

void OpprettEgneTabeller(TData& data)
{
    opprettEgneTabeller(data);
    // Kept in the file of one of them, so made once that file is there.
    OpprettPurretabell(data.db());
}

namespace {

// The rates in force for a new folder: 25 % general, 15 % food, 12 % passenger transport, cinema
// and accommodation. A folder's own codes are never touched after its first run: its invoices
// were issued at the rates it holds.
void leggInnMvakoder(TData& data)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral(
        "INSERT INTO \"mvakoder\" VALUES (0, 1,'Utgående avgift, 25%', 25, NULL, NULL, NULL, NULL, NULL);\n"
        "INSERT INTO \"mvakoder\" VALUES (1, 11,'Utgående avgift, 15%', 15, NULL, NULL, NULL, NULL, NULL);\n"
        "INSERT INTO \"mvakoder\" VALUES (2, 12,'Utgående avgift, 12%', 12, NULL, NULL, NULL, NULL, NULL);"));
    q.exec();
    // Amounts are stored as ten-thousandths; the seed statements give the rates in plain percent.
    q.setSql(QStringLiteral("UPDATE mvakoder SET MVA = MVA * 10000 WHERE ID IN (0, 1, 2)"));
    q.exec();
}

} // namespace

void LeggInnMvakoder(TData& data)
{
    Transaksjon t(data.db());
    leggInnMvakoder(data);
    t.commit();
}

void OpprettNyDatamappe(TData& data)
{
    Transaksjon t(data.db());
    OpprettTabeller(data.db());
    leggInnMvakoder(data);
    SettDatamerker(data.db(), LesDatamerker(data.db()) | Datamerke::VeiviserVenter);
    t.commit();
}

namespace {

bool harKolonne(TData& data, const QString& tabell, const QString& kolonne)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("select name from pragma_table_info(:tabell) where lower(name) = lower(:kolonne)"));
    q.bind(QStringLiteral(":tabell"), tabell);
    q.bind(QStringLiteral(":kolonne"), kolonne);
    q.open();
    return !q.eof();
}

bool harTabell(TData& data, const QString& tabell)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("select name from pragma_table_info(:tabell)"));
    q.bind(QStringLiteral(":tabell"), tabell);
    q.open();
    return !q.eof();
}

} // namespace

void OppgraderTabeller(TData& data)
{
    // Each column is added only where it is missing, so any error here is a real one (a file
    // that is locked or damaged, a table that is gone) and reaches the start-up procedure.
    for (const Skjema::Kolonnetillegg& s : Skjema::kolonnetillegg()) {
        const QString tabell = QString::fromLatin1(s.tabell);
        if (harKolonne(data, tabell, QString::fromLatin1(s.kolonne)))
            continue;
        // One of our own tables that is missing is made whole afterwards (OpprettEgneTabeller).
        // In a folder that cannot be written it keeps its old columns for this run: its readers
        // take a missing column for an empty one.
        if (erEgenTabell(tabell) && (data.db().bareLesing() || !harTabell(data, tabell)))
            continue;
        Transaksjon t(data.db());
        Sporring q(data.db());
        q.setSql(QString::fromLatin1(s.sql));
        q.exec();
        t.commit();
    }
}

namespace {

// Each made on its own: a folder that cannot be written keeps working without any of them, and
// one that can gets every one it lacks.
struct Egenindeks {
    const char* fil;  // the table file that holds it
    const char* navn;
    const char* sql;
};
const Egenindeks egneIndekser[] = {
    { "ordrelinjer.dat", "ordrelinjer_ordrenr",
      "CREATE INDEX IF NOT EXISTS ordrelinjer.ordrelinjer_ordrenr ON ordrelinjer (Ordrenr, Linjenr)" },
    { "ordre.dat", "ordre_fakturanr", "CREATE INDEX IF NOT EXISTS ordre.ordre_fakturanr ON ordre (Fakturanr)" },
    { "ordre.dat", "ordre_kundenr", "CREATE INDEX IF NOT EXISTS ordre.ordre_kundenr ON ordre (Kundenr)" },
    // A product or a seller may go only when no document names it: asked without reading
    // every line or every document.
    { "ordrelinjer.dat", "ordrelinjer_vareid",
      "CREATE INDEX IF NOT EXISTS ordrelinjer.ordrelinjer_vareid ON ordrelinjer (Vareid)" },
    { "ordre.dat", "ordre_selger", "CREATE INDEX IF NOT EXISTS ordre.ordre_selger ON ordre (Selger)" },
    // The customer list, read at every start, takes names and numbers from the names' index
    // alone; a folder made without it gets it. Named without a schema, the index goes where its
    // table is, and the customer table is the connection's main file.
    { "adresser.dat", "Navn", "CREATE INDEX IF NOT EXISTS \"Navn\" ON adresser (Navn)" },
};

} // namespace

void LagIndekser(TData& data)
{
    data.Query1.close();
    LagIndekser(data.db());
}

void LagIndekser(Database& db)
{
    for (const Egenindeks& indeks : egneIndekser) {
        try {
            Setning(db, QString::fromLatin1(indeks.sql)).steg();
        } catch (const DbFeil&) {
        }
    }
}

bool ManglerIndekser(const QString& mappe)
{
    QHash<QString, std::optional<QStringList>> lest;
    for (const Egenindeks& indeks : egneIndekser) {
        const QString fil = QString::fromLatin1(indeks.fil);
        if (!lest.contains(fil))
            lest.insert(fil, Tabellfiler::indekser(mappe + fil));
        const std::optional<QStringList>& navn = lest[fil];
        if (navn && !navn->contains(QString::fromLatin1(indeks.navn), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
