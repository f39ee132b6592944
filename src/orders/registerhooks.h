#pragma once

#include "registers/kunderegister.h"
#include "registers/vareregister.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Ordredokument;
class QWidget;
class TData;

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
    std::function<std::optional<Kundefelt>(QWidget* forelder, int forslag)> opprettKunde;
    // The product dialog for a new product. The editor writes the product row itself.
    std::function<std::optional<Varefelt>(QWidget* forelder)> opprettVare;
    // The printing dialog for a document just stored (its order number is set); `somOrdre`
    // prints it as an order (caption "Skrive ut ordre").
    std::function<void(QWidget* forelder, const Ordredokument& dokument, bool somOrdre)> skrivUt;
    // The e-mail dialog for the stored invoice of order `ordrenr`, shown modally over the editor.
    std::function<void(QWidget* forelder, int ordrenr)> sendEpost;
    // Today's date; the system date when empty. Tests fix the day here.
    std::function<QDate()> idag;
};
