#pragma once

#include "core/epostoppsett.h"
#include "core/utsendelse.h"
#include "platform/smtpsending.h"

#include <QString>

class TData;

// An invoice (or credit note) made ready to go by e-mail: the message to the customer with the
// invoice as PDF on plain paper, as `--pdf --blankett 1` writes it, and the EHF file when the
// customer has an organisation number and the invoice passes the EHF check. Runs without
// widgets; the sending itself is SendEpost, on whatever thread the caller chooses.
struct Fakturaepost {
    int fakturanr = 0;
    bool kreditnota = false;
    Epostmelding melding;    // `til` is the customer's e-mail address as the register holds it
    QString utenEhf;         // why a customer with an organisation number gets no EHF file; empty otherwise
    QString vedleggsnavn() const;
};

// Throws std::runtime_error with a Norwegian message when the invoice is not there or the
// e-mail settings lack a server or a sender.
Fakturaepost LagFakturaepost(TData& data, int fakturanr);

// "Faktura 1041 fra Firma AS", "Kreditnota 1042 fra Firma AS".
QString FakturaEmne(int fakturanr, bool kreditnota, const QString& firmanavn);

// A plain check of the address before the server is asked: one @ with text on both sides and
// no blanks. Empty when it looks like an address, a Norwegian message otherwise.
QString EpostadresseFeil(const QString& adresse);

// What the record keeps of a message the server took.
Utsendelse UtsendelseFor(const Fakturaepost& epost, const SmtpResultat& resultat);

// "Faktura 1041 ble sendt til kunde@example.no 12.12.2026 kl. 10.15."
QString UtsendtTekst(const Utsendelse& utsendelse, bool kreditnota);
