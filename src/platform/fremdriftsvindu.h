#pragma once

#include "platform/fremdrift.h"
#include "platform/inndatasperre.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <exception>
#include <optional>

// Runs `arbeid` on a thread of its own while a progress dialog, modal to `eier`'s window, shows
// `tekst` and the percentage the work reports; the window behind it keeps repainting. With
// `kanAvbrytes` the dialog has Avbryt (and Esc), which asks the work to stop (Fremdrift::avbryt)
// and says that it is stopping; the work decides when it has. Returns the work's result once it
// has ended; an exception of the work reaches the caller here, on this thread. The work must not
// touch widgets or anything else of this thread.
template <class T, class Arbeid>
T KjorMedFremdrift(QWidget* eier, const QString& tittel, const QString& tekst, bool kanAvbrytes, Arbeid arbeid)
{
    std::atomic_bool avbryt(false);
    // Until the work reports its first percentage the bar only shows that something is at work:
    // work that says nothing of how far it has come (the index build) shows no 0 % for its
    // whole length.
    std::atomic_int prosent(-1);
    Fremdrift fremdrift;
    fremdrift.meld = [&prosent](int p) { prosent = p; };
    fremdrift.avbryt = &avbryt;

    QProgressDialog dialog(tekst, QStringLiteral("Avbryt"), 0, 100, eier);
    dialog.setObjectName(QStringLiteral("Fremdriftsvindu"));
    dialog.setWindowTitle(tittel);
    // Wide enough for its title and a label of some words.
    dialog.setMinimumWidth(380);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Work that is over at once shows no dialog at all.
    dialog.setMinimumDuration(400);
    if (!kanAvbrytes)
        dialog.setCancelButton(nullptr);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        if (!kanAvbrytes)
            return;
        avbryt = true;
        dialog.setLabelText(QStringLiteral("Avbryter ..."));
    });
    QTimer takt;
    takt.setInterval(100);
    QObject::connect(&takt, &QTimer::timeout, &dialog, [&] {
        const int p = prosent.load();
        if (p < 0)
            return;
        if (dialog.maximum() == 0)
            dialog.setRange(0, 100);
        dialog.setValue(p);
    });
    takt.start();
    dialog.setRange(0, 0);
    dialog.setValue(0);

    // The windows take no input but the dialog's until the work is over, also before the dialog
    // shows.
    const Inndatasperre sperre(&dialog);

    std::optional<T> resultat;
    std::exception_ptr unntak;
    QFutureWatcher<void> vakt;
    QEventLoop lokke;
    QObject::connect(&vakt, &QFutureWatcher<void>::finished, &lokke, &QEventLoop::quit);
    vakt.setFuture(QtConcurrent::run([&] {
        try {
            resultat.emplace(arbeid(fremdrift));
        } catch (...) {
            unntak = std::current_exception();
        }
    }));
    if (!vakt.isFinished())
        lokke.exec(QEventLoop::AllEvents);
    vakt.waitForFinished();
    if (unntak)
        std::rethrow_exception(unntak);
    return std::move(*resultat);
}
