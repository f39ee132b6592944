#include "core/skjema.h"

#include "core/tdata.h"
#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

FeltDef heltall(const char* navn) { return { QString::fromUtf8(navn), FeltType::Heltall, 0, false }; }
FeltDef autoinc(const char* navn) { return { QString::fromUtf8(navn), FeltType::Autoinc, 0, false }; }
FeltDef tekst(const char* navn, int bredde) { return { QString::fromUtf8(navn), FeltType::Tekst, bredde, false }; }
FeltDef valuta(const char* navn) { return { QString::fromUtf8(navn), FeltType::Valuta, 0, false }; }
FeltDef dato(const char* navn) { return { QString::fromUtf8(navn), FeltType::Dato, 0, false }; }
FeltDef boolsk(const char* navn) { return { QString::fromUtf8(navn), FeltType::Boolsk, 0, false }; }

QList<TabellDef> lagAlle()
{
    QList<TabellDef> t;
    t << TabellDef { QStringLiteral("adresser"),
                     { heltall("Kontonr"), tekst("Navn", 60), tekst("Adresse", 60), tekst("Adresse2", 60),
                       tekst("Poststed", 60), tekst("Telefon", 20), tekst("Telefaks", 20), tekst("E-post", 60),
                       heltall("Betbet"), boolsk("Inaktiv") },
                     { QStringLiteral("Navn") } };
    t << TabellDef { QStringLiteral("betaling"),
                     { autoinc("Betalingnr"), heltall("Fakturanr"), dato("Dato"), valuta("Kroner"),
                       heltall("Betaltpr"), tekst("Serienr", 20) },
                     { QStringLiteral("Fakturanr") } };
    t << TabellDef { QStringLiteral("mvakoder"),
                     { heltall("ID"), heltall("MvaKode"), tekst("Beskrivelse", 60), valuta("MVA"), heltall("MvaKonto"),
                       valuta("IVA"), heltall("IVAKonto"), dato("FraDato"), dato("TilDato") },
                     {} };
    FeltDef kundeadresse2 = tekst("Kundeadresse2", 60);
    kundeadresse2.fraOppgradering = true;
    t << TabellDef { QStringLiteral("ordre"),
                     { heltall("Ordrenr"), dato("Ordredato"), heltall("Selger"), dato("LevDato"), tekst("Pakkenr", 20),
                       heltall("Avdeling"), heltall("Prosjekt"), heltall("Kundenr"), tekst("Kundenavn", 60),
                       tekst("KundeAdresse", 60), tekst("Kundepoststed", 60), tekst("DeresRef", 30), valuta("MvaFri"),
                       valuta("Netto"), valuta("Mva"), valuta("Brutto"), heltall("Fakturanr"), dato("Fakturadato"),
                       heltall("Bilagnr"), boolsk("Betalt"), heltall("BetBet"), dato("Forfall"), boolsk("Kreditert"),
                       boolsk("Kreditnota"), kundeadresse2 },
                     {} };
    t << TabellDef { QStringLiteral("ordrelinjer"),
                     { autoinc("Linjenr"), heltall("Ordrenr"), heltall("Vareid"), tekst("Varenr", 16),
                       tekst("Beskrivelse", 70), tekst("enhet", 6), valuta("Antall"), valuta("Kostpris"), valuta("Pris"),
                       valuta("Rabatt"), valuta("Mva") },
                     {} };
    t << TabellDef { QStringLiteral("selgere"),
                     { autoinc("Selgerid"), tekst("Navn", 50), tekst("Adresse", 50), tekst("Poststed", 50),
                       tekst("Telefon", 20), tekst("Email", 50), tekst("passord", 15) },
                     {} };
    t << TabellDef { QStringLiteral("varedata"),
                     { heltall("Vareid"), tekst("Varenr", 16), tekst("Varenavn", 40), tekst("Enhet", 6), valuta("Innpris"),
                       valuta("Kostnader"), valuta("Utpris"), heltall("Konto"), heltall("mvakode"), boolsk("Inaktiv") },
                     { QStringLiteral("Varenr") } };
    return t;
}

QList<TabellDef> lagEgne()
{
    QList<TabellDef> t;
    t << TabellDef { QStringLiteral("kundeorgnr"), { heltall("Kontonr"), tekst("Orgnr", 20) }, {} };
    t << TabellDef { QStringLiteral("firmamva"),
                     { heltall("ID"), boolsk("MvaRegistrert"), boolsk("Foretaksregisteret") },
                     {} };
    t << TabellDef { QStringLiteral("kreditering"),
                     { heltall("Ordrenr"), heltall("Fakturanr"), heltall("KreditertFakturanr") },
                     {} };
    return t;
}

const TabellDef& finn(const char* navn)
{
    for (const TabellDef& t : Skjema::alle())
        if (t.navn == QLatin1String(navn))
            return t;
    throw DbFeil(QStringLiteral("Ukjent tabell"));
}

// The columns that data folders from older versions lack, and the statements that add them.
struct Oppgradering {
    const char* tabell;
    const char* kolonne;
    const char* sql;
};
constexpr Oppgradering oppgraderinger[] = {
    { "adresser", "adresse2", "ALTER TABLE adresser Add COLUMN adresse2 char(60)" },
    { "ordre", "Kundeadresse2", "ALTER TABLE ordre Add COLUMN Kundeadresse2 char(60)" },
    { "firmamva", "Foretaksregisteret", "ALTER TABLE firmamva Add COLUMN Foretaksregisteret INTEGER" },
};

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

namespace Skjema {
const QList<TabellDef>& alle()
{
    static const QList<TabellDef> tabeller = lagAlle();
    return tabeller;
}
const QList<TabellDef>& egne()
{
    static const QList<TabellDef> tabeller = lagEgne();
    return tabeller;
}
QStringList tabellnavn()
{
    QStringList navn;
    for (const TabellDef& t : alle())
        navn << t.navn;
    for (const TabellDef& t : egne())
        navn << t.navn;
    return navn;
}
QStringList pakrevdeFelt(const TabellDef& tabell)
{
    QStringList felt;
    for (const FeltDef& f : tabell.felt) {
        bool tilfoyes = f.fraOppgradering;
        for (const Oppgradering& o : oppgraderinger)
            tilfoyes = tilfoyes
                || (tabell.navn.compare(QLatin1String(o.tabell), Qt::CaseInsensitive) == 0
                    && f.navn.compare(QLatin1String(o.kolonne), Qt::CaseInsensitive) == 0);
        if (!tilfoyes)
            felt << f.navn;
    }
    return felt;
}
QStringList hovedtabellnavn()
{
    QStringList navn;
    for (const TabellDef& t : alle())
        navn << t.navn;
    return navn;
}
QStringList egneTabellfiler()
{
    QStringList filer;
    for (const TabellDef& t : egne())
        filer << t.navn + QStringLiteral(".dat");
    return filer;
}
const TabellDef& adresser() { return finn("adresser"); }
const TabellDef& betaling() { return finn("betaling"); }
const TabellDef& mvakoder() { return finn("mvakoder"); }
const TabellDef& ordre() { return finn("ordre"); }
const TabellDef& ordrelinjer() { return finn("ordrelinjer"); }
const TabellDef& selgere() { return finn("selgere"); }
const TabellDef& varedata() { return finn("varedata"); }
} // namespace Skjema

int LesDatamerker(Database& db)
{
    Setning les(db, QStringLiteral("PRAGMA main.user_version"));
    return les.steg() ? sqlite3_column_int(les.stmt(), 0) : 0;
}

void SettDatamerker(Database& db, int merker)
{
    db.foerSkriving(QStringLiteral("merker"));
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
    SettDatamerker(db, LesDatamerker(db) | Datamerke::EgneTabeller);
}

void OpprettTabeller(const QString& mappe)
{
    Database db;
    db.settMappe(mappe, Skjema::tabellnavn());
    Transaksjon t(db);
    OpprettTabeller(db);
    t.commit();
}

void OpprettEgneTabeller(TData& data)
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
    for (const Oppgradering& s : oppgraderinger) {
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
const char* const egneIndekser[] = {
    "CREATE INDEX IF NOT EXISTS ordrelinjer.ordrelinjer_ordrenr ON ordrelinjer (Ordrenr, Linjenr)",
    "CREATE INDEX IF NOT EXISTS ordre.ordre_fakturanr ON ordre (Fakturanr)",
    "CREATE INDEX IF NOT EXISTS ordre.ordre_kundenr ON ordre (Kundenr)",
    // A product or a seller may go only when no document names it: asked without reading
    // every line or every document.
    "CREATE INDEX IF NOT EXISTS ordrelinjer.ordrelinjer_vareid ON ordrelinjer (Vareid)",
    "CREATE INDEX IF NOT EXISTS ordre.ordre_selger ON ordre (Selger)",
    // The customer list, read at every start, takes names and numbers from the names' index
    // alone; a folder made without it gets it. Named without a schema, the index goes where its
    // table is, and the customer table is the connection's main file.
    "CREATE INDEX IF NOT EXISTS \"Navn\" ON adresser (Navn)",
};

} // namespace

void LagIndekser(TData& data)
{
    data.Query1.close();
    for (const char* sql : egneIndekser) {
        try {
            Sporring q(data.db());
            q.setSql(QString::fromLatin1(sql));
            q.exec();
        } catch (const DbFeil&) {
        }
    }
}
