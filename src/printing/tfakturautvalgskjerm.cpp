/*
 * Lets the user choose a range of invoices, either by number or by invoice date. Each kind sits on
 * its own panel, and both panels share one grid cell, so only the panel for the checked radio is
 * visible. RadioClick swaps the panels and moves the focus. OKClick commits what was typed in the
 * number boxes before accepting. utvalg() reads only the fields of the checked kind.
 */
#include "printing/tfakturautvalgskjerm.h"

#include "platform/kommando.h"
#include "platform/stil.h"
#include "platform/tnumedit.h"
#include "printing/datovelger.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// An integer-only box starting at 1, 90 pixels wide.
TNumEdit* nummerboks(QWidget* forelder, const char* navn)
{
    auto* boks = new TNumEdit(forelder);
    boks->setObjectName(QLatin1String(navn));
    boks->setDisplayMask(QStringLiteral("#0"));
    boks->setInteger(true);
    boks->setValue(1);
    boks->setFixedWidth(90);
    return boks;
}

// Two labelled controls on a panel of their own; both panels take the same place.
QWidget* panel(QWidget* forelder, const char* navn, const QString& fra, QWidget* fraKontroll,
               const QString& til, QWidget* tilKontroll)
{
    auto* p = new QWidget(forelder);
    p->setObjectName(QLatin1String(navn));
    auto* rutenett = new QGridLayout(p);
    rutenett->setContentsMargins(0, 0, 0, 0);
    rutenett->setHorizontalSpacing(8);
    auto* fraEtikett = new QLabel(fra, p);
    fraEtikett->setBuddy(fraKontroll);
    auto* tilEtikett = new QLabel(til, p);
    tilEtikett->setBuddy(tilKontroll);
    // The controls were created with the dialog as parent; setParent moves them onto the panel so
    // they hide and show with it.
    fraKontroll->setParent(p);
    tilKontroll->setParent(p);
    rutenett->addWidget(fraEtikett, 0, 0);
    rutenett->addWidget(fraKontroll, 0, 1, Qt::AlignLeft);
    rutenett->addWidget(tilEtikett, 1, 0);
    rutenett->addWidget(tilKontroll, 1, 1, Qt::AlignLeft);
    // A minimum of 80 pixels for the label column gives both panels the same label width. Stretch
    // on column 1 together with AlignLeft keeps the controls at their natural width.
    rutenett->setColumnMinimumWidth(0, 80);
    rutenett->setColumnStretch(1, 1);
    return p;
}

} // namespace

TFakturaUtvalgSkjerm::TFakturaUtvalgSkjerm(QWidget* forelder, const QDate& idag)
    : QDialog(forelder)
    , RadioButton1(new QRadioButton(QStringLiteral("Fra nummer til nummer"), this))
    , RadioButton2(new QRadioButton(QStringLiteral("Fra dato til dato"), this))
    , Franr(nummerboks(this, "Franr"))
    , Tilnr(nummerboks(this, "Tilnr"))
    , FraDato(LagDatovelger(this, "FraDato", idag))
    , TilDato(LagDatovelger(this, "TilDato", idag))
    , OK(new QPushButton(QStringLiteral("&OK"), this))
    , Avbryt(new QPushButton(QStringLiteral("Avbryt"), this))
{
    setObjectName(QStringLiteral("FakturaUtvalgSkjerm"));
    setWindowTitle(QStringLiteral("Utvalg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Stil::settHvitBakgrunn(this);

    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1->setChecked(true);
    OK->setObjectName(QStringLiteral("OK"));
    Avbryt->setObjectName(QStringLiteral("Avbryt"));
    OK->setDefault(true);
    Avbryt->setAutoDefault(false);

    Nummerpanel = panel(this, "Nummerpanel", QStringLiteral("Fra nummer:"), Franr,
                        QStringLiteral("Til nummer:"), Tilnr);
    Datopanel = panel(this, "Datopanel", QStringLiteral("Fra dato:"), FraDato,
                      QStringLiteral("Til dato:"), TilDato);
    // Hidden to match RadioButton1, which starts checked.
    Datopanel->hide();

    auto* panelplass = new QGridLayout;
    panelplass->setContentsMargins(20, 6, 0, 0);
    panelplass->addWidget(Nummerpanel, 0, 0);
    // Both panels go in cell 0,0, one over the other; visibility decides which one shows.
    panelplass->addWidget(Datopanel, 0, 0);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(OK);
    knapper->addWidget(Avbryt);

    auto* hoved = new QVBoxLayout(this);
    hoved->setContentsMargins(12, 12, 12, 12);
    hoved->addWidget(RadioButton1);
    hoved->addWidget(RadioButton2);
    hoved->addLayout(panelplass);
    hoved->addSpacing(12);
    hoved->addStretch();
    hoved->addLayout(knapper);
    // The size the larger panel needs, so switching panels never moves the buttons.
    setFixedSize(qMax(300, sizeHint().width()), sizeHint().height());

    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, Franr);
    setTabOrder(Franr, Tilnr);
    setTabOrder(Tilnr, FraDato);
    setTabOrder(FraDato, TilDato);
    setTabOrder(TilDato, OK);
    setTabOrder(OK, Avbryt);

    // clicked fires on user clicks and click(), not on setChecked, so setting a radio from code
    // leaves the panels as they are.
    connect(RadioButton1, &QRadioButton::clicked, this, Kommando(this, &TFakturaUtvalgSkjerm::RadioClick));
    connect(RadioButton2, &QRadioButton::clicked, this, Kommando(this, &TFakturaUtvalgSkjerm::RadioClick));
    connect(OK, &QPushButton::clicked, this, Kommando(this, &TFakturaUtvalgSkjerm::OKClick));
    connect(Avbryt, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
}

void TFakturaUtvalgSkjerm::foreslaFakturanr(int fakturanr)
{
    // Example: 57 gives the range 57 to 57, a single invoice.
    Franr->setValue(fakturanr);
    Tilnr->setValue(fakturanr);
}

void TFakturaUtvalgSkjerm::RadioClick()
{
    const bool etterDato = RadioButton2->isChecked();
    Nummerpanel->setVisible(!etterDato);
    Datopanel->setVisible(etterDato);
    // isHidden reflects the setVisible call just made even before the dialog is shown, while
    // isVisible would be false for both panels then.
    if (!Nummerpanel->isHidden())
        Franr->setFocus();
    else
        FraDato->setFocus();
}

Fakturautvalg TFakturaUtvalgSkjerm::utvalg() const
{
    Fakturautvalg u;
    u.etterDato = RadioButton2->isChecked();
    // Only the checked kind's pair is filled; the other keeps 0 or a null QDate.
    if (u.etterDato) {
        u.fradato = FraDato->date();
        u.tildato = TilDato->date();
    } else {
        u.franr = Franr->intValue();
        u.tilnr = Tilnr->intValue();
    }
    return u;
}

void TFakturaUtvalgSkjerm::OKClick()
{
    // What is typed in a number box counts even when Enter confirms before the box is left.
    if (!Franr->commit() || !Tilnr->commit())
        return;
    accept();
}
