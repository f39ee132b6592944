#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TNumEdit;

// The range chosen in the selection dialog.
struct Fakturautvalg {
    bool etterDato = false; // by invoice date; otherwise by invoice number
    int franr = 0;
    int tilnr = 0;
    QDate fradato;
    QDate tildato;
};

// "Utvalg": a range of invoices by number or by invoice date, for printing. Opens on the
// number range 1 to 1 (the opener proposes the last invoice instead), the dates on `idag`. The
// caller runs exec() and reads utvalg() after OK.
class TFakturaUtvalgSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TFakturaUtvalgSkjerm(QWidget* forelder = nullptr, const QDate& idag = QDate::currentDate());

    // Both number boxes show `fakturanr`: the one invoice most often printed again.
    void foreslaFakturanr(int fakturanr);

    // The range of the checked radio; the other range's fields stay 0 or null.
    Fakturautvalg utvalg() const;

    // Either radio: shows the checked radio's panel, hides the other, and puts the focus on
    // Franr, or on FraDato while the number panel is hidden.
    void RadioClick();
    // "&OK": confirms the range.
    void OKClick();

    QRadioButton* RadioButton1; // "Fra nummer til nummer"
    QRadioButton* RadioButton2; // "Fra dato til dato"
    QWidget* Nummerpanel;
    QWidget* Datopanel;
    TNumEdit* Franr;
    TNumEdit* Tilnr;
    QDateEdit* FraDato;
    QDateEdit* TilDato;
    QPushButton* OK;
    QPushButton* Avbryt;
};
