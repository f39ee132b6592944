/*
 * Tests KjorMedFremdrift, which runs a work function and returns its result while the caller's
 * event loop keeps running. In both tests the work lambda waits on a std::atomic_bool that only
 * something on the GUI thread sets. The first uses a single-shot timer, and the second test's flag
 * is set by the work itself but ended by a click. So each call finishes only because events are
 * handled beside the work. The first test checks which input the window accepts during and after
 * the work. The second finds the progress dialog by its object name Fremdriftsvindu and clicks its
 * button.
 */
#include "platform/fremdriftsvindu.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

// Work beside the window, before its progress dialog shows and while it does.
class TestFremdriftsvindu : public QObject {
    Q_OBJECT

private slots:
    // Before the dialog shows (short work shows none), the window takes no click, no key and no
    // closing: they would start commands on what the work is using. After the work, it does.
    void vinduetTarIkkeImotInndataMensArbeidetGar()
    {
        QWidget vindu;
        auto* knapp = new QPushButton(QStringLiteral("Kunder"), &vindu);
        // The shortcut lets the Ctrl+K key click test shortcut dispatch apart from the mouse click
        // and the Space press.
        knapp->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
        (new QVBoxLayout(&vindu))->addWidget(knapp);
        vindu.show();
        vindu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&vindu));
        int klikk = 0;
        connect(knapp, &QPushButton::clicked, this, [&] { ++klikk; });

        // The flag is atomic because the work function reads it on another thread while the timer
        // writes it on this one.
        std::atomic_bool slutt(false);
        bool provd = false;
        // The work cannot end before this timer sets slutt, so every input below is tried while it
        // is still running.
        QTimer::singleShot(20, this, [&] {
            QTest::mouseClick(knapp, Qt::LeftButton);
            QTest::keyClick(&vindu, Qt::Key_K, Qt::ControlModifier);
            knapp->setFocus();
            QTest::keyClick(knapp, Qt::Key_Space);
            vindu.close();
            provd = true;
            // The work is released only after all four attempts, the mouse click, shortcut, Space
            // press and close.
            slutt = true;
        });
        const bool ferdig = KjorMedFremdrift<bool>(&vindu, QStringLiteral("Kornavik"), QStringLiteral("Arbeider ..."), true,
                                                   [&](const Fremdrift&) {
                                                       while (!slutt)
                                                           std::this_thread::sleep_for(5ms);
                                                       return true;
                                                   });
        QVERIFY(ferdig);
        QVERIFY(provd);
        // The click, the shortcut and the Space press all failed to reach the button, and close
        // left the window visible.
        QCOMPARE(klikk, 0);
        QVERIFY(vindu.isVisible());

        // Once the call has returned, the same click counts.
        QTest::mouseClick(knapp, Qt::LeftButton);
        QCOMPARE(klikk, 1);
    }

    // The dialog itself keeps its input: Avbryt asks the work to stop.
    void dialogensAvbrytVirker()
    {
        QWidget vindu;
        vindu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vindu));
        std::atomic_bool startet(false);
        QTimer klikker;
        klikker.setInterval(50);
        connect(&klikker, &QTimer::timeout, this, [&] {
            // The timer polls until the progress dialog is visible, then clicks the first
            // QPushButton found in it.
            auto* dialog = vindu.findChild<QProgressDialog*>(QStringLiteral("Fremdriftsvindu"));
            if (!dialog || !dialog->isVisible())
                return;
            if (auto* avbryt = dialog->findChild<QPushButton*>())
                QTest::mouseClick(avbryt, Qt::LeftButton);
        });
        klikker.start();
        const bool avbrutt = KjorMedFremdrift<bool>(&vindu, QStringLiteral("Kornavik"), QStringLiteral("Arbeider ..."), true,
                                                    [&](const Fremdrift& f) {
                                                        startet = true;
                                                        // The loop works for at most 400 × 10 ms = 4 s and
                                                        // ends early once cancellation is seen. The result
                                                        // is true only if the click came through.
                                                        for (int i = 0; i < 400 && !f.skalStoppe(); ++i)
                                                            std::this_thread::sleep_for(10ms);
                                                        return f.skalStoppe();
                                                    });
        QVERIFY(startet);
        QVERIFY(avbrutt);
    }
};

QTEST_MAIN(TestFremdriftsvindu)
#include "tst_fremdriftsvindu.moc"
