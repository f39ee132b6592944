#pragma once

#include <QString>

class QFontMetrics;

// A path that fits `bredde` pixels: whole when it fits, otherwise with folder parts from the
// left (after the first) replaced by "...", so the file name and the start stay readable.
// A path whose file name alone is too wide is elided at its end.
QString KortetSti(const QString& sti, const QFontMetrics& metrikk, int bredde);
