#pragma once

#include <cups/cups.h>

#include <QString>

// The few calls of libcups that read the print scheduler's answer to a job, loaded the first time
// something is printed instead of with the program: linked, libcups and the libraries it needs
// are loaded and bound at every start. Qt's own printing loads the same library when it prints,
// so this finds it already there.
struct Cupsbibliotek {
    decltype(&cupsGetJobs2) getJobs2 = nullptr;
    decltype(&cupsFreeJobs) freeJobs = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    // The library, loaded once; nullptr when it cannot be loaded, and then `feil`, when given,
    // says why in Norwegian.
    static const Cupsbibliotek* hent(QString* feil = nullptr);
};
