// The preview's four dialogs shown for real (no scripted answers), cancelled with Esc the way a
// window system delivers the key: the press goes to the dialog, which closes on it, and what
// follows goes to the window that has the keyboard focus once the dialog is gone.

#include "printing/eksempelrapport.h"
#include "printing/tcustpreview.h"
#include "printing/tsideflate.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// Where the rest of the key goes after the press has reached the dialog.
enum class Tastevei {
    // Press and release both to the dialog, as QTest::keyClick sends them: the key is let go
    // before the dialog has gone.
    BeggeIDialogen,
    // The key is let go once the dialog has closed: the release goes to the preview.
    SlippIForhandsvisningen,
    // The key is held: the window system repeats it into the preview before the last release,
    // each repeat a release and a press with one time, marked as a repeat.
    GjentattIForhandsvisningen,
    // The same, with the repeats not marked: Qt under X11 did not mark the first pair after the
    // focus came back from the dialog.
    GjentattUmerket,
};

const QString Esc = QString(QChar(0x1b));

// The window system's clock for the key events, in milliseconds.
quint64 g_tid = 1000;

// Esc pressed or let go in `vindu` as the window system delivers it: to the window, which hands
// it to its focus widget, at time `tid`.
void tast(QWindow* vindu, QEvent::Type type, quint64 tid, bool gjentatt = false)
{
    QKeyEvent hendelse(type, Qt::Key_Escape, Qt::NoModifier, Esc, gjentatt);
    hendelse.setTimestamp(tid);
    QCoreApplication::sendEvent(vindu, &hendelse);
}

void trykk(QWindow* vindu)
{
    tast(vindu, QEvent::KeyPress, g_tid += 100);
}

void slipp(QWindow* vindu)
{
    tast(vindu, QEvent::KeyRelease, g_tid += 100);
}

// One repeat of a held key: a release and a press at the same time.
void gjenta(QWindow* vindu, bool merket)
{
    g_tid += 40;
    tast(vindu, QEvent::KeyRelease, g_tid, merket);
    tast(vindu, QEvent::KeyPress, g_tid, merket);
}

} // namespace

Q_DECLARE_METATYPE(Tastevei)

class TestForhandsvisningsdialoger : public QObject
{
    Q_OBJECT

private slots:
    void escIDialogenHolderForhandsvisningenApen_data();
    void escIDialogenHolderForhandsvisningenApen();
    void escIForhandsvisningenLukkerDen_data();
    void escIForhandsvisningenLukkerDen();
};

void TestForhandsvisningsdialoger::escIDialogenHolderForhandsvisningenApen_data()
{
    QTest::addColumn<QString>("knapp");
    QTest::addColumn<QString>("dialogtittel");
    QTest::addColumn<Tastevei>("vei");
    const struct {
        const char* knapp;
        const char* tittel;
    } dialoger[] = {
        {"GotoPageButton", "Gå til side"},
        {"PDFButton", "Lagre PDF fil"},
        {"PrintSetup", "Skriveroppsett"},
        {"Print", "Skriv ut"},
    };
    const struct {
        Tastevei vei;
        const char* navn;
    } veier[] = {
        {Tastevei::BeggeIDialogen, "slipp i dialogen"},
        {Tastevei::SlippIForhandsvisningen, "slipp i forhåndsvisningen"},
        {Tastevei::GjentattIForhandsvisningen, "holdt nede"},
        {Tastevei::GjentattUmerket, "holdt nede, gjentakelser umerket"},
    };
    for (const auto& d : dialoger) {
        for (const auto& v : veier) {
            QTest::addRow("%s, %s", d.knapp, v.navn)
                << QString::fromLatin1(d.knapp) << QString::fromUtf8(d.tittel) << v.vei;
        }
    }
}

void TestForhandsvisningsdialoger::escIDialogenHolderForhandsvisningenApen()
{
    QFETCH(QString, knapp);
    QFETCH(QString, dialogtittel);
    QFETCH(Tastevei, vei);

    Eksempelrapport e(3);
    auto v = e.vindu();
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    // The finished-report check, without waiting for its first tick.
    v->Timer1Timer();
    v->nextPage->trigger();
    QCOMPARE(v->QRPreview->side(), 2);
    auto* handling = v->findChild<QAction*>(knapp);
    QVERIFY(handling);
    QVERIFY(handling->isEnabled());

    // Waits for the dialog to have the keyboard focus, then presses Esc in it; a dialog still
    // open at the deadline is closed, so the test cannot hang.
    QString dialogSomFikkEsc;
    bool tidenGikkUt = false;
    QElapsedTimer klokke;
    klokke.start();
    QTimer forer;
    forer.setInterval(20);
    connect(&forer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != v.get() && dialog->isVisible() && dialog->windowHandle()
            && QGuiApplication::focusWindow() == dialog->windowHandle()) {
            forer.stop();
            dialogSomFikkEsc = dialog->windowTitle();
            if (vei == Tastevei::BeggeIDialogen)
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            else
                trykk(dialog->windowHandle());
        } else if (klokke.elapsed() > 30000) {
            forer.stop();
            tidenGikkUt = true;
            if (dialog && dialog != v.get())
                dialog->reject();
        }
    });
    forer.start();
    handling->trigger();
    forer.stop();
    QVERIFY2(!tidenGikkUt, "the dialog never got the keyboard focus");
    QCOMPARE(dialogSomFikkEsc, dialogtittel);
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == v.get());

    // What a window manager does when a dialog closes: the window under it gets the focus back
    // (the offscreen platform leaves no window with the focus).
    if (QGuiApplication::focusWindow() != v->windowHandle())
        v->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), v->windowHandle());
    QWindow* fokus = QGuiApplication::focusWindow();
    if (vei == Tastevei::GjentattIForhandsvisningen || vei == Tastevei::GjentattUmerket) {
        for (int i = 0; i < 3; ++i)
            gjenta(fokus, vei == Tastevei::GjentattIForhandsvisningen);
    }
    if (vei != Tastevei::BeggeIDialogen)
        slipp(fokus);

    QVERIFY(v->isVisible());
    QCOMPARE(v->result(), 0);
    QCOMPARE(v->QRPreview->side(), 2);
    QCOMPARE(v->statustekst(0), QStringLiteral("Side 2  av 3"));

    // Esc pressed and let go in the preview itself still closes it.
    trykk(fokus);
    QVERIFY(v->isVisible());
    slipp(fokus);
    QVERIFY(!v->isVisible());
}

void TestForhandsvisningsdialoger::escIForhandsvisningenLukkerDen_data()
{
    QTest::addColumn<int>("gjentakelser");
    QTest::newRow("trykket og sluppet") << 0;
    QTest::newRow("holdt nede") << 3;
}

// Through the window system, as a user's key reaches the preview.
void TestForhandsvisningsdialoger::escIForhandsvisningenLukkerDen()
{
    QFETCH(int, gjentakelser);
    Eksempelrapport e(3);
    auto v = e.vindu();
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    QWindow* fokus = v->windowHandle();
    trykk(fokus);
    for (int i = 0; i < gjentakelser; ++i) {
        gjenta(fokus, true);
        QVERIFY(v->isVisible());
    }
    slipp(fokus);
    QVERIFY(!v->isVisible());
    QCOMPARE(v->result(), 0);
}

QTEST_MAIN(TestForhandsvisningsdialoger)
#include "tst_forhandsvisningsdialoger.moc"
