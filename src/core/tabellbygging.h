#pragma once

// Making the tables in a data folder and bringing a folder kept by an older version up to date:
// the definitions of core/skjema.h put into table files, the VAT codes seeded, columns and
// indexes added where they are missing.

#include <QString>

class Database;
class TData;

// Marks a data folder keeps about itself, in the header of the customer table's file
// (adresser.dat, the connection's main file), as the number SQLite keeps there for the
// application ("PRAGMA user_version"). They go with the tables into every backup and come back
// with them from every restore; a folder made by an older version has none (0). The columns and
// the tables stay as they are listed.
namespace Datamerke {
// Our own tables have been made in this folder. From then on one of their files that is missing
// is a lost file, not one an older version never made. Each later step of our own tables has a
// mark of its own (Skjema::egneSteg).
inline constexpr int EgneTabeller = 1;
// A first run has made the tables, and its company wizard has not been completed yet: the next
// start shows it again, however the run before was cut off.
inline constexpr int VeiviserVenter = 2;
// The record of invoices sent by e-mail ("utsendelse") has been made.
inline constexpr int Utsendelser = 4;
} // namespace Datamerke
// The marks of the folder the connection is open on.
int LesDatamerker(Database& db);
// Replaces the marks; inside the caller's transaction when one is under way.
void SettDatamerker(Database& db, int merker);

// Creates in `mappe` (ending in a separator) every table, ours included, that does not exist
// there yet; an existing table is never changed. A folder where our own tables are then made is
// marked as having them.
void OpprettTabeller(const QString& mappe);
// The same on a connection that is already set to the folder, inside the caller's transaction.
void OpprettTabeller(Database& db);
// A first run's tables: every table, the three VAT codes and the mark that the company wizard
// is still to be completed, in one transaction, so that a process killed at any moment leaves
// either nothing (the next start is a first run again) or all of it.
void OpprettNyDatamappe(TData& data);
// Runs at every start: creates our own tables where they are missing (a data folder from
// before they existed), never touching the seven.
void OpprettEgneTabeller(TData& data);
// Seeds the three VAT codes in one transaction; fails on a duplicate key.
void LeggInnMvakoder(TData& data);
// Runs at every start: adds the columns that older data folders lack (two of the seven tables',
// and the company's register flag in "firmamva"), each only when its table does not have it yet.
// One of our own tables is left alone where it is missing (it is made whole afterwards) or the
// folder cannot be written. Every error of the engine is passed on.
void OppgraderTabeller(TData& data);
// Indexes of the program's own beyond those the tables list, made at every start when missing
// (a folder that cannot be written keeps working without them): a document's lines are found by
// its order number, an invoice by its number and a customer's documents by the customer, each
// without reading the whole table; the invoice lists come in invoice-number order straight from
// the index, and the customer list reads its names from the names' index. The columns stay as
// the tables list them.
void LagIndekser(TData& data);
// The same on the connection alone, touching nothing else of TData: what may run on a thread of
// its own while nothing else uses the connection. LagIndekser's query must be closed first.
void LagIndekser(Database& db);
// Whether the table files in `mappe` (ending in "/") lack any of those indexes, read from the
// files without opening the folder: start-up will then build them, which takes a while on a
// large folder. A file that cannot be read counts as lacking nothing (start-up finds out).
bool ManglerIndekser(const QString& mappe);
