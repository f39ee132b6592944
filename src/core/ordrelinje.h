#pragma once

#include "platform/belop.h"

#include <QString>

// One line of an order document. A line is a product line when vareid >= 1 and a text line
// otherwise; a text line carries only its text and takes no part in any total.
struct ROlinje {
    int vareid = 0;
    QString varenr;
    QString beskrivelse;
    Belop antall;
    QString enhet;
    Belop pris;
    Belop rabatt;   // a fraction: 10 % is 0.1
    Belop netto;    // always derived by LinjeNetto, never stored
    Belop mva;      // rate in percent
    Belop kostpris; // per unit: purchase price plus costs at the time of lookup

    bool erVarelinje() const { return vareid >= 1; }
    friend bool operator==(const ROlinje&, const ROlinje&) = default;
};

// The line net amount antall × pris × (1 − rabatt), evaluated exactly and rounded once to four
// decimals, a tie to the even count. Throws BelopFeil when the result is beyond the range.
Belop LinjeNetto(Belop antall, Belop pris, Belop rabatt);

// A text line: vareid 0, no number, every amount 0.
ROlinje Tekstlinje(const QString& tekst);
