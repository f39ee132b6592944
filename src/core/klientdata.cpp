/*
 * Converts RKlientdata to and from an INI file through IniFil, with the company details under
 * section "Bruker" and the invoice settings under "Faktura". LesKlientdata fills a new struct from
 * both sections. SkrivKlientdata writes both sections back and saves. SkrivNyKlient writes only
 * the company details, creating the folder first. Each writer sets its keys on one IniFil and
 * returns the result of a single lagre call.
 */
#include "core/klientdata.h"

#include "platform/inifil.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Section names shared by all three functions, so reads and writes address the same sections.
const QString bruker = QStringLiteral("Bruker");
const QString faktura = QStringLiteral("Faktura");
} // namespace

RKlientdata LesKlientdata(const QString& filsti)
{
    // The file is only read here: the IniFil is const and lagre is never called.
    const IniFil ini(filsti);
    RKlientdata k;
    k.navn = ini.lesTekst(bruker, QStringLiteral("Navn"));
    k.adresse = ini.lesTekst(bruker, QStringLiteral("Adresse"));
    k.poststed = ini.lesTekst(bruker, QStringLiteral("Poststed"));
    k.orgnr = ini.lesTekst(bruker, QStringLiteral("Orgnr"));
    k.Telefon = ini.lesTekst(bruker, QStringLiteral("Telefon"));
    k.Telefaks = ini.lesTekst(bruker, QStringLiteral("Telefaks"));
    k.Email = ini.lesTekst(bruker, QStringLiteral("Email"));
    k.kontonummer = ini.lesTekst(bruker, QStringLiteral("Kontonummer"));
    k.bic = ini.lesTekst(bruker, QStringLiteral("BIC"));
    k.logo = ini.lesTekst(faktura, QStringLiteral("Logo"));
    k.fakturatekst = ini.lesTekst(faktura, QStringLiteral("Fakturatekst"));
    const int frist = ini.lesTall(faktura, QStringLiteral("Betalingsfrist"), StandardBetalingsfrist);
    // A value outside the range falls back to the standard instead of being clamped: 1000 or -3
    // both give 14, while 0 and 999 are kept as they are.
    k.betalingsfrist = frist >= 0 && frist <= StorsteBetalingsfrist ? frist : StandardBetalingsfrist;
    return k;
}

bool SkrivKlientdata(const QString& filsti, const RKlientdata& k)
{
    IniFil ini(filsti);
    ini.skrivTekst(bruker, QStringLiteral("Navn"), k.navn);
    ini.skrivTekst(bruker, QStringLiteral("Adresse"), k.adresse);
    ini.skrivTekst(bruker, QStringLiteral("Poststed"), k.poststed);
    ini.skrivTekst(bruker, QStringLiteral("Orgnr"), k.orgnr);
    ini.skrivTekst(bruker, QStringLiteral("Telefon"), k.Telefon);
    ini.skrivTekst(bruker, QStringLiteral("Telefaks"), k.Telefaks);
    ini.skrivTekst(bruker, QStringLiteral("Email"), k.Email);
    ini.skrivTekst(bruker, QStringLiteral("Kontonummer"), k.kontonummer);
    ini.skrivTekst(bruker, QStringLiteral("BIC"), k.bic);
    ini.skrivTekst(faktura, QStringLiteral("logo"), k.logo);
    ini.skrivTekst(faktura, QStringLiteral("Fakturatekst"), k.fakturatekst);
    ini.skrivTall(faktura, QStringLiteral("Betalingsfrist"), k.betalingsfrist);
    return ini.lagre();
}

bool SkrivNyKlient(const QString& filsti, const RKlientdata& k)
{
    // Every missing level of the parent path is created, so a path into a data folder that does
    // not exist yet can still be saved.
    QDir().mkpath(QFileInfo(filsti).absolutePath());
    IniFil ini(filsti);
    ini.skrivTekst(bruker, QStringLiteral("Navn"), k.navn);
    ini.skrivTekst(bruker, QStringLiteral("Adresse"), k.adresse);
    ini.skrivTekst(bruker, QStringLiteral("Poststed"), k.poststed);
    ini.skrivTekst(bruker, QStringLiteral("Kontonummer"), k.kontonummer);
    ini.skrivTekst(bruker, QStringLiteral("orgnr"), k.orgnr);
    ini.skrivTekst(bruker, QStringLiteral("Telefon"), k.Telefon);
    ini.skrivTekst(bruker, QStringLiteral("telefaks"), k.Telefaks);
    ini.skrivTekst(bruker, QStringLiteral("email"), k.Email);
    // An empty BIC writes no key at all, rather than an empty entry.
    if (!k.bic.isEmpty())
        ini.skrivTekst(bruker, QStringLiteral("BIC"), k.bic);
    return ini.lagre();
}
