#include "orders/dokumentsok.h"

#include "core/feltbelop.h"
#include "core/tdata.h"
#include "platform/sporring.h"

Sokekriterier TolkSokeord(const QString& tekst)
{
    const QString trimmet = tekst.trimmed();
    bool ok = false;
    const int nummer = trimmet.toInt(&ok);
    return { trimmet.toUpper(), ok && nummer > 0 ? nummer : 0 };
}

QString LikeMonster(const QString& ord)
{
    QString monster;
    monster.reserve(ord.size() + 2);
    monster += QLatin1Char('%');
    for (const QChar c : ord) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            monster += QLatin1Char('\\');
        monster += c;
    }
    monster += QLatin1Char('%');
    return monster;
}

Dokumentmerke MerkeFor(bool betalt, int fakturanr, const QDate& fakturadato, int betbet,
                       const QDate& idag)
{
    if (betalt)
        return Dokumentmerke::Betalt;
    if (fakturanr >= 1 && fakturadato.isValid() && fakturadato.addDays(betbet) < idag)
        return Dokumentmerke::Forfalt;
    return Dokumentmerke::Ingen;
}

Dokumentvisning VisningFor(const Dokumenttreff& treff)
{
    if (treff.fakturanr < 1)
        return Dokumentvisning::Ordrer;
    if (treff.betalt || treff.kreditert || treff.kreditnota)
        return Dokumentvisning::AlleFakturaer;
    return Dokumentvisning::UbetalteFakturaer;
}

QList<Dokumenttreff> SokDokumenter(TData& data, const QString& tekst, const QDate& idag)
{
    const Sokekriterier k = TolkSokeord(tekst);
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select fakturanr, fakturadato, ordrenr, kundenr, kundenavn, netto, mva, brutto, "
                            "betalt, betbet, kreditert, kreditnota"));
    q.addLine(QStringLiteral("from ordre"));
    q.addLine(QStringLiteral("where (upper(kundenavn) like :monster escape '\\')"));
    if (k.nummer > 0)
        q.addLine(QStringLiteral("or (fakturanr = :nummer) or (ordrenr = :nummer)"));
    q.addLine(QStringLiteral("order by fakturanr, ordrenr"));
    q.bind(QStringLiteral(":monster"), LikeMonster(k.ord));
    if (k.nummer > 0)
        q.bind(QStringLiteral(":nummer"), k.nummer);

    QList<Dokumenttreff> treff;
    for (q.open(); !q.eof(); q.next()) {
        Dokumenttreff t;
        // An order's invoice number is NULL or below 1; the list shows 0 for all of them.
        t.fakturanr = static_cast<int>(qMax<qint64>(0, q.asInt(QStringLiteral("fakturanr"))));
        t.fakturadato = t.fakturanr >= 1 ? q.asDate(QStringLiteral("fakturadato")) : QDate();
        t.ordrenr = static_cast<int>(q.asInt(QStringLiteral("ordrenr")));
        t.kundenr = static_cast<int>(q.asInt(QStringLiteral("kundenr")));
        t.kundenavn = q.asString(QStringLiteral("kundenavn"));
        t.netto = asBelop(q, QStringLiteral("netto"));
        t.mva = asBelop(q, QStringLiteral("mva"));
        t.brutto = asBelop(q, QStringLiteral("brutto"));
        t.betalt = q.asBool(QStringLiteral("betalt"));
        t.betbet = static_cast<int>(q.asInt(QStringLiteral("betbet")));
        t.kreditert = q.asBool(QStringLiteral("kreditert"));
        t.kreditnota = q.asBool(QStringLiteral("kreditnota"));
        t.merke = MerkeFor(t.betalt, t.fakturanr, t.fakturadato, t.betbet, idag);
        treff.append(t);
    }
    return treff;
}

Dokumentvalg ValgFor(const Dokumenttreff& treff)
{
    return { treff.ordrenr, treff.fakturanr, VisningFor(treff) };
}
