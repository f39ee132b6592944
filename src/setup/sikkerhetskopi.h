#pragma once

#include "core/oppstart.h"
#include "platform/arkiv.h"
#include "platform/filsett.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class TData;

// Backup archives of the data folder (ZIP, deflate, extension ".bkp") and their restore.
// No widgets here: the commands and dialogs ask the questions and show the results.
namespace Sikkerhetskopi {

// The log of backups made by the program, in the data folder. It is never put into an archive
// and never replaced by a restore, so it keeps telling the truth about this folder.
inline constexpr auto loggfilnavn = "sikkerhetskopi.log";
// The folder, inside the data folder, that keeps the copy made before each restore. Archives
// hold only the files directly in the data folder, so these copies never end up in a backup.
inline constexpr auto forrigeMappenavn = ForGjenopprettingMappe;
// How many of those copies are kept: after a restore, the older ones are removed.
inline constexpr int BeholdteKopier = 3;
// Removes all but the BeholdteKopier newest copies in `mappe`.
void beholdSisteKopier(const QString& mappe);

// Names as a sentence lists them: "a", "a og b", "a, b og c"; a long list names the first ten
// and counts the rest ("... og 9980 andre").
QString oppramsing(const QStringList& navn);

// The file dialogs' filter for backup archives: "Sikkerhetskopi (*.bkp)".
QString filfilter();

// "Kornavik-YYYY-MM-DD.bkp" for that day.
QString standardFilnavn(const QDate& dato);

struct Resultat {
    bool ok = true;
    bool avbrutt = false;  // stopped on request: no archive written (backup), nothing changed (restore)
    QString melding;       // Norwegian, for the user, when !ok
    QString detaljer;      // the table engine's own words behind `melding`; empty for none
    QString forrigeKopi;   // restore: where the data folder's earlier files were saved; empty when it held none
    bool hentet = false;   // restore: files of the archive were moved into the data folder
    QStringList utelatt;   // restore: files of the archive that are not the program's, left out
};

// One line of the backup log.
struct Loggpost {
    QDateTime tidspunkt;
    QString fil;
    qint64 storrelse = 0;
    QString sha256; // lower-case hex
};

// Writes every file of the data folder (except the log and journal files) into `arkivfil` with
// the tables closed, reopens the tables, and on success appends a line to the log. The
// program's own files go in also when they are symbolic links (with the contents they point
// at); one that is missing or leads nowhere fails the backup with a message naming it, and the
// archive is read back to hold every one of them before the backup counts as made. The tables
// are open again afterwards whatever happened.
// The writing of the archive itself, which takes long for a large folder, is handed to `kjor`:
// it is given the work and runs it where it likes (on a thread of its own, with a progress
// dialog whose Avbryt stops it) and returns its result; without it the work runs here. Nothing
// of TData is touched while the work runs.
using Pakking = std::function<Arkiv::Resultat(const Fremdrift& fremdrift)>;
using Pakkekjorer = std::function<Arkiv::Resultat(const Pakking& pakking)>;
Resultat lag(TData& data, const QString& datakatalog, const QString& arkivfil,
             const QDateTime& tidspunkt = QDateTime::currentDateTime(), const Pakkekjorer& kjor = {});

// The newest well-formed line of the log, or nullopt when there is none.
std::optional<Loggpost> sisteLoggpost(const QString& datakatalog);

struct Grenser {
    qint64 maksBytePerFil = 1024LL * 1024 * 1024;
    qint64 maksTotalt = 4LL * 1024 * 1024 * 1024;
    // oppsett.ini and Faktura.ini hold a few lines; one far larger makes every invoice slow.
    qint64 maksBytePerInifil = 1024 * 1024;
};

// Restores `arkivfil` into the data folder. Expects the tables to be closed (CloseTables).
// Only the program's own files are taken: the seven table files, our own tables
// (Skjema::egneTabellfiler()), oppsett.ini and Faktura.ini; the names of the others go into
// `utelatt`, and they are neither read nor written. The files taken are read and checked in a
// temporary folder first: the archive must hold all seven tables, each a whole SQLite file
// (quick_check) that holds its table with the fields the program needs, and our own tables all
// or none; the set must open together as start-up opens it, in UTF-8, without triggers, views,
// fields that must be filled in or a table named like one of ours in another file; the INI
// files must be of a sensible size. Then every table file of the data folder is locked against
// other programs (one that holds a file refuses the restore) until the switch is done. Only
// then is the data folder saved as an archive under forrigeMappenavn and are the files moved
// into place, so a set of tables is never mixed from two data sets. Our own tables that the
// archive lacks are removed after the move, so an archive from before they existed restores
// them empty. An archive file that does not exist is passed over: ok, nothing changed. On any
// failure the data folder is as it was and `melding` says why, naming what is missing or
// damaged.
// The files are replaced as one step (Filsett): a process killed at any moment leaves the whole
// old set or the whole new set, and the next start finishes or undoes what was under way.
// `vakt`, when given, is called before each step that changes the disk.
// `fremdrift` hears how far the restore has come, and may stop it until the files are switched:
// then nothing is changed and `avbrutt` is set.
Resultat hentTilbake(const QString& datakatalog, const QString& arkivfil, const Grenser& grenser = {},
                     const QDateTime& tidspunkt = QDateTime::currentDateTime(), const Filsett::Stegvakt& vakt = {},
                     const Fremdrift& fremdrift = {});

} // namespace Sikkerhetskopi

// The reminder's line about the last backup: when it was taken and where it went, or that the
// program has taken none from this data folder.
QString SisteSikkerhetskopiTekst(const QString& datakatalog);
