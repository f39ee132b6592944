#pragma once

#include <QString>
#include <QStringView>

// Characters counted as the user and the table engine count them. A QString counts UTF-16
// units, so an emoji is two of them and cutting by them can leave half a character behind,
// which becomes "?" when the text is stored.
namespace Tegntelling {

// The number of characters: a character outside the basic plane (an emoji) counts as one.
qsizetype antall(QStringView tekst);

// `tekst` cut to at most `maks` characters, never through a character and never through what
// the reader sees as one (a letter with its combining accent, an emoji sequence): such a
// sign either stays whole or goes whole.
QString forste(const QString& tekst, qsizetype maks);

} // namespace Tegntelling
