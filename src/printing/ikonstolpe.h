#pragma once

#include "platform/gradientpanel.h"

class QString;

// The decorative strip down the left edge of the printing dialogs: the side bar's blue gradient
// with one of the program's icons at its top.
class Ikonstolpe : public GradientPanel {
    Q_OBJECT

public:
    // `ikon` is the base name of a program icon ("skrivut", "rapport").
    explicit Ikonstolpe(const QString& ikon, QWidget* forelder = nullptr);
};
