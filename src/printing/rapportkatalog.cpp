/*
 * Runs a report chosen by name in the catalogue. Fakturautskrift and Purring open their own
 * dialogs, and Fakturajournal and Innbetalinger ask for a period first. Every other name goes
 * straight to LagListerapport and then to the preview, or to the test hook when one is set.
 */
#include "printing/rapportkatalog.h"

#include "platform/rapport.h"
#include "printing/forhandsvisning.h"
#include "printing/listerapporter.h"
#include "printing/purrekjoring.h"
#include "printing/skrivfaktura.h"
#include "printing/tutvalgskjerm.h"


namespace {

// Tests hand in a recorder; the program prints with the invoice form.
SkrivFakturaFunksjon fakturautskrift(TData& data, const SkrivFakturaFunksjon& skrivFaktura)
{
    if (skrivFaktura)
        return skrivFaktura;
    return Fakturaskriver(data);
}

} // namespace

void KjorRapport(QWidget* eier, TData& data, const QString& navn, const Rapportkjoring& kjoring)
{
    // A test clock, when given, fixes today for every dialog and report.
    const QDate idag = kjoring.idag ? kjoring.idag() : QDate::currentDate();
    if (navn == QLatin1String("Fakturautskrift")) {
        SkrivUtFakturautvalg(eier, data, fakturautskrift(data, kjoring.skrivFaktura), kjoring.vis, idag);
        return;
    }

    if (navn == QLatin1String("Purring")) {
        // Only the dialog hook is passed on, so the letters always go to the modal preview.
        KjorPurring(eier, data, idag, {kjoring.vis, {}});
        return;
    }

    QDate fra;
    QDate til;
    if (navn == QLatin1String("Fakturajournal") || navn == QLatin1String("Innbetalinger")) {
        TUtvalgSkjerm periode(eier, idag);
        // A cancelled period dialog runs no report.
        if (VisModalt(periode, kjoring.vis) != QDialog::Accepted)
            return;
        fra = periode.fraDato();
        til = periode.tilDato();
    }

    const std::unique_ptr<Rapport> rapport = LagListerapport(data, navn, fra, til, idag);
    // A name LagListerapport does not know shows nothing.
    if (!rapport)
        return;
    if (kjoring.forhandsvis)
        kjoring.forhandsvis(eier, *rapport);
    else
        forhandsvis(eier, *rapport);
}
