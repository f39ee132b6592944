#pragma once

#include "core/klientdata.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// "Firmainformasjon": the first-run wizard. Six steps (welcome, company, contact,
// organisation, sellers, finish) walked with Next and Back; Fullfør closes it with OK once the
// company name is given and not taken. It writes nothing: OpprettKlient does.
class TNyKlientSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TNyKlientSkjerm(QWidget* forelder = nullptr);

    int steg() const { return m_steg; }
    RKlientdata klientdata() const; // the company's details exactly as typed
    bool foretaksregisteret() const; // the organisation step's check box
    // The organisation step's question "Er firmaet registrert i Merverdiavgiftsregisteret?":
    // "Ja" until the user answers "Nei", as the VAT rates of a new folder assume.
    bool mvaRegistrert() const;
    QStringList selgerbokser() const; // the four seller boxes as typed, in order

    // "&Neste  >"; leaving the organisation step checks the account and organisation numbers
    // first and stays there when the user wants to correct one.
    void Button2Click();
    void Button4Click(); // "<  &Tilbake"
    void Button1Click(); // "&Fullfør"
    void FormShow();

    QStackedWidget* Steg;
    QLineEdit* navn;
    QLineEdit* adresse;
    QLineEdit* poststed;
    QLineEdit* telefon;
    QLineEdit* telefaks;
    QLineEdit* email;
    QLineEdit* Kontonr;
    QLineEdit* bic;  // optional: the bank of an IBAN account
    QLineEdit* orgnr;
    QCheckBox* Foretaksregisteret;
    QRadioButton* MvaJa;
    QRadioButton* MvaNei;
    // Shown while the answer is "Nei": what that means for the invoices.
    QLabel* MvaForklaring;
    QLineEdit* Selger1;
    QLineEdit* Selger2;
    QLineEdit* Selger3;
    QLineEdit* Selger4;
    QPushButton* Button1; // "&Fullfør"
    QPushButton* Button2; // "&Neste  >"
    QPushButton* Button3; // "Avbryt"
    QPushButton* Button4; // "<  &Tilbake"

protected:
    void showEvent(QShowEvent* hendelse) override;

private:
    QWidget* lagMvasporsmal();
    void visSteg(int steg);
    void fokusForsteBoks();

    int m_steg = 0;
};
