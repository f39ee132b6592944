#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a command asks for a file: the system's file dialog, or in a test a function that
// returns the chosen path (empty for none) without showing anything.
using Filvelger = std::function<QString(QWidget* forelder)>;
