/*
 * Loads libcups at run time on the first call to Cupsbibliotek::hent and fills its table of four
 * function pointers by symbol name. The outcome, good or failed, is kept in a function-local
 * static, so each later call gets the same table or the same Norwegian error.
 */
#include "platform/cupsbibliotek.h"

#include "platform/bibliotekslasting.h"

namespace {

using Lasting = Bibliotekslasting<Cupsbibliotek>;

Lasting last()
{
    Lasting l;
    // Never unloaded: Qt's printing keeps it loaded too.
    QLibrary lib(QStringLiteral("cups"), 2);
    Cupsbibliotek& b = l.tabell;
    // The lookups are chained with &&: the first failure skips the rest and leaves ok false.
    l.ok = lib.load() && finnFunksjon(lib, "cupsGetJobs2", b.getJobs2) && finnFunksjon(lib, "cupsFreeJobs", b.freeJobs)
        && finnFunksjon(lib, "cupsLastError", b.lastError) && finnFunksjon(lib, "cupsLastErrorString", b.lastErrorString);
    if (!l.ok)
        l.feil = QStringLiteral("Utskriften kan ikke kontrolleres: biblioteket libcups kunne ikke lastes (%1). "
                                "Installer pakken libcups2.")
                     .arg(lib.errorString());
    return l;
}

} // namespace

const Cupsbibliotek* Cupsbibliotek::hent(QString* feil)
{
    static const Lasting lasting = last();
    return lasting.hent(feil);
}
