#pragma once

#include "core/belop.h"

#include <QDate>
#include <QString>

class QWidget;
class TData;

// What the order editor shows of the invoice being credited: its header controls and the amounts
// of its totals strip, read with TekstTilBelop as the editor stores them. The lines are not part
// of it: the credit note copies the invoice's stored lines (see LagKreditnota).
struct Kreditgrunnlag {
    int selgerid = 0;          // Selgerid of the seller chosen in the editor
    QDate levdato;             // the editor's delivery date; an invalid date stays empty
    QString pakkenr;
    int kundenr = 0;
    QString kundenavn;
    QString kundeadresse;
    QString kundeadresse2;
    QString kundepoststed;
    QString deresRef;
    Belop netto;               // "Netto:"
    Belop mvagrunnlag;         // "Mva.gr.lag:"
    Belop mva;                 // "Mva:"
    Belop totalt;              // "Totalt:"
    bool betalt = false;       // the "Betalt" check box as shown
    int betbet = 0;
    QDate idag = QDate::currentDate(); // order date, invoice date and due date of the credit note
};

enum class KreditStatus {
    Laget,             // credit note written, invoice marked
    AlleredeKreditert, // the stored invoice already carries the mark; nothing written
    FinnesIkke,        // no such document; nothing written
    IkkeFaktura,       // the document is an order; nothing written
};

struct KreditResultat {
    KreditStatus status = KreditStatus::FinnesIkke;
    int ordrenr = 0;   // the credit note's order number when made
    int fakturanr = 0; // and its number in the invoice series
};

// True when the stored document carries the mark "credited". Read from the table, so it holds
// after a restart whatever the editor shows.
bool ErKreditert(TData& data, int ordrenr);

// Issues a credit note for the whole invoice `fakturaOrdrenr`, in one transaction: numbers
// (highest fakturanr + 1, highest ordrenr + 1), the mark on the invoice, the credit note's row
// with negated totals and `kreditnota` true, and one line per stored line of the invoice in
// ascending Linjenr with the quantity negated. The stored lines are what was invoiced; the
// invoice editor cannot change them, only reorder them on screen without storing.
// An engine error or an arithmetic error rolls everything back and propagates.
KreditResultat LagKreditnota(TData& data, int fakturaOrdrenr, const Kreditgrunnlag& grunnlag);

// The editor's "Krediter fakturaen": refuses an invoice that is credited already, asks for
// confirmation, then issues the credit note. True when a credit note was made; its order number
// goes to *nyttOrdrenr (when given). Errors are shown to the user and leave nothing written.
// On true the caller closes the editor with OK and the main window shows the filter
// "Kreditnota" with the new credit note selected.
bool KrediterFaktura(QWidget* forelder, TData& data, int ordrenr, const Kreditgrunnlag& grunnlag,
                     int* nyttOrdrenr);

// The texts of the command, for callers and tests.
namespace Krediteringstekst {
inline constexpr char Refusjon[] =
    "Kan ikke kreditere denne fakturaen. Det er opprettet en kreditnota på denne fakturaen fra før.";
inline constexpr char Sporsmal[] = "Er du sikker på at du vil kreditere hele denne fakturaen?";
inline constexpr char SporsmalTittel[] = "Kreditere faktura";
} // namespace Krediteringstekst
