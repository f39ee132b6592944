#pragma once

#include <QString>

// What the first-run wizard asks for about the company ("klient"), exactly as typed.
struct Klientopplysninger {
    QString navn;
    QString adresse;
    QString poststed;
    QString telefon;
    QString telefaks;
    QString email;
    QString kontonr;
    QString orgnr;
};

// Why the wizard cannot finish with this name, or an empty text when it can: the name must not
// be blank, and no file "<name as typed>.kld" may exist in the program's current folder.
QString KlientnavnFeil(const QString& navn);

// Writes the eight "Bruker" keys into the settings file `filsti` untrimmed, creating its folder
// first when it is missing. False when the file could not be written.
bool SkrivKlientopplysninger(const QString& filsti, const Klientopplysninger& klient);
