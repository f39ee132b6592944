/*
 * Runs the customer dialogs for the main window and writes what they return. Each command opens a
 * TKundeskjerm or the search dialog, and on OK writes the register record and the organisation
 * number inside one database transaction. The return value tells the caller whether to reload its
 * list and which customer to select.
 */
#include "registers/kundekommandoer.h"

#include "core/ehfdata.h"
#include "core/tdata.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/transaksjon.h"
#include "registers/kontohentskjerm.h"
#include "registers/kunderegister.h"
#include "registers/kundeskjerm.h"

#include <QLineEdit>

namespace Kundekommandoer {

std::optional<int> ny(QWidget* forelder, TData& data, const Modalvisning& vis)
{
    TKundeskjerm dialog(data, TKundeskjerm::NyKunde { FinnNesteKontonr(data) }, forelder);
    // A write that fails (a read-only folder, a full disk) is shown, and the dialog comes back
    // with what was typed, so nothing is lost; Avbryt gives it up.
    for (;;) {
        if (VisModalt(dialog, vis) != QDialog::Accepted)
            return std::nullopt;
        const Kundefelt kunde = dialog.felt();
        if (KjorKommando(forelder, [&] {
                // Both writes share one transaction, which is committed only after each has run,
                // so the record and its organisation number are stored together.
                Transaksjon transaksjon(data.db());
                LagreNyKunde(data, kunde);
                SkrivKundeOrgnr(data, kunde.kontonr, dialog.orgnr->text());
                transaksjon.commit();
            }))
            return kunde.kontonr;
    }
}

std::optional<int> rediger(QWidget* forelder, TData& data, int kontonr, const Modalvisning& vis)
{
    const std::optional<Kundefelt> lagret = LesKunde(data, kontonr);
    // Gone since the list was loaded: a fresh list shows what there is.
    if (!lagret)
        return 0;
    TKundeskjerm dialog(data, *lagret, LesKundeOrgnr(data, kontonr), forelder);
    for (;;) {
        if (VisModalt(dialog, vis) != QDialog::Accepted)
            return std::nullopt;
        Kundefelt kunde = dialog.felt();
        // The record written is always the one that was opened, whatever the dialog's number box
        // holds.
        kunde.kontonr = kontonr;
        if (KjorKommando(forelder, [&] {
                Transaksjon transaksjon(data.db());
                LagreEndretKunde(data, kunde);
                SkrivKundeOrgnr(data, kontonr, dialog.orgnr->text());
                transaksjon.commit();
            }))
            return kontonr;
    }
}

std::optional<int> slett(QWidget* forelder, TData& data, int kontonr)
{
    const QString tittel = QStringLiteral("Slette kunde");
    // Checked first, so the user is never asked to confirm a deletion that would then be refused.
    if (AntallDokumenterForKunde(data, kontonr) > 0) {
        Meldinger::advarsel(forelder, tittel,
                            QStringLiteral("Kan ikke slette denne kunden. Det er registrert ordre eller faktura på kunden"));
        return std::nullopt;
    }
    if (!Meldinger::sporJaNei(forelder, tittel, QStringLiteral("Er du sikker på at du vil slette denne kunden?")))
        return std::nullopt;
    Transaksjon transaksjon(data.db());
    SlettKunde(data, kontonr);
    transaksjon.commit();
    return 0;
}

std::optional<int> sok(QWidget* forelder, TData& data, const Modalvisning& vis)
{
    QString navn;
    {
        // The search dialog lives only in this block, so it is closed and destroyed before any
        // customer dialog opens.
        TKontoHentSkjerm dialog(data, forelder);
        if (VisModalt(dialog, vis) != QDialog::Accepted || !dialog.harValg())
            return std::nullopt;
        navn = dialog.valgtNavn();
    }
    std::optional<int> valgt;
    // The chosen row is matched by name, not number, so every customer with that name is opened in
    // turn. Cancelling one goes on to the next, and valgt ends as the last number, or nullopt when
    // no customer has that name any more.
    for (const int kontonr : KunderMedNavn(data, navn)) {
        rediger(forelder, data, kontonr, vis);
        valgt = kontonr;
    }
    return valgt;
}

} // namespace Kundekommandoer
