/*
 * vis picks the window that is to own the help, reuses a visible help window of that owner or
 * makes one, then loads the page. The constructor wires the buttons to the text browser, so that
 * Tilbake and Fremover follow its history and the window title follows the page's own title.
 */
#include "platform/hjelpevindu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString Innholdsside = QStringLiteral("index.html");

} // namespace

QUrl Hjelpevindu::adresse(const QString& filnavn)
{
    return QUrl(QStringLiteral("qrc:/help/") + filnavn);
}

Hjelpevindu* Hjelpevindu::vis(const QUrl& side)
{
    // A modal dialog goes before the active window, so help asked for from a dialog belongs to
    // that dialog.
    QWidget* eier = QApplication::activeModalWidget();
    if (!eier)
        eier = QApplication::activeWindow();
    // When the user is already in a help window, the new page is shown there instead of in a
    // second one.
    auto* vindu = qobject_cast<Hjelpevindu*>(eier);
    if (!vindu) {
        // A closed window waits hidden for its deletion: it is never taken up again.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* apent = qobject_cast<Hjelpevindu*>(w);
            // Matching on the parent keeps one help window per owner: the main window and a dialog
            // each keep their own.
            if (apent && apent->isVisible() && apent->parentWidget() == eier)
                vindu = apent;
        }
    }
    if (!vindu)
        vindu = new Hjelpevindu(eier);
    vindu->visSide(side);
    vindu->show();
    vindu->raise();
    vindu->activateWindow();
    return vindu;
}

Hjelpevindu::Hjelpevindu(QWidget* forelder)
    : QDialog(forelder)
    , Sider(new QTextBrowser(this))
    , Tilbake(new QPushButton(QStringLiteral("<  &Tilbake"), this))
    , Fremover(new QPushButton(QStringLiteral("&Fremover  >"), this))
    , Innhold(new QPushButton(QStringLiteral("&Innhold"), this))
    , Lukk(new QPushButton(QStringLiteral("&Lukk"), this))
{
    setObjectName(QStringLiteral("Hjelpevindu"));
    setWindowTitle(QStringLiteral("Hjelp"));
    // Closing deletes the window, which is why vis looks only among visible ones.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A window to read beside the one it explains: it can be resized and minimised like one.
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);

    Sider->setObjectName(QStringLiteral("Sider"));
    // Every link leads to another page of the help; nothing is handed to the desktop.
    Sider->setOpenExternalLinks(false);
    Sider->setOpenLinks(true);
    Sider->setSearchPaths({ QStringLiteral(":/help") });
    for (QPushButton* knapp : { Tilbake, Fremover, Innhold, Lukk })
        knapp->setAutoDefault(false);
    // Disabled until the browser reports history to move through; the signals connected below keep
    // them in step.
    Tilbake->setEnabled(false);
    Fremover->setEnabled(false);

    auto* knapper = new QHBoxLayout;
    knapper->addWidget(Tilbake);
    knapper->addWidget(Fremover);
    knapper->addWidget(Innhold);
    knapper->addStretch();
    knapper->addWidget(Lukk);
    auto* oppsett = new QVBoxLayout(this);
    oppsett->addLayout(knapper);
    oppsett->addWidget(Sider, 1);

    connect(Tilbake, &QPushButton::clicked, Sider, &QTextBrowser::backward);
    connect(Fremover, &QPushButton::clicked, Sider, &QTextBrowser::forward);
    connect(Innhold, &QPushButton::clicked, this, [this] { visSide(adresse(Innholdsside)); });
    connect(Lukk, &QPushButton::clicked, this, &QDialog::close);
    connect(Sider, &QTextBrowser::backwardAvailable, Tilbake, &QPushButton::setEnabled);
    connect(Sider, &QTextBrowser::forwardAvailable, Fremover, &QPushButton::setEnabled);
    connect(Sider, &QTextBrowser::sourceChanged, this, [this] {
        const QString tittel = Sider->documentTitle();
        // A page without a title leaves the window called "Hjelp".
        setWindowTitle(tittel.isEmpty() ? QStringLiteral("Hjelp") : tittel);
    });
    resize(760, 640);
}

QUrl Hjelpevindu::side() const
{
    return Sider->source();
}

void Hjelpevindu::visSide(const QUrl& side)
{
    // Asking for the page already shown leaves the browser untouched.
    if (Sider->source() != side)
        Sider->setSource(side);
}
