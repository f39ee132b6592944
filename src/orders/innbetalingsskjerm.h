#pragma once

#include "core/innbetaling.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class TData;
class TNumEdit;

// "Registrer innbetaling": a payment typed by hand against one invoice, dated today and of the
// rest to pay until the user says otherwise. OK stores it (and marks the invoice paid when the
// payments reach its sum) and closes; a refusal is said in a box and the dialog stays open with
// nothing stored. After OK, status() tells what the invoice has had paid.
class TInnbetalingsskjerm : public QDialog {
    Q_OBJECT

public:
    TInnbetalingsskjerm(QWidget* forelder, TData& data, int fakturanr, const QDate& idag = QDate::currentDate());

    Betalingsstatus status() const { return m_status; }

    void OKClick();

    QLabel* Fakturainfo;
    QDateEdit* Dato;
    TNumEdit* BelopBoks;
    QPushButton* OK;
    QPushButton* Avbryt;

private:
    TData& m_data;
    int m_fakturanr;
    Betalingsstatus m_status;
};

// From a list: the dialog for the invoice of order `ordrenr`, or a box saying why it cannot have a
// payment (an order not invoiced, a credited invoice, a credit note). True when one was stored.
bool RegistrerInnbetalingFor(QWidget* eier, TData& data, int ordrenr, const QDate& idag = QDate::currentDate());

// The invoices the dialog may be asked for: an issued invoice that is not credited and is not a
// credit note. The Norwegian reason when it may not; empty when it may.
QString KanRegistrereInnbetaling(TData& data, int fakturanr);
