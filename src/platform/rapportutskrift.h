#pragma once

#include <QString>

class QPrinter;
struct Rapportsider;

// The two ways laid-out pages leave the program: a PDF file and a printer.
namespace Rapportutskrift {

// Writes every page to `filnavn` as a compressed PDF of the pages' paper size: texts as real
// text in the embedded fonts (searchable and copyable), placed to 0.1 mm. The file is written
// to a temporary file beside it and renamed into place only when it is whole, so a failure
// leaves the old file (or none). Throws std::runtime_error with a Norwegian message.
void skrivPdf(const Rapportsider& sider, const QString& filnavn);
// The same PDF as skrivPdf writes, as bytes (an e-mail's attachment).
QByteArray pdf(const Rapportsider& sider);

// Prints the pages on `skriver` as it is set up (printer, copies, collation, duplex, page
// range...), on the pages' paper size, placed from the paper's corner. Throws
// std::runtime_error with a Norwegian message when the printer cannot be started.
void skrivUt(const Rapportsider& sider, QPrinter& skriver);

} // namespace Rapportutskrift
