#pragma once

#include <QString>
#include <functional>

class DbFeil;
class TData;

// The all-users documents folder (csidl 46) has no twin on Linux: the user's documents folder
// stands in. Empty when it cannot be found; never ends in a separator.
QString SpesialKatalog(int csidl);

// The data folder that start-up chooses, without creating anything: "data/" under the working
// directory (absolute) when it holds any of the table files, otherwise the program's folder in the
// documents folder. Ends in "/".
QString ForventetDatakatalog();

// The subfolder of the data folder where a restore keeps the data as they were before it.
inline constexpr auto ForGjenopprettingMappe = "Før gjenoppretting";

// Finishes or undoes a restore that a killed process cut off in either folder start-up may
// choose ("data/" under the working directory, the documents folder's), and removes what such a
// process left behind. Runs before anything opens a table. Returns what the user is told: empty
// when nothing was under way. `opptatt` becomes true when another running copy of the program
// is restoring into one of them right now.
QString FullforAvbruttGjenoppretting(bool* opptatt = nullptr);

struct Oppstartsresultat {
    bool ok = true;
    QString melding;  // why the program cannot go on: a folder not made, a table file not opened
    QString detaljer; // the table engine's own text behind the message; empty for none
    // Table files are damaged or missing: nothing was opened or written, and a restore of a
    // backup is the way on (the program stays open for it).
    bool hentTilbake = false;
    // The data folder or a table file in it may not be written: the tables are open for
    // reading, and every change will fail.
    bool skrivebeskyttet = false;
    // A restore was cut off when the program last ran, and has now been finished or undone: what
    // the user is told before anything else.
    QString avbruttGjenoppretting = {};
};

// The warning start-up gives for a read-only data folder.
QString SkrivebeskyttetMelding();

// Whether the files of `mappe` can be changed: the folder itself and every table file in it
// that exists.
bool ErSkrivebeskyttet(const QString& mappe);

// What the table files of a data folder allow, found before anything opens the folder's
// connection; see KontrollerTabellfiler.
struct Tabellkontroll {
    // No table file holds anything: the folder is new, or a first run was cut off before its
    // tables were made, and the first run is (done) again.
    bool forsteKjoring = false;
    // Table files are damaged or missing; empty when none is. Names the files and the restore.
    QString melding;
    QString detaljer; // the table engine's own text, one line a file
    bool ok() const { return melding.isEmpty(); }
};

// The checks start-up makes of the table files of `mappe` (ending in "/") before it opens them
// together, also for the command line: a journal a crash left is rolled back first, so that a
// first run cut off in its first commit counts as not begun; then the folder is new when none of
// the seven tables' files holds anything. Otherwise every one of them must be there, and so must
// our own tables' once they have been made in the folder (Datamerke::EgneTabeller) or when
// some of them are there: a folder from a version before them lacks all three and has no mark.
// Each file that is there must open and hold its table. Writes nothing but the rollback of a
// journal. Throws DbFeil naming the file when another program holds one.
Tabellkontroll KontrollerTabellfiler(const QString& mappe);

// The data steps of the main window's first showing: choose (and if need be create) the data
// folder, make sure every table file there can be opened (not held by another program, not
// damaged), create and seed the tables on a first run and call `opprettKlient` (the company
// wizard), run the upgrade step, read the settings and caches, open the table objects.
// A folder is new only when none of the table files is there; one that holds some but not all
// is incomplete, and no table is made afresh in it. The company wizard is shown on a first run
// and at every start after it until it has been completed once (Fullfør or Avbryt); a run cut
// off while it was open shows it again. Damaged or missing table files end the steps with
// `hentTilbake` and leave the connection blocked until start-up runs again.
// Any other error of the table engine ends the steps too: the result then says in Norwegian
// which file could not be opened, or that the tables could not be read, with the engine's text
// as the details, and the connection is closed again.
// The indexes, which an upgraded folder of many documents may take half a minute to build, are
// handed to `langtArbeid` when given and some are missing: it runs the work it is given where it
// likes (on a thread of its own, while the window shows its progress) and returns when the work
// is done; nothing else uses the connection meanwhile.
using LangtArbeid = std::function<void(const std::function<void()>& arbeid)>;
Oppstartsresultat KjorOppstart(TData& data, const std::function<void()>& opprettKlient, const LangtArbeid& langtArbeid = {});

// A read met damage (`feil`, the engine's "malformed") after start-up had let the tables pass:
// the light check of a large file reads only a sample of its pages. Every table file of the data
// folder is now checked in full with the connection closed, and the result is what start-up
// would have said: the damaged files named and the restore offered (`hentTilbake`), the
// connection blocked until start-up runs again. When no file shows the damage, the message
// speaks of the tables as a whole, with the engine's text as the details.
Oppstartsresultat SkadetUnderveis(TData& data, const DbFeil& feil);
