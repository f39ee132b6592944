#pragma once

#include <QDialog>
#include <QUrl>

class QPushButton;
class QTextBrowser;

// The help pages that ship inside the program, read in a window of the program's own: nothing
// outside it (a browser, a viewer that may be missing) is needed to read them. The pages link
// to each other and to their style sheet by relative names, which resolve inside the resources.
class Hjelpevindu : public QDialog {
    Q_OBJECT

public:
    // The page's address inside the resources ("qrc:/help/1080.html").
    static QUrl adresse(const QString& filnavn);

    // Shows `side` in the help window of the window the user is in, made for it unless one is
    // open there already, and brings it forward. A window opened from a dialog belongs to the
    // dialog, so that the dialog's modality leaves it usable, and goes when the dialog goes.
    static Hjelpevindu* vis(const QUrl& side);

    explicit Hjelpevindu(QWidget* forelder = nullptr);

    QUrl side() const;
    void visSide(const QUrl& side);

    QTextBrowser* Sider;
    QPushButton* Tilbake;
    QPushButton* Fremover;
    QPushButton* Innhold;
    QPushButton* Lukk;
};
