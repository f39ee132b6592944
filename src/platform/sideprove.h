#pragma once

#include <QString>

struct sqlite3;

namespace Tabellfiler {

// Reads, through the open connection `db`'s own handle on its main file (a handle of our own
// closed again would drop the connection's locks), every interior page of every tree in the
// file and `blader` of its leaf pages, spread evenly over the file, checking that each is the
// kind of page its parent says it is, with its cells where its header puts them. "ok", or what
// is wrong; `rc` gets the engine's code when it could not read. Far cheaper than a quick check on
// a large file: a few hundred pages of however many thousands.
QString provSider(sqlite3* db, int blader, int& rc);

} // namespace Tabellfiler
