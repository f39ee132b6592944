#pragma once

#include "registers/kunderegister.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TData;
class TNumEdit;

// The customer dialog. The caller says in the constructor which customer it is for, runs it,
// and after OK reads felt() and writes the record itself; the dialog only checks what was typed.
class TKundeskjerm : public QDialog {
    Q_OBJECT

public:
    // Creating a customer: the number `forslag` is proposed (and offered again when the typed
    // number is taken), the payment terms start at the company's setting for new customers.
    // Without `medOrgnr` the organisation number cannot be typed: a caller that stores the
    // customer record only leaves it to the customer register.
    struct NyKunde {
        int forslag = 0;
        bool medOrgnr = true;
    };

    // The dialog as laid out, for no customer yet.
    explicit TKundeskjerm(TData& data, QWidget* forelder = nullptr);
    TKundeskjerm(TData& data, const NyKunde& ny, QWidget* forelder = nullptr);
    // Editing an existing customer with its organisation number: the boxes filled, the number
    // shown but not to be changed.
    TKundeskjerm(TData& data, const Kundefelt& kunde, const QString& organisasjonsnummer,
                 QWidget* forelder = nullptr);

    // The boxes as typed, numbers rounded.
    Kundefelt felt() const;

    // OK: the checks, then close with OK, or a message and stay open.
    void Button1Click();

    // What the dialog was made for, fixed by its constructor.
    const bool nykunde;
    const int nestenummer; // the number proposed to a new customer; 0 otherwise

    QLabel* Label1;
    TNumEdit* kontonr;
    QLineEdit* navn;
    QLineEdit* adresse;
    QLineEdit* Adresse2;
    QLineEdit* poststed;
    QLineEdit* Telefon;
    QLineEdit* Telefaks;
    QLineEdit* epost;
    // The organisation number, optional: kept beside the customer record (LesKundeOrgnr), so
    // the caller hands it in and stores what was typed.
    QLineEdit* orgnr;
    TNumEdit* BetBet;
    QPushButton* Button3;
    QPushButton* Button1;

private:
    TKundeskjerm(TData& data, bool ny, int forslag, QWidget* forelder);

    void fyll(const Kundefelt& kunde);
    void laasKontonr();
    bool kontonrGodtatt();
    void fokusTilKontonr();

    TData& m_data;
};
