#include "mainwindow/listeuthenting.h"

#include "core/feltbelop.h"
#include "core/tdata.h"
#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "platform/norskrekkefolge.h"
#include "platform/sporring.h"

namespace {

void leggTilDato(Listerader& rader, const QDate& dato)
{
    if (dato.isValid()) {
        // One conversion from the day number, where year(), month() and day() make one each.
        int ar = 0, maned = 0, dag = 0;
        dato.getDate(&ar, &maned, &dag);
        rader.leggTilDato(ar, maned, dag);
    } else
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
    // Only names and numbers are read and sorted up front; the rest of a row is read when it is
    // shown. The index on the names gives equal names side by side, each run in number order,
    // so only the different names need the Norwegian order, which is sorted here: the engine
    // would ask the collation at every comparison of every row.
    struct Navnerekke {
        QByteArray utf8;
        bool null = false;
        int forste = 0; // of the numbers
        int antall = 0;
    };
    // A name is compared with the one before it as the engine's bytes, and becomes a QString
    // only when it begins a run of its own, for the sorting.
    QVector<Navnerekke> rekker;
    QVector<int> numre;
    qsizetype byte = 0;
    {
        Sporring q(data.db());
        q.setSql(Kundelistesporring());
        const QString navnFelt = QStringLiteral("Navn"), nr = QStringLiteral("Kontonr");
        for (q.open(); !q.eof(); q.next()) {
            const bool null = q.isNull(navnFelt);
            const QByteArrayView navn = q.asUtf8(navnFelt);
            if (rekker.isEmpty() || rekker.last().null != null || rekker.last().utf8 != navn)
                rekker.append({ navn.toByteArray(), null, static_cast<int>(numre.size()), 0 });
            ++rekker.last().antall;
            byte += navn.size();
            numre.append(static_cast<int>(q.asInt(nr)));
        }
    }
    // The sorting reads the names where they lie.
    QStringList tekster;
    tekster.reserve(rekker.size());
    QVector<Ordningstekst> navnene;
    navnene.reserve(rekker.size());
    for (int i = 0; i < rekker.size(); ++i) {
        tekster.append(rekker.at(i).null ? QString() : QString::fromUtf8(rekker.at(i).utf8));
        navnene.append({ tekster.last(), rekker.at(i).null, i });
    }
    Listerader rader({ Kolonnetype::Tekst, Kolonnetype::Heltall });
    rader.reserver(static_cast<int>(numre.size()), byte);
    for (const int i : norskRekkefolge(navnene)) {
        const Navnerekke& rekke = rekker.at(i);
        for (int n = rekke.forste; n < rekke.forste + rekke.antall; ++n) {
            rader.leggTilTekstUtf8(rekke.utf8);
            rader.leggTilTall(numre.at(n));
            rader.avsluttRad(Radmerke::Ingen, numre.at(n));
        }
    }
    Listeutvalg utvalg { std::move(rader) };
    utvalg.etterleser = [&data](const QVector<int>& ider) { return LesKundedetaljer(data, ider); };
    velg(utvalg, kontonr);
    return utvalg;
}

QString Kundelistesporring()
{
    return QStringLiteral("Select Navn, Kontonr from adresser order by navn, kontonr");
}

QVector<QStringList> LesKundedetaljer(TData& data, const QVector<int>& kontonumre)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select Adresse, Poststed, Telefon, \"E-post\" from adresser where Kontonr = :nr"));
    const QString nr = QStringLiteral(":nr"), adresse = QStringLiteral("Adresse"),
                  poststed = QStringLiteral("Poststed"), telefon = QStringLiteral("Telefon"),
                  epost = QStringLiteral("E-post");
    QVector<QStringList> rader;
    rader.reserve(kontonumre.size());
    for (const int kontonr : kontonumre) {
        q.close();
        q.bind(nr, kontonr);
        q.open();
        // A customer deleted since the list was read shows only its name and number.
        if (q.eof())
            rader.append(QStringList());
        else
            rader.append({ q.asString(adresse), q.asString(poststed), q.asString(telefon), q.asString(epost) });
    }
    return rader;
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
        // The payments through betaling's index on the invoice number, row by row: the list's
        // own plan over ordre stays as it is, and a folder without payments pays one probe a row.
        return ordrelistesql(QStringLiteral("Fakturanr, Fakturadato, Kundenr, Kundenavn, Netto, Mva, Brutto, Ordrenr, "
                                            "Betalt, BetBet, (Select sum(b.Kroner) from betaling b "
                                            "where b.Fakturanr = ordre.Fakturanr) as Innbetalt, "
                                            "(Select max(u.Tidspunkt) from utsendelse u where u.Fakturanr = ordre.Fakturanr) as Sendt"),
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
                  betalt = QStringLiteral("Betalt"), betbet = QStringLiteral("BetBet"),
                  innbetalt = QStringLiteral("Innbetalt"), sendt = QStringLiteral("Sendt");
    QVector<Kolonnetype> typer { Kolonnetype::Heltall, Kolonnetype::Dato,  Kolonnetype::Heltall, Kolonnetype::Tekst,
                                 Kolonnetype::Belop,   Kolonnetype::Belop, Kolonnetype::Belop };
    if (fakturaliste)
        // An invoice without payments shows nothing paid rather than "0,00".
        typer << Kolonnetype::Dato << Kolonnetype::Heltall << Kolonnetype::Tekst << Kolonnetype::Dato;
    Listeutvalg utvalg { Listerader(typer) };
    // Read in the order of the statement's columns, which is the order the lookup learns.
    for (; !q.eof(); q.next()) {
        Radmerke merke = Radmerke::Ingen;
        if (fakturaliste) {
            leggTilHeltall(utvalg.rader, q, fakturanr);
            const QDate dato = q.asDate(fakturadato);
            leggTilDato(utvalg.rader, dato);
            leggTilHeltall(utvalg.rader, q, kundenr);
            utvalg.rader.leggTilTekstUtf8(q.asUtf8(kundenavn));
            utvalg.rader.leggTilTall(q.asTitusendeler(netto));
            utvalg.rader.leggTilTall(q.asTitusendeler(mva));
            utvalg.rader.leggTilTall(q.asTitusendeler(brutto));
            const int id = static_cast<int>(q.asInt(ordrenrFelt));
            const int terminer = static_cast<int>(q.asInt(betbet));
            merke = Fakturamerke(q.asBool(betalt), dato, terminer, idag);
            // From the invoice date and terms already read, as the mark is, so the list reads
            // no column more and the days agree with the mark.
            const QDate forfall = dato.isValid() ? dato.addDays(terminer) : QDate();
            leggTilDato(utvalg.rader, forfall);
            if (merke == Radmerke::Forfalt)
                utvalg.rader.leggTilTall(forfall.daysTo(idag));
            else
                utvalg.rader.leggTilNull();
            if (q.isNull(innbetalt))
                utvalg.rader.leggTilNull();
            else
                utvalg.rader.leggTilTekst(BelopTilTekst(Belop(q.asTitusendeler(innbetalt)), 2));
            // The day of the latest e-mail, kept to the second as "yyyy-MM-ddTHH:mm:ss".
            leggTilDato(utvalg.rader, q.asDate(sendt));
            utvalg.rader.avsluttRad(merke, id);
        } else {
            const qint64 nr = q.asInt(ordrenrFelt);
            utvalg.rader.leggTilTall(nr);
            leggTilDato(utvalg.rader, q.asDate(ordredato));
            leggTilHeltall(utvalg.rader, q, kundenr);
            utvalg.rader.leggTilTekstUtf8(q.asUtf8(kundenavn));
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


