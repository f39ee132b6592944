// What our data layer costs over the bare SQLite C API, on a large data folder: opening the
// folder with its caches, the customer list in Norwegian order, and the invoice list ("Alle").
// Each is run five times through TData/Sporring and five times through sqlite3_* on a connection
// with the same functions registered; the best run of each counts.
//
// Usage: bench_datalag [folder]   (without a folder, lagdata builds one of 20000 customers in a
// temporary folder first)

#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/dbfeil.h"
#include "platform/inifil.h"
#include "platform/unicodefunksjoner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Number of timed runs per side. Only the fastest of these runs is reported.
constexpr int runder = 5;

// One customer row as both readers fill it. The defaulted == lets main compare the two whole lists
// field by field, so a reader that skips or misreads any column is caught.
struct Kunde {
    qint64 kontonr = 0;
    QString navn, adresse, adresse2, poststed, telefon, telefaks, epost;
    qint64 betbet = 0;
    bool inaktiv = false;
    bool operator==(const Kunde&) const = default;
};

// One row of ordre as both readers fill it. The integer and flag fields come from 64-bit column
// values, and the date fields stay as the stored text.
struct Dokument {
    qint64 ordrenr = 0;
    QString ordredato;
    qint64 selger = 0;
    QString levdato, pakkenr;
    qint64 avdeling = 0, prosjekt = 0, kundenr = 0;
    QString kundenavn, kundeadresse, kundepoststed, deresref;
    qint64 mvafri = 0, netto = 0, mva = 0, brutto = 0, fakturanr = 0;
    QString fakturadato;
    qint64 bilagnr = 0;
    bool betalt = false;
    qint64 betbet = 0;
    QString forfall;
    bool kreditert = false, kreditnota = false;
    QString kundeadresse2;
    bool operator==(const Dokument&) const = default;
};

// Both readers run this same SQL text, so the timings differ only in the reading code. Its collate
// nb needs the registered functions on either connection.
const QString kundeSql = QStringLiteral("Select * from adresser order by navn collate nb");
const QString ordreSql = QStringLiteral("Select * from ordre where (fakturanr>0) order by fakturanr");

// Both figures start at the largest double, so the first run's time always replaces them through
// std::min.
struct Maling {
    double cpu = std::numeric_limits<double>::max();  // ms of this thread's processor time
    double vegg = std::numeric_limits<double>::max(); // ms of wall-clock time
};

// Processor time of the calling thread alone, in ms. For example, 2 s plus 500000000 ns gives 2000
// + 500 = 2500 ms.
double cpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Par {
    Maling lag;
    Maling direkte;
};

// Times one call of arbeid and keeps the smaller value of each figure, so after every run beste
// holds the best so far. CPU time is taken as the difference of two readings around the call.
void mal(Maling& beste, const std::function<void()>& arbeid)
{
    QElapsedTimer klokke;
    klokke.start();
    const double cpuFor = cpuMs();
    arbeid();
    beste.cpu = std::min(beste.cpu, cpuMs() - cpuFor);
    beste.vegg = std::min(beste.vegg, static_cast<double>(klokke.nsecsElapsed()) / 1e6);
}

// Best of `runder` runs of each. The two take turns, and turns about who goes first, so that a
// change in the machine's load hits both alike. Processor time is the figure to compare: on a
// busy machine the wall clock also counts the time other processes held the processor.
Par best(const std::function<void()>& medLaget, const std::function<void()>& direkte)
{
    Par beste;
    for (int i = 0; i < runder; ++i) {
        // Even rounds run the layer first and odd rounds run the direct reader first. With five
        // rounds, the layer goes first in rounds 0, 2 and 4.
        if (i % 2 == 0) {
            mal(beste.lag, medLaget);
            mal(beste.direkte, direkte);
        } else {
            mal(beste.direkte, direkte);
            mal(beste.lag, medLaget);
        }
    }
    return beste;
}

// ---- through our layer ----

void apneMedLaget(TData& data, const QString& mappe)
{
    // The folder goes into the state and the table paths before the upgrade, settings and open
    // steps. apneDirekte repeats these steps by hand for the comparison.
    data.tilstand().Datakatalog = mappe;
    data.SetTablePaths(mappe);
    OppgraderTabeller(data);
    LesOppsett(data);
    data.OpenTables();
}

// Reads through Sporring, passing the column name for every field of every row. The direct reader
// instead resolves each name to an index once before its loop.
std::vector<Kunde> kunderMedLaget(TData& data)
{
    std::vector<Kunde> liste;
    Sporring q(data.db());
    q.setSql(kundeSql);
    q.open();
    for (; !q.eof(); q.next()) {
        Kunde k;
        // Integer and flag columns go through asInt and asBool, which the direct reader matches
        // with sqlite3_column_int64 and a nonzero test.
        k.kontonr = q.asInt(QStringLiteral("Kontonr"));
        k.navn = q.asString(QStringLiteral("Navn"));
        k.adresse = q.asString(QStringLiteral("Adresse"));
        k.adresse2 = q.asString(QStringLiteral("Adresse2"));
        k.poststed = q.asString(QStringLiteral("Poststed"));
        k.telefon = q.asString(QStringLiteral("Telefon"));
        k.telefaks = q.asString(QStringLiteral("Telefaks"));
        k.epost = q.asString(QStringLiteral("E-post"));
        k.betbet = q.asInt(QStringLiteral("Betbet"));
        k.inaktiv = q.asBool(QStringLiteral("Inaktiv"));
        liste.push_back(std::move(k));
    }
    return liste;
}

// The same per-row, name-based reading as kunderMedLaget, over the 25 columns of Dokument.
std::vector<Dokument> ordreMedLaget(TData& data)
{
    std::vector<Dokument> liste;
    Sporring q(data.db());
    q.setSql(ordreSql);
    q.open();
    for (; !q.eof(); q.next()) {
        Dokument d;
        d.ordrenr = q.asInt(QStringLiteral("Ordrenr"));
        d.ordredato = q.asString(QStringLiteral("Ordredato"));
        d.selger = q.asInt(QStringLiteral("Selger"));
        d.levdato = q.asString(QStringLiteral("LevDato"));
        d.pakkenr = q.asString(QStringLiteral("Pakkenr"));
        d.avdeling = q.asInt(QStringLiteral("Avdeling"));
        d.prosjekt = q.asInt(QStringLiteral("Prosjekt"));
        d.kundenr = q.asInt(QStringLiteral("Kundenr"));
        d.kundenavn = q.asString(QStringLiteral("Kundenavn"));
        d.kundeadresse = q.asString(QStringLiteral("KundeAdresse"));
        d.kundepoststed = q.asString(QStringLiteral("Kundepoststed"));
        d.deresref = q.asString(QStringLiteral("DeresRef"));
        d.mvafri = q.asInt(QStringLiteral("MvaFri"));
        d.netto = q.asInt(QStringLiteral("Netto"));
        d.mva = q.asInt(QStringLiteral("Mva"));
        d.brutto = q.asInt(QStringLiteral("Brutto"));
        d.fakturanr = q.asInt(QStringLiteral("Fakturanr"));
        d.fakturadato = q.asString(QStringLiteral("Fakturadato"));
        d.bilagnr = q.asInt(QStringLiteral("Bilagnr"));
        d.betalt = q.asBool(QStringLiteral("Betalt"));
        d.betbet = q.asInt(QStringLiteral("BetBet"));
        d.forfall = q.asString(QStringLiteral("Forfall"));
        d.kreditert = q.asBool(QStringLiteral("Kreditert"));
        d.kreditnota = q.asBool(QStringLiteral("Kreditnota"));
        d.kundeadresse2 = q.asString(QStringLiteral("Kundeadresse2"));
        liste.push_back(std::move(d));
    }
    return liste;
}

// ---- through the bare C API ----

struct LukkSqlite {
    // sqlite3_close_v2 defers the actual close until every statement on the connection is
    // finalized, so the order in which the wrappers are destroyed cannot leave the connection
    // open, and a null handle is a no-op.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct LukkSetning {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Forbindelse = std::unique_ptr<sqlite3, LukkSqlite>;
using Setning = std::unique_ptr<sqlite3_stmt, LukkSetning>;

void sjekk(sqlite3* db, int rc)
{
    // SQLITE_ROW and SQLITE_DONE count as success so that one checker can wrap both prepare or
    // exec results and the last result of a step loop. Any other code throws with the connection's
    // current message.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DbFeil(QString::fromUtf8(sqlite3_errmsg(db)));
}

Setning forbered(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    // The byte length is passed so that SQLite reads exactly the UTF-8 bytes. A failed prepare
    // throws before any Setning exists.
    sjekk(db, sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &s, nullptr));
    return Setning(s);
}

void utfor(sqlite3* db, const char* sql)
{
    sjekk(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

QString tekstKolonne(sqlite3_stmt* s, int k)
{
    // Calls sqlite3_column_bytes after sqlite3_column_text, so the length counts the UTF-8 bytes,
    // and a NULL column gives a null QString.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, k)) : QString();
}

// Unlike a lookup that returns -1, this one throws when the statement has no column of that name,
// so a renamed column stops the benchmark instead of reading index -1.
int kolonne(sqlite3_stmt* s, const char* navn)
{
    for (int k = 0; k < sqlite3_column_count(s); ++k)
        if (sqlite3_stricmp(sqlite3_column_name(s, k), navn) == 0)
            return k;
    throw DbFeil(QStringLiteral("Ingen kolonne ") + QString::fromUtf8(navn));
}

// The same work as the layer's start: open, read the main file's schema and attach, journal and
// sync settings, the upgrade step's two column queries, the VAT codes and sellers,
// the company record, and a check that the five tables of the table objects exist.
Forbindelse apneDirekte(const QString& mappe, std::vector<RMvakoder>& mvakoder, std::vector<RSelger>& selgere, RKlientdata& klient)
{
    const QStringList tabeller = Skjema::tabellnavn();
    sqlite3* handtak = nullptr;
    // The first name from Skjema::tabellnavn is opened as the main database, and every other name
    // is attached below under its own schema name.
    const QByteArray hovedfil = (mappe + tabeller.front() + QStringLiteral(".dat")).toUtf8();
    const int rc = sqlite3_open_v2(hovedfil.constData(), &handtak, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // The handle is owned before it is checked, because sqlite3_open_v2 can return a handle even
    // when it fails, and that handle still has to be closed.
    Forbindelse db(handtak);
    sjekk(handtak, rc);
    // Extended result codes are switched on and a busy timeout is set, matching the settings the
    // layer's connection is compared against.
    sqlite3_extended_result_codes(handtak, 1);
    sqlite3_busy_timeout(handtak, Database::ventetidMs);
    registrerUnicodeFunksjoner(handtak);
    // Counting sqlite_master forces the main file's schema to be read now, so that cost falls
    // inside the timed open.
    utfor(handtak, "SELECT count(*) FROM \"main\".sqlite_master");
    for (qsizetype i = 1; i < tabeller.size(); ++i) {
        // The file name is bound as a parameter, while the schema name has to be written into the
        // SQL text because identifiers cannot be bound.
        Setning s = forbered(handtak, QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(tabeller[i]));
        const QByteArray fil = (mappe + tabeller[i] + QStringLiteral(".dat")).toUtf8();
        sqlite3_bind_text(s.get(), 1, fil.constData(), static_cast<int>(fil.size()), SQLITE_TRANSIENT);
        sjekk(handtak, sqlite3_step(s.get()));
    }
    for (qsizetype i = 0; i < tabeller.size(); ++i) {
        // Index 0 is the main file, which has to be addressed as "main" rather than by its table
        // name.
        const QByteArray skjema = (i == 0 ? QStringLiteral("main") : tabeller[i]).toUtf8();
        utfor(handtak, "PRAGMA \"" + skjema + "\".journal_mode=DELETE; PRAGMA \"" + skjema + "\".synchronous=FULL;");
    }
    for (const char* tabell : { "adresser", "ordre" }) {
        // Both named parameters get positions in order of first appearance, so :tabell is bound at
        // 1 and :kolonne at 2. The check passes when the table has a column matching that name
        // regardless of case.
        Setning s = forbered(handtak, QStringLiteral("select name from pragma_table_info(:tabell) where lower(name) = lower(:kolonne)"));
        const QByteArray navn(tabell);
        const QByteArray kolonne(navn == "ordre" ? "Kundeadresse2" : "adresse2");
        sqlite3_bind_text(s.get(), 1, navn.constData(), static_cast<int>(navn.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s.get(), 2, kolonne.constData(), static_cast<int>(kolonne.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s.get()) != SQLITE_ROW)
            throw DbFeil(QStringLiteral("Kolonnen mangler: ") + QString::fromUtf8(kolonne));
    }

    // Both output lists are cleared first, so calling this with filled vectors gives the same
    // contents as calling it with fresh ones.
    mvakoder.clear();
    {
        Setning s = forbered(handtak, QStringLiteral("Select * from mvakoder\norder by id"));
        // Column indices are resolved once, before the rows are stepped.
        const int kode = kolonne(s.get(), "mvakode"), beskr = kolonne(s.get(), "beskrivelse"), mva = kolonne(s.get(), "mva"),
                  mvakonto = kolonne(s.get(), "mvakonto"), iva = kolonne(s.get(), "iva"), ivakonto = kolonne(s.get(), "ivakonto");
        while (sqlite3_step(s.get()) == SQLITE_ROW) {
            RMvakoder m;
            m.kode = sqlite3_column_int(s.get(), kode);
            m.beskrivelse = tekstKolonne(s.get(), beskr);
            m.mva = Belop(sqlite3_column_int64(s.get(), mva));
            m.mvakonto = sqlite3_column_int(s.get(), mvakonto);
            m.iva = Belop(sqlite3_column_int64(s.get(), iva));
            m.ivakonto = sqlite3_column_int(s.get(), ivakonto);
            mvakoder.push_back(m);
        }
    }
    selgere.clear();
    {
        // The explicit select list fixes the column order, so positions 0, 1 and 2 are used
        // without any lookup by name.
        Setning s = forbered(handtak, QStringLiteral("select selgerid,navn,Telefon from selgere order by navn collate nb"));
        while (sqlite3_step(s.get()) == SQLITE_ROW)
            selgere.push_back({ sqlite3_column_int(s.get(), 0), tekstKolonne(s.get(), 1), tekstKolonne(s.get(), 2) });
    }
    // The company record comes from oppsett.ini in the data folder rather than from a table: most
    // keys are in the Bruker section and the logo is in Faktura.
    const IniFil ini(mappe + QStringLiteral("oppsett.ini"));
    const QString bruker = QStringLiteral("Bruker");
    klient.navn = ini.lesTekst(bruker, QStringLiteral("Navn"));
    klient.adresse = ini.lesTekst(bruker, QStringLiteral("Adresse"));
    klient.poststed = ini.lesTekst(bruker, QStringLiteral("Poststed"));
    klient.orgnr = ini.lesTekst(bruker, QStringLiteral("Orgnr"));
    klient.Telefon = ini.lesTekst(bruker, QStringLiteral("Telefon"));
    klient.Telefaks = ini.lesTekst(bruker, QStringLiteral("Telefaks"));
    klient.Email = ini.lesTekst(bruker, QStringLiteral("Email"));
    klient.kontonummer = ini.lesTekst(bruker, QStringLiteral("Kontonummer"));
    klient.logo = ini.lesTekst(QStringLiteral("Faktura"), QStringLiteral("Logo"));
    // Each statement is prepared and then immediately dropped, finalizing it. A missing table
    // makes forbered throw, which checks that the five tables exist without reading any rows.
    for (const char* t : { "adresser", "varedata", "ordre", "ordrelinjer", "selgere" })
        forbered(handtak, QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(QString::fromUtf8(t)));
    // The returned unique_ptr carries the connection out. In the timed open lambda it is discarded
    // at once, so closing it is timed too.
    return db;
}

std::vector<Kunde> lesKunderDirekte(sqlite3* db)
{
    std::vector<Kunde> liste;
    Setning s = forbered(db, kundeSql);
    sqlite3_stmt* st = s.get();
    // All ten indices are looked up once and checked to exist before any row is read.
    const int kontonr = kolonne(st, "Kontonr"), navn = kolonne(st, "Navn"), adresse = kolonne(st, "Adresse"),
              adresse2 = kolonne(st, "Adresse2"), poststed = kolonne(st, "Poststed"), telefon = kolonne(st, "Telefon"),
              telefaks = kolonne(st, "Telefaks"), epost = kolonne(st, "E-post"), betbet = kolonne(st, "Betbet"),
              inaktiv = kolonne(st, "Inaktiv");
    // rc keeps the last step result, so a loop that stops on an error instead of SQLITE_DONE is
    // reported by sjekk after the loop.
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Kunde k;
        k.kontonr = sqlite3_column_int64(st, kontonr);
        k.navn = tekstKolonne(st, navn);
        k.adresse = tekstKolonne(st, adresse);
        k.adresse2 = tekstKolonne(st, adresse2);
        k.poststed = tekstKolonne(st, poststed);
        k.telefon = tekstKolonne(st, telefon);
        k.telefaks = tekstKolonne(st, telefaks);
        k.epost = tekstKolonne(st, epost);
        k.betbet = sqlite3_column_int64(st, betbet);
        k.inaktiv = sqlite3_column_int64(st, inaktiv) != 0;
        liste.push_back(std::move(k));
    }
    sjekk(db, rc);
    return liste;
}

std::vector<Dokument> lesOrdreDirekte(sqlite3* db)
{
    std::vector<Dokument> liste;
    Setning s = forbered(db, ordreSql);
    sqlite3_stmt* st = s.get();
    // All 25 column indices are resolved by name once. A missing one throws before the query
    // produces any rows.
    const int ordrenr = kolonne(st, "Ordrenr"), ordredato = kolonne(st, "Ordredato"), selger = kolonne(st, "Selger"),
              levdato = kolonne(st, "LevDato"), pakkenr = kolonne(st, "Pakkenr"), avdeling = kolonne(st, "Avdeling"),
              prosjekt = kolonne(st, "Prosjekt"), kundenr = kolonne(st, "Kundenr"), kundenavn = kolonne(st, "Kundenavn"),
              kundeadresse = kolonne(st, "KundeAdresse"), kundepoststed = kolonne(st, "Kundepoststed"),
              deresref = kolonne(st, "DeresRef"), mvafri = kolonne(st, "MvaFri"), netto = kolonne(st, "Netto"),
              mva = kolonne(st, "Mva"), brutto = kolonne(st, "Brutto"), fakturanr = kolonne(st, "Fakturanr"),
              fakturadato = kolonne(st, "Fakturadato"), bilagnr = kolonne(st, "Bilagnr"), betalt = kolonne(st, "Betalt"),
              betbet = kolonne(st, "BetBet"), forfall = kolonne(st, "Forfall"), kreditert = kolonne(st, "Kreditert"),
              kreditnota = kolonne(st, "Kreditnota"), kundeadresse2 = kolonne(st, "Kundeadresse2");
    // As in the customer reader, the final step result is checked after the loop.
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        Dokument d;
        d.ordrenr = sqlite3_column_int64(st, ordrenr);
        d.ordredato = tekstKolonne(st, ordredato);
        d.selger = sqlite3_column_int64(st, selger);
        d.levdato = tekstKolonne(st, levdato);
        d.pakkenr = tekstKolonne(st, pakkenr);
        d.avdeling = sqlite3_column_int64(st, avdeling);
        d.prosjekt = sqlite3_column_int64(st, prosjekt);
        d.kundenr = sqlite3_column_int64(st, kundenr);
        d.kundenavn = tekstKolonne(st, kundenavn);
        d.kundeadresse = tekstKolonne(st, kundeadresse);
        d.kundepoststed = tekstKolonne(st, kundepoststed);
        d.deresref = tekstKolonne(st, deresref);
        d.mvafri = sqlite3_column_int64(st, mvafri);
        d.netto = sqlite3_column_int64(st, netto);
        d.mva = sqlite3_column_int64(st, mva);
        d.brutto = sqlite3_column_int64(st, brutto);
        d.fakturanr = sqlite3_column_int64(st, fakturanr);
        d.fakturadato = tekstKolonne(st, fakturadato);
        d.bilagnr = sqlite3_column_int64(st, bilagnr);
        d.betalt = sqlite3_column_int64(st, betalt) != 0;
        d.betbet = sqlite3_column_int64(st, betbet);
        d.forfall = tekstKolonne(st, forfall);
        d.kreditert = sqlite3_column_int64(st, kreditert) != 0;
        d.kreditnota = sqlite3_column_int64(st, kreditnota) != 0;
        d.kundeadresse2 = tekstKolonne(st, kundeadresse2);
        liste.push_back(std::move(d));
    }
    sjekk(db, rc);
    return liste;
}

// A negative row count leaves out the "(N rader)" part, as for the open step. The ratio is the
// layer's time over the direct time; for example, 12.0 ms against 8.0 ms prints 1.50.
void rapporter(QTextStream& ut, const QString& hva, const Par& par, qsizetype rader)
{
    const Maling& lag = par.lag;
    const Maling& direkte = par.direkte;
    ut << hva;
    if (rader >= 0)
        ut << " (" << rader << " rader)";
    ut << Qt::endl
       << QStringLiteral("    prosessortid: lag %1 ms   rå %2 ms   forhold %3")
              .arg(lag.cpu, 8, 'f', 1).arg(direkte.cpu, 8, 'f', 1).arg(lag.cpu / direkte.cpu, 0, 'f', 2)
       << Qt::endl
       << QStringLiteral("    veggtid:      lag %1 ms   rå %2 ms   forhold %3")
              .arg(lag.vegg, 8, 'f', 1).arg(direkte.vegg, 8, 'f', 1).arg(lag.vegg / direkte.vegg, 0, 'f', 2)
       << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream ut(stdout);
    QTextStream feil(stderr);
    const QStringList argumenter = app.arguments();
    // Accepts no argument or one folder; more than one exits with code 2.
    if (argumenter.size() > 2) {
        feil << "Bruk: bench_datalag [datamappe]\n";
        return 2;
    }
    // The temporary folder lives until main returns, so the generated data stays in place for
    // every run and is removed when tmp is destroyed.
    QTemporaryDir tmp;
    QString mappe;
    if (argumenter.size() == 2) {
        mappe = QDir(argumenter[1]).absolutePath();
    } else {
        mappe = tmp.path() + QStringLiteral("/data");
        ut << "Lager datamappe i " << mappe << " ..." << Qt::endl;
        QProcess lagdata;
        lagdata.setProcessChannelMode(QProcess::ForwardedChannels);
        // lagdata is looked for next to this executable, and its output is forwarded to this
        // terminal.
        lagdata.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lagdata"), { mappe });
        // Waits with no time limit, and treats a crash or a nonzero exit code as a failed build.
        if (!lagdata.waitForFinished(-1) || lagdata.exitStatus() != QProcess::NormalExit || lagdata.exitCode() != 0) {
            feil << "lagdata feilet\n";
            return 1;
        }
    }
    // The later paths are built by plain concatenation, such as mappe + "adresser.dat", so the
    // folder must end in a slash.
    if (!mappe.endsWith(QLatin1Char('/')))
        mappe += QLatin1Char('/');
    if (!QFileInfo::exists(mappe + QStringLiteral("adresser.dat"))) {
        feil << "Ingen datamappe i " << mappe << '\n';
        return 1;
    }

    try {
        ut << "Datamappe: " << mappe << ", beste av " << runder << " runder" << Qt::endl;

        // Each run builds a fresh TData or connection and drops it inside the lambda, so both the
        // open and the teardown are timed.
        const Par apne = best(
            [&] {
                TData data;
                apneMedLaget(data, mappe);
            },
            [&] {
                std::vector<RMvakoder> m;
                std::vector<RSelger> s;
                RKlientdata k;
                apneDirekte(mappe, m, s, k);
            });
        rapporter(ut, QStringLiteral("Åpne datamappen og lese bufrene"), apne, -1);

        // One of each is opened outside the timing and kept, so the list runs below time only the
        // query and the reading.
        TData data;
        apneMedLaget(data, mappe);
        std::vector<RMvakoder> m;
        std::vector<RSelger> s;
        RKlientdata k;
        const Forbindelse db = apneDirekte(mappe, m, s, k);

        std::vector<Kunde> kunderLag, kunderDirekte;
        // Every run overwrites the lists, and only the last run's results are compared.
        const Par kunder = best([&] { kunderLag = kunderMedLaget(data); }, [&] { kunderDirekte = lesKunderDirekte(db.get()); });
        // A mismatch throws, so no timing is reported for readers that produced different results.
        if (kunderLag != kunderDirekte)
            throw DbFeil(QStringLiteral("Laget og det rå API-et ga ulike kundelister"));
        rapporter(ut, QStringLiteral("Kundeliste (order by navn collate nb)"), kunder, static_cast<qsizetype>(kunderLag.size()));

        std::vector<Dokument> ordreLag, ordreDirekte;
        const Par ordre = best([&] { ordreLag = ordreMedLaget(data); }, [&] { ordreDirekte = lesOrdreDirekte(db.get()); });
        if (ordreLag != ordreDirekte)
            throw DbFeil(QStringLiteral("Laget og det rå API-et ga ulike ordrelister"));
        rapporter(ut, QStringLiteral("Fakturaliste \"Alle\""), ordre, static_cast<qsizetype>(ordreLag.size()));
    } catch (const std::exception& e) {
        feil << "Feil: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    return 0;
}
