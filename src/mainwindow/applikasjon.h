#pragma once

#include <QApplication>

// The application object. An error that no command catches (an engine error, a failed
// calculation) is shown to the user with its message and ends only the command it broke,
// instead of ending the program.
class TApplikasjon : public QApplication {
    Q_OBJECT

public:
    TApplikasjon(int& argc, char** argv);

    bool notify(QObject* mottaker, QEvent* hendelse) override;
};
