/*
 * Linear lookups into the state's VAT-code and seller lists; each returns the first matching
 * position, or position 0 when nothing matches.
 */
#include "core/tilstand.h"

int FinnMvakode(const Tilstand& tilstand, int kode)
{
    for (qsizetype i = 0; i < tilstand.Mvakodeliste.size(); ++i)
        if (tilstand.Mvakodeliste[i].kode == kode)
            return static_cast<int>(i);
    return 0;
}

int FinnSelger(const Tilstand& tilstand, int selgerid)
{
    for (qsizetype i = 0; i < tilstand.Selgerliste.size(); ++i)
        if (tilstand.Selgerliste[i].Selgerid == selgerid)
            return static_cast<int>(i);
    return 0;
}
