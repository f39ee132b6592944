/*
 * Decides which invoices the printing dialog covers, and words the message shown when printing
 * stops. VelgUtskriftsvei picks between a number range, a date range, an empty range and one
 * document. The two range queries return order numbers in invoice-number order through ordrenumre,
 * which opens, reads and closes the query. SisteFakturanr gives the number to propose.
 * UtskriftStoppet splits a list at the point where printing stopped.
 */
#include "printing/fakturautvalg.h"

#include "core/datotekst.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "platform/oppramsing.h"
#include "platform/sporring.h"

namespace {

// Invalid dates, and dates on or before 1 January 1950, count as unset bounds.
bool etterGrensen(const QDate& dato)
{
    static const QDate grense(1950, 1, 1);
    return dato.isValid() && dato > grense;
}

QList<int> ordrenumre(Sporring& q)
{
    QList<int> ut;
    for (q.open(); !q.eof(); q.next())
        ut.append(static_cast<int>(q.asInt(QStringLiteral("ordrenr"))));
    // Closed after the last row, so the query holds no open result afterwards.
    q.close();
    return ut;
}

} // namespace

Utskriftsvei VelgUtskriftsvei(const Utskriftsoppdrag& o)
{
    // Number bounds beat dates, but never for an order, which falls through to the date test.
    // Example: Franr 10 with tilnr 0 gives no number range.
    if (o.Franr > 0 && o.tilnr > 0 && !o.ordre)
        return Utskriftsvei::Nummerutvalg;
    if (etterGrensen(o.fradato) && etterGrensen(o.tildato))
        return Utskriftsvei::Datoutvalg;
    // `utvalg` keeps a range whose bounds are unusable from falling back to printing the single
    // document `ordrenr`.
    return o.utvalg ? Utskriftsvei::TomtUtvalg : Utskriftsvei::EttDokument;
}

std::optional<int> SisteFakturanr(TData& data)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select max(fakturanr) as nr from ordre where fakturanr>0"));
    q.open();
    // max() over no matching rows still yields one row, whose nr is null, so both checks are
    // needed.
    if (q.eof() || q.isNull(QStringLiteral("nr")))
        return std::nullopt;
    return static_cast<int>(q.asInt(QStringLiteral("nr")));
}

QList<int> FakturaerINummerutvalg(TData& data, int franr, int tilnr)
{
    Sporring q(data.db());
    // fakturanr>0 keeps orders out whatever the bounds; the dialog only asks with bounds above 0.
    q.setSql(QStringLiteral("Select ordrenr,fakturanr from ordre where (fakturanr>0) and "
                            "(fakturanr>=:franr) and (fakturanr<=:tilnr) order by fakturanr"));
    q.bind(QStringLiteral(":franr"), franr);
    q.bind(QStringLiteral(":tilnr"), tilnr);
    return ordrenumre(q);
}

QList<int> FakturaerIDatoutvalg(TData& data, const QDate& fra, const QDate& til)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select ordrenr,fakturanr,fakturadato from ordre"));
    q.addLine(QStringLiteral("Where fakturanr>0"));
    q.addLine(QStringLiteral("and (fakturadato>=:fradato)"));
    q.addLine(QStringLiteral("and (fakturadato<=:tildato)"));
    q.addLine(QStringLiteral("order by fakturanr"));
    q.bind(QStringLiteral(":fradato"), DatoTilSql(fra));
    q.bind(QStringLiteral(":tildato"), DatoTilSql(til));
    return ordrenumre(q);
}

QString UtskriftStoppet(TData& data, const QList<int>& ordrenumre, qsizetype stoppetVed, const QString& feil)
{
    const auto nummer = [&data](int ordrenr) {
        // A document without an invoice number is named by its order number instead.
        const int fakturanr = FakturanrFor(data, ordrenr);
        return QString::number(fakturanr > 0 ? fakturanr : ordrenr);
    };
    QStringList skrevet;
    QStringList ikke;
    for (qsizetype i = 0; i < ordrenumre.size(); ++i)
        (i < stoppetVed ? skrevet : ikke) << nummer(ordrenumre[i]);
    // value(0) gives an empty string rather than failing when stoppetVed is at or past the end.
    QString tekst = QStringLiteral("Utskriften stoppet ved faktura %1: %2").arg(ikke.value(0), feil);
    tekst += skrevet.isEmpty() ? QStringLiteral("\nIngen fakturaer ble skrevet ut.")
                               : QStringLiteral("\nSkrevet ut: %1.").arg(Oppramsing(skrevet, 30));
    tekst += QStringLiteral("\nIkke skrevet ut: %1.").arg(Oppramsing(ikke, 30));
    return tekst;
}
