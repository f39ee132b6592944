#pragma once

// Text forms of the values of the numeric edit box, with the program's fixed separators ("."
// between thousands, "," before the decimals), whatever the C or Qt locale says.
//
// A value is held exactly as a plain decimal text: an optional "-", the integer digits, and
// optionally "," with the decimals, without thousands separators and without superfluous zeros
// ("-1234,005", "0,00015", "0"). Typed text becomes such a text digit for digit, so an amount
// taken from it is exact; a double becomes one through its 15 significant digits.

#include <QString>
#include <optional>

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

// The exact text of a double: its 15 significant digits, which every typed value survives while
// the noise of binary arithmetic (0.07 × 100 = 7.000000000000001) does not. Not finite gives "0".
QString eksakt(double verdi);
// Reads typed text exactly: blanks, "%" and every "." are left out, "," is the decimal
// separator, a leading "-", "+" or "−" is allowed. nullopt when it is not a number (also for
// empty text).
std::optional<QString> lesEksakt(const QString& tekst);
// Whether the exact text lies within what the program's amounts can hold, a signed 64-bit count
// of ten-thousandths: at most 922.337.203.685.477,5807 either way.
bool innenforBelop(const QString& eksakt);
// The exact text times 10^plasser (a negative count divides), without rounding.
QString flyttKomma(const QString& eksakt, int plasser);
// The nearest double.
double tilDouble(const QString& eksakt);

// The value rounded half away from zero to the decimals of the display and written out.
QString formater(double verdi, const Visning& visning);
QString formaterEksakt(const QString& eksakt, const Visning& visning);

// The value as one edits it: no thousands separators, "," before the decimals, every decimal;
// for a percent value, the percentage.
QString redigeringstekst(double verdi, bool prosent);
QString redigeringstekstEksakt(const QString& eksakt, bool prosent);

// Reads typed text as lesEksakt does, into the nearest double. Text that is not a number (also
// empty text) gives 0, and false in ok.
double les(const QString& tekst, bool* ok = nullptr);

} // namespace Talltekst
