#include "platform/beloptekst.h"

#include <QRegularExpression>

#include <algorithm>
#include <string>

// Both directions work on the exact decimal digits with integer arithmetic; no C or Qt locale
// and no floating point is involved, so the separators and the rounding never drift.

namespace {

using U128 = unsigned __int128;

constexpr int brokSifre = 4;        // decimals held by an amount
constexpr int maksSifre = 19;       // digits of the largest count, 9 223 372 036 854 775 807
constexpr int maksEksponent = 1000; // an exponent beyond this is out of range either way

U128 tierpotens(int n)
{
    U128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::string sifre(U128 v)
{
    std::string s;
    do {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

U128 tilTall(const std::string& sifre)
{
    U128 v = 0;
    for (const char c : sifre)
        v = v * 10 + U128(c - '0');
    return v;
}

bool erSiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::string medTusenskille(const std::string& heltall)
{
    std::string resultat;
    for (size_t i = 0; i < heltall.size(); ++i) {
        if (i > 0 && (heltall.size() - i) % 3 == 0)
            resultat += '.';
        resultat += heltall[i];
    }
    return resultat;
}

// ±sifre × 10^skift ten-thousandths, rounded once to a whole count, a tie to the even one.
// nullopt beyond the range.
std::optional<TastetTall> tilBelop(bool negativ, std::string sifre, int skift)
{
    // Leading zeros mean nothing, and trailing ones go into the shift, so that the number is
    // whole exactly when the shift reaches the units.
    sifre.erase(0, std::min(sifre.find_first_not_of('0'), sifre.size()));
    while (!sifre.empty() && sifre.back() == '0') {
        sifre.pop_back();
        ++skift;
    }
    if (sifre.empty())
        return TastetTall {};
    const bool heltall = skift >= brokSifre;
    const int lengde = int(sifre.size());
    __int128 teller = 0;
    if (skift >= 0) {
        if (lengde + skift > maksSifre)
            return std::nullopt;
        teller = __int128(tilTall(sifre) * tierpotens(skift)) * 100;
    } else {
        const int bort = -skift;
        if (bort > lengde) // below a tenth of a count
            return TastetTall { Belop(), false };
        const int beholdt = lengde - bort;
        if (beholdt > maksSifre)
            return std::nullopt;
        // The digits kept, the first one dropped, and whether any other is dropped (the last
        // digit is never a zero): in hundredths of a count, enough to tell a tie from more.
        const U128 storrelse = beholdt > 0 ? tilTall(sifre.substr(0, size_t(beholdt))) : 0;
        const int forste = sifre[size_t(beholdt)] - '0';
        const bool merEtter = beholdt + 1 < lengde;
        teller = __int128(storrelse * 100 + U128(forste * 10) + (merEtter ? 1 : 0));
    }
    try {
        const __int128 antall = Belop::rundAv(negativ ? -teller : teller, 100, Avrunding::HalvtTilPar);
        return TastetTall { Belop::fraBrok(antall, 1), heltall };
    } catch (const BelopFeil&) {
        return std::nullopt;
    }
}

} // namespace

QString BelopTilTekst(Belop belop, int desimaler)
{
    return BelopTilTekst(belop, Tallform { desimaler, desimaler, true, 1, false });
}

QString BelopTilTekst(Belop belop, const Tallform& form)
{
    // A percentage is the same count with the decimal point two places further right.
    const int sifreIAntall = form.prosent ? brokSifre - 2 : brokSifre;
    const int desimaler = std::clamp(form.desimaler, 0, 18);
    const int minsteDesimaler = std::clamp(form.minsteDesimaler, 0, desimaler);

    __int128 antall = belop.titusendeler();
    int skrevneDesimaler = sifreIAntall;
    if (desimaler < sifreIAntall) {
        antall = Belop::rundAv(antall, __int128(tierpotens(sifreIAntall - desimaler)), Avrunding::HalvtBortFraNull);
        skrevneDesimaler = desimaler;
    }
    const bool negativ = antall < 0;
    const U128 storrelse = negativ ? U128(0) - U128(antall) : U128(antall);

    std::string alle = sifre(storrelse);
    if (int(alle.size()) <= skrevneDesimaler)
        alle.insert(0, size_t(skrevneDesimaler + 1) - alle.size(), '0');
    std::string heltall = alle.substr(0, alle.size() - size_t(skrevneDesimaler));
    std::string brok = alle.substr(alle.size() - size_t(skrevneDesimaler));
    brok.resize(size_t(desimaler), '0');
    while (int(brok.size()) > minsteDesimaler && brok.back() == '0')
        brok.pop_back();
    heltall.erase(0, std::min(heltall.find_first_not_of('0'), heltall.size()));
    if (int(heltall.size()) < form.minsteHeltallssifre)
        heltall.insert(0, size_t(form.minsteHeltallssifre) - heltall.size(), '0');

    std::string tekst = negativ ? "-" : "";
    tekst += form.tusenskille ? medTusenskille(heltall) : heltall;
    if (!brok.empty())
        tekst += ',' + brok;
    if (form.prosent)
        tekst += " %";
    return QString::fromLatin1(tekst.data(), qsizetype(tekst.size()));
}

Belop TekstTilBelop(const QString& tekst)
{
    QString renset;
    for (const QChar c : tekst) {
        if (c != u'.' && c != u'%' && !c.isSpace())
            renset += c;
    }

    // [sign] digits [, digits] [E [sign] digits], with at least one digit before the exponent.
    qsizetype i = 0;
    const qsizetype n = renset.size();
    bool negativ = false;
    if (i < n && (renset[i] == u'-' || renset[i] == u'+'))
        negativ = renset[i++] == u'-';
    std::string mantisse;
    int antallBrokSifre = 0;
    bool komma = false;
    for (; i < n; ++i) {
        const QChar c = renset[i];
        if (erSiffer(c)) {
            mantisse += char(c.unicode());
            antallBrokSifre += komma ? 1 : 0;
        } else if (c == u',' && !komma) {
            komma = true;
        } else {
            break;
        }
    }
    if (mantisse.empty())
        return Belop();
    int eksponent = 0;
    if (i < n && (renset[i] == u'E' || renset[i] == u'e')) {
        ++i;
        bool negativEksponent = false;
        if (i < n && (renset[i] == u'-' || renset[i] == u'+'))
            negativEksponent = renset[i++] == u'-';
        const qsizetype start = i;
        for (; i < n && erSiffer(renset[i]); ++i)
            eksponent = std::min(eksponent * 10 + (renset[i].unicode() - u'0'), maksEksponent);
        if (i == start)
            return Belop();
        if (negativEksponent)
            eksponent = -eksponent;
    }
    if (i != n)
        return Belop();
    const std::optional<TastetTall> tall = tilBelop(negativ, mantisse, eksponent - antallBrokSifre + brokSifre);
    return tall ? tall->belop : Belop();
}

std::optional<TastetTall> LesTastetTall(const QString& tekst, bool prosent)
{
    QString renset;
    renset.reserve(tekst.size());
    for (const QChar tegn : tekst) {
        if (tegn.isSpace() || tegn == u'%')
            continue;
        renset.append(tegn == QChar(0x2212) ? QChar(u'-') : tegn);
    }
    if (renset.contains(u'.')) {
        static const QRegularExpression grupper(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]*)?$"));
        if (!grupper.match(renset).hasMatch())
            return std::nullopt;
        renset.remove(u'.');
    }
    static const QRegularExpression tallform(QStringLiteral("^([+-]?)([0-9]*),?([0-9]*)$"));
    const QRegularExpressionMatch m = tallform.match(renset);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    const int brok = int(m.capturedLength(3));
    return tilBelop(m.captured(1) == QLatin1String("-"), (m.captured(2) + m.captured(3)).toStdString(),
                    brokSifre - brok - (prosent ? 2 : 0));
}
