#pragma once

#include "core/belop.h"
#include "orders/ordrelinjer.h"
#include "orders/registerhooks.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class TData;

// The header of a document as the editor holds it; what the order row is written from.
struct Ordrehode {
    int ordrenr = 0; // 0 until the first store gives the document its number
    QDate ordredato;
    int selger = 0;
    QDate levdato;
    QString pakkenr;
    int kundenr = 0;
    QString kundenavn;
    QString kundeadresse;
    QString kundeadresse2;
    QString kundepoststed;
    QString deresref;
    LagredeSummer summer;
    int fakturanr = 0;
    QString fakturadato; // "dd.mm.yyyy" or empty
    bool betalt = false;
    int betbet = 0;
    // Read only, shown in the invoice panel.
    QDate forfall;
    bool kreditert = false;
    bool kreditnota = false;
};

// A stored document read back: its header and its lines in the order they were written.
struct Ordredokument {
    Ordrehode hode;
    QVector<ROlinje> linjer;
};

// Reads the document with that order number; nullopt when there is no such row. The lines'
// net amounts are derived again.
std::optional<Ordredokument> LesOrdre(TData& data, int ordrenr);

// How a store should treat the invoice number.
struct Fakturering {
    bool fakturer = false;  // give the document the next invoice number
    int forsteNummer = 1;   // used when no invoice exists yet
    QDate fakturadato;      // the invoice date the document gets
};

// What a successful store gave the document.
struct Lagringsresultat {
    int ordrenr = 0;
    int fakturanr = 0;
    QDate forfall; // null when the document has no invoice date
};

// Thrown before anything is written when the invoice date text is not a date.
class UgyldigFakturadato : public std::runtime_error {
public:
    UgyldigFakturadato() : std::runtime_error("Ugyldig fakturadato") {}
};

// Writes the order row and replaces all of the document's lines, in one transaction. A new
// document (ordrenr 0) gets the highest order number plus one, and an invoiced one the highest
// invoice number plus one, both inside that transaction. On any failure nothing is changed
// and the exception reaches the caller; `hode` is never changed, so the caller takes the
// numbers from the result only after success.
Lagringsresultat LagreOrdre(TData& data, const Ordrehode& hode, const QVector<ROlinje>& linjer,
                            const Fakturering& fakturering = {});

// The next invoice number: the highest stored one plus one (1 when there is none).
int NesteFakturanr(TData& data);
// The next order number: the highest stored one plus one (1 for an empty table).
int NesteOrdrenr(TData& data);

// Reads the answer of the first-invoice-number box. nullopt (cancel) is the default 1; text
// that is not an integer keeps 1. An integer is returned as it is, also 0 or negative: the
// caller refuses those and asks again.
int TolkForsteFakturanr(const std::optional<QString>& svar);

// The customer as the order copies it.
struct Kundeinfo {
    QString navn;
    QString adresse;
    QString adresse2;
    QString poststed;
    int betbet = 0;
};
std::optional<Kundeinfo> FinnKunde(TData& data, int kontonr);

// The product an order line is made from, found by its number without regard to case (the
// number is a bound parameter). The first match when several products share the number.
struct Vareinfo {
    int vareid = 0;
    QString varenr;
    QString varenavn;
    QString enhet;
    Belop utpris;
    Belop kostpris; // innpris + kostnader
    int mvakode = 0;
};
std::optional<Vareinfo> FinnVare(TData& data, const QString& varenr);

// A customer created from the editor, written by the customer register in a transaction of
// its own; the name loses its outer blanks.
void OpprettKunde(TData& data, const Kundefelt& kunde);
// A product created from the editor, written by the product register in a transaction of its
// own under the next free id. Returns the number as stored (upper-cased and trimmed).
QString OpprettVare(TData& data, const Varefelt& vare);

// The VAT rate in percent of a product's VAT code, from the VAT-code cache (its first entry for
// an unknown code, 0 when the cache is empty).
Belop VarensMvaSats(int mvakode);
