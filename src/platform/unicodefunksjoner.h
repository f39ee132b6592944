#pragma once

struct sqlite3;

// Replaces SQLite's ASCII-only upper() with one that knows æ, ø, å and the rest of Unicode, and
// registers the collation "nb" (Norwegian order: æ, ø, å after z) for ORDER BY clauses.
void registrerUnicodeFunksjoner(sqlite3* db);

// The same Norwegian comparison the collation uses, for code that sorts outside SQL.
int sammenlignNorsk(const class QString& a, const QString& b);
