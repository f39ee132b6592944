#pragma once

#include <QColor>
#include <QSize>

class QIcon;
class QLabel;
class QString;
class QToolBar;
class QWidget;

// The program's look in one place: the colours of the main window's side bar, title
// bar and highlight, the size of toolbar buttons and icons, and small helpers that
// give widgets the office-like appearance shared by every window.
namespace Stil {

// Side bar, title bar: a vertical gradient between these two.
constexpr QColor SidestolpeFra{0x75, 0xA6, 0xF1};
constexpr QColor SidestolpeTil{0x00, 0x35, 0x91};

// The "Navigasjon" header of the side bar: a slightly deeper blue than the bar behind it,
// so the header stands out from it.
constexpr QColor NavigasjonFra{0x4F, 0x86, 0xDC};
constexpr QColor NavigasjonTil{0x1B, 0x4C, 0xA8};

// Highlight of the chosen view: an outline one pixel outside the clickable area,
// an upper gradient over its top `MerkeOvreHoyde` pixels and a lower one below.
constexpr QColor MerkeKant{0x65, 0x93, 0xCF};
constexpr QColor MerkeOvreFra{0xFF, 0xD9, 0xAA};
constexpr QColor MerkeOvreTil{0xFF, 0xBA, 0x6E};
constexpr QColor MerkeNedreFra{0xFF, 0xAB, 0x3F};
constexpr QColor MerkeNedreTil{0xFE, 0xE1, 0x7A};
constexpr int MerkeOvreHoyde = 13;

// Labels that act as links (web site, data folder).
constexpr QColor Lenkefarge{0x00, 0x00, 0xFF};

constexpr int SidestolpeBredde = 169;
constexpr int ToppBarHoyde = 35;
constexpr QSize VerktoyknappStorrelse{40, 40};
constexpr QSize IkonStorrelse{32, 32};
constexpr QSize MenyIkonStorrelse{16, 16};

// Fixed toolbar (not movable, not floatable, no context menu to hide or customise it)
// with 40 by 40 buttons showing 32 pixel icons, in a soft office-like style.
void brukVerktoylinjeStil(QToolBar* verktoylinje);

// The icon of the program's resources by its base name ("ny", "kunde", ...): the
// 32 pixel picture, together with the 16 pixel one for menus where there is one.
// An unknown name gives a null icon.
QIcon ikon(const QString& navn);

// Blue, bold, underlined text with a hand cursor.
void gjorTilLenke(QLabel* etikett);

// White background, as the main window and the program's dialogs have.
void settHvitBakgrunn(QWidget* widget);

} // namespace Stil
