#include "orders/ehflagring.h"

#include "core/ehfdata.h"
#include "core/ehfdokument.h"
#include "core/ehfxml.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "platform/fildialog.h"
#include "platform/meldinger.h"

#include <QDir>

namespace {

QString tittel()
{
    return QString::fromUtf8(Ehftekst::Tittel);
}

// Asks which invoice an older credit note credits; nullopt when the user cancels or names no
// invoice (then already told so).
std::optional<int> sporOmKreditertFaktura(QWidget* forelder, TData& data, int fakturanr)
{
    const std::optional<QString> svar = Meldinger::inputBox(
        forelder, tittel(),
        QStringLiteral("Kreditnota nr. %1 ble laget før Kornavik tok vare på hvilken faktura den krediterer.\n"
                       "Skriv inn nummeret på fakturaen den krediterer:")
            .arg(fakturanr),
        QString());
    if (!svar)
        return std::nullopt;
    bool ok = false;
    const int nummer = svar->trimmed().toInt(&ok);
    if (!ok || nummer < 1 || nummer == fakturanr || !FakturadatoFor(data, nummer)) {
        Meldinger::advarsel(forelder, tittel(),
                            QStringLiteral("Finner ingen faktura med nummer «%1». Ingenting er lagret.").arg(svar->trimmed()));
        return std::nullopt;
    }
    return nummer;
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
    const RKlientdata& firma = data.tilstand().Rklientdata;
    EhfTillegg tillegg = LesEhfTillegg(data, *dokument);

    QStringList mangler = EhfMangler(*dokument, firma, tillegg);
    if (kreditnota && !tillegg.kreditertFaktura) {
        // The one gap the user can fill here and now, worth asking only when it is the only one.
        EhfTillegg antatt = tillegg;
        antatt.kreditertFaktura = 0;
        if (EhfMangler(*dokument, firma, antatt).isEmpty()) {
            tillegg.kreditertFaktura = sporOmKreditertFaktura(forelder, data, fakturanr);
            if (!tillegg.kreditertFaktura)
                return false;
            tillegg.kreditertFakturadato = FakturadatoFor(data, *tillegg.kreditertFaktura).value_or(QDate());
            mangler = EhfMangler(*dokument, firma, tillegg);
        }
    }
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
    if (!SkrivEhfFil(*fil, EhfXml(ehf))) {
        Meldinger::feil(forelder, tittel(),
                        QStringLiteral("Kunne ikke skrive filen «%1». Ingenting er lagret.").arg(QDir::toNativeSeparators(*fil)));
        return false;
    }
    return true;
}
