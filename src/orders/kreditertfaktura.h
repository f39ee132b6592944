#pragma once

#include <QString>

#include <optional>

class Ordredokument;
class TData;

// The answer to the question an older document asks when it is saved as EHF: which document it
// credits (a credit note made before the link was kept names its invoice; the credit of a credit
// note names that credit note). Checked against the tables, without widgets.

struct Kreditsvar {
    std::optional<int> nummer; // the credited document's invoice number when the answer holds
    QString feil;              // otherwise why not, one Norwegian sentence or two
};

// Holds only for a number in the invoice series that belongs to the same customer, is of the
// other kind (an invoice for a credit note, a credit note for the credit of one), is marked as
// credited (crediting marks it) and is not already named by another document that credits it.
Kreditsvar ProvKreditertFaktura(TData& data, const Ordredokument& dokument, const QString& svar);
