#pragma once

#include "registers/vareregister.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TNumEdit;
struct Tilstand;

// The product dialog. It refuses nothing; after OK the caller reads felt() and writes the
// record itself. Cost price and margin are shown, never stored. The VAT codes offered are those
// cached in `tilstand`, which outlives the dialog.
class TVareSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TVareSkjerm(const Tilstand& tilstand, QWidget* forelder = nullptr);

    // Fills the boxes from a stored product and shows its cost price and margin.
    void fyll(const Varefelt& vare);
    // The boxes as they stand; mvakode from the VAT code chosen.
    Varefelt felt() const;

    // Kostpris = InnPris + Kostnader, Fortjeneste = Utpris − Kostpris.
    void BeregnFortjeneste();
    // "Trekk fra mva": Utpris becomes the net amount inside it at the chosen code's rate.
    void rekkframva1Click();
    void Button1Click();

    QLineEdit* Varenr;
    QLineEdit* Varenavn;
    QLineEdit* Enhet;
    QCheckBox* Inaktiv;
    TNumEdit* InnPris;
    TNumEdit* Kostnader;
    TNumEdit* Kostpris;
    TNumEdit* Utpris;
    TNumEdit* Fortjeneste;
    QComboBox* avgiftkode;
    QPushButton* Button3;
    QPushButton* Button1;
    QToolButton* AdvGlowButton1;
    QMenu* PopupMenu1;
    QAction* rekkframva1;

private:
    void AdvGlowButton1Click();

    const Tilstand& m_tilstand;
};
