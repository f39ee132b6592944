/*
 * Lists overdue invoices with checkboxes so reminders can be previewed or sent for the checked
 * ones. settFakturaer fills one row per invoice, checks the rows whose next reminder is possible
 * and stores each row's index into m_fakturaer. valgte maps the checked rows back to invoices. The
 * buttons pass that selection to the callbacks given by settHandlinger. The summary and the
 * enabled state of the buttons are recomputed whenever a row changes.
 */
#include "printing/tpurreskjerm.h"

#include "core/datotekst.h"
#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes in display order; AntallKolonner is last and doubles as the column count for
// sizing arrays and loops.
enum Kolonne { KolFaktura, KolKunde, KolForfall, KolRest, KolDager, KolPurret, KolNeste, AntallKolonner };

// Each earlier reminder becomes "kind date", joined with commas; an invoice with none gives an
// empty string.
QString purret(const ForfaltFaktura& f)
{
    QStringList deler;
    for (const Purrepost& p : f.purringer)
        deler << QStringLiteral("%1 %2").arg(Purreartnavn(p.art), DatoTilTekst(p.dato));
    return deler.join(QStringLiteral(", "));
}

} // namespace

// m_idag and m_karensdager are fixed here; settFakturaer uses them for the days overdue and for
// the next reminder of each row.
TPurreskjerm::TPurreskjerm(QWidget* eier, const QDate& idag, int karensdager)
    : QDialog(eier)
    , PurreListe(new QTreeWidget(this))
    , Oppsummering(new QLabel(this))
    , MerkAlle(new QPushButton(QStringLiteral("&Merk alle"), this))
    , FjernMerking(new QPushButton(QStringLiteral("&Fjern merking"), this))
    , ForhandsvisKnapp(new QPushButton(QStringLiteral("F&orhåndsvis..."), this))
    , SendKnapp(new QPushButton(QStringLiteral("&Send purringer..."), this))
    , LukkKnapp(new QPushButton(QStringLiteral("&Lukk"), this))
    , m_idag(idag)
    , m_karensdager(karensdager)
{
    setObjectName(QStringLiteral("PurreSkjerm"));
    setWindowTitle(QStringLiteral("Purring"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    PurreListe->setObjectName(QStringLiteral("PurreListe"));
    PurreListe->setRootIsDecorated(false);
    PurreListe->setUniformRowHeights(true);
    PurreListe->setAlternatingRowColors(true);
    PurreListe->setHeaderLabels({QStringLiteral("Fakturanr"), QStringLiteral("Kunde"), QStringLiteral("Forfall"),
                                 QStringLiteral("Rest"), QStringLiteral("Dager over forfall"), QStringLiteral("Purret"),
                                 QStringLiteral("Neste")});
    // Widths in Kolonne order; sizing the array by AntallKolonner makes a missing or extra width a
    // compile error.
    const int bredder[AntallKolonner] = {90, 200, 80, 95, 115, 190, 330};
    for (int i = 0; i < AntallKolonner; ++i)
        PurreListe->setColumnWidth(i, bredder[i]);
    // Right-aligns the headers of the amount and day columns to match the cells settFakturaer
    // aligns right.
    for (int i : {KolRest, KolDager})
        PurreListe->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    Oppsummering->setObjectName(QStringLiteral("Oppsummering"));
    Oppsummering->setWordWrap(true);

    auto* forklaring = new QLabel(
        QStringLiteral("Fakturaer som har forfalt, med det som gjenstår å betale etter innbetalingene. Første gang "
                       "sendes en purring, andre gang et inkassovarsel; etter det sendes ingen flere. En kunde får ett "
                       "brev for sine merkede fakturaer. Forhåndsvis registrerer ingenting; Send purringer registrerer "
                       "brevene som sendt i dag og viser dem for utskrift eller PDF."),
        this);
    forklaring->setWordWrap(true);

    auto* knapper = new QHBoxLayout;
    knapper->addWidget(MerkAlle);
    knapper->addWidget(FjernMerking);
    knapper->addStretch();
    knapper->addWidget(ForhandsvisKnapp);
    knapper->addWidget(SendKnapp);
    knapper->addWidget(LukkKnapp);
    auto* oppsett = new QVBoxLayout(this);
    oppsett->addWidget(forklaring);
    oppsett->addWidget(PurreListe, 1);
    oppsett->addWidget(Oppsummering);
    oppsett->addLayout(knapper);

    SendKnapp->setDefault(true);
    connect(MerkAlle, &QPushButton::clicked, this, Kommando(this, [this] { MerkAlleClick(true); }));
    connect(FjernMerking, &QPushButton::clicked, this, Kommando(this, [this] { MerkAlleClick(false); }));
    connect(ForhandsvisKnapp, &QPushButton::clicked, this, Kommando(this, &TPurreskjerm::ForhandsvisKnappClick));
    connect(SendKnapp, &QPushButton::clicked, this, Kommando(this, &TPurreskjerm::SendKnappClick));
    connect(LukkKnapp, &QPushButton::clicked, this, Kommando(this, &QDialog::accept));
    // itemChanged fires on every check-box toggle, so the summary and button states follow each
    // change; MerkAlleClick triggers it once per row.
    connect(PurreListe, &QTreeWidget::itemChanged, this, [this] { oppdaterOppsummering(); });
    // The platform's standard help key opens the help for this screen.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstPurring); }));
    resize(1140, 560);
}

void TPurreskjerm::settFakturaer(QList<ForfaltFaktura> fakturaer)
{
    m_fakturaer = std::move(fakturaer);
    // Signals are blocked while the rows are rebuilt, so itemChanged does not run
    // oppdaterOppsummering for every row against a half-built list. A single update follows at the
    // end.
    const QSignalBlocker blokk(PurreListe);
    PurreListe->clear();
    for (qsizetype i = 0; i < m_fakturaer.size(); ++i) {
        const ForfaltFaktura& f = m_fakturaer.at(i);
        const NestePurring neste = NestePurringFor(f.forfall, f.tidligere(), m_idag, m_karensdager);
        auto* rad = new QTreeWidgetItem(PurreListe);
        rad->setText(KolFaktura, QString::number(f.fakturanr));
        rad->setText(KolKunde, f.kundenavn);
        rad->setText(KolForfall, DatoTilTekst(f.forfall));
        rad->setText(KolRest, BelopTilTekst(Belop(f.rest), 2));
        rad->setText(KolDager, QString::number(f.dagerForfalt(m_idag)));
        rad->setText(KolPurret, purret(f));
        QString hindring = neste.hindring;
        // The empty check keeps index 0 from being read on an empty reason.
        if (!hindring.isEmpty())
            hindring[0] = hindring[0].toUpper();
        // A row shows the next reminder kind when one is possible, otherwise the reason it is not.
        rad->setText(KolNeste, neste.mulig ? Purreartnavn(neste.art) : hindring);
        rad->setToolTip(KolNeste, rad->text(KolNeste));
        rad->setTextAlignment(KolRest, Qt::AlignRight | Qt::AlignVCenter);
        rad->setTextAlignment(KolDager, Qt::AlignRight | Qt::AlignVCenter);
        rad->setFlags(rad->flags() | Qt::ItemIsUserCheckable);
        // Only rows where the next reminder is possible start checked; the rest are drawn in the
        // disabled text colour below.
        rad->setCheckState(KolFaktura, neste.mulig ? Qt::Checked : Qt::Unchecked);
        // valgte uses this index to find the invoice behind a row.
        rad->setData(KolFaktura, Qt::UserRole, static_cast<int>(i));
        if (!neste.mulig)
            for (int k = 0; k < AntallKolonner; ++k)
                rad->setForeground(k, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    oppdaterOppsummering();
}

// Either callback may be empty; its button then does nothing.
void TPurreskjerm::settHandlinger(Handling forhandsvis, Handling send)
{
    m_forhandsvis = std::move(forhandsvis);
    m_send = std::move(send);
}

QList<ForfaltFaktura> TPurreskjerm::valgte() const
{
    QList<ForfaltFaktura> valgte;
    // Returns the checked invoices in row order. Example: rows 0 and 2 checked gives m_fakturaer
    // entries 0 and 2.
    for (int i = 0; i < PurreListe->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* rad = PurreListe->topLevelItem(i);
        if (rad->checkState(KolFaktura) == Qt::Checked)
            valgte << m_fakturaer.at(rad->data(KolFaktura, Qt::UserRole).toInt());
    }
    return valgte;
}

void TPurreskjerm::ForhandsvisKnappClick()
{
    if (m_forhandsvis)
        m_forhandsvis(valgte());
}

void TPurreskjerm::SendKnappClick()
{
    if (m_send)
        m_send(valgte());
}

void TPurreskjerm::MerkAlleClick(bool merk)
{
    for (int i = 0; i < PurreListe->topLevelItemCount(); ++i)
        PurreListe->topLevelItem(i)->setCheckState(KolFaktura, merk ? Qt::Checked : Qt::Unchecked);
}

void TPurreskjerm::oppdaterOppsummering()
{
    const QList<ForfaltFaktura> merket = valgte();
    // The sum is kept in 64 bits. Example: two checked invoices with rest 1500 and 250 add to 1750
    // before BelopTilTekst formats it.
    qint64 rest = 0;
    for (const ForfaltFaktura& f : merket)
        rest += f.rest;
    Oppsummering->setText(m_fakturaer.isEmpty()
                              ? QStringLiteral("Ingen fakturaer har forfalt uten å være betalt.")
                              : QStringLiteral("%1 forfalte fakturaer, %2 merket, til sammen kr %3 å betale.")
                                    .arg(m_fakturaer.size())
                                    .arg(merket.size())
                                    .arg(BelopTilTekst(Belop(rest), 2)));
    // With nothing checked both buttons are disabled, so the callbacks never get an empty
    // selection from them.
    const bool noen = !merket.isEmpty();
    ForhandsvisKnapp->setEnabled(noen);
    SendKnapp->setEnabled(noen);
}
