#include "core/feltbelop.h"

#include "platform/tabell.h"

Belop asBelop(const Feltleser& rad, const QString& felt)
{
    return Belop(rad.asTitusendeler(felt));
}

void setBelop(Tabell& tabell, const QString& felt, Belop verdi)
{
    tabell.setTitusendeler(felt, verdi.titusendeler());
}
