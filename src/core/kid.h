#pragma once

#include <QString>
#include <optional>

// KID ("kundeidentifikasjon"): the number a payer types into the net bank with an OCR giro
// payment, and which comes back with the payment in the bank's OCR file. Kornavik derives it
// from the invoice every time it prints one; it is never stored or typed.

enum class KidInnhold {
    Fakturanr = 0,          // the invoice number alone
    KundenrOgFakturanr = 1, // the customer number, then the invoice number in KidFakturasifre digits
};

// How the check digit is worked out (the number is the key "Kontroll").
enum class KidKontroll { Mod10 = 10, Mod11 = 11 };

// In a KID that holds the customer number too, the invoice number always takes this many digits,
// so that the two can be told apart again (customer 12 with invoice 345 is not customer 1 with
// invoice 2345).
constexpr int KidFakturasifre = 7;
constexpr int KidMinsteLengde = 2;
constexpr int KidStorsteLengde = 25;

// Section "KID" of oppsett.ini: Bruk (0/1), Innhold (0/1), Lengde (all digits, the check digit
// included) and Kontroll (10 or 11). A missing or unreadable key keeps the default; a value out of
// range is brought to the nearest allowed one, so a hand-edited file never stops the printing.
struct KidOppsett {
    bool bruk = false; // a bank agreement on OCR giro is needed first, so it is off until chosen
    KidInnhold innhold = KidInnhold::Fakturanr;
    int lengde = 8;
    KidKontroll kontroll = KidKontroll::Mod10;

    friend bool operator==(const KidOppsett&, const KidOppsett&) = default;
};

KidOppsett LesKidOppsett(const QString& filsti);
// False when the file could not be written; the other sections are kept as they are.
bool SkrivKidOppsett(const QString& filsti, const KidOppsett& oppsett);

// The check digit of a string of digits. MOD10 is Luhn's (weights 2, 1, 2, 1 ... from the right,
// the digits of each product added); MOD11 has weights 2, 3, 4, 5, 6, 7, 2, 3 ... from the right,
// 11 minus the remainder, a remainder of 0 giving 0. A MOD11 result of 10 cannot be written as one
// digit and banks refuse such a KID: nullopt. Nullopt as well for empty text or a non-digit.
std::optional<int> KidKontrollsiffer(const QString& sifre, KidKontroll kontroll);

// True for digits only, 2 to 25 of them, whose last is the check digit of the others.
bool GyldigKid(const QString& kid, KidKontroll kontroll);

// Why an invoice gets no KID although the setting asks for one.
enum class KidMangel {
    Ingen,      // it has one
    Avslatt,    // the setting is off
    ForLang,    // the numbers need more digits than the length allows
    Mod11Gir10, // MOD11 would need the digit 10
};

struct KidResultat {
    QString kid; // empty unless mangel is Ingen
    KidMangel mangel = KidMangel::Avslatt;
};

// The KID of invoice `fakturanr` of customer `kundenr`: the numbers as the setting says,
// left-padded with zeros to lengde − 1 digits, then the check digit.
KidResultat LagKid(const KidOppsett& oppsett, qint64 kundenr, qint64 fakturanr);

// What a KID read back from the bank points at: the invoice number, and the customer number when
// the setting puts it in. Nullopt when the text is no valid KID under `oppsett` (wrong length,
// a non-digit, a wrong check digit).
struct KidDeler {
    qint64 fakturanr = 0;
    std::optional<qint64> kundenr;
};
std::optional<KidDeler> TolkKid(const KidOppsett& oppsett, const QString& kid);

// The Norwegian sentence for a missing KID, for the one message the user gets about it.
QString KidMangelTekst(KidMangel mangel, qint64 fakturanr);
