#pragma once

// The program's main window on a lagdata folder, opened as the program opens it: the folder as
// "data/" of a temporary working directory, the window maximized and its start-up run. For the
// benchmarks that measure what the user waits for in the real window (Xvfb with a window manager
// will do; offscreen without a display).

#include "core/tdata.h"
#include "mainwindow/hovedskjerm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

// Unless a platform is chosen, the real window where there is a display, offscreen where not.
inline void velgPlattform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline void ventLitt(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs the window's events until `liste` has been painted and nothing more waits, then waits for
// the X server to have taken what was sent to it.
inline void tilMalt(QAbstractItemView* liste)
{
    class Malevakt : public QObject {
    public:
        bool malt = false;

    protected:
        bool eventFilter(QObject* objekt, QEvent* hendelse) override
        {
            if (hendelse->type() == QEvent::Paint)
                malt = true;
            return QObject::eventFilter(objekt, hendelse);
        }
    } vakt;
    liste->viewport()->installEventFilter(&vakt);
    QElapsedTimer frist;
    frist.start();
    while (!vakt.malt && frist.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
    liste->viewport()->removeEventFilter(&vakt);
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* x = x11->connection();
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }
}

class Programvindu {
public:
    explicit Programvindu(const QString& mappe)
    {
        const QString absolutt = QDir(mappe).absolutePath();
        if (!QFile::link(absolutt, m_arbeid.path() + QStringLiteral("/data")) || !QDir::setCurrent(m_arbeid.path())) {
            std::fprintf(stderr, "kunne ikke lenke til %s\n", qPrintable(absolutt));
            return;
        }
        vindu.showMaximized();
        ventLitt(1000);
        m_ok = !vindu.bareGjenoppretting() && vindu.visning() == THovedSkjerm::Visning::Kunder;
        if (!m_ok)
            std::fprintf(stderr, "programmet startet ikke på %s\n", qPrintable(absolutt));
    }
    bool ok() const { return m_ok; }

private:
    QTemporaryDir m_arbeid;
    bool m_ok = false;

public:
    TData data;
    THovedSkjerm vindu { data };
};
