#pragma once

#include "registers/kunderegister.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TData;
class TNumEdit;

// The customer dialog. The caller sets nykunde, nestenummer and the boxes, runs it, and after
// OK reads felt() and writes the record itself; the dialog only checks what was typed.
class TKundeskjerm : public QDialog {
    Q_OBJECT

public:
    explicit TKundeskjerm(TData& data, QWidget* forelder = nullptr);

    // Fills the boxes; kontonr, betbet and every text.
    void fyll(const Kundefelt& kunde);
    // The boxes as typed, numbers rounded.
    Kundefelt felt() const;

    // Creating a customer: the number `forslag` is proposed (and offered again when the typed
    // number is taken), the payment terms start at the company's setting for new customers.
    void settNyKunde(int forslag);

    // Editing an existing customer: the number shows but cannot be changed.
    void laasKontonr();

    // OK: the checks, then close with OK, or a message and stay open.
    void Button1Click();

    bool nykunde = false;
    int nestenummer = 0;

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
    // the caller fills and stores it.
    QLineEdit* orgnr;
    TNumEdit* BetBet;
    QPushButton* Button3;
    QPushButton* Button1;

private:
    bool kontonrGodtatt();
    void fokusTilKontonr();

    TData& m_data;
};
