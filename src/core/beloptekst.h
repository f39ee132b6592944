#pragma once

#include "core/belop.h"

#include <QString>

// The text form of amounts on every screen and printout, with fixed separators whatever the
// user's regional settings: "." between groups of three digits, "," before the decimals.

// Rounds half away from zero to `desimaler` decimals, but to no more than seven significant
// digits in all (123 456.78 with 2 decimals is "123.456,80"), and writes exactly `desimaler`
// decimals (0 to 18; a negative count counts as 0). An amount that still has more than seven
// digits before the decimal point after rounding is written with seven significant digits as
// "d,ddddddE+ee" ("1,234568E+07"). An amount that rounds to zero is written without a minus.
QString BelopTilTekst(Belop belop, int desimaler);

// Reads what BelopTilTekst writes, or text typed in that style: every ".", blank and "%" is
// dropped, "," is the decimal separator, an exponent "E+e"/"E-e"/"Ee" may follow, and the value
// is rounded once to ten-thousandths, a tie to the even count. Text that is no number, or a
// number outside the range, gives 0. Never throws.
Belop TekstTilBelop(const QString& tekst);
