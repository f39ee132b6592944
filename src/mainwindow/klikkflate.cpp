/*
 * Turns a plain widget into a click area: hand cursor, no painted background, no focus, and a
 * signal when a left-button release lands inside it.
 */
#include "mainwindow/klikkflate.h"

#include <QMouseEvent>

Klikkflate::Klikkflate(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Klikkflate::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the rectangle, after dragging off, is not a click; the base class handles
    // it instead.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit klikket();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
