#pragma once

// Turning the bytes of a text file from Windows into text, whichever of the usual encodings it
// was written in.

#include <QByteArray>
#include <QString>

namespace Tekstkoding {

// UTF-8 (with or without BOM), UTF-16 with BOM; bytes that are not valid UTF-8 are read as
// Windows-1252, the code page of Norwegian Windows, so "æøå" from an old file survive.
QString dekod(const QByteArray& bytes);

// Windows-1252 to text; the five bytes the code page leaves undefined become the control
// characters of the same number, as Windows does.
QString fraWindows1252(const QByteArray& bytes);

} // namespace Tekstkoding
