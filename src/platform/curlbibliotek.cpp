/*
 * Loads libcurl at run time on the first call to Curlbibliotek::hent, fills its table of fifteen
 * function pointers, then runs curl_global_init once. A load failure and a failed start each leave
 * ok false with their own Norwegian message. The result lives in a function-local static, so a
 * failure is never retried and every caller shares one started library.
 */
#include "platform/curlbibliotek.h"

#include "platform/bibliotekslasting.h"

namespace {

using Lasting = Bibliotekslasting<Curlbibliotek>;

Lasting last()
{
    Lasting l;
    // Never unloaded: the program keeps it to the end once e-mail has been used.
    QLibrary lib(QStringLiteral("curl"), 4);
    Curlbibliotek& b = l.tabell;
    l.ok = lib.load() && finnFunksjon(lib, "curl_global_init", b.global_init) && finnFunksjon(lib, "curl_easy_init", b.easy_init)
        && finnFunksjon(lib, "curl_easy_cleanup", b.easy_cleanup) && finnFunksjon(lib, "curl_easy_setopt", b.easy_setopt)
        && finnFunksjon(lib, "curl_easy_perform", b.easy_perform) && finnFunksjon(lib, "curl_easy_strerror", b.easy_strerror)
        && finnFunksjon(lib, "curl_slist_append", b.slist_append) && finnFunksjon(lib, "curl_slist_free_all", b.slist_free_all)
        && finnFunksjon(lib, "curl_mime_init", b.mime_init) && finnFunksjon(lib, "curl_mime_free", b.mime_free)
        && finnFunksjon(lib, "curl_mime_addpart", b.mime_addpart) && finnFunksjon(lib, "curl_mime_data", b.mime_data)
        && finnFunksjon(lib, "curl_mime_type", b.mime_type) && finnFunksjon(lib, "curl_mime_encoder", b.mime_encoder)
        && finnFunksjon(lib, "curl_mime_filename", b.mime_filename);
    if (!l.ok) {
        l.feil = QStringLiteral("E-post kan ikke sendes: biblioteket libcurl kunne ikke lastes (%1). Installer pakken "
                                "libcurl4.")
                     .arg(lib.errorString());
        // The early return is needed because global_init may still be null when a lookup failed.
        return l;
    }
    // Success also needs libcurl's global start; on failure the table stays filled but ok turns
    // false, so hent reports the library as unusable.
    if (b.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.ok = false;
        l.feil = QStringLiteral("E-post kan ikke sendes: biblioteket libcurl kunne ikke startes.");
    }
    return l;
}

} // namespace

const Curlbibliotek* Curlbibliotek::hent(QString* feil)
{
    // C++ initialises a function-local static once, even with concurrent first calls, so load and
    // global init happen exactly once.
    static const Lasting lasting = last();
    return lasting.hent(feil);
}
