#include "printing/forhandsvisning.h"

#include "platform/rapport.h"
#include "printing/tcustpreview.h"

void forhandsvis(QWidget* eier, Rapport& rapport, const QString& dokumentnavn)
{
    // The first page shows at once; the preview lays out the others while it is idle.
    TCustPreview vindu(eier, rapport, dokumentnavn);
    vindu.exec();
}
