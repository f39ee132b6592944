#pragma once

#include <QString>

#include <functional>

class QPrinter;
class Rapport;
struct Rapportsider;

// The two ways laid-out pages leave the program: a PDF file and a printer.
namespace Rapportutskrift {

// Writes every page to `filnavn` as a compressed PDF of the pages' paper size: texts as real
// text in the embedded fonts (searchable and copyable), placed to 0.1 mm. The file is written
// to a temporary file beside it and renamed into place only when it is whole, so a failure
// leaves the old file (or none). Throws std::runtime_error with a Norwegian message.
void skrivPdf(const Rapportsider& sider, const QString& filnavn);
// The same for a report generated while it is written: each page goes to the file as soon as it
// is laid out and is then let go, so a report of any length is written in the memory of a page.
// Errors of the generation (the rows' reading) reach the caller; the old file stays then too.
void skrivPdf(Rapport& rapport, const QString& filnavn);
// The same PDF as skrivPdf writes, as bytes (an e-mail's attachment).
QByteArray pdf(const Rapportsider& sider);
QByteArray pdf(Rapport& rapport);

// Prints the pages on `skriver` as it is set up (printer, copies, collation, duplex, page
// range...), on the pages' paper size, placed from the paper's corner. Throws
// std::runtime_error with a Norwegian message when the printer cannot be started, and when the
// print system (CUPS) refuses the job (a queue that takes no jobs, or has too many).
void skrivUt(const Rapportsider& sider, QPrinter& skriver);
// The same for a report generated while it prints, a page at a time.
void skrivUt(Rapport& rapport, QPrinter& skriver, const std::function<void(int prosent)>& fremdrift = {});

} // namespace Rapportutskrift
