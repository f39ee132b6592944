#include "core/beloptekst.h"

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

} // namespace

QString BelopTilTekst(Belop belop, int desimaler)
{
    const int d = std::clamp(desimaler, 0, 18);
    const qint64 m = belop.titusendeler();
    bool negativ = m < 0;
    const U128 storrelse = negativ ? U128(0) - U128(__int128(m)) : U128(m);

    U128 avrundet = storrelse;
    if (d < brokSifre) {
        const U128 enhet = tierpotens(brokSifre - d);
        avrundet = (storrelse + enhet / 2) / enhet * enhet; // half away from zero
    }
    if (avrundet == 0)
        negativ = false;

    std::string tekst = negativ ? "-" : "";
    const std::string heltallSifre = sifre(avrundet / Belop::skala);
    for (size_t i = 0; i < heltallSifre.size(); ++i) {
        if (i > 0 && (heltallSifre.size() - i) % 3 == 0)
            tekst += '.';
        tekst += heltallSifre[i];
    }
    if (d > 0) {
        // Four decimals with their leading zeros; past the rounding point they are all zero.
        std::string brok = sifre(avrundet % Belop::skala + Belop::skala).substr(1);
        brok.resize(size_t(d), '0');
        tekst += ',' + brok;
    }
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

    mantisse.erase(0, std::min(mantisse.find_first_not_of('0'), mantisse.size()));
    if (mantisse.empty())
        return Belop();

    // The count is mantisse × 10^skift; a negative skift drops digits, rounded ties to even.
    const int skift = eksponent - antallBrokSifre + brokSifre;
    const int lengde = int(mantisse.size());
    U128 storrelse = 0;
    if (skift >= 0) {
        if (lengde + skift > maksSifre)
            return Belop();
        storrelse = tilTall(mantisse) * tierpotens(skift);
    } else {
        const int bort = -skift;
        if (bort > lengde) // below a tenth of a count
            return Belop();
        if (lengde - bort > maksSifre)
            return Belop();
        if (bort < lengde)
            storrelse = tilTall(mantisse.substr(0, size_t(lengde - bort)));
        const char forste = mantisse[size_t(lengde - bort)];
        const bool merEtter = mantisse.find_first_not_of('0', size_t(lengde - bort + 1)) != std::string::npos;
        if (forste > '5' || (forste == '5' && (merEtter || (storrelse & 1) != 0)))
            ++storrelse;
    }
    try {
        return Belop::fraBrok(negativ ? -__int128(storrelse) : __int128(storrelse), 1);
    } catch (const BelopFeil&) {
        return Belop();
    }
}
