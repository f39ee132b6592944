/*
 * Reads and stores order documents in the ordre and ordrelinjer tables. LesOrdre builds an
 * Ordredokument and records a SHA-256 fingerprint of its stored row and lines. LagreOrdre and
 * LagreBetalt check that fingerprint against the stored state inside their transaction, refuse
 * with EndretAvAndre when it differs, and return the new fingerprint together with the numbers and
 * dates they gave. New order and invoice numbers are the highest stored number plus one.
 * LagKreditnota marks an invoice as credited and writes its credit note in one transaction.
 */
#include "core/ordrelagring.h"

#include "core/datotekst.h"
#include "core/ehfdata.h"
#include "core/feltbelop.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "platform/dbfeil.h"
#include "platform/sporring.h"
#include "platform/tabell.h"
#include "platform/transaksjon.h"

#include <QCryptographicHash>

namespace {

qint64 enVerdi(TData& data, const QString& sql, const QString& felt)
{
    Sporring q(data.db());
    q.setSql(sql);
    q.open();
    // The named field of the first row, or 0 when the query yields no row.
    return q.eof() ? 0 : q.asInt(felt);
}

// A discount that cannot be read as an amount (text that another program wrote, say) counts as
// none: the line is priced without it, on paper, in the editor and in the electronic invoice.
Belop rabattAv(const Sporring& linje)
{
    try {
        // asBelop throws DbFeil for a value it cannot read as an amount; only the discount is
        // forgiven this way, and the other amounts of a line still throw.
        return asBelop(linje, QStringLiteral("rabatt"));
    } catch (const DbFeil&) {
        return Belop(0);
    }
}

QVariant datoverdi(const QDate& d)
{
    // An invalid date is written as null rather than as an invalid value.
    return d.isValid() ? QVariant(d) : QVariant();
}

// The fields of the order row that every store writes, from a header whose numbers and dates
// are final.
void skrivHode(Tabell& o, const Ordrehode& h, const QDate& fakturadato, const LagredeSummer& s)
{
    o.setValue(QStringLiteral("Ordredato"), datoverdi(h.ordredato));
    o.setValue(QStringLiteral("Selger"), h.selger);
    o.setValue(QStringLiteral("Levdato"), datoverdi(h.levdato));
    o.setValue(QStringLiteral("Pakkenr"), h.pakkenr);
    o.setValue(QStringLiteral("kundenr"), h.kundenr);
    o.setValue(QStringLiteral("Kundenavn"), h.kundenavn);
    o.setValue(QStringLiteral("KundeAdresse"), h.kundeadresse);
    o.setValue(QStringLiteral("KundeAdresse2"), h.kundeadresse2);
    o.setValue(QStringLiteral("Kundepoststed"), h.kundepoststed);
    o.setValue(QStringLiteral("DeresRef"), h.deresref);
    // Amounts go through setBelop, as the lines' amounts do, and are the totals rounded for
    // storing.
    setBelop(o, QStringLiteral("mvafri"), s.mvafri);
    setBelop(o, QStringLiteral("Netto"), s.netto);
    setBelop(o, QStringLiteral("Mva"), s.mva);
    setBelop(o, QStringLiteral("Brutto"), s.brutto);
    o.setValue(QStringLiteral("fakturanr"), h.fakturanr);
    o.setValue(QStringLiteral("fakturadato"), datoverdi(fakturadato));
    o.setValue(QStringLiteral("betalt"), h.betalt);
    o.setValue(QStringLiteral("betbet"), h.betbet);
    // Not written without an invoice date, so an order keeps it empty.
    if (h.forfall.isValid())
        o.setValue(QStringLiteral("forfall"), h.forfall);
}

// Replaces every stored line of the document by `linjer`, in list order.
void skrivLinjer(TData& data, int ordrenr, const QVector<ROlinje>& linjer)
{
    Sporring slett(data.db());
    // The old lines are deleted and all lines appended again, so a removed or swapped line needs
    // no matching against the stored rows.
    slett.setSql(QStringLiteral("Delete from ordrelinjer where ordrenr=:ordrenr"));
    slett.bind(QStringLiteral(":ordrenr"), ordrenr);
    slett.exec();
    Tabell t(data.db(), Skjema::ordrelinjer());
    t.open();
    for (const ROlinje& l : linjer) {
        t.append();
        t.setValue(QStringLiteral("Ordrenr"), ordrenr);
        t.setValue(QStringLiteral("vareid"), l.vareid);
        t.setValue(QStringLiteral("varenr"), l.varenr);
        t.setValue(QStringLiteral("Beskrivelse"), l.beskrivelse);
        setBelop(t, QStringLiteral("antall"), l.antall);
        t.setValue(QStringLiteral("enhet"), l.enhet);
        setBelop(t, QStringLiteral("Pris"), l.pris);
        setBelop(t, QStringLiteral("rabatt"), l.rabatt);
        setBelop(t, QStringLiteral("mva"), l.mva);
        setBelop(t, QStringLiteral("Kostpris"), l.kostpris);
        t.post();
    }
}

} // namespace

EndretAvAndre::EndretAvAndre()
    : std::runtime_error(QStringLiteral("Ordren er endret et annet sted etter at du åpnet den, kanskje i et annet "
                                        "Kornavik-vindu. Endringene dine er ikke lagret: lukk ordren og åpne den på "
                                        "nytt for å se den slik den er nå.")
                             .toStdString())
{
}

QByteArray LagretAvtrykk(TData& data, int ordrenr)
{
    // For each field it adds the field name, a marker telling null from not null, the value as
    // text and a zero byte. So a null and an empty text differ, and neighbouring values cannot run
    // together: "ab"+"c" is not "a"+"bc".
    QCryptographicHash avtrykk(QCryptographicHash::Sha256);
    const auto leggTil = [&avtrykk](const Sporring& q) {
        for (const QString& felt : q.fieldNames()) {
            const QVariant v = q.value(felt);
            avtrykk.addData(felt.toUtf8());
            avtrykk.addData(QByteArrayView(v.isNull() ? "\x01" : "\x02"));
            avtrykk.addData(v.toString().toUtf8());
            avtrykk.addData(QByteArrayView("\x00", 1));
        }
    };
    Sporring o(data.db());
    o.setSql(QStringLiteral("Select * from ordre where ordrenr=:ordrenr"));
    o.bind(QStringLiteral(":ordrenr"), ordrenr);
    o.open();
    // An empty fingerprint for a missing row; a document holding one is stored without the check.
    if (o.eof())
        return {};
    leggTil(o);
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select * from ordrelinjer where ordrenr=:ordrenr order by linjenr"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    // Lines in linjenr order, so swapping two lines changes the fingerprint.
    for (q.open(); !q.eof(); q.next())
        leggTil(q);
    return avtrykk.result();
}

std::optional<Ordredokument> LesOrdre(TData& data, int ordrenr)
{
    Sporring o(data.db());
    o.setSql(QStringLiteral("Select * from ordre where ordrenr=:ordrenr"));
    o.bind(QStringLiteral(":ordrenr"), ordrenr);
    o.open();
    if (o.eof())
        return std::nullopt;
    Ordrehode h;
    h.ordrenr = static_cast<int>(o.asInt(QStringLiteral("Ordrenr")));
    h.ordredato = o.asDate(QStringLiteral("Ordredato"));
    h.selger = static_cast<int>(o.asInt(QStringLiteral("Selger")));
    h.levdato = o.asDate(QStringLiteral("LevDato"));
    h.pakkenr = o.asString(QStringLiteral("Pakkenr"));
    h.kundenr = static_cast<int>(o.asInt(QStringLiteral("Kundenr")));
    h.kundenavn = o.asString(QStringLiteral("Kundenavn"));
    h.kundeadresse = o.asString(QStringLiteral("KundeAdresse"));
    h.kundeadresse2 = o.asString(QStringLiteral("Kundeadresse2"));
    h.kundepoststed = o.asString(QStringLiteral("Kundepoststed"));
    h.deresref = o.asString(QStringLiteral("DeresRef"));
    h.fakturanr = static_cast<int>(o.asInt(QStringLiteral("Fakturanr")));
    h.fakturadato = DatoTilTekst(o.asDate(QStringLiteral("Fakturadato")));
    h.betalt = o.asBool(QStringLiteral("Betalt"));
    h.betbet = static_cast<int>(o.asInt(QStringLiteral("BetBet")));
    h.forfall = o.asDate(QStringLiteral("Forfall"));
    h.kreditert = o.asBool(QStringLiteral("Kreditert"));
    h.kreditnota = o.asBool(QStringLiteral("Kreditnota"));

    Sporring q(data.db());
    q.setSql(QStringLiteral("Select * from ordrelinjer where ordrenr=:ordrenr order by linjenr"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    QVector<ROlinje> linjer;
    for (q.open(); !q.eof(); q.next()) {
        ROlinje l;
        l.vareid = static_cast<int>(q.asInt(QStringLiteral("vareid")));
        l.varenr = q.asString(QStringLiteral("varenr"));
        l.beskrivelse = q.asString(QStringLiteral("Beskrivelse"));
        // Unlike the discount, an unreadable quantity, price, VAT or cost price throws DbFeil and
        // the document is not read.
        l.antall = asBelop(q, QStringLiteral("antall"));
        l.enhet = q.asString(QStringLiteral("enhet"));
        l.pris = asBelop(q, QStringLiteral("Pris"));
        l.rabatt = rabattAv(q);
        l.mva = asBelop(q, QStringLiteral("mva"));
        l.kostpris = asBelop(q, QStringLiteral("Kostpris"));
        linjer.append(l);
    }
    Ordredokument dokument(h, linjer);
    // Stored on the document so that a later store can tell whether someone else has written the
    // row or its lines since.
    dokument.settLagretAvtrykk(LagretAvtrykk(data, ordrenr));
    return dokument;
}

int NesteFakturanr(TData& data)
{
    const qint64 hoyeste = enVerdi(data, QStringLiteral("Select max(fakturanr) as nr from ordre"), QStringLiteral("nr"));
    // The highest number plus one, but at least 1: a highest number of 41 gives 42, and none or 0
    // gives 1.
    return static_cast<int>(std::max<qint64>(hoyeste + 1, 1));
}

int NesteOrdrenr(TData& data)
{
    const qint64 hoyeste = enVerdi(data, QStringLiteral("Select max(ordrenr) as nr from ordre"), QStringLiteral("nr"));
    return static_cast<int>(std::max<qint64>(hoyeste + 1, 1));
}

Lagringsresultat LagreOrdre(TData& data, const Ordredokument& dokument, const Fakturering& fakturering)
{
    Ordrehode h = dokument.hode();
    QDate fakturadato;
    // An invoicing run uses the date it is given. Otherwise the user's text is parsed, and text
    // that is not a date stops the store before anything is written. Empty text leaves the date
    // invalid: no invoice date, no due date.
    if (fakturering.fakturer) {
        fakturadato = fakturering.fakturadato;
    } else if (!h.fakturadato.trimmed().isEmpty()) {
        fakturadato = TekstTilDato(h.fakturadato);
        if (!fakturadato.isValid())
            throw UgyldigFakturadato();
    }
    // Amounts first: an arithmetic error stops the store before anything is written.
    const LagredeSummer summer = dokument.lagredeSummer();

    Transaksjon transaksjon(data.db());
    Tabell o(data.db(), Skjema::ordre());
    o.open();
    Lagringsresultat r;
    // An existing row is edited. A number of 0, or a row that is gone, leads to a new row.
    if (h.ordrenr >= 1 && o.locate(h.ordrenr)) {
        // Checked inside the transaction, so no other copy can store between the check and
        // the write.
        if (!dokument.lagretAvtrykk().isEmpty() && LagretAvtrykk(data, h.ordrenr) != dokument.lagretAvtrykk())
            throw EndretAvAndre();
        r.ordrenr = h.ordrenr;
        o.edit();
    } else {
        // A document whose row has gone keeps its number rather than taking a new one.
        r.ordrenr = h.ordrenr >= 1 ? h.ordrenr : NesteOrdrenr(data);
        o.append();
        o.setValue(QStringLiteral("ordrenr"), r.ordrenr);
    }
    r.fakturanr = h.fakturanr;
    if (fakturering.fakturer) {
        r.fakturanr = NesteFakturanr(data);
        // Only the very first invoice takes the configured first number: with forsteNummer 1000 it
        // gets 1000, and the next gets 1001 from the highest number.
        if (r.fakturanr == 1)
            r.fakturanr = fakturering.forsteNummer;
    }
    if (fakturadato.isValid())
        r.forfall = fakturadato.addDays(h.betbet);
    r.fakturadato = DatoTilTekst(fakturadato);
    h.fakturanr = r.fakturanr;
    h.forfall = r.forfall;
    skrivHode(o, h, fakturadato, summer);
    o.post();
    // Written after the header is posted, under the number that row now holds.
    skrivLinjer(data, r.ordrenr, dokument.linjer());
    // Taken inside the transaction after both writes, so it matches exactly what the commit makes
    // visible.
    r.avtrykk = LagretAvtrykk(data, r.ordrenr);
    transaksjon.commit();
    return r;
}

Lagringsresultat LagreBetalt(TData& data, const Ordredokument& dokument)
{
    const Ordrehode& h = dokument.hode();
    // Only an invoice has a paid mark to store.
    if (h.fakturanr < 1)
        throw std::invalid_argument("Dokumentet er ikke en faktura");
    Transaksjon transaksjon(data.db());
    Tabell o(data.db(), Skjema::ordre());
    o.open();
    if (!o.locate(h.ordrenr))
        throw std::invalid_argument("Fakturaen finnes ikke lenger");
    if (!dokument.lagretAvtrykk().isEmpty() && LagretAvtrykk(data, h.ordrenr) != dokument.lagretAvtrykk())
        throw EndretAvAndre();
    // Only the paid mark is written; any other change the document holds stays unstored.
    o.edit();
    o.setValue(QStringLiteral("betalt"), h.betalt);
    o.post();
    Lagringsresultat r;
    r.ordrenr = h.ordrenr;
    // The numbers and dates returned are those of the stored row, not the document's.
    r.fakturanr = static_cast<int>(o.asInt(QStringLiteral("fakturanr")));
    r.fakturadato = DatoTilTekst(o.asDate(QStringLiteral("fakturadato")));
    r.forfall = o.asDate(QStringLiteral("forfall"));
    r.avtrykk = LagretAvtrykk(data, h.ordrenr);
    transaksjon.commit();
    return r;
}

bool ErKreditert(TData& data, int ordrenr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select kreditert from ordre where ordrenr=:ordrenr"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.open();
    // False for a row that does not exist.
    return !q.eof() && q.asBool(QStringLiteral("kreditert"));
}

KreditResultat LagKreditnota(TData& data, const Ordredokument& faktura, const QDate& idag)
{
    const int fakturaOrdrenr = faktura.hode().ordrenr;
    Transaksjon transaksjon(data.db());

    // The checks read the stored row inside the transaction, so no other write can slip in
    // between the check and the mark.
    Tabell o(data.db(), Skjema::ordre());
    o.open();
    if (!o.locate(fakturaOrdrenr))
        return { KreditStatus::FinnesIkke };
    const int kreditertFakturanr = static_cast<int>(o.asInt(QStringLiteral("fakturanr")));
    if (kreditertFakturanr < 1)
        return { KreditStatus::IkkeFaktura };
    // A second credit note for the same invoice is refused here, inside the transaction.
    if (o.asBool(QStringLiteral("kreditert")))
        return { KreditStatus::AlleredeKreditert };

    // Amounts first: an arithmetic error must stop the command before anything is written.
    const Ordredokument kreditnota = Kreditnota(faktura, idag);
    const LagredeSummer summer = kreditnota.lagredeSummer();

    // No first-number rule is needed here: the credited invoice holds a number of at least 1, so
    // this is at least 2.
    const int fakturanr = NesteFakturanr(data);
    o.edit();
    o.setValue(QStringLiteral("kreditert"), true);
    o.post();

    // Taken after the invoice's row is posted, but the credited row keeps its number, so the
    // result is still the highest plus one.
    const int ordrenr = NesteOrdrenr(data);
    Ordrehode h = kreditnota.hode();
    h.ordrenr = ordrenr;
    h.fakturanr = fakturanr;
    o.append();
    o.setValue(QStringLiteral("ordrenr"), ordrenr);
    // Today is the invoice date, and the header's due date is today too, so both are written.
    skrivHode(o, h, idag, summer);
    // skrivHode does not write this field, so it is set here on the new row.
    o.setValue(QStringLiteral("kreditnota"), true);
    o.post();
    skrivLinjer(data, ordrenr, kreditnota.linjer());
    // The credited invoice goes with the credit note, so its electronic form can name it.
    SkrivKreditering(data, ordrenr, fakturanr, kreditertFakturanr);

    // Every return and throw before this point leaves the commit uncalled.
    transaksjon.commit();
    return { KreditStatus::Laget, ordrenr, fakturanr };
}

int OrdrenrForFaktura(TData& data, int fakturanr)
{
    Sporring q(data.db());
    // The lowest order number holding that invoice number, or 0 when none does.
    q.setSql(QStringLiteral("select ordrenr from ordre where fakturanr = :nr order by ordrenr"));
    q.bind(QStringLiteral(":nr"), fakturanr);
    q.open();
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("ordrenr")));
}

int FakturanrFor(TData& data, int ordrenr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select fakturanr from ordre where ordrenr = :ordrenr"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.open();
    // 0 both for a missing row and for an order that has no invoice number.
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("fakturanr")));
}
