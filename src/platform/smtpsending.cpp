/*
 * Sends one mail over SMTP through a libcurl loaded at run time and reached only through
 * bibliotek(). SendEpost sets the URL, TLS, timeout, login and envelope options, the top-level
 * headers and a MIME body, then runs one blocking transfer. During the transfer, two callbacks
 * share one Samtale: one gathers the server's answer lines, the other reports bytes sent and reads
 * the abort flag. tolk turns the resulting CURLcode, the error buffer and the last answer into a
 * SmtpResultat.
 */
#include "platform/smtpsending.h"

#include <QDateTime>
#include <QUuid>

#include "platform/curlbibliotek.h"

#include <memory>

namespace {

// Loaded by SendEpost before anything here is used.
const Curlbibliotek& bibliotek()
{
    return *Curlbibliotek::hent();
}

// One deleter serves all three handle kinds. Overload resolution picks the matching libcurl free
// call, so each alias frees its handle when it leaves scope.
struct CurlFri {
    void operator()(CURL* c) const { bibliotek().easy_cleanup(c); }
    void operator()(curl_mime* m) const { bibliotek().mime_free(m); }
    void operator()(curl_slist* l) const { bibliotek().slist_free_all(l); }
};
using CurlPeker = std::unique_ptr<CURL, CurlFri>;
using MimePeker = std::unique_ptr<curl_mime, CurlFri>;
using ListePeker = std::unique_ptr<curl_slist, CurlFri>;

// If the append fails, the old list stays owned by `liste` and std::bad_alloc is thrown. SendEpost
// catches it as a failed preparation.
void leggTil(ListePeker& liste, const QByteArray& linje)
{
    curl_slist* ny = bibliotek().slist_append(liste.get(), linje.constData());
    if (!ny)
        throw std::bad_alloc();
    (void)liste.release();
    liste.reset(ny);
}

bool erAscii(const QString& tekst)
{
    // Only printable ASCII, 0x20 to 0x7E, counts. A tab or a line break therefore makes the text
    // non-ASCII, so KodetHode encodes it instead of writing it raw into a header.
    return std::all_of(tekst.cbegin(), tekst.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

// "Navn" <adresse>, the name quoted or encoded as the letters in it need.
QByteArray adressehode(const QString& navn, const QString& adresse)
{
    const QByteArray a = '<' + adresse.toUtf8() + '>';
    if (navn.trimmed().isEmpty())
        return a;
    // A non-ASCII name goes out as encoded words, which stand outside any quotes.
    if (!erAscii(navn))
        return KodetHode(navn) + ' ' + a;
    QByteArray sitert = navn.toLatin1();
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled as well. For example, A "B" becomes "A \"B\"".
    sitert.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + sitert + "\" " + a;
}

// What the server writes back, line by line, so that its answer to the last command can be told
// to the user and recorded; what we send (the password among it) is never looked at. The answer
// to the QUIT that ends every session ("221") says nothing of how the sending went.
struct Samtale {
    QByteArray rest;
    QString sisteSvar;
    // Both point at SendEpost's arguments and are read by the callbacks only during easy_perform.
    const std::atomic_bool* avbryt = nullptr;
    const std::function<void(qint64, qint64)>* fremdrift = nullptr;
};

// libcurl's debug callback. Only CURLINFO_HEADER_IN, which carries the server's lines, is read,
// and 0 is always returned.
int samtalelinje(CURL*, curl_infotype type, char* data, size_t storrelse, void* bruker)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* s = static_cast<Samtale*>(bruker);
    s->rest.append(data, static_cast<qsizetype>(storrelse));
    qsizetype slutt;
    // A chunk may hold several lines or end partway through one. For example, "250-a\r\n250 b"
    // sets sisteSvar to "250-a" and keeps "250 b" in `rest` until its newline arrives.
    while ((slutt = s->rest.indexOf('\n')) >= 0) {
        const QByteArray linje = s->rest.left(slutt).trimmed();
        s->rest.remove(0, slutt + 1);
        if (!linje.isEmpty() && !linje.startsWith("221"))
            s->sisteSvar = QString::fromUtf8(linje);
    }
    return 0;
}

// The arguments are download total and now, then upload total and now; only the upload pair is
// passed on.
int fremdriftskall(void* bruker, curl_off_t, curl_off_t, curl_off_t totalt, curl_off_t sendt)
{
    const auto* s = static_cast<Samtale*>(bruker);
    // A non-zero return stops libcurl with CURLE_ABORTED_BY_CALLBACK, which tolk reports as
    // Avbrutt.
    if (s->avbryt && s->avbryt->load())
        return 1;
    // The function object itself is tested too, because SendEpost always passes its address, even
    // when it is empty.
    if (s->fremdrift && *s->fremdrift)
        (*s->fremdrift)(static_cast<qint64>(sendt), static_cast<qint64>(totalt));
    return 0;
}

QString medSvar(const QString& melding, const QString& svar)
{
    return svar.isEmpty() ? melding : melding + QStringLiteral(" Serveren svarte: «%1».").arg(svar);
}

// Known CURLcodes map to their own SmtpFeil, with a message naming the host and what to check. Any
// other code falls through to a reading of the error buffer. `svar` is returned in every case.
SmtpResultat tolk(CURLcode kode, const char* feilbuffer, const SmtpServer& server, const Epostmelding& melding,
                  const QString& svar)
{
    const QString detalj = QString::fromUtf8(feilbuffer);
    const QString vert = server.vert;
    switch (kode) {
    case CURLE_OK:
        return { SmtpFeil::Ingen, {}, svar };
    case CURLE_ABORTED_BY_CALLBACK:
        return { SmtpFeil::Avbrutt, QStringLiteral("Sendingen ble avbrutt."), svar };
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return { SmtpFeil::Innlogging,
                 medSvar(QStringLiteral("E-postserveren %1 godtok ikke innloggingen. Sjekk brukernavnet og passordet.").arg(vert), svar),
                 svar };
    case CURLE_COULDNT_RESOLVE_HOST:
        return { SmtpFeil::UkjentVert,
                 QStringLiteral("Finner ikke e-postserveren «%1». Sjekk navnet på serveren, og at maskinen er koblet til nettet.").arg(vert),
                 svar };
    case CURLE_COULDNT_CONNECT:
        return { SmtpFeil::Tilkobling,
                 QStringLiteral("Får ikke kontakt med e-postserveren %1 på port %2. Sjekk serveren og porten.").arg(vert).arg(server.port),
                 svar };
    case CURLE_PEER_FAILED_VERIFICATION:
        return { SmtpFeil::Sertifikat,
                 QStringLiteral("Sertifikatet til e-postserveren %1 kunne ikke bekreftes, så forbindelsen er ikke trygg, "
                                "og ingenting er sendt. Sjekk at servernavnet er det samme som i serverens sertifikat.")
                     .arg(vert),
                 svar };
    case CURLE_USE_SSL_FAILED:
        return { SmtpFeil::Kryptering,
                 QStringLiteral("E-postserveren %1 tilbyr ikke STARTTLS. Sjekk sikkerhetsvalget og porten "
                                "(STARTTLS bruker vanligvis port 587, TLS port 465).")
                     .arg(vert),
                 svar };
    case CURLE_SSL_CONNECT_ERROR:
        return { SmtpFeil::Kryptering,
                 QStringLiteral("Den krypterte forbindelsen til e-postserveren %1 kunne ikke opprettes. Sjekk sikkerhetsvalget "
                                "og porten (STARTTLS bruker vanligvis port 587, TLS port 465).")
                     .arg(vert),
                 svar };
    case CURLE_OPERATION_TIMEDOUT:
        return { SmtpFeil::Tidsavbrudd,
                 QStringLiteral("E-postserveren %1 svarte ikke innen %2 sekunder. Sjekk serveren og porten, eller prøv igjen senere.")
                     .arg(vert)
                     .arg(server.tidsfristSekunder),
                 svar };
    default:
        break;
    }
    // libcurl tells a refused envelope address by what it was sending when the answer came.
    if (detalj.startsWith(QLatin1String("RCPT failed")))
        return { SmtpFeil::Mottaker,
                 medSvar(QStringLiteral("E-postserveren avviste mottakeren «%1». Sjekk e-postadressen.").arg(melding.til), svar), svar };
    if (detalj.startsWith(QLatin1String("MAIL failed")))
        return { SmtpFeil::Avsender,
                 medSvar(QStringLiteral("E-postserveren avviste avsenderadressen «%1». Sjekk avsenderadressen.").arg(melding.avsenderadresse), svar),
                 svar };
    // The last resort is the error buffer's text, or libcurl's description of the code when the
    // buffer stayed empty.
    const QString grunn = detalj.isEmpty() ? QString::fromUtf8(bibliotek().easy_strerror(kode)) : detalj;
    return { SmtpFeil::Annet, medSvar(QStringLiteral("Sendingen til e-postserveren %1 mislyktes (%2).").arg(vert, grunn), svar), svar };
}

// A refused option throws here, so preparation stops at the first one and SendEpost returns it as
// Annet.
void sjekk(CURLcode kode)
{
    if (kode != CURLE_OK)
        throw std::runtime_error(bibliotek().easy_strerror(kode));
}

} // namespace

QByteArray KodetHode(const QString& tekst)
{
    if (erAscii(tekst))
        return tekst.toLatin1();
    // Each encoded word holds whole characters, at most 45 bytes of them (60 in base64), so that
    // with its frame it stays under the 75 characters an encoded word may have.
    constexpr qsizetype storstBit = 45;
    QByteArrayList ord;
    QByteArray bit;
    // Each step takes one character, and a surrogate pair counts as one, so no UTF-8 sequence is
    // split between words.
    for (qsizetype i = 0; i < tekst.size();) {
        const qsizetype lengde = (tekst.at(i).isHighSurrogate() && i + 1 < tekst.size()) ? 2 : 1;
        const QByteArray tegn = tekst.mid(i, lengde).toUtf8();
        // For example, 30 letters ø take two bytes each. The 23rd letter would bring the word to
        // 46 bytes, so the first word closes at 44 bytes and the remaining 16 bytes form a second
        // word.
        if (bit.size() + tegn.size() > storstBit) {
            ord << "=?UTF-8?B?" + bit.toBase64() + "?=";
            bit.clear();
        }
        bit += tegn;
        i += lengde;
    }
    if (!bit.isEmpty())
        ord << "=?UTF-8?B?" + bit.toBase64() + "?=";
    // CRLF plus a space folds the header, so each word after the first starts a continuation line.
    return ord.join("\r\n ");
}

SmtpResultat SendEpost(const SmtpServer& server, const Epostmelding& melding, const std::atomic_bool* avbryt,
                       const std::function<void(qint64, qint64)>& fremdrift)
{
    QString lastefeil;
    // This must come first, since every bibliotek() call relies on the library loaded here.
    if (!Curlbibliotek::hent(&lastefeil))
        return { SmtpFeil::Annet, lastefeil, {} };
    CurlPeker curl(bibliotek().easy_init());
    if (!curl)
        return { SmtpFeil::Annet, QStringLiteral("E-post kan ikke sendes: biblioteket libcurl kunne ikke startes."), {} };
    CURL* c = curl.get();
    // Zeroed so that an error without text reads as empty in tolk. libcurl writes into it during
    // easy_perform.
    char feilbuffer[CURL_ERROR_SIZE] = {};
    Samtale samtale;
    samtale.avbryt = avbryt;
    samtale.fremdrift = &fremdrift;
    // These are declared outside the try block and after the easy handle. libcurl uses them until
    // easy_perform, and they are freed before the handle, which is destroyed last.
    MimePeker mime(bibliotek().mime_init(c));
    ListePeker hoder;
    ListePeker mottakere;
    try {
        const bool ipv6 = server.vert.contains(QLatin1Char(':'));
        const QByteArray url = (server.sikkerhet == SmtpSikkerhet::Tls ? QByteArray("smtps://") : QByteArray("smtp://"))
            + (ipv6 ? '[' + server.vert.toUtf8() + ']' : server.vert.toUtf8()) + ':' + QByteArray::number(server.port);
        sjekk(bibliotek().easy_setopt(c, CURLOPT_URL, url.constData()));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_ERRORBUFFER, feilbuffer));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_NOSIGNAL, 1L));
        // For StartTls, CURLUSESSL_ALL makes the upgrade mandatory. A server without STARTTLS ends
        // the transfer with CURLE_USE_SSL_FAILED.
        sjekk(bibliotek().easy_setopt(c, CURLOPT_USE_SSL, server.sikkerhet == SmtpSikkerhet::Ingen ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL)));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L));
        const QByteArray buntfil = qgetenv("SSL_CERT_FILE");
        if (!buntfil.isEmpty())
            sjekk(bibliotek().easy_setopt(c, CURLOPT_CAINFO, buntfil.constData()));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(server.tidsfristSekunder)));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(server.tidsfristSekunder)));
        const QByteArray bruker = server.brukernavn.toUtf8();
        const QByteArray passord = server.passord.toUtf8();
        // With an empty user name no credentials are set, even when a password was given.
        if (!bruker.isEmpty()) {
            sjekk(bibliotek().easy_setopt(c, CURLOPT_USERNAME, bruker.constData()));
            sjekk(bibliotek().easy_setopt(c, CURLOPT_PASSWORD, passord.constData()));
        }
        const QByteArray fra = '<' + melding.avsenderadresse.toUtf8() + '>';
        sjekk(bibliotek().easy_setopt(c, CURLOPT_MAIL_FROM, fra.constData()));
        leggTil(mottakere, '<' + melding.til.toUtf8() + '>');
        sjekk(bibliotek().easy_setopt(c, CURLOPT_MAIL_RCPT, mottakere.get()));

        // This is the part after the last '@'. An address without any '@' is taken whole, so only
        // an empty address, or one ending in '@', gets the fixed name below.
        const QByteArray domene = melding.avsenderadresse.section(QLatin1Char('@'), -1).toUtf8();
        leggTil(hoder, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
        leggTil(hoder, "From: " + adressehode(melding.avsendernavn, melding.avsenderadresse));
        leggTil(hoder, "To: <" + melding.til.toUtf8() + '>');
        leggTil(hoder, "Subject: " + KodetHode(melding.emne));
        leggTil(hoder, "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@'
                           + (domene.isEmpty() ? QByteArray("kornavik") : domene) + '>');
        sjekk(bibliotek().easy_setopt(c, CURLOPT_HTTPHEADER, hoder.get()));

        const QByteArray tekst = melding.tekst.toUtf8();
        curl_mimepart* del = bibliotek().mime_addpart(mime.get());
        bibliotek().mime_data(del, tekst.constData(), static_cast<size_t>(tekst.size()));
        bibliotek().mime_type(del, "text/plain; charset=utf-8");
        bibliotek().mime_encoder(del, "quoted-printable");
        for (const Epostvedlegg& v : melding.vedlegg) {
            curl_mimepart* vedlegg = bibliotek().mime_addpart(mime.get());
            bibliotek().mime_data(vedlegg, v.innhold.constData(), static_cast<size_t>(v.innhold.size()));
            bibliotek().mime_type(vedlegg, v.mimetype.constData());
            bibliotek().mime_filename(vedlegg, v.filnavn.toUtf8().constData());
            bibliotek().mime_encoder(vedlegg, "base64");
        }
        sjekk(bibliotek().easy_setopt(c, CURLOPT_MIMEPOST, mime.get()));

        // libcurl calls the debug callback only with VERBOSE on, and the transfer-info callback
        // only with NOPROGRESS off.
        sjekk(bibliotek().easy_setopt(c, CURLOPT_VERBOSE, 1L));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_DEBUGFUNCTION, samtalelinje));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_DEBUGDATA, &samtale));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_NOPROGRESS, 0L));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, fremdriftskall));
        sjekk(bibliotek().easy_setopt(c, CURLOPT_XFERINFODATA, &samtale));
    } catch (const std::exception& e) {
        return { SmtpFeil::Annet, QStringLiteral("E-posten kunne ikke gjøres klar (%1).").arg(QString::fromUtf8(e.what())), {} };
    }
    const CURLcode kode = bibliotek().easy_perform(c);
    return tolk(kode, feilbuffer, server, melding, samtale.sisteSvar);
}
