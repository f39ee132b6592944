/*
 * Opens the order editor for a new or an existing document and turns its closing into an
 * Ordreresultat. NyOrdre and ApneDokument each create an editor, run exec, and pass the result to
 * Etterbehandle. Creating and reading are separate functions, so a caller can drive the editor
 * without a modal loop.
 */
#include "orders/ordrekommandoer.h"

#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/ordreskjerm.h"
#include "platform/tnumedit.h"

std::unique_ptr<TOrdreskjerm> LagNyOrdreskjerm(QWidget* forelder, TData& data, int kundenr,
                                               const Registerhooks& hooks)
{
    auto skjerm = std::make_unique<TOrdreskjerm>(data, hooks, forelder);
    // The hook lets a caller fix "today"; without it the system date is used.
    const QDate idag = hooks.idag ? hooks.idag() : QDate::currentDate();
    Ordrehode hode;
    hode.ordredato = idag;
    hode.levdato = idag;
    // The first seller in the list becomes the default; with an empty list the field stays unset.
    if (!data.tilstand().Selgerliste.isEmpty())
        hode.selger = data.tilstand().Selgerliste.first().Selgerid;
    skjerm->visDokument(Ordredokument(hode, {}));
    if (kundenr > 0) {
        skjerm->Kundenr->setValue(kundenr);
        // The customer number is entered and the field's exit handler is run, as if the user had
        // left the field, so the customer's details are filled in.
        skjerm->KundenrExit();
    }
    return skjerm;
}

std::unique_ptr<TOrdreskjerm> LagDokumentskjerm(QWidget* forelder, TData& data, int ordrenr,
                                                bool fakturamodus, const Registerhooks& hooks)
{
    const std::optional<Ordredokument> dokument = LesOrdre(data, ordrenr);
    if (!dokument)
        return nullptr;
    auto skjerm = std::make_unique<TOrdreskjerm>(data, hooks, forelder);
    // Invoice mode is set before the document is shown.
    if (fakturamodus)
        skjerm->settFakturamodus();
    skjerm->visDokument(*dokument);
    return skjerm;
}

Ordreresultat Etterbehandle(const TOrdreskjerm& skjerm, int modalresultat, bool varFaktura)
{
    Ordreresultat r;
    r.nyKunde = skjerm.kundeOpprettet();
    r.nyVare = skjerm.vareOpprettet();
    // nyKunde and nyVare are reported even when the editor was cancelled.
    if (modalresultat != QDialog::Accepted)
        return r;
    r.ok = true;
    r.onr = skjerm.dokument().hode().ordrenr;
    r.kreditnota = skjerm.kreditnotaOrdrenr();
    // A number is reported only for a document invoiced during this opening: it had none when
    // opened and has one now.
    if (!varFaktura && skjerm.fakturanummer() > 0)
        r.fakturanr = skjerm.fakturanummer();
    return r;
}

Ordreresultat NyOrdre(QWidget* forelder, TData& data, int kundenr, const Registerhooks& hooks)
{
    const std::unique_ptr<TOrdreskjerm> skjerm = LagNyOrdreskjerm(forelder, data, kundenr, hooks);
    const int resultat = skjerm->exec();
    return Etterbehandle(*skjerm, resultat, false);
}

Ordreresultat ApneDokument(QWidget* forelder, TData& data, int ordrenr, bool fakturamodus,
                           const Registerhooks& hooks)
{
    const std::unique_ptr<TOrdreskjerm> skjerm = LagDokumentskjerm(forelder, data, ordrenr, fakturamodus, hooks);
    if (!skjerm)
        return {};
    // This is read before exec, because the editor may assign an invoice number while it is open.
    const bool varFaktura = skjerm->fakturanummer() != 0;
    const int resultat = skjerm->exec();
    return Etterbehandle(*skjerm, resultat, varFaktura);
}
