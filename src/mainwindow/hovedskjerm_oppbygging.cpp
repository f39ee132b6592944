// Building the main window: side bar, title bar, the four panels with their toolbars and lists,
// and the main menu.
#include "mainwindow/hovedskjerm.h"

#include "mainwindow/klikkflate.h"
#include "mainwindow/listemodell.h"
#include "mainwindow/listeuthenting.h"
#include "platform/gradientpanel.h"
#include "platform/kommando.h"
#include "platform/stil.h"
#include "platform/tekstboks.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr int NavigasjonBredde = 162;
constexpr int NavigasjonHodeHoyde = 18;
// Rows are 38 pixels apart and start 20 pixels below the top of the box. Each area is 39 pixels
// high, so neighbouring areas overlap by one pixel.
constexpr int RadAvstand = 38;
constexpr int RadForste = NavigasjonHodeHoyde + 2;
constexpr int OmradeBredde = 160;
constexpr int OmradeHoyde = 39;
// Room for the last row's frame, one pixel outside its area.
constexpr int NavigasjonHoyde = RadForste + 4 * RadAvstand + OmradeHoyde + 2;

// "&Kunder" as rich text with the marked letter underlined, the way the side bar shows it.
QString understrekMerke(const QString& tekst)
{
    // "&Kunder" becomes "<u>K</u>under". Without an "&", or with "&" as the last character, the
    // whole text is only escaped. Each piece is escaped on its own so the <u> tags stay markup.
    const qsizetype i = tekst.indexOf(QLatin1Char('&'));
    if (i < 0 || i + 1 >= tekst.size())
        return tekst.toHtmlEscaped();
    return tekst.left(i).toHtmlEscaped() + QStringLiteral("<u>") + tekst.mid(i + 1, 1).toHtmlEscaped()
        + QStringLiteral("</u>") + tekst.mid(i + 2).toHtmlEscaped();
}

// The font is taken by value and returned changed. A point size of 0 keeps the size it had.
QFont fet(QFont skrift, int punkt = 0)
{
    skrift.setBold(true);
    if (punkt > 0)
        skrift.setPointSize(punkt);
    return skrift;
}

} // namespace

// The order matters. FyllRapportliste needs the report model that byggRapportpanel creates, and
// SkjulPaneler runs only once every panel exists.
void THovedSkjerm::FormCreate()
{
    Stil::settHvitBakgrunn(this);
    resize(792, 656 + 24);

    auto* midt = new QWidget(this);
    auto* rad = new QHBoxLayout(midt);
    rad->setContentsMargins(0, 0, 0, 0);
    rad->setSpacing(0);
    // The side bar has a fixed width. The main panel to its right gets all remaining width through
    // stretch 1.
    rad->addWidget(byggSidestolpe());

    auto* hovedPanel = new QWidget(midt);
    hovedPanel->setObjectName(QStringLiteral("HovedPanel"));
    Stil::settHvitBakgrunn(hovedPanel);
    auto* hoved = new QVBoxLayout(hovedPanel);
    hoved->setContentsMargins(0, 0, 0, 0);
    hoved->setSpacing(0);
    hoved->addWidget(byggToppBar());
    // Each panel gets stretch 1. Qt gives a hidden widget no room, so whichever panel is shown
    // fills the space below the title bar.
    hoved->addWidget(byggKundepanel(), 1);
    hoved->addWidget(byggProduktpanel(), 1);
    hoved->addWidget(byggOrdrepanel(), 1);
    hoved->addWidget(byggRapportpanel(), 1);
    // Takes the room while no panel shows (start-up still at work, or only the restore to use),
    // so that the title bar stays at the top; any panel shown takes it all.
    hoved->addStretch(0);
    rad->addWidget(hovedPanel, 1);
    setCentralWidget(midt);

    byggMeny();
    FyllRapportliste();
    SkjulPaneler();
}

QWidget* THovedSkjerm::byggSidestolpe()
{
    // Inside the side bar everything is placed with fixed geometry rather than layouts, so the
    // pixel constants above decide where rows, icons and labels sit.
    m_sidestolpe = new GradientPanel(this);
    m_sidestolpe->setObjectName(QStringLiteral("Sidestolpe"));
    m_sidestolpe->setFixedWidth(Stil::SidestolpeBredde);
    m_sidestolpe->setFarger(Stil::SidestolpeFra, Stil::SidestolpeTil);

    auto* navigasjon = new GradientPanel(m_sidestolpe);
    navigasjon->setObjectName(QStringLiteral("Navigasjon"));
    // Centred horizontally in the side bar, 6 pixels from its top, and 20 + 4*38 + 39 + 2 = 213
    // pixels high.
    navigasjon->setGeometry((Stil::SidestolpeBredde - NavigasjonBredde) / 2, 6, NavigasjonBredde, NavigasjonHoyde);
    navigasjon->setFarger(QColor(0xF7, 0xFA, 0xFF), QColor(0xD5, 0xE3, 0xF8));
    navigasjon->setKantfarge(QColor(0x2A, 0x5C, 0xB4));

    auto* hode = new GradientPanel(navigasjon);
    hode->setGeometry(0, 0, NavigasjonBredde, NavigasjonHodeHoyde);
    hode->setFarger(Stil::NavigasjonFra, Stil::NavigasjonTil);
    auto* hodetekst = new QLabel(QStringLiteral("Navigasjon"), hode);
    hodetekst->setFont(fet(hodetekst->font()));
    QPalette hvit = hodetekst->palette();
    hvit.setColor(QPalette::WindowText, Qt::white);
    hodetekst->setPalette(hvit);
    hodetekst->setGeometry(6, 0, NavigasjonBredde - 8, NavigasjonHodeHoyde);
    hodetekst->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The highlight lies behind the icons and labels, the clickable areas above everything.
    RammeKant = new GradientPanel(navigasjon);
    RammeKant->setObjectName(QStringLiteral("RammeKant"));
    RammeKant->setKantfarge(Stil::MerkeKant);
    // These are created before the icons and labels, so those later siblings paint above the
    // highlight.
    Gradient1 = new GradientPanel(navigasjon);
    Gradient1->setObjectName(QStringLiteral("Gradient1"));
    Gradient1->setFarger(Stil::MerkeOvreFra, Stil::MerkeOvreTil);
    Gradient2 = new GradientPanel(navigasjon);
    Gradient2->setObjectName(QStringLiteral("Gradient2"));
    Gradient2->setFarger(Stil::MerkeNedreFra, Stil::MerkeNedreTil);
    for (GradientPanel* p : { RammeKant, Gradient1, Gradient2 }) {
        // Transparent for the mouse, so clicks on a highlighted row still reach its Klikkflate.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        p->hide();
    }

    // Index 2 is the order view and index 3 the invoice view. HentOrdreListe and the connects
    // below depend on this order.
    m_rader = { { { QStringLiteral("&Kunder"), QStringLiteral("kunde") },
                  { QStringLiteral("&Varer"), QStringLiteral("produkt") },
                  { QStringLiteral("&Ordre"), QStringLiteral("ordre") },
                  { QStringLiteral("&Faktura"), QStringLiteral("faktura") },
                  { QStringLiteral("&Rapporter"), QStringLiteral("rapport") } } };
    const char* const omradenavn[] = { "KundeKnapp", "ProduktKnapp", "OrdreKnapp", "FakturaKnapp", "RapportKnapp" };
    const char* const ikonnavn[] = { "kunde_ikon", "Produkt_ikon", "Ordre_ikon", "Faktura_ikon", "rapport_ikon" };
    QPalette morkTekst = navigasjon->palette();
    morkTekst.setColor(QPalette::WindowText, QColor(0x10, 0x2A, 0x5C));
    for (int i = 0; i < 5; ++i) {
        Siderad& r = m_rader[i];
        // For example, row 4 starts at y = 20 + 4*38 = 172.
        const int y = RadForste + i * RadAvstand;
        auto* ikon = new QLabel(navigasjon);
        ikon->setObjectName(QString::fromLatin1(ikonnavn[i]));
        ikon->setPixmap(Stil::ikon(r.ikon).pixmap(Stil::IkonStorrelse));
        // Vertically centred in the 39-pixel area: y + (39 - 32) / 2 = y + 3.
        ikon->setGeometry(1 + 6, y + (OmradeHoyde - 32) / 2, 32, 32);
        ikon->setAttribute(Qt::WA_TransparentForMouseEvents);

        r.etikett = new QLabel(understrekMerke(r.tekst), navigasjon);
        r.etikett->setTextFormat(Qt::RichText);
        r.etikett->setFont(fet(r.etikett->font(), 10));
        r.etikett->setPalette(morkTekst);
        // The label starts right of the icon at x = 47 and is 160 - 48 = 112 pixels wide.
        r.etikett->setGeometry(1 + 46, y, OmradeBredde - 48, OmradeHoyde);
        r.etikett->setAttribute(Qt::WA_TransparentForMouseEvents);

        r.omrade = new Klikkflate(navigasjon);
        r.omrade->setObjectName(QString::fromLatin1(omradenavn[i]));
        r.omrade->setGeometry(1, y, OmradeBredde, OmradeHoyde);
    }
    // Raised in row order, so the areas lie above every icon, label and highlight panel. In each
    // one-pixel overlap the later row's area is on top.
    for (Siderad& r : m_rader)
        r.omrade->raise();
    connect(m_rader[0].omrade, &Klikkflate::klikket, this, Kommando(this, &THovedSkjerm::KundeKnappClick));
    connect(m_rader[1].omrade, &Klikkflate::klikket, this, Kommando(this, &THovedSkjerm::ProduktKnappClick));
    // Order and invoice share OrdreKnappClick. The area passed tells the two apart.
    connect(m_rader[2].omrade, &Klikkflate::klikket, this,
            Kommando(this, [this] { OrdreKnappClick(m_rader[2].omrade); }));
    connect(m_rader[3].omrade, &Klikkflate::klikket, this,
            Kommando(this, [this] { OrdreKnappClick(m_rader[3].omrade); }));
    connect(m_rader[4].omrade, &Klikkflate::klikket, this, Kommando(this, &THovedSkjerm::RapportKnappClick));
    return m_sidestolpe;
}

QWidget* THovedSkjerm::byggToppBar()
{
    // The title bar uses the same gradient as the side bar. Its icon and text stay empty until a
    // view is chosen.
    ToppBar = new GradientPanel(this);
    ToppBar->setObjectName(QStringLiteral("ToppBar"));
    ToppBar->setFixedHeight(Stil::ToppBarHoyde);
    ToppBar->setFarger(Stil::SidestolpeFra, Stil::SidestolpeTil);
    auto* rad = new QHBoxLayout(ToppBar);
    rad->setContentsMargins(6, 1, 6, 2);
    rad->setSpacing(8);
    ToppIkon = new QLabel(ToppBar);
    ToppIkon->setObjectName(QStringLiteral("ToppIkon"));
    ToppIkon->setFixedSize(Stil::IkonStorrelse);
    ToppLabel = new QLabel(ToppBar);
    ToppLabel->setObjectName(QStringLiteral("ToppLabel"));
    // The title is shown as plain text, unlike the rich-text side bar labels, so no "&" in it
    // becomes markup.
    ToppLabel->setTextFormat(Qt::PlainText);
    ToppLabel->setFont(fet(ToppLabel->font(), 12));
    QPalette hvit = ToppLabel->palette();
    hvit.setColor(QPalette::WindowText, Qt::white);
    ToppLabel->setPalette(hvit);
    rad->addWidget(ToppIkon);
    rad->addWidget(ToppLabel, 1);
    return ToppBar;
}

// Every list is flat, single-select, read-only and unsorted. Keeping the model's row order is what
// lets a visible row index be used directly in m_idindex.
QTreeView* THovedSkjerm::nyListe(const QString& navn, Listemodell* modell, const QVector<int>& bredder)
{
    auto* liste = new QTreeView(this);
    liste->setObjectName(navn);
    liste->setModel(modell);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSortingEnabled(false);
    liste->setIconSize(QSize(16, 16));
    Tekstboks::visPaEnLinje(liste);
    liste->setFrameShape(QFrame::NoFrame);
    // Routes the list's key presses through THovedSkjerm::eventFilter, where Enter opens and
    // Delete deletes.
    liste->installEventFilter(this);
    liste->header()->setSectionsMovable(false);
    liste->header()->setStretchLastSection(false);
    liste->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One width per given column. Columns beyond the vector keep the header's default width.
    for (int k = 0; k < bredder.size(); ++k)
        liste->header()->resizeSection(k, bredder.at(k));
    // The selection stays as visible when the list loses the focus.
    QPalette palett = liste->palette();
    // The inactive colours are copied from the active ones for both highlight roles.
    for (QPalette::ColorRole rolle : { QPalette::Highlight, QPalette::HighlightedText })
        palett.setColor(QPalette::Inactive, rolle, palett.color(QPalette::Active, rolle));
    liste->setPalette(palett);
    return liste;
}

// The hint becomes both the action's text and its tooltip. The toolbar's button widget gets the
// same object name so it can be found by name, and a fixed size.
QAction* THovedSkjerm::nyKnapp(QToolBar* verktoylinje, const QString& navn, const QString& ikon,
                               const QString& hint, bool aktiv, void (THovedSkjerm::*handler)())
{
    QAction* knapp = verktoylinje->addAction(Stil::ikon(ikon), hint);
    knapp->setObjectName(navn);
    knapp->setToolTip(hint);
    knapp->setEnabled(aktiv);
    // widgetForAction can return null, so the button's widget is set up only when the toolbar has
    // made one.
    if (QWidget* w = verktoylinje->widgetForAction(knapp)) {
        w->setObjectName(navn);
        w->setFixedSize(Stil::VerktoyknappStorrelse);
    }
    connect(knapp, &QAction::triggered, this, Kommando(this, handler));
    return knapp;
}

namespace {

// Returns the panel and passes back its toolbar and vertical layout through the references, so the
// caller can add a list below the toolbar.
QWidget* nyttPanel(QWidget* forelder, const QString& navn, QToolBar*& verktoylinje, QVBoxLayout*& oppsett)
{
    auto* panel = new QWidget(forelder);
    panel->setObjectName(navn);
    oppsett = new QVBoxLayout(panel);
    oppsett->setContentsMargins(0, 0, 0, 0);
    oppsett->setSpacing(0);
    verktoylinje = new QToolBar(panel);
    Stil::brukVerktoylinjeStil(verktoylinje);
    oppsett->addWidget(verktoylinje);
    return panel;
}

} // namespace

QWidget* THovedSkjerm::byggKundepanel()
{
    QToolBar* linje = nullptr;
    QVBoxLayout* oppsett = nullptr;
    kundepanel = nyttPanel(this, QStringLiteral("kundepanel"), linje, oppsett);
    Kunde_nyKnapp = nyKnapp(linje, QStringLiteral("Kunde_nyKnapp"), QStringLiteral("ny-kunde"),
                            QStringLiteral("Ny kunde (CTRL+N)"), true, &THovedSkjerm::Kunde_nyKnappClick);
    Kunde_RedigerKnapp = nyKnapp(linje, QStringLiteral("Kunde_RedigerKnapp"), QStringLiteral("rediger"),
                                 QStringLiteral("Rediger kunde (CTRL+E)"), false, &THovedSkjerm::Kunde_RedigerKnappClick);
    Kunde_InaktiverKnapp = nyKnapp(linje, QStringLiteral("Kunde_InaktiverKnapp"), QStringLiteral("slett"),
                                   QStringLiteral("Slett kunde"), false, &THovedSkjerm::Kunde_InaktiverKnappClick);
    linje->addSeparator();
    Kunde_HentKnapp = nyKnapp(linje, QStringLiteral("Kunde_HentKnapp"), QStringLiteral("sok"),
                              QStringLiteral("Søk etter bilag"), true, &THovedSkjerm::Kunde_HentKnappClick);
    linje->addSeparator();
    Kunde_ordreKnapp = nyKnapp(linje, QStringLiteral("Kunde_ordreKnapp"), QStringLiteral("registrer-ordre"),
                               QStringLiteral("Registrer ordre"), false, &THovedSkjerm::Kunde_ordreKnappClick);

    // Six header names and an empty alignment list.
    m_kundemodell = new Listemodell({ QStringLiteral("Navn"), QStringLiteral("Kundenr."), QStringLiteral("Adresse"),
                                      QStringLiteral("Poststed"), QStringLiteral("Telefon"), QStringLiteral("E-post") },
                                    {}, this);
    Kundeliste = nyListe(QStringLiteral("Kundeliste"), m_kundemodell, { 200, 70, 150, 150, 150, 150 });
    oppsett->addWidget(Kundeliste, 1);
    // A double click on a real row runs the edit command, as Enter does. A click outside the rows
    // gives an invalid index and is ignored.
    connect(Kundeliste, &QAbstractItemView::doubleClicked, this, Kommando(this, [this](const QModelIndex& i) {
        if (i.isValid())
            Kunde_RedigerKnappClick();
    }));
    connect(Kundeliste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Kommando(this, [this] { KundelisteSelectItem(listeHarValg(Kundeliste)); }));
    // Shown once the painting that ran into the error is over.
    connect(m_kundemodell, &Listemodell::lesefeil, this, Kommando(this, [this] {
                // Rethrows the error the model stored, now inside the Kommando wrapper instead of
                // inside the painting code. It does nothing when no error is stored.
                if (const std::exception_ptr feil = m_kundemodell->sisteFeil())
                    std::rethrow_exception(feil);
            }),
            Qt::QueuedConnection);
    return kundepanel;
}

QWidget* THovedSkjerm::byggProduktpanel()
{
    QToolBar* linje = nullptr;
    QVBoxLayout* oppsett = nullptr;
    ProduktPanel = nyttPanel(this, QStringLiteral("ProduktPanel"), linje, oppsett);
    Produkt_NyKnapp = nyKnapp(linje, QStringLiteral("Produkt_NyKnapp"), QStringLiteral("ny-vare"),
                              QStringLiteral("Ny vare (CTRL+N)"), true, &THovedSkjerm::Produkt_NyKnappClick);
    produkt_RedigerKnapp = nyKnapp(linje, QStringLiteral("produkt_RedigerKnapp"), QStringLiteral("rediger"),
                                   QStringLiteral("Rediger vare (CTRL+E)"), false, &THovedSkjerm::produkt_RedigerKnappClick);
    produkt_InaktiverKnapp = nyKnapp(linje, QStringLiteral("produkt_InaktiverKnapp"), QStringLiteral("slett"),
                                     QStringLiteral("Slett vare"), false, &THovedSkjerm::produkt_InaktiverKnappClick);
    linje->addSeparator();
    Produkt_hentKnapp = nyKnapp(linje, QStringLiteral("Produkt_hentKnapp"), QStringLiteral("sok"),
                                QStringLiteral("Søk etter vare"), true, &THovedSkjerm::Produkt_hentKnappClick);

    m_varemodell = new Listemodell({ QStringLiteral("Varenr"), QStringLiteral("Varenavn"), QStringLiteral("Pris eks.mva") },
                                   { Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight }, this);
    // Inactive products show a grey dot.
    m_varemodell->settMerkeikon(Radmerke::Inaktiv, Stil::ikon(QStringLiteral("dot-gra")));
    ProduktListe = nyListe(QStringLiteral("ProduktListe"), m_varemodell, { 150, 250, 80 });
    oppsett->addWidget(ProduktListe, 1);
    connect(ProduktListe, &QAbstractItemView::doubleClicked, this, Kommando(this, [this](const QModelIndex& i) {
        if (i.isValid())
            produkt_RedigerKnappClick();
    }));
    connect(ProduktListe->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Kommando(this, [this] { ProduktListeSelectItem(listeHarValg(ProduktListe)); }));
    return ProduktPanel;
}

QWidget* THovedSkjerm::byggOrdrepanel()
{
    QToolBar* linje = nullptr;
    QVBoxLayout* oppsett = nullptr;
    OrdrePanel = nyttPanel(this, QStringLiteral("OrdrePanel"), linje, oppsett);
    ordre_NyKnapp = nyKnapp(linje, QStringLiteral("ordre_NyKnapp"), QStringLiteral("ny"),
                            QStringLiteral("Nytt ordre (CTRL+N)"), true, &THovedSkjerm::ordre_NyKnappClick);
    ordre_RedigerKnapp = nyKnapp(linje, QStringLiteral("ordre_RedigerKnapp"), QStringLiteral("rediger"),
                                 QStringLiteral("Rediger (CTRL+E)"), false, &THovedSkjerm::ordre_RedigerKnappClick);
    ordre_InaktiverKnapp = nyKnapp(linje, QStringLiteral("ordre_InaktiverKnapp"), QStringLiteral("slett"),
                                   QStringLiteral("Slett ordre"), false, &THovedSkjerm::ordre_InaktiverKnappClick);
    linje->addSeparator();
    Ordre_hentKnapp = nyKnapp(linje, QStringLiteral("Ordre_hentKnapp"), QStringLiteral("sok"), QStringLiteral("Søk"),
                              true, &THovedSkjerm::Ordre_hentKnappClick);
    // The separator after the search button is kept as a member under its own object name.
    Ordre_hentSkille = linje->addSeparator();
    Ordre_hentSkille->setObjectName(QStringLiteral("Ordre_hentSkille"));
    Ordre_utskriftKnapp = nyKnapp(linje, QStringLiteral("Ordre_utskriftKnapp"), QStringLiteral("skrivut"),
                                  QStringLiteral("Skriv ut"), false, &THovedSkjerm::Ordre_utskriftKnappClick);
    Ordre_ehfKnapp = nyKnapp(linje, QStringLiteral("Ordre_ehfKnapp"), QStringLiteral("ehf"),
                             QStringLiteral("Lagre som EHF..."), false, &THovedSkjerm::Ordre_ehfKnappClick);
    Ordre_innbetalingKnapp = nyKnapp(linje, QStringLiteral("Ordre_innbetalingKnapp"), QStringLiteral("dot-gronn"),
                                     QStringLiteral("Registrer innbetaling (CTRL+I)"), false,
                                     &THovedSkjerm::Ordre_innbetalingKnappClick);
    Ordre_epostKnapp = nyKnapp(linje, QStringLiteral("Ordre_epostKnapp"), QStringLiteral("epost"),
                               QStringLiteral("Send på e-post (CTRL+M)"), false, &THovedSkjerm::Ordre_epostKnappClick);
    // Purring is the only order-panel command created enabled, because it needs no selected row.
    Ordre_purringKnapp = nyKnapp(linje, QStringLiteral("Ordre_purringKnapp"), QStringLiteral("dot-rod"),
                                 QStringLiteral("Purring (CTRL+U)"), true, &THovedSkjerm::Ordre_purringKnappClick);

    // The filter bar sits between the toolbar and the list. HentOrdreListe shows it only for the
    // invoice list.
    FakturaPanel = new QWidget(OrdrePanel);
    FakturaPanel->setObjectName(QStringLiteral("FakturaPanel"));
    auto* filter = new QHBoxLayout(FakturaPanel);
    filter->setContentsMargins(8, 4, 8, 4);
    filter->setSpacing(6);
    auto* vis = new QLabel(QStringLiteral("Vis:"), FakturaPanel);
    FakturaVisning = new QComboBox(FakturaPanel);
    FakturaVisning->setObjectName(QStringLiteral("FakturaVisning"));
    FakturaVisning->addItems({ QStringLiteral("Ubetalte"), QStringLiteral("Betalte"), QStringLiteral("Krediterte"),
                               QStringLiteral("Kreditnota"), QStringLiteral("Alle") });
    FakturaVisning->setMinimumWidth(140);
    vis->setBuddy(FakturaVisning);
    filter->addWidget(vis);
    filter->addWidget(FakturaVisning);
    filter->addStretch();
    // Connected to activated rather than currentIndexChanged, so changes made in code do not
    // reload the list.
    connect(FakturaVisning, &QComboBox::activated, this, Kommando(this, &THovedSkjerm::FakturaVisningSelect));

    // Never shown. Its current index is the state that HentOrdreListe and visesFakturaliste read.
    Visningsvalg = new QComboBox(OrdrePanel);
    Visningsvalg->setObjectName(QStringLiteral("Visningsvalg"));
    Visningsvalg->addItems({ QStringLiteral("Ordreliste"), QStringLiteral("Fakturaliste") });
    Visningsvalg->hide();
    connect(Visningsvalg, &QComboBox::activated, this, Kommando(this, &THovedSkjerm::VisningsvalgSelect));

    // The last four columns belong to the invoice view only; the order view hides them.
    const QVector<Qt::Alignment> justering { Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignLeft, Qt::AlignRight,
                                             Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight,
                                             Qt::AlignRight, Qt::AlignLeft };
    // Eleven headers with the eleven alignments above. The first header is renamed "Fakturanr" or
    // "Ordrenr" by HentOrdreListe.
    m_ordremodell = new Listemodell({ QStringLiteral("Ordrenr"), QStringLiteral("Dato"), QStringLiteral("Kundenr."),
                                      QStringLiteral("Kunde"), QStringLiteral("Netto"), QStringLiteral("Mva"),
                                      QStringLiteral("Totalt"), QStringLiteral("Forfall"),
                                      QStringLiteral("Dager over forfall"), QStringLiteral("Betalt kr"), QStringLiteral("Sendt") },
                                    justering, this);
    // Paid rows get a green dot and overdue rows a red one.
    m_ordremodell->settMerkeikon(Radmerke::Betalt, Stil::ikon(QStringLiteral("dot-gronn")));
    m_ordremodell->settMerkeikon(Radmerke::Forfalt, Stil::ikon(QStringLiteral("dot-rod")));
    // One width for each of the eleven columns.
    OrdreListe = nyListe(QStringLiteral("OrdreListe"), m_ordremodell, { 70, 80, 100, 250, 80, 80, 80, 80, 120, 80, 80 });
    oppsett->addWidget(FakturaPanel);
    oppsett->addWidget(OrdreListe, 1);
    connect(OrdreListe, &QAbstractItemView::doubleClicked, this, Kommando(this, [this](const QModelIndex& i) {
        if (i.isValid())
            ordre_RedigerKnappClick();
    }));
    connect(OrdreListe->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Kommando(this, [this] { OrdreListeSelectItem(listeHarValg(OrdreListe)); }));
    return OrdrePanel;
}

QWidget* THovedSkjerm::byggRapportpanel()
{
    QToolBar* linje = nullptr;
    QVBoxLayout* oppsett = nullptr;
    RapportPanel = nyttPanel(this, QStringLiteral("RapportPanel"), linje, oppsett);
    Utskriftsknapp = nyKnapp(linje, QStringLiteral("Utskriftsknapp"), QStringLiteral("skrivut"),
                             QStringLiteral("Skriv ut"), false, &THovedSkjerm::UtskriftsknappClick);
    // The report catalogue has two columns: name and explanation.
    m_rapportmodell = new Listemodell({ QStringLiteral("Rapport"), QStringLiteral("Forklaring") }, {}, this);
    RapportListe = nyListe(QStringLiteral("RapportListe"), m_rapportmodell, { 200, 300 });
    oppsett->addWidget(RapportListe, 1);
    connect(RapportListe, &QAbstractItemView::doubleClicked, this, Kommando(this, [this](const QModelIndex& i) {
        if (i.isValid())
            UtskriftsknappClick();
    }));
    connect(RapportListe->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Kommando(this, [this] { RapportListeSelectItem(listeHarValg(RapportListe)); }));
    return RapportPanel;
}

void THovedSkjerm::FyllRapportliste()
{
    // The names in the first column are what valgtRapport returns. fromUtf8 below keeps the "å" of
    // the texts intact.
    const std::pair<const char*, const char*> rader[] = {
        { "Fakturautskrift", "Skriver ut fakturaer" },
        { "Fakturajournal", "Liste over alle fakturaer innenfor en periode" },
        { "Kundeliste", "Liste over alle kunder" },
        { "Ordrejournal", "Liste over ordrer som ikke er fakturert" },
        { "Prisliste", "Liste over varer med utsalgspriser" },
        { "Utestående fordringer, alle", "Ubetalte fakturaer" },
        { "Utestående fordringer, forfalte", "Ubetalte fakturaer" },
        { "Innbetalinger", "Innbetalinger innenfor en periode, med sum" },
        { "Purring", "Purringer og inkassovarsler på forfalte fakturaer" },
    };
    Listerader katalog(2);
    int nr = 0;
    // Each row gets Radmerke::Ingen and its position 0..8 as its number.
    for (const auto& [rapport, forklaring] : rader)
        katalog.leggTilRad({ QString::fromUtf8(rapport), QString::fromUtf8(forklaring) }, Radmerke::Ingen, nr++);
    m_rapportmodell->settRader(std::move(katalog));
}

void THovedSkjerm::snarvei(QAction* menyvalg, void (THovedSkjerm::*handler)())
{
    // The shortcut lives on an action of the window itself, so that it still answers while its
    // menu item is hidden; it acts only while the item and the "&Rediger" menu are enabled.
    auto* taster = new QAction(this);
    // The key is moved from the menu item to the window action. If both held it, Qt would find the
    // shortcut ambiguous and trigger neither.
    taster->setShortcut(menyvalg->shortcut());
    taster->setShortcutContext(Qt::WindowShortcut);
    menyvalg->setShortcut({});
    addAction(taster);
    connect(taster, &QAction::triggered, this, Kommando(this, [this, menyvalg, handler] {
        // The key acts only while the whole "&Rediger" menu is enabled and the item's own enabled
        // state, kept by settAktiv, allows it. Visibility does not count here.
        if (RedigerMeny->menuAction()->isEnabled() && erAktiv(menyvalg))
            (this->*handler)();
    }));
}

void THovedSkjerm::byggMeny()
{
    // Four menus in order: System, Rediger, Navigasjon, Hjelp. Each item gets an object name so it
    // can be found by name.
    QMenu* system = menuBar()->addMenu(QStringLiteral("&System"));
    system->setObjectName(QStringLiteral("SystemMeny"));
    QAction* oppsett = system->addAction(Stil::ikon(QStringLiteral("oppsett")), QStringLiteral("&Oppsett..."),
                                         this, Kommando(this, &THovedSkjerm::Oppsett2Click));
    oppsett->setObjectName(QStringLiteral("Oppsett2"));
    system->addSeparator();
    system->addAction(QStringLiteral("Les &inn OCR-fil..."), this, Kommando(this, &THovedSkjerm::LesInnOcrFil1Click))
        ->setObjectName(QStringLiteral("LesInnOcrFil1"));
    system->addSeparator();
    system
        ->addAction(QStringLiteral("&Ta sikkerhetskopi..."), this, Kommando(this, &THovedSkjerm::TaSikkerhetskopi1Click))
        ->setObjectName(QStringLiteral("TaSikkerhetskopi1"));
    system
        ->addAction(QStringLiteral("&Hent tilbake sikkerhetskopi..."), this,
                    Kommando(this, &THovedSkjerm::Henttilbakesikkerhetskopi1Click))
        ->setObjectName(QStringLiteral("Henttilbakesikkerhetskopi1"));
    system->addSeparator();
    system
        ->addAction(Stil::ikon(QStringLiteral("lukk")), QStringLiteral("&Avslutt"), this,
                    Kommando(this, &THovedSkjerm::Avslutt2Click))
        ->setObjectName(QStringLiteral("Avslutt2"));

    RedigerMeny = menuBar()->addMenu(QStringLiteral("&Rediger"));
    RedigerMeny->setObjectName(QStringLiteral("RedigerMeny"));
    RedigerMeny->menuAction()->setObjectName(QStringLiteral("Rediger1"));
    // Builds one "&Rediger" item. An item with a key shows it after a tab, because snarvei takes
    // the real shortcut off the item. MenySlett has no key, so Delete reaches it only through
    // eventFilter.
    auto redigervalg = [this](const char* navn, const QString& ikon, const QString& tekst, const QKeySequence& tast,
                              void (THovedSkjerm::*handler)()) {
        QAction* valg = RedigerMeny->addAction(Stil::ikon(ikon), tekst);
        valg->setObjectName(QString::fromLatin1(navn));
        valg->setShortcut(tast);
        connect(valg, &QAction::triggered, this, Kommando(this, handler));
        if (!tast.isEmpty()) {
            // Shown beside the item; the key itself is served by snarvei().
            valg->setText(tekst + QLatin1Char('\t') + tast.toString(QKeySequence::NativeText));
            snarvei(valg, handler);
        }
        return valg;
    };
    MenyNy = redigervalg("MenyNy", QStringLiteral("ny"), QStringLiteral("&Ny..."), QKeySequence(Qt::CTRL | Qt::Key_N),
                         &THovedSkjerm::MenyNyClick);
    MenyEndre = redigervalg("MenyEndre", QStringLiteral("rediger"), QStringLiteral("En&dre..."),
                            QKeySequence(Qt::CTRL | Qt::Key_E), &THovedSkjerm::MenyEndreClick);
    MenySlett = redigervalg("MenySlett", QStringLiteral("slett"), QStringLiteral("&Slett"), QKeySequence(),
                            &THovedSkjerm::MenySlettClick);
    // Enabled by the selection of the list on the screen, once there is one.
    settAktiv(MenyEndre, false);
    settAktiv(MenySlett, false);
    RedigerMeny->addSeparator();
    MenyHent = redigervalg("MenyHent", QStringLiteral("sok"), QStringLiteral("Sø&k..."), QKeySequence(Qt::Key_F3),
                           &THovedSkjerm::MenyHentClick);
    RedigerMeny->addSeparator();
    // Ctrl+E is "Endre..." already; the Shift keeps the E of EHF.
    MenyEhf = redigervalg("MenyEhf", QStringLiteral("ehf"), QStringLiteral("Lagre som &EHF..."),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), &THovedSkjerm::Ordre_ehfKnappClick);
    // The four invoice items start hidden and disabled. OrdreListeSelectItem enables EHF, payment
    // and e-mail for a selected invoice row.
    settAktiv(MenyEhf, false);
    MenyEhf->setVisible(false);
    MenyInnbetaling = redigervalg("MenyInnbetaling", QStringLiteral("dot-gronn"), QStringLiteral("Registrer &innbetaling..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_I), &THovedSkjerm::Ordre_innbetalingKnappClick);
    settAktiv(MenyInnbetaling, false);
    MenyInnbetaling->setVisible(false);
    MenyEpost = redigervalg("MenyEpost", QStringLiteral("epost"), QStringLiteral("Send på e-pos&t..."),
                            QKeySequence(Qt::CTRL | Qt::Key_M), &THovedSkjerm::Ordre_epostKnappClick);
    settAktiv(MenyEpost, false);
    MenyEpost->setVisible(false);
    // Ctrl+P would be taken for printing; U is the second letter of "Purring".
    MenyPurring = redigervalg("MenyPurring", QStringLiteral("dot-rod"), QStringLiteral("&Purring..."),
                              QKeySequence(Qt::CTRL | Qt::Key_U), &THovedSkjerm::Ordre_purringKnappClick);
    settAktiv(MenyPurring, false);
    MenyPurring->setVisible(false);

    QMenu* navigasjon = menuBar()->addMenu(QStringLiteral("&Navigasjon"));
    navigasjon->setObjectName(QStringLiteral("NavigasjonMeny"));
    // Each row of this table gives one navigation item: object name, text, icon, key and handler.
    const struct {
        const char* navn;
        const char* tekst;
        const char* ikon;
        QKeySequence tast;
        void (THovedSkjerm::*handler)();
    } navigasjonsvalg[] = {
        { "Kunder1", "&Kunder", "kunde", QKeySequence(Qt::CTRL | Qt::Key_K), &THovedSkjerm::Kunder1Click },
        { "Varer1", "&Varer", "produkt", QKeySequence(Qt::CTRL | Qt::Key_V), &THovedSkjerm::Varer1Click },
        { "OrdreFaktura1", "&Ordre", "ordre", QKeySequence(Qt::CTRL | Qt::Key_O), &THovedSkjerm::OrdreFaktura1Click },
        { "Faktura1", "&Faktura", "faktura", QKeySequence(Qt::CTRL | Qt::Key_F), &THovedSkjerm::Faktura1Click },
        { "Rapporter2", "&Rapporter", "rapport", QKeySequence(Qt::CTRL | Qt::Key_R), &THovedSkjerm::Rapporter2Click },
    };
    for (const auto& v : navigasjonsvalg) {
        QAction* valg = navigasjon->addAction(Stil::ikon(QString::fromLatin1(v.ikon)), QString::fromUtf8(v.tekst));
        valg->setObjectName(QString::fromLatin1(v.navn));
        valg->setShortcut(v.tast);
        // WindowShortcut lets the keys work from any widget of the window, such as a focused list.
        valg->setShortcutContext(Qt::WindowShortcut);
        connect(valg, &QAction::triggered, this, Kommando(this, v.handler));
    }

    QMenu* hjelp = menuBar()->addMenu(QStringLiteral("&Hjelp"));
    hjelp->setObjectName(QStringLiteral("HjelpMeny"));
    QAction* hjelpvalg = hjelp->addAction(Stil::ikon(QStringLiteral("hjelp")), QStringLiteral("&Hjelp..."), this,
                                          Kommando(this, &THovedSkjerm::Hjelp2Click));
    hjelpvalg->setObjectName(QStringLiteral("Hjelp2"));
    // The menu item carries Ctrl+F1. Plain F1 is served by the separate window action below, which
    // runs the same command.
    hjelpvalg->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    hjelp->addSeparator();
    hjelp->addAction(QStringLiteral("&Om..."), this, Kommando(this, &THovedSkjerm::Om1Click))
        ->setObjectName(QStringLiteral("Om1"));

    // Added to the window itself, so F1 works without any menu item showing it.
    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("HjelpF1"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    addAction(f1);
    connect(f1, &QAction::triggered, this, Kommando(this, &THovedSkjerm::Hjelp2Click));
}
