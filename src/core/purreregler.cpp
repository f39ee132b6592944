/*
 * Turns the reminder rules into pure functions of dates, amounts and the reminders already sent,
 * with no storage. Gebyrtak caps the fee, and GebyrFeil and GebyrTillatt use that cap and the
 * timing rules. NestePurringFor decides which reminder comes next or why none may be sent.
 * Forsinkelsesrente and RentetabellMerknad both work on a copy of the rate table, cleaned and
 * sorted by `sortert` and searched by `satsFor`, so callers may pass the table in any order.
 */
#include "core/purreregler.h"

#include "core/datotekst.h"
#include "platform/beloptekst.h"

#include <algorithm>

namespace {

constexpr qint64 titusendelerPerOre = 100;

QList<Rentesats> sortert(QList<Rentesats> satser)
{
    // Rates without a valid start date are dropped so that the date comparisons in satsFor never
    // see an invalid date.
    satser.removeIf([](const Rentesats& s) { return !s.fra.isValid(); });
    std::stable_sort(satser.begin(), satser.end(), [](const Rentesats& a, const Rentesats& b) { return a.fra < b.fra; });
    return satser;
}

// The rate in force on `dato`: the last that starts on or before it; -1 when none does.
qsizetype satsFor(const QList<Rentesats>& sortert, const QDate& dato)
{
    qsizetype funnet = -1;
    // The table must be sorted. The loop stops at the first rate starting after `dato`, so when
    // two rates share a start date, the later one in the list wins.
    for (qsizetype i = 0; i < sortert.size() && sortert.at(i).fra <= dato; ++i)
        funnet = i;
    return funnet;
}

const TidligerePurring* forstePurring(const QList<TidligerePurring>& tidligere)
{
    // Returns a pointer into `tidligere`, which is valid only while that list lives.
    for (const TidligerePurring& p : tidligere)
        if (p.art == Purreart::Purring)
            return &p;
    return nullptr;
}

} // namespace

Belop Gebyrtak(Belop inkassosats)
{
    // Zero or below gives 0, which also keeps the modulo below from working on a negative value.
    if (inkassosats.titusendeler() <= 0)
        return Belop(0);
    const qint64 tjuedel = inkassosats.titusendeler() / 20;
    // Cut down to whole øre, never rounded up. For example, a sats of 701,23 kr is 7,012,300
    // ten-thousandths; a twentieth is 350,615, and dropping the 15 gives 350,600, which is 35,06
    // kr.
    return Belop(tjuedel - tjuedel % titusendelerPerOre);
}

QString GebyrFeil(Belop gebyr, Belop inkassosats)
{
    if (gebyr < Belop(0))
        return QStringLiteral("Purregebyret kan ikke være negativt.");
    const Belop tak = Gebyrtak(inkassosats);
    if (gebyr > tak)
        return QStringLiteral("Purregebyret kan ikke være høyere enn kr %1, en tjuedel av inkassosatsen på kr %2 "
                              "(inkassoforskriften § 1-2).")
            .arg(BelopTilTekst(tak, 2), BelopTilTekst(inkassosats, 2));
    return {};
}

bool GebyrTillatt(const QDate& forfall, const QDate& dato, const QList<TidligerePurring>& tidligere)
{
    // The fee is allowed only from GebyrEtterForfall days after the due date, so a reminder sent
    // 13 days after it carries no fee.
    if (!forfall.isValid() || !dato.isValid() || dato < forfall.addDays(GebyrEtterForfall))
        return false;
    // Two earlier reminders use up both fees the rules allow.
    if (tidligere.size() >= 2)
        return false;
    // A second fee needs a first deadline of at least 14 days that the debtor let pass.
    if (const TidligerePurring* forste = forstePurring(tidligere)) {
        if (forste->dato.daysTo(forste->frist) < MinsteFrist || dato <= forste->frist)
            return false;
    }
    return true;
}

NestePurring NestePurringFor(const QDate& forfall, const QList<TidligerePurring>& tidligere, const QDate& idag,
                             int karensdager)
{
    NestePurring n;
    if (!forfall.isValid())
        n.hindring = QStringLiteral("fakturaen har ingen forfallsdato.");
    else if (tidligere.size() >= 2
             || std::any_of(tidligere.cbegin(), tidligere.cend(),
                            [](const TidligerePurring& p) { return p.art == Purreart::Inkassovarsel; }))
        n.hindring = QStringLiteral("purring og inkassovarsel er sendt; neste steg er inkasso, ikke en ny purring.");
    else if (idag <= forfall)
        n.hindring = QStringLiteral("fakturaen forfaller %1 og er ikke forfalt ennå.").arg(DatoTilTekst(forfall));
    else if (tidligere.isEmpty()) {
        // Nothing may be sent on the due day itself, hence the +1. With karensdager 0 the first
        // reminder may go the day after the due date; with 10, eleven days after. Negative
        // karensdager count as 0.
        const QDate forst = forfall.addDays(std::max(karensdager, 0) + 1);
        if (idag < forst)
            n.hindring = QStringLiteral("første purring sendes tidligst %1.").arg(DatoTilTekst(forst));
        else {
            n.mulig = true;
            n.art = Purreart::Purring;
        }
    } else {
        // The first entry is taken as the reminder whose deadline has to pass before the
        // inkassovarsel; the check above already ruled out an earlier inkassovarsel.
        const TidligerePurring& forste = tidligere.constFirst();
        if (idag <= forste.frist)
            n.hindring = QStringLiteral("fristen i purringen, %1, er ikke ute ennå.").arg(DatoTilTekst(forste.frist));
        else {
            n.mulig = true;
            n.art = Purreart::Inkassovarsel;
        }
    }
    return n;
}

QDate Purrefrist(const QDate& dato, int dager)
{
    // The deadline is also capped at StorsteFrist, so a request for 120 days gives 90.
    return dato.addDays(std::clamp(dager, MinsteFrist, StorsteFrist));
}

Belop Forsinkelsesrente(Belop rest, const QDate& forfall, const QDate& til, const QList<Rentesats>& satser)
{
    if (rest <= Belop(0) || !forfall.isValid() || !til.isValid() || til <= forfall)
        return Belop(0);
    const QList<Rentesats> tabell = sortert(satser);
    // Every day's share is rate ÷ (100 × 10000 × days of its year); over the common denominator
    // 100 × 10000 × 365 × 366 each day of a year of 365 days counts 366 parts and of a leap year
    // 365, so the sum stays a whole number.
    constexpr qint64 aretsDager = 365 * 366;
    __int128 dagsatser = 0;
    // Interest starts on the day after the due date and includes `til`.
    QDate dag = forfall.addDays(1);
    while (dag <= til) {
        const qsizetype i = satsFor(tabell, dag);
        // Each step covers a run of days with one rate and one year length. The run ends at the
        // year's end, at the day before the next rate starts, or, before the table's first rate,
        // at the day before that rate.
        QDate slutt = std::min(til, QDate(dag.year(), 12, 31));
        if (i + 1 < tabell.size())
            slutt = std::min(slutt, tabell.at(i + 1).fra.addDays(-1));
        else if (i < 0 && !tabell.isEmpty())
            slutt = std::min(slutt, tabell.constFirst().fra.addDays(-1));
        const qint64 dager = dag.daysTo(slutt) + 1;
        // A run before the first rate, or every run when the table is empty, adds nothing, so an
        // empty table gives 0.
        if (i >= 0)
            dagsatser += Belop::ganger(Belop::ganger(dager, tabell.at(i).sats.titusendeler()),
                                       aretsDager / dag.daysInYear());
        dag = slutt.addDays(1);
    }
    const __int128 nevner = __int128(100) * Belop::skala * aretsDager;
    // For example, a rest of 1000 kr at 10 % (100000) over all 365 days of a common year gives
    // dagsatser 365 × 100000 × 366. Multiplied by 10,000,000 and divided by 100 × 10000 × 365 ×
    // 366, that is 1,000,000 ten-thousandths, or 100 kr.
    return Belop::avrundetBrok(Belop::ganger(rest.titusendeler(), dagsatser), nevner, 2, Avrunding::HalvtBortFraNull);
}

QDate Halvarsstart(const QDate& dato)
{
    return QDate(dato.year(), dato.month() <= 6 ? 1 : 7, 1);
}

QString RentetabellMerknad(const QList<Rentesats>& satser, const QDate& dato)
{
    const QList<Rentesats> tabell = sortert(satser);
    const qsizetype i = satsFor(tabell, dato);
    if (i < 0)
        return QStringLiteral("Rentetabellen har ingen sats for %1; det beregnes ikke rente for dager uten sats.")
            .arg(DatoTilTekst(dato));
    // A rate that started before the current half year means no new rate was entered for it. For
    // example, a rate from the first half year still used on a day in the second half year brings
    // this warning.
    if (tabell.at(i).fra < Halvarsstart(dato))
        return QStringLiteral("Rentetabellen har ingen sats fastsatt fra %1; siste sats, %2\u00a0% fra %3, brukes. "
                              "Før inn den nye satsen i oppsettet når den er kjent.")
            .arg(DatoTilTekst(Halvarsstart(dato)), BelopTilTekst(tabell.at(i).sats, 2), DatoTilTekst(tabell.at(i).fra));
    return {};
}

QString Purreartnavn(Purreart art)
{
    return art == Purreart::Inkassovarsel ? QStringLiteral("Inkassovarsel") : QStringLiteral("Purring");
}
