#pragma once

#include <QWidget>

// A transparent area of the side bar that reacts to the mouse: a hand cursor over it, and a
// click when the left button is released inside it.
class Klikkflate : public QWidget {
    Q_OBJECT

public:
    explicit Klikkflate(QWidget* parent = nullptr);

signals:
    void klikket();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
