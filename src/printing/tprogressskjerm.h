#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

// The small window that shows how far a long report has come while it is generated:
// borderless, always on top, centred on the screen. One instance serves the whole program.
class TProgressSkjerm : public QFrame {
    Q_OBJECT

public:
    // The shared window, made when first asked for; it lives until the program ends.
    static TProgressSkjerm& felles();

    // Below 100: the hourglass, "Genererer rapport..." and the bar at `prosent`, the window shown
    // and painted at once. 100 or more: the window hidden and the cursor restored.
    void visFremdrift(int prosent);

    QLabel* Tekst;
    QProgressBar* Progress;

private:
    TProgressSkjerm();

    bool m_venter = false;
};
