#pragma once

// Table files looked at on their own, outside the data folder's connection: whether a file
// brought in from elsewhere is a whole table of the expected shape, and which journal files
// beside the tables no transaction needs any more.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>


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

// The table files of a folder held against every other program, as SQLite's exclusive lock
// holds them, from ta() until the object goes: no other program can read them, write them or
// begin a write that would leave a journal beside them. Replacing the files under it is safe: a
// journal that another program's write leaves beside a file is rolled back into whatever file
// then bears its name, so no such write may be under way when the files change, nor begin
// before the new ones are in place.
class Enerett {
public:
    Enerett() = default;
    ~Enerett();
    Enerett(const Enerett&) = delete;
    Enerett& operator=(const Enerett&) = delete;

    enum class Utfall {
        Holdt,    // every file is held
        Opptatt,  // another program holds the file named
        Ulesbar,  // the file named cannot be opened for writing, or a journal beside it could
                  // not be rolled back
    };

    // Takes every file of `tabellfiler` (bare names) in `mappe` that exists; a missing one is
    // not created. Without waiting: a file another program holds in any way (reading or
    // writing) fails at once. On failure no file is held and `fil` names the file.
    // A journal that a crash left beside a file is rolled back first, so that the file as held
    // is whole and no journal is left to be played into another file later.
    Utfall ta(const QString& mappe, const QStringList& tabellfiler, QString* fil = nullptr);
    void slipp();
    bool holder() const { return !m_filer.empty(); }

private:
    std::vector<int> m_filer;
};

// What in a set of table files, each of them whole, would still make the program go wrong with
// the set.
struct Settfeil {
    enum class Art {
        Tilkobling,   // the files cannot be opened together as the data folder's connection does
        Tegnkoding,   // a file keeps its text in another encoding than UTF-8 (`navn`)
        Walmodus,     // a file is kept with a write-ahead log, whose latest changes would be in
                      // another file that a set of table files never holds
        Skyggetabell, // a table (`navn`) bearing the name of one of the set's tables, in another file
        Utloser,      // a trigger (`navn`): it would run on the program's writes
        Visning,      // a view (`navn`)
        PakrevdFelt,  // a field (`navn`) of `tabell` that refuses NULL and has no default
    };
    Art art = Art::Tilkobling;
    QString fil;      // the file it is found in ("adresser.dat")
    QString navn;
    QString tabell;
    QString detaljer; // Tilkobling: the engine's own text
};

// Opens the set of table files `tabeller` (table names; each in "<mappe><tabell>.dat", the first
// the main file) read-only, every file that exists attached as the data folder's connection
// attaches it, and looks for what would break the program's work on them: text not in UTF-8
// (the files could not be opened together, or a table made later would differ), a file kept
// with a write-ahead log (the program keeps a rollback journal), a table named
// like one of the set's tables in a file that is not its own (it would hide the real one from
// every query), triggers and views (the program knows none), and fields that must be filled in
// (NOT NULL without a default; the program leaves any field empty), other than an integer key
// that SQLite fills in itself. Changes nothing. nullopt when nothing is found.
std::optional<Settfeil> kontrollerSett(const QString& mappe, const QStringList& tabeller);

// The number SQLite keeps for the application in the header of the database file `sti`
// ("PRAGMA user_version"); nullopt when the file cannot be read as one.
std::optional<int> brukerversjon(const QString& sti);
// The names of the indexes the file `sti` holds, read without writing anything; nothing when it
// cannot be opened or read.
std::optional<QStringList> indekser(const QString& sti);

} // namespace Tabellfiler
