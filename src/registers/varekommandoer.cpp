/*
 * Product commands for the main window. Each shows its dialog through VisModalt and writes inside
 * a Transaksjon that is committed only once the write has returned. Each answers which Vareid the
 * reloaded list should select. sok chains the search dialog into rediger for every id that has the
 * chosen number.
 */
#include "registers/varekommandoer.h"

#include "core/tdata.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/transaksjon.h"
#include "registers/varehentskjerm.h"
#include "registers/vareregister.h"
#include "registers/vareskjerm.h"

namespace Varekommandoer {

std::optional<int> ny(QWidget* forelder, TData& data, const Modalvisning& vis)
{
    TVareSkjerm dialog(data.tilstand(), forelder);
    // A write that fails is shown, and the dialog comes back with what was typed.
    for (;;) {
        if (VisModalt(dialog, vis) != QDialog::Accepted)
            return std::nullopt;
        int vareid = 0;
        // KjorKommando's result decides the outcome: on success the loop ends with the new id,
        // otherwise the same dialog opens again.
        if (KjorKommando(forelder, [&] {
                Transaksjon transaksjon(data.db());
                vareid = LagreNyVare(data, dialog.felt());
                transaksjon.commit();
            }))
            return vareid;
    }
}

std::optional<int> rediger(QWidget* forelder, TData& data, int vareid, const Modalvisning& vis)
{
    const std::optional<Varefelt> lagret = LesVare(data, vareid);
    // Gone since the list was loaded: a fresh list shows what there is.
    if (!lagret)
        return 0;
    TVareSkjerm dialog(data.tilstand(), forelder);
    // The dialog is filled once, before the loop, so a retry after a failed write keeps the user's
    // edits rather than the stored values.
    dialog.fyll(*lagret);
    for (;;) {
        if (VisModalt(dialog, vis) != QDialog::Accepted)
            return std::nullopt;
        if (KjorKommando(forelder, [&] {
                Transaksjon transaksjon(data.db());
                LagreEndretVare(data, vareid, dialog.felt());
                transaksjon.commit();
            }))
            return vareid;
    }
}

std::optional<int> slett(QWidget* forelder, TData& data, int vareid)
{
    // The line count is checked before asking, so a product in use is refused without a question.
    if (AntallLinjerForVare(data, vareid) > 0) {
        Meldinger::advarsel(forelder, QStringLiteral("Slette produkt"),
                            QStringLiteral("Kan ikke slette denne varen. Den er benyttet enten i en ordre eller i en faktura.\r"
                                           "Du kan inaktivere produktet ved å krysse av for \"inaktiv\" i produktets dialogboks."));
        return std::nullopt;
    }
    if (!Meldinger::sporJaNei(forelder, QStringLiteral("Slette vare"),
                              QStringLiteral("Er du sikker på at du vil slette denne varen?")))
        return std::nullopt;
    Transaksjon transaksjon(data.db());
    SlettVare(data, vareid);
    transaksjon.commit();
    // 0 asks the caller to select the first row, since the deleted id no longer exists.
    return 0;
}

std::optional<int> sok(QWidget* forelder, TData& data, const Modalvisning& vis)
{
    QString varenr;
    {
        TVareHentSkjerm dialog(data, forelder);
        if (VisModalt(dialog, vis) != QDialog::Accepted || !dialog.harValg())
            return std::nullopt;
        varenr = dialog.valgtVarenr();
    }
    std::optional<int> valgt;
    // valgt ends as the last id in the list, whatever each rediger returned; when no product has
    // that number it stays nullopt.
    for (const int vareid : VarerMedVarenr(data, varenr)) {
        rediger(forelder, data, vareid, vis);
        valgt = vareid;
    }
    return valgt;
}

} // namespace Varekommandoer
