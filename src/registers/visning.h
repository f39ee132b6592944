#pragma once

#include <functional>

class QDialog;

// How a register command shows its dialog and gets its result (QDialog::Accepted or
// Rejected). The program runs the dialog modally; a test fills its controls and presses its
// buttons instead.
using Visning = std::function<int(QDialog&)>;

int visModalt(QDialog& dialog);
