#include "platform/transaksjon.h"

#include "platform/database.h"
#include "platform/dbfeil.h"

#include <sqlite3.h>

Transaksjon::Transaksjon(Database& db)
    : m_db(db)
{
    if (m_db.iTransaksjon())
        throw DbFeil(QStringLiteral("En transaksjon er allerede i gang"));
    m_db.kjorSkript(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaksjon::~Transaksjon()
{
    if (!m_ferdig && m_db.erApen() && m_db.iTransaksjon())
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaksjon::commit()
{
    m_db.kjorSkript(QStringLiteral("COMMIT"));
    m_ferdig = true;
}
