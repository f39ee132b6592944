#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A set of files of one folder replaced as one step, so that a process killed at any moment
// leaves either the whole old set or the whole new set, never a mixture. The new set is written
// and synced into a folder of its own inside the target folder (one file system, so that every
// move is an atomic rename); a marker file names the step under way before the first file moves
// and goes when the last has moved; the start of the next run finishes or undoes a step that a
// marker still names. Knows nothing of what the files hold.
namespace Filsett {

// Called before each step of a replacement that changes what is on disk; a test stops the
// process there to see that every moment is safe.
using Stegvakt = std::function<void()>;

struct Resultat {
    bool ok = true;
    QString feilmelding; // Norwegian, for the user, when !ok
};

// A new, empty folder inside `mappe` for a set of files to be written into, named as the
// program's own and as this process's (so that a later run can tell a folder left by a killed
// process from one in use). Empty when it cannot be made.
QString nyMellommappe(const QString& mappe);

// Writes every regular file directly in `mappe`, and the folder itself, through to the disk.
bool synk(const QString& mappe);

// Replaces in `mappe`: every regular file of `nyMappe` (made with nyMellommappe, every file in
// it whole and synced) takes the place of the file of its name, and the files named in `fjern`
// leave the folder. Other files of `mappe` stay as they are. On success `nyMappe` is gone. A
// failure before the first file moved changes nothing; a failure after it is finished or undone
// by the next run's fullforAvbrutt().
Resultat bytt(const QString& mappe, const QString& nyMappe, const QStringList& fjern, const Stegvakt& vakt = {});

enum class Utfall {
    Ingen,        // no replacement was under way
    Fullfort,     // a replacement was cut off and has now been finished: the new set is in place
    Tilbakestilt, // a replacement was cut off with its new set incomplete: the old set is back
    Pagar,        // another process that is still running is replacing the files: nothing touched
};

// Run at start, before anything opens a file of `mappe`: finishes a replacement that a marker
// names when its new set is whole, otherwise puts the old set back; then removes the program's
// own temporary folders and files in `mappe` and in `mappe`'s subfolder `undermappe` (when
// given) that processes no longer running left behind.
Utfall fullforAvbrutt(const QString& mappe, const QString& undermappe = {});

// The name a temporary file beside `fil` gets when it is written through and renamed into
// place: it names this process, so that fullforAvbrutt() can remove one a killed process left.
QString midlertidigNavn(const QString& fil);

} // namespace Filsett
