#pragma once

#include <QString>

class QWidget;
class Rapport;

// Shows a report in the modal preview, its first page at once and the others laid out while
// the window is idle; printing and PDF generate it again. Errors of the first page's generation
// reach the caller; later ones are shown by the preview, which then stops laying out. `dokumentnavn` names the one
// document a form shows ("Faktura 5001") for the preview's print job and PDF file; a list
// leaves it empty and goes by its title.
void forhandsvis(QWidget* eier, Rapport& rapport, const QString& dokumentnavn = {});
