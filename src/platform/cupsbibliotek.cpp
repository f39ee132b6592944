#include "platform/cupsbibliotek.h"

#include <QLibrary>

namespace {

struct Lasting {
    Cupsbibliotek bibliotek;
    bool ok = false;
    QString feil;
};

template <class F>
bool finn(QLibrary& lib, const char* navn, F& peker)
{
    peker = reinterpret_cast<F>(lib.resolve(navn));
    return peker != nullptr;
}

Lasting last()
{
    Lasting l;
    // Never unloaded: Qt's printing keeps it loaded too.
    QLibrary lib(QStringLiteral("cups"), 2);
    Cupsbibliotek& b = l.bibliotek;
    l.ok = lib.load() && finn(lib, "cupsGetJobs2", b.getJobs2) && finn(lib, "cupsFreeJobs", b.freeJobs)
        && finn(lib, "cupsLastError", b.lastError) && finn(lib, "cupsLastErrorString", b.lastErrorString);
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
    if (!lasting.ok && feil)
        *feil = lasting.feil;
    return lasting.ok ? &lasting.bibliotek : nullptr;
}
