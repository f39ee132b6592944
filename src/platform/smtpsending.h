#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

// Sending one message through the user's own mail server with libcurl's SMTP and its MIME
// builder. The server's certificate is always verified against the system's certificates (or the
// bundle that SSL_CERT_FILE names, as OpenSSL's tools do); there is no way to turn that off.

enum class SmtpSikkerhet {
    StartTls = 0, // plain connection that must be upgraded with STARTTLS before anything is sent
    Tls = 1,      // TLS from the first byte ("SMTPS", port 465)
    Ingen = 2,    // nothing encrypted: password and message readable on the way
};

struct SmtpServer {
    QString vert;
    int port = 587;
    SmtpSikkerhet sikkerhet = SmtpSikkerhet::StartTls;
    QString brukernavn; // empty: no login
    QString passord;
    int tidsfristSekunder = 30; // for the connection and for each answer of the server
};

struct Epostvedlegg {
    QString filnavn;   // as the recipient sees it
    QByteArray mimetype;
    QByteArray innhold;
};

struct Epostmelding {
    QString avsendernavn;
    QString avsenderadresse;
    QString til;
    QString emne;
    QString tekst; // plain text
    QList<Epostvedlegg> vedlegg;
};

enum class SmtpFeil {
    Ingen,
    Avbrutt,
    Innlogging,  // user name or password refused
    UkjentVert,  // the server's name does not resolve
    Tilkobling,  // nothing answers on that port
    Sertifikat,  // the server's certificate does not verify
    Kryptering,  // STARTTLS not offered, or TLS could not be set up
    Tidsavbrudd, // the server stopped answering
    Mottaker,    // the recipient's address was refused
    Avsender,    // the sender's address was refused
    Annet,
};

struct SmtpResultat {
    SmtpFeil feil = SmtpFeil::Annet;
    QString melding; // Norwegian, naming what to check; empty when sent
    QString svar;    // the server's last answer as it wrote it ("250 2.0.0 Ok: queued ..."), when there was one
    bool ok() const { return feil == SmtpFeil::Ingen; }
};

// Sends `melding`, blocking until the server has taken it or refused it; safe to run on a thread
// of its own. `avbryt`, when given, is read while the transfer runs: set it to stop. `fremdrift`
// is called on the sending thread with bytes sent so far and the total (0 while unknown).
SmtpResultat SendEpost(const SmtpServer& server, const Epostmelding& melding, const std::atomic_bool* avbryt = nullptr,
                       const std::function<void(qint64 sendt, qint64 totalt)>& fremdrift = {});

// The text of a header that may hold letters outside ASCII, as an encoded word ("=?UTF-8?B?...?=",
// split so that no word is longer than mail allows); pure ASCII text is returned as it is.
QByteArray KodetHode(const QString& tekst);
