#pragma once

#include "setup/selgerregister.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Selger": the five texts of one seller. Takes the initial texts and gives back what was typed;
// it never writes the table (the seller page does).
class TSelgerSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TSelgerSkjerm(QWidget* forelder = nullptr);

    void settOpplysninger(const Selgeropplysninger& selger);
    Selgeropplysninger opplysninger() const;

    QLineEdit* navn;
    QLineEdit* adresse;
    QLineEdit* poststed;
    QLineEdit* Telefon;
    QLineEdit* email;
    QPushButton* Button3; // "Avbryt"
    QPushButton* Button1; // "&OK"
};
