#pragma once

#include <sqlite3.h>

#include <memory>

// A statement on a connection opened outside Database (checking a table file before the data
// folder is opened), finalised when it goes out of scope.
struct SqliteAvslutter {
    void operator()(sqlite3_stmt* setning) const { sqlite3_finalize(setning); }
};
using SqliteSetning = std::unique_ptr<sqlite3_stmt, SqliteAvslutter>;

// The statement, or nullptr when it cannot be prepared; `rc` gets the engine's code.
inline SqliteSetning forberedSqlite(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* setning = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &setning, nullptr);
    SqliteSetning eier(setning);
    if (rc != SQLITE_OK)
        return nullptr;
    return eier;
}
