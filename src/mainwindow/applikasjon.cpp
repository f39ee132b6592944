#include "mainwindow/applikasjon.h"

#include "platform/meldinger.h"

#include <exception>

TApplikasjon::TApplikasjon(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TApplikasjon::notify(QObject* mottaker, QEvent* hendelse)
{
    try {
        return QApplication::notify(mottaker, hendelse);
    } catch (const std::exception& feil) {
        // The cursor of an interrupted command must not stay an hourglass.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        Meldinger::visUnntak(activeWindow(), feil);
    }
    return false;
}
