#pragma once

// Text forms of the floating-point values of the numeric edit box, with the program's fixed
// separators ("." between thousands, "," before the decimals), whatever the C or Qt locale says.

#include <QString>

namespace Talltekst {

// How a value is shown: the integer part as a display mask describes it, and the decimals.
struct Visning {
    bool tusenskille = false;  // "." between groups of three digits
    int minsteHeltallssifre = 1;
    int minsteDesimaler = 0;
    int flesteDesimaler = 0;
    bool prosent = false;      // value × 100 followed by " %"
};

// A display mask in the style "#,##0", "#0", "#######0", "0" or "#,##0.00": "0" is a digit that
// is always written, "#" one written only when needed, "," asks for thousands separators, and
// after "." the "0"s and "#"s give the fewest and most decimals. Without "." in the mask the
// decimals are those given.
Visning fraMaske(const QString& maske, int desimaler);
Visning medDesimaler(int desimaler);

// The value rounded half away from zero to the decimals of the display and written out.
QString formater(double verdi, const Visning& visning);

// The value as one edits it: no thousands separators, "," before the decimals, as many decimals
// as the value has (up to 15 significant digits); for a percent value, the percentage.
QString redigeringstekst(double verdi, bool prosent);

// Reads typed text: blanks, "%" and every "." are left out, "," is the decimal separator, a
// leading "-" or "+" is allowed. Text that is not a number (also empty text) gives 0, and false
// in ok.
double les(const QString& tekst, bool* ok = nullptr);

} // namespace Talltekst
