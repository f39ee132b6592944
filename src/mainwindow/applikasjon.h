#pragma once

#include <QApplication>

// The application object. Commands run their handlers through KjorKommando, which stops an
// error where the command started. This is only the last line of defence, for a handler that
// does not run through it: the error is shown with its message instead of ending the program.
class TApplikasjon : public QApplication {
    Q_OBJECT

public:
    TApplikasjon(int& argc, char** argv);

    bool notify(QObject* mottaker, QEvent* hendelse) override;
};
