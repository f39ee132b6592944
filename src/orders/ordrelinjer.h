#pragma once

#include "core/belop.h"

#include <QString>
#include <QVector>

// One line of the order editor's document. A line is a product line when vareid >= 1 and a text
// line otherwise; a text line carries only its text and takes no part in any total.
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
};

// The line net amount antall × pris × (1 − rabatt), evaluated exactly and rounded once to four
// decimals, a tie to the even count. Throws BelopFeil when the result is beyond the range.
Belop LinjeNetto(Belop antall, Belop pris, Belop rabatt);

// A text line: vareid 0, no number, every amount 0.
ROlinje Tekstlinje(const QString& tekst);

// The totals of a document, each held with four decimals.
struct Ordresummer {
    Belop netto;     // sum of the product lines' net amounts
    Belop mvagrlag;  // the part of netto on lines with a VAT rate other than 0
    Belop mva;       // one VAT total over all rates, rounded at every step of the running sum
    Belop totalt;    // netto + mva
    Belop kostnad;   // sum of antall × kostpris, rounded at every step
    Belop fortj;     // netto − kostnad
    Belop dg;        // margin in percent of netto, 0 when netto is 0
};

// One pass over the lines in list order. Throws BelopFeil on overflow.
Ordresummer BeregnSummer(const QVector<ROlinje>& linjer);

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

// The totals as the order row stores them: read back from the texts shown, so they carry the
// two decimals and seven significant digits the user saw. mvafri is netto minus the VAT base.
struct LagredeSummer {
    Belop mvafri;
    Belop netto;
    Belop mva;
    Belop brutto;
};
LagredeSummer SummerFraTekst(const QString& netto, const QString& mvagrlag, const QString& mva,
                             const QString& totalt);

// The texts of one line in the list's columns: Varenr, Beskrivelse, Antall, Enhet, Pris, Rabatt,
// Netto, Mva. A text line shows only its text.
QStringList LinjeKolonner(const ROlinje& linje);
