/*
 * Each function hands the amount's whole count of ten-thousandths straight to the row reader,
 * table or query, and builds the amount from it on reading.
 */
#include "core/feltbelop.h"

#include "platform/sporring.h"
#include "platform/tabell.h"

Belop asBelop(const Feltleser& rad, const QString& felt)
{
    return Belop(rad.asTitusendeler(felt));
}

void setBelop(Tabell& tabell, const QString& felt, Belop verdi)
{
    tabell.setTitusendeler(felt, verdi.titusendeler());
}

void bindBelop(Sporring& sporring, const QString& navn, Belop verdi)
{
    sporring.bind(navn, QVariant::fromValue<qint64>(verdi.titusendeler()));
}
