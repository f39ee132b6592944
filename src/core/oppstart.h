#pragma once

#include <QString>
#include <functional>

class TData;

// The all-users documents folder (csidl 46) has no twin on Linux: the user's documents folder
// stands in. Empty when it cannot be found; never ends in a separator.
QString SpesialKatalog(int csidl);

// The data folder that start-up chooses, without creating anything: "data/" under the working
// directory (absolute) when it holds the customer table, otherwise the program's folder in the
// documents folder. Ends in "/".
QString ForventetDatakatalog();

struct Oppstartsresultat {
    bool ok = true;
    QString melding;  // why the program cannot go on: a folder not made, a table file not opened
    QString detaljer; // the table engine's own text behind the message; empty for none
};

// The data steps of the main window's first showing: choose (and if need be create) the data
// folder, make sure every table file there can be opened (not held by another program, not
// damaged), create and seed the tables on a first run and call `opprettKlient` (the company
// wizard), run the upgrade step, read the settings and caches, open the table objects.
// An error of the table engine in any of these ends the steps: the result then says in
// Norwegian which file could not be opened, or that the tables could not be read, with the
// engine's text as the details, and the connection is closed again.
Oppstartsresultat KjorOppstart(TData& data, const std::function<void()>& opprettKlient);
