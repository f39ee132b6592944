#include "platform/stil.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QToolBar>

namespace Stil {

namespace {

// Style sheets give a tool button 3 pixels more than its icon before padding and border
// are added, so 32 + 3 + (1 + 2) padding + 2 * 1 border makes the 40 pixel button.
const char* const VerktoylinjeArk = R"(
QToolBar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FAFCFF, stop:1 #DDE8F8);
    border: none;
    border-bottom: 1px solid #A9C2E6;
    padding: 2px;
    spacing: 2px;
}
QToolBar::separator {
    background: #A9C2E6;
    width: 1px;
    margin: 6px 4px;
}
QToolButton {
    border: 1px solid transparent;
    border-radius: 3px;
    padding: 1px 2px 2px 1px;
    background: transparent;
}
QToolButton:hover {
    border-color: #DDB15C;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFF7DC, stop:1 #FFDC8C);
}
QToolButton:pressed, QToolButton:checked {
    border-color: #C2862F;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFC77A, stop:1 #FFA94A);
}
)";

} // namespace

void brukVerktoylinjeStil(QToolBar* verktoylinje)
{
    if (!verktoylinje)
        return;
    verktoylinje->setMovable(false);
    verktoylinje->setFloatable(false);
    verktoylinje->setContextMenuPolicy(Qt::PreventContextMenu);
    verktoylinje->toggleViewAction()->setVisible(false);
    verktoylinje->setIconSize(IkonStorrelse);
    verktoylinje->setToolButtonStyle(Qt::ToolButtonIconOnly);
    verktoylinje->setStyleSheet(QString::fromLatin1(VerktoylinjeArk));
}

QIcon ikon(const QString& navn)
{
    QIcon resultat;
    const QString stor = QStringLiteral(":/icons/%1.png").arg(navn);
    if (!QFile::exists(stor))
        return resultat;
    resultat.addFile(stor, IkonStorrelse);
    const QString liten = QStringLiteral(":/icons/16/%1.png").arg(navn);
    if (QFile::exists(liten))
        resultat.addFile(liten, MenyIkonStorrelse);
    return resultat;
}

void gjorTilLenke(QLabel* etikett)
{
    if (!etikett)
        return;
    QFont skrift = etikett->font();
    skrift.setBold(true);
    skrift.setUnderline(true);
    etikett->setFont(skrift);
    QPalette palett = etikett->palette();
    palett.setColor(QPalette::WindowText, Lenkefarge);
    etikett->setPalette(palett);
    etikett->setCursor(Qt::PointingHandCursor);
}

void settHvitBakgrunn(QWidget* widget)
{
    if (!widget)
        return;
    QPalette palett = widget->palette();
    palett.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palett);
    widget->setAutoFillBackground(true);
}

} // namespace Stil
