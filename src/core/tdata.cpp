#include "core/tdata.h"

#include "core/skjema.h"

TData::TData()
    : Selgere(m_db, Skjema::selgere())
    , Ordrelinjer(m_db, Skjema::ordrelinjer())
    , Ordre(m_db, Skjema::ordre())
    , Varedata(m_db, Skjema::varedata())
    , Adresser(m_db, Skjema::adresser())
    , Query1(m_db)
{
    m_db.settMappe(QStringLiteral("data/"), Skjema::tabellnavn());
}

TData::~TData()
{
    CloseTables();
}

void TData::SetTablePaths(const QString& pathname)
{
    if (pathname != m_db.mappe())
        CloseTables();
    m_db.settMappe(pathname, Skjema::tabellnavn());
}

void TData::OpenTables()
{
    // Damaged tables stay closed until a restore has replaced them and start-up has checked
    // them again; opening would create the missing files.
    if (m_db.erSperret())
        return;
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
