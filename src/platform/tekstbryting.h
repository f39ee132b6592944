#pragma once

#include "platform/rapportskrift.h"

#include <QString>
#include <QStringList>

// Fitting a text into a box of a report: breaking it onto lines, shrinking its font, or
// shortening it with "…". Widths in millimetres, measured as the report measures them.
namespace Tekstbryting {

// The lines of `tekst` in a box `breddeMm` wide: broken at spaces and at line breaks, and inside
// a word only where the word alone is wider than the box (between characters as the reader sees
// them, never inside one). With `maksLinjer` above 0 the text gets at most that many lines, the
// last one shortened with "…" when text is left over. An empty text has no lines.
QStringList linjer(Rapportskrift::Skriftmetrikk& metrikk, const Skrift& skrift, const QString& tekst, qreal breddeMm,
                   int maksLinjer = 0);

// The text as it is when it fits, otherwise its longest beginning that fits with "…" after it.
QString forkortet(Rapportskrift::Skriftmetrikk& metrikk, const Skrift& skrift, const QString& tekst, qreal breddeMm);

// The font made smaller in half points until the text fits, but never below `minstePunkt`; the
// font unchanged when the text fits at its own size.
Skrift krympet(Rapportskrift::Skriftmetrikk& metrikk, Skrift skrift, const QString& tekst, qreal breddeMm,
               qreal minstePunkt);

} // namespace Tekstbryting
