#include "orders/kreditnota.h"

#include "core/tdata.h"
#include "orders/ordrelagring.h"
#include "platform/meldinger.h"
#include "platform/transaksjon.h"

#include <QCoreApplication>
#include <QList>
#include <QVariant>

namespace {

// One stored line of the invoice, with every field that the credit note copies.
struct Linje {
    QVariant vareid, varenr, beskrivelse, enhet, kostpris, pris, rabatt, mva;
    QVariant antall;
};

QList<Linje> lesLinjer(Sporring& q, int ordrenr)
{
    q.close();
    q.setSql(QStringLiteral("Select * from ordrelinjer where ordrenr=:ordrenr order by linjenr"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    QList<Linje> linjer;
    for (q.open(); !q.eof(); q.next()) {
        linjer.append({ q.value(QStringLiteral("Vareid")), q.value(QStringLiteral("Varenr")),
                        q.value(QStringLiteral("Beskrivelse")), q.value(QStringLiteral("enhet")),
                        q.value(QStringLiteral("Kostpris")), q.value(QStringLiteral("Pris")),
                        q.value(QStringLiteral("Rabatt")), q.value(QStringLiteral("Mva")),
                        q.value(QStringLiteral("Antall")) });
    }
    q.close();
    return linjer;
}

QVariant belop(Belop b)
{
    return QVariant::fromValue<qint64>(b.titusendeler());
}

} // namespace

bool ErKreditert(TData& data, int ordrenr)
{
    Tabell& ordre = data.Ordre;
    return ordre.locate(ordrenr) && ordre.asBool(QStringLiteral("kreditert"));
}

KreditResultat LagKreditnota(TData& data, int fakturaOrdrenr, const Kreditgrunnlag& g)
{
    Tabell& ordre = data.Ordre;
    Tabell& linjer = data.Ordrelinjer;
    Sporring& q = data.Query1;
    q.close();

    Transaksjon transaksjon(data.db());

    // The checks read the stored row inside the transaction, so no other write can slip in
    // between the check and the mark.
    if (!ordre.locate(fakturaOrdrenr))
        return { KreditStatus::FinnesIkke };
    if (ordre.asInt(QStringLiteral("fakturanr")) < 1)
        return { KreditStatus::IkkeFaktura };
    if (ordre.asBool(QStringLiteral("kreditert")))
        return { KreditStatus::AlleredeKreditert };

    // Amounts first: an arithmetic error must stop the command before anything is written.
    const Belop netto = -g.netto;
    const Belop mvafri = -(g.netto - g.mvagrunnlag);
    const Belop mva = -g.mva;
    const Belop brutto = -g.totalt;
    QList<Linje> kopier = lesLinjer(q, fakturaOrdrenr);
    for (Linje& l : kopier)
        if (!l.antall.isNull())
            l.antall = belop(-Belop(l.antall.toLongLong()));

    const int fakturanr = NesteFakturanr(data);

    ordre.locate(fakturaOrdrenr);
    ordre.edit();
    ordre.setValue(QStringLiteral("kreditert"), true);
    ordre.post();

    const int ordrenr = NesteOrdrenr(data);

    ordre.append();
    ordre.setValue(QStringLiteral("ordrenr"), ordrenr);
    ordre.setValue(QStringLiteral("ordredato"), g.idag);
    ordre.setValue(QStringLiteral("Selger"), g.selgerid);
    ordre.setValue(QStringLiteral("Levdato"), g.levdato);
    ordre.setValue(QStringLiteral("Pakkenr"), g.pakkenr);
    ordre.setValue(QStringLiteral("kundenr"), g.kundenr);
    ordre.setValue(QStringLiteral("Kundenavn"), g.kundenavn);
    ordre.setValue(QStringLiteral("KundeAdresse"), g.kundeadresse);
    ordre.setValue(QStringLiteral("KundeAdresse2"), g.kundeadresse2);
    ordre.setValue(QStringLiteral("Kundepoststed"), g.kundepoststed);
    ordre.setValue(QStringLiteral("DeresRef"), g.deresRef);
    ordre.setValue(QStringLiteral("mvafri"), belop(mvafri));
    ordre.setValue(QStringLiteral("Netto"), belop(netto));
    ordre.setValue(QStringLiteral("Mva"), belop(mva));
    ordre.setValue(QStringLiteral("Brutto"), belop(brutto));
    ordre.setValue(QStringLiteral("fakturanr"), fakturanr);
    ordre.setValue(QStringLiteral("fakturadato"), g.idag);
    ordre.setValue(QStringLiteral("betalt"), g.betalt);
    ordre.setValue(QStringLiteral("betbet"), g.betbet);
    ordre.setValue(QStringLiteral("forfall"), g.idag);
    ordre.setValue(QStringLiteral("kreditnota"), true);
    ordre.post();

    for (const Linje& l : kopier) {
        linjer.append();
        linjer.setValue(QStringLiteral("Ordrenr"), ordrenr);
        linjer.setValue(QStringLiteral("vareid"), l.vareid);
        linjer.setValue(QStringLiteral("varenr"), l.varenr);
        linjer.setValue(QStringLiteral("Beskrivelse"), l.beskrivelse);
        linjer.setValue(QStringLiteral("enhet"), l.enhet);
        linjer.setValue(QStringLiteral("antall"), l.antall);
        linjer.setValue(QStringLiteral("Kostpris"), l.kostpris);
        linjer.setValue(QStringLiteral("Pris"), l.pris);
        linjer.setValue(QStringLiteral("rabatt"), l.rabatt);
        linjer.setValue(QStringLiteral("mva"), l.mva);
        linjer.post();
    }

    transaksjon.commit();
    return { KreditStatus::Laget, ordrenr, fakturanr };
}

bool KrediterFaktura(QWidget* forelder, TData& data, int ordrenr, const Kreditgrunnlag& grunnlag,
                     int* nyttOrdrenr)
{
    const QString refusjon = QString::fromUtf8(Krediteringstekst::Refusjon);
    try {
        if (ErKreditert(data, ordrenr)) {
            Meldinger::vis(forelder, QCoreApplication::applicationName(), refusjon,
                           Meldinger::Ikon::Ingen, Meldinger::Knapper::Ok, Meldinger::Svar::Ok);
            return false;
        }
        if (!Meldinger::sporJaNei(forelder, QString::fromUtf8(Krediteringstekst::SporsmalTittel),
                                  QString::fromUtf8(Krediteringstekst::Sporsmal)))
            return false;

        const KreditResultat r = LagKreditnota(data, ordrenr, grunnlag);
        switch (r.status) {
        case KreditStatus::Laget:
            if (nyttOrdrenr)
                *nyttOrdrenr = r.ordrenr;
            return true;
        case KreditStatus::AlleredeKreditert:
            Meldinger::vis(forelder, QCoreApplication::applicationName(), refusjon,
                           Meldinger::Ikon::Ingen, Meldinger::Knapper::Ok, Meldinger::Svar::Ok);
            return false;
        case KreditStatus::FinnesIkke:
            Meldinger::advarsel(forelder, QStringLiteral("Feil"),
                                QStringLiteral("Fakturaen finnes ikke lenger. Lagre den før den krediteres."));
            return false;
        case KreditStatus::IkkeFaktura:
            Meldinger::advarsel(forelder, QStringLiteral("Feil"),
                                QStringLiteral("Bare fakturaer kan krediteres. Dette dokumentet er en ordre."));
            return false;
        }
    } catch (const std::exception& e) {
        Meldinger::visUnntak(forelder, e);
    }
    return false;
}
