#include "core/tdata.h"

#include "core/skjema.h"
#include "platform/dbfeil.h"

namespace {
TData* g_data = nullptr;
}

TData::TData()
    : Selgere(m_db, Skjema::selgere())
    , Ordrelinjer(m_db, Skjema::ordrelinjer())
    , Ordre(m_db, Skjema::ordre())
    , Varedata(m_db, Skjema::varedata())
    , Adresser(m_db, Skjema::adresser())
    , Query1(m_db)
{
    m_db.settMappe(QStringLiteral("data/"), Skjema::tabellnavn());
    if (!g_data)
        g_data = this;
}

TData::~TData()
{
    CloseTables();
    if (g_data == this)
        g_data = nullptr;
}

void TData::SetTablePaths(const QString& pathname)
{
    if (pathname != m_db.mappe())
        CloseTables();
    m_db.settMappe(pathname, Skjema::tabellnavn());
}

void TData::OpenTables()
{
    for (Tabell* t : { &Adresser, &Varedata, &Ordre, &Ordrelinjer, &Selgere })
        t->open();
}

void TData::CloseTables()
{
    for (Tabell* t : { &Selgere, &Ordrelinjer, &Ordre, &Varedata, &Adresser })
        t->close();
    Query1.close();
    m_db.lukk();
}

TData& Data()
{
    if (!g_data)
        throw DbFeil(QStringLiteral("Datamodulen er ikke opprettet"));
    return *g_data;
}
