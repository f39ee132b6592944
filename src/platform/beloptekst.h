#pragma once

#include "platform/belop.h"

#include <QString>

#include <optional>

// The text form of amounts on every screen and printout, in every number box and on the command
// line, with fixed separators whatever the user's regional settings: "." between groups of
// three digits, "," before the decimals.

// How an amount is written.
struct Tallform {
    // Rounded half away from zero to at most this many decimals (0 to 18; beyond the four an
    // amount holds, zeros)...
    int desimaler = 2;
    // ...of which zeros at the end are left out down to this many.
    int minsteDesimaler = 2;
    bool tusenskille = true;      // "." between groups of three digits
    int minsteHeltallssifre = 1;  // the integer part padded with leading zeros to this many digits
    bool prosent = false;         // a fraction written as its percentage, followed by " %"
};

// Rounds half away from zero to `desimaler` decimals (0 to 18; a negative count counts as 0) and
// writes every integer digit and exactly `desimaler` decimals, never an exponent: 123 456.78
// with 2 decimals is "123.456,78", -1 234 567 890.125 is "-1.234.567.890,13". An amount that
// rounds to zero is written without a minus.
QString BelopTilTekst(Belop belop, int desimaler);
// The same with the shape given in full: "1234,5" (no separators, decimals as needed),
// "12,5 %", "007".
QString BelopTilTekst(Belop belop, const Tallform& form);

// Reads what BelopTilTekst writes, or text typed in that style: every ".", blank and "%" is
// dropped, "," is the decimal separator, an exponent "E+e"/"E-e"/"Ee" may follow (older
// versions wrote large amounts so), and the value is rounded once to ten-thousandths, a tie to
// the even count: "0,00015" is 0,0002 and "0,00025" is 0,0002 too. Text that is no number, or a
// number outside the range, gives 0. Never throws.
Belop TekstTilBelop(const QString& tekst);

// A number as a user types it into a number box, read strictly: blanks and "%" are left out,
// "," is the decimal separator, a leading "-", "+" or "−" is allowed, and "." is allowed only
// between groups of three digits before the decimals ("1.234,5" is 1234,5, but "1.5" and
// "12,345.67", typed with English habits, are no number rather than 15 or 12,34567). No
// exponent. With `prosent` the number typed is a percentage and the amount its fraction
// ("12,5" is 0,125). Rounded once to ten-thousandths, a tie to the even count, as TekstTilBelop
// does. nullopt for text that is no such number (empty text too) and for an amount beyond the
// range.
struct TastetTall {
    Belop belop = Belop();
    bool heltall = true; // the number typed is whole, before any rounding ("2,0" is, "2,00001" not)
};
std::optional<TastetTall> LesTastetTall(const QString& tekst, bool prosent);
