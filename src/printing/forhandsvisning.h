#pragma once

class QWidget;
class Rapport;

// Generates a report, with the progress window up while it runs, and shows it in the modal
// preview, from which it is generated again for printing. Errors of the generation reach the
// caller, with the progress window hidden and the cursor restored.
void forhandsvis(QWidget* eier, Rapport& rapport);
