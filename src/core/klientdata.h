#pragma once

#include <QString>

// The user's own company (the "klient"): its details in section "Bruker" of oppsett.ini, and the
// logo path, fixed invoice text and payment terms for new customers of section "Faktura". This is the one place that reads and
// writes them; the setup dialog, the first-run wizard, start-up and the invoice form all go
// through it.
// The payment terms of a new customer until the setup says otherwise, and the most it takes.
constexpr int StandardBetalingsfrist = 14;
constexpr int StorsteBetalingsfrist = 999;

struct RKlientdata {
    QString navn;
    QString adresse;
    QString poststed;
    QString orgnr;
    QString Telefon;
    QString Telefaks;
    QString Email;
    int kommuneid = 0;
    QString Kommune;
    QString kontonummer; // a Norwegian account number, or an IBAN ("NO93 8601 1117 947")
    QString bic;         // the bank of an IBAN account (key "BIC"); electronic invoices need it
    int AktivAr = 0;
    int AktivPeriode = 0;
    QString logo;
    QString fakturatekst;
    // Days to pay that a new customer starts with ("Betalingsfrist"): what Norwegian firms
    // commonly give until the setup says otherwise.
    int betalingsfrist = StandardBetalingsfrist;

    friend bool operator==(const RKlientdata&, const RKlientdata&) = default;
};

// The longest invoice text the setup dialog takes: three lines of the form's text block at
// ordinary Norwegian word lengths. A longer text already in the file still prints whole, the
// block growing downwards.
constexpr int FakturatekstMaks = 150;

// Reads `filsti` (normally Datakatalog + "oppsett.ini"); a missing file or key gives empty texts,
// and payment terms that are missing or not 0 to StorsteBetalingsfrist days give the standard.
RKlientdata LesKlientdata(const QString& filsti);

// The setup dialog's write: the eight "Bruker" keys and "BIC", and the three "Faktura" keys,
// exactly as given (the dialog trims the company details itself). Existing keys keep their
// spelling; new ones are spelled "Orgnr", "Telefaks", "Email", "BIC", "logo", "Betalingsfrist". False when the file
// could not be written.
bool SkrivKlientdata(const QString& filsti, const RKlientdata& klient);

// The first-run wizard's write: the eight "Bruker" keys exactly as typed, in the order Navn,
// Adresse, Poststed, Kontonummer, orgnr, Telefon, telefaks, email, then "BIC" only when one was
// typed (the wizard leaves it optional); logo and invoice text are not touched. The folder is
// created first when it is missing (a failure shows in the write). False when the file could not
// be written.
bool SkrivNyKlient(const QString& filsti, const RKlientdata& klient);
