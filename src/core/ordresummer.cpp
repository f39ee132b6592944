#include "core/ordresummer.h"

Ordresummer BeregnSummer(const QVector<ROlinje>& linjer)
{
    Ordresummer s;
    for (const ROlinje& l : linjer) {
        if (!l.erVarelinje())
            continue;
        // The running sums are rounded after every step, so a tie goes to the even neighbour of
        // the new running total, not of the line's own share.
        const __int128 kost = Belop::ganger(l.antall.titusendeler(), l.kostpris.titusendeler())
            + __int128(s.kostnad.titusendeler()) * Belop::skala;
        s.kostnad = Belop::fraBrok(kost, Belop::skala);
        s.netto += l.netto;
        if (l.mva != Belop(0)) {
            const __int128 mva = Belop::ganger(l.netto.titusendeler(), l.mva.titusendeler())
                + __int128(s.mva.titusendeler()) * 100 * Belop::skala;
            s.mva = Belop::fraBrok(mva, 100 * Belop::skala);
            s.mvagrlag += l.netto;
        }
    }
    s.totalt = s.netto + s.mva;
    s.fortj = s.netto - s.kostnad;
    s.dg = Dekningsgrad(s.netto, s.kostnad);
    return s;
}

LagredeSummer SummerTilLagring(const Ordresummer& s)
{
    LagredeSummer l;
    l.netto = s.netto.avrundet(2, Avrunding::HalvtBortFraNull);
    l.mvafri = l.netto - s.mvagrlag.avrundet(2, Avrunding::HalvtBortFraNull);
    l.mva = s.mva.avrundet(2, Avrunding::HalvtBortFraNull);
    l.brutto = s.totalt.avrundet(2, Avrunding::HalvtBortFraNull);
    return l;
}
