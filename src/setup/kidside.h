#pragma once

#include "core/kid.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The setup dialog's page "KID": whether invoices carry a KID, what it holds, how many digits
// and which check digit, with the KID of an example invoice shown as the choices change.
class TKidside : public QWidget {
    Q_OBJECT

public:
    explicit TKidside(QWidget* forelder = nullptr);

    void settKid(const KidOppsett& oppsett);
    KidOppsett kid() const;

    QCheckBox* BrukKid;
    QComboBox* Innhold;
    QSpinBox* Lengde;
    QComboBox* Kontroll;
    QLabel* Eksempel;

private:
    void oppdater();
};
