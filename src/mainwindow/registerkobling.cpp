/*
 * Builds the order editor's hooks into the register, printing and mail dialogs. Each hook opens
 * its modal dialog only when called, with the given parent, and returns nothing when the user
 * cancels, so the editor can tell a choice from no choice. Every lambda captures `data` by
 * reference, and the mail hook also captures `okt`, so both must outlive the returned hooks.
 */
#include "mainwindow/registerkobling.h"

#include "core/ordredokument.h"
#include "core/tdata.h"
#include "orders/epostskjerm.h"
#include "printing/fakturautskrift.h"
#include "printing/skrivfaktura.h"
#include "registers/kontohentskjerm.h"
#include "registers/kunderegister.h"
#include "registers/kundeskjerm.h"
#include "registers/varehentskjerm.h"
#include "registers/vareskjerm.h"

#include <QLineEdit>

Registerhooks LagRegisterhooks(TData& data, Epostokt& okt)
{
    Registerhooks hooks;
    hooks.velgKunde = [&data](QWidget* forelder) -> std::optional<int> {
        TKontoHentSkjerm skjerm(data, forelder);
        // A dialog accepted without a selected row still counts as no choice.
        if (skjerm.exec() != QDialog::Accepted || !skjerm.harValg())
            return std::nullopt;
        return skjerm.valgtKontonr();
    };
    hooks.velgVare = [&data](QWidget* forelder, const QString& sokeord) -> std::optional<QString> {
        TVareHentSkjerm skjerm(data, forelder);
        // With a search word, the field is filled and the dialog's button handler is run before
        // exec, so the dialog opens with that word already entered and handled.
        if (!sokeord.isEmpty()) {
            skjerm.keyword->setText(sokeord);
            skjerm.Button1Click();
        }
        if (skjerm.exec() != QDialog::Accepted || !skjerm.harValg())
            return std::nullopt;
        return skjerm.valgtVarenr();
    };
    hooks.opprettKunde = [&data](QWidget* forelder, int forslag) -> std::optional<Kundefelt> {
        // The editor stores the customer record only; the organisation number is typed in the
        // customer register, where it is stored with the customer.
        TKundeskjerm skjerm(data, TKundeskjerm::NyKunde { forslag, false }, forelder);
        if (skjerm.exec() != QDialog::Accepted)
            return std::nullopt;
        return skjerm.felt();
    };
    hooks.opprettVare = [&data](QWidget* forelder) -> std::optional<Varefelt> {
        TVareSkjerm skjerm(data.tilstand(), forelder);
        if (skjerm.exec() != QDialog::Accepted)
            return std::nullopt;
        return skjerm.felt();
    };
    hooks.skrivUt = [&data](QWidget* forelder, const Ordredokument& dokument, bool somOrdre) {
        // Printing is passed only the order number of the document, not its other fields.
        SkrivUtDokument(forelder, data, dokument.hode().ordrenr, somOrdre, Fakturaskriver(data));
    };
    hooks.sendEpost = [&data, &okt](QWidget* forelder, int ordrenr) { SendPaEpost(forelder, data, ordrenr, okt, {}, true); };
    return hooks;
}
