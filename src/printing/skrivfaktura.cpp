/*
 * Turns one stored document into a filled invoice form, then previews or prints it.
 * LagFakturablankett reads the document's data once and sets up the form from the dialog's
 * choices: mode, form kind, margin corrections and copies. SkrivFaktura then either shows the form
 * in the preview or sends it to a printer, and returns the form's KID remark. Fakturaskriver wraps
 * SkrivFaktura in a callback that shows that remark at most once for each callback it creates.
 */
#include "printing/skrivfaktura.h"

#include "core/tdata.h"
#include "platform/meldinger.h"
#include "platform/rapportutskrift.h"
#include "printing/forhandsvisning.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

std::unique_ptr<TRep_FakturaBlankett> LagFakturablankett(TData& data, int ordrenr, const Utskriftsvalg& valg)
{
    const Blankettgrunnlag grunnlag = LesBlankettgrunnlag(data, ordrenr);
    auto blankett = std::make_unique<TRep_FakturaBlankett>(data);
    blankett->fyll(grunnlag.dokument, grunnlag.firma, grunnlag.tillegg,
                   valg.ordre ? TRep_FakturaBlankett::Modus::Ordre : TRep_FakturaBlankett::Modus::Faktura,
                   valg.skjemaType());
    blankett->side.korreksjoner = Marger{valg.venstre, valg.topp, valg.hoyre, valg.bunn};
    // A copy count of zero or below still gives one copy, and the printer below takes the same
    // count.
    blankett->kopier = qMax(1, valg.kopier);
    return blankett;
}

QString SkrivFaktura(QWidget* forelder, TData& data, int ordrenr, bool forhandsvis, const Utskriftsvalg& valg)
{
    const std::unique_ptr<TRep_FakturaBlankett> blankett = LagFakturablankett(data, ordrenr, valg);
    if (forhandsvis) {
        ::forhandsvis(forelder, *blankett, blankett->dokumentnavn());
        // In preview mode nothing reaches a printer, but the caller still gets the KID remark.
        return blankett->kidMerknad();
    }
    // A printer that has gone since the dialog listed it is an error, never another printer.
    const QPrinterInfo info =
        valg.printernavn.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(valg.printernavn);
    if (!valg.printernavn.isEmpty() && info.isNull())
        throw std::runtime_error(QStringLiteral("Finner ikke skriveren %1.").arg(valg.printernavn).toStdString());
    QPrinter skriver(info, QPrinter::HighResolution);
    skriver.setCopyCount(blankett->kopier);
    skriver.setDocName(blankett->dokumentnavn());
    Rapportutskrift::skrivUt(*blankett, skriver);
    return blankett->kidMerknad();
}

SkrivFakturaFunksjon Fakturaskriver(TData& data)
{
    // The flag lives on the heap and is shared, not copied per call, so every call of the returned
    // function and every copy of it see the same state. Once the first remark has been shown,
    // later remarks from this callback are dropped.
    auto fortalt = std::make_shared<bool>(false);
    return [&data, fortalt](QWidget* forelder, int ordrenr, bool forhandsvis, const Utskriftsvalg& valg) {
        const QString merknad = SkrivFaktura(forelder, data, ordrenr, forhandsvis, valg);
        if (!merknad.isEmpty() && !*fortalt) {
            *fortalt = true;
            Meldinger::info(forelder, QStringLiteral("KID"), merknad);
        }
    };
}
