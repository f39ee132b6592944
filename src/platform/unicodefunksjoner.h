#pragma once

struct sqlite3;
class QString;

// Replaces SQLite's ASCII-only upper() with one that knows æ, ø, å and the rest of Unicode, and
// registers the collation "nb" (Norwegian order: æ, ø, å after z) for ORDER BY clauses.
void registrerUnicodeFunksjoner(sqlite3* db);

// The Norwegian comparison of the collation, for code that sorts outside SQL: case is ignored
// while anything else differs, names that differ only in case still get one stable order.
int sammenlignNorsk(const QString& a, const QString& b);

