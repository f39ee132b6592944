#pragma once

#include "platform/rapportskrift.h"

#include <QString>

class Band;
class Rapport;
class Sporring;

// What the three list reports share: the paper, the fonts they were drawn with, the page
// number and print date of their page headers, and the date form of their columns.
namespace Listeoppsett {

Skrift arial(qreal punkt, bool fet = false, bool kursiv = false, bool understreket = false);
Skrift times(qreal punkt, bool fet = false, bool kursiv = false, bool understreket = false);

// A4 portrait with 10 mm margins on every side.
void settA4(Rapport& rapport);

// The caption "Side:" right-aligned to 169.86 mm from 144.99 mm, and the current page number
// left-aligned in a box from `tallVenstre`, `tallBredde` wide, both at `topp`.
void sidenummer(Band& hode, qreal topp, qreal tallVenstre, qreal tallBredde, const Skrift& skrift);
// The caption "Utskriftsdato:" right-aligned to 169.86 mm, and the print date right-aligned
// to 189.70 mm from 170.39 mm, both at `topp`.
void utskriftsdato(Band& hode, qreal topp, const Skrift& skrift);

// A stored date ("yyyy-MM-dd") as "dd.mm.yyyy"; empty for an empty or unreadable field.
QString datotekst(const QString& lagret);

// Steps a list report's query to its next row: the first call stays on the row that open() gave.
// The query is closed after its last row, so the report holds no statement between generations.
bool nesteListerad(Sporring& rader, bool& forsteRad);

} // namespace Listeoppsett
