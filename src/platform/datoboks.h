#pragma once

#include <QDateEdit>

// A date box "dd.mm.yyyy" with a calendar to drop down, that takes a date typed the way people
// write it. A plain QDateEdit moves on to the next part by itself once two digits of the day are
// typed, and then takes the "." the user types next as a second step, so "01.01.2021" lands in
// the wrong parts. Here a separator right after such a step is taken as already done.
class Datoboks : public QDateEdit {
public:
    explicit Datoboks(QWidget* forelder = nullptr);

protected:
    void keyPressEvent(QKeyEvent* hendelse) override;
    void focusInEvent(QFocusEvent* hendelse) override;

private:
    bool m_flyttetAvSegSelv = false;
};
