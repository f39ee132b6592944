#pragma once

#include <QDate>
#include <QString>

// Dates as text, the same whatever the user's regional settings. Only years 1 to 9999 have a
// text form; other dates are written as "" like an invalid one.

// "dd.mm.yyyy", the form on every screen and printout.
QString DatoTilTekst(const QDate& dato);
// Reads "d.m.yyyy" or "dd.mm.yyyy" (surrounding blanks ignored); anything else, and a day that
// does not exist, gives a null QDate.
QDate TekstTilDato(const QString& tekst);

// "yyyy-MM-dd", zero-padded so that text comparison orders dates: the stored form.
QString DatoTilSql(const QDate& dato);
// Reads "yyyy-MM-dd", also with one-digit month or day; anything else gives a null QDate.
QDate SqlTilDato(const QString& tekst);
