#include "setup/nyklient.h"

#include "platform/inifil.h"

#include <QDir>
#include <QFileInfo>

QString KlientnavnFeil(const QString& navn)
{
    if (navn.trimmed().isEmpty())
        return QStringLiteral("Du må taste inn klientens navn.");
    if (QFileInfo::exists(navn + QStringLiteral(".kld")))
        return QStringLiteral("Det finnes allerede en klient med samme navn.");
    return {};
}

bool SkrivKlientopplysninger(const QString& filsti, const Klientopplysninger& k)
{
    // A folder that cannot be made is passed over; writing the file then fails on its own.
    QDir().mkpath(QFileInfo(filsti).absolutePath());
    IniFil ini(filsti);
    const QString bruker = QStringLiteral("Bruker");
    ini.skrivTekst(bruker, QStringLiteral("Navn"), k.navn);
    ini.skrivTekst(bruker, QStringLiteral("Adresse"), k.adresse);
    ini.skrivTekst(bruker, QStringLiteral("Poststed"), k.poststed);
    ini.skrivTekst(bruker, QStringLiteral("Kontonummer"), k.kontonr);
    ini.skrivTekst(bruker, QStringLiteral("orgnr"), k.orgnr);
    ini.skrivTekst(bruker, QStringLiteral("Telefon"), k.telefon);
    ini.skrivTekst(bruker, QStringLiteral("telefaks"), k.telefaks);
    ini.skrivTekst(bruker, QStringLiteral("email"), k.email);
    return ini.lagre();
}
