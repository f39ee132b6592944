#pragma once

#include <functional>

class QDialog;

// How a command shows one of its modal dialogs and gets its result (QDialog::Accepted or
// Rejected). The program runs the dialog's exec(); a test passes a function that fills the
// dialog, calls its handlers and returns a result, so that nothing waits for a user.
using Modalvisning = std::function<int(QDialog&)>;

// vis(dialog) when a function is given, otherwise dialog.exec().
int VisModalt(QDialog& dialog, const Modalvisning& vis = {});
