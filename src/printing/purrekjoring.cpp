#include "printing/purrekjoring.h"

#include "core/kid.h"
#include "core/purreoppsett.h"
#include "core/purring.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/meldinger.h"
#include "printing/tcustpreview.h"
#include "printing/tpurreskjerm.h"
#include "printing/trep_purring.h"

namespace {

const QString tittel = QStringLiteral("Purring");

Purregrunnlag lesGrunnlag(TData& data)
{
    const QString fil = data.tilstand().Datakatalog + QStringLiteral("oppsett.ini");
    return {data.tilstand().Rklientdata, LesKidOppsett(fil), LesPurreOppsett(fil)};
}

void visBrev(QWidget* eier, const Purrekjoring& kjoring, const QList<Purredokument>& dokumenter,
             const Purregrunnlag& grunnlag)
{
    Rapportsider sider = GenererPurringer(dokumenter, grunnlag);
    if (kjoring.forhandsvis) {
        kjoring.forhandsvis(eier, sider);
        return;
    }
    const QString navn = dokumenter.size() == 1 ? TRep_purring(dokumenter.constFirst(), grunnlag).dokumentnavn()
                                                : QStringLiteral("Purringer");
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
    QStringList merknader = u.avvist;
    if (!u.rentemerknad.isEmpty())
        merknader << u.rentemerknad;
    if (!merknader.isEmpty()) {
        const QString innledning = u.avvist.isEmpty() ? QString()
            : u.dokumenter.isEmpty()                  ? QStringLiteral("Ingen av de merkede fakturaene kan purres nå.\r\r")
                                                      : QStringLiteral("Disse fakturaene tas ikke med:\r\r");
        Meldinger::info(eier, tittel, innledning + merknader.join(QLatin1Char('\r')));
    }
    return u;
}

QString antallTekst(const QList<Purredokument>& dokumenter)
{
    int purringer = 0;
    int varsler = 0;
    for (const Purredokument& d : dokumenter)
        (d.art == Purreart::Inkassovarsel ? varsler : purringer) += 1;
    QStringList deler;
    if (purringer > 0)
        deler << (purringer == 1 ? QStringLiteral("1 purring") : QStringLiteral("%1 purringer").arg(purringer));
    if (varsler > 0)
        deler << (varsler == 1 ? QStringLiteral("1 inkassovarsel") : QStringLiteral("%1 inkassovarsler").arg(varsler));
    return deler.join(QStringLiteral(" og "));
}

} // namespace

void KjorPurring(QWidget* eier, TData& data, const QDate& idag, const Purrekjoring& kjoring)
{
    const Purregrunnlag start = lesGrunnlag(data);
    TPurreskjerm skjerm(eier, idag, start.oppsett.karensdager);
    skjerm.settFakturaer(LesForfalteFakturaer(data, idag));
    skjerm.settHandlinger(
        [&](const QList<ForfaltFaktura>& valgte) {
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
            RegistrerPurringer(data, u.dokumenter);
            skjerm.settFakturaer(LesForfalteFakturaer(data, idag));
            visBrev(&skjerm, kjoring, u.dokumenter, grunnlag);
        });
    VisModalt(skjerm, kjoring.vis);
}
