#include "setup/systemkommandoer.h"

#include "core/ehfdata.h"
#include "core/epostoppsett.h"
#include "core/kid.h"
#include "core/purreoppsett.h"
#include "core/klientdata.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/fildialog.h"
#include "platform/fremdriftsvindu.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/nokkelring.h"
#include "platform/transaksjon.h"
#include "setup/firmaoppsett.h"
#include "setup/epostside.h"
#include "setup/kidside.h"
#include "setup/purreside.h"
#include "setup/nyklient.h"
#include "setup/selgerregister.h"
#include "setup/sikkerhetskopi.h"
#include "setup/thentsikkerhetskopiskjerm.h"
#include "setup/tnyklientskjerm.h"
#include "setup/toppsettskjerm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Systemkommandoer {

namespace {

const QString kopitittel = QStringLiteral("Sikkerhetskopi");

QString oppsettfil(const TData& data) { return data.tilstand().Datakatalog + QStringLiteral("oppsett.ini"); }

void visIkkeLagret(QWidget* forelder, const QString& fil)
{
    Meldinger::advarsel(forelder, QStringLiteral("Feil"),
                        QStringLiteral("Kunne ikke lagre innstillingene i filen %1.").arg(QDir::toNativeSeparators(fil)));
}

QString velgArkivfil(QWidget* forelder)
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
        + Sikkerhetskopi::standardFilnavn(QDate::currentDate());
    const std::optional<QString> fil
        = Fildialog::lagreFil(forelder, kopitittel, Sikkerhetskopi::filfilter(), start, QStringLiteral("bkp"));
    if (!fil)
        return {};
    // Asked here rather than by Qt's dialog, whose question would be in English.
    if (QFileInfo::exists(*fil)
        && !Meldinger::sporJaNei(forelder, kopitittel,
                                 QStringLiteral("Filen %1 finnes allerede.\rVil du erstatte den?")
                                     .arg(QDir::toNativeSeparators(*fil))))
        return {};
    return *fil;
}

// A password typed on the e-mail page goes to the secret store, never to a file; where there is
// none, the user is told that sending will ask for it.
void lagrePassord(QWidget* forelder, const EpostOppsett& epost, const QString& passord)
{
    if (passord.isEmpty() || epost.brukernavn.isEmpty())
        return;
    QString feil;
    if (Nokkelring::skriv(epost.passordnokkel(), passord, &feil) != Nokkelring::Utfall::Ok)
        Meldinger::info(forelder, QStringLiteral("Oppsett"),
                        QStringLiteral("Passordet til e-postkontoen kan ikke lagres: det finnes ingen nøkkelring på denne maskinen "
                                       "(%1). Det lagres aldri i en fil. Du blir spurt om passordet første gang du sender en "
                                       "faktura etter at programmet er startet.")
                            .arg(feil));
}

} // namespace

void oppsett(QWidget* forelder, TData& data, const Modalvisning& visning)
{
    try {
        TOppsettSkjerm dialog(data, forelder);
        dialog.settKlientdata(LesKlientdata(oppsettfil(data)));
        dialog.KidSide->settKid(LesKidOppsett(oppsettfil(data)));
        const RKlientdata firma = LesKlientdata(oppsettfil(data));
        const EpostOppsett epost = LesEpostOppsett(oppsettfil(data));
        const bool harPassord = !epost.brukernavn.isEmpty() && !epost.server.isEmpty()
            && Nokkelring::les(epost.passordnokkel()).utfall == Nokkelring::Utfall::Ok;
        dialog.EpostSide->settEpost(epost, firma.navn, firma.Email, harPassord);
        dialog.PurreSide->settPurreOppsett(LesPurreOppsett(oppsettfil(data)));
        const QVector<RMvakoder>& koder = data.tilstand().Mvakodeliste;
        if (koder.size() >= 3)
            dialog.settSatser(koder[0].mva, koder[1].mva, koder[2].mva);
        dialog.MvaRegistrert->setChecked(LesMvaRegistrert(data));
        dialog.Foretaksregisteret->setChecked(LesForetaksregisteret(data));
        // What cannot be stored is shown, and the dialog comes back with what was typed, until
        // it is stored or given up with Avbryt.
        while (VisModalt(dialog, visning) == QDialog::Accepted) {
            // A reminder setup the law does not allow (a fee above the cap) is never stored.
            if (const QString feil = dialog.PurreSide->feil(); !feil.isEmpty()) {
                dialog.Sider->setCurrentWidget(dialog.PurreSide);
                Meldinger::advarsel(forelder, QStringLiteral("Purring"), feil);
                continue;
            }
            if (!SkrivFirmaoppsett(oppsettfil(data), dialog.klientdata())
                || !SkrivKidOppsett(oppsettfil(data), dialog.KidSide->kid())
                || !SkrivEpostOppsett(oppsettfil(data), dialog.EpostSide->epost())
                || !SkrivPurreOppsett(oppsettfil(data), dialog.PurreSide->purreOppsett())) {
                visIkkeLagret(forelder, oppsettfil(data));
                continue;
            }
            lagrePassord(forelder, dialog.EpostSide->epost(), dialog.EpostSide->nyttPassord());
            if (KjorKommando(forelder, [&] {
                    SkrivMvasatser(data, dialog.sats(0), dialog.sats(1), dialog.sats(2));
                    Transaksjon transaksjon(data.db());
                    SkrivMvaRegistrert(data, dialog.MvaRegistrert->isChecked());
                    SkrivForetaksregisteret(data, dialog.Foretaksregisteret->isChecked());
                    transaksjon.commit();
                }))
                break;
        }
    } catch (...) {
        LesOppsett(data);
        throw;
    }
    LesOppsett(data);
}

void opprettKlient(QWidget* forelder, TData& data, const Modalvisning& visning)
{
    TNyKlientSkjerm veiviser(forelder);
    if (VisModalt(veiviser, visning) == QDialog::Accepted) {
        if (!SkrivNyKlient(oppsettfil(data), veiviser.klientdata()))
            visIkkeLagret(forelder, oppsettfil(data));
        // An error of the table engine here reaches the caller, as one in the sellers' write does.
        // A company outside the VAT register charges no VAT: its rates go to 0 before the flag
        // says so, so that a stop between the two leaves no VAT on its invoices either way.
        if (!veiviser.mvaRegistrert())
            SkrivMvasatser(data, Belop(0), Belop(0), Belop(0));
        Transaksjon transaksjon(data.db());
        SkrivForetaksregisteret(data, veiviser.foretaksregisteret());
        SkrivMvaRegistrert(data, veiviser.mvaRegistrert());
        transaksjon.commit();
    }
    OpprettSelgereFraBokser(data, veiviser.selgerbokser());
}

bool hentTilbakeSikkerhetskopi(QWidget* forelder, TData& data, const Modalvisning& visning)
{
    if (!Meldinger::sporJaNei(forelder, kopitittel,
                              QStringLiteral("Alle dine data vil bli skrevet over av sikkerhetskopien.\r"
                                             "Er du sikker på at du vil hente tilbake en sikkerhetskopi?")))
        return false;
    THentSikkerhetskopiSkjerm dialog(data, forelder);
    return VisModalt(dialog, visning) == QDialog::Accepted;
}

void taSikkerhetskopi(QWidget* forelder, TData& data) { taSikkerhetskopi(forelder, data, velgArkivfil); }

void taSikkerhetskopi(QWidget* forelder, TData& data, const Filvelger& velger)
{
    const QString fil = velger(forelder);
    if (fil.isEmpty())
        return;
    // The archive is written on a thread of its own: the window repaints, the progress moves,
    // and Avbryt stops it with no file left behind.
    const Sikkerhetskopi::Resultat r = Sikkerhetskopi::lag(
        data, data.tilstand().Datakatalog, fil, QDateTime::currentDateTime(), [forelder](const Sikkerhetskopi::Pakking& pakking) {
            return KjorMedFremdrift<Arkiv::Resultat>(forelder, kopitittel, QStringLiteral("Tar sikkerhetskopi ..."), true, pakking);
        });
    if (r.avbrutt)
        Meldinger::info(forelder, kopitittel, r.melding);
    else if (!r.ok)
        Meldinger::feil(forelder, kopitittel, r.melding);
    else if (!r.melding.isEmpty())
        Meldinger::advarsel(forelder, kopitittel, r.melding);
    else
        Meldinger::info(forelder, kopitittel,
                        QStringLiteral("Sikkerhetskopien er lagret i\r") + QDir::toNativeSeparators(fil));
}

} // namespace Systemkommandoer
