#pragma once

// Calls go through the table below, never through the header's type-checking macros.
#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK
#endif
#include <curl/curl.h>

#include <QString>

// libcurl, loaded the first time a message is sent instead of with the program: linked, it and
// the thirty-odd libraries it needs are loaded and bound at every start, which the user waits for
// each time, for e-mail that most starts never send.
struct Curlbibliotek {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_mime_init) mime_init = nullptr;
    decltype(&curl_mime_free) mime_free = nullptr;
    decltype(&curl_mime_addpart) mime_addpart = nullptr;
    decltype(&curl_mime_data) mime_data = nullptr;
    decltype(&curl_mime_type) mime_type = nullptr;
    decltype(&curl_mime_encoder) mime_encoder = nullptr;
    decltype(&curl_mime_filename) mime_filename = nullptr;

    // The library, loaded and started (curl_global_init) once for the program; nullptr when it
    // cannot be loaded, and then `feil`, when given, says why in Norwegian.
    static const Curlbibliotek* hent(QString* feil = nullptr);
};
