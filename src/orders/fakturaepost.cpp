/*
 * Builds the e-mail for one invoice or credit note, plus the texts around sending it.
 * LagFakturaepost checks the mail settings and finds the stored document by invoice number. It
 * fills in the recipient, the subject and a text from the settings' template. It attaches a PDF of
 * the invoice and, for a customer with an organisation number, the EHF XML when that can be made.
 * EpostadresseFeil screens a typed address, while UtsendelseFor and UtsendtTekst make the record
 * of a sending and the sentence that reports it.
 */
#include "orders/fakturaepost.h"

#include "core/datotekst.h"
#include "core/ehfdata.h"
#include "core/ehfdokument.h"
#include "core/ehfxml.h"
#include "core/kid.h"
#include "core/klientdata.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/beloptekst.h"
#include "platform/rapportutskrift.h"
#include "printing/skrivfaktura.h"

#include <stdexcept>

namespace {

[[noreturn]] void feil(const QString& melding)
{
    // The message is thrown as UTF-8, which SendPaEpost reads back with QString::fromUtf8.
    throw std::runtime_error(melding.toStdString());
}

} // namespace

QString Fakturaepost::vedleggsnavn() const
{
    QStringList navn;
    // File names are joined in attachment order, for example "Faktura-1042.pdf, Faktura-1042.xml";
    // the result goes into the sending record.
    for (const Epostvedlegg& v : melding.vedlegg)
        navn << v.filnavn;
    return navn.join(QStringLiteral(", "));
}

QString FakturaEmne(int fakturanr, bool kreditnota, const QString& firmanavn)
{
    // Invoice 1042 from sender X gives "Faktura 1042 fra X".
    return QStringLiteral("%1 %2 fra %3").arg(kreditnota ? QStringLiteral("Kreditnota") : QStringLiteral("Faktura")).arg(fakturanr).arg(firmanavn);
}

Fakturaepost LagFakturaepost(TData& data, int fakturanr)
{
    const RKlientdata& firma = data.tilstand().Rklientdata;
    const EpostOppsett oppsett = LesEpostOppsett(data.tilstand().Datakatalog + QStringLiteral("oppsett.ini"));
    // The settings are checked before the invoice is looked up, so missing mail settings are
    // reported even for a valid number.
    if (const QString mangler = EpostOppsettMangler(oppsett, firma); !mangler.isEmpty())
        feil(mangler);
    // A number of 0 or below skips the lookup and is reported as not found.
    const int ordrenr = fakturanr > 0 ? OrdrenrForFaktura(data, fakturanr) : 0;
    if (ordrenr == 0)
        feil(QStringLiteral("Finner ikke faktura nr. %1.").arg(fakturanr));
    const std::optional<Ordredokument> dokument = LesOrdre(data, ordrenr);
    if (!dokument)
        feil(QStringLiteral("Finner ikke faktura nr. %1.").arg(fakturanr));
    const Ordrehode& h = dokument->hode();
    const EhfTillegg tillegg = LesEhfTillegg(data, *dokument);

    Fakturaepost e;
    e.fakturanr = fakturanr;
    e.kreditnota = ErEhfKreditnota(*dokument);
    const QString dokumentnavn = e.kreditnota ? QStringLiteral("Kreditnota") : QStringLiteral("Faktura");
    e.melding.avsendernavn = oppsett.avsendernavnFor(firma);
    e.melding.avsenderadresse = oppsett.avsenderadresseFor(firma);
    e.melding.til = LesKundeEpost(data, h.kundenr);
    e.melding.emne = FakturaEmne(fakturanr, e.kreditnota, e.melding.avsendernavn);
    const Belop sum = dokument->lagredeSummer().brutto;
    e.melding.tekst = FyllMal(oppsett.meldingsmal,
                              { { QStringLiteral("dokument"), dokumentnavn.toLower() },
                                { QStringLiteral("nummer"), QString::number(fakturanr) },
                                { QStringLiteral("belop"), BelopTilTekst(sum < Belop(0) ? -sum : sum, 2) },
                                { QStringLiteral("forfall"), e.kreditnota ? QString() : DatoTilTekst(h.forfall) },
                                { QStringLiteral("kid"), e.kreditnota ? QString() : tillegg.kid.kid },
                                { QStringLiteral("kunde"), h.kundenavn },
                                { QStringLiteral("firma"), firma.navn } });

    // The invoice on plain paper, whatever form the printer is set up with: a giro form's slip
    // is printed on pre-printed paper, and an e-mail has none.
    Utskriftsvalg valg;
    valg.blankett = 1;
    e.melding.vedlegg << Epostvedlegg { QStringLiteral("%1-%2.pdf").arg(dokumentnavn).arg(fakturanr), "application/pdf",
                                        Rapportutskrift::pdf(*LagFakturablankett(data, ordrenr, valg)) };

    // Without the customer's organisation number no EHF is tried, and utenEhf stays empty.
    if (!tillegg.kundeOrgnr.trimmed().isEmpty()) {
        const QStringList mangler = EhfMangler(*dokument, firma, tillegg);
        if (!mangler.isEmpty()) {
            // The missing items are joined by spaces into one line for the attachment label.
            e.utenEhf = QStringLiteral("EHF-filen legges ikke ved: %1").arg(mangler.join(QLatin1Char(' ')));
        } else {
            try {
                e.melding.vedlegg << Epostvedlegg { QStringLiteral("%1-%2.xml").arg(dokumentnavn).arg(fakturanr), "application/xml",
                                                    EhfXml(LagEhfDokument(*dokument, firma, tillegg)) };
            } catch (const std::exception& ex) {
                // A failure while building the XML leaves the mail with the PDF alone and the
                // reason in utenEhf.
                e.utenEhf = QStringLiteral("EHF-filen legges ikke ved: %1").arg(QString::fromUtf8(ex.what()));
            }
        }
    }
    return e;
}

QString EpostadresseFeil(const QString& adresse)
{
    const QString a = adresse.trimmed();
    if (a.isEmpty())
        return QStringLiteral("Fyll inn mottakerens e-postadresse.");
    const qsizetype at = a.indexOf(QLatin1Char('@'));
    // Refuses an address with no @, an @ first or last, more than one @, spaces, angle brackets,
    // commas or control characters. For example, "ola@" and "a@b@c" fail, while "a@b" passes.
    if (at <= 0 || at != a.lastIndexOf(QLatin1Char('@')) || at == a.size() - 1 || a.contains(QLatin1Char(' '))
        || a.contains(QLatin1Char('<')) || a.contains(QLatin1Char('>')) || a.contains(QLatin1Char(','))
        || std::any_of(a.cbegin(), a.cend(), [](QChar c) { return c.unicode() < 0x20; }))
        return QStringLiteral("«%1» er ingen gyldig e-postadresse.").arg(a);
    return {};
}

Utsendelse UtsendelseFor(const Fakturaepost& epost, const SmtpResultat& resultat)
{
    const QDateTime na = QDateTime::currentDateTime();
    // The time is cut to whole seconds, so 14:03:07.482 becomes 14:03:07.000.
    return { epost.fakturanr, na.addMSecs(-na.time().msec()), epost.melding.til, epost.vedleggsnavn(), resultat.svar };
}

QString UtsendtTekst(const Utsendelse& u, bool kreditnota)
{
    // Minutes are written after a dot, as in "kl. 14.03", and the date comes from DatoTilTekst.
    return QStringLiteral("%1 %2 ble sendt til %3 %4 kl. %5.")
        .arg(kreditnota ? QStringLiteral("Kreditnota") : QStringLiteral("Faktura"))
        .arg(u.fakturanr)
        .arg(u.til, DatoTilTekst(u.tidspunkt.date()), u.tidspunkt.time().toString(QStringLiteral("HH.mm")));
}
