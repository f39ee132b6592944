#pragma once

#include <QString>
#include <QVector>

#include <optional>

class TData;

// The customer register without widgets: the number rule, lookups, writes and the search.
// Writers expect the caller to hold a transaction.

// Numbers given to new customers lie in this range.
constexpr int LavesteKontonr = 10000;
constexpr int HoyesteKontonr = 49999;

// One customer as the customer dialog shows it.
struct Kundefelt {
    int kontonr = 0;
    QString navn;
    QString adresse;
    QString adresse2;
    QString poststed;
    QString telefon;
    QString telefaks;
    QString epost;
    int betbet = 0;
};

// One row of the customer search.
struct Kundetreff {
    QString navn;
    int kontonr = 0;
    QString adresse;
    QString poststed;
    QString telefon;
};

// The number to propose for a new customer: the highest held plus one, but 10001 when that
// would be below 10000 (an empty register included).
int FinnNesteKontonr(TData& data);

bool KontonrOpptatt(TData& data, int kontonr);

std::optional<Kundefelt> LesKunde(TData& data, int kontonr);

// A new customer: the name loses its outer blanks, everything else is stored as typed.
void LagreNyKunde(TData& data, const Kundefelt& kunde);
// An existing customer, found by kunde.kontonr: every text is stored as typed.
void LagreEndretKunde(TData& data, const Kundefelt& kunde);

// Orders, invoices and credit notes that name the customer.
int AntallDokumenterForKunde(TData& data, int kontonr);
void SlettKunde(TData& data, int kontonr);

// Customers whose upper-cased name contains the upper-cased, trimmed search text (as a LIKE
// pattern, so "%" and "_" keep their wildcard meaning), or whose number is the search text
// when that is a whole number above 0; ordered by name.
QVector<Kundetreff> SokKunder(TData& data, const QString& sokeord);

// The numbers of the customers with exactly this name, in the order of the customer list.
QVector<int> KunderMedNavn(TData& data, const QString& navn);
