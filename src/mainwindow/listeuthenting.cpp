#include "mainwindow/listeuthenting.h"

#include "core/belop.h"
#include "core/feltbelop.h"
#include "core/tdata.h"
#include "platform/sporring.h"

namespace {

void leggTilDato(Listerader& rader, const QDate& dato)
{
    if (dato.isValid())
        rader.leggTilDato(dato.year(), dato.month(), dato.day());
    else
        rader.leggTilNull();
}

void leggTilHeltall(Listerader& rader, const Sporring& q, const QString& felt)
{
    if (q.isNull(felt))
        rader.leggTilNull();
    else
        rader.leggTilTall(q.asInt(felt));
}

void velg(Listeutvalg& utvalg, int id)
{
    utvalg.valgt = id != 0 ? utvalg.rader.finnId(id) : -1;
    if (utvalg.valgt < 0 && !utvalg.rader.tom())
        utvalg.valgt = 0;
}

} // namespace

Listeutvalg HentKunderader(TData& data, int kontonr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select Navn, Kontonr, Adresse, Poststed, Telefon, \"E-post\" from adresser"));
    // Customers of the same name in one order from one showing to the next.
    q.addLine(QStringLiteral("order by navn collate nb, kontonr"));
    q.open();
    const QString navn = QStringLiteral("Navn"), nr = QStringLiteral("Kontonr"), adresse = QStringLiteral("Adresse"),
                  poststed = QStringLiteral("Poststed"), telefon = QStringLiteral("Telefon"),
                  epost = QStringLiteral("E-post");
    Listeutvalg utvalg { Listerader({ Kolonnetype::Tekst, Kolonnetype::Heltall, Kolonnetype::Tekst, Kolonnetype::Tekst,
                                      Kolonnetype::Tekst, Kolonnetype::Tekst }) };
    for (; !q.eof(); q.next()) {
        utvalg.rader.leggTilTekst(q.asString(navn));
        const qint64 kunde = q.asInt(nr);
        if (q.isNull(nr))
            utvalg.rader.leggTilNull();
        else
            utvalg.rader.leggTilTall(kunde);
        utvalg.rader.leggTilTekst(q.asString(adresse));
        utvalg.rader.leggTilTekst(q.asString(poststed));
        utvalg.rader.leggTilTekst(q.asString(telefon));
        utvalg.rader.leggTilTekst(q.asString(epost));
        utvalg.rader.avsluttRad(Radmerke::Ingen, static_cast<int>(kunde));
    }
    utvalg.rader.komprimer();
    velg(utvalg, kontonr);
    return utvalg;
}

Listeutvalg HentVarerader(TData& data, int vareid)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select Vareid, Varenr, Varenavn, Utpris, Inaktiv from varedata order by varenr collate nb"));
    q.open();
    const QString vareidFelt = QStringLiteral("Vareid"), varenr = QStringLiteral("Varenr"),
                  varenavn = QStringLiteral("Varenavn"), utpris = QStringLiteral("Utpris"),
                  inaktiv = QStringLiteral("Inaktiv");
    Listeutvalg utvalg { Listerader({ Kolonnetype::Tekst, Kolonnetype::Tekst, Kolonnetype::Belop }) };
    for (; !q.eof(); q.next()) {
        utvalg.rader.leggTilTekst(q.asString(varenr));
        utvalg.rader.leggTilTekst(q.asString(varenavn));
        utvalg.rader.leggTilTall(asBelop(q, utpris).titusendeler());
        utvalg.rader.avsluttRad(q.asBool(inaktiv) ? Radmerke::Inaktiv : Radmerke::Ingen,
                                static_cast<int>(q.asInt(vareidFelt)));
    }
    utvalg.rader.komprimer();
    velg(utvalg, vareid);
    return utvalg;
}

namespace {

// `ordreorden` is the order clause of the order view.
QString ordrelistesql(const QString& kolonner, bool fakturaliste, Fakturafilter filter,
                      const QString& ordreorden = QStringLiteral("order by ordrenr"))
{
    QStringList linjer { QStringLiteral("Select ") + kolonner, QStringLiteral("from ordre") };
    if (!fakturaliste) {
        linjer << QStringLiteral("where (fakturanr<1) or (fakturanr is null)") << ordreorden;
        return linjer.join(QLatin1Char('\n'));
    }
    linjer << QStringLiteral("where (fakturanr>0)");
    switch (filter) {
    case Fakturafilter::Ubetalte:
        linjer << QStringLiteral("and (betalt IS NOT 1) and (kreditert IS NOT 1) and (kreditnota IS NOT 1)");
        break;
    case Fakturafilter::Betalte:
        linjer << QStringLiteral("and (betalt=1) and (kreditert IS NOT 1) and (kreditnota IS NOT 1)");
        break;
    case Fakturafilter::Krediterte:
        linjer << QStringLiteral("and (kreditert=1)");
        break;
    case Fakturafilter::Kreditnota:
        linjer << QStringLiteral("and (kreditnota=1)");
        break;
    case Fakturafilter::Alle:
        break;
    }
    linjer << QStringLiteral("order by fakturanr");
    return linjer.join(QLatin1Char('\n'));
}

} // namespace

QString Ordrelistesql(bool fakturaliste, Fakturafilter filter)
{
    return ordrelistesql(QStringLiteral("*"), fakturaliste, filter);
}

QString Ordrelistesporring(bool fakturaliste, Fakturafilter filter)
{
    if (fakturaliste)
        return ordrelistesql(QStringLiteral("Fakturanr, Fakturadato, Kundenr, Kundenavn, Netto, Mva, Brutto, Ordrenr, "
                                            "Betalt, BetBet"),
                             fakturaliste, filter);
    // The orders are few among many invoices: found through the invoice-number index and then
    // sorted, rather than every document read in order-number order ("+" keeps the engine from
    // choosing the latter for the sake of the order). The order is the same.
    return ordrelistesql(QStringLiteral("Ordrenr, Ordredato, Kundenr, Kundenavn, Netto, Mva, Brutto"), fakturaliste,
                         filter, QStringLiteral("order by +ordrenr"));
}

Radmerke Fakturamerke(bool betalt, const QDate& fakturadato, int betbet, const QDate& idag)
{
    if (betalt)
        return Radmerke::Betalt;
    // An invoice without a date has no terms to be past.
    if (fakturadato.isValid() && idag > fakturadato.addDays(betbet))
        return Radmerke::Forfalt;
    return Radmerke::Ingen;
}

Listeutvalg HentOrdrerader(TData& data, bool fakturaliste, Fakturafilter filter, int ordrenr,
                           const QDate& idag)
{
    Sporring q(data.db());
    q.setSql(Ordrelistesporring(fakturaliste, filter));
    q.open();
    const QString ordrenrFelt = QStringLiteral("Ordrenr"), ordredato = QStringLiteral("Ordredato"),
                  fakturanr = QStringLiteral("Fakturanr"), fakturadato = QStringLiteral("Fakturadato"),
                  kundenr = QStringLiteral("Kundenr"), kundenavn = QStringLiteral("Kundenavn"),
                  netto = QStringLiteral("Netto"), mva = QStringLiteral("Mva"), brutto = QStringLiteral("Brutto"),
                  betalt = QStringLiteral("Betalt"), betbet = QStringLiteral("BetBet");
    Listeutvalg utvalg { Listerader({ Kolonnetype::Heltall, Kolonnetype::Dato, Kolonnetype::Heltall,
                                      Kolonnetype::Tekst, Kolonnetype::Belop, Kolonnetype::Belop,
                                      Kolonnetype::Belop }) };
    // Read in the order of the statement's columns, which is the order the lookup learns.
    for (; !q.eof(); q.next()) {
        Radmerke merke = Radmerke::Ingen;
        if (fakturaliste) {
            leggTilHeltall(utvalg.rader, q, fakturanr);
            const QDate dato = q.asDate(fakturadato);
            leggTilDato(utvalg.rader, dato);
            leggTilHeltall(utvalg.rader, q, kundenr);
            utvalg.rader.leggTilTekst(q.asString(kundenavn));
            utvalg.rader.leggTilTall(q.asTitusendeler(netto));
            utvalg.rader.leggTilTall(q.asTitusendeler(mva));
            utvalg.rader.leggTilTall(q.asTitusendeler(brutto));
            const int id = static_cast<int>(q.asInt(ordrenrFelt));
            merke = Fakturamerke(q.asBool(betalt), dato, static_cast<int>(q.asInt(betbet)), idag);
            utvalg.rader.avsluttRad(merke, id);
        } else {
            const qint64 nr = q.asInt(ordrenrFelt);
            utvalg.rader.leggTilTall(nr);
            leggTilDato(utvalg.rader, q.asDate(ordredato));
            leggTilHeltall(utvalg.rader, q, kundenr);
            utvalg.rader.leggTilTekst(q.asString(kundenavn));
            utvalg.rader.leggTilTall(q.asTitusendeler(netto));
            utvalg.rader.leggTilTall(q.asTitusendeler(mva));
            utvalg.rader.leggTilTall(q.asTitusendeler(brutto));
            utvalg.rader.avsluttRad(merke, static_cast<int>(nr));
        }
    }
    utvalg.rader.komprimer();
    velg(utvalg, ordrenr);
    return utvalg;
}

int OrdrenrForFaktura(TData& data, int fakturanr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("select ordrenr from ordre where fakturanr = :nr order by ordrenr"));
    q.bind(QStringLiteral(":nr"), fakturanr);
    q.open();
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("ordrenr")));
}
