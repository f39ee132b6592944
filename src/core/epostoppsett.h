#pragma once

#include "platform/smtpsending.h"

#include <QMap>
#include <QString>

struct RKlientdata;

// Section "EPost" of oppsett.ini: how invoices leave by e-mail. Keys Avsendernavn,
// Avsenderadresse, Server, Port, Sikkerhet (0 STARTTLS, 1 TLS, 2 none), Brukernavn and Melding
// (the message's text, its line breaks written as \n), and Tidsfrist. The password is never here: it lives in
// the desktop's secret store under passordnokkel().
struct EpostOppsett {
    QString avsendernavn;    // empty: the company's name
    QString avsenderadresse; // empty: the company's e-mail address
    QString server;
    int port = 587;
    SmtpSikkerhet sikkerhet = SmtpSikkerhet::StartTls;
    QString brukernavn;
    QString meldingsmal;
    int tidsfrist = 30; // seconds the server may take to answer (key Tidsfrist, 1-600; not in the dialog)

    // The key of the password in the secret store: one per account, so two data folders that
    // send through the same account share it.
    QString passordnokkel() const;
    // The sender as it goes out: the fields above, or the company's where they are empty.
    QString avsendernavnFor(const RKlientdata& firma) const;
    QString avsenderadresseFor(const RKlientdata& firma) const;
    // The server as these settings give it, with the password from wherever the caller found it.
    SmtpServer smtpServer(const QString& passord) const;

    friend bool operator==(const EpostOppsett&, const EpostOppsett&) = default;
};

// The message text a new installation starts with. Placeholders: {dokument} ("faktura" or
// "kreditnota"), {nummer}, {belop}, {forfall}, {kid}, {kunde}, {firma}.
QString StandardMeldingsmal();

// A missing file or key keeps the default; a port outside 1-65535 becomes the default, an
// unknown security choice STARTTLS, so a hand-edited file never stops the program.
EpostOppsett LesEpostOppsett(const QString& filsti);
// False when the file could not be written; the other sections are kept as they are.
bool SkrivEpostOppsett(const QString& filsti, const EpostOppsett& oppsett);

// What is missing before anything can be sent, in Norwegian; empty when nothing is.
QString EpostOppsettMangler(const EpostOppsett& oppsett, const RKlientdata& firma);

// The template with its placeholders filled from `verdier` (keys without braces). A line whose
// placeholder has no value (an empty text: a credit note's due date, an invoice without KID) is
// left out whole, so that the message never says "KID ." with nothing in it.
QString FyllMal(const QString& mal, const QMap<QString, QString>& verdier);
