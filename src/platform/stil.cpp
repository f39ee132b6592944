#include "platform/stil.h"

#include <QFile>
#include <QIcon>
#include <QIconEngine>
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

// The pictures of an icon are read when it is first drawn or measured: most of the window's
// toolbars and every menu are hidden at start, and reading every picture up front was a
// noticeable part of the start. Everything is then answered by the icon as read.
class SenIkonmotor : public QIconEngine {
public:
    SenIkonmotor(QString stor, QString liten)
        : m_stor(std::move(stor))
        , m_liten(std::move(liten))
    {
    }

    void paint(QPainter* maler, const QRect& flate, QIcon::Mode modus, QIcon::State tilstand) override
    {
        ikon().paint(maler, flate, Qt::AlignCenter, modus, tilstand);
    }
    QPixmap pixmap(const QSize& storrelse, QIcon::Mode modus, QIcon::State tilstand) override
    {
        return ikon().pixmap(storrelse, modus, tilstand);
    }
    QPixmap scaledPixmap(const QSize& storrelse, QIcon::Mode modus, QIcon::State tilstand, qreal skala) override
    {
        return ikon().pixmap(storrelse, skala, modus, tilstand);
    }
    QSize actualSize(const QSize& storrelse, QIcon::Mode modus, QIcon::State tilstand) override
    {
        return ikon().actualSize(storrelse, modus, tilstand);
    }
    QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State tilstand) override
    {
        return ikon().availableSizes(modus, tilstand);
    }
    bool isNull() override { return ikon().isNull(); }
    QString key() const override { return QStringLiteral("SenIkonmotor"); }
    QIconEngine* clone() const override { return new SenIkonmotor(*this); }

private:
    const QIcon& ikon()
    {
        if (!m_lest) {
            m_lest = true;
            m_ikon.addFile(m_stor, IkonStorrelse);
            if (!m_liten.isEmpty())
                m_ikon.addFile(m_liten, MenyIkonStorrelse);
        }
        return m_ikon;
    }

    QString m_stor;
    QString m_liten;
    bool m_lest = false;
    QIcon m_ikon;
};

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
    const QString stor = QStringLiteral(":/icons/%1.png").arg(navn);
    if (!QFile::exists(stor))
        return {};
    const QString liten = QStringLiteral(":/icons/16/%1.png").arg(navn);
    // QIcon owns the engine it is given.
    return QIcon(new SenIkonmotor(stor, QFile::exists(liten) ? liten : QString()));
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
