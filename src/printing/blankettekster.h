#pragma once

#include "platform/belop.h"

#include <QString>

// The number texts of the invoice form besides the amount text (BelopTilTekst with two
// decimals), with the program's fixed separators whatever the regional settings.

// The shortest decimal form: "," before the decimals, no thousands separators, no trailing
// zeros (25 is "25", 12.5 is "12,5", -0.125 is "-0,125"). The VAT rates and discounts.
QString TallTekst(Belop verdi);

// The amount text without thousands separators: 1234.5 is "1234,50".
QString FastTekst(Belop belop);

// The two fields of the giro's amount: the whole kroner (the fixed text without its comma and
// decimals) and the two øre digits, so that together they are exactly the amount text:
// 12345.67 gives "12345" and "67", -80 gives "-80" and "00".
struct KronerOgOre {
    QString kroner;
    QString ore;
};
KronerOgOre DelKronerOgOre(Belop belop);
