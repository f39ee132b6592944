#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// How a command shows one of its modal dialogs and asks for a file. The program runs the
// dialog's exec() and the system's file dialogs; a test passes functions that fill the dialog,
// call its handlers and return a result, or that return a chosen path, so nothing waits for a
// user.
using DialogVisning = std::function<int(QDialog&)>;
using Filvelger = std::function<QString(QWidget* forelder)>;

// visning(dialog) when a function is given, otherwise dialog.exec().
int VisModalt(QDialog& dialog, const DialogVisning& visning);
