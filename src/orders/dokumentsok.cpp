/*
 * Finds documents in the ordre table by customer name or number and reads them for display.
 * SokDokumentnumre builds its criteria with TolkSokeord and LikeMonster and returns only the
 * matching order numbers. LesDokumenter reads full rows for any span of those numbers, in chunks,
 * and puts each row in the place of its number; lesTreff fills one hit and derives its mark with
 * MerkeFor. SokDokumenter does both steps and drops numbers that are no longer stored.
 */
#include "orders/dokumentsok.h"

#include "core/feltbelop.h"
#include "core/tdata.h"
#include "platform/sporring.h"

#include <algorithm>
#include <utility>

Sokekriterier TolkSokeord(const QString& tekst)
{
    const QString trimmet = tekst.trimmed();
    bool ok = false;
    const int nummer = trimmet.toInt(&ok);
    // Only a whole text that parses as a positive int becomes a number: " 42 " gives the word "42"
    // and the number 42, while "-3" or "4a" give 0, meaning no number. The word is upper-cased to
    // compare with upper(kundenavn).
    return { trimmet.toUpper(), ok && nummer > 0 ? nummer : 0 };
}

QString LikeMonster(const QString& ord)
{
    QString monster;
    monster.reserve(ord.size() + 2);
    monster += QLatin1Char('%');
    for (const QChar c : ord) {
        // Each LIKE wildcard, and the escape character itself, gets a backslash to match the
        // statement's escape clause, and the whole word is wrapped in % so it matches anywhere in
        // the name. For example, 50%_ becomes %50\%\_%.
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
    // An invoice is past due from the day after invoice date plus terms. Dated 1 March with 14
    // days, it is Forfalt from 16 March but not on 15 March. An order (fakturanr below 1) or an
    // undated invoice is never Forfalt.
    if (fakturanr >= 1 && fakturadato.isValid() && fakturadato.addDays(betbet) < idag)
        return Dokumentmerke::Forfalt;
    return Dokumentmerke::Ingen;
}

Dokumentvisning VisningFor(const Dokumenttreff& treff)
{
    if (treff.fakturanr < 1)
        return Dokumentvisning::Ordrer;
    // The unpaid-invoice filter leaves out paid, credited and credit-note rows, so those hits
    // belong under all invoices.
    if (treff.betalt || treff.kreditert || treff.kreditnota)
        return Dokumentvisning::AlleFakturaer;
    return Dokumentvisning::UbetalteFakturaer;
}

namespace {

// Reading the documents of one statement: how many numbers go into one "in (...)" list.
constexpr std::size_t NumrePerSporring = 500;

Dokumenttreff lesTreff(const Sporring& q, const QDate& idag)
{
    Dokumenttreff t;
    // An order's invoice number is NULL or below 1; the list shows 0 for all of them.
    t.fakturanr = static_cast<int>(qMax<qint64>(0, q.asInt(QStringLiteral("fakturanr"))));
    // The date is read only for an invoice, so an order never has one and so never gets the
    // Forfalt mark.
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
    return t;
}

} // namespace

std::vector<qint64> SokDokumentnumre(TData& data, const QString& tekst)
{
    const Sokekriterier k = TolkSokeord(tekst);
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select ordrenr"));
    q.addLine(QStringLiteral("from ordre"));
    q.addLine(QStringLiteral("where (upper(kundenavn) like :monster escape '\\')"));
    // A number also matches invoice or order numbers; this is ORed with the name match, which
    // always applies.
    if (k.nummer > 0)
        q.addLine(QStringLiteral("or (fakturanr = :nummer) or (ordrenr = :nummer)"));
    q.addLine(QStringLiteral("order by fakturanr, ordrenr"));
    q.bind(QStringLiteral(":monster"), LikeMonster(k.ord));
    if (k.nummer > 0)
        q.bind(QStringLiteral(":nummer"), k.nummer);

    std::vector<qint64> numre;
    for (q.open(); !q.eof(); q.next())
        numre.push_back(q.asInt(QStringLiteral("ordrenr")));
    // Only the number is kept for each hit, so the spare capacity is released.
    numre.shrink_to_fit();
    return numre;
}

std::vector<std::optional<Dokumenttreff>> LesDokumenter(TData& data, std::span<const qint64> ordrenumre,
                                                        const QDate& idag)
{
    // Every entry starts empty, and an entry whose number has no row stays empty.
    std::vector<std::optional<Dokumenttreff>> treff(ordrenumre.size());
    // For 1200 numbers this runs three statements, of 500, 500 and 200 numbers.
    for (std::size_t fra = 0; fra < ordrenumre.size(); fra += NumrePerSporring) {
        const std::span<const qint64> del = ordrenumre.subspan(fra, std::min(NumrePerSporring, ordrenumre.size() - fra));
        // The numbers are the program's own, read from the table: they go into the text.
        QString liste;
        liste.reserve(static_cast<qsizetype>(del.size()) * 8);
        for (const qint64 nr : del) {
            if (!liste.isEmpty())
                liste += QLatin1Char(',');
            liste += QString::number(nr);
        }
        // Where each number goes, by number, so a row read finds its places at once.
        std::vector<std::pair<qint64, std::size_t>> plass;
        plass.reserve(del.size());
        for (std::size_t i = 0; i < del.size(); ++i)
            plass.emplace_back(del[i], fra + i);
        // Sorted by number, so that lower_bound finds a row's first place. A number passed twice
        // has several places, and each of them is filled.
        std::sort(plass.begin(), plass.end());

        Sporring q(data.db());
        q.setSql(QStringLiteral("Select fakturanr, fakturadato, ordrenr, kundenr, kundenavn, netto, mva, brutto, "
                                "betalt, betbet, kreditert, kreditnota"));
        q.addLine(QStringLiteral("from ordre"));
        q.addLine(QStringLiteral("where ordrenr in (%1)").arg(liste));
        for (q.open(); !q.eof(); q.next()) {
            const qint64 nr = q.asInt(QStringLiteral("ordrenr"));
            const auto forste = std::lower_bound(plass.begin(), plass.end(), std::pair<qint64, std::size_t>(nr, 0));
            if (forste == plass.end() || forste->first != nr)
                continue;
            const Dokumenttreff t = lesTreff(q, idag);
            for (auto p = forste; p != plass.end() && p->first == nr; ++p)
                treff[p->second] = t;
        }
    }
    return treff;
}

QList<Dokumenttreff> SokDokumenter(TData& data, const QString& tekst, const QDate& idag)
{
    const std::vector<qint64> numre = SokDokumentnumre(data, tekst);
    QList<Dokumenttreff> treff;
    treff.reserve(static_cast<qsizetype>(numre.size()));
    for (std::optional<Dokumenttreff>& t : LesDokumenter(data, numre, idag))
        if (t)
            treff.append(std::move(*t));
    return treff;
}

QString AntallTreffTekst(qint64 antall)
{
    const QString siffer = QString::number(qAbs(antall));
    QString gruppert;
    for (qsizetype i = 0; i < siffer.size(); ++i) {
        // Inserts a space before each group of three digits, counted from the right: 1234567
        // becomes "1 234 567 treff".
        if (i > 0 && (siffer.size() - i) % 3 == 0)
            gruppert += QLatin1Char(' ');
        gruppert += siffer[i];
    }
    return (antall < 0 ? QStringLiteral("-") : QString()) + gruppert + QStringLiteral(" treff");
}

Dokumentvalg ValgFor(const Dokumenttreff& treff)
{
    return { treff.ordrenr, treff.fakturanr, VisningFor(treff) };
}
