#pragma once

#include "printing/fakturautskrift.h"
#include "printing/utskriftsvalg.h"

#include <QDate>
#include <QString>

#include <functional>

class QWidget;
class Rapport;
class TData;

// How a report of the catalogue is run. Every member may stay empty; tests fill in the
// dialogs and the preview.
struct Rapportkjoring {
    // Prints one invoice; used by "Fakturautskrift". While none is given, the real invoice form
    // (SkrivFaktura) prints; tests hand in their own to count what a range prints.
    SkrivFakturaFunksjon skrivFaktura;
    // Shows the period dialog and the invoice dialogs; exec() when empty.
    Modalvisning vis;
    // Shows a generated report; forhandsvis() (progress window, then the modal preview) when empty.
    std::function<void(QWidget* eier, Rapport& rapport)> forhandsvis;
    // Today's date: the period dialog's dates, the overdue report's day and the print date.
    std::function<QDate()> idag;
};

// Runs the report of the catalogue named `navn` (compared as exact text): "Fakturautskrift" asks
// for a range of invoices and prints them; "Fakturajournal" asks for a period, then shows the
// journal; the other list reports go straight to the preview. A cancelled dialog ends the run
// quietly; an unknown name does nothing. Errors of the table engine reach the caller.
void KjorRapport(QWidget* eier, TData& data, const QString& navn, const Rapportkjoring& kjoring = {});
