#include "mainwindow/listeuthenting.h"

#include "core/belop.h"
#include "core/beloptekst.h"
#include "core/datotekst.h"
#include "core/tdata.h"

#include <QVariant>

namespace {

QString tekstAv(const QVariant& v)
{
    if (v.isNull())
        return {};
    return v.toString();
}

qint64 heltallAv(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

QString belopAv(const QVariant& v)
{
    return BelopTilTekst(Belop(heltallAv(v)), 2);
}

// Stored dates are zero-padded "yyyy-MM-dd"; older rows may lack the padding.
QDate datoAv(const QVariant& v)
{
    if (v.isNull())
        return {};
    return SqlTilDato(v.toString().left(10));
}

QString datotekstAv(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString s = v.toString();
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

// Column positions looked up once per load, so that rows are read without name lookups.
struct Kolonner {
    explicit Kolonner(const Sporring& q, std::initializer_list<const char*> navn)
    {
        for (const char* n : navn)
            indeks.append(q.fieldIndex(QString::fromLatin1(n)));
    }
    QVariant operator()(const Sporring& q, int i) const { return q.value(indeks.at(i)); }
    QVector<int> indeks;
};

void velg(Listeutvalg& utvalg, int id)
{
    utvalg.valgt = id != 0 ? utvalg.rader.finnId(id) : -1;
    if (utvalg.valgt < 0 && !utvalg.rader.tom())
        utvalg.valgt = 0;
}

} // namespace

Listeutvalg HentKunderader(TData& data, int kontonr)
{
    Sporring& q = data.Query1;
    q.close();
    q.setSql(QStringLiteral("Select * from adresser"));
    q.addLine(QStringLiteral("order by navn collate nb"));
    q.open();
    const Kolonner k(q, { "Navn", "Kontonr", "Adresse", "Poststed", "Telefon", "E-post" });
    Listeutvalg utvalg { Listerader(KundelisteKolonner) };
    for (; !q.eof(); q.next()) {
        const QVariant nr = k(q, 1);
        utvalg.rader.leggTilRad({ tekstAv(k(q, 0)), tekstAv(nr), tekstAv(k(q, 2)), tekstAv(k(q, 3)),
                                  tekstAv(k(q, 4)), tekstAv(k(q, 5)) },
                                Radmerke::Ingen, static_cast<int>(heltallAv(nr)));
    }
    utvalg.rader.komprimer();
    velg(utvalg, kontonr);
    return utvalg;
}

Listeutvalg HentVarerader(TData& data, int vareid)
{
    Sporring& q = data.Query1;
    q.close();
    q.setSql(QStringLiteral("Select * from varedata order by varenr collate nb"));
    q.open();
    const Kolonner k(q, { "Vareid", "Varenr", "Varenavn", "Utpris", "Inaktiv" });
    Listeutvalg utvalg { Listerader(VarelisteKolonner) };
    for (; !q.eof(); q.next()) {
        const Radmerke merke = heltallAv(k(q, 4)) != 0 ? Radmerke::Inaktiv : Radmerke::Ingen;
        utvalg.rader.leggTilRad({ tekstAv(k(q, 1)), tekstAv(k(q, 2)), belopAv(k(q, 3)) }, merke,
                                static_cast<int>(heltallAv(k(q, 0))));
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
    Sporring& q = data.Query1;
    q.close();
    q.setSql(Ordrelistesql(fakturaliste, filter));
    q.open();
    const Kolonner k(q, { "Ordrenr", "Ordredato", "Fakturanr", "Fakturadato", "Kundenr", "Kundenavn", "Netto",
                          "Mva", "Brutto", "Betalt", "BetBet" });
    Listeutvalg utvalg { Listerader(OrdrelisteKolonner) };
    for (; !q.eof(); q.next()) {
        const QVariant ordrenrFelt = k(q, 0);
        Radmerke merke = Radmerke::Ingen;
        QString nr;
        QString dato;
        if (fakturaliste) {
            nr = tekstAv(k(q, 2));
            const QVariant fakturadato = k(q, 3);
            dato = datotekstAv(fakturadato);
            merke = Fakturamerke(heltallAv(k(q, 9)) != 0, datoAv(fakturadato),
                                 static_cast<int>(heltallAv(k(q, 10))), idag);
        } else {
            nr = tekstAv(ordrenrFelt);
            dato = datotekstAv(k(q, 1));
        }
        utvalg.rader.leggTilRad({ nr, dato, tekstAv(k(q, 4)), tekstAv(k(q, 5)), belopAv(k(q, 6)), belopAv(k(q, 7)),
                                  belopAv(k(q, 8)) },
                                merke, static_cast<int>(heltallAv(ordrenrFelt)));
    }
    utvalg.rader.komprimer();
    velg(utvalg, ordrenr);
    return utvalg;
}
