#include "platform/curlbibliotek.h"

#include <QLibrary>

namespace {

struct Lasting {
    Curlbibliotek bibliotek;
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
    // Never unloaded: the program keeps it to the end once e-mail has been used.
    QLibrary lib(QStringLiteral("curl"), 4);
    Curlbibliotek& b = l.bibliotek;
    l.ok = lib.load() && finn(lib, "curl_global_init", b.global_init) && finn(lib, "curl_easy_init", b.easy_init)
        && finn(lib, "curl_easy_cleanup", b.easy_cleanup) && finn(lib, "curl_easy_setopt", b.easy_setopt)
        && finn(lib, "curl_easy_perform", b.easy_perform) && finn(lib, "curl_easy_strerror", b.easy_strerror)
        && finn(lib, "curl_slist_append", b.slist_append) && finn(lib, "curl_slist_free_all", b.slist_free_all)
        && finn(lib, "curl_mime_init", b.mime_init) && finn(lib, "curl_mime_free", b.mime_free)
        && finn(lib, "curl_mime_addpart", b.mime_addpart) && finn(lib, "curl_mime_data", b.mime_data)
        && finn(lib, "curl_mime_type", b.mime_type) && finn(lib, "curl_mime_encoder", b.mime_encoder)
        && finn(lib, "curl_mime_filename", b.mime_filename);
    if (!l.ok) {
        l.feil = QStringLiteral("E-post kan ikke sendes: biblioteket libcurl kunne ikke lastes (%1). Installer pakken "
                                "libcurl4.")
                     .arg(lib.errorString());
        return l;
    }
    if (b.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.ok = false;
        l.feil = QStringLiteral("E-post kan ikke sendes: biblioteket libcurl kunne ikke startes.");
    }
    return l;
}

} // namespace

const Curlbibliotek* Curlbibliotek::hent(QString* feil)
{
    static const Lasting lasting = last();
    if (!lasting.ok && feil)
        *feil = lasting.feil;
    return lasting.ok ? &lasting.bibliotek : nullptr;
}
