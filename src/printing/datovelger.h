#pragma once

#include <QDate>

class QDateEdit;
class QWidget;

// A date picker of the printing dialogs: "dd.mm.yyyy" with a calendar to drop down.
QDateEdit* LagDatovelger(QWidget* forelder, const char* navn, const QDate& dato);
