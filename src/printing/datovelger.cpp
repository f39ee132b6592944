#include "printing/datovelger.h"

#include <QDateEdit>

QDateEdit* LagDatovelger(QWidget* forelder, const char* navn, const QDate& dato)
{
    auto* boks = new QDateEdit(forelder);
    boks->setObjectName(QLatin1String(navn));
    boks->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    boks->setCalendarPopup(true);
    boks->setDate(dato);
    return boks;
}
