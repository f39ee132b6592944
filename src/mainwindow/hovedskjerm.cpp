/*
 * The main window. It runs start-up the first time it is shown and switches between the customer,
 * product, order, invoice and report views from the side bar and the menus. When the tables are
 * found damaged, it limits itself to restoring a backup. showEvent starts FormShow once; FormShow
 * runs KjorOppstart and then either limits the window, closes it, or empties the customer model
 * and shows the customer view. Every view switch goes through visVisning, which sets the
 * highlight, the title, the menus and the panel in turn. The backup reminder, the first-run
 * action, the last-copy text and today's date are held as replaceable functions.
 */
#include "mainwindow/hovedskjerm.h"

#include "core/oppstart.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/versjon.h"
#include "mainwindow/klikkflate.h"
#include "mainwindow/listemodell.h"
#include "mainwindow/tomskjerm.h"
#include "platform/fremdriftsvindu.h"
#include "platform/gradientpanel.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "setup/tsikkerhetskopiskjerm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <optional>

namespace {

// The hourglass while a view switches, restored however the switch ends.
class Timeglass {
public:
    // Qt stacks override cursors, so each Timeglass pushes one cursor and its destructor pops
    // exactly that one.
    Timeglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Timeglass() { QApplication::restoreOverrideCursor(); }
    Timeglass(const Timeglass&) = delete;
    Timeglass& operator=(const Timeglass&) = delete;
};

} // namespace

THovedSkjerm::THovedSkjerm(TData& data, QWidget* parent)
    : QMainWindow(parent)
    , m_data(data)
    , m_idag([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("HovedSkjerm"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kornavik.png")));
    // The caption the window has on the screen from the start; start-up sets it again.
    setWindowTitle(QStringLiteral("Hovan Kornavik ver. ") + QLatin1String(Versjon::Nummer));
    // By default the reminder shows the backup screen modally; settPaminnelse can replace this.
    m_paminnelse = [](TSikkerhetskopiSkjerm& skjerm) { skjerm.exec(); };
    FormCreate();
    // Damage that start-up's light check of a large file passed over, met by any command of
    // this window or of a dialog over it.
    SettSkadehandtering([this](QWidget* vindu, const DbFeil& feil) { tabellerSkadet(vindu, feil); });
}

THovedSkjerm::~THovedSkjerm()
{
    // Clears the handler so that damage found after this window is gone no longer calls into it.
    SettSkadehandtering({});
}

void THovedSkjerm::settForsteKjoring(std::function<void()> opprettKlient)
{
    m_forsteKjoring = std::move(opprettKlient);
}

void THovedSkjerm::settPaminnelse(std::function<void(TSikkerhetskopiSkjerm&)> vis)
{
    m_paminnelse = std::move(vis);
}

void THovedSkjerm::settSisteKopiTekst(std::function<QString()> tekst)
{
    m_sisteKopiTekst = std::move(tekst);
}

void THovedSkjerm::settDagensDato(std::function<QDate()> idag)
{
    // An empty function brings back the system date, so m_idag is never left empty.
    m_idag = idag ? std::move(idag) : [] { return QDate::currentDate(); };
}

void THovedSkjerm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // m_startet makes start-up run on the first showing only; every later showing just shows the
    // window.
    if (m_startet)
        return;
    m_startet = true;
    // A start that will build indexes for a while runs after the showing, not inside it: the
    // window is not on the screen until showEvent has returned, and it must be there and paint
    // behind the progress. Any other start runs here, so that the window's first painting
    // already shows its list.
    if (ManglerIndekser(ForventetDatakatalog()))
        QMetaObject::invokeMethod(this, [this] { KjorKommando(this, [this] { FormShow(); }); }, Qt::QueuedConnection);
    else
        KjorKommando(this, [this] { FormShow(); });
}

void THovedSkjerm::FormShow()
{
    setWindowTitle(QStringLiteral("Hovan Kornavik ver. ") + QLatin1String(Versjon::Nummer));
    // The indexes an upgrade adds are built beside the window, which paints meanwhile; the
    // progress shows only when they take a while.
    const Oppstartsresultat resultat = KjorOppstart(m_data, m_forsteKjoring, [this](const std::function<void()>& arbeid) {
        KjorMedFremdrift<bool>(this, QStringLiteral("Kornavik"), QStringLiteral("Gjør klar dataene (bygger indekser) ..."), false,
                               [&arbeid](const Fremdrift&) {
                                   arbeid();
                                   return true;
                               });
    });
    // The note about an interrupted restore is shown only when start-up otherwise succeeded.
    if (resultat.ok && !resultat.avbruttGjenoppretting.isEmpty())
        Meldinger::vis(this, QStringLiteral("Kornavik"), resultat.avbruttGjenoppretting, Meldinger::Ikon::Informasjon,
                       Meldinger::Knapper::Ok, Meldinger::Svar::Ok);
    // The window stays open but limited, so that a backup can still be restored over the damaged
    // tables.
    if (!resultat.ok && resultat.hentTilbake) {
        begrensTilGjenoppretting(true);
        Meldinger::vis(this, QStringLiteral("Kornavik"), resultat.melding, Meldinger::Ikon::Feil,
                       Meldinger::Knapper::Ok, Meldinger::Svar::Ok, resultat.detaljer);
        return;
    }
    if (!resultat.ok) {
        Meldinger::vis(this, QStringLiteral("Kornavik"), resultat.melding, Meldinger::Ikon::Feil,
                       Meldinger::Knapper::Ok, Meldinger::Svar::Ok, resultat.detaljer);
        // Closed once the showing is over, like any close: the reminder first.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Lifts any limit that an earlier damaged start or damage found while running had set.
    begrensTilGjenoppretting(false);
    // The tables may have been replaced (restore): nothing of the old lists is kept.
    m_kundemodell->tom();
    // The customer model was just emptied, so visVisning sees rowCount 0 and calls
    // HentKundeListe(0), which reads the customers afresh.
    KundeKnappClick();
    if (resultat.skrivebeskyttet)
        Meldinger::advarsel(this, QStringLiteral("Kornavik"), SkrivebeskyttetMelding());
}

void THovedSkjerm::begrensTilGjenoppretting(bool begrens)
{
    // Hides the panels and the highlight, empties the three list models and the id index, and
    // clears the title. m_visning becomes Ingen, so no view counts as shown.
    if (begrens) {
        // The damaged tables are not read: empty panels instead of the same error in every view.
        SkjulPaneler();
        for (GradientPanel* p : { RammeKant, Gradient1, Gradient2 })
            p->hide();
        for (Listemodell* m : { m_kundemodell, m_varemodell, m_ordremodell })
            m->tom();
        m_idindex.clear();
        ToppIkon->clear();
        ToppLabel->clear();
        m_visning = Visning::Ingen;
    }
    // The same controls are enabled again when begrens is false, so one call undoes the other.
    m_sidestolpe->setEnabled(!begrens);
    RedigerMeny->menuAction()->setEnabled(!begrens);
    // Looked up by object name; if no menu has that name, this step is skipped.
    if (auto* navigasjon = findChild<QMenu*>(QStringLiteral("NavigasjonMeny"))) {
        navigasjon->menuAction()->setEnabled(!begrens);
        for (QAction* valg : navigasjon->actions())
            valg->setEnabled(!begrens);
    }
    for (const char* navn : { "Oppsett2", "TaSikkerhetskopi1" }) {
        if (auto* valg = findChild<QAction*>(QString::fromLatin1(navn)))
            valg->setEnabled(!begrens);
    }
}

void THovedSkjerm::tabellerSkadet(QWidget* vindu, const DbFeil& feil)
{
    // SkadetUnderveis supplies the message and details; the message is shown over the window where
    // the error was met, or over this one when there is none.
    const Oppstartsresultat resultat = SkadetUnderveis(m_data, feil);
    begrensTilGjenoppretting(true);
    Meldinger::vis(vindu ? vindu : this, QStringLiteral("Kornavik"), resultat.melding, Meldinger::Ikon::Feil,
                   Meldinger::Knapper::Ok, Meldinger::Svar::Ok, resultat.detaljer);
}

bool THovedSkjerm::bareGjenoppretting() const
{
    // There is no separate flag: begrensTilGjenoppretting disables the side bar only while the
    // window is limited.
    return !m_sidestolpe->isEnabled();
}

void THovedSkjerm::closeEvent(QCloseEvent* event)
{
    // The close is always accepted. An error in FormClose is stopped by KjorKommando and does not
    // keep the window open.
    KjorKommando(this, [this] { FormClose(); });
    event->accept();
}

void THovedSkjerm::FormClose()
{
    // The text of the last backup is empty when no function for it was supplied.
    TSikkerhetskopiSkjerm paminnelse(this, m_data.tilstand().Datakatalog,
                                     m_sisteKopiTekst ? m_sisteKopiTekst() : QString());
    if (m_paminnelse)
        m_paminnelse(paminnelse);
}

void THovedSkjerm::settAktiv(QAction* valg, bool aktiv)
{
    // The property records the intended state. erAktiv reads it first, so this state still holds
    // if something else changes the enabled flag.
    valg->setProperty("aktiv", aktiv);
    valg->setEnabled(aktiv);
}

bool THovedSkjerm::erAktiv(const QAction* valg)
{
    const QVariant aktiv = valg->property("aktiv");
    // An action never passed to settAktiv has no property; its own enabled flag is used instead.
    return aktiv.isValid() ? aktiv.toBool() : valg->isEnabled();
}

void THovedSkjerm::MerkKnapp(QWidget* omrade)
{
    if (!omrade)
        return;
    const QRect r = omrade->geometry();
    // The frame is one pixel wider on each side: an area at (0,0) of 200x50 gets a frame at
    // (-1,-1) of 202x52. The two gradients split the area at Stil::MerkeOvreHoyde.
    RammeKant->setGeometry(r.adjusted(-1, -1, 1, 1));
    Gradient1->setGeometry(r.left(), r.top(), r.width(), Stil::MerkeOvreHoyde);
    Gradient2->setGeometry(r.left(), r.top() + Stil::MerkeOvreHoyde, r.width(), r.height() - Stil::MerkeOvreHoyde);
    for (GradientPanel* p : { RammeKant, Gradient1, Gradient2 })
        p->show();
}

void THovedSkjerm::SkjulPaneler()
{
    for (QWidget* p : { kundepanel, RapportPanel, OrdrePanel, ProduktPanel })
        p->hide();
}

void THovedSkjerm::settTittel(const Siderad& rad)
{
    ToppIkon->setPixmap(Stil::ikon(rad.ikon).pixmap(Stil::IkonStorrelse));
    // Drops the text's first character and keeps at most 100 of the rest; for example, a
    // five-character text shows its last four.
    ToppLabel->setText(rad.tekst.mid(1).left(100));
}

void THovedSkjerm::settMenyFor(Visning visning)
{
    // Enabled by the invoice list's selection once it is on the screen (OrdreListeSelectItem).
    MenyEhf->setVisible(visning == Visning::Faktura);
    // Every invoice item is hidden and inactive outside the invoice view; only MenyPurring becomes
    // active at once in the invoice view.
    settAktiv(MenyEhf, false);
    MenyInnbetaling->setVisible(visning == Visning::Faktura);
    settAktiv(MenyInnbetaling, false);
    MenyEpost->setVisible(visning == Visning::Faktura);
    settAktiv(MenyEpost, false);
    MenyPurring->setVisible(visning == Visning::Faktura);
    settAktiv(MenyPurring, visning == Visning::Faktura);
    switch (visning) {
    case Visning::Kunder:
    case Visning::Produkter:
        settAktiv(MenyNy, true);
        MenyNy->setVisible(true);
        MenySlett->setVisible(true);
        settAktiv(MenyHent, true);
        MenyHent->setVisible(true);
        break;
    case Visning::Ordre:
        settAktiv(MenyNy, true);
        MenyNy->setVisible(true);
        MenySlett->setVisible(true);
        settAktiv(MenyHent, false);
        MenyHent->setVisible(false);
        Ordre_hentKnapp->setVisible(false);
        Ordre_hentSkille->setVisible(false);
        break;
    case Visning::Faktura:
        // MenyNy is hidden here but left active, so the check on MenyNy in MenyHentClick still
        // passes on the order panel.
        MenyNy->setVisible(false);
        settAktiv(MenyNy, true);
        MenySlett->setVisible(false);
        settAktiv(MenyHent, true);
        MenyHent->setVisible(true);
        Ordre_hentKnapp->setVisible(true);
        Ordre_hentSkille->setVisible(true);
        break;
    // Only MenyNy is set here; MenyNy's visibility, MenySlett, MenyHent and the order panel's
    // fetch button keep whatever the previous view left.
    case Visning::Rapporter:
        settAktiv(MenyNy, true);
        break;
    case Visning::Ingen:
        break;
    }
}

void THovedSkjerm::visPanel(QWidget* panel, QTreeView* liste)
{
    panel->show();
    // The edit menu stays off on the report panel, and its items are refreshed only for the lists.
    RedigerMeny->menuAction()->setEnabled(panel != RapportPanel);
    settAktiv(MenyNy, true);
    // The edit items follow the list now on the screen, also when it kept its rows.
    if (panel != RapportPanel)
        oppdaterRedigerValg();
    // Focus is given only to a list that is actually on the screen.
    if (liste->isVisible())
        liste->setFocus();
}

void THovedSkjerm::visVisning(Visning visning, int filter, int id)
{
    // Kunder maps to row 0, Produkter to 1, Ordre to 2 and Faktura to 3; Rapporter and Ingen both
    // map to row 4.
    const int radnr = visning == Visning::Kunder ? 0
        : visning == Visning::Produkter          ? 1
        : visning == Visning::Ordre              ? 2
        : visning == Visning::Faktura            ? 3
                                                 : 4;
    const Siderad& rad = m_rader[radnr];
    MerkKnapp(rad.omrade);
    // The order and invoice views leave the title as it is here.
    if (visning == Visning::Kunder || visning == Visning::Produkter || visning == Visning::Rapporter)
        settTittel(rad);
    // Only over a window on the screen: at start the window is not yet there, and the cursor's
    // first showing costs a read of the cursor theme.
    std::optional<Timeglass> timeglass;
    if (windowHandle() && windowHandle()->isExposed())
        timeglass.emplace();
    // Highlight and title show at once, before a long list is loaded.
    m_sidestolpe->repaint();
    ToppBar->repaint();

    settMenyFor(visning);
    SkjulPaneler();
    m_visning = visning;
    switch (visning) {
    case Visning::Kunder:
        // The customer list is read only when it is empty, so returning to it keeps its rows.
        // Products are read again on every switch.
        if (m_kundemodell->rowCount() == 0)
            HentKundeListe(0);
        visPanel(kundepanel, Kundeliste);
        break;
    case Visning::Produkter:
        HentVareListe(0);
        visPanel(ProduktPanel, ProduktListe);
        break;
    case Visning::Ordre:
    case Visning::Faktura:
        // The filter applies only to invoices. The selector is set to 1 for invoices and 0 for
        // orders before the list is fetched, with id passed on to HentOrdreListe.
        if (visning == Visning::Faktura)
            settFakturafilter(filter);
        Visningsvalg->setCurrentIndex(visning == Visning::Faktura ? 1 : 0);
        HentOrdreListe(id);
        visPanel(OrdrePanel, OrdreListe);
        break;
    case Visning::Rapporter:
        // The first report is selected only when none is, so an earlier choice is kept.
        if (!listeHarValg(RapportListe))
            velgRad(RapportListe, 0, false);
        visPanel(RapportPanel, RapportListe);
        break;
    case Visning::Ingen:
        break;
    }
}

void THovedSkjerm::KundeKnappClick()
{
    visVisning(Visning::Kunder);
}

void THovedSkjerm::ProduktKnappClick()
{
    visVisning(Visning::Produkter);
}

void THovedSkjerm::OrdreKnappClick(QWidget* sender)
{
    // Only the invoice row's area gives the invoice view; any other sender gives the order view.
    // The menu handlers below pass these row areas to reuse this choice.
    visVisning(sender == m_rader[3].omrade ? Visning::Faktura : Visning::Ordre);
}

void THovedSkjerm::RapportKnappClick()
{
    visVisning(Visning::Rapporter);
}

void THovedSkjerm::Kunder1Click()
{
    KundeKnappClick();
}

void THovedSkjerm::Varer1Click()
{
    ProduktKnappClick();
}

void THovedSkjerm::OrdreFaktura1Click()
{
    OrdreKnappClick(m_rader[2].omrade);
}

void THovedSkjerm::Faktura1Click()
{
    OrdreKnappClick(m_rader[3].omrade);
}

void THovedSkjerm::Rapporter2Click()
{
    RapportKnappClick();
}

void THovedSkjerm::MenyNyClick()
{
    // The first visible panel decides. The customer and product panels ignore MenyNy's active
    // state; the order panel honours it.
    if (!kundepanel->isHidden())
        Kunde_nyKnappClick();
    else if (!ProduktPanel->isHidden())
        Produkt_NyKnappClick();
    else if (!OrdrePanel->isHidden() && erAktiv(MenyNy))
        ordre_NyKnappClick();
}

void THovedSkjerm::MenyEndreClick()
{
    if (!kundepanel->isHidden())
        Kunde_RedigerKnappClick();
    else if (!ProduktPanel->isHidden())
        produkt_RedigerKnappClick();
    else if (!OrdrePanel->isHidden())
        ordre_RedigerKnappClick();
}

void THovedSkjerm::MenySlettClick()
{
    if (!kundepanel->isHidden())
        Kunde_InaktiverKnappClick();
    else if (!ProduktPanel->isHidden())
        produkt_InaktiverKnappClick();
    else if (!OrdrePanel->isHidden() && MenySlett->isVisible())
        ordre_InaktiverKnappClick();
}

void THovedSkjerm::MenyHentClick()
{
    if (!kundepanel->isHidden())
        Kunde_HentKnappClick();
    else if (!ProduktPanel->isHidden())
        Produkt_hentKnappClick();
    else if (!OrdrePanel->isHidden() && erAktiv(MenyNy))
        Ordre_hentKnappClick();
}

void THovedSkjerm::Hjelp2Click()
{
    // visHjelp returns false when the help cannot be opened; the user is then warned.
    if (!Hjelp::visHjelp(Hjelp::KontekstHovedvindu))
        Meldinger::advarsel(this, QStringLiteral("Hjelp"), QStringLiteral("Kunne ikke åpne hjelpen."));
}

void THovedSkjerm::Om1Click()
{
    TomSkjerm om(this);
    om.exec();
}

void THovedSkjerm::Avslutt2Click()
{
    // Closing goes through closeEvent, so the backup reminder is shown here too.
    close();
}
