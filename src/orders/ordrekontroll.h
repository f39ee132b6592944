#pragma once

#include <QString>
#include <QStringList>

// The checks that guard storing, invoicing and printing a document.
struct Ordrekontroll {
    enum class Fokus { Ingen, Selger, Kundenr, Linjer };

    QStringList problemer; // each "- ..." text, in the order found
    Fokus fokus = Fokus::Ingen; // the control of the last problem found

    bool harProblemer() const { return !problemer.isEmpty(); }
};

Ordrekontroll KontrollerOrdre(bool selgerValgt, int kundenr, int antallLinjer);

// The message text: the header for storing ("ordren") or for invoicing and printing
// ("fakturaen"), a blank line, then one problem per line, lines separated by carriage returns.
QString Kontrolltekst(const Ordrekontroll& kontroll, bool lagring);
