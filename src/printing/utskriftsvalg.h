#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the printing dialog hands to the routine that prints one document: the user's choices
// at the moment a print button was pressed.
struct Utskriftsvalg {
    // The position chosen in the form-kind list: 0 "Standard gul giro", 1 "Faktura, blankt ark",
    // 2 "Kvittering, blankt ark"; -1 when the list has no selection (a stored value outside 0 to
    // 2), which prints like 1. skjemaType() gives the kind to lay out.
    int blankett = 0;
    // The chosen printer's name as the system lists it; empty when no printer is installed, in
    // which case the system's default printer stands in.
    QString printernavn;
    int kopier = 1;
    // Corrections in millimetres added to the form's margins, as the boxes hold them.
    double topp = 0.0;
    double bunn = 0.0;
    double venstre = 0.0;
    double hoyre = 0.0;
    // The document prints as an order ("Ordre"), not as an invoice.
    bool ordre = false;

    int skjemaType() const { return blankett >= 0 && blankett <= 2 ? blankett : 1; }
};

// Prints the document with order number `ordrenr` as one print job, or shows it in the modal
// preview window when `forhandsvis` is true (the preview then keeps the default printer).
// `forelder` is the printing dialog, the owner of the preview. Errors of the table engine and
// the printer are thrown; the dialog shows them and prints no further documents of a range.
using SkrivFakturaFunksjon =
    std::function<void(QWidget* forelder, int ordrenr, bool forhandsvis, const Utskriftsvalg& valg)>;
