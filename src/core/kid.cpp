/*
 * Reads and writes the KID settings, works out check digits, builds an invoice's KID and splits
 * one read back from the bank. LagKid pads the numbers to one short of the clamped length and
 * appends KidKontrollsiffer's digit. TolkKid demands that same clamped length and a correct check
 * digit, checked through GyldigKid, before taking the numbers apart.
 */
#include "core/kid.h"

#include "platform/inifil.h"

#include <algorithm>

namespace {

const QString seksjon = QStringLiteral("KID");

// Empty text is refused, so the check-digit functions never work on an empty string.
bool bareSifre(const QString& tekst)
{
    return !tekst.isEmpty()
        && std::all_of(tekst.begin(), tekst.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Example: "0000345" from the right gives 5 doubled to 10, less 9, which is 1, then 4, then 3
// doubled to 6, for a sum of 11 and a check digit of (10 − 1) % 10 = 9.
int mod10(const QString& sifre)
{
    int sum = 0;
    bool dobbel = true; // the digit next to the check digit is doubled
    for (qsizetype i = sifre.size() - 1; i >= 0; --i) {
        int d = sifre.at(i).unicode() - u'0';
        if (dobbel) {
            d *= 2;
            if (d > 9)
                d -= 9; // the sum of the two digits of 10..18
        }
        sum += d;
        dobbel = !dobbel;
    }
    return (10 - sum % 10) % 10;
}

// Example: "123" from the right gives 3·2 + 2·3 + 1·4 = 16, remainder 5, check digit 11 − 5 = 6.
std::optional<int> mod11(const QString& sifre)
{
    int sum = 0;
    int vekt = 2;
    for (qsizetype i = sifre.size() - 1; i >= 0; --i) {
        sum += (sifre.at(i).unicode() - u'0') * vekt;
        vekt = vekt == 7 ? 2 : vekt + 1;
    }
    const int rest = sum % 11;
    if (rest == 0)
        return 0;
    if (rest == 1)
        return std::nullopt; // 11 − 1 = 10
    return 11 - rest;
}

} // namespace

KidOppsett LesKidOppsett(const QString& filsti)
{
    const IniFil ini(filsti);
    KidOppsett o;
    o.bruk = ini.lesTall(seksjon, QStringLiteral("Bruk"), 0) != 0;
    // Any Innhold other than 1 and any Kontroll other than 11 fall back to the first choice, so an
    // unknown number never fails the read.
    o.innhold = ini.lesTall(seksjon, QStringLiteral("Innhold"), 0) == 1 ? KidInnhold::KundenrOgFakturanr
                                                                         : KidInnhold::Fakturanr;
    o.lengde = std::clamp(ini.lesTall(seksjon, QStringLiteral("Lengde"), o.lengde), KidMinsteLengde, KidStorsteLengde);
    o.kontroll = ini.lesTall(seksjon, QStringLiteral("Kontroll"), 10) == 11 ? KidKontroll::Mod11 : KidKontroll::Mod10;
    return o;
}

bool SkrivKidOppsett(const QString& filsti, const KidOppsett& oppsett)
{
    IniFil ini(filsti);
    ini.skrivTall(seksjon, QStringLiteral("Bruk"), oppsett.bruk ? 1 : 0);
    // The enums' numbers are the very values LesKidOppsett reads back: 0/1 and 10/11.
    ini.skrivTall(seksjon, QStringLiteral("Innhold"), static_cast<int>(oppsett.innhold));
    ini.skrivTall(seksjon, QStringLiteral("Lengde"), oppsett.lengde);
    ini.skrivTall(seksjon, QStringLiteral("Kontroll"), static_cast<int>(oppsett.kontroll));
    return ini.lagre();
}

std::optional<int> KidKontrollsiffer(const QString& sifre, KidKontroll kontroll)
{
    if (!bareSifre(sifre))
        return std::nullopt;
    return kontroll == KidKontroll::Mod10 ? std::optional<int>(mod10(sifre)) : mod11(sifre);
}

bool GyldigKid(const QString& kid, KidKontroll kontroll)
{
    if (kid.size() < KidMinsteLengde || kid.size() > KidStorsteLengde || !bareSifre(kid))
        return false;
    const auto siffer = KidKontrollsiffer(kid.left(kid.size() - 1), kontroll);
    return siffer && *siffer == kid.back().unicode() - u'0';
}

KidResultat LagKid(const KidOppsett& oppsett, qint64 kundenr, qint64 fakturanr)
{
    if (!oppsett.bruk)
        return { {}, KidMangel::Avslatt };
    // One digit of the clamped length is kept for the check digit, and negative numbers are
    // written as 0.
    const int plass = std::clamp(oppsett.lengde, KidMinsteLengde, KidStorsteLengde) - 1;
    QString tall = QString::number(std::max<qint64>(fakturanr, 0));
    if (oppsett.innhold == KidInnhold::KundenrOgFakturanr) {
        if (tall.size() > KidFakturasifre)
            return { {}, KidMangel::ForLang };
        // Example at length 8: customer 12 and invoice 345 become "12" + "0000345", which is nine
        // digits for seven places, so the result is ForLang.
        tall = QString::number(std::max<qint64>(kundenr, 0)) + tall.rightJustified(KidFakturasifre, u'0');
    }
    if (tall.size() > plass)
        return { {}, KidMangel::ForLang };
    tall = tall.rightJustified(plass, u'0');
    const auto siffer = KidKontrollsiffer(tall, oppsett.kontroll);
    // tall is non-empty digits here, so nullopt can only mean a MOD11 remainder of 1.
    if (!siffer)
        return { {}, KidMangel::Mod11Gir10 };
    return { tall + QChar(u'0' + *siffer), KidMangel::Ingen };
}

std::optional<KidDeler> TolkKid(const KidOppsett& oppsett, const QString& kid)
{
    if (kid.size() != std::clamp(oppsett.lengde, KidMinsteLengde, KidStorsteLengde) || !GyldigKid(kid, oppsett.kontroll))
        return std::nullopt;
    const QString tall = kid.left(kid.size() - 1);
    KidDeler deler;
    if (oppsett.innhold == KidInnhold::KundenrOgFakturanr) {
        // The customer part needs at least one digit ahead of the invoice's seven, and padding
        // zeros in front of it vanish in toLongLong.
        if (tall.size() <= KidFakturasifre)
            return std::nullopt;
        deler.fakturanr = tall.right(KidFakturasifre).toLongLong();
        deler.kundenr = tall.left(tall.size() - KidFakturasifre).toLongLong();
    } else {
        deler.fakturanr = tall.toLongLong();
    }
    return deler;
}

QString KidMangelTekst(KidMangel mangel, qint64 fakturanr)
{
    switch (mangel) {
    case KidMangel::Ingen:
    // No message in either case: the invoice has its KID, or none was asked for.
    case KidMangel::Avslatt:
        return {};
    case KidMangel::ForLang:
        return QStringLiteral("Faktura %1 skrives uten KID: numrene får ikke plass i KID-lengden som er valgt i oppsettet.")
            .arg(fakturanr);
    case KidMangel::Mod11Gir10:
        return QStringLiteral("Faktura %1 skrives uten KID: med MOD11 ville kontrollsifferet bli 10, og en slik KID "
                              "avvises av bankene. Velg MOD10 i oppsettet for å unngå dette.")
            .arg(fakturanr);
    }
    return {};
}
