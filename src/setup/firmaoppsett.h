#pragma once

#include "core/belop.h"

#include <QString>

class TData;

// The settings of the setup dialog that live in oppsett.ini: the company's details (section
// "Bruker") and the logo path and fixed invoice text (section "Faktura").
struct Firmaoppsett {
    QString navn;
    QString adresse;
    QString poststed;
    QString orgnr;
    QString kontonummer;
    QString telefon;
    QString telefaks;
    QString email;
    QString logo;
    QString fakturatekst;
};

// Reads `filsti` (normally Datakatalog + "oppsett.ini"); a missing file or key gives empty texts.
Firmaoppsett LesFirmaoppsett(const QString& filsti);

// Writes the eight company keys trimmed and the two invoice keys exactly as given. False when the
// file could not be written.
bool SkrivFirmaoppsett(const QString& filsti, const Firmaoppsett& oppsett);

// "Utgående avgift, " + the rate as a plain decimal number + "%": 25 gives "Utgående avgift, 25%",
// 12,5 gives "Utgående avgift, 12,5%" (decimal comma, no thousands separator, no trailing zeros).
QString MvaBeskrivelse(Belop sats);

// Replaces every row of mvakoder by the three standard rows (ID 0/1/2, MvaKode 1/11/12) with
// these rates, in one transaction: either all three new rows are there afterwards or the old
// rows are. Sets the rates of entries 0 to 2 of the VAT-code cache to match.
void SkrivMvasatser(TData& data, Belop hoy, Belop middels, Belop lav);
