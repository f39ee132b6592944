#pragma once

#include <QString>

// The preview window's small rules, without widgets.
namespace Forhandsvisningsregler {

constexpr int MinsteZoom = 30;
constexpr int StorsteZoom = 500;
constexpr int Zoomsteg = 20;

// Zoom in and out by one step, in percent, kept within 30 and 500.
int zoomInn(int zoom);
int zoomUt(int zoom);

// "Side 3  av 12": the page and the count (1 when there are no pages), two blanks before "av".
QString sidestatus(int side, int antall);

// The page that "Gå til side" goes to for the text typed: the whole number of its leading
// digits (leading blanks skipped; no digits count as 0), or page 1 when that number is below 1
// or above `antall`.
int valgtSide(const QString& tekst, int antall);

} // namespace Forhandsvisningsregler
