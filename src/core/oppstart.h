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
    QString melding; // the message to show when the data folder could not be created
};

// The data steps of the main window's first showing: choose (and if need be create) the data
// folder, create and seed the tables on a first run and call `opprettKlient` (the company
// wizard), run the upgrade statements, read the settings and caches, open the table objects.
// Engine errors are not caught here: they reach the caller as DbFeil.
Oppstartsresultat KjorOppstart(TData& data, const std::function<void()>& opprettKlient);
