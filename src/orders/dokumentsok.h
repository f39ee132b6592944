#pragma once

#include "platform/belop.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class TData;

enum class Dokumentmerke { Ingen, Betalt, Forfalt };

// Which list of the main window shows a document, so a chosen search result can be opened there.
enum class Dokumentvisning {
    UbetalteFakturaer, // invoice view, filter "Ubetalte"
    AlleFakturaer,     // invoice view, filter "Alle": paid or credited invoices and credit notes
    Ordrer,            // order view
};

// One row of the document search.
struct Dokumenttreff {
    int fakturanr = 0;   // 0 for an order (also when stored as NULL)
    QDate fakturadato;   // invalid for an order
    int kundenr = 0;
    QString kundenavn;
    int ordrenr = 0;
    Belop netto;
    Belop mva;
    Belop brutto;
    bool betalt = false;
    int betbet = 0;
    bool kreditert = false;
    bool kreditnota = false;
    Dokumentmerke merke = Dokumentmerke::Ingen;
};

// The search term and number made of the typed text: the term is the trimmed text upper-cased
// (Unicode, so æ, ø and å fold too); the number is the trimmed text read as an integer, 0 when
// it is none. The number condition is used only when it is above 0.
struct Sokekriterier {
    QString ord;
    int nummer = 0;
};
Sokekriterier TolkSokeord(const QString& tekst);

// The LIKE pattern for a term: the term between two "%", with "%", "_" and "\" of the term
// escaped by "\" so that the typed text is matched as it stands.
QString LikeMonster(const QString& ord);

// Paid documents carry the paid mark; an unpaid invoice whose invoice date plus terms lies
// before today the overdue mark; orders none.
Dokumentmerke MerkeFor(bool betalt, int fakturanr, const QDate& fakturadato, int betbet,
                       const QDate& idag);

Dokumentvisning VisningFor(const Dokumenttreff& treff);

// Every document (orders, invoices, credit notes) whose customer name contains the term in any
// case, or, with a number above 0, whose invoice or order number is that number; by invoice
// number, orders first. The typed text reaches SQL only as bound parameters.
QList<Dokumenttreff> SokDokumenter(TData& data, const QString& tekst, const QDate& idag);

// The order numbers of the documents SokDokumenter finds, in its order. A list of every hit holds
// these (8 bytes a hit) and reads the rest of a row with LesDokumenter when it is shown.
std::vector<qint64> SokDokumentnumre(TData& data, const QString& tekst);

// The documents with these order numbers, one for each number in the same order; a number
// without a stored document gives nothing in its place.
std::vector<std::optional<Dokumenttreff>> LesDokumenter(TData& data, std::span<const qint64> ordrenumre,
                                                        const QDate& idag);

// The count of hits as the search window shows it: "1 treff", "123 456 treff".
QString AntallTreffTekst(qint64 antall);

// The document chosen in the search, with the list that shows it.
struct Dokumentvalg {
    int ordrenr = 0;
    int fakturanr = 0; // 0 for an order
    Dokumentvisning visning = Dokumentvisning::Ordrer;
};
Dokumentvalg ValgFor(const Dokumenttreff& treff);
