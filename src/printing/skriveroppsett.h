#pragma once

#include <QString>

// The invoice printer settings, kept between uses in "Faktura.ini" in the data folder, section
// "Faktura". A missing file, key or a value that is not a whole number reads as the default.
// The form kind's default is plain paper: a new user's first invoice (and every PDF) must not
// come out as a giro that only pre-printed paper makes sense of; the giro is chosen once and kept.
class Skriveroppsett {
public:
    static constexpr int StandardBlankett = 1; // "Faktura, blankt ark"

    static QString filnavn() { return QStringLiteral("Faktura.ini"); }

    // Reads "Faktura.ini" in `mappe` (the data folder, ending in a separator).
    static Skriveroppsett les(const QString& mappe);
    // Writes all six keys into "Faktura.ini" in `mappe`, keeping whatever else the file holds.
    // False when the file could not be written.
    bool lagre(const QString& mappe) const;

    QString printernavn; // "Printernavn": the printer last used, empty when none
    int blankett = StandardBlankett; // "Blankett": the form kind's position in the list, as stored
    int topp = 0;        // "Topp", "Bunn", "Venstre", "Hoyre": margin corrections in mm
    int bunn = 0;
    int venstre = 0;
    int hoyre = 0;
};
