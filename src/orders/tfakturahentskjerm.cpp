/*
 * Searches stored documents by keyword and returns the one chosen. Søk runs Dokumentmodell::sok
 * with the dialog's date, then shows the list and the hit count. Selecting a row enables OK, and
 * OK or a double-click accepts only when valg yields a choice. The default button moves between
 * Søk and OK by hand, following the keyword's focus and the list's selection. Errors from the
 * model's reads arrive over a queued signal and are rethrown. SokDokument runs the dialog modally
 * and returns the choice.
 */
#include "orders/tfakturahentskjerm.h"

#include "orders/dokumentmodell.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "platform/tekstboks.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The widths of the list's columns, in the model's order.
constexpr int Kolonnebredder[] = { 70, 80, 100, 250, 70, 80, 80, 80 };
// The left panel's width, also counted in the dialog's starting width.
constexpr int VenstrePanelBredde = 190;

} // namespace

TFakturaHentSkjerm::TFakturaHentSkjerm(QWidget* forelder, TData& data, const QDate& idag)
    : QDialog(forelder)
    , m_idag(idag)
    , m_keyword(Tekstboks::ny(this, 50))
    , m_sok(new QPushButton(QStringLiteral("&Søk"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_avbryt(new QPushButton(QStringLiteral("&Avbryt"), this))
    , m_modell(new Dokumentmodell(data, this))
    , m_liste(new QTreeView(this))
    , m_antall(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Hente en faktura"));
    Stil::settHvitBakgrunn(this);

    m_keyword->setObjectName(QStringLiteral("keyword"));
    // The filter watches the keyword box for focus-in, so that Søk becomes the default button
    // again.
    m_keyword->installEventFilter(this);
    m_sok->setObjectName(QStringLiteral("Button1"));
    m_ok->setObjectName(QStringLiteral("Button2"));
    m_avbryt->setObjectName(QStringLiteral("Button3"));
    // The default button is set by hand (keywordEnter, OrdreListeSelectItem), not by the focus.
    for (QPushButton* knapp : { m_sok, m_ok, m_avbryt })
        knapp->setAutoDefault(false);
    m_sok->setDefault(true);
    m_ok->setEnabled(false);

    auto* boks = new QGroupBox(QStringLiteral("Søke etter kunde"));
    auto* boksLayout = new QVBoxLayout(boks);
    auto* ledetekst = new QLabel(QStringLiteral("Søkeord:"));
    ledetekst->setBuddy(m_keyword);
    boksLayout->addWidget(ledetekst);
    boksLayout->addWidget(m_keyword);
    boksLayout->addWidget(m_sok, 0, Qt::AlignRight);

    auto* venstre = new QWidget;
    venstre->setFixedWidth(VenstrePanelBredde);
    auto* venstreLayout = new QVBoxLayout(venstre);
    venstreLayout->setContentsMargins(0, 0, 0, 0);
    venstreLayout->addWidget(boks);
    venstreLayout->addStretch();
    venstreLayout->addWidget(m_ok);
    venstreLayout->addWidget(m_avbryt);

    m_liste->setObjectName(QStringLiteral("OrdreListe"));
    m_liste->setModel(m_modell);
    m_liste->setRootIsDecorated(false);
    m_liste->setItemsExpandable(false);
    m_liste->setUniformRowHeights(true);
    Tekstboks::visPaEnLinje(m_liste);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setIconSize(QSize(16, 16));
    m_liste->setAllColumnsShowFocus(true);
    m_liste->header()->setStretchLastSection(false);
    m_liste->header()->setSectionsMovable(false);
    for (int k = 0; k < static_cast<int>(std::size(Kolonnebredder)); ++k)
        m_liste->setColumnWidth(k, Kolonnebredder[k]);
    // The list and the hit count stay hidden until a search finds something.
    m_liste->hide();
    m_antall->setObjectName(QStringLiteral("antallTreff"));
    m_antall->hide();

    auto* hoyre = new QVBoxLayout;
    hoyre->addWidget(m_liste, 1);
    hoyre->addWidget(m_antall);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(venstre);
    layout->addLayout(hoyre, 1);
    layout->addStretch(0);

    int listebredde = 0;
    for (const int bredde : Kolonnebredder)
        listebredde += bredde;
    // With the widths above, the start size is 190 + 810 + 60 = 1060 by 420.
    resize(VenstrePanelBredde + listebredde + 60, 420);

    connect(m_sok, &QPushButton::clicked, this, Kommando(this, &TFakturaHentSkjerm::Button1Click));
    connect(m_ok, &QPushButton::clicked, this, Kommando(this, &TFakturaHentSkjerm::Button2Click));
    connect(m_avbryt, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            Kommando(this, &TFakturaHentSkjerm::OrdreListeSelectItem));
    // A double-click goes through the same check as OK.
    connect(m_liste, &QTreeView::doubleClicked, this, Kommando(this, &TFakturaHentSkjerm::Button2Click));
    // Shown once the painting that ran into the error is over.
    connect(m_modell, &Dokumentmodell::lesefeil, this, Kommando(this, &TFakturaHentSkjerm::visLesefeil),
            Qt::QueuedConnection);
}

// Every event is still passed on to QDialog after the focus-in is handled.
bool TFakturaHentSkjerm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt == m_keyword && hendelse->type() == QEvent::FocusIn)
        keywordEnter();
    return QDialog::eventFilter(objekt, hendelse);
}

void TFakturaHentSkjerm::keywordEnter()
{
    m_ok->setDefault(false);
    m_sok->setDefault(true);
}

// With a row selected, OK is enabled and default; without one, Søk is default.
void TFakturaHentSkjerm::OrdreListeSelectItem()
{
    const bool valgt = m_liste->selectionModel()->hasSelection();
    m_ok->setEnabled(valgt);
    m_sok->setDefault(!valgt);
    m_ok->setDefault(valgt);
}

void TFakturaHentSkjerm::Button1Click()
{
    m_antall->hide();
    // A search error is shown, and the rest of the method goes on with whatever the model now
    // holds.
    try {
        m_modell->sok(m_keyword->text(), m_idag);
    } catch (const std::exception& e) {
        Meldinger::visUnntak(this, e);
    }
    // A new result clears the selection without saying so.
    OrdreListeSelectItem();
    const int antall = m_modell->antallTreff();
    // With no hits, the keyword is refocused and up to 100 characters of it are selected for
    // retyping; the list is not hidden.
    if (antall == 0) {
        m_keyword->setFocus();
        m_keyword->setSelection(0, qMin<qsizetype>(100, m_keyword->text().size()));
        return;
    }
    m_antall->setText(AntallTreffTekst(antall));
    m_antall->show();
    m_liste->show();
    m_liste->scrollToTop();
    // The first hit is made current and the list takes the focus.
    m_liste->setCurrentIndex(m_modell->index(0, 0));
    m_liste->setFocus();
}

void TFakturaHentSkjerm::visLesefeil()
{
    // Rethrows the model's stored error; with none stored, nothing happens.
    if (const std::exception_ptr feil = m_modell->sisteFeil())
        std::rethrow_exception(feil);
}

std::optional<Dokumentvalg> TFakturaHentSkjerm::valg() const
{
    // No choice is given when no row is selected or when the model has no hit for that row;
    // otherwise ValgFor gives it.
    const QModelIndexList valgte = m_liste->selectionModel()->selectedRows();
    if (valgte.isEmpty())
        return std::nullopt;
    const std::optional<Dokumenttreff> treff = m_modell->treff(valgte.front().row());
    if (!treff)
        return std::nullopt;
    return ValgFor(*treff);
}

void TFakturaHentSkjerm::Button2Click()
{
    if (valg())
        accept();
}

// Returns nullopt when the dialog is cancelled; otherwise it returns the selection still held
// after exec.
std::optional<Dokumentvalg> SokDokument(QWidget* forelder, TData& data)
{
    TFakturaHentSkjerm skjerm(forelder, data);
    if (skjerm.exec() != QDialog::Accepted)
        return std::nullopt;
    return skjerm.valg();
}
