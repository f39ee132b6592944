#pragma once

#include <QDateTime>
#include <QString>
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
inline constexpr auto forrigeMappenavn = "Før gjenoppretting";

// "Kornavik-YYYY-MM-DD.bkp" for that day.
QString standardFilnavn(const QDate& dato);

struct Resultat {
    bool ok = true;
    QString melding;       // Norwegian, for the user, when !ok
    QString forrigeKopi;   // restore: where the data folder's earlier files were saved; empty when it held none
    bool hentet = false;   // restore: files of the archive were moved into the data folder
};

// One line of the backup log.
struct Loggpost {
    QDateTime tidspunkt;
    QString fil;
    qint64 storrelse = 0;
    QString sha256; // lower-case hex
};

// Writes every file of the data folder (except the log) into `arkivfil` with the tables closed,
// reopens the tables, and on success appends a line to the log. The tables are open again
// afterwards whatever happened.
Resultat lag(TData& data, const QString& datakatalog, const QString& arkivfil,
             const QDateTime& tidspunkt = QDateTime::currentDateTime());

// The newest well-formed line of the log, or nullopt when there is none.
std::optional<Loggpost> sisteLoggpost(const QString& datakatalog);

struct Grenser {
    qint64 maksBytePerFil = 1024LL * 1024 * 1024;
    qint64 maksTotalt = 4LL * 1024 * 1024 * 1024;
};

// Restores `arkivfil` into the data folder. Expects the tables to be closed (CloseTables).
// The whole archive is read and checked into a temporary folder first; only when every member
// is whole, and the archive holds at least one file of the program's data, is the data folder
// saved as an archive under forrigeMappenavn and are the files moved into place. An archive
// file that does not exist is passed over: ok, nothing changed. On any failure the data folder
// is as it was and `melding` says why. Our own tables (Skjema::egneTabellfiler()) that the
// archive lacks are removed after the move, so an archive from before they existed restores
// them empty.
Resultat hentTilbake(const QString& datakatalog, const QString& arkivfil, const Grenser& grenser = {},
                     const QDateTime& tidspunkt = QDateTime::currentDateTime());

} // namespace Sikkerhetskopi

// The reminder's line about the last backup: when it was taken and where it went, or that the
// program has taken none from this data folder.
QString SisteSikkerhetskopiTekst(const QString& datakatalog);
