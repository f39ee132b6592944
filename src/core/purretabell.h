#pragma once

class Database;

// Table `purring`, the reminders sent (core/purring.h). It lives in the file of our table
// "kreditering" (kreditering.dat) rather than a file of its own: SQLite attaches at most ten
// files to one connection, and the program's tables fill nearly all of them. It goes with that
// file into every backup and comes back with it from every restore; a folder whose file does
// not hold it yet, made or restored by an older version, gets it empty at the next start.

// The file (attached schema) that holds the table.
inline constexpr const char* PurretabellVert = "kreditering";

// Creates the table and its index where it is missing, inside the caller's transaction when one
// is under way. A folder that cannot be written gets it empty for this run, in the connection's
// temporary schema, which the unqualified names of every query find.
void OpprettPurretabell(Database& db);
