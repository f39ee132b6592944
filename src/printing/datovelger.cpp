/*
 * Makes a Datoboks under `forelder`, with the given object name and date.
 */
#include "printing/datovelger.h"

#include "platform/datoboks.h"

QDateEdit* LagDatovelger(QWidget* forelder, const char* navn, const QDate& dato)
{
    auto* boks = new Datoboks(forelder);
    boks->setObjectName(QLatin1String(navn));
    boks->setDate(dato);
    return boks;
}
