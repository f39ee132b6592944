#pragma once

#include <QByteArray>
#include <QStringView>

struct sqlite3;
class QString;

// Replaces SQLite's ASCII-only upper() with one that knows æ, ø, å and the rest of Unicode, and
// registers the collation "nb" (Norwegian order: æ, ø, å after z) for ORDER BY clauses.
void registrerUnicodeFunksjoner(sqlite3* db);

// The Norwegian comparison of the collation, for code that sorts outside SQL: case is ignored
// while anything else differs, names that differ only in case still get one stable order.
int sammenlignNorsk(const QString& a, const QString& b);

// A key whose byte order is that comparison without its last step: two names compare as their
// keys do, and equal keys fall back on comparing the names themselves (QString::compare). Made
// once per name, so a sort of n names compares bytes rather than running the collation n log n
// times.
QByteArray NorskSorteringsnokkel(QStringView tekst);
