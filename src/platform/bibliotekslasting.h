#pragma once

#include <QLibrary>
#include <QString>

// A library of C functions loaded when first used: its table of function pointers, whether every
// one was found, and why not in Norwegian when the loading failed.
template <class Tabell>
struct Bibliotekslasting {
    Tabell tabell;
    bool ok = false;
    QString feil;

    // The table when loaded; nullptr otherwise, and then `grunn`, when given, gets why.
    const Tabell* hent(QString* grunn) const
    {
        if (!ok && grunn)
            *grunn = feil;
        return ok ? &tabell : nullptr;
    }
};

// Puts the function `navn` of `lib` in `peker`; false when the library has none of that name.
template <class F>
bool finnFunksjon(QLibrary& lib, const char* navn, F& peker)
{
    peker = reinterpret_cast<F>(lib.resolve(navn));
    return peker != nullptr;
}
