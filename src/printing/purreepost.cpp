/*
 * Sorts reminder letters by whether the customer can be e-mailed, and builds each e-mail. The
 * sender comes from the e-mail settings for the firm, and the subject and text from the letter's
 * kind and deadline. The letter itself is rendered to a PDF attachment.
 */
#include "printing/purreepost.h"

#include "core/datotekst.h"
#include "core/epostoppsett.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/utsendelse.h"
#include "platform/rapportutskrift.h"

Purreepostutvalg LagPurreepost(TData& data, const QList<Purredokument>& dokumenter, const Purregrunnlag& grunnlag)
{
    // The settings are read once for all the letters.
    const EpostOppsett oppsett = LesEpostOppsett(data.tilstand().Datakatalog + QStringLiteral("oppsett.ini"));
    Purreepostutvalg u;
    for (const Purredokument& d : dokumenter) {
        const QString til = LesKundeEpost(data, d.kundenr);
        // An address without "@" is treated as none, so that letter goes to printing instead.
        if (til.isEmpty() || !til.contains(QLatin1Char('@'))) {
            u.utenAdresse << d;
            continue;
        }
        const bool varsel = d.art == Purreart::Inkassovarsel;
        const QString art = varsel ? QStringLiteral("Inkassovarsel") : QStringLiteral("Purring");
        Purreepost p;
        p.dokument = d;
        p.melding.avsendernavn = oppsett.avsendernavnFor(grunnlag.firma);
        p.melding.avsenderadresse = oppsett.avsenderadresseFor(grunnlag.firma);
        p.melding.til = til;
        p.melding.emne = QStringLiteral("%1 fra %2").arg(art, p.melding.avsendernavn);
        p.melding.tekst = QStringLiteral("Hei,\n\nVedlagt følger %1 på forfalte fakturaer, med betalingsfrist %2.\n\n"
                                         "Med vennlig hilsen\n%3\n")
                              .arg(art.toLower(), DatoTilTekst(d.frist), grunnlag.firma.navn);
        TRep_purring brev(d, grunnlag);
        // The attachment is named by kind and customer number, for example "Purring-1042.pdf".
        p.melding.vedlegg << Epostvedlegg { QStringLiteral("%1-%2.pdf").arg(art).arg(d.kundenr), "application/pdf",
                                            Rapportutskrift::pdf(brev) };
        u.epost << p;
    }
    return u;
}
