#include "platform/transaksjon.h"

#include "platform/database.h"
#include "platform/dbfeil.h"

#include <sqlite3.h>

Transaksjon::Transaksjon(Database& db)
    : m_db(db)
{
    if (m_db.iTransaksjon())
        throw DbFeil(QStringLiteral("En transaksjon er allerede i gang"));
    // IMMEDIATE takes the write lock now: when another program holds the files, the command
    // fails here, before it has changed anything.
    m_db.kjorSkript(QStringLiteral("BEGIN IMMEDIATE"));
    m_db.huskBuffere();
}

Transaksjon::~Transaksjon()
{
    if (m_ferdig)
        return;
    if (m_db.erApen() && m_db.iTransaksjon())
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_db.tilbakeBuffere();
}

void Transaksjon::commit()
{
    m_db.kjorSkript(QStringLiteral("COMMIT"));
    m_ferdig = true;
}
