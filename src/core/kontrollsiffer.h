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
