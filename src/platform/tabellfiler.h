#pragma once

// Table files looked at on their own, outside the data folder's connection: whether a file
// brought in from elsewhere is a whole table of the expected shape, and which journal files
// beside the tables no transaction needs any more.

#include <QString>
#include <QStringList>

namespace Tabellfiler {

struct Kontroll {
    enum class Utfall { Hel, Skadet, ManglerTabell, ManglerFelt };
    Utfall utfall = Utfall::Hel;
    QStringList manglendeFelt; // for ManglerFelt, in the order asked for
    QString detaljer;          // the engine's own text when it could not read the file
};

// Opens the file `sti` read-only and checks that it is an SQLite database that passes
// "pragma quick_check" and holds the table `tabell` with every field of `felt` (names compared
// without regard to case; other fields may be there too). Changes nothing.
Kontroll kontroller(const QString& sti, const QString& tabell, const QStringList& felt);

// Whether the file name is that of a journal SQLite keeps beside a database while it writes:
// "<fil>-journal", "-wal", "-shm" or a super-journal "<fil>-mjXXXXXXXXX". Such a file belongs
// to the moment it was written and never goes into a backup.
bool erJournalfil(const QString& filnavn);

// Removes the rollback journals ("-journal") and super-journals ("-mj…") of the table files
// `tabellfiler` (bare names) in `mappe` that a crash left behind. They are removed only while
// every existing table file is held with an exclusive lock: taking the lock first lets SQLite
// roll back any journal that still holds a change to undo, and the lock proves that no other
// program is writing. When any file cannot be locked, nothing is removed. A missing table file
// is not created. Returns the names removed.
QStringList fjernForeldedeJournaler(const QString& mappe, const QStringList& tabellfiler);

} // namespace Tabellfiler
