#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The check of the company's account number and organisation number, in the first-run wizard
// and on the setup dialog's company page. An account number may be Norwegian or an IBAN (it
// begins with the country's letters). An empty box passes silently; a number with a wrong
// check digit asks "... har feil kontrollsiffer. Vil du bruke det likevel?" (Ja/Nei, Nei the
// default), the account number first. Returns the box the user answered Nei for, so the caller
// can show it and put the focus back there; nullptr when both numbers may be used.
QLineEdit* KontrollerFirmanumre(QWidget* forelder, const QString& tittel, QLineEdit* kontonummer, QLineEdit* orgnr);

// The BIC box beside the account number, in both: 11 characters with room for blanks typed
// between their groups, and the hint that says what it is for.
inline constexpr int BicMaksTegn = 14;
QString BicForklaring();
