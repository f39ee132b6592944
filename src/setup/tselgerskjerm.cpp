/*
 * Builds the seller dialog: five one-line boxes in a form above a Cancel/OK row. The caller fills
 * it with settOpplysninger before showing it and reads opplysninger back after it closes with OK.
 * Neither method touches the seller table, so what gets stored is up to the caller. The help key
 * opens the seller help topic.
 */
#include "setup/tselgerskjerm.h"

#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/tekstboks.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

TSelgerSkjerm::TSelgerSkjerm(QWidget* forelder)
    : QDialog(forelder)
    , navn(Tekstboks::ny(this))
    , adresse(Tekstboks::ny(this))
    , poststed(Tekstboks::ny(this))
    , Telefon(Tekstboks::ny(this))
    , email(Tekstboks::ny(this))
    , Button3(new QPushButton(QStringLiteral("Avbryt"), this))
    , Button1(new QPushButton(QStringLiteral("&OK"), this))
{
    setWindowTitle(QStringLiteral("Selger"));
    // Removes the question-mark button from the title bar; help comes from the F1 shortcut set up
    // below instead.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* skjema = new QFormLayout;
    skjema->addRow(QStringLiteral("&Navn:"), navn);
    skjema->addRow(QStringLiteral("&Adresse:"), adresse);
    skjema->addRow(QStringLiteral("&Poststed:"), poststed);
    skjema->addRow(QStringLiteral("&Telefon:"), Telefon);
    skjema->addRow(QStringLiteral("&E-post:"), email);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Button3);
    knapper->addWidget(Button1);

    auto* hoved = new QVBoxLayout(this);
    hoved->addLayout(skjema);
    hoved->addStretch();
    hoved->addLayout(knapper);

    // OK is the default button, so pressing Enter in any box accepts the dialog.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, Kommando(this, &QDialog::accept));
    connect(Button3, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstSelger); }));

    // The field widths of the seller table, so that nothing typed is cut off when it is stored.
    for (QLineEdit* boks : { navn, adresse, poststed, email })
        Tekstboks::gjorEnLinje(boks, 50);
    // The phone box gets a tighter limit of 20 characters than the other four boxes.
    Tekstboks::gjorEnLinje(Telefon, 20);

    setTabOrder(navn, adresse);
    setTabOrder(adresse, poststed);
    setTabOrder(poststed, Telefon);
    setTabOrder(Telefon, email);
    // Cancel comes before OK in the tab order, matching their left-to-right placement in the
    // button row.
    setTabOrder(email, Button3);
    setTabOrder(Button3, Button1);
    setFixedSize(360, 220);
}

void TSelgerSkjerm::settOpplysninger(const Selgeropplysninger& s)
{
    navn->setText(s.navn);
    adresse->setText(s.adresse);
    poststed->setText(s.poststed);
    Telefon->setText(s.telefon);
    email->setText(s.email);
}

Selgeropplysninger TSelgerSkjerm::opplysninger() const
{
    // The order in the braces must match the field order of Selgeropplysninger (name, address,
    // postal place, phone, e-mail); settOpplysninger reads the same five fields.
    return { navn->text(), adresse->text(), poststed->text(), Telefon->text(), email->text() };
}
