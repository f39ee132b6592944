/*
 * Reads and writes order documents, with an order row and its lines, through the shared tables and
 * the shared query of TData. It also hands out the next order and invoice numbers and looks up
 * customers and products. Money and quantity fields are stored as the integer from titusendeler()
 * and read back through Belop(asInt), so a value makes the round trip unchanged. The functions
 * that run a Query1 statement close Query1 before they use it and again when done. Stores go
 * through a Transaksjon, and the table edits are cancelled before an exception is passed on.
 */
#include "orders/ordrelagring.h"

#include "core/datotekst.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/transaksjon.h"
#include "registers/kunderegister.h"
#include "registers/vareregister.h"

#include <QStringLiteral>

namespace {

// Runs a one-value SELECT on the shared Query1 and gives 0 when no row comes back. A NULL result,
// such as max() over an empty table, also gives 0, because a null QVariant converts to 0. Query1
// is closed afterwards so the next user finds it closed.
qint64 enVerdi(TData& data, const QString& sql)
{
    Sporring& q = data.Query1;
    q.close();
    q.setSql(sql);
    q.open();
    const qint64 verdi = q.eof() ? 0 : q.value(0).toLongLong();
    q.close();
    return verdi;
}

// Reads an integer column as a Belop. It is the reverse of the titusendeler() values written by
// skrivHode and skrivLinje.
Belop belop(const Feltleser& f, const QString& felt)
{
    return Belop(f.asInt(felt));
}

// Fills the current row of the order table, which must already be in edit or append mode. The
// caller posts it.
void skrivHode(Tabell& o, const Ordrehode& h, int fakturanr, const QDate& fakturadato)
{
    o.setValue(QStringLiteral("Ordredato"), h.ordredato);
    o.setValue(QStringLiteral("Selger"), h.selger);
    o.setValue(QStringLiteral("Levdato"), h.levdato);
    o.setValue(QStringLiteral("Pakkenr"), h.pakkenr);
    o.setValue(QStringLiteral("kundenr"), h.kundenr);
    o.setValue(QStringLiteral("Kundenavn"), h.kundenavn);
    o.setValue(QStringLiteral("KundeAdresse"), h.kundeadresse);
    o.setValue(QStringLiteral("KundeAdresse2"), h.kundeadresse2);
    o.setValue(QStringLiteral("Kundepoststed"), h.kundepoststed);
    o.setValue(QStringLiteral("DeresRef"), h.deresref);
    o.setValue(QStringLiteral("mvafri"), h.summer.mvafri.titusendeler());
    o.setValue(QStringLiteral("Netto"), h.summer.netto.titusendeler());
    o.setValue(QStringLiteral("Mva"), h.summer.mva.titusendeler());
    o.setValue(QStringLiteral("Brutto"), h.summer.brutto.titusendeler());
    o.setValue(QStringLiteral("fakturanr"), fakturanr);
    // Without a valid invoice date the column is written as NULL, not as an invalid date.
    o.setValue(QStringLiteral("fakturadato"), fakturadato.isValid() ? QVariant(fakturadato) : QVariant());
    o.setValue(QStringLiteral("betalt"), h.betalt);
    o.setValue(QStringLiteral("betbet"), h.betbet);
    // The due date is the invoice date plus betbet days. For example, 01.03 with betbet 14 gives
    // 15.03. Without an invoice date the forfall column is not written at all.
    if (fakturadato.isValid())
        o.setValue(QStringLiteral("forfall"), fakturadato.addDays(h.betbet));
}

// Appends and posts one line row for the given order number. The line's own number is not set
// here, so the rows keep the order in which they are appended.
void skrivLinje(Tabell& t, int ordrenr, const ROlinje& l)
{
    t.append();
    t.setValue(QStringLiteral("Ordrenr"), ordrenr);
    t.setValue(QStringLiteral("vareid"), l.vareid);
    t.setValue(QStringLiteral("varenr"), l.varenr);
    t.setValue(QStringLiteral("Beskrivelse"), l.beskrivelse);
    t.setValue(QStringLiteral("antall"), l.antall.titusendeler());
    t.setValue(QStringLiteral("enhet"), l.enhet);
    t.setValue(QStringLiteral("Pris"), l.pris.titusendeler());
    t.setValue(QStringLiteral("rabatt"), l.rabatt.titusendeler());
    t.setValue(QStringLiteral("mva"), l.mva.titusendeler());
    t.setValue(QStringLiteral("Kostpris"), l.kostpris.titusendeler());
    t.post();
}

} // namespace

// Positions the shared order table on the row and copies the header from it. It then reads the
// lines through Query1 in linjenr order, so they come back in the order LagreOrdre wrote them.
std::optional<Ordredokument> LesOrdre(TData& data, int ordrenr)
{
    Tabell& o = data.Ordre;
    if (!o.locate(ordrenr))
        return std::nullopt;
    Ordredokument d;
    Ordrehode& h = d.hode;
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
    h.summer = { belop(o, QStringLiteral("MvaFri")), belop(o, QStringLiteral("Netto")),
                 belop(o, QStringLiteral("Mva")), belop(o, QStringLiteral("Brutto")) };
    h.fakturanr = static_cast<int>(o.asInt(QStringLiteral("Fakturanr")));
    // The header holds the invoice date as text, the same text LagreOrdre parses back with
    // TekstTilDato.
    h.fakturadato = DatoTilTekst(o.asDate(QStringLiteral("Fakturadato")));
    h.betalt = o.asBool(QStringLiteral("Betalt"));
    h.betbet = static_cast<int>(o.asInt(QStringLiteral("BetBet")));
    h.forfall = o.asDate(QStringLiteral("Forfall"));
    h.kreditert = o.asBool(QStringLiteral("Kreditert"));
    h.kreditnota = o.asBool(QStringLiteral("Kreditnota"));

    // Query1 is closed first because it may still be open from an earlier statement.
    Sporring& q = data.Query1;
    q.close();
    q.setSql(QStringLiteral("Select * from ordrelinjer where ordrenr=%1 order by linjenr").arg(ordrenr));
    for (q.open(); !q.eof(); q.next()) {
        ROlinje l;
        l.vareid = static_cast<int>(q.asInt(QStringLiteral("vareid")));
        l.varenr = q.asString(QStringLiteral("varenr"));
        l.beskrivelse = q.asString(QStringLiteral("Beskrivelse"));
        l.antall = belop(q, QStringLiteral("antall"));
        l.enhet = q.asString(QStringLiteral("enhet"));
        l.pris = belop(q, QStringLiteral("Pris"));
        l.rabatt = belop(q, QStringLiteral("rabatt"));
        l.mva = belop(q, QStringLiteral("mva"));
        l.kostpris = belop(q, QStringLiteral("Kostpris"));
        // The line's net amount is not a column. It is worked out again from quantity, price and
        // discount.
        l.netto = LinjeNetto(l.antall, l.pris, l.rabatt);
        d.linjer.append(l);
    }
    q.close();
    return d;
}

int NesteFakturanr(TData& data)
{
    const qint64 hoyeste = enVerdi(data, QStringLiteral("Select max(fakturanr) from ordre"));
    // The highest stored number plus one, never below 1. For example, an empty table gives 0 + 1 =
    // 1, and a highest of 41 gives 42.
    return static_cast<int>(std::max<qint64>(hoyeste + 1, 1));
}

int NesteOrdrenr(TData& data)
{
    const qint64 hoyeste = enVerdi(data, QStringLiteral("Select max(ordrenr) from ordre"));
    return static_cast<int>(std::max<qint64>(hoyeste + 1, 1));
}

int TolkForsteFakturanr(const std::optional<QString>& svar)
{
    bool ok = false;
    // A cancel (nullopt) becomes the text "1". For example, " 1000 " gives 1000, "abc" gives 1,
    // and "0" gives 0.
    const int n = svar.value_or(QStringLiteral("1")).trimmed().toInt(&ok);
    return ok ? n : 1;
}

Lagringsresultat LagreOrdre(TData& data, const Ordrehode& hode, const QVector<ROlinje>& linjer,
                            const Fakturering& fakturering)
{
    // The invoice date is settled before the transaction opens. An unparsable date therefore
    // throws before anything is written. An empty text leaves the date null.
    QDate fakturadato;
    if (fakturering.fakturer) {
        fakturadato = fakturering.fakturadato;
    } else if (!hode.fakturadato.trimmed().isEmpty()) {
        fakturadato = TekstTilDato(hode.fakturadato);
        if (!fakturadato.isValid())
            throw UgyldigFakturadato();
    }

    Tabell& o = data.Ordre;
    Transaksjon transaksjon(data.db());
    try {
        Lagringsresultat r;
        // Only a number of 1 or more that finds its row is edited in place. Any other number gets
        // a new row.
        if (hode.ordrenr >= 1 && o.locate(hode.ordrenr)) {
            r.ordrenr = hode.ordrenr;
            o.edit();
        } else {
            // A document whose row has gone keeps its number rather than taking a new one.
            r.ordrenr = hode.ordrenr >= 1 ? hode.ordrenr : NesteOrdrenr(data);
            o.append();
            o.setValue(QStringLiteral("ordrenr"), r.ordrenr);
        }
        // A store without invoicing keeps the invoice number the header already has, which may be
        // 0.
        r.fakturanr = hode.fakturanr;
        if (fakturering.fakturer) {
            r.fakturanr = NesteFakturanr(data);
            // A result of 1 means no invoice has a number yet, so the chosen first number is used
            // instead. With invoices up to 1050 stored, the result is 1051.
            if (r.fakturanr == 1)
                r.fakturanr = fakturering.forsteNummer;
        }
        skrivHode(o, hode, r.fakturanr, fakturadato);
        o.post();
        // The due date is reported only when there is an invoice date, otherwise it stays null.
        if (fakturadato.isValid())
            r.forfall = fakturadato.addDays(hode.betbet);

        Sporring& q = data.Query1;
        q.close();
        // All of the document's old lines are deleted and every line is written again. This makes
        // the stored lines match the vector exactly, including removed and reordered lines.
        q.setSql(QStringLiteral("Delete from ordrelinjer where ordrenr=%1").arg(r.ordrenr));
        q.exec();
        for (const ROlinje& l : linjer)
            skrivLinje(data.Ordrelinjer, r.ordrenr, l);
        transaksjon.commit();
        return r;
    } catch (...) {
        // The transaction rolls back; the table objects forget the half-written rows.
        o.cancel();
        data.Ordrelinjer.cancel();
        throw;
    }
}

std::optional<Kundeinfo> FinnKunde(TData& data, int kontonr)
{
    Tabell& a = data.Adresser;
    if (!a.locate(kontonr))
        return std::nullopt;
    return Kundeinfo { a.asString(QStringLiteral("Navn")), a.asString(QStringLiteral("Adresse")),
                       a.asString(QStringLiteral("Adresse2")), a.asString(QStringLiteral("Poststed")),
                       static_cast<int>(a.asInt(QStringLiteral("Betbet"))) };
}

std::optional<Vareinfo> FinnVare(TData& data, const QString& varenr)
{
    Sporring& q = data.Query1;
    q.close();
    // upper() on the column and toUpper() on the trimmed parameter make the match ignore case. For
    // example, " ab-1" finds "AB-1".
    q.setSql(QStringLiteral("Select * from varedata where upper(varenr) = :varenr"));
    q.bind(QStringLiteral(":varenr"), varenr.trimmed().toUpper());
    q.open();
    std::optional<Vareinfo> funnet;
    // Only the first row that matches is read.
    if (!q.eof()) {
        Vareinfo v;
        v.vareid = static_cast<int>(q.asInt(QStringLiteral("vareid")));
        v.varenr = q.asString(QStringLiteral("varenr"));
        v.varenavn = q.asString(QStringLiteral("varenavn"));
        v.enhet = q.asString(QStringLiteral("enhet"));
        v.utpris = belop(q, QStringLiteral("utpris"));
        // The cost price is the purchase price plus the costs.
        v.kostpris = belop(q, QStringLiteral("innpris")) + belop(q, QStringLiteral("kostnader"));
        v.mvakode = static_cast<int>(q.asInt(QStringLiteral("mvakode")));
        funnet = v;
    }
    q.close();
    return funnet;
}

Belop VarensMvaSats(int mvakode)
{
    // With no VAT codes cached, the rate is 0. Otherwise FinnMvakode chooses the entry that is
    // read.
    if (Mvakodeliste.isEmpty())
        return Belop(0);
    return Mvakodeliste[FinnMvakode(mvakode)].mva;
}

void OpprettKunde(TData& data, const Kundefelt& kunde)
{
    Transaksjon transaksjon(data.db());
    try {
        // The customer register does the write. An exception skips commit, cancels the pending
        // address row and is thrown on.
        LagreNyKunde(data, kunde);
        transaksjon.commit();
    } catch (...) {
        data.Adresser.cancel();
        throw;
    }
}

QString OpprettVare(TData& data, const Varefelt& vare)
{
    Transaksjon transaksjon(data.db());
    try {
        LagreNyVare(data, vare);
        transaksjon.commit();
    } catch (...) {
        data.Varedata.cancel();
        throw;
    }
    // Gives the product number in the form the register stores it, so the caller can look the
    // product up again.
    return NormalisertVarenr(vare.varenr);
}
