/*
 * Product dialog. fyll loads a Varefelt into the boxes and felt reads them back, while
 * BeregnFortjeneste keeps the read-only Kostpris and Fortjeneste boxes current whenever an amount
 * box finishes editing. The VAT combo lists Mvakodeliste in order, so a combo index is also an
 * index into that list for felt and for the "Trekk fra mva" action. OK and that action commit the
 * amount boxes before using them, and a failed commit leaves the dialog open.
 */
#include "registers/vareskjerm.h"

#include "core/tilstand.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/stil.h"
#include "platform/tekstboks.h"
#include "platform/tnumedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The tint of the two computed boxes.
constexpr QColor BeregnetTint{218, 234, 253};

// Amount box with two decimals, the "#,##0" display mask and a fixed width of 110.
TNumEdit* belopsboks(QWidget* forelder, const char* navn)
{
    auto* boks = new TNumEdit(forelder);
    boks->setObjectName(QLatin1String(navn));
    boks->setDecimals(2);
    boks->setDisplayMask(QStringLiteral("#,##0"));
    boks->setFixedWidth(110);
    return boks;
}

// Makes a box display-only: read-only, never given focus, and tinted in all three palette groups
// so the tint holds when the window is inactive or disabled.
void gjorBeregnet(TNumEdit* boks)
{
    boks->setNumReadOnly(true);
    boks->setFocusPolicy(Qt::NoFocus);
    QPalette palett = boks->palette();
    for (const auto gruppe : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palett.setColor(gruppe, QPalette::Base, BeregnetTint);
    boks->setPalette(palett);
}

QLineEdit* tekstboks(QWidget* forelder, const char* navn, int bredde)
{
    QLineEdit* boks = Tekstboks::ny(forelder, bredde);
    boks->setObjectName(QLatin1String(navn));
    return boks;
}

} // namespace

TVareSkjerm::TVareSkjerm(const Tilstand& tilstand, QWidget* forelder)
    : QDialog(forelder)
    , m_tilstand(tilstand)
{
    setObjectName(QStringLiteral("VareSkjerm"));
    setWindowTitle(QStringLiteral("Vare"));
    Stil::settHvitBakgrunn(this);

    Varenr = tekstboks(this, "Varenr", 16);
    Varenavn = tekstboks(this, "Varenavn", 40);
    Enhet = tekstboks(this, "Enhet", 6);
    // New products start with the unit "stk." unless fyll sets another.
    Enhet->setText(QStringLiteral("stk."));
    Inaktiv = new QCheckBox(QStringLiteral("&Inaktiv"), this);
    Inaktiv->setObjectName(QStringLiteral("Inaktiv"));
    InnPris = belopsboks(this, "InnPris");
    Kostnader = belopsboks(this, "Kostnader");
    Kostpris = belopsboks(this, "Kostpris");
    gjorBeregnet(Kostpris);
    Utpris = belopsboks(this, "Utpris");
    AdvGlowButton1 = new QToolButton(this);
    AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));
    AdvGlowButton1->setToolTip(QStringLiteral("Trekke fra moms"));
    AdvGlowButton1->setIcon(Stil::ikon(QStringLiteral("kalkulator")));
    AdvGlowButton1->setIconSize(Stil::MenyIkonStorrelse);
    // Without the icon the button shows "…", so it is never blank.
    if (AdvGlowButton1->icon().isNull())
        AdvGlowButton1->setText(QStringLiteral("…"));
    AdvGlowButton1->setAutoRaise(true);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    rekkframva1 = PopupMenu1->addAction(QStringLiteral("Trekk fra mva"));
    rekkframva1->setObjectName(QStringLiteral("rekkframva1"));
    Fortjeneste = belopsboks(this, "Fortjeneste");
    gjorBeregnet(Fortjeneste);
    avgiftkode = new QComboBox(this);
    avgiftkode->setObjectName(QStringLiteral("avgiftkode"));
    avgiftkode->setEditable(false);
    // Items are added in list order, and felt and rekkframva1Click rely on that to map an index
    // back to a code. With an empty list the index stays -1, and those methods fall back to code 0
    // and a default rate.
    for (const RMvakoder& kode : m_tilstand.Mvakodeliste)
        avgiftkode->addItem(kode.beskrivelse);
    avgiftkode->setCurrentIndex(0);
    Button3 = new QPushButton(QStringLiteral("Avbryt"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    Varenr->setFixedWidth(160);
    Varenavn->setMinimumWidth(300);
    Enhet->setFixedWidth(60);

    auto* rutenett = new QGridLayout;
    rutenett->setHorizontalSpacing(10);
    int rad = 0;
    // Each call fills grid row rad and then advances it, so rows appear in call order.
    auto leggTil = [&](const QString& ledetekst, QWidget* boks) {
        rutenett->addWidget(new QLabel(ledetekst, this), rad, 0);
        rutenett->addWidget(boks, rad++, 1, Qt::AlignLeft);
    };
    leggTil(QStringLiteral("Varenr:"), Varenr);
    leggTil(QStringLiteral("Varenavn:"), Varenavn);
    auto* enhetsrad = new QHBoxLayout;
    enhetsrad->addWidget(Enhet);
    enhetsrad->addSpacing(20);
    enhetsrad->addWidget(Inaktiv);
    enhetsrad->addStretch();
    rutenett->addWidget(new QLabel(QStringLiteral("Enhet:"), this), rad, 0);
    rutenett->addLayout(enhetsrad, rad++, 1);
    leggTil(QStringLiteral("Innkjøpspris:"), InnPris);
    leggTil(QStringLiteral("Kostnader:"), Kostnader);
    leggTil(QStringLiteral("Kostpris:"), Kostpris);
    auto* utprisrad = new QHBoxLayout;
    utprisrad->addWidget(Utpris);
    utprisrad->addWidget(AdvGlowButton1);
    utprisrad->addStretch();
    // The price is kept without VAT, and a shop owner thinks in prices with it unless told.
    auto* utprisEtikett = new QLabel(QStringLiteral("Utsalgspris eks. mva:"), this);
    utprisEtikett->setBuddy(Utpris);
    rutenett->addWidget(utprisEtikett, rad, 0);
    rutenett->addLayout(utprisrad, rad++, 1);
    leggTil(QStringLiteral("Fortjeneste:"), Fortjeneste);
    leggTil(QStringLiteral("Mva-kode:"), avgiftkode);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Button3);
    knapper->addWidget(Button1);

    auto* hoved = new QVBoxLayout(this);
    hoved->addLayout(rutenett);
    hoved->addSpacing(8);
    hoved->addLayout(knapper);
    // SetFixedSize holds the dialog at its layouts' size hint, so it cannot be resized.
    hoved->setSizeConstraint(QLayout::SetFixedSize);

    // Kostpris and Fortjeneste are NoFocus and left out of this chain. AdvGlowButton1 takes focus
    // only by click, so Tab goes from Utpris straight to the VAT code.
    setTabOrder(Varenr, Varenavn);
    setTabOrder(Varenavn, Enhet);
    setTabOrder(Enhet, Inaktiv);
    setTabOrder(Inaktiv, InnPris);
    setTabOrder(InnPris, Kostnader);
    setTabOrder(Kostnader, Utpris);
    setTabOrder(Utpris, avgiftkode);
    setTabOrder(avgiftkode, Button3);
    setTabOrder(Button3, Button1);
    AdvGlowButton1->setFocusPolicy(Qt::ClickFocus);

    // editingFinished fires on Return or when the box loses focus, but not on setBelop from code.
    // That is why the constructor and fyll call BeregnFortjeneste themselves.
    for (TNumEdit* boks : { InnPris, Kostnader, Utpris })
        connect(boks, &QLineEdit::editingFinished, this, Kommando(this, &TVareSkjerm::BeregnFortjeneste));
    connect(AdvGlowButton1, &QToolButton::clicked, this, Kommando(this, &TVareSkjerm::AdvGlowButton1Click));
    connect(rekkframva1, &QAction::triggered, this, Kommando(this, &TVareSkjerm::rekkframva1Click));
    connect(Button1, &QPushButton::clicked, this, Kommando(this, &TVareSkjerm::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    auto* hjelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(hjelp, &QShortcut::activated, this, Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstVare); }));

    // Fills the computed boxes before the dialog first shows.
    BeregnFortjeneste();
    Varenr->setFocus();
}

void TVareSkjerm::fyll(const Varefelt& vare)
{
    Varenr->setText(vare.varenr);
    Varenavn->setText(vare.varenavn);
    Enhet->setText(vare.enhet);
    InnPris->setBelop(vare.innpris);
    Kostnader->setBelop(vare.kostnader);
    Utpris->setBelop(vare.utpris);
    // FinnMvakode turns the stored code into a combo index.
    avgiftkode->setCurrentIndex(FinnMvakode(m_tilstand, vare.mvakode));
    Inaktiv->setChecked(vare.inaktiv);
    BeregnFortjeneste();
}

Varefelt TVareSkjerm::felt() const
{
    Varefelt vare;
    vare.varenr = Varenr->text();
    vare.varenavn = Varenavn->text();
    vare.enhet = Enhet->text();
    vare.innpris = InnPris->belop();
    vare.kostnader = Kostnader->belop();
    vare.utpris = Utpris->belop();
    const int valgt = avgiftkode->currentIndex();
    const QVector<RMvakoder>& koder = m_tilstand.Mvakodeliste;
    // Example: with two codes listed and the second chosen, index 1 gives koder[1].kode; an index
    // outside the list gives 0.
    vare.mvakode = valgt >= 0 && valgt < koder.size() ? koder[valgt].kode : 0;
    vare.inaktiv = Inaktiv->isChecked();
    return vare;
}

void TVareSkjerm::BeregnFortjeneste()
{
    // Example: Innpris 100 and Kostnader 20 give Kostpris 120. Utpris 150 then gives Fortjeneste
    // 30, and Utpris 100 gives −20.
    const Belop kostpris = InnPris->belop() + Kostnader->belop();
    Kostpris->setBelop(kostpris);
    Fortjeneste->setBelop(Utpris->belop() - kostpris);
}

void TVareSkjerm::AdvGlowButton1Click()
{
    // Opens the menu 40 pixels below the button's top-left corner. The button's position is in
    // dialog coordinates, so mapToGlobal on the dialog turns it into screen coordinates.
    PopupMenu1->popup(mapToGlobal(QPoint(AdvGlowButton1->x(), AdvGlowButton1->y() + 40)));
}

void TVareSkjerm::rekkframva1Click()
{
    // Taking focus off Utpris first ends any edit in progress there; commit must then accept the
    // typed text, or nothing changes.
    AdvGlowButton1->setFocus();
    if (!Utpris->commit())
        return;
    Utpris->setFocus();
    const int valgt = avgiftkode->currentIndex();
    const QVector<RMvakoder>& koder = m_tilstand.Mvakodeliste;
    // Uses the same index-to-list mapping as felt; with no valid code the rate is a default Belop.
    const Belop sats = valgt >= 0 && valgt < koder.size() ? koder[valgt].mva : Belop();
    Utpris->setBelop(NettoFraBrutto(Utpris->belop(), sats));
}

void TVareSkjerm::Button1Click()
{
    // Moving focus to OK ends the edit in the box being typed in, so its editingFinished runs
    // before the checks.
    Button1->setFocus();
    for (TNumEdit* boks : { InnPris, Kostnader, Utpris })
        if (!boks->commit())
            return;
    accept();
}
