/*
 * Ensures table purring and its Fakturanr index exist for the connection. It checks the attached
 * kreditering file first and the temp schema second. That file counts only when it is attached and
 * holds its own kreditering table; otherwise, or on a read-only connection, the table is made in
 * temp. Finding the table in either place ends the call, so later calls create nothing.
 */
#include "core/purretabell.h"

#include "platform/database.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"

namespace {

bool harTabell(Database& db, const QString& skjema, const QString& tabell)
{
    Setning finnes(db, QStringLiteral("SELECT 1 FROM \"%1\".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)")
                           .arg(skjema));
    finnes.bind(1, tabell);
    return finnes.steg();
}

void opprett(Database& db, const QString& skjema)
{
    db.kjorSkript(QStringLiteral(
                      "CREATE TABLE \"%1\".\"purring\" (\"Purringnr\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                      "\"Fakturanr\" INTEGER, \"Art\" INTEGER, \"Dato\" TEXT, \"Frist\" TEXT, \"Gebyr\" INTEGER, "
                      "\"Rente\" INTEGER, \"Rest\" INTEGER);\n"
                      "CREATE INDEX \"%1\".\"purring_fakturanr\" ON \"purring\" (\"Fakturanr\");")
                      .arg(skjema));
}

} // namespace

void OpprettPurretabell(Database& db)
{
    const QString vert = QString::fromLatin1(PurretabellVert);
    const QString purring = QStringLiteral("purring");
    const bool vertTilkoblet = db.erTilkoblet(vert) && harTabell(db, vert, vert);
    if ((vertTilkoblet && harTabell(db, vert, purring)) || harTabell(db, QStringLiteral("temp"), purring))
        return;
    if (!vertTilkoblet || db.bareLesing()) {
        opprett(db, QStringLiteral("temp"));
        return;
    }
    // Joins the caller's transaction instead of opening a second one.
    if (db.iTransaksjon()) {
        opprett(db, vert);
        return;
    }
    Transaksjon t(db);
    opprett(db, vert);
    t.commit();
}
