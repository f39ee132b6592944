#pragma once

#include "core/ordredokument.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

class TData;

// Reading and storing documents of `ordre` with their lines in `ordrelinjer`. Every function
// makes its own query and table objects, so one can loop over documents while another reads
// each one's lines.

// The document with that order number, its lines in the order they were written, not marked
// as changed; nullopt when there is no such row.
std::optional<Ordredokument> LesOrdre(TData& data, int ordrenr);

// The document that carries invoice number `fakturanr` (the lowest order number when several
// do); 0 when none does.
int OrdrenrForFaktura(TData& data, int fakturanr);
// The invoice number of document `ordrenr`; 0 for an order not invoiced and for no document.
int FakturanrFor(TData& data, int ordrenr);

// How a store should treat the invoice number.
struct Fakturering {
    bool fakturer = false;  // give the document the next invoice number
    int forsteNummer = 1;   // used when no invoice exists yet
    QDate fakturadato;      // the invoice date the document gets
};

// What a successful store gave the document.
struct Lagringsresultat {
    QByteArray avtrykk;  // the stored state's fingerprint, for Ordredokument::settLagretAvtrykk
    int ordrenr = 0;
    int fakturanr = 0;
    QString fakturadato; // as stored, "dd.mm.yyyy" or empty
    QDate forfall;       // null when the document has no invoice date
};

// Thrown before anything is written when the stored document is no longer the one that was
// read: another copy of the program (or another window) stored, invoiced, credited or marked it
// in the meantime. Storing the stale copy would undo that, an issued invoice among it.
class EndretAvAndre : public std::runtime_error {
public:
    EndretAvAndre();
};

// A fingerprint of document `ordrenr` as stored: every field of its row and of its lines. Empty
// when there is no such row.
QByteArray LagretAvtrykk(TData& data, int ordrenr);

// Thrown before anything is written when the invoice date text is not a date.
class UgyldigFakturadato : public std::runtime_error {
public:
    UgyldigFakturadato() : std::runtime_error("Ugyldig fakturadato") {}
};

// Writes the order row (header and the totals to store) and replaces all of the document's
// lines, in one transaction. A new document (ordrenr 0) gets the highest order number plus one,
// and an invoiced one the highest invoice number plus one, both inside that transaction. On any
// failure nothing is changed and the exception reaches the caller; the document itself is never
// changed, so the caller takes the numbers from the result (Ordredokument::settLagret) only
// after success. A document read from the table whose stored row has changed since it was read
// (its fingerprint differs) is refused with EndretAvAndre.
Lagringsresultat LagreOrdre(TData& data, const Ordredokument& dokument, const Fakturering& fakturering = {});

// Stores the paid mark of an issued document, and nothing else of it: an invoice or credit
// note once issued keeps its header, totals and lines as they were issued (corrections go by
// credit note). Refused with EndretAvAndre, as LagreOrdre is, when the stored row has changed
// since the document was read; throws std::invalid_argument for a document that is no invoice
// or whose row has gone.
Lagringsresultat LagreBetalt(TData& data, const Ordredokument& dokument);

// The next invoice number: the highest stored one plus one (1 when there is none).
int NesteFakturanr(TData& data);
// The next order number: the highest stored one plus one (1 for an empty table).
int NesteOrdrenr(TData& data);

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
// after a restart whatever an editor shows.
bool ErKreditert(TData& data, int ordrenr);

// Issues the credit note of the whole invoice `faktura` (see Kreditnota), in one transaction:
// the checks on the stored row, the numbers (highest fakturanr + 1, highest ordrenr + 1), the
// mark on the invoice (nothing else of the invoice is stored), the credit note's row and its
// lines. An engine error or an arithmetic error rolls everything back and propagates.
KreditResultat LagKreditnota(TData& data, const Ordredokument& faktura, const QDate& idag);
