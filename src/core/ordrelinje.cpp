#include "core/ordrelinje.h"

Belop LinjeNetto(Belop antall, Belop pris, Belop rabatt)
{
    // In units of 10^-12: A × P × (10000 − R); one rounding to ten-thousandths at the end.
    const __int128 ap = Belop::ganger(antall.titusendeler(), pris.titusendeler());
    const __int128 teller = Belop::ganger(ap, __int128(Belop::skala) - rabatt.titusendeler());
    return Belop::fraBrok(teller, __int128(Belop::skala) * Belop::skala);
}

ROlinje Tekstlinje(const QString& tekst)
{
    ROlinje linje;
    linje.beskrivelse = tekst;
    return linje;
}
