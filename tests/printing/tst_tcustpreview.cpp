/*
 * Tests TCustPreview, the modal preview window: its toolbar and status bar, zoom, page turning by
 * buttons, keys and the mouse wheel, printing, saving as PDF, progress display and laying out
 * pages while idle. Most tests build an Eksempelrapport of n pages and take its window from
 * vindu(); its genereringer counter shows whether an action made the report generate again.
 * Message and input boxes are answered by a Meldinger::SkriptetSvar that init creates and cleanup
 * checks. Save dialogs are answered by Fildialog::SkriptetFil, and print dialogs by a
 * Skriverdialog::SkriptetSkriver callback that sets up the QPrinter. Printed and saved PDFs are
 * checked with the pdfinfo and pdftotext tools.
 */
#include "platform/fildialog.h"
#include "platform/hjelp.h"
#include "platform/meldinger.h"
#include "platform/rapport.h"
#include "platform/skriverdialog.h"
#include "printing/eksempelrapport.h"
#include "printing/forhandsvisning.h"
#include "printing/tcustpreview.h"
#include "printing/tprogressskjerm.h"
#include "printing/tsideflate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

namespace {

// Returns -1 when pdfinfo does not finish within 30 s or prints no Pages line, so any expected
// page count fails rather than passes.
int pdfSider(const QString& fil)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {fil});
    if (!p.waitForFinished(30000))
        return -1;
    const QString ut = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression sider(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = sider.match(ut);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The document title of a PDF file, which a PDF printer takes from the job's name.
QString pdfTittel(const QString& fil)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {fil});
    if (!p.waitForFinished(30000))
        return {};
    // MultilineOption lets ^ and $ match the Title line among pdfinfo's other lines; without a
    // match, captured(1) is empty.
    static const QRegularExpression tittel(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
    return tittel.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).trimmed();
}

QString pdfTekst(const QString& fil)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {fil, QStringLiteral("-")});
    // The wait result is not checked; whatever output exists is returned, and it is empty if the
    // tool could not start.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestTCustPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void vinduetsEgenskaper();
    void verktoylinjenIRekkefolge();
    void treSiderApnerPaSide1();
    void enSideHarIngenBlaknapper();
    void ferdigsjekkenAktivererFireKnapper();
    void zoom_data();
    void zoom();
    void blaingOppdatererStatus();
    void gaTilSide_data();
    void gaTilSide();
    void gaTilSideAvbrutt();
    void taster_data();
    void taster();
    void escLukkerVedSlippOgogsaForAvsluttErAktiv();
    void slippUtenTrykkIVinduetGjorIngenting_data();
    void slippUtenTrykkIVinduetGjorIngenting();
    void musehjuletBlar();
    void pdfLagresToGangerTilSammeNavn();
    void pdfMedFeilViserMeldingOgVinduetBlir();
    void jobbOgPdfFilHeterSomDokumentet_data();
    void jobbOgPdfFilHeterSomDokumentet();
    void pdfMappenErDenSistBrukte();
    void pdfAvbruttSkriverIngenting();
    void utskriftGenererPaNyttPaValgtSkriver();
    void avbruttUtskriftGenererIkke();
    void skriveroppsettFolgerMedTilUtskriften();
    void fremdriftIStatuslinjenOgVinduet();
    void f1ApnerHjelpForForhandsvisningen();
    void liggendeSideTilpassesBreddenNarVinduetBlirAktivt();
    void forhandsvisApnerModaltVindu();
    void sidenePaaVentLagesMensVinduetStar();
    void feilUnderGenereringenSkjulerFremdriften();

private:
    // Owns the temporary folder for one test; m_mappe is a plain pointer to the same object for
    // shorter access.
    std::unique_ptr<QTemporaryDir> m_mappeEier;
    QTemporaryDir* m_mappe = nullptr;
    // Recreated for each test so that answers and recorded messages from one test never reach the
    // next.
    std::unique_ptr<Meldinger::SkriptetSvar> m_meldinger;
};

void TestTCustPreview::init()
{
    m_mappeEier = std::make_unique<QTemporaryDir>();
    m_mappe = m_mappeEier.get();
    QVERIFY(m_mappe->isValid());
    m_meldinger = std::make_unique<Meldinger::SkriptetSvar>();
}

void TestTCustPreview::cleanup()
{
    // A box left unanswered or unexpected fails the test. Only pdfMedFeilViserMeldingOgVinduetBlir
    // may end with a message; other tests that provoke one call nullstill first.
    QVERIFY(m_meldinger->meldinger().isEmpty() || QTest::currentTestFunction() == QByteArray("pdfMedFeilViserMeldingOgVinduetBlir"));
    m_meldinger.reset();
}

void TestTCustPreview::vinduetsEgenskaper()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    QCOMPARE(v->windowTitle(), QStringLiteral("Forhåndsvisning"));
    QVERIFY(v->isModal());
    // The window opens maximized, and its title bar has no close, minimize or maximize buttons.
    QVERIFY(v->windowState() & Qt::WindowMaximized);
    QVERIFY(!(v->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(v->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(v->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Timer1 is the check that enables the print, setup, PDF and close buttons once the pages are
    // done; ferdigsjekkenAktivererFireKnapper tests it.
    QCOMPARE(v->Timer1->interval(), 1000);
    // Three panels 190, 190 and 130 pixels wide.
    const QList<QLabel*> paneler = v->StatusBar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(paneler.size(), 3);
    const int bredder[3] = {190, 190, 130};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(paneler[i]->minimumWidth(), bredder[i]);
        QCOMPARE(paneler[i]->maximumWidth(), bredder[i]);
    }
}

void TestTCustPreview::verktoylinjenIRekkefolge()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    QStringList rekke;
    for (QAction* a : v->Verktoylinje->actions())
        rekke << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + QLatin1Char(':') + a->toolTip());
    // Separators show as "|", and each button as objectName:toolTip, so one comparison checks
    // order, names and tooltips together.
    QCOMPARE(rekke, (QStringList{
        "ZoomFit:Vis full side", "ZoomToWidth:Tilpass bredde", "Zoom100:Vis 100%", "|", "ZoomInn:Zoom inn",
        "ZoomUt:Zoom ut", "|", "FirstPage:Bla til første side", "PreviousPage:Bla til forrige side",
        "nextPage:Bla til neste side", "LastPage:Bla til siste side", "|",
        "GotoPageButton:Bla til en spesiell side", "|", "PrintSetup:Skriveroppsett", "Print:Skriv ut", "|",
        "PDFButton:Lagre som PDF dokument", "|", "ExitButton:Lukk"}));
    QCOMPARE(v->Print->text(), QStringLiteral("Skriv ut"));
    QCOMPARE(v->ExitButton->text(), QStringLiteral("Lukk"));
    // Every button, but no separator, must have an icon.
    for (QAction* a : v->Verktoylinje->actions())
        QVERIFY2(a->isSeparator() || !a->icon().isNull(), qPrintable(a->objectName()));
    // The five zoom buttons are one group.
    QCOMPARE(v->Zoomgruppe->actions(), (QList<QAction*>{v->ZoomFit, v->ZoomToWidth, v->Zoom100, v->ZoomInn, v->ZoomUt}));
    // Exclusive, so checking one zoom button unchecks the one checked before.
    QVERIFY(v->Zoomgruppe->isExclusive());
}

void TestTCustPreview::treSiderApnerPaSide1()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    // The page panel has two spaces before "av"; the other two panels start empty.
    QCOMPARE(v->statustekst(0), QStringLiteral("Side 1  av 3"));
    QCOMPARE(v->statustekst(1), QString());
    QCOMPARE(v->statustekst(2), QString());
    QCOMPARE(v->QRPreview->side(), 1);
    QCOMPARE(v->QRPreview->zoom(), 100);
    QVERIFY(v->Zoom100->isChecked());
    QCOMPARE(v->Zoomgruppe->checkedAction(), v->Zoom100);
    QVERIFY(!v->FirstPage->isEnabled());
    QVERIFY(!v->PreviousPage->isEnabled());
    QVERIFY(v->nextPage->isEnabled());
    QVERIFY(v->LastPage->isEnabled());
    for (QAction* a : {v->ZoomFit, v->ZoomToWidth, v->Zoom100, v->ZoomInn, v->ZoomUt, v->GotoPageButton})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // These four stay disabled until Timer1 has seen the pages finished.
    for (QAction* a : {v->PrintSetup, v->Print, v->PDFButton, v->ExitButton})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
}

void TestTCustPreview::enSideHarIngenBlaknapper()
{
    Eksempelrapport e(1);
    auto v = e.vindu();
    QCOMPARE(v->statustekst(0), QStringLiteral("Side 1  av 1"));
    for (QAction* a : {v->FirstPage, v->PreviousPage, v->nextPage, v->LastPage})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
}

void TestTCustPreview::ferdigsjekkenAktivererFireKnapper()
{
    Eksempelrapport e(2);
    Rapportsider uferdig = e.r.generer();
    // Pages marked unfinished make Timer1Timer leave the buttons disabled.
    uferdig.ferdig = false;
    TCustPreview venter(nullptr, uferdig, {});
    venter.Timer1Timer();
    QVERIFY(!venter.Print->isEnabled());

    auto v = e.vindu();
    // The check timer starts only when the window is shown, and it stops itself after enabling the
    // buttons.
    QVERIFY(!v->Timer1->isActive());
    v->show();
    QVERIFY(v->Timer1->isActive());
    QTRY_VERIFY(v->Print->isEnabled());
    for (QAction* a : {v->PrintSetup, v->Print, v->PDFButton, v->ExitButton})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!v->Timer1->isActive());
}

void TestTCustPreview::zoom_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("knapper");
    QTest::addColumn<QList<int>>("zoomer");
    // Zoom in goes up in steps of 20 from 100.
    QTest::newRow("100 inn fem ganger") << 100 << "+++++" << QList<int>{120, 140, 160, 180, 200};
    // From 40, zoom out stops at 30; from 490, zoom in stops at 500.
    QTest::newRow("40 ut to ganger") << 40 << "--" << QList<int>{30, 30};
    QTest::newRow("490 inn to ganger") << 490 << "++" << QList<int>{500, 500};
    QTest::newRow("200 til 100") << 200 << "1" << QList<int>{100};
    QTest::newRow("inn og ut") << 100 << "+-" << QList<int>{120, 100};
}

void TestTCustPreview::zoom()
{
    QFETCH(int, start);
    QFETCH(QString, knapper);
    QFETCH(QList<int>, zoomer);
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->QRPreview->settZoom(start);
    for (qsizetype i = 0; i < knapper.size(); ++i) {
        // '+' means ZoomInn, '-' means ZoomUt, and any other character means Zoom100.
        QAction* knapp = knapper[i] == QLatin1Char('+') ? v->ZoomInn : knapper[i] == QLatin1Char('-') ? v->ZoomUt : v->Zoom100;
        knapp->trigger();
        QCOMPARE(v->QRPreview->zoom(), zoomer[i]);
        // Triggering a zoom button also leaves it checked in the group.
        QCOMPARE(v->Zoomgruppe->checkedAction(), knapp);
    }
}

void TestTCustPreview::blaingOppdatererStatus()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->LastPage->trigger();
    QCOMPARE(v->QRPreview->side(), 3);
    QCOMPARE(v->statustekst(0), QStringLiteral("Side 3  av 3"));
    QVERIFY(v->FirstPage->isEnabled() && v->PreviousPage->isEnabled());
    QVERIFY(!v->nextPage->isEnabled() && !v->LastPage->isEnabled());
    v->PreviousPage->trigger();
    QCOMPARE(v->statustekst(0), QStringLiteral("Side 2  av 3"));
    QVERIFY(v->FirstPage->isEnabled() && v->nextPage->isEnabled());
    v->FirstPage->trigger();
    QCOMPARE(v->QRPreview->side(), 1);
    v->nextPage->trigger();
    QCOMPARE(v->QRPreview->side(), 2);
    // Pages out of range are ignored by the page area.
    v->QRPreview->settSide(0);
    v->QRPreview->settSide(4);
    QCOMPARE(v->QRPreview->side(), 2);
}

void TestTCustPreview::gaTilSide_data()
{
    QTest::addColumn<QString>("svar");
    QTest::addColumn<int>("side");
    // The test starts on page 2. Out of range ("0", "9") and unreadable ("abc") answers go to page
    // 1, while "2x" is read by its leading digits as page 2.
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("9") << "9" << 1;
    QTest::newRow("abc") << "abc" << 1;
    QTest::newRow("2x") << "2x" << 2;
    QTest::newRow("3") << "3" << 3;
}

void TestTCustPreview::gaTilSide()
{
    QFETCH(QString, svar);
    QFETCH(int, side);
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->nextPage->trigger();
    m_meldinger->tekst(svar);
    v->GotoPageButton->trigger();
    QCOMPARE(m_meldinger->inndata().size(), 1);
    const Meldinger::Inndata boks = m_meldinger->inndata().first();
    QCOMPARE(boks.tittel, QStringLiteral("Gå til side"));
    QCOMPARE(boks.ledetekst, QStringLiteral("Side"));
    // The box proposes the current page, 2, as its default.
    QCOMPARE(boks.standard, QStringLiteral("2"));
    QCOMPARE(v->QRPreview->side(), side);
    QCOMPARE(v->statustekst(0), QStringLiteral("Side %1  av 3").arg(side));
}

void TestTCustPreview::gaTilSideAvbrutt()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->LastPage->trigger();
    // nullopt stands for a cancelled input box, and the page stays at 3.
    m_meldinger->tekst(std::nullopt);
    v->GotoPageButton->trigger();
    QCOMPARE(v->QRPreview->side(), 3);
}

void TestTCustPreview::taster_data()
{
    QTest::addColumn<int>("fra");
    QTest::addColumn<int>("tast");
    QTest::addColumn<int>("til");
    QTest::newRow("høyre") << 1 << int(Qt::Key_Right) << 2;
    // At the last or first page, a key that would go past the edge leaves the page as it is.
    QTest::newRow("høyre på siste side") << 3 << int(Qt::Key_Right) << 3;
    QTest::newRow("page down") << 2 << int(Qt::Key_PageDown) << 3;
    QTest::newRow("page down på siste side") << 3 << int(Qt::Key_PageDown) << 3;
    QTest::newRow("venstre") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("venstre på første side") << 1 << int(Qt::Key_Left) << 1;
    QTest::newRow("page up") << 2 << int(Qt::Key_PageUp) << 1;
    QTest::newRow("page up på første side") << 1 << int(Qt::Key_PageUp) << 1;
}

void TestTCustPreview::taster()
{
    QFETCH(int, fra);
    QFETCH(int, tast);
    QFETCH(int, til);
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->show();
    v->QRPreview->setFocus();
    for (int i = 1; i < fra; ++i)
        v->nextPage->trigger();
    const auto k = static_cast<Qt::Key>(tast);
    // Nothing happens on the press; the page turns when the key is released.
    QTest::keyPress(v->QRPreview, k);
    QCOMPARE(v->QRPreview->side(), fra);
    QTest::keyRelease(v->QRPreview, k);
    QCOMPARE(v->QRPreview->side(), til);
    QCOMPARE(v->statustekst(0), QStringLiteral("Side %1  av 3").arg(til));
    // The window sees the keys itself as well, wherever the focus is.
    QTest::keyClick(v.get(), k);
    QVERIFY(v->isVisible());
}

void TestTCustPreview::escLukkerVedSlippOgogsaForAvsluttErAktiv()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->show();
    // Timer1 has not run, so the close button is still disabled, yet Escape closes the window on
    // release.
    QVERIFY(!v->ExitButton->isEnabled());
    QTest::keyPress(v->QRPreview, Qt::Key_Escape);
    QVERIFY(v->isVisible());
    QTest::keyRelease(v->QRPreview, Qt::Key_Escape);
    QVERIFY(!v->isVisible());
}

void TestTCustPreview::slippUtenTrykkIVinduetGjorIngenting_data()
{
    QTest::addColumn<int>("tast");
    QTest::addColumn<int>("gjentakelser");
    QTest::addColumn<bool>("merket");
    const struct {
        Qt::Key tast;
        const char* navn;
    } taster[] = {
        {Qt::Key_Escape, "esc"},
        {Qt::Key_Right, "høyre"},
        {Qt::Key_PageDown, "page down"},
        {Qt::Key_Left, "venstre"},
        {Qt::Key_PageUp, "page up"},
    };
    for (const auto& t : taster) {
        // Each key gets three rows: a bare release, two repeats marked as repeats, and two repeats
        // left unmarked.
        QTest::addRow("%s sluppet", t.navn) << int(t.tast) << 0 << true;
        QTest::addRow("%s gjentatt og sluppet", t.navn) << int(t.tast) << 2 << true;
        QTest::addRow("%s gjentatt umerket og sluppet", t.navn) << int(t.tast) << 2 << false;
    }
}

// The press went to another window (a dialog opened from here that closed on it); only the
// repeats of a held key and its release come here. A repeat is a release and a press at one
// time, marked as a repeat or (as Qt sometimes delivers them) not.
void TestTCustPreview::slippUtenTrykkIVinduetGjorIngenting()
{
    QFETCH(int, tast);
    QFETCH(int, gjentakelser);
    QFETCH(bool, merket);
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->show();
    v->nextPage->trigger();
    const auto k = static_cast<Qt::Key>(tast);
    // Each event gets a timestamp. Repeats are spaced 40 ms apart, and the window's own press
    // comes 500 ms after the last one.
    quint64 tid = 1000;
    auto send = [&](QWidget* mottaker, QEvent::Type type, bool gjentatt) {
        QKeyEvent hendelse(type, k, Qt::NoModifier, QString(), gjentatt);
        hendelse.setTimestamp(tid);
        QApplication::sendEvent(mottaker, &hendelse);
    };
    // The same stray sequence goes first to the page area and then to the window itself, and
    // neither may turn the page or close.
    for (QWidget* mottaker : {static_cast<QWidget*>(v->QRPreview), static_cast<QWidget*>(v.get())}) {
        for (int i = 0; i < gjentakelser; ++i) {
            tid += 40;
            send(mottaker, QEvent::KeyRelease, merket);
            send(mottaker, QEvent::KeyPress, merket);
        }
        tid += 40;
        send(mottaker, QEvent::KeyRelease, false);
        QVERIFY(v->isVisible());
        QCOMPARE(v->QRPreview->side(), 2);
    }
    // The window's own press and release still act.
    tid += 500;
    send(v->QRPreview, QEvent::KeyPress, false);
    tid += 100;
    send(v->QRPreview, QEvent::KeyRelease, false);
    // After its own press and release, Escape closes the window, and every other key leaves it
    // open.
    QCOMPARE(v->isVisible(), k != Qt::Key_Escape);
}

void TestTCustPreview::musehjuletBlar()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->show();
    auto hjul = [&](QWidget* mottaker, int steg) {
        // An angle delta of 120 is one wheel notch in Qt; a negative value turns to the next page.
        QWheelEvent hendelse(QPointF(10, 10), mottaker->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, steg),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(mottaker, &hendelse);
    };
    hjul(v->QRPreview->viewport(), -120);
    QCOMPARE(v->QRPreview->side(), 2);
    // The window also turns pages on wheel events it gets directly, not only through the page
    // area's viewport.
    hjul(v.get(), -120);
    QCOMPARE(v->QRPreview->side(), 3);
    hjul(v->QRPreview->viewport(), -120);
    // At the last page a further step down changes nothing.
    QCOMPARE(v->QRPreview->side(), 3);
    // Half steps add up to one.
    hjul(v->QRPreview->viewport(), 60);
    QCOMPARE(v->QRPreview->side(), 3);
    hjul(v->QRPreview->viewport(), 60);
    QCOMPARE(v->QRPreview->side(), 2);
    // The first step goes from 2 to 1; the second finds no earlier page.
    hjul(v.get(), 120);
    hjul(v.get(), 120);
    QCOMPARE(v->QRPreview->side(), 1);
    QCOMPARE(v->statustekst(0), QStringLiteral("Side 1  av 3"));
}

void TestTCustPreview::pdfLagresToGangerTilSammeNavn()
{
    // Kept to check at the end that saving a PDF leaves the working directory as it was.
    const QString forMappe = QDir::currentPath();
    const QString navn = m_mappe->filePath(QStringLiteral("rapport"));
    Fildialog::SkriptetFil filer;
    // settSistePdfMappe sets a folder shared by every window, which the save dialog proposes.
    TCustPreview::settSistePdfMappe(m_mappe->path());

    Eksempelrapport tre(3, QStringLiteral("Kundeliste"));
    auto v = tre.vindu();
    filer.svar(navn);
    // Enabled by hand because the check timer never runs on this unshown window.
    v->PDFButton->setEnabled(true);
    v->PDFButton->trigger();
    QCOMPARE(filer.lagringer().size(), 1);
    const Fildialog::Lagring dialog = filer.lagringer().first();
    QCOMPARE(dialog.tittel, QStringLiteral("Lagre PDF fil"));
    QCOMPARE(dialog.filter, QStringLiteral("PDF fil (*.pdf)"));
    // The proposed name is the report title plus ".pdf", in the folder set above.
    QCOMPARE(dialog.forslag, m_mappe->filePath(QStringLiteral("Kundeliste.pdf")));
    QCOMPARE(dialog.endelse, QStringLiteral("pdf"));
    // The answer had no extension, and ".pdf" was added to it.
    const QString fil = navn + QStringLiteral(".pdf");
    QCOMPARE(pdfSider(fil), 3);
    QVERIFY(pdfTekst(fil).contains(QStringLiteral("Side 3")));

    Eksempelrapport en(1);
    auto annet = en.vindu();
    filer.svar(fil);
    annet->PDFButtonClick();
    // A report with neither title nor document name gets no proposed file.
    QCOMPARE(filer.lagringer().last().forslag, QString());
    QCOMPARE(pdfSider(fil), 1);
    QVERIFY(!pdfTekst(fil).contains(QStringLiteral("Side 3")));
    QVERIFY(m_meldinger->meldinger().isEmpty());
    // Overwriting the same name left exactly one file, with no hidden or temporary files beside
    // it.
    QCOMPARE(QDir(m_mappe->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapport.pdf")});
    QCOMPARE(QDir::currentPath(), forMappe);
}

void TestTCustPreview::pdfMedFeilViserMeldingOgVinduetBlir()
{
    Eksempelrapport e(2);
    auto v = e.vindu();
    v->show();
    Fildialog::SkriptetFil filer;
    // The subfolder does not exist, so writing fails and an error box is shown.
    filer.svar(m_mappe->filePath(QStringLiteral("mangler/rapport.pdf")));
    m_meldinger->svar(Meldinger::Svar::Ok);
    v->PDFButtonClick();
    QCOMPARE(m_meldinger->meldinger().size(), 1);
    const Meldinger::Melding melding = m_meldinger->meldinger().first();
    QCOMPARE(melding.tittel, QStringLiteral("Feil"));
    QCOMPARE(melding.ikon, Meldinger::Ikon::Feil);
    QVERIFY2(melding.tekst.startsWith(QStringLiteral("Kan ikke skrive filen ")), qPrintable(melding.tekst));
    QVERIFY(v->isVisible());
}

void TestTCustPreview::jobbOgPdfFilHeterSomDokumentet_data()
{
    QTest::addColumn<QString>("dokumentnavn");
    QTest::addColumn<QString>("tittel");
    QTest::addColumn<QString>("jobb");
    QTest::addColumn<QString>("fil");
    QTest::newRow("faktura") << "Faktura 5001" << "" << "Faktura 5001" << "Faktura-5001.pdf";
    QTest::newRow("kreditnota") << "Kreditnota 5002" << "" << "Kreditnota 5002" << "Kreditnota-5002.pdf";
    QTest::newRow("dokumentet går foran tittelen") << "Ordre 12" << "Eksempel" << "Ordre 12" << "Ordre-12.pdf";
    QTest::newRow("liste") << "" << "Kundeliste" << "Kundeliste" << "Kundeliste.pdf";
    QTest::newRow("liste med skråstrek") << "" << "Bygg A/S - Prisliste" << "Bygg A/S - Prisliste"
                                          << "Bygg A-S - Prisliste.pdf";
    // With neither document name nor title, no file is proposed.
    QTest::newRow("uten navn") << "" << "" << "Kornavik" << "";
}

// "Skriv ut" in the preview names its job as a direct print does, and "Lagre som PDF" proposes
// a file of the same name.
void TestTCustPreview::jobbOgPdfFilHeterSomDokumentet()
{
    QFETCH(QString, dokumentnavn);
    QFETCH(QString, tittel);
    QFETCH(QString, jobb);
    QFETCH(QString, fil);
    Eksempelrapport e(2, tittel);
    // Built with the pages, a function that generates again with a progress callback, and the
    // document name that takes precedence over the title.
    TCustPreview v(nullptr, e.r.generer(), [&e](const std::function<void(int)>& f) { return e.r.generer(f); },
                   dokumentnavn);
    QCOMPARE(v.dokumentnavn(), dokumentnavn);

    const QString utskrift = m_mappe->filePath(QStringLiteral("utskrift.pdf"));
    Skriverdialog::SkriptetSkriver dialoger;
    dialoger.svar([&](QPrinter& skriver) {
        skriver.setOutputFormat(QPrinter::PdfFormat);
        skriver.setOutputFileName(utskrift);
        return true;
    });
    v.PrintClick();
    QCOMPARE(pdfSider(utskrift), 2);
    // The PDF's title is the job name that PrintClick gave the printer.
    QCOMPARE(pdfTittel(utskrift), jobb);

    TCustPreview::settSistePdfMappe(m_mappe->path());
    Fildialog::SkriptetFil filer;
    filer.svar(std::nullopt);
    v.PDFButtonClick();
    QCOMPARE(filer.lagringer().size(), 1);
    // The proposed file name turns "/" into "-", as the "liste med skråstrek" row shows.
    QCOMPARE(filer.lagringer().first().forslag, fil.isEmpty() ? QString() : m_mappe->filePath(fil));
}

// The save dialog opens where the last PDF of this run went, or in the documents folder.
void TestTCustPreview::pdfMappenErDenSistBrukte()
{
    const QByteArray forHjem = qgetenv("HOME");
    const QByteArray forXdg = qgetenv("XDG_CONFIG_HOME");
    // Restores HOME and XDG_CONFIG_HOME and clears the shared folder even when a check fails.
    const auto tilbake = qScopeGuard([&] {
        qputenv("HOME", forHjem);
        if (forXdg.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", forXdg);
        TCustPreview::settSistePdfMappe({});
    });
    // A home of the test's own with a documents folder, and no user-dirs file to move it.
    const QDir hjem(m_mappe->path());
    QVERIFY(hjem.mkpath(QStringLiteral("Documents")));
    QVERIFY(hjem.mkpath(QStringLiteral("ut")));
    qputenv("HOME", QFile::encodeName(hjem.path()));
    // XDG_CONFIG_HOME points to a folder with no user-dirs file, so the documents folder is
    // HOME/Documents.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(hjem.filePath(QStringLiteral(".config"))));
    TCustPreview::settSistePdfMappe({});

    Eksempelrapport e(1, QStringLiteral("Kundeliste"));
    Fildialog::SkriptetFil filer;
    // Each call opens a new window, so anything remembered between calls is in the folder shared
    // by all windows.
    auto foreslatt = [&] {
        auto v = e.vindu();
        v->PDFButtonClick();
        return filer.lagringer().last().forslag;
    };
    filer.svar(std::nullopt);
    QCOMPARE(foreslatt(), hjem.filePath(QStringLiteral("Documents/Kundeliste.pdf")));
    // Saved: the next dialog opens there.
    filer.svar(hjem.filePath(QStringLiteral("ut/liste")));
    foreslatt();
    QVERIFY(QFileInfo::exists(hjem.filePath(QStringLiteral("ut/liste.pdf"))));
    filer.svar(std::nullopt);
    QCOMPARE(foreslatt(), hjem.filePath(QStringLiteral("ut/Kundeliste.pdf")));
    // A file that could not be written moves nothing.
    m_meldinger->svar(Meldinger::Svar::Ok);
    filer.svar(hjem.filePath(QStringLiteral("mangler/liste")));
    foreslatt();
    QCOMPARE(m_meldinger->meldinger().size(), 1);
    // Clears the expected error box so that cleanup's check passes.
    m_meldinger->nullstill();
    filer.svar(std::nullopt);
    QCOMPARE(foreslatt(), hjem.filePath(QStringLiteral("ut/Kundeliste.pdf")));
    // The folder is gone: back to the documents folder.
    QVERIFY(QDir(hjem.filePath(QStringLiteral("ut"))).removeRecursively());
    filer.svar(std::nullopt);
    QCOMPARE(foreslatt(), hjem.filePath(QStringLiteral("Documents/Kundeliste.pdf")));
    // Every scripted answer was used, so no dialog was skipped.
    QCOMPARE(filer.ubrukteSvar(), 0);
}

void TestTCustPreview::pdfAvbruttSkriverIngenting()
{
    Eksempelrapport e(2);
    auto v = e.vindu();
    Fildialog::SkriptetFil filer;
    filer.svar(std::nullopt);
    v->PDFButtonClick();
    QCOMPARE(filer.lagringer().size(), 1);
    // A cancelled save dialog writes no file.
    QVERIFY(QDir(m_mappe->path()).entryList(QDir::Files).isEmpty());
}

void TestTCustPreview::utskriftGenererPaNyttPaValgtSkriver()
{
    Eksempelrapport e(3);
    e.r.kopier = 2;
    auto v = e.vindu();
    // Opening the window generates once, and the report's two copies carry over to the printer.
    QCOMPARE(e.genereringer, 1);
    QCOMPARE(v->skriver().copyCount(), 2);
    const QString fil = m_mappe->filePath(QStringLiteral("utskrift.pdf"));
    Skriverdialog::SkriptetSkriver dialoger;
    dialoger.svar([&](QPrinter& skriver) {
        skriver.setOutputFormat(QPrinter::PdfFormat);
        skriver.setOutputFileName(fil);
        return true;
    });
    v->PrintClick();
    QCOMPARE(dialoger.titler(), QStringList{QStringLiteral("Skriv ut")});
    // Printing generates the report once more, on the printer chosen in the dialog.
    QCOMPARE(e.genereringer, 2);
    QCOMPARE(pdfSider(fil), 3);
    QVERIFY(pdfTekst(fil).contains(QStringLiteral("Side 2")));
    // The shared progress window is hidden again after printing.
    QVERIFY(!TProgressSkjerm::felles().isVisible());
}

void TestTCustPreview::avbruttUtskriftGenererIkke()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    Skriverdialog::SkriptetSkriver dialoger;
    dialoger.svar([](QPrinter&) { return false; });
    v->PrintClick();
    // A cancelled print dialog generates nothing.
    QCOMPARE(e.genereringer, 1);
}

void TestTCustPreview::skriveroppsettFolgerMedTilUtskriften()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    const QString fil = m_mappe->filePath(QStringLiteral("oppsett.pdf"));
    Skriverdialog::SkriptetSkriver dialoger;
    dialoger.svar([&](QPrinter& skriver) {
        skriver.setOutputFormat(QPrinter::PdfFormat);
        skriver.setOutputFileName(fil);
        skriver.setCopyCount(3);
        skriver.setPrintRange(QPrinter::PageRange);
        skriver.setFromTo(2, 3);
        return true;
    });
    v->PrintSetupClick();
    // The setup dialog only stores the printer settings; it neither generates nor writes the file.
    QCOMPARE(e.genereringer, 1);
    QVERIFY(!QFileInfo::exists(fil));
    int kopierVedUtskrift = 0;
    dialoger.svar([&](QPrinter& skriver) {
        kopierVedUtskrift = skriver.copyCount();
        return true;
    });
    v->PrintClick();
    QCOMPARE(dialoger.titler(), (QStringList{QStringLiteral("Skriveroppsett"), QStringLiteral("Skriv ut")}));
    // Copies and the page range 2–3 from the setup reach the print dialog, so the file has two
    // pages without page 1.
    QCOMPARE(kopierVedUtskrift, 3);
    QCOMPARE(pdfSider(fil), 2);
    QVERIFY(!pdfTekst(fil).contains(QStringLiteral("Side 1")));
}

void TestTCustPreview::fremdriftIStatuslinjenOgVinduet()
{
    Eksempelrapport e(3);
    auto v = e.vindu();
    TProgressSkjerm& p = TProgressSkjerm::felles();
    // TProgressSkjerm::felles is one window shared by all callers, as the second call returning
    // the same object shows.
    QCOMPARE(p.size(), QSize(285, 59));
    QVERIFY(p.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(p.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(&TProgressSkjerm::felles(), &p);

    // Progress 0 shows the window and a wait cursor, and the status panel stays empty.
    v->fremdrift(0);
    QVERIFY(p.isVisible());
    QCOMPARE(p.Tekst->text(), QStringLiteral("Genererer rapport..."));
    QCOMPARE(v->statustekst(2), QString());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    v->fremdrift(7);
    QCOMPARE(p.Progress->value(), 7);
    QCOMPARE(p.Progress->maximum(), 100);
    QCOMPARE(v->statustekst(2), QStringLiteral("7%"));
    QCOMPARE(v->LastProgress, 7);
    v->fremdrift(11);
    QCOMPARE(p.Progress->value(), 11);
    // 11 is only 4 above the 7 shown, so the panel keeps 7%; 12 is 5 above, so the panel is
    // updated.
    QCOMPARE(v->statustekst(2), QStringLiteral("7%"));
    v->fremdrift(12);
    QCOMPARE(v->statustekst(2), QStringLiteral("12%"));
    // Generation is finished: the four buttons are enabled by the progress report as well.
    QVERIFY(v->Print->isEnabled());
    // At 100 the window hides, the panel empties and the override cursor is removed.
    v->fremdrift(100);
    QVERIFY(!p.isVisible());
    QCOMPARE(v->statustekst(2), QString());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestTCustPreview::f1ApnerHjelpForForhandsvisningen()
{
    QList<QUrl> apnet;
    // The help opener is replaced so that F1 only records the address, and it is reset before
    // checking.
    Hjelp::settApner([&apnet](const QUrl& adresse) {
        apnet << adresse;
        return true;
    });
    Eksempelrapport e(2);
    auto v = e.vindu();
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    QTest::keyClick(v->QRPreview, Qt::Key_F1);
    Hjelp::settApner({});
    QCOMPARE(apnet.size(), 1);
    QCOMPARE(apnet.first(), Hjelp::hjelpAdresse(Hjelp::KontekstForhandsvisning));
}

void TestTCustPreview::liggendeSideTilpassesBreddenNarVinduetBlirAktivt()
{
    Eksempelrapport e(2);
    // A page 297 wide and 210 high is landscape.
    e.r.side.papir = QSizeF(297, 210);
    e.r.detalj.hoyde = 150;
    auto v = e.vindu();
    QVERIFY(v->sider().liggende());
    v->resize(1000, 700);
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    // QTRY is needed because fitting to width happens only once the window has become active.
    QTRY_COMPARE(v->Zoomgruppe->checkedAction(), v->ZoomToWidth);
    QVERIFY(v->QRPreview->zoom() != 100);

    Eksempelrapport staende(2);
    auto s = staende.vindu();
    s->show();
    QVERIFY(QTest::qWaitForWindowActive(s.get()));
    // A portrait page keeps 100%.
    QCOMPARE(s->Zoomgruppe->checkedAction(), s->Zoom100);
}

void TestTCustPreview::forhandsvisApnerModaltVindu()
{
    Eksempelrapport e(3);
    QString status;
    bool varModalt = false;
    // forhandsvis blocks in the window's modal loop, so a timer that fires inside that loop checks
    // and closes the window.
    auto* vakt = new QTimer(this);
    vakt->setInterval(20);
    int forsok = 0;
    connect(vakt, &QTimer::timeout, this, [&] {
        auto* vindu = qobject_cast<TCustPreview*>(QApplication::activeModalWidget());
        // The pages after the first are laid out while the window is idle.
        if (vindu && !vindu->lager().ferdig)
            return;
        if (vindu) {
            status = vindu->statustekst(0);
            varModalt = vindu->isModal();
            vindu->close();
        } else if (++forsok < 500) {
            return;
        } else if (QWidget* annet = QApplication::activeModalWidget()) {
            annet->close();
        }
        vakt->stop();
    });
    vakt->start();
    forhandsvis(nullptr, e.r);
    delete vakt;
    QCOMPARE(status, QStringLiteral("Side 1  av 3"));
    QVERIFY(varModalt);
    // Opening the preview generates once; laying out while idle adds no second generation.
    QCOMPARE(e.genereringer, 1);
    QVERIFY(!TProgressSkjerm::felles().isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A long report opens with its first page and lays out the rest while the window is idle: the
// page count grows, the print buttons wait for the last page, and the pages are those a whole
// generation makes.
void TestTCustPreview::sidenePaaVentLagesMensVinduetStar()
{
    Eksempelrapport hel(400);
    // The reference is a whole generation of an identical report, made at once.
    const QString ventet = sidedump(hel.r.generer());
    Eksempelrapport e(400);
    // Built without a generate function, the window starts with the first page only.
    TCustPreview v(nullptr, e.r);
    QCOMPARE(v.lager().antall(), 1);
    QVERIFY(!v.lager().ferdig);
    QVERIFY(!v.Print->isEnabled());
    // Closing is allowed at once, while printing waits for the last page.
    QVERIFY(v.ExitButton->isEnabled());
    QCOMPARE(v.statustekst(0), QStringLiteral("Side 1  av 1"));
    v.show();
    QTRY_VERIFY(v.lager().antall() > 1);
    // Laying out 400 pages while idle may take a while, so the wait is 20 s.
    QTRY_VERIFY_WITH_TIMEOUT(v.lager().ferdig, 20000);
    QCOMPARE(v.lager().antall(), 400);
    QCOMPARE(v.statustekst(0), QStringLiteral("Side 1  av 400"));
    QTRY_VERIFY(v.Print->isEnabled());
    QCOMPARE(sidedump(v.sider()), ventet);
    QCOMPARE(e.genereringer, 1);
}

void TestTCustPreview::feilUnderGenereringenSkjulerFremdriften()
{
    // On the first page the error reaches the caller, and no window opens.
    {
        Eksempelrapport e(300);
        // Throws while printing detail row 2, which falls on the first page.
        e.r.detalj.etterUtskrift = [&e](Band&, const Bandutskrift&) {
            if (e.rad == 2)
                throw std::runtime_error("Databasen svarer ikke");
        };
        // The error reaches the caller of forhandsvis, and no window is left open.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, forhandsvis(nullptr, e.r));
        QVERIFY(!QApplication::activeModalWidget());
    }
    // Further on, while the window lays out the rest, it is told in a box; the pages made stay
    // on the screen, and the report is never offered for printing as if it were whole.
    Eksempelrapport e(300);
    e.r.detalj.etterUtskrift = [&e](Band&, const Bandutskrift&) {
        if (e.rad == 150)
            throw std::runtime_error("Databasen svarer ikke");
    };
    m_meldinger->svar(Meldinger::Svar::Ok);
    int sider = 0;
    bool kanSkrives = true;
    auto* vakt = new QTimer(this);
    vakt->setInterval(20);
    connect(vakt, &QTimer::timeout, this, [&] {
        auto* vindu = qobject_cast<TCustPreview*>(QApplication::activeModalWidget());
        // Waits until the error box has been shown before reading the window's state.
        if (!vindu || m_meldinger->meldinger().isEmpty())
            return;
        sider = vindu->lager().antall();
        kanSkrives = vindu->Print->isEnabled();
        vindu->close();
        vakt->stop();
    });
    vakt->start();
    forhandsvis(nullptr, e.r);
    delete vakt;
    QCOMPARE(m_meldinger->meldinger().size(), 1);
    QVERIFY(sider >= 1);
    // The print button stays disabled after the error, because the pages are incomplete.
    QVERIFY(!kanSkrives);
    m_meldinger->nullstill();
    QVERIFY(!TProgressSkjerm::felles().isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestTCustPreview)
#include "tst_tcustpreview.moc"
