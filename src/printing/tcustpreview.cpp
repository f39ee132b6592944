/*
 * Shows report pages in a modal, maximized dialog with a toolbar, a page area (TSideflate) and a
 * three-panel status bar. Pages come either as a finished set with an optional regenerator, or
 * from a Rapport laid out through a Sidestrom. For a Rapport, the constructor lays out the first
 * page; a zero-interval timer then lays out the rest in 30 ms slices, or lagResten lays them all
 * out at once when the full page list or a PDF is needed. Print, printer setup, PDF and close stay
 * disabled until layout has finished; either the last slice or the one-second Timer1 turns them
 * on. Paging keys act on release and the wheel pages in whole notches, seen both through an event
 * filter on the page area and through the dialog's own handlers.
 */
#include "printing/tcustpreview.h"

#include "platform/fildialog.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"
#include "platform/rapport.h"
#include "platform/rapportutskrift.h"
#include "platform/skriverdialog.h"
#include "platform/stil.h"
#include "printing/forhandsvisningsregler.h"
#include "printing/tprogressskjerm.h"
#include "printing/tsideflate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One wheel notch in Qt's angleDelta units (eighths of a degree), so 120 is 15 degrees.
constexpr int Hjulsteg = 120;

// Kept for the program's run only: the settings files hold no such key.
QString g_sistePdfMappe;

// Only these five keys are taken over by the preview, and only without modifiers; every other key
// takes its normal Qt path.
bool erForhandsvisningstast(int tast)
{
    return tast == Qt::Key_Escape || tast == Qt::Key_Left || tast == Qt::Key_Right || tast == Qt::Key_PageUp
        || tast == Qt::Key_PageDown;
}

} // namespace

// No Sidestrom is made here, so lagFlere returns false at once, lagResten ends immediately and no
// layout timer is created. Printing uses genererPaNytt when one is given, else the pages kept
// here.
TCustPreview::TCustPreview(QWidget* eier, Rapportsider sider, Generator genererPaNytt, const QString& dokumentnavn)
    : QDialog(eier, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_sider(sider)
    , m_genererPaNytt(std::move(genererPaNytt))
    , m_dokumentnavn(dokumentnavn)
    , m_skriver(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    felles();
}

TCustPreview::TCustPreview(QWidget* eier, Rapport& rapport, const QString& dokumentnavn)
    : QDialog(eier, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_rapport(&rapport)
    , m_strom(std::make_unique<Sidestrom>(rapport, [this](int prosent) {
        // This callback can fire while the first page is laid out, before felles has built the
        // status bar, so the panel may still be null. A value strictly between 0 and 100 is shown;
        // 0 or 100 clears the panel.
        if (m_panel[2])
            m_panel[2]->setText(prosent > 0 && prosent < 100 ? QStringLiteral("Lager sider: %1 %").arg(prosent) : QString());
    }))
    , m_dokumentnavn(dokumentnavn)
    , m_skriver(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Copied before felles runs, because felles reads kopier and tittel to set the printer's copy
    // count and job name.
    m_sider.papir = rapport.side.papir;
    m_sider.tittel = rapport.tittel;
    m_sider.kopier = rapport.kopier;
    // The first page before the window shows; the rest while it is idle.
    Side side;
    // A report with no pages ends layout here: ferdig is set, the stream is freed below, and the
    // layout timer is never started.
    if (m_strom->nesteSide(side))
        m_sider.legg(side);
    else
        m_sider.ferdig = true;
    felles();
    m_lagTimer = new QTimer(this);
    m_lagTimer->setInterval(0);
    connect(m_lagTimer, &QTimer::timeout, this, Kommando(this, [this] {
        try {
            if (!lagFlere())
                m_lagTimer->stop();
        } catch (...) {
            // A generation that failed half-way cannot go on: the pages there are stay.
            m_lagTimer->stop();
            m_strom.reset();
            // The stream is dropped before rethrowing, so any later lagFlere call returns false at
            // once instead of touching a broken stream.
            throw;
        }
    }));
    if (!m_sider.ferdig) {
        m_lagTimer->start();
        // The window may be left while the pages are still being laid out: that stops it.
        ExitButton->setEnabled(true);
    } else {
        m_strom.reset();
    }
}

// Lays out pages until 30 ms have passed. The clock is checked before each page, so at least one
// page is tried, and a single slow page can overrun the slice. When the stream runs out, it marks
// the pages finished, frees the stream, clears the progress panel, enables the finished-state
// buttons and refreshes the status.
bool TCustPreview::lagFlere()
{
    // Null once layout has finished or failed, and always null for the page-set constructor.
    if (!m_strom)
        return false;
    QElapsedTimer tid;
    tid.start();
    Side side;
    // A slice short enough that a key or a click waits for it unnoticed.
    while (tid.elapsed() < 30) {
        if (!m_strom->nesteSide(side)) {
            m_sider.ferdig = true;
            m_strom.reset();
            m_panel[2]->clear();
            aktiverFerdigknapper();
            oppdaterSidestatus();
            return false;
        }
        m_sider.legg(side);
    }
    // The status is refreshed after each slice, so "next" and "last" become enabled as more pages
    // arrive.
    oppdaterSidestatus();
    return true;
}

// Runs slices back to back, without going back to the event loop, until the stream is exhausted.
// It then stops the idle timer, which is null for the page-set constructor.
void TCustPreview::lagResten()
{
    while (lagFlere()) {
    }
    if (m_lagTimer)
        m_lagTimer->stop();
}

// Finishes the layout first, so the returned copy holds every page and not just those laid out so
// far.
Rapportsider TCustPreview::sider()
{
    lagResten();
    return m_sider.alle();
}

void TCustPreview::felles()
{
    setObjectName(QStringLiteral("CustPreview"));
    setWindowTitle(QStringLiteral("Forhåndsvisning"));
    setModal(true);
    setWindowState(Qt::WindowMaximized);
    // At least one copy, even when the report asks for zero or fewer.
    m_skriver->setCopyCount(qMax(1, m_sider.kopier));
    // The document name wins over the report title. When both are empty, the printer keeps its own
    // default job name.
    const QString jobbnavn = m_dokumentnavn.isEmpty() ? m_sider.tittel : m_dokumentnavn;
    if (!jobbnavn.isEmpty())
        m_skriver->setDocName(jobbnavn);

    auto* oppsett = new QVBoxLayout(this);
    oppsett->setContentsMargins(0, 0, 0, 0);
    oppsett->setSpacing(0);
    byggVerktoylinje();
    oppsett->addWidget(Verktoylinje);

    QRPreview = new TSideflate(m_sider, this);
    oppsett->addWidget(QRPreview, 1);
    // The window sees the paging keys and the wheel before the page area scrolls with them.
    QRPreview->installEventFilter(this);
    QRPreview->viewport()->installEventFilter(this);

    byggStatuslinje();
    oppsett->addWidget(StatusBar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, Kommando(this, &TCustPreview::Timer1Timer));

    auto* hjelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hjelp, &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstForhandsvisning); }));

    // Focus goes to the page area, so key presses reach the event filter installed on it.
    QRPreview->setFocus();
    oppdaterSidestatus();
}

TCustPreview::~TCustPreview() = default;

void TCustPreview::byggVerktoylinje()
{
    Verktoylinje = new QToolBar(this);
    Verktoylinje->setObjectName(QStringLiteral("Verktoylinje"));
    Stil::brukVerktoylinjeStil(Verktoylinje);
    Zoomgruppe = new QActionGroup(this);
    Zoomgruppe->setExclusive(true);

    // When no caption is given, the hint serves as the text. Each action's object name is set to
    // the name of the member it is stored in.
    auto knapp = [this](const char* navn, const QString& hint, const char* ikon, const QString& tekst = {}) {
        auto* a = new QAction(Stil::ikon(QString::fromLatin1(ikon)), tekst.isEmpty() ? hint : tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        a->setToolTip(hint);
        Verktoylinje->addAction(a);
        return a;
    };
    // The zoom buttons are checkable in an exclusive group, so checking one unchecks the others.
    // This includes the step buttons for zooming in and out.
    auto zoomknapp = [&](const char* navn, const QString& hint, const char* ikon) {
        QAction* a = knapp(navn, hint, ikon);
        a->setCheckable(true);
        Zoomgruppe->addAction(a);
        return a;
    };

    ZoomFit = zoomknapp("ZoomFit", QStringLiteral("Vis full side"), "zoom-hel");
    ZoomToWidth = zoomknapp("ZoomToWidth", QStringLiteral("Tilpass bredde"), "zoom-bredde");
    Zoom100 = zoomknapp("Zoom100", QStringLiteral("Vis 100%"), "zoom-100");
    Verktoylinje->addSeparator();
    ZoomInn = zoomknapp("ZoomInn", QStringLiteral("Zoom inn"), "zoom-inn");
    ZoomUt = zoomknapp("ZoomUt", QStringLiteral("Zoom ut"), "zoom-ut");
    Verktoylinje->addSeparator();
    FirstPage = knapp("FirstPage", QStringLiteral("Bla til første side"), "forste");
    PreviousPage = knapp("PreviousPage", QStringLiteral("Bla til forrige side"), "forrige");
    nextPage = knapp("nextPage", QStringLiteral("Bla til neste side"), "neste");
    LastPage = knapp("LastPage", QStringLiteral("Bla til siste side"), "siste");
    Verktoylinje->addSeparator();
    GotoPageButton = knapp("GotoPageButton", QStringLiteral("Bla til en spesiell side"), "ga-til-side");
    Verktoylinje->addSeparator();
    PrintSetup = knapp("PrintSetup", QStringLiteral("Skriveroppsett"), "skriveroppsett");
    Print = knapp("Print", QStringLiteral("Skriv ut"), "skrivut", QStringLiteral("Skriv ut"));
    Verktoylinje->addSeparator();
    PDFButton = knapp("PDFButton", QStringLiteral("Lagre som PDF dokument"), "pdf");
    Verktoylinje->addSeparator();
    ExitButton = knapp("ExitButton", QStringLiteral("Lukk"), "lukk", QStringLiteral("Lukk"));

    // The two buttons that show their caption.
    for (QAction* a : {Print, ExitButton}) {
        if (auto* k = qobject_cast<QToolButton*>(Verktoylinje->widgetForAction(a)))
            k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    Zoom100->setChecked(true);
    // These four wait for the layout to finish, when aktiverFerdigknapper enables them. The
    // Rapport constructor enables Lukk earlier, while layout is still running.
    for (QAction* a : {PrintSetup, Print, PDFButton, ExitButton})
        a->setEnabled(false);

    connect(ZoomFit, &QAction::triggered, this, Kommando(this, &TCustPreview::ZoomFitClick));
    connect(ZoomToWidth, &QAction::triggered, this, Kommando(this, &TCustPreview::ZoomToWidthClick));
    connect(Zoom100, &QAction::triggered, this, Kommando(this, &TCustPreview::Zoom100Click));
    connect(ZoomInn, &QAction::triggered, this, Kommando(this, &TCustPreview::ZoomInnClick));
    connect(ZoomUt, &QAction::triggered, this, Kommando(this, &TCustPreview::ZoomUtClick));
    connect(FirstPage, &QAction::triggered, this, Kommando(this, &TCustPreview::FirstPageClick));
    connect(PreviousPage, &QAction::triggered, this, Kommando(this, &TCustPreview::PreviousPageClick));
    connect(nextPage, &QAction::triggered, this, Kommando(this, &TCustPreview::nextPageClick));
    connect(LastPage, &QAction::triggered, this, Kommando(this, &TCustPreview::LastPageClick));
    connect(GotoPageButton, &QAction::triggered, this, Kommando(this, &TCustPreview::GotoPageButtonClick));
    connect(PrintSetup, &QAction::triggered, this, Kommando(this, &TCustPreview::PrintSetupClick));
    connect(Print, &QAction::triggered, this, Kommando(this, &TCustPreview::PrintClick));
    connect(PDFButton, &QAction::triggered, this, Kommando(this, &TCustPreview::PDFButtonClick));
    connect(ExitButton, &QAction::triggered, this, Kommando(this, &TCustPreview::ExitButtonClick));
}

void TCustPreview::byggStatuslinje()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // Pixel widths for the page status, the title, and the layout or print progress.
    const int bredder[3] = {190, 190, 130};
    for (int i = 0; i < 3; ++i) {
        m_panel[i] = new QLabel(StatusBar);
        m_panel[i]->setFixedWidth(bredder[i]);
        m_panel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(m_panel[i]);
    }
}

QString TCustPreview::statustekst(int panel) const
{
    // A panel number outside 0 to 2 gives an empty text instead of reading past the array.
    return panel >= 0 && panel < 3 ? m_panel[panel]->text() : QString();
}

void TCustPreview::oppdaterSidestatus()
{
    const int side = QRPreview->side();
    const int antall = m_sider.antall();
    m_panel[0]->setText(Forhandsvisningsregler::sidestatus(side, antall));
    m_panel[1]->setText(m_sider.tittel);
    // Worked example: on page 1 of 3, "first" and "previous" are off and "next" and "last" are on;
    // on page 3 of 3 it is the other way round. While layout runs, antall grows, so "next" can
    // turn on without the page changing.
    FirstPage->setEnabled(side > 1);
    PreviousPage->setEnabled(side > 1);
    nextPage->setEnabled(side < antall);
    LastPage->setEnabled(side < antall);
}

// Every page change goes through here, so the status panels and the navigation buttons follow the
// new page.
void TCustPreview::visSide(int side)
{
    QRPreview->settSide(side);
    oppdaterSidestatus();
}

void TCustPreview::ZoomFitClick()
{
    QCoreApplication::processEvents();
    ZoomFit->setChecked(true);
    QRPreview->tilpassSide();
}

void TCustPreview::ZoomToWidthClick()
{
    QCoreApplication::processEvents();
    // Checking the button here matters because changeEvent calls this method directly, not through
    // a click, and the toolbar must still show the mode.
    ZoomToWidth->setChecked(true);
    QRPreview->tilpassBredde();
}

void TCustPreview::Zoom100Click()
{
    QCoreApplication::processEvents();
    Zoom100->setChecked(true);
    QRPreview->settZoom(100);
}

void TCustPreview::ZoomInnClick()
{
    QCoreApplication::processEvents();
    ZoomInn->setChecked(true);
    // The next zoom step is worked out from the current zoom by the preview rules, not from a
    // fixed list position.
    QRPreview->settZoom(Forhandsvisningsregler::zoomInn(QRPreview->zoom()));
}

void TCustPreview::ZoomUtClick()
{
    QCoreApplication::processEvents();
    ZoomUt->setChecked(true);
    QRPreview->settZoom(Forhandsvisningsregler::zoomUt(QRPreview->zoom()));
}

void TCustPreview::FirstPageClick()
{
    visSide(1);
}

void TCustPreview::PreviousPageClick()
{
    visSide(QRPreview->side() - 1);
}

void TCustPreview::nextPageClick()
{
    visSide(QRPreview->side() + 1);
}

void TCustPreview::LastPageClick()
{
    // The last page is the last one laid out so far, which can change while layout is still
    // running.
    visSide(m_sider.antall());
}

void TCustPreview::GotoPageButtonClick()
{
    const std::optional<QString> svar = Meldinger::inputBox(this, QStringLiteral("Gå til side"), QStringLiteral("Side"),
                                                            QString::number(QRPreview->side()));
    // A cancelled input box leaves the current page. Otherwise valgtSide turns the typed text into
    // a page number against the current page count.
    if (!svar)
        return;
    visSide(Forhandsvisningsregler::valgtSide(*svar, m_sider.antall()));
}

void TCustPreview::PrintSetupClick()
{
    // The result is ignored: setup only changes m_skriver, which the next print uses.
    Skriverdialog::velgSkriver(this, *m_skriver, QStringLiteral("Skriveroppsett"));
}

void TCustPreview::PrintClick()
{
    // If the printer dialog is cancelled, nothing prints. Choices made in earlier dialogs stay on
    // m_skriver.
    if (!Skriverdialog::velgSkriver(this, *m_skriver, QStringLiteral("Skriv ut")))
        return;
    try {
        // A Rapport is generated again for the chosen printer, with progress reports. A page set
        // is regenerated by the Generator when there is one; otherwise the kept pages are printed
        // as they are.
        if (m_rapport) {
            Rapportutskrift::skrivUt(*m_rapport, *m_skriver, [this](int p) { fremdrift(p); });
        } else {
            const Rapportsider nye = m_genererPaNytt ? m_genererPaNytt([this](int p) { fremdrift(p); }) : m_sider.alle();
            Rapportutskrift::skrivUt(nye, *m_skriver);
        }
    } catch (const std::exception& feil) {
        // Reporting 100 clears the progress panel and resets LastProgress, so a failed print
        // leaves no stale percentage behind.
        fremdrift(100);
        Meldinger::visUnntak(this, feil);
    }
}

void TCustPreview::PDFButtonClick()
{
    const QString navn = Forhandsvisningsregler::pdfFilnavn(m_dokumentnavn, m_sider.tittel);
    const QString mappe = Forhandsvisningsregler::pdfMappe(
        g_sistePdfMappe, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    // An empty name gives no proposed path, and the dialog opens without one.
    const QString forslag = navn.isEmpty() ? QString() : QDir(mappe).filePath(navn);
    const std::optional<QString> fil = Fildialog::lagreFil(this, QStringLiteral("Lagre PDF fil"),
                                                           QStringLiteral("PDF fil (*.pdf)"), forslag, QStringLiteral("pdf"));
    if (!fil)
        return;
    try {
        LagrePDF(*fil);
        // The folder is remembered only after a successful save, so a failed save keeps the
        // earlier folder.
        g_sistePdfMappe = QFileInfo(*fil).absolutePath();
    } catch (const std::exception& feil) {
        Meldinger::visUnntak(this, feil);
    }
}

void TCustPreview::settSistePdfMappe(const QString& mappe)
{
    g_sistePdfMappe = mappe;
}

void TCustPreview::LagrePDF(const QString& filnavn)
{
    // Layout is finished first, so for a page set, alle() holds every page.
    lagResten();
    if (m_rapport)
        Rapportutskrift::skrivPdf(*m_rapport, filnavn);
    else
        Rapportutskrift::skrivPdf(m_sider.alle(), filnavn);
}

void TCustPreview::ExitButtonClick()
{
    close();
}

void TCustPreview::aktiverFerdigknapper()
{
    // Lukk is included because the page-set path and an empty report leave it disabled until this
    // call.
    for (QAction* a : {PrintSetup, Print, ExitButton, PDFButton})
        a->setEnabled(true);
}

// Checks once a second after the window is shown, and stops itself once the pages are finished.
// This covers previews whose layout ended before any idle slice ran, such as an empty report,
// where lagFlere never reaches its final step.
void TCustPreview::Timer1Timer()
{
    if (!m_sider.ferdig)
        return;
    aktiverFerdigknapper();
    Timer1->stop();
}

void TCustPreview::fremdrift(int prosent)
{
    // The progress window sees every value, but the panel changes only in steps of 5 points or
    // more.
    TProgressSkjerm::felles().visFremdrift(prosent);
    // Worked example: with LastProgress at 10, the values 12 and 14 leave the panel alone, while
    // 15 is shown and becomes the new mark.
    if (prosent >= LastProgress + 5) {
        m_panel[2]->setText(QString::number(prosent) + QLatin1Char('%'));
        LastProgress = prosent;
    }
    // At 100 the text set just above is cleared at once, so a finished run leaves the panel empty.
    if (prosent == 0 || prosent >= 100) {
        m_panel[2]->clear();
        // A new generation counts its progress from the start again.
        LastProgress = 0;
    }
    // Progress can still arrive after layout has ended, so the finished-state buttons are enabled
    // here too.
    if (m_sider.ferdig)
        aktiverFerdigknapper();
}

void TCustPreview::handterTast(int tast)
{
    // Esc closes the dialog. The arrow keys page without looking at the buttons, while Page Down
    // and Page Up page only when the matching button is enabled.
    switch (tast) {
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_Right:
        nextPageClick();
        break;
    case Qt::Key_PageDown:
        if (nextPage->isEnabled())
            nextPageClick();
        break;
    case Qt::Key_Left:
        PreviousPageClick();
        break;
    case Qt::Key_PageUp:
        if (PreviousPage->isEnabled())
            PreviousPageClick();
        break;
    default:
        break;
    }
}

// Deltas add up across events, so the small steps of a smooth-scrolling device combine into whole
// notches; any remainder is kept for the next event. Worked example: two events of -60 reach -120
// and page forward once. Scrolling down pages forward and scrolling up pages back. The event is
// always consumed, so the page area never scrolls with the wheel.
bool TCustPreview::handterHjul(QWheelEvent* hendelse)
{
    m_hjulrest += hendelse->angleDelta().y();
    while (m_hjulrest <= -Hjulsteg) {
        m_hjulrest += Hjulsteg;
        if (nextPage->isEnabled())
            nextPageClick();
    }
    while (m_hjulrest >= Hjulsteg) {
        m_hjulrest -= Hjulsteg;
        if (PreviousPage->isEnabled())
            PreviousPageClick();
    }
    hendelse->accept();
    return true;
}

// Any of the five keys pressed without modifiers is swallowed, even a repeat. Only a key that is
// not a repeat is recorded, so that its release can act.
bool TCustPreview::tastTrykket(const QKeyEvent* hendelse)
{
    if (hendelse->modifiers() != Qt::NoModifier || !erForhandsvisningstast(hendelse->key()))
        return false;
    // A repeat is no press of its own: a key held down after a dialog here closed on its first
    // press repeats into this window, and its release must not count as this window's. The
    // window system repeats a key as a release and a press with one time; Qt does not always
    // mark such a pair as a repeat (under X11 it missed the first pair after the focus came back
    // from the dialog), so a press at the very time of the release before it counts as one too.
    // Events the program makes itself carry no time (0).
    const bool gjentatt = hendelse->isAutoRepeat()
        || (hendelse->timestamp() != 0 && hendelse->key() == m_sisteSlipp.tast
            && hendelse->timestamp() == m_sisteSlipp.tid);
    if (!gjentatt)
        m_trykteTaster.insert(hendelse->key());
    return true;
}

bool TCustPreview::tastSluppet(const QKeyEvent* hendelse)
{
    if (hendelse->modifiers() != Qt::NoModifier || !erForhandsvisningstast(hendelse->key()))
        return false;
    // Every release of these keys is remembered, including those that do not act, so the next
    // press can be compared with it.
    m_sisteSlipp = {hendelse->key(), hendelse->timestamp()};
    // Only the release of a press this window saw: a dialog opened from here closes on the
    // press of Esc, and the window system hands the release to this window, which has the focus
    // again by then.
    if (!hendelse->isAutoRepeat() && m_trykteTaster.remove(hendelse->key()))
        handterTast(hendelse->key());
    return true;
}

// Installed on the page area and its viewport. Wheel events there are always consumed, and key
// events for keys other than the five pass through to the normal handling.
bool TCustPreview::eventFilter(QObject* objekt, QEvent* hendelse)
{
    switch (hendelse->type()) {
    case QEvent::KeyPress:
        if (tastTrykket(static_cast<QKeyEvent*>(hendelse)))
            return true;
        break;
    case QEvent::KeyRelease:
        if (tastSluppet(static_cast<QKeyEvent*>(hendelse)))
            return true;
        break;
    case QEvent::Wheel:
        return handterHjul(static_cast<QWheelEvent*>(hendelse));
    default:
        break;
    }
    return QDialog::eventFilter(objekt, hendelse);
}

void TCustPreview::keyPressEvent(QKeyEvent* hendelse)
{
    // Acted on when the key is released; Esc must not close the dialog on the press already.
    if (tastTrykket(hendelse)) {
        hendelse->accept();
        return;
    }
    QDialog::keyPressEvent(hendelse);
}

void TCustPreview::keyReleaseEvent(QKeyEvent* hendelse)
{
    if (tastSluppet(hendelse)) {
        hendelse->accept();
        return;
    }
    QDialog::keyReleaseEvent(hendelse);
}

void TCustPreview::wheelEvent(QWheelEvent* hendelse)
{
    // Applies the same paging to wheel turns over the rest of the dialog. The result is not needed
    // here, because handterHjul accepts the event itself.
    handterHjul(hendelse);
}

void TCustPreview::showEvent(QShowEvent* hendelse)
{
    QDialog::showEvent(hendelse);
    // The one-second poll starts when the window is shown, not in the constructor, and starts
    // again on each show.
    Timer1->start();
}

void TCustPreview::changeEvent(QEvent* hendelse)
{
    QDialog::changeEvent(hendelse);
    // Only activation changes are handled here. On losing activation, the held-key record is
    // dropped. On regaining it, landscape pages are fitted to the width again, each time the
    // window becomes active.
    if (hendelse->type() != QEvent::ActivationChange)
        return;
    // Keys held when another window takes the focus are let go there, not here.
    if (!isActiveWindow())
        m_trykteTaster.clear();
    else if (m_sider.liggende())
        ZoomToWidthClick();
}
