#pragma once

#include "core/ordrelinje.h"
#include "core/ordresummer.h"

#include <QString>
#include <QStringList>

// The text forms of the order editor's line list and totals strip.

// The texts the totals strip shows: two decimals, the margin with one and a "%".
struct Summetekster {
    QString netto;
    QString mvagrlag;
    QString mva;
    QString totalt;
    QString fortj;
    QString dg;
};
Summetekster SummerSomTekst(const Ordresummer& summer);

// The texts of one line in the list's columns: Varenr, Beskrivelse, Antall, Enhet, Pris, Rabatt,
// Netto, Mva. A text line shows only its text.
QStringList LinjeKolonner(const ROlinje& linje);
