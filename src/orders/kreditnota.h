#pragma once

#include <QDate>

class QWidget;
class TData;
class Ordredokument;

// The editor's "Krediter fakturaen" for the invoice `faktura` as the editor holds it: refuses
// an invoice that is credited already, asks for confirmation, then issues the credit note
// (LagKreditnota). True when a credit note was made; its order number goes to *nyttOrdrenr
// (when given). Errors are shown to the user and leave nothing written. On true the caller
// closes the editor with OK and the main window shows the filter "Kreditnota" with the new
// credit note selected.
bool KrediterFaktura(QWidget* forelder, TData& data, const Ordredokument& faktura, const QDate& idag,
                     int* nyttOrdrenr);

// The texts of the command, for callers and tests.
namespace Krediteringstekst {
inline constexpr char Refusjon[] =
    "Kan ikke kreditere denne fakturaen. Det er opprettet en kreditnota på denne fakturaen fra før.";
inline constexpr char Sporsmal[] = "Er du sikker på at du vil kreditere hele denne fakturaen?";
inline constexpr char SporsmalTittel[] = "Kreditere faktura";
} // namespace Krediteringstekst
