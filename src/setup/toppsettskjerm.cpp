/*
 * Builds the setup dialog's seven tabs, fills them from the caller and hands back what was typed.
 * settKlientdata and settSatser load the fields, and klientdata and sats read them. Button1Click
 * commits the rate and payment-term boxes, checks the term's range and the account and
 * organisation numbers, and accepts only when all pass; each failure shows the tab of the box
 * concerned and focuses it. The seller tab works differently: Ny, Endre and Slett write to the
 * data through m_data at once, reload the list with HentSelgere and redraw it with VisSelgere. The
 * list's rows follow the order of tilstand().Selgerliste, which valgtSelger depends on.
 */
#include "setup/toppsettskjerm.h"

#include "core/klientdata.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/fildialog.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/tekstboks.h"
#include "platform/tnumedit.h"
#include "setup/epostside.h"
#include "setup/kidside.h"
#include "setup/purreside.h"
#include "setup/nummerkontroll.h"
#include "setup/selgerregister.h"
#include "setup/tselgerskjerm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A rate box showing one decimal, right-aligned with a fixed width. It is created without a
// parent; lagMvaside gives it the VAT page as parent.
TNumEdit* lagSatsboks(QWidget* forelder)
{
    auto* boks = new TNumEdit(forelder);
    boks->setDecimals(1);
    boks->setDisplayMask(QStringLiteral("#,##0"));
    boks->setAlignment(Qt::AlignRight);
    boks->setFixedWidth(90);
    return boks;
}

// Joins the format names for the logo text. For example, bmp, png, jpg and jpeg give "BMP, PNG
// eller JPEG": jpg becomes JPEG, and the second JPEG from jpeg is dropped as a duplicate.
QString formatliste(const QStringList& formater)
{
    QStringList store;
    for (const QString& f : formater) {
        // "jpg" and "jpeg" are one kind of picture to the user.
        const QString navn = f == QLatin1String("jpg") ? QStringLiteral("JPEG") : f.toUpper();
        if (!store.contains(navn))
            store << navn;
    }
    // No formats give an empty text, and a single format gives just its name.
    if (store.size() < 2)
        return store.join(QString());
    return store.mid(0, store.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" eller ") + store.last();
}

} // namespace

// Fields are created first, then placed by the lagXside builders; the KID, e-mail and reminder
// tabs are pages of their own classes.
TOppsettSkjerm::TOppsettSkjerm(TData& data, QWidget* forelder)
    : QDialog(forelder)
    , Sider(new QTabWidget(this))
    , navn(Tekstboks::ny())
    , adresse(Tekstboks::ny())
    , poststed(Tekstboks::ny())
    , orgnr(Tekstboks::ny())
    , Kontonummer(Tekstboks::ny())
    , bic(Tekstboks::ny(nullptr, BicMaksTegn))
    , telefon(Tekstboks::ny())
    , telefaks(Tekstboks::ny())
    , email(Tekstboks::ny())
    , SelgerListe(new QTreeWidget)
    , Button3(new QPushButton(QStringLiteral("&Ny...")))
    , EndreSelgerKnapp(new QPushButton(QStringLiteral("&Endre...")))
    , SlettSelgerKnapp(new QPushButton(QStringLiteral("&Slett")))
    , sats1(lagSatsboks(nullptr))
    , sats2(lagSatsboks(nullptr))
    , sats3(lagSatsboks(nullptr))
    , logo(Tekstboks::ny())
    , Button4(new QPushButton(QStringLiteral("Bla...")))
    , Fakturatekst(Tekstboks::ny())
    , Betalingsfrist(new TNumEdit)
    , MvaRegistrert(new QCheckBox(QStringLiteral("Firmaet er registrert i &Merverdiavgiftsregisteret")))
    , Foretaksregisteret(new QCheckBox(QStringLiteral("Firmaet er registrert i &Foretaksregisteret")))
    , KidSide(new TKidside)
    , EpostSide(new TEpostside)
    , PurreSide(new TPurreside)
    , Button1(new QPushButton(QStringLiteral("&OK"), this))
    , Button2(new QPushButton(QStringLiteral("&Avbryt"), this))
    , m_data(data)
{
    setWindowTitle(QStringLiteral("Oppsett"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Sider->addTab(lagFirmaside(), QStringLiteral("Firmainformasjon"));
    Sider->addTab(lagSelgerside(), QStringLiteral("Selgere"));
    Sider->addTab(lagMvaside(), QStringLiteral("Merverdiavgift"));
    Sider->addTab(lagFakturaside(), QStringLiteral("Fakturautskrift"));
    Sider->addTab(KidSide, QStringLiteral("KID"));
    Sider->addTab(EpostSide, QStringLiteral("E-post"));
    Sider->addTab(PurreSide, QStringLiteral("Purring"));

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(Button1);
    knapper->addWidget(Button2);
    auto* hoved = new QVBoxLayout(this);
    hoved->addWidget(Sider);
    hoved->addLayout(knapper);

    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, Kommando(this, &TOppsettSkjerm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(Button4, &QPushButton::clicked, this, Kommando(this, &TOppsettSkjerm::Button4Click));
    connect(Button3, &QPushButton::clicked, this, Kommando(this, &TOppsettSkjerm::Button3Click));
    connect(EndreSelgerKnapp, &QPushButton::clicked, this, Kommando(this, &TOppsettSkjerm::EndreSelgerKnappClick));
    connect(SlettSelgerKnapp, &QPushButton::clicked, this, Kommando(this, &TOppsettSkjerm::SlettSelgerKnappClick));
    connect(SelgerListe, &QTreeWidget::itemSelectionChanged, this,
            Kommando(this, &TOppsettSkjerm::SelgerListeSelectItem));
    connect(SelgerListe, &QTreeWidget::itemDoubleClicked, this, Kommando(this, &TOppsettSkjerm::EndreSelgerKnappClick));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstOppsett); }));
    // Wide enough that the pages' tabs show side by side, without scroll arrows, and high enough
    // for the e-mail page and the reminder page's table of rates.
    setFixedSize(600, 420);
}

// The company fields in the order the user fills them in.
QWidget* TOppsettSkjerm::lagFirmaside()
{
    auto* side = new QWidget;
    auto* skjema = new QFormLayout(side);
    skjema->addRow(QStringLiteral("Navn:"), navn);
    skjema->addRow(QStringLiteral("Adresse:"), adresse);
    skjema->addRow(QStringLiteral("Poststed:"), poststed);
    skjema->addRow(QStringLiteral("Org.nummer:"), orgnr);
    skjema->addRow(QStringLiteral("Kontonummer:"), Kontonummer);
    // Named so that findChild can reach the field.
    bic->setObjectName(QStringLiteral("bic"));
    bic->setToolTip(BicForklaring());
    skjema->addRow(QStringLiteral("BIC (SWIFT):"), bic);
    skjema->addRow(QStringLiteral("Telefonnr:"), telefon);
    skjema->addRow(QStringLiteral("Telefaks:"), telefaks);
    skjema->addRow(QStringLiteral("E-post:"), email);
    return side;
}

// Three columns with single-row selection and no in-place editing. Endre and Slett start disabled;
// SelgerListeSelectItem enables them while a row is selected.
QWidget* TOppsettSkjerm::lagSelgerside()
{
    auto* side = new QWidget;
    Tekstboks::visPaEnLinje(SelgerListe);
    SelgerListe->setColumnCount(3);
    SelgerListe->setHeaderLabels({ QStringLiteral("Selgernr."), QStringLiteral("Navn"), QStringLiteral("Telefon") });
    SelgerListe->setColumnWidth(0, 60);
    SelgerListe->setColumnWidth(1, 230);
    SelgerListe->setColumnWidth(2, 100);
    SelgerListe->setRootIsDecorated(false);
    SelgerListe->setSelectionMode(QAbstractItemView::SingleSelection);
    SelgerListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    SelgerListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SelgerListe->setAllColumnsShowFocus(true);
    EndreSelgerKnapp->setEnabled(false);
    SlettSelgerKnapp->setEnabled(false);

    auto* knapper = new QHBoxLayout;
    knapper->addWidget(Button3);
    knapper->addWidget(EndreSelgerKnapp);
    knapper->addWidget(SlettSelgerKnapp);
    knapper->addStretch();
    auto* oppsett = new QVBoxLayout(side);
    oppsett->addWidget(SelgerListe);
    oppsett->addLayout(knapper);
    return side;
}

QWidget* TOppsettSkjerm::lagMvaside()
{
    auto* side = new QWidget;
    auto* rutenett = new QGridLayout;
    // sats1 is the high rate, sats2 the middle one and sats3 the low one. The captions are UTF-8
    // literals, hence fromUtf8.
    const std::pair<const char*, TNumEdit*> rader[] = { { "Høy sats:", sats1 }, { "Middels sats:", sats2 },
                                                        { "Lav sats:", sats3 } };
    int rad = 0;
    for (const auto& [tekst, boks] : rader) {
        // Gives each rate box the page as its parent now, so that Button1Click can show this tab
        // through parentWidget().
        boks->setParent(side);
        rutenett->addWidget(new QLabel(QString::fromUtf8(tekst)), rad, 0);
        rutenett->addWidget(boks, rad, 1);
        rutenett->addWidget(new QLabel(QStringLiteral("%")), rad, 2);
        ++rad;
    }
    // The stretching empty fourth column keeps caption, box and percent sign together at the left.
    rutenett->setColumnStretch(3, 1);
    auto* oppsett = new QVBoxLayout(side);
    oppsett->addLayout(rutenett);
    oppsett->addSpacing(8);
    MvaRegistrert->setObjectName(QStringLiteral("MvaRegistrert"));
    oppsett->addWidget(MvaRegistrert);
    Foretaksregisteret->setObjectName(QStringLiteral("Foretaksregisteret"));
    oppsett->addWidget(Foretaksregisteret);
    oppsett->addStretch();
    return side;
}

// The explanation lists only the picture formats that logoformater finds readable on this system.
QWidget* TOppsettSkjerm::lagFakturaside()
{
    auto* side = new QWidget;
    auto* forklaring = new QLabel(
        QStringLiteral("Bilde må være av typen %1. Logoen erstatter øverste delen(navn + adresse) av fakturaen, og "
                       "må derfor inneholde adresseinformasjon.")
            .arg(formatliste(logoformater())));
    forklaring->setWordWrap(true);
    auto* storrelse = new QLabel(QStringLiteral("Maks størrelse på logoen er 290 x 110 piksler."));
    storrelse->setWordWrap(true);

    auto* logolinje = new QHBoxLayout;
    logolinje->addWidget(logo);
    logolinje->addWidget(Button4);
    auto* skjema = new QFormLayout;
    skjema->addRow(QStringLiteral("Bane til logo:"), logolinje);
    // Caps the fixed invoice text at FakturatekstMaks characters.
    Fakturatekst->setMaxLength(FakturatekstMaks);
    skjema->addRow(QStringLiteral("Fast tekst:"), Fakturatekst);
    Betalingsfrist->setObjectName(QStringLiteral("Betalingsfrist"));
    Betalingsfrist->setDisplayMask(QStringLiteral("#,##0"));
    Betalingsfrist->setAlignment(Qt::AlignRight);
    Betalingsfrist->setFixedWidth(60);
    // The tooltip tells the user that this is only the default for new customers.
    Betalingsfrist->setToolTip(QStringLiteral("Betalingsbetingelsen en ny kunde får. Den kan endres for hver kunde."));
    auto* fristlinje = new QHBoxLayout;
    fristlinje->addWidget(Betalingsfrist);
    fristlinje->addWidget(new QLabel(QStringLiteral("dager.")));
    fristlinje->addStretch();
    skjema->addRow(QStringLiteral("Betalingsbet. nye kunder:"), fristlinje);

    auto* oppsett = new QVBoxLayout(side);
    oppsett->addWidget(forklaring);
    oppsett->addWidget(storrelse);
    oppsett->addSpacing(8);
    oppsett->addLayout(skjema);
    oppsett->addStretch();
    return side;
}

QStringList TOppsettSkjerm::logoformater()
{
    // The pictures the invoice form can draw: those Qt reads here, of the kinds a logo comes in.
    // WMF and EMF are listed only if an image plugin of this system reads them.
    const QStringList onsket { QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("jpg"),
                               QStringLiteral("jpeg"), QStringLiteral("svg"), QStringLiteral("wmf"),
                               QStringLiteral("emf") };
    // The result keeps the order of onsket and drops any kind that the image reader does not list.
    const QList<QByteArray> lesbare = QImageReader::supportedImageFormats();
    QStringList formater;
    for (const QString& f : onsket)
        if (lesbare.contains(f.toLatin1()))
            formater << f;
    return formater;
}

void TOppsettSkjerm::settKlientdata(const RKlientdata& k)
{
    // Keeps the whole record, so that klientdata can hand back the fields this dialog does not
    // show unchanged.
    m_klient = k;
    navn->setText(k.navn);
    adresse->setText(k.adresse);
    poststed->setText(k.poststed);
    orgnr->setText(k.orgnr);
    Kontonummer->setText(k.kontonummer);
    bic->setText(k.bic);
    telefon->setText(k.Telefon);
    telefaks->setText(k.Telefaks);
    email->setText(k.Email);
    logo->setText(k.logo);
    Fakturatekst->setText(k.fakturatekst);
    Betalingsfrist->setValue(k.betalingsfrist);
}

RKlientdata TOppsettSkjerm::klientdata() const
{
    // Starts from the record given to settKlientdata and overwrites only the fields shown here.
    RKlientdata k = m_klient;
    k.navn = navn->text();
    k.adresse = adresse->text();
    k.poststed = poststed->text();
    k.orgnr = orgnr->text();
    k.kontonummer = Kontonummer->text();
    k.bic = bic->text();
    k.Telefon = telefon->text();
    k.Telefaks = telefaks->text();
    k.Email = email->text();
    k.logo = logo->text();
    k.fakturatekst = Fakturatekst->text();
    // Rounded, then clamped to 0..StorsteBetalingsfrist and cast to int; a value of -2, for
    // example, gives 0.
    k.betalingsfrist = static_cast<int>(qBound(0.0, betalingsfrist(), double(StorsteBetalingsfrist)));
    return k;
}

// With the default rounding mode, 14.5 gives 14 and 15.5 gives 16.
double TOppsettSkjerm::betalingsfrist() const
{
    // Whole days, halves to even, as the customer dialog rounds its own.
    return std::nearbyint(Betalingsfrist->value());
}

// The arguments go in order to the high, middle and low rate boxes.
void TOppsettSkjerm::settSatser(Belop hoy, Belop middels, Belop lav)
{
    sats1->setBelop(hoy);
    sats2->setBelop(middels);
    sats3->setBelop(lav);
}

Belop TOppsettSkjerm::sats(int i) const
{
    const TNumEdit* bokser[] = { sats1, sats2, sats3 };
    // The index is clamped, so 0 reads the high rate and anything from 2 up reads the low one; 5,
    // for example, reads sats3.
    return bokser[qBound(0, i, 2)]->belop();
}

void TOppsettSkjerm::showEvent(QShowEvent* hendelse)
{
    QDialog::showEvent(hendelse);
    // Only a show the program asked for runs FormShow, not a restore by the window system.
    if (!hendelse->spontaneous())
        FormShow();
}

void TOppsettSkjerm::FormShow()
{
    // Each time the dialog is shown it opens on the company tab, with the first seller selected.
    Sider->setCurrentIndex(0);
    VisSelgere(0);
}

void TOppsettSkjerm::Button1Click()
{
    // Takes the focus from the box being edited before the boxes are committed.
    Button1->setFocus();
    for (TNumEdit* boks : { sats1, sats2, sats3 }) {
        // A commit that fails leaves the dialog open on that box; nothing after it is checked.
        if (!boks->commit()) {
            // The rates have a page of their own, which need not be the one shown.
            Sider->setCurrentWidget(boks->parentWidget());
            boks->setFocus();
            return;
        }
    }
    if (!Betalingsfrist->commit()) {
        Sider->setCurrentWidget(Betalingsfrist->parentWidget());
        Betalingsfrist->setFocus();
        return;
    }
    // The range is checked on the rounded value, the same one klientdata stores.
    const double frist = betalingsfrist();
    if (!(frist >= 0 && frist <= StorsteBetalingsfrist)) {
        Sider->setCurrentWidget(Betalingsfrist->parentWidget());
        Betalingsfrist->setFocus();
        Meldinger::advarsel(this, QStringLiteral("Feil"),
                            QStringLiteral("Betalingsbetingelsen for nye kunder må være fra 0 til %1 dager.")
                                .arg(StorsteBetalingsfrist));
        return;
    }
    // The box the user chose to correct is returned; both numbers are on tab 0.
    if (QLineEdit* rett = KontrollerFirmanumre(this, windowTitle(), Kontonummer, orgnr)) {
        Sider->setCurrentIndex(0);
        rett->setFocus();
        return;
    }
    accept();
}

void TOppsettSkjerm::Button4Click()
{
    QString fil;
    if (m_logovelger) {
        fil = m_logovelger(this);
    } else {
        QStringList monstre;
        QStringList filtre;
        for (const QString& f : logoformater()) {
            monstre << QStringLiteral("*.") + f;
            filtre << QStringLiteral("%1 (*.%2)").arg(f.toUpper(), f);
        }
        // Builds a combined filter first, then one filter per kind; bmp and png, for example, give
        // "Alle bilder (*.bmp *.png);;BMP (*.bmp);;PNG (*.png)".
        filtre.prepend(QStringLiteral("Alle bilder (%1)").arg(monstre.join(QLatin1Char(' '))));
        fil = Fildialog::apneFil(this, QStringLiteral("Velg logo"), filtre.join(QStringLiteral(";;")),
                                 QCoreApplication::applicationDirPath())
                  .value_or(QString());
    }
    if (!fil.isEmpty())
        logo->setText(QDir::toNativeSeparators(fil));
}

void TOppsettSkjerm::VisSelgere(int selgerid)
{
    // Repainting is off while the list is rebuilt, and on again before the buttons are updated.
    SelgerListe->setUpdatesEnabled(false);
    SelgerListe->clear();
    QTreeWidgetItem* valgt = nullptr;
    for (const RSelger& s : m_data.tilstand().Selgerliste) {
        auto* rad = new QTreeWidgetItem(SelgerListe, { QString::number(s.Selgerid), s.navn, s.Telefon });
        // The first seller with the given id is selected. If none has it, as usually with 0, the
        // first row is selected, and no row at all when the list is empty.
        if (s.Selgerid == selgerid && !valgt)
            valgt = rad;
    }
    if (!valgt && SelgerListe->topLevelItemCount() > 0)
        valgt = SelgerListe->topLevelItem(0);
    if (valgt) {
        SelgerListe->setCurrentItem(valgt);
        SelgerListe->scrollToItem(valgt);
    }
    SelgerListe->setUpdatesEnabled(true);
    // Run here as well, so that Endre and Slett match the new list, including when the list is
    // empty.
    SelgerListeSelectItem();
}

void TOppsettSkjerm::SelgerListeSelectItem()
{
    const bool valgt = !SelgerListe->selectedItems().isEmpty();
    EndreSelgerKnapp->setEnabled(valgt);
    SlettSelgerKnapp->setEnabled(valgt);
}

// Returns 0 when nothing is selected.
int TOppsettSkjerm::valgtSelger() const
{
    const QList<QTreeWidgetItem*> valgte = SelgerListe->selectedItems();
    if (valgte.isEmpty())
        return 0;
    // Row i is seller i of Selgerliste, because VisSelgere adds the rows in that order.
    const int i = SelgerListe->indexOfTopLevelItem(valgte.front());
    const QVector<RSelger>& selgere = m_data.tilstand().Selgerliste;
    // A row outside the list also counts as no selection.
    if (i < 0 || i >= selgere.size())
        return 0;
    return selgere[i].Selgerid;
}

void TOppsettSkjerm::Button3Click()
{
    TSelgerSkjerm dialog(this);
    // A write that fails is shown, and the dialog comes back with what was typed.
    int id = 0;
    // Cancel leaves the data unchanged. When the write fails, KjorKommando shows the error and
    // returns false, and the same dialog comes back with what was typed.
    do {
        if (VisModalt(dialog, m_selgerVisning) != QDialog::Accepted)
            return;
    } while (!KjorKommando(this, [&] { id = LeggTilSelger(m_data, dialog.opplysninger()); }));
    // Reloads the seller list from the data and selects the new seller by the id that
    // LeggTilSelger returned.
    HentSelgere(m_data);
    VisSelgere(id);
}

void TOppsettSkjerm::EndreSelgerKnappClick()
{
    const int id = valgtSelger();
    if (id == 0)
        return;
    TSelgerSkjerm dialog(this);
    // When no data is found for the seller, the dialog opens empty.
    if (const std::optional<Selgeropplysninger> s = LesSelger(m_data, id))
        dialog.settOpplysninger(*s);
    do {
        if (VisModalt(dialog, m_selgerVisning) != QDialog::Accepted)
            return;
    } while (!KjorKommando(this, [&] { EndreSelger(m_data, id, dialog.opplysninger()); }));
    HentSelgere(m_data);
    VisSelgere(id);
}

void TOppsettSkjerm::SlettSelgerKnappClick()
{
    const int id = valgtSelger();
    if (id == 0)
        return;
    const QString tittel = QStringLiteral("Slette selger");
    // A seller with orders or invoices is refused before the user is even asked.
    if (SelgerHarDokumenter(m_data, id)) {
        Meldinger::advarsel(this, tittel,
                            QStringLiteral("Kan ikke slette denne selgeren. Det er registrert ordre eller fakturaer på "
                                           "selgeren."));
        return;
    }
    if (!Meldinger::sporJaNei(this, tittel, QStringLiteral("Er du sikker på at du vil slette denne selgeren?")))
        return;
    SlettSelger(m_data, id);
    HentSelgere(m_data);
    // With the seller gone, the first row is selected.
    VisSelgere(0);
}
