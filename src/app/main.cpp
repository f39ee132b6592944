#include "core/tdata.h"
#include "mainwindow/hovedskjerm.h"
#include "mainwindow/kommandolinje.h"
#include "core/tilstand.h"
#include "core/versjon.h"
#include "core/oppstart.h"
#include "platform/enkeltkopi.h"
#include "platform/meldinger.h"
#include "platform/qtoversettelse.h"
#include "setup/systemkommandoer.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

int main(int argc, char* argv[])
{
    // Scripts get their PDF without a window, before anything of the window exists.
    if (ErKommandolinje(argc, argv))
        return KommandolinjeMain(argc, argv);

    QApplication app(argc, argv);
    // No display name: the platform would append it to every window caption, and the captions
    // are the program's own texts exactly.
    QApplication::setApplicationName(QStringLiteral("Kornavik"));
    QApplication::setApplicationVersion(QLatin1String(Versjon::Nummer));
    // Matches the installed desktop entry, so that the desktop groups the window under its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kornavik"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kornavik.png")));
    // Amounts and dates are written by the program's own text forms, whatever the regional
    // settings; the locale only names months and days in the date pickers.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    // Qt's own dialogs and menus in Norwegian, before the first window exists.
    Qtoversettelse::installer();

    // One copy per data folder: a second start on the same folder writes nothing, and can only
    // bring the first copy's window forward.
    Enkeltkopi enkeltkopi(ForventetDatakatalog());
    if (!enkeltkopi.ta()) {
        if (Meldinger::sporJaNei(nullptr, QStringLiteral("Kornavik"),
                                 enkeltkopi.opptattMelding()
                                     + QStringLiteral("\n\nVil du hente fram vinduet som er åpent? Denne starten "
                                                      "avsluttes uansett.")))
            enkeltkopi.vekkDenAndre();
        return 0;
    }

    // The run's one data module, handed to the window, which touches no data until its first
    // showing runs the start-up procedure; made first, so that it outlives the window.
    TData data;
    THovedSkjerm hovedskjerm(data);
    hovedskjerm.settForsteKjoring([&] { Systemkommandoer::opprettKlient(&hovedskjerm, data); });
    hovedskjerm.settSisteKopiTekst([&data] { return SisteSikkerhetskopiTekst(data.tilstand().Datakatalog); });
    QObject::connect(&enkeltkopi, &Enkeltkopi::vekket, &hovedskjerm, [&hovedskjerm] {
        hovedskjerm.setWindowState((hovedskjerm.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        hovedskjerm.raise();
        hovedskjerm.activateWindow();
    });
    hovedskjerm.showMaximized();
    return QApplication::exec();
}
