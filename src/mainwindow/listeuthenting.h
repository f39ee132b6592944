#pragma once

#include "mainwindow/listerader.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class TData;

// Loading of the main window's lists, without any widget: each function runs its own query over
// the columns its list shows, reads every row as typed values and returns them with the row to
// select; the texts are written when the view shows a row.

struct Listeutvalg {
    Listerader rader;
    int valgt = -1; // the row to select; -1 only when there are no rows
    // For a list whose last columns are read only when shown (see Listemodell::settRader).
    Etterleser etterleser {};
};

// The filter of the invoice view, in the order of the filter box.
enum class Fakturafilter { Ubetalte = 0, Betalte = 1, Krediterte = 2, Kreditnota = 3, Alle = 4 };

constexpr int KundelisteKolonner = 6; // Navn, Kundenr., Adresse, Poststed, Telefon, E-post
constexpr int VarelisteKolonner = 3;  // Varenr, Varenavn, Pris eks.mva
constexpr int OrdrelisteKolonner = 7; // nr, Dato, Kundenr., Kunde, Netto, Mva, Totalt
// The invoice view adds Forfall, the days past it (empty unless the invoice is overdue), the
// payments booked on it ("Betalt kr", empty when there are none) and the day it was last sent by
// e-mail ("Sendt", empty when it has not been).
constexpr int FakturalisteKolonner = 11;

// Every customer by name; the row whose Kontonr is `kontonr` is selected, otherwise the first.
// The row ids are the customer numbers. The rows hold the name and the number; the other four
// columns come from the etterleser, which reads them with LesKundedetaljer.
Listeutvalg HentKunderader(TData& data, int kontonr);
// What HentKunderader reads: names and numbers, equal names side by side in number order.
QString Kundelistesporring();
// Adresse, Poststed, Telefon and E-post of each customer, in the order of `kontonumre`; an
// empty list for a number no customer has.
QVector<QStringList> LesKundedetaljer(TData& data, const QVector<int>& kontonumre);

// Every product by product number, inactive ones marked; ids are the Vareid values.
Listeutvalg HentVarerader(TData& data, int vareid);

// The SQL of the order view (fakturaliste false) or of the invoice view with its filter, over
// whole rows.
QString Ordrelistesql(bool fakturaliste, Fakturafilter filter);
// The same rows in the same order, over only the columns the list shows and needs for its ids
// and marks: what HentOrdrerader runs.
QString Ordrelistesporring(bool fakturaliste, Fakturafilter filter);

// The documents of the order view or the invoice view; ids are the order numbers. In the invoice
// view a paid invoice is marked Betalt, an unpaid one whose invoice date plus terms lies before
// `idag` is marked Forfalt; its rows hold two more columns, the due date (invoice date plus
// terms) and, for a row marked Forfalt, the days from it to `idag`, and then the payments booked
// on it added up (empty when there are none). The row whose Ordrenr is
// `ordrenr` is selected, otherwise the first.
Listeutvalg HentOrdrerader(TData& data, bool fakturaliste, Fakturafilter filter, int ordrenr,
                           const QDate& idag);


// The mark of an invoice: paid, or unpaid and past invoice date plus terms on `idag`.
Radmerke Fakturamerke(bool betalt, const QDate& fakturadato, int betbet, const QDate& idag);
