/*
 * Builds the customer dialog and checks its input before OK closes it. Three public constructors
 * pick the purpose: blank, a new customer, or editing an existing one. All three delegate to the
 * private constructor, which builds every widget and the layout, and each then adjusts the boxes.
 * On OK, Button1Click commits the number boxes and runs its checks in order. The caller reads the
 * result through felt() and stores it. The dialog writes nothing itself, though kontonrGodtatt
 * reads the register to find a number that is already taken.
 */
#include "registers/kundeskjerm.h"

#include "core/klientdata.h"
#include "core/kontrollsiffer.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "platform/tekstboks.h"
#include "platform/tnumedit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

// The tint of a number box that shows a number which cannot be changed.
constexpr QColor LaastTint{221, 228, 249};

QLineEdit* tekstboks(QWidget* forelder, const char* navn, int bredde)
{
    QLineEdit* boks = Tekstboks::ny(forelder, bredde);
    boks->setObjectName(QLatin1String(navn));
    return boks;
}

} // namespace

// Neither new nor locked: the number box stays editable at 10000, and OK skips the number checks
// because nykunde is false.
TKundeskjerm::TKundeskjerm(TData& data, QWidget* forelder)
    : TKundeskjerm(data, false, 0, forelder)
{
}

TKundeskjerm::TKundeskjerm(TData& data, const NyKunde& ny, QWidget* forelder)
    : TKundeskjerm(data, true, ny.forslag, forelder)
{
    Label1->setText(QStringLiteral("Kundenr:"));
    kontonr->setValue(ny.forslag);
    // Payment terms start at the company default. The number box was filled with the proposal just
    // above, replacing the 10000 set by the shared constructor.
    BetBet->setValue(m_data.tilstand().Rklientdata.betalingsfrist);
    if (!ny.medOrgnr) {
        // The box is disabled rather than hidden, and its tooltip says where the number is kept.
        orgnr->setEnabled(false);
        orgnr->setToolTip(QStringLiteral("Organisasjonsnummeret registreres i kunderegisteret."));
    }
}

TKundeskjerm::TKundeskjerm(TData& data, const Kundefelt& kunde, const QString& organisasjonsnummer,
                           QWidget* forelder)
    : TKundeskjerm(data, false, 0, forelder)
{
    // The number is locked before the boxes are filled, so the shown number cannot be changed;
    // rediger writes under its own number anyway.
    laasKontonr();
    fyll(kunde);
    orgnr->setText(organisasjonsnummer);
}

TKundeskjerm::TKundeskjerm(TData& data, bool ny, int forslag, QWidget* forelder)
    : QDialog(forelder)
    , nykunde(ny)
    , nestenummer(forslag)
    , m_data(data)
{
    setObjectName(QStringLiteral("Kundeskjerm"));
    setWindowTitle(QStringLiteral("Kunde"));
    Stil::settHvitBakgrunn(this);

    Label1 = new QLabel(QStringLiteral("Kundenr."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    kontonr = new TNumEdit(this);
    kontonr->setObjectName(QStringLiteral("kontonr"));
    kontonr->setDisplayMask(QStringLiteral("#0"));
    kontonr->setInteger(true);
    // A placeholder inside the allowed range, which the new-customer and editing constructors
    // replace.
    kontonr->setValue(10000);
    navn = tekstboks(this, "navn", 60);
    adresse = tekstboks(this, "adresse", 60);
    Adresse2 = tekstboks(this, "Adresse2", 60);
    poststed = tekstboks(this, "poststed", 60);
    Telefon = tekstboks(this, "Telefon", 20);
    Telefaks = tekstboks(this, "Telefaks", 20);
    epost = tekstboks(this, "epost", 60);
    orgnr = tekstboks(this, "orgnr", 20);
    BetBet = new TNumEdit(this);
    BetBet->setObjectName(QStringLiteral("BetBet"));
    BetBet->setDisplayMask(QStringLiteral("#,##0"));
    BetBet->setInteger(true);
    BetBet->setValue(0);
    Button3 = new QPushButton(QStringLiteral("Avbryt"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // OK is the default and Avbryt is not auto-default, so Enter in any box presses OK.
    Button1->setDefault(true);
    Button3->setAutoDefault(false);

    const int boksbredde = 300;
    for (QLineEdit* boks : { navn, adresse, Adresse2, poststed, epost })
        boks->setMinimumWidth(boksbredde);
    kontonr->setFixedWidth(100);
    Telefon->setFixedWidth(160);
    Telefaks->setFixedWidth(160);
    orgnr->setFixedWidth(160);
    BetBet->setFixedWidth(60);

    auto* rutenett = new QGridLayout;
    rutenett->setHorizontalSpacing(10);
    int rad = 0;
    // Adds one labelled row and advances rad. An empty caption leaves column 0 empty, as for the
    // second address line.
    auto leggTil = [&](const QString& ledetekst, QWidget* boks, Qt::Alignment justering = {}) {
        if (!ledetekst.isEmpty())
            rutenett->addWidget(new QLabel(ledetekst, this), rad, 0);
        rutenett->addWidget(boks, rad, 1, justering);
        ++rad;
    };
    rutenett->addWidget(Label1, rad, 0);
    rutenett->addWidget(kontonr, rad++, 1, Qt::AlignLeft);
    leggTil(QStringLiteral("Navn:"), navn);
    leggTil(QStringLiteral("Adresse:"), adresse);
    leggTil(QString(), Adresse2);
    leggTil(QStringLiteral("Poststed:"), poststed);
    leggTil(QStringLiteral("Telefon:"), Telefon, Qt::AlignLeft);
    leggTil(QStringLiteral("Telefaks:"), Telefaks, Qt::AlignLeft);
    leggTil(QStringLiteral("E-post:"), epost);
    leggTil(QStringLiteral("Org.nr:"), orgnr, Qt::AlignLeft);
    auto* betalingsrad = new QHBoxLayout;
    betalingsrad->addWidget(BetBet);
    betalingsrad->addWidget(new QLabel(QStringLiteral("dager."), this));
    betalingsrad->addStretch();
    // The payment row holds a number box followed by its unit, so it goes into the grid as a
    // nested layout.
    rutenett->addWidget(new QLabel(QStringLiteral("Betalingsbet:"), this), rad, 0);
    rutenett->addLayout(betalingsrad, rad++, 1);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Button3);
    knapper->addWidget(Button1);

    auto* hoved = new QVBoxLayout(this);
    hoved->addLayout(rutenett);
    hoved->addSpacing(8);
    hoved->addLayout(knapper);
    // The dialog takes the size its layout asks for and cannot be resized.
    hoved->setSizeConstraint(QLayout::SetFixedSize);

    // Tab moves down the boxes in the order they are shown, then to Avbryt and finally to OK.
    setTabOrder(kontonr, navn);
    setTabOrder(navn, adresse);
    setTabOrder(adresse, Adresse2);
    setTabOrder(Adresse2, poststed);
    setTabOrder(poststed, Telefon);
    setTabOrder(Telefon, Telefaks);
    setTabOrder(Telefaks, epost);
    setTabOrder(epost, orgnr);
    setTabOrder(orgnr, BetBet);
    setTabOrder(BetBet, Button3);
    setTabOrder(Button3, Button1);

    connect(Button1, &QPushButton::clicked, this, Kommando(this, &TKundeskjerm::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    // The platform's help key opens the customer help from anywhere in the dialog.
    auto* hjelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(hjelp, &QShortcut::activated, this, Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstKunde); }));

    // Focus starts on the name, since the number is usually proposed or locked.
    navn->setFocus();
}

void TKundeskjerm::fyll(const Kundefelt& kunde)
{
    // felt() reads these boxes back in the same field order, so the two must change together.
    kontonr->setValue(kunde.kontonr);
    navn->setText(kunde.navn);
    adresse->setText(kunde.adresse);
    Adresse2->setText(kunde.adresse2);
    poststed->setText(kunde.poststed);
    Telefon->setText(kunde.telefon);
    Telefaks->setText(kunde.telefaks);
    epost->setText(kunde.epost);
    BetBet->setValue(kunde.betbet);
}

Kundefelt TKundeskjerm::felt() const
{
    Kundefelt kunde;
    // For an edited customer, rediger overwrites this number, so only a new customer's number is
    // taken from here.
    kunde.kontonr = kontonr->intValue();
    kunde.navn = navn->text();
    kunde.adresse = adresse->text();
    kunde.adresse2 = Adresse2->text();
    kunde.poststed = poststed->text();
    kunde.telefon = Telefon->text();
    kunde.telefaks = Telefaks->text();
    kunde.epost = epost->text();
    kunde.betbet = BetBet->intValue();
    return kunde;
}

void TKundeskjerm::laasKontonr()
{
    kontonr->setEnabled(false);
    // The base colour is tinted in every colour group, so the box looks the same whether the
    // window is active or not.
    QPalette palett = kontonr->palette();
    palett.setColor(QPalette::Disabled, QPalette::Base, LaastTint);
    palett.setColor(QPalette::Active, QPalette::Base, LaastTint);
    palett.setColor(QPalette::Inactive, QPalette::Base, LaastTint);
    kontonr->setPalette(palett);
}

void TKundeskjerm::fokusTilKontonr()
{
    // An editing dialog has the number box disabled, so the focus goes to the name instead.
    if (kontonr->isEnabled())
        kontonr->setFocus();
    else
        navn->setFocus();
}

bool TKundeskjerm::kontonrGodtatt()
{
    const int verdi = kontonr->intValue();
    // Example: 9999 and 50000 are refused, while 10000 and 49999 pass.
    if (verdi < LavesteKontonr || verdi > HoyesteKontonr) {
        Meldinger::advarsel(this, QStringLiteral("Feil"),
                            QStringLiteral("Kontonummer for kunden må være mellom 10000 og 49999."));
        fokusTilKontonr();
        return false;
    }
    if (KontonrOpptatt(m_data, verdi)) {
        const QString tekst = QStringLiteral(
            "Kan ikke lagre posteringen. Det finnes en annen kunde med samme nummer.\r"
            "Vil du at programmet skal finne neste ledige kontonummer? ");
        const Meldinger::Svar svar =
            Meldinger::vis(this, QStringLiteral("Opptatt kontonummer"), tekst, Meldinger::Ikon::Advarsel,
                           Meldinger::Knapper::JaNei, Meldinger::Svar::Nei);
        // Ja puts the proposed number in the box but still returns false. The user sees the new
        // number and presses OK again, which runs these checks on it once more.
        if (svar == Meldinger::Svar::Ja)
            kontonr->setValue(nestenummer);
        fokusTilKontonr();
        return false;
    }
    return true;
}

void TKundeskjerm::Button1Click()
{
    // Moving the focus to OK first ends any editing in the boxes before they are read.
    Button1->setFocus();
    // Whatever is still being typed counts, even where the focus change is not delivered.
    if (!kontonr->commit() || !BetBet->commit())
        return;

    // The number is checked only for a new customer; an edited customer keeps its locked number.
    if (nykunde && !kontonrGodtatt())
        return;
    // A name made up only of blanks counts as empty.
    if (navn->text().trimmed().isEmpty()) {
        Meldinger::advarsel(this, QStringLiteral("Feil"),
                            QStringLiteral("Kan ikke lagre posteringen. Navn kan ikke være tomt."));
        navn->setFocus();
        return;
    }
    // Optional, but a number that fails its check digit would only send an electronic invoice
    // astray.
    const QString org = orgnr->text().trimmed();
    if (!org.isEmpty() && !GyldigOrganisasjonsnummer(org)) {
        Meldinger::advarsel(this, QStringLiteral("Feil"),
                            QStringLiteral("Kan ikke lagre posteringen. Organisasjonsnummeret %1 har feil "
                                           "kontrollsiffer.").arg(org));
        orgnr->setFocus();
        return;
    }
    // A whole number beyond what the table's integer field holds.
    if (BetBet->value() != BetBet->intValue()) {
        Meldinger::advarsel(this, QStringLiteral("Feil"),
                            QStringLiteral("Kan ikke lagre posteringen. Betalingsbetingelsene er for store."));
        BetBet->setFocus();
        return;
    }
    accept();
}
