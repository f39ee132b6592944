#include "mainwindow/registerkobling.h"

#include "platform/tnumedit.h"
#include "registers/kontohentskjerm.h"
#include "registers/kunderegister.h"
#include "registers/kundeskjerm.h"
#include "registers/varehentskjerm.h"
#include "registers/vareskjerm.h"

#include <QLabel>
#include <QLineEdit>

Registerhooks LagRegisterhooks(TData& data)
{
    Registerhooks hooks;
    hooks.velgKunde = [&data](QWidget* forelder) -> std::optional<int> {
        TKontoHentSkjerm skjerm(data, forelder);
        if (skjerm.exec() != QDialog::Accepted || !skjerm.harValg())
            return std::nullopt;
        return skjerm.valgtKontonr();
    };
    hooks.velgVare = [&data](QWidget* forelder, const QString& sokeord) -> std::optional<QString> {
        TVareHentSkjerm skjerm(data, forelder);
        if (!sokeord.isEmpty()) {
            skjerm.keyword->setText(sokeord);
            skjerm.Button1Click();
        }
        if (skjerm.exec() != QDialog::Accepted || !skjerm.harValg())
            return std::nullopt;
        return skjerm.valgtVarenr();
    };
    hooks.opprettKunde = [&data](QWidget* forelder, int forslag) -> std::optional<NyKundeData> {
        TKundeskjerm skjerm(data, forelder);
        skjerm.Label1->setText(QStringLiteral("Kundenr:"));
        skjerm.kontonr->setValue(forslag);
        skjerm.nestenummer = forslag;
        skjerm.nykunde = true;
        if (skjerm.exec() != QDialog::Accepted)
            return std::nullopt;
        const Kundefelt k = skjerm.felt();
        return NyKundeData { k.kontonr, k.navn, k.adresse, k.adresse2, k.poststed, k.telefon, k.telefaks, k.epost, k.betbet };
    };
    hooks.nesteKontonr = [](TData& d) { return FinnNesteKontonr(d); };
    hooks.opprettVare = [](QWidget* forelder) -> std::optional<NyVareData> {
        TVareSkjerm skjerm(forelder);
        if (skjerm.exec() != QDialog::Accepted)
            return std::nullopt;
        const Varefelt v = skjerm.felt();
        return NyVareData { v.varenr, v.varenavn, v.enhet, v.innpris, v.kostnader, v.utpris, v.mvakode, v.inaktiv };
    };
    return hooks;
}
