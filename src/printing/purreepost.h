#pragma once

#include "core/purring.h"
#include "platform/smtpsending.h"
#include "printing/trep_purring.h"

#include <QList>
#include <QString>

class TData;

// Reminders by e-mail: each letter to a customer with an e-mail address in the register goes as
// its PDF, the others are printed. No widgets here.
struct Purreepost {
    Purredokument dokument;
    Epostmelding melding;
};

struct Purreepostutvalg {
    QList<Purreepost> epost;            // letters to customers with an address
    QList<Purredokument> utenAdresse;   // the others, in the order given
};

// The letters of `dokumenter` split by whether the customer has an e-mail address; each one
// that has, made ready with its PDF, from the sender the e-mail settings give.
Purreepostutvalg LagPurreepost(TData& data, const QList<Purredokument>& dokumenter, const Purregrunnlag& grunnlag);
