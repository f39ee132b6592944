#pragma once

#include "core/tilstand.h"
#include "platform/database.h"
#include "platform/sporring.h"
#include "platform/tabell.h"

#include <QString>

// The data module: one connection over the data folder, the five table objects and the query
// Query1. A function that runs SQL makes its own query on db() instead, so that no two users
// share a result; Query1 serves only where one statement is run and read at once. The program
// makes one for its run and hands it, with its state, to every window and function that needs
// it; each test makes its own.
class TData {
public:
    TData();
    ~TData();
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;

    void SetTablePaths(const QString& pathname);
    // Does nothing while start-up has found the tables damaged (Database::sperr).
    void OpenTables();
    // Closes the table objects, the query and the connection itself, so the files can be
    // replaced (restore of a backup).
    void CloseTables();
    Database& db() { return m_db; }
    QString mappe() const { return m_db.mappe(); }
    // The data folder, company record and caches that go with this connection.
    Tilstand& tilstand() { return m_tilstand; }
    const Tilstand& tilstand() const { return m_tilstand; }

private:
    Database m_db;
    Tilstand m_tilstand;

public:
    Tabell Selgere;
    Tabell Ordrelinjer;
    Tabell Ordre;
    Tabell Varedata;
    Tabell Adresser;
    Sporring Query1;
};
