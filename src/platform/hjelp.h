#pragma once

#include <QList>
#include <QString>
#include <functional>

class QUrl;

// Help, calculator and the shell's "open" action. Help is "Hjelp.chm" in the working
// directory when that file is there, handed to whatever viewer the desktop has for it;
// otherwise the HTML page written for the window's help context, which ships inside
// the program and is shown in the program's own help window (Hjelpevindu).
namespace Hjelp {

// Help contexts of the program's windows.
constexpr int KontekstFirmaveiviser = 1020;
constexpr int KontekstForhandsvisning = 1036;
constexpr int KontekstSelger = 1060;
constexpr int KontekstHovedvindu = 1070;
constexpr int KontekstKunde = 1080;
constexpr int KontekstVare = 1090;
constexpr int KontekstOrdre = 1100;
constexpr int KontekstOppsett = 1140;
// Taking a backup and restoring one: the reminder at closing and the restore dialog.
constexpr int KontekstSikkerhetskopi = 1150;
// Payments: typed by hand, the KID setting and the bank's OCR file.
constexpr int KontekstInnbetalinger = 1160;
constexpr int KontekstEpost = 1170;
// Reminders and inkassovarsel: the reminder list and the setup's page "Purring".
constexpr int KontekstPurring = 1180;

// The contexts for which a help page ships with the program.
QList<int> kontekster();

// Help for one window (F1). An unknown context opens the table of contents.
// False when nothing could be opened.
bool visHjelp(int kontekst);

// The help as a whole (the "Hjelp..." menu entries): "Hjelp.chm" or the table of contents.
bool visHjelpFil();

// The address that visHjelp(kontekst) opens: "Hjelp.chm" as a file, or the page inside the
// program ("qrc:/help/1080.html").
QUrl hjelpAdresse(int kontekst);

// The desktop's calculator: the first of gnome-calculator, kcalc, mate-calc, galculator
// and xcalc found on the PATH; an empty text when there is none.
QString finnKalkulator();

// Starts that calculator on its own, outside the program. False when none was found or
// it would not start; the caller tells the user.
bool startKalkulator();

// Opens a folder in the desktop's file manager.
bool apneMappe(const QString& sti);

// Opens a web address in the desktop's browser.
bool apneNettsted(const QUrl& adresse);

// Everything above opens through this function. Unless it is replaced, a page inside the
// program opens in the help window and any other address through QDesktopServices::openUrl.
// Tests replace it to see the address instead; an empty function restores the default.
using Apner = std::function<bool(const QUrl&)>;
void settApner(Apner apner);

} // namespace Hjelp
