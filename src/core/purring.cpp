/*
 * Reads overdue invoices and their reminders, groups the ticked ones into letters, and stores the
 * letters sent. LesForfalteFakturaer filters the invoices and attaches each one's reminders.
 * LagPurredokumenter asks NestePurringFor per invoice, groups invoices by customer and kind, fills
 * in fee, earlier fees and interest per line, and reads each customer's address.
 * RegistrerPurringer then writes one purring row per line. Amounts stay in ten-thousandths of a
 * krone from reading to storing, and because reading and storing are separate calls, each
 * invoice's stored count is checked again when storing.
 */
#include "core/purring.h"

#include "core/datotekst.h"
#include "core/tdata.h"
#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// What is left to pay is counted from the sum as printed, in whole øre, as the payments do.
qint64 somVist(qint64 titusendeler)
{
    // For example, 1 234 567 (123,4567 kr) rounds to 123,46 kr and comes back as 1 234 600; a last
    // half rounds away from zero.
    return Belop(titusendeler).avrundet(2, Avrunding::HalvtBortFraNull).titusendeler();
}

Purrepost lesPost(const Sporring& q)
{
    Purrepost p;
    p.purringnr = static_cast<int>(q.asInt(QStringLiteral("purringnr")));
    p.fakturanr = static_cast<int>(q.asInt(QStringLiteral("fakturanr")));
    // Any stored kind other than the inkassovarsel's number reads as an ordinary reminder.
    p.art = q.asInt(QStringLiteral("art")) == static_cast<int>(Purreart::Inkassovarsel) ? Purreart::Inkassovarsel
                                                                                      : Purreart::Purring;
    p.dato = SqlTilDato(q.asString(QStringLiteral("dato")));
    p.frist = SqlTilDato(q.asString(QStringLiteral("frist")));
    p.gebyr = q.asTitusendeler(QStringLiteral("gebyr"));
    p.rente = q.asTitusendeler(QStringLiteral("rente"));
    p.rest = q.asTitusendeler(QStringLiteral("rest"));
    return p;
}

const QString purreSql = QStringLiteral("Select purringnr, fakturanr, art, dato, frist, gebyr, rente, rest from purring");

int antallPurringer(TData& data, int fakturanr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select count(*) as antall from purring where fakturanr = :f"));
    q.bind(QStringLiteral(":f"), fakturanr);
    q.open();
    // No row reads as zero reminders.
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("antall")));
}

struct Kundeadresse {
    QString navn;
    QString adresse;
    QString adresse2;
    QString poststed;
};

// The customer's address as the register holds it now; the invoice's own when the customer is
// gone from the register.
Kundeadresse lesAdresse(TData& data, const ForfaltFaktura& f)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select navn, adresse, adresse2, poststed from adresser where kontonr = :k"));
    q.bind(QStringLiteral(":k"), f.kundenr);
    q.open();
    // The register's current address wins over the one copied into the invoice.
    if (!q.eof())
        return {q.asString(QStringLiteral("navn")), q.asString(QStringLiteral("adresse")),
                q.asString(QStringLiteral("adresse2")), q.asString(QStringLiteral("poststed"))};
    Sporring o(data.db());
    o.setSql(QStringLiteral("Select kundenavn, kundeadresse, kundeadresse2, kundepoststed from ordre where ordrenr = :o"));
    o.bind(QStringLiteral(":o"), f.ordrenr);
    o.open();
    // With neither a register row nor an invoice row, only the name carried by the invoice is used
    // and the address lines stay empty.
    if (o.eof())
        return {f.kundenavn, {}, {}, {}};
    return {o.asString(QStringLiteral("kundenavn")), o.asString(QStringLiteral("kundeadresse")),
            o.asString(QStringLiteral("kundeadresse2")), o.asString(QStringLiteral("kundepoststed"))};
}

// A plain sum over the lines; each of the document's three sums passes the field it adds up.
template <typename Felt>
qint64 summer(const QList<Purrelinje>& linjer, Felt felt)
{
    qint64 s = 0;
    for (const Purrelinje& l : linjer)
        s += felt(l);
    return s;
}

} // namespace

QList<TidligerePurring> ForfaltFaktura::tidligere() const
{
    QList<TidligerePurring> t;
    // Keeps kind, day and deadline of each reminder, in the order of purringer.
    for (const Purrepost& p : purringer)
        t << TidligerePurring{p.art, p.dato, p.frist};
    return t;
}

QList<Purrepost> LesPurringer(TData& data, int fakturanr)
{
    Sporring q(data.db());
    q.setSql(purreSql);
    // Ordered by day, then by the increasing purringnr, so two reminders of one day keep the order
    // they were stored in.
    q.addLine(QStringLiteral("where fakturanr = :f order by dato, purringnr"));
    q.bind(QStringLiteral(":f"), fakturanr);
    q.open();
    QList<Purrepost> liste;
    for (; !q.eof(); q.next())
        liste << lesPost(q);
    return liste;
}

QList<ForfaltFaktura> LesForfalteFakturaer(TData& data, const QDate& idag)
{
    Sporring q(data.db());
    // Payments are summed per invoice in the same query, and coalesce makes an invoice without
    // payments read 0 instead of NULL. The flags are tested with "is not 1", so a NULL flag counts
    // as not set.
    q.setSql(QStringLiteral(
        "Select ordrenr, fakturanr, kundenr, kundenavn, fakturadato, forfall, betbet, brutto, "
        "(Select coalesce(sum(b.kroner), 0) from betaling b where b.fakturanr = ordre.fakturanr) as innbetalt "
        "from ordre where (fakturanr > 0) and (betalt is not 1) and (kreditert is not 1) and (kreditnota is not 1) "
        "order by kundenavn collate nb, fakturanr"));
    q.open();
    QList<ForfaltFaktura> liste;
    for (; !q.eof(); q.next()) {
        ForfaltFaktura f;
        f.ordrenr = static_cast<int>(q.asInt(QStringLiteral("ordrenr")));
        f.fakturanr = static_cast<int>(q.asInt(QStringLiteral("fakturanr")));
        f.kundenr = static_cast<int>(q.asInt(QStringLiteral("kundenr")));
        f.kundenavn = q.asString(QStringLiteral("kundenavn"));
        f.fakturadato = SqlTilDato(q.asString(QStringLiteral("fakturadato")));
        f.forfall = SqlTilDato(q.asString(QStringLiteral("forfall")));
        // With no stored due date, the payment terms count from the invoice date: betbet 14 makes
        // it due 14 days after it.
        if (!f.forfall.isValid() && f.fakturadato.isValid())
            f.forfall = f.fakturadato.addDays(q.asInt(QStringLiteral("betbet")));
        const qint64 brutto = somVist(q.asTitusendeler(QStringLiteral("brutto")));
        // Example: brutto 1 250,0049 kr shows as 1 250,00; payments of 1 250,00 then leave rest 0
        // and the invoice is dropped, where the raw sum would leave 0,0049.
        f.rest = brutto - q.asTitusendeler(QStringLiteral("innbetalt"));
        // Also dropped: a zero or negative sum, an invoice with no usable due date, and one due
        // today or later, so only due dates strictly before idag count as overdue.
        if (brutto <= 0 || f.rest <= 0 || !f.forfall.isValid() || f.forfall >= idag)
            continue;
        liste << f;
    }
    // With nothing overdue, the reminder table is not read at all.
    if (liste.isEmpty())
        return liste;
    // All reminders are read in one query and grouped by invoice rather than queried per invoice.
    // The sort keeps each group in sending order, and value() gives an empty list to an invoice
    // with none.
    QHash<int, QList<Purrepost>> purringer;
    Sporring p(data.db());
    p.setSql(purreSql);
    p.addLine(QStringLiteral("order by fakturanr, dato, purringnr"));
    p.open();
    for (; !p.eof(); p.next()) {
        const Purrepost post = lesPost(p);
        purringer[post.fakturanr] << post;
    }
    for (ForfaltFaktura& f : liste)
        f.purringer = purringer.value(f.fakturanr);
    return liste;
}

qint64 Purredokument::sumRest() const
{
    return summer(linjer, [](const Purrelinje& l) { return l.rest; });
}

qint64 Purredokument::sumGebyr() const
{
    // Includes each line's earlier fees as well as this letter's fee.
    return summer(linjer, [](const Purrelinje& l) { return l.gebyrer(); });
}

qint64 Purredokument::sumRente() const
{
    return summer(linjer, [](const Purrelinje& l) { return l.rente; });
}

Purreutvalg LagPurredokumenter(TData& data, const QList<ForfaltFaktura>& valgte, const PurreOppsett& oppsett,
                               const QDate& idag)
{
    Purreutvalg utvalg;
    // One deadline for every letter of this run, also used as the end day of the interest.
    const QDate frist = Purrefrist(idag, oppsett.frist);
    // The letters in the order of their customers as ticked, each customer's reminder before
    // its inkassovarsel.
    std::map<std::pair<int, int>, qsizetype> plass;
    // grupper holds the letters in first-seen order and arter holds their kinds at the same index;
    // plass only maps customer and kind to that index.
    QList<QList<const ForfaltFaktura*>> grupper;
    QList<Purreart> arter;
    for (const ForfaltFaktura& f : valgte) {
        // Each refused invoice gives one line in avvist and joins no letter.
        const NestePurring neste = NestePurringFor(f.forfall, f.tidligere(), idag, oppsett.karensdager);
        if (!neste.mulig) {
            utvalg.avvist << QStringLiteral("Faktura %1: %2").arg(f.fakturanr).arg(neste.hindring);
            continue;
        }
        const auto nokkel = std::make_pair(f.kundenr, static_cast<int>(neste.art));
        // try_emplace inserts only the first time a key is seen, storing the index the new group
        // will get: the first key gets 0, the next new key 1.
        auto [it, ny] = plass.try_emplace(nokkel, grupper.size());
        if (ny) {
            grupper.append(QList<const ForfaltFaktura*>());
            arter << neste.art;
        }
        grupper[it->second] << &f;
    }
    for (qsizetype g = 0; g < grupper.size(); ++g) {
        QList<const ForfaltFaktura*> fakturaer = grupper.at(g);
        // Within a letter the lines go by invoice number, whatever the order of ticking.
        std::sort(fakturaer.begin(), fakturaer.end(),
                  [](const ForfaltFaktura* a, const ForfaltFaktura* b) { return a->fakturanr < b->fakturanr; });
        Purredokument d;
        d.art = arter.at(g);
        d.dato = idag;
        d.frist = frist;
        d.kundenr = fakturaer.constFirst()->kundenr;
        // All invoices of a group share the customer number; the address is read for the
        // lowest-numbered one, falling back to that invoice's own.
        const Kundeadresse a = lesAdresse(data, *fakturaer.constFirst());
        d.kundenavn = a.navn;
        d.adresse = a.adresse;
        d.adresse2 = a.adresse2;
        d.poststed = a.poststed;
        bool gebyrTatt = false;
        for (const ForfaltFaktura* f : fakturaer) {
            Purrelinje l;
            l.fakturanr = f->fakturanr;
            l.fakturadato = f->fakturadato;
            l.forfall = f->forfall;
            l.rest = f->rest;
            // Every earlier fee of the invoice is claimed again on this line.
            for (const Purrepost& p : f->purringer)
                l.tidligereGebyr += p.gebyr;
            // At most one fee per letter, on the first invoice by number that GebyrTillatt
            // accepts: if 1003 may not carry one and 1007 may, 1007 carries it.
            if (!gebyrTatt && oppsett.tillattGebyr() > Belop(0) && GebyrTillatt(f->forfall, idag, f->tidligere())) {
                l.gebyr = oppsett.tillattGebyr().titusendeler();
                gebyrTatt = true;
            }
            if (oppsett.rente)
                l.rente = Forsinkelsesrente(Belop(f->rest), f->forfall, frist, oppsett.renter).titusendeler();
            d.linjer << l;
        }
        utvalg.dokumenter << d;
    }
    // The note is looked up only when interest was asked for and at least one letter was made.
    if (oppsett.rente && !utvalg.dokumenter.isEmpty())
        utvalg.rentemerknad = RentetabellMerknad(oppsett.renter, frist);
    return utvalg;
}

void RegistrerPurringer(TData& data, const QList<Purredokument>& dokumenter)
{
    // Opened before the first check, so a refusal at any line leaves the rows of earlier lines
    // uncommitted.
    Transaksjon t(data.db());
    for (const Purredokument& d : dokumenter) {
        for (const Purrelinje& l : d.linjer) {
            // Counted inside the transaction, so rows inserted earlier in this same call count
            // too.
            const int antall = antallPurringer(data, l.fakturanr);
            if (antall >= 2)
                throw std::invalid_argument(
                    QStringLiteral("Faktura %1 har fått purring og inkassovarsel; en tredje purring sendes ikke. "
                                   "Neste steg er inkasso.")
                        .arg(l.fakturanr)
                        .toStdString());
            // A list read before another reminder was stored must not record the same one twice.
            if (antall != (d.art == Purreart::Purring ? 0 : 1))
                throw std::invalid_argument(
                    QStringLiteral("Faktura %1 har fått en purring etter at listen ble lest. Ingen purringer er "
                                   "registrert; les listen på nytt.")
                        .arg(l.fakturanr)
                        .toStdString());
            // The rest stored is the one claimed on the letter: the rounded sum less payments.
            Sporring q(data.db());
            q.setSql(QStringLiteral("Insert into purring (fakturanr, art, dato, frist, gebyr, rente, rest) "
                                    "values (:f, :a, :d, :fr, :g, :r, :rest)"));
            q.bind(QStringLiteral(":f"), l.fakturanr);
            q.bind(QStringLiteral(":a"), static_cast<int>(d.art));
            q.bind(QStringLiteral(":d"), DatoTilSql(d.dato));
            q.bind(QStringLiteral(":fr"), DatoTilSql(d.frist));
            q.bind(QStringLiteral(":g"), l.gebyr);
            q.bind(QStringLiteral(":r"), l.rente);
            q.bind(QStringLiteral(":rest"), l.rest);
            q.exec();
        }
    }
    t.commit();
}

QStringList PurringerSomTekst(const QList<Purrepost>& purringer)
{
    QStringList linjer;
    // One line per reminder in the list's order, with amounts shown to two decimals.
    for (const Purrepost& p : purringer)
        linjer << QStringLiteral("%1 %2, frist %3: rest kr %4, gebyr kr %5, rente kr %6")
                      .arg(Purreartnavn(p.art), DatoTilTekst(p.dato), DatoTilTekst(p.frist),
                           BelopTilTekst(Belop(p.rest), 2), BelopTilTekst(Belop(p.gebyr), 2),
                           BelopTilTekst(Belop(p.rente), 2));
    return linjer;
}
