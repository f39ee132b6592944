/*
 * Builds the first-run wizard as six pages in a QStackedWidget, with Avbryt, Tilbake and Neste
 * below and Fullfør on the last page, and reads back what was typed. m_steg is the single index of
 * the current page. visSteg clamps it, shows the page and moves the default button. Button2Click
 * and Button4Click also set which arrow buttons are enabled and focus the page's first box.
 * Leaving the organisation step forward runs KontrollerFirmanumre. Fullfør checks the company name
 * with KlientnavnFeil and sends the user back to page 1 when the check fails.
 */
#include "setup/tnyklientskjerm.h"

#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/tekstboks.h"
#include "setup/nummerkontroll.h"
#include "setup/nyklient.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Index of the last page ("Ferdig!"). It must stay in step with the six addWidget calls in the
// constructor and with the six entries of the array in fokusForsteBoks.
constexpr int sisteSteg = 5;
// Index of "Organisasjonsinformasjon", the fourth page added.
constexpr int organisasjonssteg = 3; // account and organisation number
// The organisation step's VAT question and its explanation need more height than the other
// steps fill.
constexpr int Bredde = 400;
// Both values feed setFixedSize. Bredde less 24 also fixes the width of the VAT question, so that
// its explanation wraps inside the page.
constexpr int Hoyde = 330;

// Bold heading at 1.4 times the default point size.
QLabel* overskrift(const QString& tekst)
{
    auto* etikett = new QLabel(tekst);
    QFont skrift = etikett->font();
    skrift.setBold(true);
    skrift.setPointSizeF(skrift.pointSizeF() * 1.4);
    etikett->setFont(skrift);
    return etikett;
}

// Wrapping body text, so long paragraphs fit the fixed width.
QLabel* brodtekst(const QString& tekst)
{
    auto* etikett = new QLabel(tekst);
    etikett->setWordWrap(true);
    return etikett;
}

// One step page: heading, text, then the given form (if any) and what comes under it.
QWidget* side(const QString& tittel, const QStringList& tekster, QFormLayout* skjema = nullptr,
              QList<QWidget*> ekstra = {})
{
    auto* s = new QWidget;
    auto* oppsett = new QVBoxLayout(s);
    // Zero margins: the dialog's own layout gives the border around the stacked page.
    oppsett->setContentsMargins(0, 0, 0, 0);
    oppsett->addWidget(overskrift(tittel));
    for (const QString& t : tekster)
        oppsett->addWidget(brodtekst(t));
    if (skjema)
        oppsett->addLayout(skjema);
    // Left alignment keeps the check box, the VAT question and the Fullfør button at their own
    // size instead of stretching them across the page.
    for (QWidget* w : ekstra)
        oppsett->addWidget(w, 0, Qt::AlignLeft);
    // The stretch keeps the page's content at the top.
    oppsett->addStretch();
    return s;
}

// Rows appear in the given order; each label text becomes the row's caption.
QFormLayout* skjema(const QList<std::pair<QString, QLineEdit*>>& rader)
{
    auto* f = new QFormLayout;
    for (const auto& [ledetekst, boks] : rader)
        f->addRow(ledetekst, boks);
    return f;
}

} // namespace

// Most widgets are created without a parent and get one when their page is added to Steg. Button1
// (Fullfør) sits on the last page, not in the button row.
TNyKlientSkjerm::TNyKlientSkjerm(QWidget* forelder)
    : QDialog(forelder)
    , Steg(new QStackedWidget(this))
    , navn(Tekstboks::ny())
    , adresse(Tekstboks::ny())
    , poststed(Tekstboks::ny())
    , telefon(Tekstboks::ny())
    , telefaks(Tekstboks::ny())
    , email(Tekstboks::ny())
    , Kontonr(Tekstboks::ny())
    , bic(Tekstboks::ny(nullptr, BicMaksTegn))
    , orgnr(Tekstboks::ny())
    , Foretaksregisteret(new QCheckBox(QStringLiteral("Firmaet er registrert i &Foretaksregisteret")))
    , MvaJa(new QRadioButton(QStringLiteral("&Ja")))
    , MvaNei(new QRadioButton(QStringLiteral("N&ei")))
    , MvaForklaring(new QLabel(QStringLiteral(
          "Da skal fakturaene være uten merverdiavgift: Kornavik setter alle mva-satsene til 0 %. Blir "
          "firmaet registrert senere, krysser du av for det og skriver inn satsene under Oppsett.")))
    , Selger1(Tekstboks::ny())
    , Selger2(Tekstboks::ny())
    , Selger3(Tekstboks::ny())
    , Selger4(Tekstboks::ny())
    , Button1(new QPushButton(QStringLiteral("&Fullfør")))
    , Button2(new QPushButton(QStringLiteral("&Neste  >"), this))
    , Button3(new QPushButton(QStringLiteral("Avbryt"), this))
    , Button4(new QPushButton(QStringLiteral("<  &Tilbake"), this))
{
    setWindowTitle(QStringLiteral("Firmainformasjon"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The same instruction is shared by the three form pages.
    const QString tastInn = QStringLiteral("Tast inn data, og trykk på Neste-knappen.");
    Steg->addWidget(side(QStringLiteral("Velkommen!"),
                         { QStringLiteral("Velkommen som bruker av Kornavik!"),
                           QStringLiteral("Det første du må gjøre er å taste inn litt informasjon om ditt foretak. Vær "
                                          "nøye når du fyller inn informasjonen, spesielt ditt kontonummer. Du kan "
                                          "senere endre denne informasjonen ved å velge menyvalget \"Oppsett\" fra "
                                          "hovedskjermen."),
                           QStringLiteral("Trykk på Neste-knappen for å gå til neste steg.") }));
    Steg->addWidget(side(QStringLiteral("Firmainformasjon"), { tastInn },
                         skjema({ { QStringLiteral("Navn:"), navn },
                                  { QStringLiteral("Adresse:"), adresse },
                                  { QStringLiteral("Poststed:"), poststed } })));
    Steg->addWidget(side(QStringLiteral("Kontaktinformasjon"), { tastInn },
                         skjema({ { QStringLiteral("Telefonnr:"), telefon },
                                  { QStringLiteral("Telefaks:"), telefaks },
                                  { QStringLiteral("E-post:"), email } })));
    // The tooltip explains the optional BIC field.
    bic->setToolTip(BicForklaring());
    // Object names let these widgets be found by name with findChild.
    Foretaksregisteret->setObjectName(QStringLiteral("Foretaksregisteret"));
    Steg->addWidget(side(QStringLiteral("Organisasjonsinformasjon"), { tastInn },
                         skjema({ { QStringLiteral("Kontonr:"), Kontonr },
                                  { QStringLiteral("BIC (SWIFT):"), bic },
                                  { QStringLiteral("Org.nummer:"), orgnr } }),
                         { Foretaksregisteret, lagMvasporsmal() }));
    for (QLineEdit* boks : { Selger1, Selger2, Selger3, Selger4 })
        Tekstboks::gjorEnLinje(boks, 40);
    Steg->addWidget(side(QStringLiteral("Selgere"),
                         { QStringLiteral("Tast inn selgere. Du må taste inn minst en selger. Du kan legge inn selgere "
                                          "senere ved å velge menyvalget \"Oppsett\" fra hovedskjermen.") },
                         skjema({ { QStringLiteral("Selger 1:"), Selger1 },
                                  { QStringLiteral("Selger 2:"), Selger2 },
                                  { QStringLiteral("Selger 3:"), Selger3 },
                                  { QStringLiteral("Selger 4:"), Selger4 } })));
    // The last page has no form, only the Fullfør button.
    Steg->addWidget(side(QStringLiteral("Ferdig!"), { QStringLiteral("Klikk på Fullfør-knappen for å opprette klienten.") },
                         nullptr, { Button1 }));

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Button3);
    knapper->addWidget(Button4);
    knapper->addWidget(Button2);
    auto* hoved = new QVBoxLayout(this);
    auto* skille = new QFrame(this);
    skille->setFrameShape(QFrame::HLine);
    skille->setFrameShadow(QFrame::Sunken);
    hoved->addWidget(Steg, 1);
    hoved->addWidget(skille);
    hoved->addLayout(knapper);

    // Tilbake starts disabled because the wizard opens on page 0.
    Button4->setEnabled(false);
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, Kommando(this, &TNyKlientSkjerm::Button2Click));
    connect(Button4, &QPushButton::clicked, this, Kommando(this, &TNyKlientSkjerm::Button4Click));
    connect(Button1, &QPushButton::clicked, this, Kommando(this, &TNyKlientSkjerm::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstFirmaveiviser); }));
    setFixedSize(Bredde, Hoyde);
    // Page 0 is shown first, and Neste becomes the default button.
    visSteg(0);
}

QWidget* TNyKlientSkjerm::lagMvasporsmal()
{
    auto* sporsmal = new QWidget;
    // Fixed width, so the explanation label wraps instead of widening the page.
    sporsmal->setFixedWidth(Bredde - 24);
    auto* oppsett = new QVBoxLayout(sporsmal);
    oppsett->setContentsMargins(0, 6, 0, 0);
    auto* tekst = new QLabel(QStringLiteral("Er firmaet registrert i Merverdiavgiftsregisteret?"));
    auto* svar = new QHBoxLayout;
    MvaJa->setObjectName(QStringLiteral("MvaJa"));
    MvaNei->setObjectName(QStringLiteral("MvaNei"));
    svar->addWidget(MvaJa);
    svar->addWidget(MvaNei);
    svar->addStretch();
    // Ja starts checked, so mvaRegistrert is true until the user picks Nei.
    MvaJa->setChecked(true);
    MvaForklaring->setObjectName(QStringLiteral("MvaForklaring"));
    MvaForklaring->setWordWrap(true);
    // The label starts hidden because Ja is checked; after that, the toggled connection below
    // shows it exactly while Nei is checked.
    MvaForklaring->setVisible(false);
    oppsett->addWidget(tekst);
    oppsett->addLayout(svar);
    oppsett->addWidget(MvaForklaring);
    connect(MvaNei, &QRadioButton::toggled, MvaForklaring, &QLabel::setVisible);
    return sporsmal;
}

// Only the company's own fields; the register flags and the sellers are read through their own
// getters.
RKlientdata TNyKlientSkjerm::klientdata() const
{
    RKlientdata k;
    k.navn = navn->text();
    k.adresse = adresse->text();
    k.poststed = poststed->text();
    k.Telefon = telefon->text();
    k.Telefaks = telefaks->text();
    k.Email = email->text();
    k.kontonummer = Kontonr->text();
    k.bic = bic->text();
    k.orgnr = orgnr->text();
    return k;
}

bool TNyKlientSkjerm::foretaksregisteret() const
{
    return Foretaksregisteret->isChecked();
}

bool TNyKlientSkjerm::mvaRegistrert() const
{
    // The two radio buttons share a parent and so exclude each other; "not Nei" is therefore the
    // same as Ja.
    return !MvaNei->isChecked();
}

QStringList TNyKlientSkjerm::selgerbokser() const
{
    // Always four entries, empty ones included, untrimmed.
    return { Selger1->text(), Selger2->text(), Selger3->text(), Selger4->text() };
}

void TNyKlientSkjerm::visSteg(int steg)
{
    // Clamps to 0..5, so an index outside the pages stays at the nearest end; for example,
    // visSteg(6) shows page 5.
    m_steg = qBound(0, steg, sisteSteg);
    Steg->setCurrentIndex(m_steg);
    // On the last page Enter means Fullfør; elsewhere it means Next.
    Button1->setDefault(m_steg == sisteSteg);
    Button2->setDefault(m_steg != sisteSteg);
}

void TNyKlientSkjerm::fokusForsteBoks()
{
    // One entry per page, indexed by m_steg, which visSteg keeps in 0..5. The welcome and finish
    // pages have no box, so nothing is focused there; on page 3, for example, Kontonr gets the
    // focus.
    QLineEdit* forste[] = { nullptr, navn, telefon, Kontonr, Selger1, nullptr };
    if (QLineEdit* boks = forste[m_steg])
        boks->setFocus();
}

void TNyKlientSkjerm::Button2Click()
{
    // Only moving forward from the organisation page runs the check; Tilbake never does.
    if (m_steg == organisasjonssteg) {
        // The check returns the box the user chose to correct, or null to go on.
        if (QLineEdit* rett = KontrollerFirmanumre(this, windowTitle(), Kontonr, orgnr)) {
            rett->setFocus();
            return;
        }
    }
    visSteg(m_steg + 1);
    // After a step forward there is always a page behind. Neste stays enabled only while the
    // current page is before the last, so it goes off on page 5.
    Button4->setEnabled(true);
    Button2->setEnabled(m_steg < sisteSteg);
    fokusForsteBoks();
}

void TNyKlientSkjerm::Button4Click()
{
    visSteg(m_steg - 1);
    // Tilbake goes off on page 0; Neste is always possible after a step back.
    Button4->setEnabled(m_steg > 0);
    Button2->setEnabled(true);
    fokusForsteBoks();
}

void TNyKlientSkjerm::Button1Click()
{
    // An empty error text means the name was accepted.
    const QString feil = KlientnavnFeil(navn->text());
    if (feil.isEmpty()) {
        accept();
        return;
    }
    // The name lives on page 1, which lies between the ends, so both arrow buttons are enabled
    // there.
    visSteg(1);
    Button4->setEnabled(true);
    Button2->setEnabled(true);
    navn->setFocus();
    Meldinger::advarsel(this, QStringLiteral("Feil"), feil);
}

void TNyKlientSkjerm::showEvent(QShowEvent* hendelse)
{
    QDialog::showEvent(hendelse);
    // Only a show the program asked for, not one from the window system such as restoring a
    // minimised window, runs FormShow.
    if (!hendelse->spontaneous())
        FormShow();
}

void TNyKlientSkjerm::FormShow()
{
    // Focuses the first box of the page the wizard is on; page 0 has none.
    fokusForsteBoks();
}
