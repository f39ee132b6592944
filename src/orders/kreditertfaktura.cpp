#include "orders/kreditertfaktura.h"

#include "core/ehfdokument.h"
#include "core/ordredokument.h"
#include "core/tdata.h"
#include "platform/sporring.h"

namespace {

Kreditsvar avvist(const QString& feil) { return { std::nullopt, feil }; }

QString kunde(int kundenr, const QString& navn)
{
    const QString n = navn.trimmed();
    if (n.isEmpty())
        return QStringLiteral("kunde nr. %1").arg(kundenr);
    return QStringLiteral("kunde nr. %1 (%2)").arg(QString::number(kundenr), n);
}

// The document that already names `fakturanr` as the one it credits, other than `ordrenr`; a
// link row whose document is gone or renumbered (a restore of older tables) names nothing.
std::optional<int> kreditertAv(TData& data, int fakturanr, int ordrenr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select k.Fakturanr as Nr from kreditering k join ordre o "
                            "on o.Ordrenr = k.Ordrenr and o.Fakturanr = k.Fakturanr "
                            "where k.KreditertFakturanr = :fakturanr and k.Ordrenr <> :ordrenr order by k.Fakturanr"));
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.open();
    if (q.eof())
        return std::nullopt;
    return static_cast<int>(q.asInt(QStringLiteral("Nr")));
}

} // namespace

Kreditsvar ProvKreditertFaktura(TData& data, const Ordredokument& dokument, const QString& svar)
{
    const Ordrehode& h = dokument.hode();
    // A credit note credits an invoice; the credit of a credit note credits that credit note.
    const bool kreditnota = ErEhfKreditnota(dokument);
    const QString hva = kreditnota ? QStringLiteral("faktura") : QStringLiteral("kreditnota");
    const QString Hva = kreditnota ? QStringLiteral("Faktura") : QStringLiteral("Kreditnota");
    const QString selv = kreditnota ? QStringLiteral("denne kreditnotaen") : QStringLiteral("denne fakturaen");

    const QString tekst = svar.trimmed();
    bool ok = false;
    const int nummer = tekst.toInt(&ok);
    if (!ok || nummer < 1)
        return avvist(QStringLiteral("«%1» er ikke et nummer på en %2.").arg(tekst, hva));
    if (nummer == h.fakturanr)
        return avvist(QStringLiteral("Nr. %1 er nummeret på %2 selv.").arg(nummer).arg(selv));

    Sporring q(data.db());
    q.setSql(QStringLiteral("Select Ordrenr, Kundenr, Kundenavn, Netto, Kreditert from ordre "
                            "where Fakturanr = :fakturanr order by Ordrenr"));
    q.bind(QStringLiteral(":fakturanr"), nummer);
    q.open();
    if (q.eof())
        return avvist(QStringLiteral("Finner ingen %1 med nummer %2.").arg(hva).arg(nummer));
    const int kundenr = static_cast<int>(q.asInt(QStringLiteral("Kundenr")));
    if (kundenr != h.kundenr)
        return avvist(QStringLiteral("%1 nr. %2 er skrevet til %3, ikke til %4.")
                          .arg(Hva)
                          .arg(nummer)
                          .arg(kunde(kundenr, q.asString(QStringLiteral("Kundenavn"))), kunde(h.kundenr, h.kundenavn)));
    // What is credited has the other sign; a document of nought can be either.
    const qint64 netto = q.asTitusendeler(QStringLiteral("Netto"));
    if (kreditnota ? netto < 0 : netto > 0)
        return avvist(QStringLiteral("Nr. %1 er en %2, ikke en %3.")
                          .arg(nummer)
                          .arg(kreditnota ? QStringLiteral("kreditnota") : QStringLiteral("faktura"), hva));
    if (const std::optional<int> annen = kreditertAv(data, nummer, h.ordrenr))
        return avvist(QStringLiteral("%1 nr. %2 er allerede kreditert, med nr. %3.").arg(Hva).arg(nummer).arg(*annen));
    // Crediting marks what it credits: one without the mark is not the one.
    if (q.isNull(QStringLiteral("Kreditert")) || q.asInt(QStringLiteral("Kreditert")) != 1)
        return avvist(QStringLiteral("%1 nr. %2 er ikke merket som kreditert, så det er ikke den %3 krediterer.")
                          .arg(Hva)
                          .arg(nummer)
                          .arg(selv));
    return { nummer, {} };
}
