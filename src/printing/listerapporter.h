#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class Rapport;
class TData;

// The list reports of the report catalogue, by their catalogue name compared as exact text:
// "Fakturajournal" (the invoices dated `fra` to `til`, both included), "Ordrejournal",
// "Utestående fordringer, alle", "Utestående fordringer, forfalte" (due before `idag`),
// "Kundeliste", "Prisliste" and "Innbetalinger" (the payments dated `fra` to `til`). Null for any other name, "Fakturautskrift" included. Builds
// the report without a widget and reads nothing yet: the rows are read when it is generated,
// and again at every generation. The report must not outlive `data`.
std::unique_ptr<Rapport> LagListerapport(TData& data, const QString& navn, const QDate& fra, const QDate& til,
                                         const QDate& idag = QDate::currentDate());

// The names LagListerapport knows, in the report catalogue's order.
QStringList Listerapportnavn();
