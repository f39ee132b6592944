/*
 * Reads, checks and writes the reminder setup in section "Purring" of an ini file. LesPurreOppsett
 * starts from the PurreOppsett defaults and replaces a field only where the key reads as valid,
 * bringing amounts and day counts into range. SkrivPurreOppsett writes every key back in the same
 * text forms, and the Renter key goes through RenterTilTekst and TekstTilRenter in both
 * directions. PurreOppsettFeil is the strict check for the setup dialog: it refuses what the
 * reader would quietly clamp or drop.
 */
#include "core/purreoppsett.h"

#include "core/datotekst.h"
#include "platform/beloptekst.h"
#include "platform/inifil.h"

#include <algorithm>

namespace {

const QString seksjon = QStringLiteral("Purring");

// An amount key: nullopt when it is missing or no number, so that the default holds.
std::optional<Belop> lesBelop(const IniFil& ini, const QString& nokkel)
{
    // An empty text counts as missing, so an empty key keeps the default rather than reading as
    // zero.
    const QString tekst = ini.lesTekst(seksjon, nokkel);
    if (tekst.isEmpty())
        return std::nullopt;
    const std::optional<TastetTall> tall = LesTastetTall(tekst, false);
    if (!tall)
        return std::nullopt;
    return tall->belop;
}

Belop iGrenser(Belop verdi, qint64 minst, qint64 mest)
{
    // Clamps the raw count of ten-thousandths, so `minst` and `mest` are given in that unit
    // (Belop::skala is one whole unit).
    return Belop(std::clamp(verdi.titusendeler(), minst, mest));
}

} // namespace

QList<Rentesats> StandardRenter()
{
    return {
        {QDate(2020, 1, 1), Belop(95000)},
        {QDate(2020, 7, 1), Belop(80000)},
        {QDate(2022, 7, 1), Belop(92500)},
        {QDate(2023, 1, 1), Belop(107500)},
        {QDate(2025, 1, 1), Belop(125000)},
    };
}

Belop PurreOppsett::tillattGebyr() const
{
    // Applied again here so that a fee set in code rather than read from the file is capped too; a
    // negative fee becomes 0.
    return std::clamp(gebyr, Belop(0), Gebyrtak(inkassosats));
}

PurreOppsett LesPurreOppsett(const QString& filsti)
{
    const IniFil ini(filsti);
    PurreOppsett o;
    // Inkassosats must be read before Gebyr, because the fee is capped by the sats just read and
    // not by the default. A sats of zero or below keeps the default; otherwise it is kept between
    // 1 and 1,000,000 kroner.
    if (const auto sats = lesBelop(ini, QStringLiteral("Inkassosats")); sats && *sats > Belop(0))
        o.inkassosats = iGrenser(*sats, Belop::skala, 1'000'000 * Belop::skala);
    const QDate fra = SqlTilDato(ini.lesTekst(seksjon, QStringLiteral("InkassosatsFra")));
    if (fra.isValid())
        o.inkassosatsFra = fra;
    // The fee is first rounded to whole øre and then clamped, so the stored fee never has more
    // than two decimals.
    if (const auto gebyr = lesBelop(ini, QStringLiteral("Gebyr")))
        o.gebyr = std::clamp(gebyr->avrundet(2, Avrunding::HalvtBortFraNull), Belop(0), Gebyrtak(o.inkassosats));
    // Any number other than 0 turns the interest on.
    o.rente = ini.lesTall(seksjon, QStringLiteral("Rente"), 0) != 0;
    // The "-" default tells a missing key apart from a stored one, so the default table is
    // replaced only when the file holds a Renter key.
    const QString renter = ini.lesTekst(seksjon, QStringLiteral("Renter"), QStringLiteral("-"));
    if (renter != QStringLiteral("-"))
        o.renter = TekstTilRenter(renter);
    o.karensdager = std::clamp(ini.lesTall(seksjon, QStringLiteral("Karensdager"), 0), 0, StorsteKarensdager);
    o.frist = std::clamp(ini.lesTall(seksjon, QStringLiteral("Frist"), MinsteFrist), MinsteFrist, StorsteFrist);
    return o;
}

bool SkrivPurreOppsett(const QString& filsti, const PurreOppsett& oppsett)
{
    IniFil ini(filsti);
    ini.skrivTekst(seksjon, QStringLiteral("Gebyr"), BelopTilTekst(oppsett.gebyr, 2));
    ini.skrivTekst(seksjon, QStringLiteral("Inkassosats"), BelopTilTekst(oppsett.inkassosats, 2));
    ini.skrivTekst(seksjon, QStringLiteral("InkassosatsFra"), DatoTilSql(oppsett.inkassosatsFra));
    ini.skrivTall(seksjon, QStringLiteral("Rente"), oppsett.rente ? 1 : 0);
    ini.skrivTekst(seksjon, QStringLiteral("Renter"), RenterTilTekst(oppsett.renter));
    ini.skrivTall(seksjon, QStringLiteral("Karensdager"), oppsett.karensdager);
    ini.skrivTall(seksjon, QStringLiteral("Frist"), oppsett.frist);
    // Every key is set before the single save, so the file is written once, and the result of that
    // save is returned.
    return ini.lagre();
}

QString PurreOppsettFeil(const PurreOppsett& oppsett)
{
    // The checks run in this order and only the first failure is reported, so a user fixes one
    // problem at a time.
    if (oppsett.inkassosats <= Belop(0))
        return QStringLiteral("Inkassosatsen må være større enn null.");
    if (!oppsett.inkassosatsFra.isValid())
        return QStringLiteral("Skriv datoen inkassosatsen gjelder fra.");
    if (const QString feil = GebyrFeil(oppsett.gebyr, oppsett.inkassosats); !feil.isEmpty())
        return feil;
    if (oppsett.frist < MinsteFrist)
        return QStringLiteral("Fristen i en purring må være minst %1 dager.").arg(MinsteFrist);
    if (oppsett.frist > StorsteFrist)
        return QStringLiteral("Fristen i en purring kan være høyst %1 dager.").arg(StorsteFrist);
    if (oppsett.karensdager < 0 || oppsett.karensdager > StorsteKarensdager)
        return QStringLiteral("Dager før første purring må være fra 0 til %1.").arg(StorsteKarensdager);
    for (qsizetype i = 0; i < oppsett.renter.size(); ++i) {
        const Rentesats& r = oppsett.renter.at(i);
        if (!r.fra.isValid())
            return QStringLiteral("Rentesats nr. %1 mangler en gyldig fra-dato.").arg(i + 1);
        if (r.sats < Belop(0) || r.sats > Belop(StorsteRentesats))
            return QStringLiteral("Rentesatsen fra %1 må være fra 0 til 100 %.").arg(DatoTilTekst(r.fra));
        // Each rate is compared only with the rates before it, so a repeated date is reported
        // once, at its second occurrence.
        for (qsizetype j = 0; j < i; ++j)
            if (oppsett.renter.at(j).fra == r.fra)
                return QStringLiteral("Rentetabellen har to satser fra %1.").arg(DatoTilTekst(r.fra));
    }
    // The table is checked even when the interest is off, but it may be empty only then.
    if (oppsett.rente && oppsett.renter.isEmpty())
        return QStringLiteral("Med forsinkelsesrente må rentetabellen ha minst én sats.");
    return {};
}

QString RenterTilTekst(const QList<Rentesats>& renter)
{
    QStringList deler;
    for (const Rentesats& r : renter)
        deler << DatoTilSql(r.fra) + QLatin1Char(' ') + BelopTilTekst(r.sats, 2);
    return deler.join(QStringLiteral("; "));
}

QList<Rentesats> TekstTilRenter(const QString& tekst)
{
    QList<Rentesats> renter;
    for (const QString& del : tekst.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // simplified() collapses runs of whitespace into single spaces, so "2025-01-01   12,50"
        // still splits into exactly two fields; any other count of fields drops the pair.
        const QStringList felt = del.simplified().split(QLatin1Char(' '));
        if (felt.size() != 2)
            continue;
        const QDate fra = SqlTilDato(felt.at(0));
        const std::optional<TastetTall> sats = LesTastetTall(felt.at(1), false);
        // The duplicate test runs before sorting, so the first rate written for a date wins,
        // whatever its position after the sort.
        if (!fra.isValid() || !sats
            || std::any_of(renter.cbegin(), renter.cend(), [&](const Rentesats& r) { return r.fra == fra; }))
            continue;
        // An unreadable or out-of-range rate is not refused here: a negative rate becomes 0 and a
        // rate above StorsteRentesats becomes StorsteRentesats.
        renter << Rentesats{fra, iGrenser(sats->belop, 0, StorsteRentesats)};
    }
    // A stable sort keeps the order of the file for any rates that tie on date.
    std::stable_sort(renter.begin(), renter.end(), [](const Rentesats& a, const Rentesats& b) { return a.fra < b.fra; });
    return renter;
}
