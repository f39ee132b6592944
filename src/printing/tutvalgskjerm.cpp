/*
 * Builds the period dialog: two date pickers from LagDatovelger, both starting at idag, in a grid
 * beside an Ikonstolpe column, with OK and Avbryt below. OK goes through OKClick to accept and
 * Avbryt rejects, so exec() reports which was pressed. fraDato and tilDato then read the pickers.
 */
#include "printing/tutvalgskjerm.h"

#include "platform/kommando.h"
#include "platform/stil.h"
#include "printing/datovelger.h"
#include "printing/ikonstolpe.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TUtvalgSkjerm::TUtvalgSkjerm(QWidget* forelder, const QDate& idag)
    : QDialog(forelder)
    , FraDato(LagDatovelger(this, "FraDato", idag))
    , TilDato(LagDatovelger(this, "TilDato", idag))
    , OK(new QPushButton(QStringLiteral("&OK"), this))
    , Avbryt(new QPushButton(QStringLiteral("Avbryt"), this))
{
    setObjectName(QStringLiteral("UtvalgSkjerm"));
    setWindowTitle(QStringLiteral("Utvalg"));
    // No context help button in the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Stil::settHvitBakgrunn(this);

    OK->setObjectName(QStringLiteral("OK"));
    Avbryt->setObjectName(QStringLiteral("Avbryt"));
    // Enter confirms through OK. Avbryt must not become the default when it has focus, or Enter
    // would cancel.
    OK->setDefault(true);
    Avbryt->setAutoDefault(false);

    auto* skjema = new QGridLayout;
    skjema->setHorizontalSpacing(8);
    auto* fra = new QLabel(QStringLiteral("Fra dato:"), this);
    fra->setBuddy(FraDato);
    auto* til = new QLabel(QStringLiteral("Til dato:"), this);
    til->setBuddy(TilDato);
    skjema->addWidget(fra, 0, 0);
    skjema->addWidget(FraDato, 0, 1);
    skjema->addWidget(til, 1, 0);
    skjema->addWidget(TilDato, 1, 1);
    skjema->setColumnMinimumWidth(1, 150);
    skjema->setVerticalSpacing(10);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(OK);
    knapper->addWidget(Avbryt);

    auto* innhold = new QVBoxLayout;
    innhold->setContentsMargins(16, 16, 16, 12);
    innhold->addLayout(skjema);
    innhold->addSpacing(12);
    innhold->addStretch();
    innhold->addLayout(knapper);

    auto* hoved = new QHBoxLayout(this);
    hoved->setContentsMargins(0, 0, 0, 0);
    hoved->setSpacing(0);
    hoved->addWidget(new Ikonstolpe(QStringLiteral("rapport"), this));
    hoved->addLayout(innhold);
    // SetFixedSize holds the dialog at the layout's size hint, so it cannot be resized.
    hoved->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs from the dates to OK and then Avbryt.
    setTabOrder(FraDato, TilDato);
    setTabOrder(TilDato, OK);
    setTabOrder(OK, Avbryt);

    connect(OK, &QPushButton::clicked, this, Kommando(this, &TUtvalgSkjerm::OKClick));
    connect(Avbryt, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    // The first date has focus when the dialog opens.
    FraDato->setFocus();
}

QDate TUtvalgSkjerm::fraDato() const
{
    return FraDato->date();
}

QDate TUtvalgSkjerm::tilDato() const
{
    return TilDato->date();
}

void TUtvalgSkjerm::OKClick()
{
    accept();
}
