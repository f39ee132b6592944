#pragma once

#include "core/belop.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TData;

// What the customer dialog returns when a customer is created from the order editor.
struct NyKundeData {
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

// What the product dialog returns when a product is created from the order editor.
struct NyVareData {
    QString varenr;
    QString varenavn;
    QString enhet;
    Belop innpris;
    Belop kostnader;
    Belop utpris;
    int mvakode = 0;
    bool inaktiv = false;
};

// The order editor reaches the register dialogs and the printing dialog only through these
// functions, so that it never includes them and tests can stand in for them. The main window
// fills them with the real dialogs; every dialog is created, shown modally and freed inside
// its function. An empty function makes the command that needs it do nothing.
struct Registerhooks {
    // The customer search: the chosen customer's number, nullopt on Cancel.
    std::function<std::optional<int>(QWidget* forelder)> velgKunde;
    // The product search, started with `sokeord` already searched when it is not empty: the
    // chosen product number, nullopt on Cancel.
    std::function<std::optional<QString>(QWidget* forelder, const QString& sokeord)> velgVare;
    // The customer dialog for a new customer proposing `forslag`; its checks have passed when
    // it returns a value. The editor writes the customer row itself.
    std::function<std::optional<NyKundeData>(QWidget* forelder, int forslag)> opprettKunde;
    // The next customer number to propose; when empty the editor asks the table itself by the
    // same rule (highest number plus one, at least 10001).
    std::function<int(TData& data)> nesteKontonr;
    // The product dialog for a new product. The editor writes the product row itself.
    std::function<std::optional<NyVareData>(QWidget* forelder)> opprettVare;
    // The printing dialog for a stored document; `somOrdre` prints it as an order (caption
    // "Skrive ut ordre").
    std::function<void(QWidget* forelder, int ordrenr, bool somOrdre)> skrivUt;
    // Today's date; the system date when empty. Tests fix the day here.
    std::function<QDate()> idag;
};
