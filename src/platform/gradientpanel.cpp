/*
 * Each setter stores its value and schedules a repaint only when the value changed; paintEvent
 * then draws the fill first and the outline over it, both from the stored colours and the widget's
 * current size.
 */
#include "platform/gradientpanel.h"

#include <QLinearGradient>
#include <QPainter>

GradientPanel::GradientPanel(QWidget* parent)
    : QWidget(parent)
{
}

void GradientPanel::setFarger(const QColor& fra, const QColor& til)
{
    if (fra == m_fra && til == m_til)
        return;
    m_fra = fra;
    m_til = til;
    update();
}

void GradientPanel::setRetning(Qt::Orientation retning)
{
    if (retning == m_retning)
        return;
    m_retning = retning;
    update();
}

void GradientPanel::setKantfarge(const QColor& kant)
{
    if (kant == m_kant)
        return;
    m_kant = kant;
    update();
}

void GradientPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect flate = rect();

    // With both colours invalid no fill is painted, so whatever lies behind the panel shows
    // through.
    if (m_fra.isValid() || m_til.isValid()) {
        // One colour alone paints a flat fill.
        const QColor fra = m_fra.isValid() ? m_fra : m_til;
        const QColor til = m_til.isValid() ? m_til : m_fra;
        const QPointF slutt = m_retning == Qt::Vertical ? QPointF(0, flate.height())
                                                        : QPointF(flate.width(), 0);
        QLinearGradient gradient(QPointF(0, 0), slutt);
        gradient.setColorAt(0.0, fra);
        gradient.setColorAt(1.0, til);
        painter.fillRect(flate, gradient);
    }

    if (m_kant.isValid() && flate.width() > 0 && flate.height() > 0) {
        painter.setPen(m_kant);
        painter.setBrush(Qt::NoBrush);
        // The rectangle is shrunk by one pixel so the one-pixel pen's right and bottom edges land
        // inside the widget: a 100×40 panel is framed from 0,0 to 99,39.
        painter.drawRect(flate.adjusted(0, 0, -1, -1));
    }
}
