/*
 * Collects form kind, printer, copy count and four margin corrections, then prints or previews one
 * document or prints a range of invoices through the callback given at creation. The constructor
 * loads the stored settings from the data folder, and LagreSkriveroppsett writes them back before
 * each print. The opener calls one of settDokument, settNummerutvalg or settDatoutvalg; each
 * resets m_oppdrag first, so only the last call counts. SkrivUtClick commits and checks the number
 * boxes, picks the print path from m_oppdrag, and either hands one document to the callback or
 * passes a list of order numbers to skrivUtvalg. valg() packs the controls into the struct every
 * callback call receives.
 */
#include "printing/tfakturautskriftskjerm.h"

#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/dbfeil.h"
#include "platform/kommando.h"
#include "platform/inndatasperre.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "platform/tnumedit.h"
#include "printing/fakturautvalg.h"
#include "printing/ikonstolpe.h"
#include "printing/skriveroppsett.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// CUPS accepts up to 9999 copies of a job unless told otherwise.
constexpr int MinstKopier = 1;
constexpr int FlestKopier = 9999;
// A correction beyond a tenth of a metre cannot be meant for an A4 sheet.
constexpr int StorsteMargkorreksjon = 100;

// Makes a number box owned by forelder, with an object name so it can be found with findChild, the
// given display mask and a fixed 60-pixel width.
TNumEdit* tallboks(QWidget* forelder, const char* navn, const QString& maske)
{
    auto* boks = new TNumEdit(forelder);
    boks->setObjectName(QLatin1String(navn));
    boks->setDisplayMask(maske);
    boks->setFixedWidth(60);
    return boks;
}

// A number box followed by its unit.
QHBoxLayout* medEnhet(TNumEdit* boks, const QString& enhet)
{
    auto* rad = new QHBoxLayout;
    rad->addWidget(boks);
    rad->addWidget(new QLabel(enhet));
    // The stretch takes the spare width of the cell, so the box and its unit stay together at the
    // left.
    rad->addStretch();
    return rad;
}

} // namespace

// Every child widget is created here with this dialog as parent, so Qt deletes them with it. C++
// builds members in their declaration order, which the header keeps the same as this list.
TFakturaUtskriftSkjerm::TFakturaUtskriftSkjerm(TData& data, SkrivFakturaFunksjon skrivFaktura,
                                               QWidget* forelder)
    : QDialog(forelder)
    , Blankett(new QComboBox(this))
    , SkriverListe(new QComboBox(this))
    , Kopier(tallboks(this, "Kopier", QStringLiteral("#,##0")))
    , Topp(tallboks(this, "Topp", QStringLiteral("#0")))
    , Venstre(tallboks(this, "Venstre", QStringLiteral("#0")))
    , Bunn(tallboks(this, "Bunn", QStringLiteral("#0")))
    , Hoyre(tallboks(this, "Hoyre", QStringLiteral("#0")))
    , TilSkriver(new QPushButton(QStringLiteral("&Til skriver"), this))
    , TilSkjerm(new QPushButton(QStringLiteral("Til &skjerm"), this))
    , Avbryt(new QPushButton(QStringLiteral("Avbryt"), this))
    , m_data(data)
    , m_skrivFaktura(std::move(skrivFaktura))
{
    setObjectName(QStringLiteral("FakturaUtskriftSkjerm"));
    setWindowTitle(QStringLiteral("Skrive ut faktura"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Stil::settHvitBakgrunn(this);

    Blankett->setObjectName(QStringLiteral("Blankett"));
    Blankett->addItems({ QStringLiteral("Standard gul giro"), QStringLiteral("Faktura, blankt ark"),
                         QStringLiteral("Kvittering, blankt ark") });
    SkriverListe->setObjectName(QStringLiteral("SkriverListe"));
    SkriverListe->setMinimumWidth(260);
    // Starts at 1, the lowest count godtaTall accepts.
    Kopier->setValue(1);
    TilSkriver->setObjectName(QStringLiteral("TilSkriver"));
    TilSkjerm->setObjectName(QStringLiteral("TilSkjerm"));
    Avbryt->setObjectName(QStringLiteral("Avbryt"));
    // Only TilSkriver is default, so Enter prints to the printer. Turning autoDefault off on the
    // other two stops them from taking Enter while they have focus.
    TilSkriver->setDefault(true);
    TilSkjerm->setAutoDefault(false);
    Avbryt->setAutoDefault(false);

    auto* skjema = new QGridLayout;
    skjema->setHorizontalSpacing(8);
    auto ledetekst = [this](const QString& tekst, QWidget* kontroll) {
        auto* etikett = new QLabel(tekst, this);
        etikett->setBuddy(kontroll);
        return etikett;
    };
    // The grid has five columns: 0 label, 1 box, 2 a 16-pixel gap, 3 label and 4 box. The top
    // three rows span columns 1 to 4, so the combo boxes reach as far right as the right-hand
    // margin boxes.
    skjema->addWidget(ledetekst(QStringLiteral("Blankett:"), Blankett), 0, 0);
    skjema->addWidget(Blankett, 0, 1, 1, 4);
    skjema->addWidget(ledetekst(QStringLiteral("Skriver:"), SkriverListe), 1, 0);
    skjema->addWidget(SkriverListe, 1, 1, 1, 4);
    skjema->addWidget(ledetekst(QStringLiteral("Antall:"), Kopier), 2, 0);
    skjema->addLayout(medEnhet(Kopier, QStringLiteral("kopier.")), 2, 1, 1, 4);

    auto* marger = new QHBoxLayout;
    marger->addWidget(new QLabel(QStringLiteral(" Marger: "), this));
    auto* strek = new QFrame(this);
    strek->setFrameShape(QFrame::HLine);
    strek->setFrameShadow(QFrame::Sunken);
    // Stretch factor 1 lets the sunken line fill the row after the label.
    marger->addWidget(strek, 1);
    skjema->addLayout(marger, 3, 0, 1, 5);

    skjema->addWidget(ledetekst(QStringLiteral("Topp:"), Topp), 4, 0);
    skjema->addLayout(medEnhet(Topp, QStringLiteral("mm.")), 4, 1);
    skjema->addWidget(ledetekst(QStringLiteral("Venstre:"), Venstre), 4, 3);
    skjema->addLayout(medEnhet(Venstre, QStringLiteral("mm.")), 4, 4);
    skjema->addWidget(ledetekst(QStringLiteral("Bunn(giro):"), Bunn), 5, 0);
    skjema->addLayout(medEnhet(Bunn, QStringLiteral("mm.")), 5, 1);
    skjema->addWidget(ledetekst(QStringLiteral("Høyre:"), Hoyre), 5, 3);
    skjema->addLayout(medEnhet(Hoyre, QStringLiteral("mm.")), 5, 4);
    skjema->setColumnMinimumWidth(2, 16);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(TilSkriver);
    knapper->addWidget(TilSkjerm);
    knapper->addWidget(Avbryt);

    auto* innhold = new QVBoxLayout;
    innhold->setContentsMargins(12, 12, 12, 12);
    innhold->addLayout(skjema);
    innhold->addSpacing(12);
    innhold->addStretch();
    innhold->addLayout(knapper);

    auto* hoved = new QHBoxLayout(this);
    hoved->setContentsMargins(0, 0, 0, 0);
    hoved->setSpacing(0);
    hoved->addWidget(new Ikonstolpe(QStringLiteral("skrivut"), this));
    hoved->addLayout(innhold);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    hoved->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Blankett, SkriverListe);
    setTabOrder(SkriverListe, Kopier);
    setTabOrder(Kopier, Topp);
    setTabOrder(Topp, Venstre);
    setTabOrder(Venstre, Bunn);
    setTabOrder(Bunn, Hoyre);
    setTabOrder(Hoyre, TilSkriver);
    setTabOrder(TilSkriver, TilSkjerm);
    setTabOrder(TilSkjerm, Avbryt);

    // Both print buttons share SkrivUtClick; only the flag differs.
    connect(TilSkriver, &QPushButton::clicked, this, Kommando(this, [this] { SkrivUtClick(false); }));
    connect(TilSkjerm, &QPushButton::clicked, this, Kommando(this, [this] { SkrivUtClick(true); }));
    connect(Avbryt, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));

    // m_lagretSkriver must be set before fyllSkriverliste below, because that method looks the
    // stored name up in the installed printers.
    const Skriveroppsett oppsett = Skriveroppsett::les(m_data.tilstand().Datakatalog);
    m_lagretSkriver = oppsett.printernavn;
    Topp->setValue(oppsett.topp);
    Bunn->setValue(oppsett.bunn);
    Venstre->setValue(oppsett.venstre);
    Hoyre->setValue(oppsett.hoyre);
    // A stored kind outside the list leaves it without a selection; such a document prints
    // like a plain-paper invoice.
    Blankett->setCurrentIndex(oppsett.blankett >= 0 && oppsett.blankett < Blankett->count() ? oppsett.blankett : -1);
    // Selects the stored printer if it is installed, otherwise the first one, or none when the
    // list is empty.
    fyllSkriverliste(QPrinterInfo::availablePrinterNames());
    Blankett->setFocus();
}

void TFakturaUtskriftSkjerm::settDokument(int ordrenr, bool ordre)
{
    // Resetting the whole job clears any range from an earlier call. TilSkjerm is shown again
    // because a range call may have hidden it.
    m_oppdrag = {};
    m_oppdrag.ordrenr = ordrenr;
    m_oppdrag.ordre = ordre;
    setWindowTitle(ordre ? QStringLiteral("Skrive ut ordre") : QStringLiteral("Skrive ut faktura"));
    TilSkjerm->setVisible(true);
}

void TFakturaUtskriftSkjerm::settNummerutvalg(int franr, int tilnr)
{
    // Only the number pair is set. The dates keep their reset values, and the window title goes
    // back to the invoice caption even if an order was set before.
    m_oppdrag = {};
    m_oppdrag.Franr = franr;
    m_oppdrag.tilnr = tilnr;
    m_oppdrag.utvalg = true;
    setWindowTitle(QStringLiteral("Skrive ut faktura"));
    TilSkjerm->setVisible(false);
}

void TFakturaUtskriftSkjerm::settDatoutvalg(const QDate& fradato, const QDate& tildato)
{
    m_oppdrag = {};
    m_oppdrag.fradato = fradato;
    m_oppdrag.tildato = tildato;
    m_oppdrag.utvalg = true;
    setWindowTitle(QStringLiteral("Skrive ut faktura"));
    TilSkjerm->setVisible(false);
}

void TFakturaUtskriftSkjerm::fyllSkriverliste(const QStringList& skrivere)
{
    SkriverListe->clear();
    SkriverListe->addItems(skrivere);
    // indexOf gives -1 for a name not in the list. Example: stored "B" with list {"A","B"} selects
    // index 1. Stored "C" with the same list selects index 0. An empty list selects -1, so nothing
    // is chosen.
    const int lagret = static_cast<int>(skrivere.indexOf(m_lagretSkriver));
    SkriverListe->setCurrentIndex(lagret >= 0 ? lagret : (skrivere.isEmpty() ? -1 : 0));
}

Utskriftsvalg TFakturaUtskriftSkjerm::valg() const
{
    Utskriftsvalg v;
    v.blankett = Blankett->currentIndex();
    // With no printer selected the name is an empty QString rather than whatever text the combo
    // box holds.
    v.printernavn = SkriverListe->currentIndex() >= 0 ? SkriverListe->currentText() : QString();
    v.kopier = Kopier->intValue(MinstKopier, FlestKopier);
    v.topp = Topp->value();
    v.bunn = Bunn->value();
    v.venstre = Venstre->value();
    v.hoyre = Hoyre->value();
    // The order flag comes from the job, not from a control, so it only changes through
    // settDokument.
    v.ordre = m_oppdrag.ordre;
    return v;
}

bool TFakturaUtskriftSkjerm::LagreSkriveroppsett()
{
    Skriveroppsett s;
    // With no printer installed the name last used is kept, so that it is chosen again once
    // the printer is back.
    s.printernavn = SkriverListe->count() > 0 ? valg().printernavn : m_lagretSkriver;
    s.blankett = Blankett->currentIndex();
    s.topp = Topp->intValue(-StorsteMargkorreksjon, StorsteMargkorreksjon);
    s.bunn = Bunn->intValue(-StorsteMargkorreksjon, StorsteMargkorreksjon);
    s.venstre = Venstre->intValue(-StorsteMargkorreksjon, StorsteMargkorreksjon);
    s.hoyre = Hoyre->intValue(-StorsteMargkorreksjon, StorsteMargkorreksjon);
    // On success the saved name becomes the remembered one, so a later fyllSkriverliste selects it
    // again.
    if (s.lagre(m_data.tilstand().Datakatalog)) {
        m_lagretSkriver = s.printernavn;
        return true;
    }
    Meldinger::advarsel(this, QStringLiteral("Feil"),
                        QStringLiteral("Kunne ikke lagre skriveroppsettet i %1.")
                            .arg(m_data.tilstand().Datakatalog + Skriveroppsett::filnavn()));
    return false;
}

bool TFakturaUtskriftSkjerm::godtaTall()
{
    // avvis always returns false, so each check can return its result directly. It leaves the
    // focus in the offending box with the text selected, ready to be retyped.
    auto avvis = [this](TNumEdit* boks, const QString& tekst) {
        Meldinger::advarsel(this, QStringLiteral("Feil"), tekst);
        boks->setFocus();
        boks->selectAll();
        return false;
    };
    const int kopier = Kopier->intValue();
    // Example: 0 or 10000 copies is refused with "fra 1 til 9999"; 1 and 9999 pass.
    if (kopier < MinstKopier || kopier > FlestKopier)
        return avvis(Kopier, QStringLiteral("Antall kopier må være fra %1 til %2.").arg(MinstKopier).arg(FlestKopier));
    // Boxes are checked in Topp, Venstre, Bunn, Hoyre order, so the first bad one in that order
    // gets the focus. Example: -100 and 100 pass, 101 is refused.
    for (TNumEdit* boks : { Topp, Venstre, Bunn, Hoyre }) {
        if (!(std::abs(boks->value()) <= StorsteMargkorreksjon))
            return avvis(boks, QStringLiteral("Margene kan bare rettes med fra -%1 til %1 mm.").arg(StorsteMargkorreksjon));
    }
    return true;
}

void TFakturaUtskriftSkjerm::SkrivUtClick(bool tilSkjerm)
{
    Blankett->setFocus();
    // A box that will not commit ends the click with nothing printed or saved.
    for (TNumEdit* boks : { Kopier, Topp, Venstre, Bunn, Hoyre })
        if (!boks->commit())
            return;
    if (!godtaTall())
        return;

    const Utskriftsvei vei = VelgUtskriftsvei(m_oppdrag);
    // A range is always printed, whichever button started it.
    const bool forhandsvis = tilSkjerm && vei == Utskriftsvei::EttDokument;
    // Only a preview of one document can go ahead without an installed printer. Example: a number
    // range started with "Til skjerm" gives forhandsvis false, so it still needs a printer.
    if (!forhandsvis && SkriverListe->count() == 0) {
        Meldinger::advarsel(this, QStringLiteral("Feil"), QStringLiteral("Det er ingen skriver installert."));
        return;
    }
    // Printing goes ahead whether or not the save worked; a failed save only shows its warning.
    LagreSkriveroppsett();

    // Exceptions from the range lookups or the callback end up here, and DbFeil from skrivUtvalg
    // is rethrown to here too. The dialog stays open after the message.
    try {
        switch (vei) {
        case Utskriftsvei::Nummerutvalg:
            skrivUtvalg(FakturaerINummerutvalg(m_data, m_oppdrag.Franr, m_oppdrag.tilnr));
            break;
        case Utskriftsvei::Datoutvalg:
            skrivUtvalg(FakturaerIDatoutvalg(m_data, m_oppdrag.fradato, m_oppdrag.tildato));
            break;
        case Utskriftsvei::TomtUtvalg:
            // An empty list makes skrivUtvalg tell the user that no invoices were found and close
            // the dialog with OK.
            skrivUtvalg({});
            break;
        case Utskriftsvei::EttDokument:
            // The dialog is not accepted here, so after a single document it stays open for
            // another print.
            m_skrivFaktura(this, m_oppdrag.ordrenr, forhandsvis, valg());
            break;
        }
    } catch (const std::exception& e) {
        // The documents of a range after the one that failed are not printed.
        Meldinger::visUnntak(this, e);
    }
}

void TFakturaUtskriftSkjerm::skrivUtvalg(const QList<int>& ordrenumre)
{
    // Accepting even when nothing was found closes the dialog the same way a finished range does.
    if (ordrenumre.isEmpty()) {
        Meldinger::info(this, windowTitle(), QStringLiteral("Fant ingen fakturaer i utvalget."));
        accept();
        return;
    }
    // Read once, so every invoice in the range gets the same choices.
    const Utskriftsvalg v = valg();
    // A range of a thousand invoices takes minutes: the window repaints between the invoices,
    // the count moves, and Avbryt stops before the next one.
    QProgressDialog fremdrift(QString(), QStringLiteral("Avbryt"), 0, static_cast<int>(ordrenumre.size()), this);
    fremdrift.setObjectName(QStringLiteral("Utskriftsfremdrift"));
    fremdrift.setWindowTitle(windowTitle());
    fremdrift.setWindowModality(Qt::WindowModal);
    fremdrift.setMinimumWidth(380);
    // The progress only appears for a job that runs past 400 ms. WindowModal blocks this dialog's
    // window while the progress is shown.
    fremdrift.setMinimumDuration(400);
    fremdrift.setAutoClose(false);
    fremdrift.setAutoReset(false);
    // Events are handled between the invoices: until the progress shows, this dialog's own
    // buttons would take clicks too (a second "Til skriver" in the middle of the first).
    const Inndatasperre sperre(&fremdrift);
    // Example: for the third of 10 invoices the label reads "Skriver ut 3 av 10 ..." and the bar
    // stands at 2, so it counts invoices finished.
    for (qsizetype i = 0; i < ordrenumre.size(); ++i) {
        fremdrift.setLabelText(QStringLiteral("Skriver ut %1 av %2 ...").arg(i + 1).arg(ordrenumre.size()));
        fremdrift.setValue(static_cast<int>(i));
        // processEvents lets a click on Avbryt register. Cancel is checked only between invoices,
        // so an invoice already handed to the callback is never cut off halfway.
        QCoreApplication::processEvents();
        if (fremdrift.wasCanceled()) {
            fremdrift.hide();
            Meldinger::info(this, windowTitle(),
                            UtskriftStoppet(m_data, ordrenumre, i, QStringLiteral("Avbrutt.")));
            return;
        }
        try {
            // false means always to the printer, never a preview.
            m_skrivFaktura(this, ordrenumre[i], false, v);
        } catch (const DbFeil&) {
            throw; // the tables' error, told as every command tells it
        } catch (const std::exception& feil) {
            // A refused job stops the range: the rest would be refused too, or printed out of
            // order. What went to the printer and what did not is said by number.
            fremdrift.hide();
            Meldinger::feil(this, windowTitle(), UtskriftStoppet(m_data, ordrenumre, i, QString::fromUtf8(feil.what())));
            return;
        }
    }
    // Reached only when every invoice went through.
    accept();
}
