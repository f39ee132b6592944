/*
 * Saves a stored invoice or credit note as an EHF XML file. LagreSomEhf reads the document,
 * refuses anything that is not an invoice, and collects what is missing with EhfMangler before
 * anything is written. When the document credits another and the credited number is the only gap,
 * the helper in the anonymous namespace asks the user for it and checks each answer with
 * ProvKreditertFaktura. The invoice date of that number is then looked up and the gaps are counted
 * again. Only a complete document is turned into XML and written to the file the user picks.
 */
#include "orders/ehflagring.h"

#include "core/ehfdata.h"
#include "core/ehfdokument.h"
#include "core/ehfxml.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "orders/kreditertfaktura.h"
#include "platform/fildialog.h"
#include "platform/meldinger.h"

#include <QDir>

namespace {

QString tittel()
{
    // Every box of the command shares this title, taken from the same constant that callers and
    // tests use.
    return QString::fromUtf8(Ehftekst::Tittel);
}

// Asks which document an older one credits, until the answer holds or the user cancels (nullopt).
std::optional<int> sporOmKreditertFaktura(QWidget* forelder, TData& data, const Ordredokument& dokument)
{
    const int fakturanr = dokument.hode().fakturanr;
    // The wording depends on the direction: a credit note asks for the invoice it credits, and an
    // invoice that credits a credit note asks for that credit note.
    const QString sporsmal = ErEhfKreditnota(dokument)
        ? QStringLiteral("Kreditnota nr. %1 ble laget før Kornavik tok vare på hvilken faktura den krediterer.\n"
                         "Skriv inn nummeret på fakturaen den krediterer:")
              .arg(fakturanr)
        : QStringLiteral("Faktura nr. %1 krediterer en kreditnota og ble laget før Kornavik tok vare på hvilken "
                         "kreditnota den krediterer.\nSkriv inn nummeret på kreditnotaen den krediterer:")
              .arg(fakturanr);
    // The last refused answer, trimmed, is put back in the box so the user can correct it instead
    // of retyping it; it is empty on the first ask.
    QString forrige;
    for (;;) {
        const std::optional<QString> svar = Meldinger::inputBox(forelder, tittel(), sporsmal, forrige);
        // Cancel ends the loop, and the caller then returns without writing or showing anything
        // more.
        if (!svar)
            return std::nullopt;
        const Kreditsvar provd = ProvKreditertFaktura(data, dokument, *svar);
        if (provd.nummer)
            return provd.nummer;
        Meldinger::advarsel(forelder, tittel(),
                            provd.feil + QStringLiteral("\n\nSkriv inn et annet nummer, eller velg Avbryt."));
        forrige = svar->trimmed();
    }
}

} // namespace

bool LagreSomEhf(QWidget* forelder, TData& data, int ordrenr)
{
    const std::optional<Ordredokument> dokument = LesOrdre(data, ordrenr);
    if (!dokument) {
        Meldinger::advarsel(forelder, tittel(), QStringLiteral("Finner ikke dokumentet. Det kan være slettet."));
        return false;
    }
    if (!dokument->erFaktura()) {
        Meldinger::advarsel(forelder, tittel(), QStringLiteral("Bare fakturaer og kreditnotaer kan lagres som EHF."));
        return false;
    }
    const int fakturanr = dokument->hode().fakturanr;
    const bool kreditnota = ErEhfKreditnota(*dokument);
    const bool krediterer = KrediterEtAnnet(*dokument);
    const RKlientdata& firma = data.tilstand().Rklientdata;
    EhfTillegg tillegg = LesEhfTillegg(data, *dokument);

    QStringList mangler = EhfMangler(*dokument, firma, tillegg);
    if (krediterer && !tillegg.kreditertFaktura) {
        // The one gap the user can fill here and now, worth asking only when it is the only one.
        EhfTillegg antatt = tillegg;
        // With the number set to 0, an empty list from EhfMangler means nothing else is missing.
        // Otherwise the user is not asked, and the list below, made from the unchanged tillegg, is
        // shown.
        antatt.kreditertFaktura = 0;
        if (EhfMangler(*dokument, firma, antatt).isEmpty()) {
            tillegg.kreditertFaktura = sporOmKreditertFaktura(forelder, data, *dokument);
            if (!tillegg.kreditertFaktura)
                return false;
            // A number without a found date leaves an invalid QDate, and the recount on the next
            // line judges whether that still blocks the file.
            tillegg.kreditertFakturadato = FakturadatoFor(data, *tillegg.kreditertFaktura).value_or(QDate());
            mangler = EhfMangler(*dokument, firma, tillegg);
        }
    }
    // This is also the start of the proposed file name: invoice 1042 gives "Faktura-1042.xml".
    const QString dokumentnavn = (kreditnota ? QStringLiteral("Kreditnota") : QStringLiteral("Faktura"));
    if (!mangler.isEmpty()) {
        Meldinger::advarsel(forelder, tittel(),
                            QStringLiteral("%1 nr. %2 kan ikke lagres som EHF før dette er rettet:\n\n%3")
                                .arg(dokumentnavn)
                                .arg(fakturanr)
                                .arg(mangler.join(QLatin1Char('\n'))));
        return false;
    }

    const EhfDokument ehf = LagEhfDokument(*dokument, firma, tillegg);
    const std::optional<QString> fil =
        Fildialog::lagreFil(forelder, tittel(), QString::fromUtf8(Ehftekst::Filter),
                            QStringLiteral("%1-%2.xml").arg(dokumentnavn).arg(fakturanr), QStringLiteral("xml"));
    if (!fil)
        return false;
    // On failure the path is shown with the platform's separators, for example backslashes on
    // Windows.
    if (!SkrivEhfFil(*fil, EhfXml(ehf))) {
        Meldinger::feil(forelder, tittel(),
                        QStringLiteral("Kunne ikke skrive filen «%1». Ingenting er lagret.").arg(QDir::toNativeSeparators(*fil)));
        return false;
    }
    return true;
}
