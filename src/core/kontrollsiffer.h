#pragma once

#include <QString>

// Norwegian numbers with a MOD11 check digit, as a bank or the business register gives them.
// Dots and blanks between the digits are allowed ("1503.12.34567", "987 654 321"); anything
// else, a wrong number of digits or a wrong check digit fails. Empty text is no number at all:
// callers accept it without a question.

// A bank account number: 11 digits, the last one the check digit for weights 5 4 3 2 7 6 5 4 3 2.
bool GyldigKontonummer(const QString& tekst);
// An organisation number: 9 digits, the last one the check digit for weights 3 2 7 6 5 4 3 2.
bool GyldigOrganisasjonsnummer(const QString& tekst);

// The question asked when a number fails: "Kontonummeret 1503.12.34567 har feil kontrollsiffer.
// Vil du bruke det likevel?" and the same with "Organisasjonsnummeret". The number is shown as
// typed, without outer blanks.
QString KontonummerSporsmal(const QString& tekst);
QString OrganisasjonsnummerSporsmal(const QString& tekst);

// International account numbers (IBAN, ISO 13616) and bank identifiers (BIC, ISO 9362), for an
// account number typed as "NO93 8601 1117 947". Blanks are allowed anywhere, letters in either
// case.

// True when the text is meant as an IBAN: it begins with two letters (a country code), where a
// Norwegian account number begins with digits.
bool ErIbanform(const QString& tekst);
// An IBAN or a BIC without blanks and in capitals, the form an electronic invoice carries.
QString ElektroniskForm(const QString& tekst);
// Two letters, two check digits and 11 to 30 letters or digits, whose check digits are right
// (the number read with its first four characters moved to the end and each letter as 10..35
// leaves 1 when divided by 97).
bool GyldigIban(const QString& tekst);
// Four letters (bank), two letters (country), two letters or digits (place) and optionally three
// more (branch): 8 or 11 characters, blanks not counted.
bool GyldigBic(const QString& tekst);
