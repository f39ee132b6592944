#pragma once

// The real printer of the tests: a CUPS queue that writes each job as a PDF file through
// cups-pdf, made by scripts/testskriver.sh before the tests run.

#include <QPrinterInfo>
#include <QString>

inline QString TestskriverNavn()
{
    return QStringLiteral("KornavikTest");
}

// True when the queue is installed as the program sees printers.
inline bool TestskriverFinnes()
{
    return QPrinterInfo::availablePrinterNames().contains(TestskriverNavn());
}

inline const char* TestskriverMangler()
{
    return "Skriverkøen KornavikTest finnes ikke: kjør scripts/testskriver.sh (scripts/test.sh gjør det)";
}
