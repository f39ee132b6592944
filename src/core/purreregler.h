#pragma once

#include "platform/belop.h"

#include <QDate>
#include <QList>
#include <QString>

// What Norwegian law lets a creditor do with an invoice that is not paid on time, as rules
// without a table or a widget: when a reminder may be sent and may carry a fee, what the fee may
// be at most, what the next reminder is, and the late-payment interest day by day.
//
// The sources, as read in December 2026:
// - inkassoforskriften § 1-2: a written reminder ("purring") and an inkassovarsel sent at the
//   earliest 14 days after the claim fell due may each carry a fee of one twentieth of the
//   "inkassosats" in force when it is sent (one tenth until 1 October 2020);
// - inkassoforskriften § 1-3: for one claim at most two such fees, the second only when the
//   debtor has let a deadline of at least 14 days in the first reminder pass;
// - inkassoloven § 9: the inkassovarsel gives at least 14 days from the day it is sent;
// - forsinkelsesrenteloven § 3: the yearly rate is set each half year, from 1 January and 1 July.

enum class Purreart {
    Purring = 1,
    Inkassovarsel = 2,
};

// The shortest deadline a reminder or an inkassovarsel may give, and the days after the due date
// before a reminder may carry a fee.
constexpr int MinsteFrist = 14;
constexpr int GebyrEtterForfall = 14;
// The longest deadline and the most days of grace the setup takes: beyond them a typing error.
constexpr int StorsteFrist = 90;
constexpr int StorsteKarensdager = 365;

// A rate of the late-payment interest from a day on, in percent a year (12,5 % is Belop 125000).
struct Rentesats {
    QDate fra;
    Belop sats;
    friend bool operator==(const Rentesats&, const Rentesats&) = default;
};

// The reminders an invoice has had, as the rules need them.
struct TidligerePurring {
    Purreart art = Purreart::Purring;
    QDate dato;
    QDate frist;
};

// The highest fee a reminder may carry when this is the inkassosats: one twentieth, in whole
// øre and never above it.
Belop Gebyrtak(Belop inkassosats);

// Why `gebyr` may not be asked, in Norwegian; empty when it may.
QString GebyrFeil(Belop gebyr, Belop inkassosats);

// Whether a reminder or inkassovarsel sent on `dato` for a claim due on `forfall` may carry a
// fee, given the reminders sent before it (the rule is the same for both kinds).
bool GebyrTillatt(const QDate& forfall, const QDate& dato, const QList<TidligerePurring>& tidligere);

// The next reminder for a claim due on `forfall`, on `idag`, or why there is none.
struct NestePurring {
    bool mulig = false;
    Purreart art = Purreart::Purring;
    QString hindring; // the reason in Norwegian when not mulig
};
// `karensdager`: the days after the due date that the firm waits before a first reminder.
NestePurring NestePurringFor(const QDate& forfall, const QList<TidligerePurring>& tidligere, const QDate& idag,
                             int karensdager);

// The deadline a reminder sent on `dato` gives: `dager` days on, never fewer than MinsteFrist.
QDate Purrefrist(const QDate& dato, int dager);

// The late-payment interest on `rest` for every day after `forfall` up to and including `til`,
// each day at the rate in force on it. A day is the rate divided by the days of its own year
// (365, or 366 in a leap year), so a whole year of interest is never more than the yearly rate
// whether the year is a leap year or not. Summed exactly and rounded once to whole øre, a half
// øre up. Days before the first rate of the table carry none; after the last, the last rate
// holds, as a rate holds until the next is set. Zero when `til` is not after `forfall` or the
// rest is not above zero.
Belop Forsinkelsesrente(Belop rest, const QDate& forfall, const QDate& til, const QList<Rentesats>& satser);

// The first day of the half year that holds `dato`: 1 January or 1 July.
QDate Halvarsstart(const QDate& dato);

// Empty when the table has a rate set for the half year of `dato`; else a Norwegian warning that
// the last rate of the table is used.
QString RentetabellMerknad(const QList<Rentesats>& satser, const QDate& dato);

// "Purring" or "Inkassovarsel".
QString Purreartnavn(Purreart art);
