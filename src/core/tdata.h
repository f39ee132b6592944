#pragma once

#include "platform/database.h"
#include "platform/sporring.h"
#include "platform/tabell.h"

#include <QString>

// The data module: one connection over the data folder, the five table objects and the query
// Query1. A function that runs SQL makes its own query on db() instead, so that no two users
// share a result; Query1 serves only where one statement is run and read at once. One instance
// lives for the whole run; Data() reaches it.
class TData {
public:
    TData();
    ~TData();
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;

    void SetTablePaths(const QString& pathname);
    void OpenTables();
    // Closes the table objects, the query and the connection itself, so the files can be
    // replaced (restore of a backup).
    void CloseTables();
    Database& db() { return m_db; }
    QString mappe() const { return m_db.mappe(); }

private:
    Database m_db;

public:
    Tabell Selgere;
    Tabell Ordrelinjer;
    Tabell Ordre;
    Tabell Varedata;
    Tabell Adresser;
    Sporring Query1;
};

TData& Data();
