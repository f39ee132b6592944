#pragma once

#include "platform/tabelldef.h"

#include <QString>

class TData;

// The seven tables of the program: field order, kinds, widths and indexes.
namespace Skjema {
const TabellDef& adresser();
const TabellDef& betaling();
const TabellDef& mvakoder();
const TabellDef& ordre();
const TabellDef& ordrelinjer();
const TabellDef& selgere();
const TabellDef& varedata();
// In creation order; the first is the customer table, whose file marks a data folder as set up.
const QList<TabellDef>& alle();
QStringList tabellnavn();
// The fields a table file must hold for the program to open it: every field of the table except
// those that the upgrade step adds to older files.
QStringList pakrevdeFelt(const TabellDef& tabell);
} // namespace Skjema

// Creates in `mappe` (ending in a separator) every table that does not exist there yet; an
// existing table is never changed.
void OpprettTabeller(const QString& mappe);
// Seeds the three VAT codes in one transaction; fails on a duplicate key.
void LeggInnMvakoder(TData& data);
// Runs at every start: adds the two columns that older data folders lack, each only when its
// table does not have it yet. Every error of the engine is passed on.
void OppgraderTabeller(TData& data);
// Indexes of the program's own beyond those the tables list, made at every start when missing
// (a folder that cannot be written keeps working without them): a document's lines are found by
// its order number without reading every line of every document.
void LagIndekser(TData& data);
