#pragma once

#include "core/klientdata.h"
#include "platform/belop.h"

#include <QString>

class TData;

// The setup dialog's company page and invoice-printing page as it stores them: the company
// details (the BIC too) trimmed, the logo path and the invoice text exactly as typed. False when
// the file could not be written.
bool SkrivFirmaoppsett(const QString& filsti, const RKlientdata& klient);

// "Utgående avgift, " + the rate as a plain decimal number + "%": 25 gives "Utgående avgift, 25%",
// 12,5 gives "Utgående avgift, 12,5%" (decimal comma, no thousands separator, no trailing zeros).
QString MvaBeskrivelse(Belop sats);

// Replaces every row of mvakoder by the three standard rows (ID 0/1/2, MvaKode 1/11/12) with
// these rates, in one transaction: either all three new rows are there afterwards or the old
// rows are. Sets the rates of entries 0 to 2 of the VAT-code cache to match.
void SkrivMvasatser(TData& data, Belop hoy, Belop middels, Belop lav);
