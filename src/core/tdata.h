#pragma once

#include "platform/database.h"
#include "platform/sporring.h"
#include "platform/tabell.h"

#include <QString>

// The data module: one connection over the data folder, the five table objects and the one
// shared query. One instance lives for the whole run; Data() reaches it.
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
