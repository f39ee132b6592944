/*
 * A dialog that edits one order document. After settFakturamodus it shows an issued invoice, where
 * only a few invoice actions stay available. The constructor builds the menus before the toolbar,
 * because the toolbar reuses the EHF, payment and e-mail actions that byggMenyer creates. It then
 * fills the seller list, binds and reads the header into m_dokument, and marks it unchanged, so
 * loading never counts as an edit. User actions run through Kommando or KjorKommando. Focus
 * entering or leaving the customer number or the product number, caught by eventFilter, drives the
 * lookups that fill the customer block and the line entry.
 */
#include "orders/ordreskjerm.h"

#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/ordrelinjeliste.h"
#include "platform/datoboks.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "platform/tekstboks.h"
#include "platform/tnumedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A total of the strip: at least 70 pixels wide so the strip does not jump for small sums, and
// never narrower than its text, so a large sum is never cut.
class Sumetikett : public QLabel {
public:
    using QLabel::QLabel;
    // Both hints are widened, so the layout neither gives the label less than 70 pixels nor
    // shrinks it below its text.
    QSize minimumSizeHint() const override { return bredere(QLabel::minimumSizeHint()); }
    QSize sizeHint() const override { return bredere(QLabel::sizeHint()); }

private:
    // For example, a text 40 pixels wide gets 70, and one 120 pixels wide keeps 120.
    static QSize bredere(QSize s) { return { qMax(s.width(), 70), s.height() }; }
};

// Read-only boxes and the invoice-mode customer number share the invoice panel's tint.
const QColor Fakturafarge(0xDD, 0xE4, 0xF9);

// A text box from Tekstboks::ny with the object name set and maks passed on as given.
QLineEdit* tekstboks(QWidget* forelder, const QString& navn, int maks)
{
    QLineEdit* boks = Tekstboks::ny(forelder, maks);
    boks->setObjectName(navn);
    return boks;
}

// A right-aligned number box. The mask is passed to setDisplayMask as given, and an empty mask
// leaves it unset in effect only as TNumEdit decides.
TNumEdit* tallboks(QWidget* forelder, const QString& navn, const QString& maske)
{
    auto* boks = new TNumEdit(forelder);
    boks->setObjectName(navn);
    boks->setDisplayMask(maske);
    boks->setAlignment(Qt::AlignRight);
    return boks;
}

QDateEdit* datoboks(QWidget* forelder, const QString& navn)
{
    auto* boks = new Datoboks(forelder);
    boks->setObjectName(navn);
    return boks;
}

// Only the Base role changes, which tints the editing area and leaves text and frame as they were.
void farge(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Fakturafarge);
    w->setPalette(p);
}

// NoFocus makes Tab pass over the box, and the tint marks it as fixed.
void skrivebeskytt(QLineEdit* boks)
{
    boks->setReadOnly(true);
    boks->setFocusPolicy(Qt::NoFocus);
    farge(boks);
}

// Fills a column pair of a grid from the top: each caption beside its box.
void leggInnRader(QGridLayout* g, int kolonne, std::initializer_list<std::pair<QString, QWidget*>> rader)
{
    // Rows start at 0 on every call. For example, three pairs with kolonne 2 put the captions in
    // column 2 and the boxes in column 3, in rows 0 to 2.
    int rad = 0;
    for (const auto& [tekst, boks] : rader) {
        // The caption is parented to the box's own parent, so it is shown and hidden with the
        // box's group.
        g->addWidget(new QLabel(tekst, boks->parentWidget()), rad, kolonne);
        g->addWidget(boks, rad++, kolonne + 1);
    }
}

QAction* handling(QObject* forelder, const QString& navn, const QString& tekst, const QString& ikon = {})
{
    auto* a = new QAction(tekst, forelder);
    a->setObjectName(navn);
    // An action with no icon name gets no icon.
    if (!ikon.isEmpty())
        a->setIcon(Stil::ikon(ikon));
    return a;
}

} // namespace

TOrdreskjerm::TOrdreskjerm(TData& data, Registerhooks hooks, QWidget* forelder)
    : QDialog(forelder)
    , m_data(data)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("Ordreskjerm"));
    setWindowTitle(QStringLiteral("Ordre"));
    Stil::settHvitBakgrunn(this);
    byggKontroller();

    // FormCreate: an empty line list and the sellers by name, in cache order.
    for (const RSelger& s : m_data.tilstand().Selgerliste)
        Selger->addItem(s.navn);
    bindHode();
    lesHode();
    // Reading the header may have changed the document state, so it is marked unchanged again
    // afterwards.
    m_dokument.settUendret();
    VisOrdreLinjer(0);
}

void TOrdreskjerm::byggVerktoylinje()
{
    AdvToolBar1 = new QToolBar(this);
    AdvToolBar1->setObjectName(QStringLiteral("AdvToolBar1"));
    Stil::brukVerktoylinjeStil(AdvToolBar1);

    auto knapp = [&](const QString& navn, const QString& hint, const QString& ikon) {
        QAction* a = handling(this, navn, hint, ikon);
        a->setToolTip(hint);
        AdvToolBar1->addAction(a);
        return a;
    };
    LagreKnapp = knapp(QStringLiteral("LagreKnapp"), QStringLiteral("Lagre ordre (Ctrl+ENTER)"), QStringLiteral("lagre"));
    // The separators go into m_ordreknapper with the order-only buttons, so invoice mode hides
    // them with the buttons. The separators added later have no entry and stay.
    m_ordreknapper << AdvToolBar1->addSeparator();
    NyLinjeKnapp = knapp(QStringLiteral("NyLinjeKnapp"), QStringLiteral("Ny ordrelinje (CTRL+N)"), QStringLiteral("ny"));
    RedigerLinjeKnapp = knapp(QStringLiteral("RedigerLinjeKnapp"), QStringLiteral("Endre ordrelinje (CTRL+E)"), QStringLiteral("rediger"));
    SlettBilagLinje = knapp(QStringLiteral("SlettBilagLinje"), QStringLiteral("Slett ordrelinje"), QStringLiteral("slett"));
    TekstlinjeKnapp = knapp(QStringLiteral("TekstlinjeKnapp"), QStringLiteral("Tekstlinje (CTRL+T)"), QStringLiteral("tekstlinje"));
    m_ordreknapper << AdvToolBar1->addSeparator();
    NyKUndeKnapp = knapp(QStringLiteral("NyKUndeKnapp"), QStringLiteral("Opprett ny kunde"), QStringLiteral("ny-kunde"));
    NyVareKnapp = knapp(QStringLiteral("NyVareKnapp"), QStringLiteral("Opprett ny vare"), QStringLiteral("ny-vare"));
    KalkKnapp = knapp(QStringLiteral("KalkKnapp"), QStringLiteral("Kalkulator"), QStringLiteral("kalkulator"));
    AdvToolBar1->addSeparator();
    AdvToolBarButton1 = knapp(QStringLiteral("AdvToolBarButton1"), QStringLiteral("Skriv ut"), QStringLiteral("skrivut"));
    // Made with the menus, where the same action stands beside "&Krediter fakturaen".
    AdvToolBar1->addAction(EhfKnapp);
    AdvToolBar1->addAction(InnbetalingKnapp);
    AdvToolBar1->addAction(EpostKnapp);
    FakturaKnapp = knapp(QStringLiteral("FakturaKnapp"), QStringLiteral("Fakturer ordren"), QStringLiteral("fakturer"));
    AdvToolBar1->addSeparator();
    LukkKnapp = knapp(QStringLiteral("LukkKnapp"), QStringLiteral("Lukk/Avbryt (Esc)"), QStringLiteral("lukk"));
    // The order-only actions are the ones settFakturamodus hides. Save, print and close are not in
    // the list and stay in invoice mode.
    m_ordreknapper << NyLinjeKnapp << RedigerLinjeKnapp << SlettBilagLinje << TekstlinjeKnapp << NyKUndeKnapp
                   << NyVareKnapp << KalkKnapp << FakturaKnapp;
    // Editing and deleting a line start disabled, since a fresh list has no line selected.
    RedigerLinjeKnapp->setEnabled(false);
    SlettBilagLinje->setEnabled(false);

    // Menu entries and toolbar buttons are separate actions that reach the same handlers. Hiding a
    // button therefore does not hide its menu entry.
    connect(LagreKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::LagreKnappClick));
    connect(NyLinjeKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::NyLinjeKnappClick));
    connect(RedigerLinjeKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::RedigerLinjeKnappClick));
    connect(SlettBilagLinje, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::SlettBilagLinjeClick));
    connect(TekstlinjeKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::TekstlinjeKnappClick));
    connect(NyKUndeKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Opprettnykunde1Click));
    connect(NyVareKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Opprettnyttprosjekt1Click));
    connect(KalkKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Kalkullator1Click));
    connect(AdvToolBarButton1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::AdvToolBarButton1Click));
    connect(EhfKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::EhfKnappClick));
    connect(InnbetalingKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::InnbetalingKnappClick));
    connect(EpostKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::EpostKnappClick));
    connect(FakturaKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::FakturaKnappClick));
    connect(LukkKnapp, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::LukkKnappClick));
}

void TOrdreskjerm::byggMenyer(QWidget* toppen)
{
    // The menu bar is made on the given widget and attached to its layout at the end of this
    // function. That layout must already exist and be a QVBoxLayout.
    auto* meny = new QMenuBar(toppen);
    QMenu* system = meny->addMenu(QStringLiteral("&System"));
    Lagre1 = handling(this, QStringLiteral("Lagre1"), QStringLiteral("&Lagre"), QStringLiteral("lagre"));
    Fakturer1 = handling(this, QStringLiteral("Fakturer1"), QStringLiteral("&Fakturer ordren"), QStringLiteral("fakturer"));
    Krediterfakturaen1 = handling(this, QStringLiteral("Krediterfakturaen1"), QStringLiteral("&Krediter fakturaen"), QStringLiteral("kreditnota"));
    AvbrytLukk1 = handling(this, QStringLiteral("AvbrytLukk1"), QStringLiteral("&Avbryt (Esc)"), QStringLiteral("lukk"));
    // One action for the menu entry and the toolbar button, so that both are shown, enabled and
    // reached by the key together; only invoice mode shows them. Ctrl+E is "Endre ordrelinje".
    EhfKnapp = handling(this, QStringLiteral("EhfKnapp"), QStringLiteral("Lagre som &EHF..."), QStringLiteral("ehf"));
    EhfKnapp->setToolTip(QStringLiteral("Lagre som EHF..."));
    EhfKnapp->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    EhfKnapp->setVisible(false);
    InnbetalingKnapp = handling(this, QStringLiteral("InnbetalingKnapp"), QStringLiteral("Registrer &innbetaling..."),
                                QStringLiteral("dot-gronn"));
    InnbetalingKnapp->setToolTip(QStringLiteral("Registrer innbetaling (CTRL+I)"));
    InnbetalingKnapp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    InnbetalingKnapp->setVisible(false);
    EpostKnapp = handling(this, QStringLiteral("EpostKnapp"), QStringLiteral("Send på e-&post..."), QStringLiteral("epost"));
    EpostKnapp->setToolTip(QStringLiteral("Send på e-post (CTRL+M)"));
    EpostKnapp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    EpostKnapp->setVisible(false);
    system->addActions({ Lagre1, Fakturer1, Krediterfakturaen1, EhfKnapp, InnbetalingKnapp, EpostKnapp });
    system->addSeparator();
    system->addAction(AvbrytLukk1);
    // Crediting is offered only in invoice mode, which shows this entry.
    Krediterfakturaen1->setVisible(false);
    connect(Krediterfakturaen1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Krediterfakturaen1Click));

    // The whole Rediger menu is hidden in invoice mode through this menu's action.
    RedigerMeny = meny->addMenu(QStringLiteral("&Rediger"));
    MenyNy = handling(this, QStringLiteral("MenyNy"), QStringLiteral("&Ny ordrelinje"), QStringLiteral("ny"));
    MenyNy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    MenyEndre = handling(this, QStringLiteral("MenyEndre"), QStringLiteral("&Endre ordrelinje"), QStringLiteral("rediger"));
    MenyEndre->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    MenySlett = handling(this, QStringLiteral("MenySlett"), QStringLiteral("&Slett ordrelinje..."), QStringLiteral("slett"));
    ekstlinje1 = handling(this, QStringLiteral("ekstlinje1"), QStringLiteral("&Tekstlinje"), QStringLiteral("tekstlinje"));
    ekstlinje1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    RedigerMeny->addActions({ MenyNy, MenyEndre, MenySlett });
    RedigerMeny->addSeparator();
    RedigerMeny->addAction(ekstlinje1);
    MenyEndre->setEnabled(false);
    MenySlett->setEnabled(false);

    QMenu* verktoy = meny->addMenu(QStringLiteral("&Verktøy"));
    Opprettnykunde1 = handling(this, QStringLiteral("Opprettnykunde1"), QStringLiteral("Opprett ny &kunde..."), QStringLiteral("ny-kunde"));
    Opprettnyttprosjekt1 = handling(this, QStringLiteral("Opprettnyttprosjekt1"), QStringLiteral("Opprett ny &vare..."), QStringLiteral("ny-vare"));
    // The K is the customer's ("Opprett ny &kunde...").
    Kalkullator1 = handling(this, QStringLiteral("Kalkullator1"), QStringLiteral("Ka&lkulator..."), QStringLiteral("kalkulator"));
    verktoy->addActions({ Opprettnykunde1, Opprettnyttprosjekt1, Kalkullator1 });

    QMenu* hjelp = meny->addMenu(QStringLiteral("&Hjelp"));
    Hjelp2 = handling(this, QStringLiteral("Hjelp2"), QStringLiteral("&Hjelp..."), QStringLiteral("hjelp"));
    Hjelp2->setShortcut(QKeySequence(Qt::Key_F1));
    hjelp->addAction(Hjelp2);

    // Shortcuts of menu entries work while their menu is closed only when the window knows them.
    addActions({ MenyNy, MenyEndre, ekstlinje1, Hjelp2, EhfKnapp, InnbetalingKnapp, EpostKnapp });

    connect(Lagre1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::LagreKnappClick));
    connect(Fakturer1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::FakturaKnappClick));
    connect(AvbrytLukk1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::LukkKnappClick));
    connect(MenyNy, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::NyLinjeKnappClick));
    connect(MenyEndre, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::RedigerLinjeKnappClick));
    connect(MenySlett, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::SlettBilagLinjeClick));
    connect(ekstlinje1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::TekstlinjeKnappClick));
    connect(Opprettnykunde1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Opprettnykunde1Click));
    connect(Opprettnyttprosjekt1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Opprettnyttprosjekt1Click));
    connect(Kalkullator1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Kalkullator1Click));
    connect(Hjelp2, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::Hjelp2Click));

    // Return and the keypad Enter are separate keys, so both get a save shortcut.
    for (const QKeySequence& k : { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto* snarvei = new QShortcut(k, this);
        connect(snarvei, &QShortcut::activated, this, Kommando(this, &TOrdreskjerm::LagreKnappClick));
    }
    // The menu bar sits above the layout's first item, the toolbar added by byggKontroller.
    static_cast<QVBoxLayout*>(toppen->layout())->setMenuBar(meny);
}

void TOrdreskjerm::byggKontroller()
{
    // The top layout is created first because byggMenyer attaches the menu bar to it.
    auto* hoved = new QVBoxLayout(this);
    hoved->setContentsMargins(0, 0, 0, 6);
    hoved->setSpacing(4);
    // Menus come before the toolbar, which adds the EHF, payment and e-mail actions made there.
    byggMenyer(this);
    byggVerktoylinje();
    hoved->addWidget(AdvToolBar1);

    auto etikett = [&](const QString& tekst, QWidget* forelder) { return new QLabel(tekst, forelder); };

    // Customer block.
    Kundeinformasjon = new QGroupBox(QStringLiteral("Kundeinformasjon"), this);
    auto* kg = new QGridLayout(Kundeinformasjon);
    // The customer number takes whole numbers only. Leaving the box, or Tab, starts the customer
    // lookup through the event filter.
    Kundenr = tallboks(Kundeinformasjon, QStringLiteral("Kundenr"), QStringLiteral("#0"));
    Kundenr->setInteger(true);
    Kundenr->setMaximumWidth(90);
    SpeedButton1 = new QToolButton(Kundeinformasjon);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(Stil::ikon(QStringLiteral("sok")));
    SpeedButton1->setToolTip(QStringLiteral("Søk etter konto"));
    // The search button never takes the focus, so clicking it does not make the customer number
    // box lose focus and start a lookup.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // As wide as the customer register's fields: a customer's name is kept whole on the order.
    KundeNavn = tekstboks(Kundeinformasjon, QStringLiteral("KundeNavn"), 60);
    Adresse = tekstboks(Kundeinformasjon, QStringLiteral("Adresse"), 60);
    Adresse2 = tekstboks(Kundeinformasjon, QStringLiteral("Adresse2"), 60);
    Poststed = tekstboks(Kundeinformasjon, QStringLiteral("Poststed"), 60);
    DeresRef = tekstboks(Kundeinformasjon, QStringLiteral("DeresRef"), 30);
    BetBet = tallboks(Kundeinformasjon, QStringLiteral("BetBet"), QStringLiteral("#,##0"));
    BetBet->setInteger(true);
    BetBet->setMaximumWidth(60);
    auto* nrRad = new QHBoxLayout;
    nrRad->addWidget(Kundenr);
    nrRad->addWidget(SpeedButton1);
    nrRad->addStretch();
    kg->addWidget(etikett(QStringLiteral("Kundenr:"), Kundeinformasjon), 0, 0);
    kg->addLayout(nrRad, 0, 1);
    QLabel* lNavn = etikett(QStringLiteral("Kundenavn:"), Kundeinformasjon);
    QLabel* lAdresse = etikett(QStringLiteral("Adresse:"), Kundeinformasjon);
    QLabel* lPoststed = etikett(QStringLiteral("Poststed:"), Kundeinformasjon);
    QLabel* lRef = etikett(QStringLiteral("Deres ref:"), Kundeinformasjon);
    QLabel* lBet = etikett(QStringLiteral("Betalingsbet:"), Kundeinformasjon);
    QLabel* lDager = etikett(QStringLiteral("dager."), Kundeinformasjon);
    kg->addWidget(lNavn, 1, 0);
    kg->addWidget(KundeNavn, 1, 1);
    kg->addWidget(lAdresse, 2, 0);
    kg->addWidget(Adresse, 2, 1);
    kg->addWidget(Adresse2, 3, 1);
    kg->addWidget(lPoststed, 4, 0);
    kg->addWidget(Poststed, 4, 1);
    kg->addWidget(lRef, 5, 0);
    kg->addWidget(DeresRef, 5, 1);
    auto* betRad = new QHBoxLayout;
    betRad->addWidget(BetBet);
    betRad->addWidget(lDager);
    betRad->addStretch();
    kg->addWidget(lBet, 6, 0);
    kg->addLayout(betRad, 6, 1);
    // These captions are greyed together with their boxes by settKundefelt.
    m_kundeetiketter = { lNavn, lAdresse, lPoststed, lRef, lBet, lDager };
    // The filter handles Tab and focus changes on the customer number.
    Kundenr->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, Kommando(this, &TOrdreskjerm::SpeedButton1Click));

    // Order panel.
    Ordreinformasjon = new QGroupBox(QStringLiteral("Ordreinformasjon"), this);
    auto* og = new QGridLayout(Ordreinformasjon);
    Ordrenr = tallboks(Ordreinformasjon, QStringLiteral("Ordrenr"), QStringLiteral("#######0"));
    // The order number is shown only. The store assigns it.
    Ordrenr->setNumReadOnly(true);
    Ordrenr->setFocusPolicy(Qt::NoFocus);
    Ordredato = datoboks(Ordreinformasjon, QStringLiteral("Ordredato"));
    Selger = new QComboBox(Ordreinformasjon);
    Selger->setObjectName(QStringLiteral("Selger"));
    Levertdato = datoboks(Ordreinformasjon, QStringLiteral("Levertdato"));
    Pakkenr = tekstboks(Ordreinformasjon, QStringLiteral("Pakkenr"), 20);
    leggInnRader(og, 0,
                 { { QStringLiteral("Ordrenr:"), Ordrenr },
                   { QStringLiteral("Ordredato:"), Ordredato },
                   { QStringLiteral("Selger:"), Selger },
                   { QStringLiteral("Levert dato:"), Levertdato },
                   { QStringLiteral("Pakkenr:"), Pakkenr } });
    og->setRowStretch(5, 1);

    // Invoice panel: what the document got when it was invoiced; only the invoice date and
    // the paid mark can change here.
    Fakturainformasjon = new QGroupBox(QStringLiteral("Fakturainformasjon"), this);
    auto* fg = new QGridLayout(Fakturainformasjon);
    Fakturanr = tallboks(Fakturainformasjon, QStringLiteral("Fakturanr"), QStringLiteral("0"));
    Fakturanr->setNumReadOnly(true);
    Fakturanr->setFocusPolicy(Qt::NoFocus);
    Fakturadato = tekstboks(Fakturainformasjon, QStringLiteral("Fakturadato"), 20);
    Betalt = new QCheckBox(QStringLiteral("Betalt"), Fakturainformasjon);
    Betalt->setObjectName(QStringLiteral("Betalt"));
    // The f_ boxes repeat the order panel's values for the invoice view, which hides the order
    // panel.
    f_ordrenr = tallboks(Fakturainformasjon, QStringLiteral("f_ordrenr"), QStringLiteral("#,##0"));
    f_ordrenr->setNumReadOnly(true);
    f_ordrenr->setFocusPolicy(Qt::NoFocus);
    f_Ordredato = tekstboks(Fakturainformasjon, QStringLiteral("f_Ordredato"), 20);
    f_Selger = tekstboks(Fakturainformasjon, QStringLiteral("f_Selger"), 50);
    f_levertdato = tekstboks(Fakturainformasjon, QStringLiteral("f_levertdato"), 20);
    f_Pakkenr = tekstboks(Fakturainformasjon, QStringLiteral("f_Pakkenr"), 20);
    Edit1 = tekstboks(Fakturainformasjon, QStringLiteral("Edit1"), 20);
    for (QLineEdit* b : { f_Ordredato, f_Selger, f_levertdato, f_Pakkenr, Edit1 })
        skrivebeskytt(b);
    leggInnRader(fg, 0,
                 { { QStringLiteral("Fakturanr:"), Fakturanr },
                   { QStringLiteral("Dato:"), Fakturadato },
                   { QStringLiteral("Forfall:"), Edit1 } });
    // The paid mark goes under the three captioned rows, in the box column.
    fg->addWidget(Betalt, 3, 1);
    leggInnRader(fg, 2,
                 { { QStringLiteral("Ordrenr:"), f_ordrenr },
                   { QStringLiteral("Ordredato:"), f_Ordredato },
                   { QStringLiteral("Selger:"), f_Selger },
                   { QStringLiteral("Levert dato:"), f_levertdato },
                   { QStringLiteral("Pakkenr:"), f_Pakkenr } });
    // The stretch row keeps the rows at the top when the panel is taller than they need.
    fg->setRowStretch(5, 1);
    // The invoice panel stays hidden until settFakturamodus swaps it in for the order panel.
    Fakturainformasjon->hide();

    auto* topp = new QHBoxLayout;
    topp->setContentsMargins(6, 0, 6, 0);
    // The customer and invoice panels share the extra width. The order panel keeps its own width.
    topp->addWidget(Kundeinformasjon, 1);
    topp->addWidget(Ordreinformasjon);
    topp->addWidget(Fakturainformasjon, 1);
    hoved->addLayout(topp);

    // Line entry.
    Varelinje = new QGroupBox(QStringLiteral("Varelinje"), this);
    auto* vg = new QGridLayout(Varelinje);
    Varenr = tekstboks(Varelinje, QStringLiteral("Varenr"), 16);
    AdvGlowButton1 = new QPushButton(Varelinje);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setIcon(Stil::ikon(QStringLiteral("sok")));
    AdvGlowButton1->setToolTip(QStringLiteral("Hent avdeling"));
    AdvGlowButton1->setFocusPolicy(Qt::NoFocus);
    // With auto-default off, Enter never presses the search button by accident. settStandardknapp
    // sets which button Enter presses.
    AdvGlowButton1->setAutoDefault(false);
    Beskrivelse = tekstboks(Varelinje, QStringLiteral("Beskrivelse"), 70);
    Enhet = tekstboks(Varelinje, QStringLiteral("Enhet"), 6);
    Antall = tallboks(Varelinje, QStringLiteral("Antall"), QString());
    Antall->setDecimals(1);
    Pris = tallboks(Varelinje, QStringLiteral("Pris"), QString());
    Pris->setDecimals(2);
    rabatt = tallboks(Varelinje, QStringLiteral("rabatt"), QString());
    rabatt->setPercent(true);
    rabatt->setDecimals(1);
    LagreLinje = new QPushButton(QStringLiteral("Lagre linje"), Varelinje);
    LagreLinje->setObjectName(QStringLiteral("LagreLinje"));
    LagreLinje->setIcon(Stil::ikon(QStringLiteral("lagre")));
    rekkframva1 = handling(this, QStringLiteral("rekkframva1"), QStringLiteral("Trekk fra mva"));
    // Only the listed actions appear in the price box's right-click menu, so it offers "Trekk fra
    // mva" alone.
    Pris->setContextMenuPolicy(Qt::ActionsContextMenu);
    Pris->addAction(rekkframva1);
    Pris->setToolTip(QStringLiteral("Høyreklikk: Trekk fra mva"));
    Enhet->setMaximumWidth(60);
    for (TNumEdit* t : { Antall, Pris, rabatt })
        t->setMaximumWidth(90);
    auto* varenrRad = new QHBoxLayout;
    varenrRad->setSpacing(2);
    varenrRad->addWidget(Varenr);
    varenrRad->addWidget(AdvGlowButton1);
    int k = 0;
    // Labels go in row 0 and controls in row 1, one column each. The null entry marks the
    // product-number slot, which gets the number-plus-search layout.
    for (const auto& [tekst, kontroll] : std::initializer_list<std::pair<QString, QWidget*>>{
             { QStringLiteral("Varenr:"), nullptr }, { QStringLiteral("Beskrivelse:"), Beskrivelse },
             { QStringLiteral("Enhet:"), Enhet }, { QStringLiteral("Antall:"), Antall },
             { QStringLiteral("Pris:"), Pris }, { QStringLiteral("Rabatt:"), rabatt } }) {
        vg->addWidget(etikett(tekst, Varelinje), 0, k);
        if (kontroll)
            vg->addWidget(kontroll, 1, k);
        else
            vg->addLayout(varenrRad, 1, k);
        ++k;
    }
    // After the six fields k is 6, so the save-line button ends up in the seventh column.
    vg->addWidget(LagreLinje, 1, k);
    // Column 1, the description, takes the spare width.
    vg->setColumnStretch(1, 1);
    // The explicit chain runs from the product number to the save-line button and skips the search
    // button.
    setTabOrder(Varenr, Beskrivelse);
    setTabOrder(Beskrivelse, Enhet);
    setTabOrder(Enhet, Antall);
    setTabOrder(Antall, Pris);
    setTabOrder(Pris, rabatt);
    setTabOrder(rabatt, LagreLinje);
    auto* varelinjeRamme = new QHBoxLayout;
    varelinjeRamme->setContentsMargins(6, 0, 6, 0);
    varelinjeRamme->addWidget(Varelinje);
    hoved->addLayout(varelinjeRamme);
    // The filter starts the product lookup when the product-number box gains or loses focus.
    Varenr->installEventFilter(this);
    connect(AdvGlowButton1, &QPushButton::clicked, this, Kommando(this, &TOrdreskjerm::AdvGlowButton1Click));
    connect(LagreLinje, &QPushButton::clicked, this, Kommando(this, &TOrdreskjerm::LagreLinjeClick));
    connect(rekkframva1, &QAction::triggered, this, Kommando(this, &TOrdreskjerm::rekkframva1Click));

    // Line list and totals.
    Ordrelinjer = new TOrdrelinjeliste(this);
    Ordrelinjer->setObjectName(QStringLiteral("Ordrelinjer"));
    Tekstboks::visPaEnLinje(Ordrelinjer);
    Ordrelinjer->setHeaderLabels({ QStringLiteral("Varenr"), QStringLiteral("Beskrivelse"), QStringLiteral("Antall"),
                                   QStringLiteral("Enhet"), QStringLiteral("Pris"), QStringLiteral("Rabatt"),
                                   QStringLiteral("Netto"), QStringLiteral("Mva") });
    // Eight widths for the eight header columns, in the same order as LinjeKolonner fills them.
    const int bredder[] = { 100, 210, 70, 60, 80, 60, 80, 70 };
    for (int i = 0; i < 8; ++i)
        Ordrelinjer->setColumnWidth(i, bredder[i]);
    // The numeric columns (Antall, Pris, Rabatt, Netto, Mva) get right-aligned headers.
    for (int i : { 2, 4, 5, 6, 7 })
        Ordrelinjer->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    // Without this the last column would stretch, and the set widths would not hold when the
    // window is resized.
    Ordrelinjer->header()->setStretchLastSection(false);
    Ordrelinjer->setMinimumHeight(160);
    auto* listeRamme = new QVBoxLayout;
    listeRamme->setContentsMargins(6, 0, 6, 0);
    listeRamme->addWidget(Ordrelinjer, 1);
    listeRamme->addWidget(byggSummering());
    Innbetalinger = new QLabel(this);
    Innbetalinger->setObjectName(QStringLiteral("Innbetalinger"));
    Innbetalinger->setWordWrap(true);
    Innbetalinger->hide();
    listeRamme->addWidget(Innbetalinger);
    Purringer = new QLabel(this);
    Purringer->setObjectName(QStringLiteral("Purringer"));
    Purringer->setWordWrap(true);
    Purringer->hide();
    listeRamme->addWidget(Purringer);
    hoved->addLayout(listeRamme, 1);
    Statuslinje = new QLabel(this);
    Statuslinje->setObjectName(QStringLiteral("Statuslinje"));
    Statuslinje->setContentsMargins(8, 0, 8, 0);
    Statuslinje->hide();
    hoved->addWidget(Statuslinje);
    connect(Ordrelinjer, &QTreeWidget::itemSelectionChanged, this,
            Kommando(this, &TOrdreskjerm::OrdrelinjerSelectItem));
    connect(Ordrelinjer, &QTreeWidget::itemDoubleClicked, this, Kommando(this, &TOrdreskjerm::RedigerLinjeKnappClick));
    connect(Ordrelinjer, &TOrdrelinjeliste::linjeSluppet, this, Kommando(this, &TOrdreskjerm::OrdrelinjerDragDrop));

    // The save-line button starts disabled but is already the default button, so Enter in the
    // entry boxes saves the line once it is enabled.
    LagreLinje->setEnabled(false);
    settStandardknapp(LagreLinje);
    // The customer block starts greyed. It opens when a customer number has been checked on
    // leaving the number box.
    settKundefelt(false);
    resize(860, 660);
}

QWidget* TOrdreskjerm::byggSummering()
{
    SummeringLinje = new QFrame(this);
    SummeringLinje->setObjectName(QStringLiteral("SummeringLinje"));
    static_cast<QFrame*>(SummeringLinje)->setFrameShape(QFrame::StyledPanel);
    auto* l = new QHBoxLayout(SummeringLinje);
    l->setContentsMargins(8, 4, 8, 4);
    // Each total is a bold, right-aligned Sumetikett after its caption, with 10 pixels before the
    // next caption.
    auto sum = [&](const QString& navn, const QString& tekst, const QString& start) {
        auto* verdi = new Sumetikett(start, SummeringLinje);
        verdi->setObjectName(navn);
        verdi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = verdi->font();
        f.setBold(true);
        verdi->setFont(f);
        l->addWidget(new QLabel(tekst, SummeringLinje));
        l->addWidget(verdi);
        l->addSpacing(10);
        return verdi;
    };
    Netto = sum(QStringLiteral("Netto"), QStringLiteral("Netto:"), QStringLiteral("0,00"));
    Mvagrlag = sum(QStringLiteral("Mvagrlag"), QStringLiteral("Mva.gr.lag:"), QStringLiteral("0,00"));
    mva = sum(QStringLiteral("mva"), QStringLiteral("Mva:"), QStringLiteral("0,00"));
    totalt = sum(QStringLiteral("totalt"), QStringLiteral("Totalt:"), QStringLiteral("0,00"));
    Fortj = sum(QStringLiteral("Fortj"), QStringLiteral("Fortj.:"), QStringLiteral("0,00"));
    // The margin starts as a percent text, like SummerSomTekst gives it.
    db = sum(QStringLiteral("db"), QStringLiteral("DG:"), QStringLiteral("0%"));
    // The trailing stretch keeps the totals packed at the left.
    l->addStretch();
    return SummeringLinje;
}

void TOrdreskjerm::settFakturamodus()
{
    m_fakturamodus = true;
    // The order panel is only hidden. Its boxes are also made read-only below, so nothing set
    // there can change the stored header.
    Ordreinformasjon->hide();
    Fakturainformasjon->show();
    Varelinje->hide();
    // The fixed height replaces the space freed by the hidden line entry.
    Ordrelinjer->setFixedHeight(237);
    // The bookkeeping rules forbid changing an issued sales document: corrections go by credit
    // note. So every header box is read-only here, the hidden order panel too, and only the
    // paid mark can change.
    for (TNumEdit* b : { Kundenr, BetBet }) {
        b->setNumReadOnly(true);
        farge(b);
    }
    for (QLineEdit* b : { KundeNavn, Adresse, Adresse2, Poststed, DeresRef, Fakturadato, Pakkenr }) {
        b->setReadOnly(true);
        farge(b);
    }
    for (QDateEdit* b : { Ordredato, Levertdato })
        b->setReadOnly(true);
    Selger->setEnabled(false);
    // Turning off drag and drop keeps the lines in their issued order.
    Ordrelinjer->setDragDropMode(QAbstractItemView::NoDragDrop);
    Statuslinje->setText(QStringLiteral("En utstedt faktura kan ikke endres. Rettelser gjøres med en kreditnota."));
    Statuslinje->show();
    SpeedButton1->hide();
    // This hides every order-only button and the separators collected in byggVerktoylinje.
    for (QAction* a : m_ordreknapper)
        a->setVisible(false);
    RedigerMeny->menuAction()->setVisible(false);
    // The Rediger entries are disabled as well as hidden, because their shortcuts are added to the
    // window and would still fire.
    for (QAction* a : { MenyNy, MenyEndre, MenySlett, ekstlinje1 })
        a->setEnabled(false);
    Fakturer1->setVisible(false);
    Krediterfakturaen1->setVisible(true);
    EhfKnapp->setVisible(true);
    InnbetalingKnapp->setVisible(true);
    // E-mail is offered only when the sendEpost hook is set.
    EpostKnapp->setVisible(static_cast<bool>(m_hooks.sendEpost));
    Opprettnykunde1->setVisible(false);
    Opprettnyttprosjekt1->setVisible(false);
    Opprettnykunde1->setEnabled(false);
    Opprettnyttprosjekt1->setEnabled(false);
    // The save-line button is hidden, so it must not stay the target of Enter.
    LagreLinje->setDefault(false);
    // The size is recalculated after the panels were swapped and the line entry was hidden.
    adjustSize();
}

void TOrdreskjerm::settKundefelt(bool pa)
{
    // The customer number and its search button are not in this list. Only the fields filled from
    // the customer follow the switch.
    for (QWidget* w : std::initializer_list<QWidget*>{ KundeNavn, Adresse, Adresse2, Poststed, DeresRef, BetBet })
        w->setEnabled(pa);
    for (QWidget* w : m_kundeetiketter)
        w->setEnabled(pa);
}

void TOrdreskjerm::settStandardknapp(QPushButton* knapp)
{
    // At most one of the two buttons is default. Any other argument, such as nullptr, clears both.
    AdvGlowButton1->setDefault(knapp == AdvGlowButton1);
    LagreLinje->setDefault(knapp == LagreLinje);
}

void TOrdreskjerm::fokus(QWidget* kontroll)
{
    // A control that cannot take the focus (hidden, disabled) is passed over silently.
    if (kontroll && kontroll->isVisibleTo(this) && kontroll->isEnabled())
        kontroll->setFocus(Qt::OtherFocusReason);
}

QDate TOrdreskjerm::idag() const
{
    // The idag hook, when set, decides what counts as today. Otherwise the system date is used.
    return m_hooks.idag ? m_hooks.idag() : QDate::currentDate();
}

void TOrdreskjerm::showEvent(QShowEvent* hendelse)
{
    QDialog::showEvent(hendelse);
    // Only a show from the program runs FormShow. A spontaneous show from the window system, such
    // as a restore, does not start a new line.
    if (!hendelse->spontaneous())
        KjorKommando(this, [this] { FormShow(); });
}

void TOrdreskjerm::FormShow()
{
    // Marking the document unchanged comes first, so an empty line prepared at show time does not
    // count as an edit.
    m_dokument.settUendret();
    NyLinjeKnappClick();
    fokus(Kundenr);
}

bool TOrdreskjerm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    // Tab chooses the next box before leaving Kundenr opens the customer block, so it would
    // pass the block by; the number is checked first, and an open block takes the focus.
    if (objekt == Kundenr && hendelse->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(hendelse)->key() == Qt::Key_Tab
        && static_cast<QKeyEvent*>(hendelse)->modifiers() == Qt::NoModifier && !m_fakturamodus) {
        // tatt becomes true only when the customer block really took the focus. Otherwise Tab goes
        // on to the default handling below.
        bool tatt = false;
        KjorKommando(this, [&] {
            KundenrExit();
            if (KundeNavn->isEnabled()) {
                // The number now shown is the one checked: leaving again looks nothing up.
                KundenrEnter();
                fokus(KundeNavn);
                tatt = KundeNavn->hasFocus();
            }
        });
        if (tatt)
            return true;
    }
    // Both focus directions of the two watched boxes drive lookups. A focus-out after the Tab
    // handling finds nothing new, as noted there.
    const bool inn = hendelse->type() == QEvent::FocusIn;
    const bool ut = hendelse->type() == QEvent::FocusOut;
    if ((inn || ut) && (objekt == Kundenr || objekt == Varenr)) {
        // Another window taking over (a message box, the search dialog) is no leaving.
        const Qt::FocusReason grunn = static_cast<QFocusEvent*>(hendelse)->reason();
        if (grunn != Qt::ActiveWindowFocusReason && grunn != Qt::PopupFocusReason) {
            KjorKommando(this, [&] {
                if (objekt == Kundenr)
                    inn ? KundenrEnter() : KundenrExit();
                else
                    inn ? VarenrEnter() : VarenrExit();
            });
        }
    }
    // The event is never eaten here except for a Tab that moved the focus into the customer block.
    return QDialog::eventFilter(objekt, hendelse);
}

void TOrdreskjerm::keyPressEvent(QKeyEvent* hendelse)
{
    // Esc goes through the close handler, not QDialog's own reject, so unsaved lines are asked
    // about first. Esc with a modifier is passed on unchanged.
    if (hendelse->key() == Qt::Key_Escape && hendelse->modifiers() == Qt::NoModifier) {
        KjorKommando(this, [this] { LukkKnappClick(); });
        return;
    }
    QDialog::keyPressEvent(hendelse);
}

void TOrdreskjerm::LukkKnappClick()
{
    // A payment term still being typed is a change too.
    BetBet->commit();
    // The header is read from the boxes before the test, so edits not yet copied to the document
    // count too.
    lesHode();
    // The question comes only when the document is changed and has lines. For example, a changed
    // header with no lines closes without asking, and answering No keeps the dialog open.
    if (m_dokument.endret() && m_dokument.antallLinjer() > 0
        && !Meldinger::sporJaNei(this, QStringLiteral("Avbryte"),
                                 QStringLiteral("Er du sikker på at du vil lukke dialogboksen uten å lagre?")))
        return;
    reject();
}

void TOrdreskjerm::Hjelp2Click()
{
    Hjelp::visHjelp(Hjelp::KontekstOrdre);
}

void TOrdreskjerm::Kalkullator1Click()
{
    // If no calculator could be started, a warning is shown.
    if (!Hjelp::startKalkulator())
        Meldinger::advarsel(this, QStringLiteral("Kalkulator"),
                            QStringLiteral("Fant ingen kalkulator på denne maskinen."));
}
