#pragma once

// Header-only: where Tab goes from a box in the setup dialogs, passing over the labels and
// other widgets that take no focus.

#include <QWidget>

inline QWidget* nesteTabstopp(QWidget* fra)
{
    for (QWidget* w = fra->nextInFocusChain(); w && w != fra; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
            return w;
    return nullptr;
}
