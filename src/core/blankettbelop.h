#pragma once

#include "core/ordrelinje.h"
#include "platform/belop.h"

#include <QVector>

// The arithmetic of the printed invoice form, which every other output of a document's amounts
// (the electronic invoice) must agree with: each row priced and taxed on its own, at four
// decimals, as the form has always done.
struct Blankettlinje {
    Belop brutto; // antall × pris
    Belop rabatt; // rabatt × brutto
    Belop netto;  // brutto − rabatt
    Belop mva;    // the row's VAT at its rate; 0 at a rate of 0
};

// One row of `ordrelinjer` as the form reads it: quantity, price, discount (a fraction) and VAT
// rate in percent. Throws BelopFeil on overflow.
Blankettlinje BlankettLinje(Belop antall, Belop pris, Belop rabatt, Belop sats);

// The form's "Sum": every row's net plus VAT, summed at four decimals (text lines add nothing),
// not yet rounded for printing.
Belop BlankettSum(const QVector<ROlinje>& linjer);
