#include "mainwindow/listeuthenting.h"

#include "core/belop.h"
#include "core/beloptekst.h"
#include "core/datotekst.h"
#include "core/feltbelop.h"
#include "core/tdata.h"


namespace {

QString belopAv(const Sporring& q, const QString& felt)
{
    return BelopTilTekst(asBelop(q, felt), 2);
}

// Stored dates are zero-padded "yyyy-MM-dd"; older rows may lack the padding.
QString datotekstAv(const Sporring& q, const QString& felt)
{
    const QString s = q.asString(felt);
    if (s.isNull())
        return {};
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-')) {
        QString t;
        t.reserve(10);
        t.append(QStringView(s).mid(8, 2)).append(QLatin1Char('.'));
        t.append(QStringView(s).mid(5, 2)).append(QLatin1Char('.'));
        t.append(QStringView(s).left(4));
        return t;
    }
    return DatoTilTekst(SqlTilDato(s));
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
    q.setSql(QStringLiteral("Select * from adresser"));
    q.addLine(QStringLiteral("order by navn collate nb"));
    q.open();
    const QString navn = QStringLiteral("Navn"), nr = QStringLiteral("Kontonr"), adresse = QStringLiteral("Adresse"),
                  poststed = QStringLiteral("Poststed"), telefon = QStringLiteral("Telefon"),
                  epost = QStringLiteral("E-post");
    Listeutvalg utvalg { Listerader(KundelisteKolonner) };
    for (; !q.eof(); q.next()) {
        utvalg.rader.leggTilRad({ q.asString(navn), q.asString(nr), q.asString(adresse), q.asString(poststed),
                                  q.asString(telefon), q.asString(epost) },
                                Radmerke::Ingen, static_cast<int>(q.asInt(nr)));
    }
    utvalg.rader.komprimer();
    velg(utvalg, kontonr);
    return utvalg;
}

Listeutvalg HentVarerader(TData& data, int vareid)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select * from varedata order by varenr collate nb"));
    q.open();
    const QString vareidFelt = QStringLiteral("Vareid"), varenr = QStringLiteral("Varenr"),
                  varenavn = QStringLiteral("Varenavn"), utpris = QStringLiteral("Utpris"),
                  inaktiv = QStringLiteral("Inaktiv");
    Listeutvalg utvalg { Listerader(VarelisteKolonner) };
    for (; !q.eof(); q.next()) {
        const Radmerke merke = q.asBool(inaktiv) ? Radmerke::Inaktiv : Radmerke::Ingen;
        utvalg.rader.leggTilRad({ q.asString(varenr), q.asString(varenavn), belopAv(q, utpris) }, merke,
                                static_cast<int>(q.asInt(vareidFelt)));
    }
    utvalg.rader.komprimer();
    velg(utvalg, vareid);
    return utvalg;
}

QString Ordrelistesql(bool fakturaliste, Fakturafilter filter)
{
    QStringList linjer { QStringLiteral("Select *"), QStringLiteral("from ordre") };
    if (!fakturaliste) {
        linjer << QStringLiteral("where (fakturanr<1) or (fakturanr is null)") << QStringLiteral("order by ordrenr");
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
    q.setSql(Ordrelistesql(fakturaliste, filter));
    q.open();
    const QString ordrenrFelt = QStringLiteral("Ordrenr"), ordredato = QStringLiteral("Ordredato"),
                  fakturanr = QStringLiteral("Fakturanr"), fakturadato = QStringLiteral("Fakturadato"),
                  kundenr = QStringLiteral("Kundenr"), kundenavn = QStringLiteral("Kundenavn"),
                  netto = QStringLiteral("Netto"), mva = QStringLiteral("Mva"), brutto = QStringLiteral("Brutto"),
                  betalt = QStringLiteral("Betalt"), betbet = QStringLiteral("BetBet");
    Listeutvalg utvalg { Listerader(OrdrelisteKolonner) };
    for (; !q.eof(); q.next()) {
        Radmerke merke = Radmerke::Ingen;
        QString nr;
        QString dato;
        if (fakturaliste) {
            nr = q.asString(fakturanr);
            dato = datotekstAv(q, fakturadato);
            merke = Fakturamerke(q.asBool(betalt), q.asDate(fakturadato), static_cast<int>(q.asInt(betbet)), idag);
        } else {
            nr = q.asString(ordrenrFelt);
            dato = datotekstAv(q, ordredato);
        }
        utvalg.rader.leggTilRad({ nr, dato, q.asString(kundenr), q.asString(kundenavn), belopAv(q, netto),
                                  belopAv(q, mva), belopAv(q, brutto) },
                                merke, static_cast<int>(q.asInt(ordrenrFelt)));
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
