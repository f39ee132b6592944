#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class TData;

// The record of invoices sent by e-mail (our table "utsendelse"): one row for each message a
// server has taken, never one for a sending that failed.
struct Utsendelse {
    int fakturanr = 0;
    QDateTime tidspunkt; // local time, to the second
    QString til;
    QString vedlegg;     // the attachments' file names, separated by ", "
    QString svar;        // the server's answer
};

// Writes the row in a transaction of its own.
void RegistrerUtsendelse(TData& data, const Utsendelse& utsendelse);
// The latest sending of the invoice, if it has been sent.
std::optional<Utsendelse> SisteUtsendelse(TData& data, int fakturanr);
// Every sending of the invoice, oldest first.
QList<Utsendelse> Utsendelser(TData& data, int fakturanr);

// Where a message to customer `kontonr` goes unless told otherwise: the E-post the register
// holds, trimmed; empty when there is none.
QString LesKundeEpost(TData& data, int kontonr);
