#pragma once

#include "platform/tabelldef.h"

#include <QString>

#include <span>

// The seven tables of the program: field order, kinds, widths and indexes; and the tables of
// our own that hold what those seven have no column for (electronic invoices), each in a file
// of its own beside them.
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
// Our own tables: a customer's organisation number ("kundeorgnr"), whether the company is
// registered for VAT and in the register of business enterprises ("firmamva"), and the invoice
// each credit note credits ("kreditering").
const QList<TabellDef>& egne();
// Every table the data folder's connection holds: the seven in creation order, then our own.
QStringList tabellnavn();
// The fields a table file must hold for the program to open it: every field of the table except
// those that the upgrade step adds to older files.
QStringList pakrevdeFelt(const TabellDef& tabell);
// The names of the seven tables, in creation order.
QStringList hovedtabellnavn();
// A column that data folders kept by older versions lack, and the statement that adds it. The
// upgrade at start adds it where it is missing; a table file need not have it to be opened.
struct Kolonnetillegg {
    const char* tabell;
    const char* kolonne;
    const char* sql;
};
std::span<const Kolonnetillegg> kolonnetillegg();
// The file names of our own tables ("kundeorgnr.dat", ...): the one list that backup and
// restore need beside the seven tables' files.
QStringList egneTabellfiler();
// Our own tables came in steps. A step's tables are made together and marked together in the
// folder (its Datamerke bit), so that a folder or a backup from a version before a step simply
// lacks that step's files, while one of them missing beside the others, or where the mark says
// they were made, is a lost file.
struct Egentabellsteg {
    int merke;
    QStringList filer; // "kundeorgnr.dat", ...
};
const QList<Egentabellsteg>& egneSteg();
// Every step's mark together.
int egneMerker();
} // namespace Skjema
