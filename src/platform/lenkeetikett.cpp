/*
 * A plain-text QLabel drawn as a link that emits klikket on a left-button release inside it,
 * passing every other release to QLabel.
 */
#include "platform/lenkeetikett.h"

#include "platform/stil.h"

#include <QMouseEvent>

Lenkeetikett::Lenkeetikett(const QString& tekst, QWidget* parent)
    : QLabel(tekst, parent)
{
    setTextFormat(Qt::PlainText);
    Stil::gjorTilLenke(this);
}

void Lenkeetikett::mouseReleaseEvent(QMouseEvent* event)
{
    // A press on the label released outside it is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit klikket();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}
