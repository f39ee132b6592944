#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

// "Utvalg": the period of a journal, both dates today when it opens. The caller runs exec() and
// reads fraDato() and tilDato() after OK.
class TUtvalgSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TUtvalgSkjerm(QWidget* forelder = nullptr, const QDate& idag = QDate::currentDate());

    QDate fraDato() const;
    QDate tilDato() const;

    // "&OK": confirms the period.
    void OKClick();

    QDateEdit* FraDato;
    QDateEdit* TilDato;
    QPushButton* OK;
    QPushButton* Avbryt;
};
