#pragma once

#include "core/belop.h"

#include <QString>

// The text form of amounts on every screen and printout, with fixed separators whatever the
// user's regional settings: "." between groups of three digits, "," before the decimals.

// Rounds half away from zero to `desimaler` decimals (0 to 18; a negative count counts as 0) and
// writes every integer digit and exactly `desimaler` decimals, never an exponent: 123 456.78
// with 2 decimals is "123.456,78", -1 234 567 890.125 is "-1.234.567.890,13". An amount that
// rounds to zero is written without a minus.
QString BelopTilTekst(Belop belop, int desimaler);

// Reads what BelopTilTekst writes, or text typed in that style: every ".", blank and "%" is
// dropped, "," is the decimal separator, an exponent "E+e"/"E-e"/"Ee" may follow (older
// versions wrote large amounts so), and the value is rounded once to ten-thousandths, a tie to
// the even count: "0,00015" is 0,0002 and "0,00025" is 0,0002 too. Text that is no number, or a
// number outside the range, gives 0. Never throws.
Belop TekstTilBelop(const QString& tekst);
