#include "orders/ordrelinjer.h"

#include "core/beloptekst.h"

#include <QStringList>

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

Summetekster SummerSomTekst(const Ordresummer& s)
{
    return { BelopTilTekst(s.netto, 2), BelopTilTekst(s.mvagrlag, 2), BelopTilTekst(s.mva, 2),
             BelopTilTekst(s.totalt, 2), BelopTilTekst(s.fortj, 2),
             BelopTilTekst(s.dg, 1) + QLatin1Char('%') };
}

LagredeSummer SummerFraTekst(const QString& netto, const QString& mvagrlag, const QString& mva,
                             const QString& totalt)
{
    LagredeSummer l;
    l.netto = TekstTilBelop(netto);
    l.mvafri = l.netto - TekstTilBelop(mvagrlag);
    l.mva = TekstTilBelop(mva);
    l.brutto = TekstTilBelop(totalt);
    return l;
}

QStringList LinjeKolonner(const ROlinje& l)
{
    if (!l.erVarelinje())
        return { QString(), l.beskrivelse, QString(), QString(), QString(), QString(), QString(), QString() };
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
