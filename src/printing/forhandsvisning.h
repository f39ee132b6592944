#pragma once

#include <QString>

class QWidget;
class Rapport;

// Generates a report, with the progress window up while it runs, and shows it in the modal
// preview, from which it is generated again for printing. Errors of the generation reach the
// caller, with the progress window hidden and the cursor restored. `dokumentnavn` names the one
// document a form shows ("Faktura 5001") for the preview's print job and PDF file; a list
// leaves it empty and goes by its title.
void forhandsvis(QWidget* eier, Rapport& rapport, const QString& dokumentnavn = {});
