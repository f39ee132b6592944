#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// Kornavik run from a script: a document written as PDF without a window. Widget-free; main()
// hands over to KommandolinjeMain before any window exists when the arguments ask for it.
//
//   kornavik --pdf FIL.pdf --faktura NR [--blankett 0|1|2]
//   kornavik --ehf FIL.xml --faktura NR
//   kornavik --pdf FIL.pdf --ordre NR
//   kornavik --pdf FIL.pdf --rapport NAVN [--fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ]
//   kornavik --ocr FIL   (the bank's OCR file read and its payments booked)
//   kornavik --epost --faktura NR [--til ADRESSE] [--igjen]   (the invoice sent by e-mail)
//   kornavik --help
//   kornavik --version
struct Kommandolinje {
    enum class Oppgave {
        Vindu,   // none of our options: the program starts as usual
        Hjelp,   // --help
        Versjon, // --version
        Faktura, // invoice or credit note `nummer` (its invoice number)
        Ordre,   // order `nummer` (its order number), in order mode
        Listerapport, // the list report `rapport` by its catalogue name; the period `fra` to
                      // `til` for the Fakturajournal only
        Ocr,     // the bank's OCR file `ocr` read and booked
        Epost,   // invoice `nummer` sent by e-mail to `adresse` (empty: the customer's own)
        Feil,    // the arguments are wrong: `feil` says how
    };

    Oppgave oppgave = Oppgave::Vindu;
    QString pdf;
    QString ehf; // the electronic invoice to write instead of a PDF (Faktura only)
    QString ocr; // the bank's OCR file to read
    QString adresse; // --til of --epost
    bool igjen = false; // --igjen: an invoice already sent may be sent again
    int nummer = 0;
    QString rapport;
    QDate fra;
    QDate til;
    // The form kind asked for; without it "Blankett" of Faktura.ini decides.
    std::optional<int> blankett;
    QString feil;
};

// Reads the arguments after the program's name.
Kommandolinje TolkKommandolinje(const QStringList& argumenter);

// True when the arguments name one of the options above, so that the program must run without
// its window (and before QApplication exists, so it can choose the platform).
bool ErKommandolinje(int argc, char* argv[]);

QString Hjelpetekst();

// The one line --version prints: the program's name and version.
QString Versjonstekst();

// Runs a Faktura, Ordre or Listerapport task on the data folder start-up would choose: writes
// the PDF (or for --ehf the electronic invoice) whole or not at all. Returns the exit status, 0 on success with nothing written to
// `feil`, 1 with one line in `feil` otherwise. Needs a QGuiApplication.
// An Epost task sends the invoice through the mail server of the settings, the password from the
// desktop's secret store, records the sending and writes one line saying so to `ut`; an invoice
// sent before is refused unless `igjen`.
// An Ocr task books the whole file or nothing, under the data folder's lock (a window open on the
// folder refuses it), and writes its one-line summary to `ut`.
int KjorKommandolinje(const Kommandolinje& kommando, QTextStream& feil, QTextStream* ut = nullptr);

// The whole process for a command line: the offscreen platform unless one is chosen, the
// application object, the arguments, the task. Returns the exit status.
int KommandolinjeMain(int argc, char* argv[]);
