/*
 * Checks that a document has a seller, a customer and at least one line, and collects one "- ..."
 * text for each one missing. Kontrolltekst then turns the collected texts into a single message.
 */
#include "orders/ordrekontroll.h"

Ordrekontroll KontrollerOrdre(bool selgerValgt, int kundenr, int antallLinjer)
{
    Ordrekontroll k;
    if (!selgerValgt) {
        k.problemer << QStringLiteral("- Selger er ikke valgt.");
        // Each failing check overwrites fokus, so fokus ends on the last control that failed. For
        // example, with no seller and no lines it ends on Linjer, not on Selger.
        k.fokus = Ordrekontroll::Fokus::Selger;
    }
    // A customer number of 0 counts as no customer chosen. Any other value passes, including a
    // negative one.
    if (kundenr == 0) {
        k.problemer << QStringLiteral("- Kunde er ikke valgt.");
        k.fokus = Ordrekontroll::Fokus::Kundenr;
    }
    if (antallLinjer == 0) {
        k.problemer << QStringLiteral("- Det finnes ingen ordrelinjer.");
        k.fokus = Ordrekontroll::Fokus::Linjer;
    }
    return k;
}

QString Kontrolltekst(const Ordrekontroll& kontroll, bool lagring)
{
    QString tekst = lagring ? QStringLiteral("Følgende må rettes på før ordren kan lagres:")
                            : QStringLiteral("Følgende må rettes på før fakturaen kan lagres:");
    // This carriage return and the one put before each problem leave one empty line between the
    // header and the first problem.
    tekst += QLatin1Char('\r');
    for (const QString& p : kontroll.problemer)
        tekst += QLatin1Char('\r') + p;
    return tekst;
}
