#pragma once

class QWidget;
class TData;

enum class SlettStatus {
    Slettet,   // the order and all its lines are gone
    FinnesIkke,
    ErFaktura, // an invoice or credit note (fakturanr > 0); nothing deleted
};

// Deletes the order `ordrenr` and all its lines in one transaction. Invoices and credit notes are
// never deleted, whoever calls: the check is made on the stored row inside the transaction and
// repeated in the DELETE itself.
SlettStatus SlettOrdreRad(TData& data, int ordrenr);

// The main window's "Slett ordre": refuses an invoice or credit note with a message, asks
// "Er du sikker på at du vil slette denne ordren?", then deletes. True when the order was
// deleted; the caller then reloads its list with HentOrdreListe(0). Errors are shown to the
// user and leave the order as it was.
bool SlettOrdre(QWidget* forelder, TData& data, int ordrenr);
