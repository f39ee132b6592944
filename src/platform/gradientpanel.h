#pragma once

#include <QColor>
#include <QWidget>

// A plain panel that paints a two-colour linear gradient across its whole area,
// optionally framed by a one-pixel outline. It serves the side bar, the title bar,
// the "Navigasjon" header and the orange highlight of the chosen view. With no
// colours set it paints no fill at all, so an outline alone makes a frame.
class GradientPanel : public QWidget
{
    Q_OBJECT

public:
    explicit GradientPanel(QWidget* parent = nullptr);

    // The gradient runs from `fra` at the top (vertical) or left (horizontal) to `til`.
    void setFarger(const QColor& fra, const QColor& til);
    // Qt::Vertical changes colour from top to bottom, Qt::Horizontal from left to right.
    void setRetning(Qt::Orientation retning);
    // An invalid colour (the default) means no outline.
    void setKantfarge(const QColor& kant);

    QColor fraFarge() const { return m_fra; }
    QColor tilFarge() const { return m_til; }
    Qt::Orientation retning() const { return m_retning; }
    QColor kantfarge() const { return m_kant; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fra;
    QColor m_til;
    QColor m_kant;
    Qt::Orientation m_retning = Qt::Vertical;
};
