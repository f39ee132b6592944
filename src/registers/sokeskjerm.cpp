/*
 * Builds the common search dialog and drives it. The constructor lays out a fixed left panel
 * beside the result list. A search asks the subclass's fyllListe for rows, and the list's
 * selection decides whether OK is enabled and which button is the default. An event filter on the
 * keyword box hands the default back to Søk whenever that box gets focus, so Enter searches while
 * typing and picks the row while browsing the list.
 */
#include "registers/sokeskjerm.h"

#include "platform/kommando.h"
#include "platform/stil.h"
#include "platform/tekstboks.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTreeWidget* lagListe(QWidget* forelder, const char* objektnavn)
{
    auto* liste = new QTreeWidget(forelder);
    liste->setObjectName(QLatin1String(objektnavn));
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tekstboks::visPaEnLinje(liste);
    liste->header()->setStretchLastSection(false);
    // The chosen row stays marked while the focus is elsewhere (on the buttons).
    QPalette palett = liste->palette();
    palett.setBrush(QPalette::Inactive, QPalette::Highlight, palett.brush(QPalette::Active, QPalette::Highlight));
    palett.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                    palett.brush(QPalette::Active, QPalette::HighlightedText));
    liste->setPalette(palett);
    liste->hide();
    return liste;
}

} // namespace

TSokeskjerm::TSokeskjerm(QWidget* forelder, const QString& sokeTittel, const char* listenavn,
                         const QList<Kolonne>& kolonner)
    : QDialog(forelder)
    , m_liste(lagListe(this, listenavn))
{
    Stil::settHvitBakgrunn(this);

    auto* sok = new QGroupBox(sokeTittel, this);
    keyword = Tekstboks::ny(sok, 50);
    keyword->setObjectName(QStringLiteral("keyword"));
    Button1 = new QPushButton(QStringLiteral("&Søk"), sok);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* sokLayout = new QVBoxLayout(sok);
    sokLayout->addWidget(new QLabel(QStringLiteral("Søkeord:"), sok));
    sokLayout->addWidget(keyword);
    sokLayout->addWidget(Button1, 0, Qt::AlignRight);

    auto* velg = new QGroupBox(QStringLiteral("Søke etter konto"), this);
    Button2 = new QPushButton(QStringLiteral("&OK"), velg);
    Button2->setObjectName(QStringLiteral("Button2"));
    // OK starts disabled; valgEndret enables it once a row is selected.
    Button2->setEnabled(false);
    Button3 = new QPushButton(QStringLiteral("&Avbryt"), velg);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto* velgLayout = new QVBoxLayout(velg);
    velgLayout->addWidget(Button2);
    velgLayout->addWidget(Button3);

    auto* panel = new QWidget(this);
    panel->setFixedWidth(170);
    auto* venstre = new QVBoxLayout(panel);
    venstre->setContentsMargins(0, 0, 0, 0);
    venstre->addWidget(sok);
    venstre->addWidget(velg);
    venstre->addStretch();

    m_liste->setColumnCount(static_cast<int>(kolonner.size()));
    QStringList titler;
    for (const Kolonne& k : kolonner)
        titler << k.tittel;
    m_liste->setHeaderLabels(titler);
    // Only the header caption is right-aligned; the rows keep the default alignment unless
    // fyllListe sets one.
    for (int i = 0; i < kolonner.size(); ++i) {
        m_liste->setColumnWidth(i, kolonner[i].bredde);
        if (kolonner[i].hoyrejustert)
            m_liste->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }

    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(panel);
    // The list takes all the extra width, and the panel takes none.
    hoved->addWidget(m_liste, 1);

    // No button is auto-default, so Enter goes only to the button marked default, which the code
    // moves between Søk and OK.
    for (QPushButton* knapp : { Button1, Button2, Button3 })
        knapp->setAutoDefault(false);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, Kommando(this, &TSokeskjerm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Kommando(this, &TSokeskjerm::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(m_liste, &QTreeWidget::itemSelectionChanged, this, Kommando(this, &TSokeskjerm::valgEndret));
    // A double-click goes through the same check as OK.
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, Kommando(this, &TSokeskjerm::Button2Click));
    keyword->installEventFilter(this);
    keyword->setFocus();
}

bool TSokeskjerm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt == keyword && hendelse->type() == QEvent::FocusIn) {
        Button2->setDefault(false);
        Button1->setDefault(true);
    }
    // The event is passed on, so the keyword box still receives its focus.
    return QDialog::eventFilter(objekt, hendelse);
}

void TSokeskjerm::Button1Click()
{
    // The old rows are removed before every search, since fyllListe expects an emptied list.
    m_liste->clear();
    // With no hits, the focus returns to the keyword box with its text selected, so typing
    // replaces it.
    if (fyllListe(m_liste, keyword->text()) == 0) {
        keyword->setFocus();
        keyword->selectAll();
        return;
    }
    m_liste->show();
    // Making the first row current also selects it. That fires the selection signal, which enables
    // OK and makes it the default.
    m_liste->setCurrentItem(m_liste->topLevelItem(0));
    m_liste->setFocus();
}

void TSokeskjerm::Button2Click()
{
    if (harValg())
        accept();
}

void TSokeskjerm::valgEndret()
{
    const bool valgt = harValg();
    Button2->setEnabled(valgt);
    // With a row selected Enter presses OK; without one it searches.
    Button1->setDefault(!valgt);
    Button2->setDefault(valgt);
}

bool TSokeskjerm::harValg() const
{
    return !m_liste->selectedItems().isEmpty();
}

QString TSokeskjerm::valgtTekst(int kolonne) const
{
    // Selection is single, so first() is the one selected row. Without a selected row the text is
    // empty, which valgtKontonr turns into 0.
    return harValg() ? m_liste->selectedItems().first()->text(kolonne) : QString();
}
