/*
 * Loads and stores the invoice printer settings as six keys in one ini section of a file in the
 * given data folder. les starts from a default-initialized object and fills each field from the
 * file; lagre writes each field back and returns whether the file could be saved.
 */
#include "printing/skriveroppsett.h"

#include "platform/inifil.h"

namespace {

const QString Seksjon = QStringLiteral("Faktura");

} // namespace

Skriveroppsett Skriveroppsett::les(const QString& mappe)
{
    const IniFil ini(mappe + filnavn());
    Skriveroppsett s;
    s.printernavn = ini.lesTekst(Seksjon, QStringLiteral("Printernavn"));
    // Only the form kind names its own fallback, StandardBlankett; the four margins take whatever
    // lesTall falls back to when no default is passed.
    s.blankett = ini.lesTall(Seksjon, QStringLiteral("Blankett"), StandardBlankett);
    s.topp = ini.lesTall(Seksjon, QStringLiteral("Topp"));
    s.bunn = ini.lesTall(Seksjon, QStringLiteral("Bunn"));
    s.venstre = ini.lesTall(Seksjon, QStringLiteral("Venstre"));
    s.hoyre = ini.lesTall(Seksjon, QStringLiteral("Hoyre"));
    return s;
}

bool Skriveroppsett::lagre(const QString& mappe) const
{
    IniFil ini(mappe + filnavn());
    ini.skrivTekst(Seksjon, QStringLiteral("Printernavn"), printernavn);
    ini.skrivTall(Seksjon, QStringLiteral("Topp"), topp);
    ini.skrivTall(Seksjon, QStringLiteral("Bunn"), bunn);
    ini.skrivTall(Seksjon, QStringLiteral("Venstre"), venstre);
    ini.skrivTall(Seksjon, QStringLiteral("Hoyre"), hoyre);
    ini.skrivTall(Seksjon, QStringLiteral("Blankett"), blankett);
    return ini.lagre();
}
