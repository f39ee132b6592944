#pragma once

#include "core/purreregler.h"

#include <QDate>
#include <QList>
#include <QString>

// Section "Purring" of oppsett.ini: the fee, the inkassosats it is capped by and the day that
// sats holds from, late-payment interest on or off and its table of rates, the days of grace
// before a first reminder and the deadline a reminder gives.
//
// Keys: Gebyr and Inkassosats as amounts in kroner ("35,00"), InkassosatsFra as "yyyy-MM-dd",
// Rente 0/1, Renter as "yyyy-MM-dd sats" pairs joined by ";" ("2025-01-01 12,50; ..."),
// Karensdager and Frist in days. A missing or unreadable key keeps the default; a value out of
// range is brought to the nearest allowed one (a fee above the cap to the cap, a deadline below
// 14 days to 14), and a rate that cannot be read is left out, so a hand-edited file never stops
// a reminder, nor lets one ask more than the law allows.

// The inkassosats as the regulation's text reads (inkassoforskriften § 1-1), unchanged since
// 1 January 2017.
inline constexpr qint64 StandardInkassosats = 700 * Belop::skala;
inline const QDate StandardInkassosatsFra{2017, 1, 1};

// The rates of the late-payment interest that the sources we could check gave, earliest first;
// the user keeps the table up to date in the setup.
QList<Rentesats> StandardRenter();

struct PurreOppsett {
    Belop gebyr{0};
    Belop inkassosats{StandardInkassosats};
    QDate inkassosatsFra = StandardInkassosatsFra;
    // Off until chosen: the table must hold the rate of the current half year first.
    bool rente = false;
    QList<Rentesats> renter = StandardRenter();
    int karensdager = 0;
    int frist = MinsteFrist;

    // The fee a reminder may carry under this setup: the fee, never above the cap.
    Belop tillattGebyr() const;

    friend bool operator==(const PurreOppsett&, const PurreOppsett&) = default;
};

PurreOppsett LesPurreOppsett(const QString& filsti);
// False when the file could not be written; the other sections are kept as they are.
bool SkrivPurreOppsett(const QString& filsti, const PurreOppsett& oppsett);

// Why the setup dialog may not store `oppsett`, in Norwegian; empty when it may.
QString PurreOppsettFeil(const PurreOppsett& oppsett);

// The Renter key's text and back. Reading drops what it cannot read and sorts by date; a date
// given twice keeps its first rate.
QString RenterTilTekst(const QList<Rentesats>& renter);
QList<Rentesats> TekstTilRenter(const QString& tekst);

// The highest yearly rate the setup takes; beyond it a typing error.
inline constexpr qint64 StorsteRentesats = 100 * Belop::skala;
