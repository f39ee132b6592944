/*
 * Prices one row at a time from quantity, price, fractional discount and VAT rate, and BlankettSum
 * adds each row's net plus VAT, letting any BelopFeil pass out.
 */
#include "core/blankettbelop.h"

Blankettlinje BlankettLinje(Belop antall, Belop pris, Belop rabatt, Belop sats)
{
    Blankettlinje l;
    l.brutto = Belop::mul(antall, pris);
    // Discount is a fraction count: 1 000 (10 %) on a brutto of 200 gives 20.
    l.rabatt = Belop::mul(rabatt, l.brutto);
    l.netto = l.brutto - l.rabatt;
    l.mva = sats != Belop(0) ? mvaAv(l.netto, sats) : Belop(0);
    return l;
}

Belop BlankettSum(const QVector<ROlinje>& linjer)
{
    Belop sum;
    for (const ROlinje& r : linjer) {
        const Blankettlinje l = BlankettLinje(r.antall, r.pris, r.rabatt, r.mva);
        sum += l.netto + l.mva;
    }
    return sum;
}
