/*
 * Turns the order totals and single lines into the texts that the order editor's totals strip and
 * line list show. All number formatting goes through BelopTilTekst, with a fixed number of
 * decimals for each field.
 */
#include "orders/ordrelinjer.h"

#include "platform/beloptekst.h"

Summetekster SummerSomTekst(const Ordresummer& s)
{
    return { BelopTilTekst(s.netto, 2), BelopTilTekst(s.mvagrlag, 2), BelopTilTekst(s.mva, 2),
             BelopTilTekst(s.totalt, 2), BelopTilTekst(s.fortj, 2),
             BelopTilTekst(s.dg, 1) + QLatin1Char('%') };
}

QStringList LinjeKolonner(const ROlinje& l)
{
    // The list has eight columns, so a text line still gives eight texts, with its description in
    // the Beskrivelse column.
    if (!l.erVarelinje())
        return { QString(), l.beskrivelse, QString(), QString(), QString(), QString(), QString(), QString() };
    // The discount is multiplied by a Belop built from 100 * Belop::skala to give the value the
    // Rabatt column shows.
    const Belop prosent = Belop::mul(l.rabatt, Belop(100 * Belop::skala));
    return { l.varenr,
             l.beskrivelse,
             BelopTilTekst(l.antall, 1),
             l.enhet,
             BelopTilTekst(l.pris, 2),
             BelopTilTekst(prosent, 2),
             BelopTilTekst(l.netto, 2),
             BelopTilTekst(l.mva, 1) + QLatin1Char('%') };
}
