#pragma once

#include "platform/belop.h"

#include <QString>

class Feltleser;
class Sporring;
class Tabell;

// Amounts in table rows and query results. The table layer knows only the stored count of
// ten-thousandths; these give and take the amount type, so that no caller handles the count
// itself and no amount passes through a double on its way in or out.

// NULL reads as 0; a field that does not hold a whole count throws DbFeil naming the field.
Belop asBelop(const Feltleser& rad, const QString& felt);
// The table must be in append or edit mode and the field an amount field.
void setBelop(Tabell& tabell, const QString& felt, Belop verdi);
// Binds an amount to the parameter `navn` (":netto") as its whole count.
void bindBelop(Sporring& sporring, const QString& navn, Belop verdi);
