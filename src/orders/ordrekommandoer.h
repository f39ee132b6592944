#pragma once

#include "orders/registerhooks.h"

#include <memory>

class QWidget;
class TData;
class TOrdreskjerm;

// What the main window does after the order editor has closed:
// - ok false: nothing (the editor was cancelled or the document no longer exists);
// - ok and fakturanr > 0: the document was invoiced in this opening: call VisFaktura(fakturanr);
// - ok otherwise: reload the order/invoice list with document onr selected (after a new order,
//   switch the invoice list to the order list first);
// - nyKunde / nyVare: a customer / product was created on the spot, whether or not ok: empty
//   the customer / product list so that it is loaded afresh when next shown;
// - kreditnota > 0: the invoice was credited: show the "Kreditnota" filter with that document.
struct Ordreresultat {
    bool ok = false;
    int onr = 0;
    int fakturanr = 0;
    bool nyKunde = false;
    bool nyVare = false;
    int kreditnota = 0;
};

// A new order, optionally for a customer (kundenr > 0 fills the customer's details).
Ordreresultat NyOrdre(QWidget* forelder, TData& data, int kundenr, const Registerhooks& hooks);
// An existing document; invoice mode when the main window shows its invoice list.
Ordreresultat ApneDokument(QWidget* forelder, TData& data, int ordrenr, bool fakturamodus,
                           const Registerhooks& hooks);

// The same two commands in their parts, so the editor can be driven between creating it and
// reading it without a modal loop.
std::unique_ptr<TOrdreskjerm> LagNyOrdreskjerm(QWidget* forelder, TData& data, int kundenr,
                                               const Registerhooks& hooks);
// nullptr when no document has that number.
std::unique_ptr<TOrdreskjerm> LagDokumentskjerm(QWidget* forelder, TData& data, int ordrenr,
                                                bool fakturamodus, const Registerhooks& hooks);
// Reads a closed editor. `varFaktura`: the document was an invoice when it was opened.
Ordreresultat Etterbehandle(const TOrdreskjerm& skjerm, int modalresultat, bool varFaktura);
