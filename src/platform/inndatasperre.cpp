/*
 * While an instance lives it is an application-wide event filter (installed in the constructor,
 * removed in the destructor), and eventFilter swallows input and close events for every receiver
 * outside the exempt widget.
 */
#include "platform/inndatasperre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

Inndatasperre::Inndatasperre(QWidget* unntatt)
    : m_unntatt(unntatt)
{
    QCoreApplication::instance()->installEventFilter(this);
}

Inndatasperre::~Inndatasperre()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool Inndatasperre::eventFilter(QObject* mottaker, QEvent* hendelse)
{
    switch (hendelse->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(mottaker);
    // Once the exempt widget is destroyed the QPointer reads null, and every widget is blocked.
    if (widget && m_unntatt && (widget == m_unntatt || m_unntatt->isAncestorOf(widget)))
        return false;
    // A window's closing is refused, not merely unheard: a close event is accepted unless refused.
    hendelse->ignore();
    return true;
}
