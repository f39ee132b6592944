/*
 * Builds the reminder page, loads and reads a PurreOppsett, and validates it. The amounts, dates
 * and spin boxes map directly to the settings, while the interest rates live as text in a
 * two-column table: leggTilSats writes a rate as date and percentage text, and purreOppsett and
 * feil parse that text back. oppdaterTak keeps the fee-cap label in line with the inkassosats, and
 * the interest checkbox enables or disables the table and its two buttons.
 */
#include "setup/purreside.h"

#include "core/datotekst.h"
#include "platform/beloptekst.h"
#include "platform/datoboks.h"
#include "platform/tnumedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Both amount boxes are built the same way here: two decimals, right-aligned, fixed width, with
// the object name given.
TNumEdit* kroneboks(QWidget* forelder, const char* navn)
{
    auto* boks = new TNumEdit(forelder);
    boks->setObjectName(QString::fromLatin1(navn));
    boks->setDisplayMask(QStringLiteral("#,##0.00"));
    boks->setAlignment(Qt::AlignRight);
    boks->setFixedWidth(80);
    return boks;
}

} // namespace

TPurreside::TPurreside(QWidget* forelder)
    : QWidget(forelder)
    , Gebyr(kroneboks(this, "PurreGebyr"))
    , Inkassosats(kroneboks(this, "Inkassosats"))
    , InkassosatsFra(new Datoboks(this))
    , Gebyrgrense(new QLabel(this))
    , Karensdager(new QSpinBox(this))
    , Frist(new QSpinBox(this))
    , Rente(new QCheckBox(QStringLiteral("Beregn &forsinkelsesrente, med årlig sats fra tabellen:"), this))
    , Renter(new QTableWidget(0, 2, this))
    , NySats(new QPushButton(QStringLiteral("&Ny sats"), this))
    , SlettSats(new QPushButton(QStringLiteral("S&lett sats"), this))
{
    InkassosatsFra->setObjectName(QStringLiteral("InkassosatsFra"));
    Gebyrgrense->setObjectName(QStringLiteral("Gebyrgrense"));
    Karensdager->setObjectName(QStringLiteral("Karensdager"));
    // The spin-box ranges come from the settings constants, so a day count outside them cannot be
    // typed.
    Karensdager->setRange(0, StorsteKarensdager);
    Karensdager->setSuffix(QStringLiteral(" dager"));
    Frist->setObjectName(QStringLiteral("PurreFrist"));
    Frist->setRange(MinsteFrist, StorsteFrist);
    Frist->setSuffix(QStringLiteral(" dager"));
    Rente->setObjectName(QStringLiteral("Rente"));
    Renter->setObjectName(QStringLiteral("Renter"));
    Renter->setHorizontalHeaderLabels({QStringLiteral("Fra dato"), QStringLiteral("Sats %")});
    Renter->verticalHeader()->hide();
    Renter->horizontalHeader()->setStretchLastSection(true);
    Renter->setColumnWidth(0, 110);
    Renter->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row height follows the font, with a little padding, so the text fits at any font size.
    Renter->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Renter->setMinimumHeight(100);
    Renter->setToolTip(QStringLiteral("Forsinkelsesrenten fastsettes for hvert halvår, med virkning fra 1. januar og "
                                      "1. juli. Før inn ny sats når den er kjent."));

    auto* rutenett = new QGridLayout;
    rutenett->addWidget(new QLabel(QStringLiteral("Purregebyr:")), 0, 0);
    rutenett->addWidget(Gebyr, 0, 1);
    rutenett->addWidget(Gebyrgrense, 0, 2, 1, 2);
    rutenett->addWidget(new QLabel(QStringLiteral("Inkassosats:")), 1, 0);
    rutenett->addWidget(Inkassosats, 1, 1);
    rutenett->addWidget(new QLabel(QStringLiteral("gjelder fra")), 1, 2);
    rutenett->addWidget(InkassosatsFra, 1, 3);
    rutenett->addWidget(new QLabel(QStringLiteral("Første purring etter:")), 2, 0);
    rutenett->addWidget(Karensdager, 2, 1);
    rutenett->addWidget(new QLabel(QStringLiteral("over forfall")), 2, 2);
    rutenett->addWidget(new QLabel(QStringLiteral("Frist i purringen:")), 3, 0);
    rutenett->addWidget(Frist, 3, 1);
    rutenett->addWidget(new QLabel(QStringLiteral("(minst 14)")), 3, 2);
    rutenett->setColumnStretch(4, 1);

    auto* satsknapper = new QVBoxLayout;
    satsknapper->addWidget(NySats);
    satsknapper->addWidget(SlettSats);
    satsknapper->addStretch();
    auto* tabell = new QHBoxLayout;
    tabell->addWidget(Renter, 1);
    tabell->addLayout(satsknapper);

    auto* oppsett = new QVBoxLayout(this);
    oppsett->addLayout(rutenett);
    oppsett->addWidget(Rente);
    oppsett->addLayout(tabell, 1);

    // The cap label changes as soon as the inkassosats value changes.
    connect(Inkassosats, &TNumEdit::valueChanged, this, [this] { oppdaterTak(); });
    // The table and both buttons follow the checkbox, so rates can be edited only while interest
    // is switched on.
    connect(Rente, &QCheckBox::toggled, this, [this](bool pa) {
        for (QWidget* w : std::initializer_list<QWidget*>{Renter, NySats, SlettSats})
            w->setEnabled(pa);
    });
    connect(NySats, &QPushButton::clicked, this, [this] { NySatsClick(); });
    connect(SlettSats, &QPushButton::clicked, this, [this] { SlettSatsClick(); });
    // Starts from the default settings, so every box and the cap label hold a value before
    // settPurreOppsett is called from outside.
    settPurreOppsett(PurreOppsett());
}

void TPurreside::settPurreOppsett(const PurreOppsett& o)
{
    Gebyr->setBelop(o.gebyr);
    Inkassosats->setBelop(o.inkassosats);
    InkassosatsFra->setDate(o.inkassosatsFra);
    Karensdager->setValue(o.karensdager);
    Frist->setValue(o.frist);
    // Existing rows are removed first, so loading never adds to the rows of an earlier load.
    Renter->setRowCount(0);
    for (const Rentesats& s : o.renter)
        leggTilSats(s);
    // Setting the opposite state first makes toggled fire even when the checkbox already holds the
    // wanted state, so the table's and buttons' enabled state always matches the setting.
    Rente->setChecked(!o.rente);
    Rente->setChecked(o.rente);
    // The rate in force now is the one to check; the table runs earliest first.
    Renter->scrollToBottom();
    // Refreshes the cap for the inkassosats just set, whether or not setBelop emitted
    // valueChanged.
    oppdaterTak();
}

PurreOppsett TPurreside::purreOppsett() const
{
    PurreOppsett o;
    o.gebyr = Gebyr->belop();
    o.inkassosats = Inkassosats->belop();
    o.inkassosatsFra = InkassosatsFra->date();
    o.karensdager = Karensdager->value();
    o.frist = Frist->value();
    o.rente = Rente->isChecked();
    o.renter.clear();
    // A missing cell is read as empty text, which fails to parse, so the row is skipped instead of
    // dereferencing null.
    for (int i = 0; i < Renter->rowCount(); ++i) {
        const QTableWidgetItem* dato = Renter->item(i, 0);
        const QTableWidgetItem* sats = Renter->item(i, 1);
        const QDate fra = TekstTilDato(dato ? dato->text() : QString());
        const std::optional<TastetTall> tall = LesTastetTall(sats ? sats->text() : QString(), false);
        if (fra.isValid() && tall)
            o.renter << Rentesats{fra, tall->belop};
    }
    // The table may be in any order after editing; the stable sort puts rates earliest first, and
    // rates with the same date keep their table order.
    std::stable_sort(o.renter.begin(), o.renter.end(), [](const Rentesats& a, const Rentesats& b) { return a.fra < b.fra; });
    return o;
}

QString TPurreside::feil()
{
    // Takes over what is being typed in each amount box; the first box that cannot be read stops
    // the check.
    for (TNumEdit* boks : {Gebyr, Inkassosats})
        if (!boks->commit())
            return QStringLiteral("Beløpet i boksen kan ikke leses.");
    // Rows are checked in table order and reported with one-based numbers; within a row the date
    // is checked before the rate.
    for (int i = 0; i < Renter->rowCount(); ++i) {
        const QTableWidgetItem* dato = Renter->item(i, 0);
        const QTableWidgetItem* sats = Renter->item(i, 1);
        if (!TekstTilDato(dato ? dato->text() : QString()).isValid())
            return QStringLiteral("Rentesats nr. %1: skriv datoen som dd.mm.åååå.").arg(i + 1);
        if (!LesTastetTall(sats ? sats->text() : QString(), false))
            return QStringLiteral("Rentesats nr. %1: skriv satsen i prosent, for eksempel 12,50.").arg(i + 1);
    }
    // Only when every box and row can be read are the settings themselves checked against the
    // rules of PurreOppsettFeil.
    return PurreOppsettFeil(purreOppsett());
}

void TPurreside::NySatsClick()
{
    // The next half year after the last rate: rates are set from 1 January and 1 July.
    QDate fra = Halvarsstart(QDate::currentDate());
    const PurreOppsett o = purreOppsett();
    // When the latest rate already starts at or after the current half year, the new date moves
    // six months past that rate and takes that half year's start instead.
    if (!o.renter.isEmpty() && o.renter.constLast().fra >= fra)
        fra = Halvarsstart(o.renter.constLast().fra.addMonths(6));
    // The new row copies the latest rate so the user edits from it; with no rates it starts at 0.
    leggTilSats({fra, o.renter.isEmpty() ? Belop(0) : o.renter.constLast().sats});
    // The new rate cell is selected and opened for editing at once.
    Renter->setCurrentCell(Renter->rowCount() - 1, 1);
    Renter->editItem(Renter->currentItem());
}

void TPurreside::SlettSatsClick()
{
    // currentRow is -1 when no row is current, and then nothing is removed.
    const int rad = Renter->currentRow();
    if (rad >= 0)
        Renter->removeRow(rad);
}

void TPurreside::oppdaterTak()
{
    // The cap is computed from the inkassosats as it stands now and shown with two decimals.
    Gebyrgrense->setText(QStringLiteral("kr, høyst kr %1 (1/20 av inkassosatsen)").arg(BelopTilTekst(::Gebyrtak(Inkassosats->belop()), 2)));
}

void TPurreside::leggTilSats(const Rentesats& sats)
{
    // Always appends at the end without sorting; purreOppsett sorts the rates when reading them
    // back.
    const int rad = Renter->rowCount();
    Renter->insertRow(rad);
    // The date is stored as text in the cell; TekstTilDato must be able to read back what
    // DatoTilTekst writes, or the row would be dropped.
    Renter->setItem(rad, 0, new QTableWidgetItem(DatoTilTekst(sats.fra)));
    auto* prosent = new QTableWidgetItem(BelopTilTekst(sats.sats, 2));
    prosent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Renter->setItem(rad, 1, prosent);
}
