#pragma once

#include "core/ordrelinje.h"
#include "platform/belop.h"

#include <QVector>

// The totals of a document, each held with four decimals.
struct Ordresummer {
    Belop netto;     // sum of the product lines' net amounts
    Belop mvagrlag;  // the part of netto on lines with a VAT rate other than 0
    Belop mva;       // one VAT total over all rates, rounded at every step of the running sum
    Belop totalt;    // netto + mva
    Belop kostnad;   // sum of antall × kostpris, rounded at every step
    Belop fortj;     // netto − kostnad
    Belop dg;        // margin in percent of netto, 0 when netto is 0

    friend bool operator==(const Ordresummer&, const Ordresummer&) = default;
};

// One pass over the lines in list order, one rounding per product. Throws BelopFeil on overflow.
Ordresummer BeregnSummer(const QVector<ROlinje>& linjer);

// The totals as the order row stores them: the totals the user sees, each rounded half away
// from zero to two decimals, with every digit. mvafri is the shown net total minus the shown
// VAT base, so it is the part of the net total that carries no VAT. Brutto is the rounding of
// the exact total, so it can differ by 0,01 from the stored Netto plus Mva.
struct LagredeSummer {
    Belop mvafri;
    Belop netto;
    Belop mva;
    Belop brutto;

    friend bool operator==(const LagredeSummer&, const LagredeSummer&) = default;
};
LagredeSummer SummerTilLagring(const Ordresummer& summer);
