#include "orders/tfakturahentskjerm.h"

#include "core/beloptekst.h"
#include "core/datotekst.h"
#include "core/kommando.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "platform/tekstboks.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct Kolonne {
    const char* tittel;
    int bredde;
    bool hoyre;
};

constexpr Kolonne Kolonner[] = {
    { "Faktura", 70, false }, { "Dato", 80, false },  { "Kundenr.", 100, false },
    { "Kunde", 250, false },  { "Ordre", 70, false }, { "Netto", 80, true },
    { "Mva", 80, true },      { "Totalt", 80, true },
};
constexpr int AntallKolonner = static_cast<int>(std::size(Kolonner));
constexpr int VenstrePanelBredde = 190;

QIcon merkeIkon(Dokumentmerke merke)
{
    switch (merke) {
    case Dokumentmerke::Betalt:
        return QIcon(QStringLiteral(":/icons/dot-gronn.png"));
    case Dokumentmerke::Forfalt:
        return QIcon(QStringLiteral(":/icons/dot-rod.png"));
    case Dokumentmerke::Ingen:
        break;
    }
    // An empty picture of the same size, so the numbers of unmarked rows line up with the others.
    QPixmap tom(16, 16);
    tom.fill(Qt::transparent);
    return QIcon(tom);
}

} // namespace

TFakturaHentSkjerm::TFakturaHentSkjerm(QWidget* forelder, TData& data, const QDate& idag)
    : QDialog(forelder)
    , m_data(data)
    , m_idag(idag)
    , m_keyword(Tekstboks::ny(this, 50))
    , m_sok(new QPushButton(QStringLiteral("&Søk"), this))
    , m_ok(new QPushButton(QStringLiteral("&OK"), this))
    , m_avbryt(new QPushButton(QStringLiteral("&Avbryt"), this))
    , m_liste(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("Hente en faktura"));
    Stil::settHvitBakgrunn(this);

    m_keyword->setObjectName(QStringLiteral("keyword"));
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
    m_liste->setColumnCount(AntallKolonner);
    m_liste->setRootIsDecorated(false);
    m_liste->setUniformRowHeights(true);
    Tekstboks::visPaEnLinje(m_liste);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setIconSize(QSize(16, 16));
    m_liste->setAllColumnsShowFocus(true);
    auto* hode = new QTreeWidgetItem;
    for (int k = 0; k < AntallKolonner; ++k) {
        hode->setText(k, QString::fromUtf8(Kolonner[k].tittel));
        hode->setTextAlignment(k, (Kolonner[k].hoyre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    m_liste->setHeaderItem(hode);
    m_liste->header()->setStretchLastSection(false);
    m_liste->header()->setSectionsMovable(false);
    for (int k = 0; k < AntallKolonner; ++k)
        m_liste->setColumnWidth(k, Kolonner[k].bredde);
    m_liste->hide();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(venstre);
    layout->addWidget(m_liste, 1);
    layout->addStretch(0);

    int listebredde = 0;
    for (const Kolonne& k : Kolonner)
        listebredde += k.bredde;
    resize(VenstrePanelBredde + listebredde + 60, 420);

    connect(m_sok, &QPushButton::clicked, this, Kommando(this, &TFakturaHentSkjerm::Button1Click));
    connect(m_ok, &QPushButton::clicked, this, Kommando(this, &TFakturaHentSkjerm::Button2Click));
    connect(m_avbryt, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(m_liste, &QTreeWidget::itemSelectionChanged, this,
            Kommando(this, &TFakturaHentSkjerm::OrdreListeSelectItem));
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, Kommando(this, &TFakturaHentSkjerm::Button2Click));
}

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

void TFakturaHentSkjerm::OrdreListeSelectItem()
{
    const bool valgt = !m_liste->selectedItems().isEmpty();
    m_ok->setEnabled(valgt);
    m_sok->setDefault(!valgt);
    m_ok->setDefault(valgt);
}

void TFakturaHentSkjerm::Button1Click()
{
    m_liste->clear();
    m_treff.clear();
    try {
        m_treff = SokDokumenter(m_data, m_keyword->text(), m_idag);
    } catch (const std::exception& e) {
        Meldinger::visUnntak(this, e);
    }
    visTreff();
    if (m_treff.isEmpty()) {
        m_keyword->setFocus();
        m_keyword->setSelection(0, qMin<qsizetype>(100, m_keyword->text().size()));
        return;
    }
    m_liste->show();
    m_liste->setCurrentItem(m_liste->topLevelItem(0));
    m_liste->setFocus();
}

void TFakturaHentSkjerm::visTreff()
{
    QList<QTreeWidgetItem*> rader;
    rader.reserve(m_treff.size());
    for (const Dokumenttreff& t : m_treff) {
        auto* rad = new QTreeWidgetItem;
        rad->setText(0, QString::number(t.fakturanr));
        rad->setText(1, DatoTilTekst(t.fakturadato));
        rad->setText(2, QString::number(t.kundenr));
        rad->setText(3, t.kundenavn);
        rad->setText(4, QString::number(t.ordrenr));
        rad->setText(5, BelopTilTekst(t.netto, 2));
        rad->setText(6, BelopTilTekst(t.mva, 2));
        rad->setText(7, BelopTilTekst(t.brutto, 2));
        for (int k = 0; k < AntallKolonner; ++k)
            rad->setTextAlignment(k, (Kolonner[k].hoyre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        rad->setIcon(0, merkeIkon(t.merke));
        rader.append(rad);
    }
    m_liste->addTopLevelItems(rader);
}

std::optional<Dokumentvalg> TFakturaHentSkjerm::valg() const
{
    const QList<QTreeWidgetItem*> valgte = m_liste->selectedItems();
    if (valgte.isEmpty())
        return std::nullopt;
    const int rad = m_liste->indexOfTopLevelItem(valgte.front());
    if (rad < 0 || rad >= m_treff.size())
        return std::nullopt;
    return ValgFor(m_treff[rad]);
}

void TFakturaHentSkjerm::Button2Click()
{
    if (valg())
        accept();
}

std::optional<Dokumentvalg> SokDokument(QWidget* forelder, TData& data)
{
    TFakturaHentSkjerm skjerm(forelder, data);
    if (skjerm.exec() != QDialog::Accepted)
        return std::nullopt;
    return skjerm.valg();
}
