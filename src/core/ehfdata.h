#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Ordredokument;
class TData;

// What an electronic invoice needs beyond the seven tables, kept in our own tables (see
// Skjema::egne()). The writers expect the caller to hold a transaction.

// The customer's organisation number as typed, or an empty text when none is recorded.
QString LesKundeOrgnr(TData& data, int kontonr);
// An empty number removes the customer's row.
void SkrivKundeOrgnr(TData& data, int kontonr, const QString& orgnr);
void SlettKundeOrgnr(TData& data, int kontonr);

// Whether the company is registered for VAT; false until the setup dialog says otherwise.
bool LesMvaRegistrert(TData& data);
void SkrivMvaRegistrert(TData& data, bool registrert);

// Whether the company is registered in Foretaksregisteret (every AS and ASA, a sole
// proprietorship often not); false until the setup dialog or the first-run wizard says so, and
// in a folder kept by an older version that lacks the column. Each of the two company flags is
// written without touching the other.
bool LesForetaksregisteret(TData& data);
void SkrivForetaksregisteret(TData& data, bool registrert);

// The invoice that the credit note (order number `ordrenr`, invoice number `fakturanr`) credits.
void SkrivKreditering(TData& data, int ordrenr, int fakturanr, int kreditertFakturanr);
// nullopt for a credit note made before the link was kept. The credit note's own invoice number
// must match too, so a row that a restore of older tables left behind never names the wrong
// invoice.
std::optional<int> LesKreditertFaktura(TData& data, int ordrenr, int fakturanr);

// The document with that number in the invoice series, invoice or credit note alike (a credit
// note can itself be credited): its invoice date, or nullopt when there is no such document.
std::optional<QDate> FakturadatoFor(TData& data, int fakturanr);

struct EhfTillegg;

// The extras of an electronic invoice for `dokument` from our own tables, the company's two
// register flags and the seller cache: the customer's organisation number, the seller's name,
// and for a document that credits another (a credit note, or the credit of a credit note) the
// document it credits (when kept) with that document's date.
EhfTillegg LesEhfTillegg(TData& data, const Ordredokument& dokument);
