/*
 * Builds a fixed-size dialog holding one text box made by Tekstboks::ny with a limit of 70, plus
 * OK and Avbryt. OK is the default button and accepts; Avbryt rejects. The caller runs exec and
 * reads Tekst only after Accepted.
 */
#include "orders/tekstlinjeskjerm.h"

#include "platform/kommando.h"
#include "platform/tekstboks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTekstLinjeSkjerm::TTekstLinjeSkjerm(QWidget* forelder)
    : QDialog(forelder)
    , Tekst(Tekstboks::ny(this, 70))
{
    setWindowTitle(QStringLiteral("Tekstlinje"));
    Tekst->setObjectName(QStringLiteral("Tekst"));
    Tekst->setMinimumWidth(420);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    auto* avbryt = new QPushButton(QStringLiteral("&Avbryt"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, Kommando(this, &QDialog::accept));
    connect(avbryt, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(ok);
    knapper->addWidget(avbryt);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tast inn tekst:"), this));
    layout->addWidget(Tekst);
    layout->addLayout(knapper);
    // The size is fixed at the layout's size hint, taken after the box's 420-pixel minimum width
    // has been set.
    setFixedSize(sizeHint());
}
