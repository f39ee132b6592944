#pragma once

#include "orders/registerhooks.h"
#include "platform/belop.h"

#include <QString>
#include <optional>

class TData;
struct Tilstand;

// What the order editor looks up and creates while a document is being written: customers,
// products, VAT rates, and the first invoice number.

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
Belop VarensMvaSats(const Tilstand& tilstand, int mvakode);
