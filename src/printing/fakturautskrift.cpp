/*
 * Opens the invoice printing dialogs for either a range picked in the selection dialog or one
 * document. Both print through the given SkrivFakturaFunksjon and show their dialogs through
 * VisModalt.
 */
#include "printing/fakturautskrift.h"

#include "printing/fakturautvalg.h"
#include "printing/tfakturautskriftskjerm.h"
#include "printing/tfakturautvalgskjerm.h"

void SkrivUtFakturautvalg(QWidget* forelder, TData& data, const SkrivFakturaFunksjon& skrivFaktura,
                          const Modalvisning& visning, const QDate& idag)
{
    TFakturaUtvalgSkjerm utvalgSkjerm(forelder, idag);
    // No number is proposed while nothing has been invoiced.
    if (const std::optional<int> siste = SisteFakturanr(data))
        utvalgSkjerm.foreslaFakturanr(*siste);
    // A cancelled selection prints nothing.
    if (VisModalt(utvalgSkjerm, visning) != QDialog::Accepted)
        return;
    const Fakturautvalg u = utvalgSkjerm.utvalg();
    TFakturaUtskriftSkjerm utskrift(data, skrivFaktura, forelder);
    // A date range takes precedence over the chosen numbers.
    if (u.etterDato)
        utskrift.settDatoutvalg(u.fradato, u.tildato);
    else
        utskrift.settNummerutvalg(u.franr, u.tilnr);
    VisModalt(utskrift, visning);
}

void SkrivUtDokument(QWidget* forelder, TData& data, int ordrenr, bool ordre, const SkrivFakturaFunksjon& skrivFaktura,
                     const Modalvisning& visning)
{
    TFakturaUtskriftSkjerm utskrift(data, skrivFaktura, forelder);
    utskrift.settDokument(ordrenr, ordre);
    VisModalt(utskrift, visning);
}
