#pragma once

// A lagdata folder opened as start-up leaves it, for the benchmarks that measure what the
// program does on it afterwards: upgraded, with the program's indexes, the settings read and
// the tables open.

#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"

#include <QString>

inline void apneSomVedOppstart(TData& data, const QString& mappe)
{
    data.SetTablePaths(mappe);
    data.tilstand().Datakatalog = mappe;
    OppgraderTabeller(data);
    LagIndekser(data);
    LesOppsett(data);
    data.OpenTables();
}
