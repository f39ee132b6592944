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

// The name of the file that "Lagre som PDF" proposes: a document's name ("Faktura 5001") with
// "-" for its blanks ("Faktura-5001.pdf"), or without one the report's title as it reads
// ("Kundeliste.pdf"). A character that no file name on Windows or Linux may hold becomes "-",
// and blanks and dots at either end are dropped (a leading dot would hide the file). Empty when
// neither gives a name.
QString pdfFilnavn(const QString& dokumentnavn, const QString& tittel);

// The folder that "Lagre som PDF" opens in: the one last saved to when it still exists, else
// the documents folder, else the home folder.
QString pdfMappe(const QString& sistBrukt, const QString& dokumentmappe, const QString& hjemmemappe);

} // namespace Forhandsvisningsregler
