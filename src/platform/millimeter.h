#pragma once

#include <QtGlobal>

// Millimetres in an inch: reports are laid out in millimetres, and devices count their dots per
// inch.
inline constexpr qreal MmPerTomme = 25.4;
