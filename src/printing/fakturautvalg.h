#pragma once

#include <QDate>
#include <QList>

#include <optional>

class TData;

// What the printing dialog was opened for: one document, or a range of invoices chosen in the
// selection dialog, by invoice number or by invoice date.
struct Utskriftsoppdrag {
    int Franr = 0;
    int tilnr = 0;
    QDate fradato;
    QDate tildato;
    int ordrenr = 0;
    bool ordre = false;
    // Opened for a range: whatever the bounds, it never falls back to printing one document.
    bool utvalg = false;
};

enum class Utskriftsvei {
    Nummerutvalg, // both numbers above 0, not an order
    Datoutvalg,   // both dates after 1 January 1950
    TomtUtvalg,   // a range whose bounds select nothing (a number of 0 or less)
    EttDokument,  // the document `ordrenr`
};

Utskriftsvei VelgUtskriftsvei(const Utskriftsoppdrag& oppdrag);

// The highest number of the invoice series (invoice or credit note), the one a user printing
// "the invoice just made" means; nullopt while nothing has been invoiced.
std::optional<int> SisteFakturanr(TData& data);

// The order numbers of the invoices and credit notes numbered `franr` to `tilnr`, both
// included, in invoice-number order. Empty when `franr` is above `tilnr`. Orders (no invoice
// number) are never among them.
QList<int> FakturaerINummerutvalg(TData& data, int franr, int tilnr);

// The order numbers of the invoices and credit notes dated `fra` to `til`, both days included,
// in invoice-number order. Orders (no invoice number) are never among them.
QList<int> FakturaerIDatoutvalg(TData& data, const QDate& fra, const QDate& til);

// The message when printing a range stopped at `ordrenumre[stoppetVed]` with `feil`: which
// invoices were printed and which were not, by their invoice numbers.
QString UtskriftStoppet(TData& data, const QList<int>& ordrenumre, qsizetype stoppetVed, const QString& feil);
