#pragma once

#include "core/purreoppsett.h"
#include "core/purreregler.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TData;

// Reminders of overdue invoices, in table `purring` of our own: one row per invoice a reminder
// or inkassovarsel was sent for, with its kind, day, deadline, and the fee, interest and rest it
// claimed (in the table's unit, ten-thousandths of a krone). The fee and the interest are claims
// written on the reminder; the stored invoice stays as it was issued.

struct Purrepost {
    int purringnr = 0;
    int fakturanr = 0;
    Purreart art = Purreart::Purring;
    QDate dato;
    QDate frist;
    qint64 gebyr = 0;
    qint64 rente = 0;
    qint64 rest = 0;
};

// The reminders of one invoice, in the order they were sent.
QList<Purrepost> LesPurringer(TData& data, int fakturanr);

// An invoice past its due date with something left to pay, and the reminders it has had.
struct ForfaltFaktura {
    int ordrenr = 0;
    int fakturanr = 0;
    int kundenr = 0;
    QString kundenavn;
    QDate fakturadato;
    QDate forfall;
    qint64 rest = 0; // its sum as printed less its payments
    QList<Purrepost> purringer;

    QList<TidligerePurring> tidligere() const;
    int dagerForfalt(const QDate& idag) const { return static_cast<int>(forfall.daysTo(idag)); }
};

// Every invoice, not credited, not a credit note and not marked paid, whose due date lies before
// `idag` and whose payments leave a rest above zero; by customer name, then invoice number. An
// invoice without a stored due date falls due its payment terms after its date.
QList<ForfaltFaktura> LesForfalteFakturaer(TData& data, const QDate& idag);

// One line of a reminder: an invoice with what is claimed for it.
struct Purrelinje {
    int fakturanr = 0;
    QDate fakturadato;
    QDate forfall;
    qint64 rest = 0;
    qint64 gebyr = 0;          // this letter's fee
    qint64 tidligereGebyr = 0; // the fees of earlier reminders of the invoice: still owed
    qint64 rente = 0;
    qint64 gebyrer() const { return gebyr + tidligereGebyr; }
    qint64 sum() const { return rest + gebyrer() + rente; }
};

// One reminder or inkassovarsel to one customer.
struct Purredokument {
    Purreart art = Purreart::Purring;
    QDate dato;
    QDate frist;
    int kundenr = 0;
    QString kundenavn;
    QString adresse;
    QString adresse2;
    QString poststed;
    QList<Purrelinje> linjer; // by invoice number
    qint64 sumRest() const;
    qint64 sumGebyr() const;
    qint64 sumRente() const;
    qint64 sum() const { return sumRest() + sumGebyr() + sumRente(); }
};

// What the ticked invoices become on `idag`: one document per customer and kind (the first
// reminder of some invoices and the inkassovarsel of others go in two letters), and for each
// invoice that may have no reminder now, one Norwegian line saying why ("Faktura 1003: ...").
// The fee goes once on a letter, on its first invoice that may carry one: one letter is one
// reminder, whatever number of invoices it names. An invoice's earlier fees are claimed again
// beside it, since the rest left to pay says nothing of them. Interest only when the setup asks
// for it.
struct Purreutvalg {
    QList<Purredokument> dokumenter;
    QStringList avvist;
    QString rentemerknad; // the rate table lacks the current half year's rate; empty otherwise
};
Purreutvalg LagPurredokumenter(TData& data, const QList<ForfaltFaktura>& valgte, const PurreOppsett& oppsett,
                               const QDate& idag);

// Stores every line of the documents in one transaction: all or nothing. An invoice that has
// had two reminders already is refused (std::invalid_argument with the Norwegian reason) and
// nothing is stored.
void RegistrerPurringer(TData& data, const QList<Purredokument>& dokumenter);

// The record of one invoice as one Norwegian line each, for the editor: "Purring 01.12.2026,
// frist 15.12.2026: gebyr kr 35,00, rente kr 12,34".
QStringList PurringerSomTekst(const QList<Purrepost>& purringer);
