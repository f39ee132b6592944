#pragma once

#include <QString>

// Secrets kept in the desktop's secret store (the Secret Service of GNOME Keyring or KWallet,
// through QtKeychain), never in a file of ours. Where there is no secret store, nothing is kept:
// the caller asks for the secret each session instead. Each call waits for the store's answer
// and needs a running Qt application on the calling thread.
namespace Nokkelring {

enum class Utfall {
    Ok,               // read or written
    Mangler,          // the store has nothing under that key
    IngenNokkelring,  // no secret store can be reached, or it refused
};

struct Lest {
    Utfall utfall = Utfall::IngenNokkelring;
    QString hemmelighet;
    QString feil; // the store's own explanation when it could not be reached
};

Lest les(const QString& nokkel);
// Ok, or IngenNokkelring with the store's explanation in `feil`.
Utfall skriv(const QString& nokkel, const QString& hemmelighet, QString* feil = nullptr);
// Removing a key that is not there is Ok.
Utfall slett(const QString& nokkel, QString* feil = nullptr);

} // namespace Nokkelring
