/*
 * Runs the reminder dialog. KjorPurring lists the overdue invoices and wires two actions: one only
 * shows the ticked invoices' letters, and the other confirms, stores the letters as sent, and
 * rereads the list. It then offers e-mail for customers with an address and shows the rest. Both
 * actions reread the settings through lesGrunnlag and go through lagUtvalg, which reports the
 * invoices left out. visBrev hands the letters to the test hook or to the modal preview, which can
 * generate them again.
 */
#include "printing/purrekjoring.h"

#include "core/epostoppsett.h"
#include "core/kid.h"
#include "core/purreoppsett.h"
#include "core/purring.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/fremdriftsvindu.h"
#include "platform/meldinger.h"
#include "platform/nokkelring.h"
#include "platform/oppramsing.h"
#include "printing/purreepost.h"
#include "printing/tcustpreview.h"
#include "printing/tpurreskjerm.h"
#include "printing/trep_purring.h"

namespace {

const QString tittel = QStringLiteral("Purring");

Purregrunnlag lesGrunnlag(TData& data)
{
    const QString fil = data.tilstand().Datakatalog + QStringLiteral("oppsett.ini");
    // The client data, the KID settings and the reminder settings all come from the same
    // oppsett.ini of the data folder.
    return {data.tilstand().Rklientdata, LesKidOppsett(fil), LesPurreOppsett(fil)};
}

void visBrev(QWidget* eier, const Purrekjoring& kjoring, const QList<Purredokument>& dokumenter,
             const Purregrunnlag& grunnlag)
{
    Rapportsider sider = GenererPurringer(dokumenter, grunnlag);
    // A test hook takes the generated pages in place of the preview.
    if (kjoring.forhandsvis) {
        kjoring.forhandsvis(eier, sider);
        return;
    }
    // A single letter lends its own document name to the print job and PDF; several go as
    // "Purringer".
    const QString navn = dokumenter.size() == 1 ? TRep_purring(dokumenter.constFirst(), grunnlag).dokumentnavn()
                                                : QStringLiteral("Purringer");
    // The generator captures copies of the letters and the basis, so the preview can build the
    // pages again. It reports progress as one jump to 100 when done.
    TCustPreview vindu(eier, std::move(sider), [dokumenter, grunnlag](const std::function<void(int)>& fremdrift) {
        Rapportsider s = GenererPurringer(dokumenter, grunnlag);
        if (fremdrift)
            fremdrift(100);
        return s;
    }, navn);
    vindu.exec();
}

// The letters of the ticked invoices; the invoices that may have none now are named first.
// Empty when there is nothing to show.
Purreutvalg lagUtvalg(QWidget* eier, TData& data, const QList<ForfaltFaktura>& valgte, const Purregrunnlag& grunnlag,
                      const QDate& idag)
{
    Purreutvalg u = LagPurredokumenter(data, valgte, grunnlag.oppsett, idag);
    // The interest remark is appended after the rejected invoices in the same message.
    QStringList merknader = u.avvist;
    if (!u.rentemerknad.isEmpty())
        merknader << u.rentemerknad;
    if (!merknader.isEmpty()) {
        // No rejections means no heading. Example: all rejected gives the "none can be reminded"
        // heading, and some rejected gives "left out".
        const QString innledning = u.avvist.isEmpty() ? QString()
            : u.dokumenter.isEmpty()                  ? QStringLiteral("Ingen av de merkede fakturaene kan purres nå.\r\r")
                                                      : QStringLiteral("Disse fakturaene tas ikke med:\r\r");
        Meldinger::info(eier, tittel, innledning + merknader.join(QLatin1Char('\r')));
    }
    return u;
}

// The letters to customers with an e-mail address go by e-mail when the e-mail settings are
// there and the user says so, on a thread of their own with Avbryt; returns the letters left to
// print: those without an address, and those the server did not take.
QList<Purredokument> sendPaEpost(QWidget* eier, TData& data, const QList<Purredokument>& dokumenter,
                                 const Purregrunnlag& grunnlag)
{
    const EpostOppsett oppsett = LesEpostOppsett(data.tilstand().Datakatalog + QStringLiteral("oppsett.ini"));
    // With the e-mail settings incomplete, every letter is printed without asking.
    if (!EpostOppsettMangler(oppsett, grunnlag.firma).isEmpty())
        return dokumenter;
    const Purreepostutvalg u = LagPurreepost(data, dokumenter, grunnlag);
    if (u.epost.isEmpty())
        return dokumenter;
    if (!Meldinger::sporJaNei(eier, tittel,
                              QStringLiteral("%1 av brevene kan sendes på e-post til kunder som har e-postadresse i "
                                             "kunderegisteret. Vil du sende dem på e-post?\r"
                                             "Svarer du nei, vises alle for utskrift.")
                                  .arg(u.epost.size())))
        return dokumenter;
    QString passord;
    // A password is read only when a user name is set; otherwise the server is given an empty
    // password.
    if (!oppsett.brukernavn.trimmed().isEmpty()) {
        const Nokkelring::Lest lest = Nokkelring::les(oppsett.passordnokkel());
        if (lest.utfall != Nokkelring::Utfall::Ok) {
            Meldinger::info(eier, tittel,
                            QStringLiteral("Passordet til e-postkontoen er ikke lagret i nøkkelringen. Lagre det under "
                                           "Oppsett, siden E-post, for å sende purringer på e-post. Brevene vises for "
                                           "utskrift."));
            return dokumenter;
        }
        passord = lest.hemmelighet;
    }
    const SmtpServer server = oppsett.smtpServer(passord);
    const QList<SmtpResultat> resultater = KjorMedFremdrift<QList<SmtpResultat>>(
        eier, tittel, QStringLiteral("Sender purringer på e-post ..."), true, [&u, &server](const Fremdrift& fremdrift) {
            QList<SmtpResultat> r;
            // Avbryt stops the loop between letters, and the abort flag also goes to SendEpost for
            // the letter under way. Example: after 2 of 5 letters the progress is 40.
            for (qsizetype i = 0; i < u.epost.size() && !fremdrift.skalStoppe(); ++i) {
                r << SendEpost(server, u.epost.at(i).melding, fremdrift.avbryt);
                fremdrift(static_cast<int>((i + 1) * 100 / u.epost.size()));
            }
            return r;
        });
    // Letters without an address come first in the returned list, followed by the failed ones in
    // their order.
    QList<Purredokument> igjen = u.utenAdresse;
    QStringList sendt;
    QStringList ikke;
    for (qsizetype i = 0; i < u.epost.size(); ++i) {
        const Purreepost& p = u.epost.at(i);
        const QString hvem = QStringLiteral("%1 (%2)").arg(p.dokument.kundenavn, p.melding.til);
        // Results line up with u.epost by index; a letter past the end of resultater was never
        // tried because Avbryt stopped the loop.
        if (i < resultater.size() && resultater.at(i).ok()) {
            sendt << hvem;
        } else {
            ikke << hvem + QStringLiteral(": ")
                    + (i < resultater.size() ? resultater.at(i).melding : QStringLiteral("avbrutt før den ble sendt."));
            igjen << p.dokument;
        }
    }
    QString tekst;
    if (!sendt.isEmpty())
        tekst = QStringLiteral("Sendt på e-post: %1.").arg(Oppramsing(sendt, 30));
    if (!ikke.isEmpty())
        tekst += (tekst.isEmpty() ? QString() : QStringLiteral("\r\r")) + QStringLiteral("Ikke sendt, vises for utskrift:\r")
            + ikke.join(QLatin1Char('\r'));
    Meldinger::info(eier, tittel, tekst);
    return igjen;
}

QString antallTekst(const QList<Purredokument>& dokumenter)
{
    int purringer = 0;
    int varsler = 0;
    // Each letter counts as either an inkassovarsel or a purring.
    for (const Purredokument& d : dokumenter)
        (d.art == Purreart::Inkassovarsel ? varsler : purringer) += 1;
    QStringList deler;
    if (purringer > 0)
        deler << (purringer == 1 ? QStringLiteral("1 purring") : QStringLiteral("%1 purringer").arg(purringer));
    if (varsler > 0)
        deler << (varsler == 1 ? QStringLiteral("1 inkassovarsel") : QStringLiteral("%1 inkassovarsler").arg(varsler));
    // Example: 3 reminders and 1 warning give "3 purringer og 1 inkassovarsel", and an empty list
    // gives an empty text.
    return deler.join(QStringLiteral(" og "));
}

} // namespace

void KjorPurring(QWidget* eier, TData& data, const QDate& idag, const Purrekjoring& kjoring)
{
    const Purregrunnlag start = lesGrunnlag(data);
    TPurreskjerm skjerm(eier, idag, start.oppsett.karensdager);
    skjerm.settFakturaer(LesForfalteFakturaer(data, idag));
    // Both actions capture by reference and only run while VisModalt below keeps skjerm and data
    // alive. The first only shows letters; the second stores them.
    skjerm.settHandlinger(
        [&](const QList<ForfaltFaktura>& valgte) {
            // The settings are reread at each click, so a change made to oppsett.ini while the
            // list is open is used.
            const Purregrunnlag grunnlag = lesGrunnlag(data);
            const Purreutvalg u = lagUtvalg(&skjerm, data, valgte, grunnlag, idag);
            if (!u.dokumenter.isEmpty())
                visBrev(&skjerm, kjoring, u.dokumenter, grunnlag);
        },
        [&](const QList<ForfaltFaktura>& valgte) {
            const Purregrunnlag grunnlag = lesGrunnlag(data);
            const Purreutvalg u = lagUtvalg(&skjerm, data, valgte, grunnlag, idag);
            if (u.dokumenter.isEmpty())
                return;
            if (!Meldinger::sporJaNei(&skjerm, tittel,
                                      QStringLiteral("%1 registreres som sendt %2, og brevene vises for utskrift.\r"
                                                     "Vil du fortsette?")
                                          .arg(antallTekst(u.dokumenter), idag.toString(QStringLiteral("dd.MM.yyyy")))))
                return;
            // Storing comes before e-mail and printing, so the letters count as sent even if
            // sending or the preview is cancelled afterwards.
            RegistrerPurringer(data, u.dokumenter);
            // The list is reread at once, so reminded invoices show their new state.
            skjerm.settFakturaer(LesForfalteFakturaer(data, idag));
            const QList<Purredokument> tilUtskrift = sendPaEpost(&skjerm, data, u.dokumenter, grunnlag);
            if (!tilUtskrift.isEmpty())
                visBrev(&skjerm, kjoring, tilUtskrift, grunnlag);
        });
    VisModalt(skjerm, kjoring.vis);
}
