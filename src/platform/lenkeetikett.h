#pragma once

#include <QLabel>

// A label styled as a link (blue, bold, underlined, hand cursor) that reports a click with the
// left mouse button released over it.
class Lenkeetikett : public QLabel {
    Q_OBJECT

public:
    explicit Lenkeetikett(const QString& tekst = {}, QWidget* parent = nullptr);

signals:
    void klikket();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
