/*
 * Turns doubles, typed text and exact decimal text into one digit-string form, Tall, and back out,
 * so rounding and moving the decimal point work on decimal digits rather than in binary. Every
 * path in goes through normalisert, which gives each value a single form, zero included. tilTekst
 * writes the plain exact text, while formaterTall applies a Visning's percent shift, rounding,
 * padding and separators. The public functions pick a path in and a path out.
 */
#include "platform/talltekst.h"

#include <QRegularExpression>

#include <cmath>

namespace Talltekst {

namespace {

// A decimal number: the digits without leading or trailing zeros (none for 0), how many of
// them stand before the decimal point (zero or negative for a number below 0.1), and the sign.
struct Tall {
    QString sifre;
    int foranKomma = 1;
    bool negativ = false;
};

// Each leading zero removed lowers the count before the point by one, so the value stays the same:
// "00120" with 5 before the point becomes "12" with 3, still 120. When no digit is left, the
// default Tall comes back, so zero has one form and never carries a sign.
Tall normalisert(Tall t)
{
    qsizetype forste = 0;
    while (forste < t.sifre.size() && t.sifre.at(forste) == QLatin1Char('0'))
        ++forste;
    t.sifre.remove(0, forste);
    t.foranKomma -= static_cast<int>(forste);
    while (t.sifre.endsWith(QLatin1Char('0')))
        t.sifre.chop(1);
    if (t.sifre.isEmpty())
        return {};
    return t;
}

Tall fraDouble(double verdi)
{
    if (!std::isfinite(verdi) || verdi == 0.0)
        return {};
    // Scientific form with 14 decimals gives 15 significant digits; for example, 0.07 gives
    // "7.00000000000000e-02". The first digit and the digits between the point and "e" make up the
    // digit string.
    const QString e = QString::number(std::fabs(verdi), 'e', 14);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    Tall t;
    t.sifre = e.left(1) + e.mid(2, ePos - 2);
    // An exponent of -2 with one digit before the point gives -1 before the point, which is
    // written as "0,07".
    t.foranKomma = e.mid(ePos + 1).toInt() + 1;
    t.negativ = verdi < 0;
    return normalisert(t);
}

// Text already in the exact form, or in the form lesEksakt accepts once cleaned.
std::optional<Tall> fraTekst(const QString& tekst)
{
    static const QRegularExpression tallform(QStringLiteral("^([+-]?)([0-9]*),?([0-9]*)$"));
    const QRegularExpressionMatch m = tallform.match(tekst);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)
        || tekst.count(QLatin1Char(',')) > 1)
        return std::nullopt;
    Tall t;
    t.negativ = m.captured(1) == QLatin1String("-");
    t.sifre = m.captured(2) + m.captured(3);
    // "-0012,50" gives "001250" with 4 before the point, normalised to "125" with 2, that is
    // "-12,5".
    t.foranKomma = static_cast<int>(m.capturedLength(2));
    return normalisert(t);
}

QString tilTekst(const Tall& t)
{
    if (t.sifre.isEmpty())
        return QStringLiteral("0");
    QString heltall;
    QString desimaler;
    if (t.foranKomma > 0) {
        heltall = t.sifre.left(t.foranKomma);
        // Digits missing before the point are zeros that normalisert stripped: "12" with 4 before
        // the point is "1200".
        heltall.append(QString(qMax<qsizetype>(0, t.foranKomma - t.sifre.size()), QLatin1Char('0')));
        desimaler = t.sifre.mid(t.foranKomma);
    } else {
        heltall = QStringLiteral("0");
        // A count of -1 before the point puts one zero after the comma ahead of the first digit.
        desimaler = QString(-t.foranKomma, QLatin1Char('0')) + t.sifre;
    }
    QString tekst = t.negativ ? QStringLiteral("-") : QString();
    tekst += heltall;
    if (!desimaler.isEmpty())
        tekst += QLatin1Char(',') + desimaler;
    return tekst;
}

Tall fraEksakt(const QString& eksakt)
{
    // Text that is not a number counts as zero.
    return fraTekst(eksakt).value_or(Tall {});
}

// Half away from zero, on the decimal digits (so 1.005 typed rounds to 1.01).
Tall avrund(Tall tall, int desimaler)
{
    // behold counts the digits that stay. For example, 1.005 to 2 decimals is "1005" with 1 before
    // the point, so 3 digits stay and the fourth, "5", rounds them up to "101", which is 1,01.
    const int behold = tall.foranKomma + desimaler;
    if (behold >= tall.sifre.size())
        return tall;
    // When behold is negative, the first dropped digit is a zero ahead of all stored digits, so
    // the value rounds to zero. A behold of 0 still goes on, since 0.005 to 2 decimals rounds up
    // to 0,01.
    if (behold < 0)
        return {};
    const bool opp = tall.sifre.at(behold) >= QLatin1Char('5');
    tall.sifre.truncate(behold);
    if (opp) {
        int i = behold - 1;
        // A carry through nines turns them to zeros: 9.995 to 2 decimals becomes "000", then
        // "1000" with 2 before the point, which is 10.
        while (i >= 0 && tall.sifre.at(i) == QLatin1Char('9')) {
            tall.sifre[i] = QLatin1Char('0');
            --i;
        }
        if (i >= 0) {
            tall.sifre[i] = QChar(tall.sifre.at(i).unicode() + 1);
        } else {
            tall.sifre.prepend(QLatin1Char('1'));
            ++tall.foranKomma;
        }
    }
    return normalisert(tall);
}

QString medTusenskille(const QString& heltall)
{
    QString resultat;
    const qsizetype lengde = heltall.size();
    for (qsizetype i = 0; i < lengde; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it, so
        // "1234567" gives "1.234.567".
        if (i > 0 && (lengde - i) % 3 == 0)
            resultat.append(QLatin1Char('.'));
        resultat.append(heltall.at(i));
    }
    return resultat;
}

QString formaterTall(Tall tall, const Visning& visning)
{
    if (visning.prosent && !tall.sifre.isEmpty())
        tall.foranKomma += 2;
    tall = avrund(tall, visning.flesteDesimaler);

    QString heltall;
    QString desimaler;
    if (tall.foranKomma > 0) {
        heltall = tall.sifre.left(tall.foranKomma);
        heltall.append(QString(qMax<qsizetype>(0, tall.foranKomma - tall.sifre.size()), QLatin1Char('0')));
        desimaler = tall.sifre.mid(tall.foranKomma);
    } else {
        // With nothing before the point, the integer part starts empty. The minimum then pads it,
        // to "0" by default, or leaves it empty for a mask with no "0" before ".".
        desimaler = QString(-tall.foranKomma, QLatin1Char('0')) + tall.sifre;
    }
    if (heltall.size() < visning.minsteHeltallssifre)
        heltall.prepend(QString(visning.minsteHeltallssifre - heltall.size(), QLatin1Char('0')));
    if (desimaler.size() < visning.minsteDesimaler)
        desimaler.append(QString(visning.minsteDesimaler - desimaler.size(), QLatin1Char('0')));

    QString tekst;
    // The sign is checked after rounding, so -0.001 shown with 2 decimals gives "0,00" and never
    // "-0,00".
    if (tall.negativ && !tall.sifre.isEmpty())
        tekst.append(QLatin1Char('-'));
    tekst.append(visning.tusenskille ? medTusenskille(heltall) : heltall);
    if (!desimaler.isEmpty())
        tekst.append(QLatin1Char(',') + desimaler);
    if (visning.prosent)
        tekst.append(QStringLiteral(" %"));
    return tekst;
}

// Enough decimals to keep every digit of any exact text one edits.
constexpr int alleDesimaler = 1000;

} // namespace

Visning medDesimaler(int desimaler)
{
    Visning visning;
    visning.minsteDesimaler = qMax(0, desimaler);
    visning.flesteDesimaler = visning.minsteDesimaler;
    return visning;
}

Visning fraMaske(const QString& maske, int desimaler)
{
    Visning visning = medDesimaler(desimaler);
    // "#,##0.0#" gives separators, one integer digit and 1 to 2 decimals. The desimaler argument
    // only counts when the mask has no ".".
    const qsizetype punktum = maske.indexOf(QLatin1Char('.'));
    const QString heltallsdel = punktum < 0 ? maske : maske.left(punktum);
    visning.tusenskille = heltallsdel.contains(QLatin1Char(','));
    visning.minsteHeltallssifre = static_cast<int>(heltallsdel.count(QLatin1Char('0')));
    if (punktum >= 0) {
        const QString desimaldel = maske.mid(punktum + 1);
        visning.minsteDesimaler = static_cast<int>(desimaldel.count(QLatin1Char('0')));
        visning.flesteDesimaler = visning.minsteDesimaler
                                  + static_cast<int>(desimaldel.count(QLatin1Char('#')));
    }
    return visning;
}

QString eksakt(double verdi)
{
    return tilTekst(fraDouble(verdi));
}

std::optional<QString> lesEksakt(const QString& tekst)
{
    QString renset;
    renset.reserve(tekst.size());
    for (const QChar tegn : tekst) {
        if (tegn.isSpace() || tegn == QLatin1Char('%'))
            continue;
        // U+2212, the typeset minus sign, is read as "-". A "%" is dropped without dividing the
        // value.
        renset.append(tegn == QChar(0x2212) ? QLatin1Char('-') : tegn);
    }
    // "." separates thousands and nothing else: "1.234,5" is 1234,5, but "1.5" or "12,345.67"
    // (typed with English habits) are refused rather than read as 15 or 12,34567.
    if (renset.contains(QLatin1Char('.'))) {
        static const QRegularExpression grupper(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]*)?$"));
        if (!grupper.match(renset).hasMatch())
            return std::nullopt;
        // Once the groups are known to be whole, the dots carry no value and fraTekst sees a plain
        // number.
        renset.remove(QLatin1Char('.'));
    }
    const std::optional<Tall> tall = fraTekst(renset);
    if (!tall)
        return std::nullopt;
    return tilTekst(*tall);
}

bool innenforBelop(const QString& eksakt)
{
    // 2^63 - 1 ten-thousandths.
    const Tall t = fraEksakt(eksakt);
    // These are the digits of 2^63 - 1; with 15 of them before the point they read
    // 922337203685477,5807. The sign is not checked, so the same bound holds below zero.
    const QString grense = QStringLiteral("9223372036854775807");
    constexpr int grenseForanKomma = 15;
    if (t.sifre.isEmpty())
        return true;
    // A number with fewer integer digits is smaller, and one with more is larger.
    if (t.foranKomma != grenseForanKomma)
        return t.foranKomma < grenseForanKomma;
    const qsizetype lengde = qMax(t.sifre.size(), grense.size());
    // With the same count before the point, padding both digit strings with zeros to one length
    // makes string order match numeric order.
    return t.sifre.leftJustified(lengde, QLatin1Char('0')) <= grense.leftJustified(lengde, QLatin1Char('0'));
}

QString flyttKomma(const QString& eksakt, int plasser)
{
    Tall t = fraEksakt(eksakt);
    if (!t.sifre.isEmpty())
        t.foranKomma += plasser;
    return tilTekst(t);
}

double tilDouble(const QString& eksakt)
{
    QString c = eksakt;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double verdi = c.toDouble(&ok);
    return ok && std::isfinite(verdi) ? verdi : 0.0;
}

QString formater(double verdi, const Visning& visning)
{
    return formaterTall(fraDouble(verdi), visning);
}

QString formaterEksakt(const QString& eksakt, const Visning& visning)
{
    return formaterTall(fraEksakt(eksakt), visning);
}

QString redigeringstekst(double verdi, bool prosent)
{
    return redigeringstekstEksakt(eksakt(verdi), prosent);
}

QString redigeringstekstEksakt(const QString& eksakt, bool prosent)
{
    Visning visning;
    // With 1000 decimals allowed, rounding cuts no decimal. minsteDesimaler stays 0, so no zeros
    // are added and no separators appear.
    visning.flesteDesimaler = alleDesimaler;
    visning.prosent = prosent;
    QString tekst = formaterEksakt(eksakt, visning);
    // formaterTall appends " %" for a percent value; cutting those two characters leaves the bare
    // percentage, so "0,125" gives "12,5".
    if (prosent)
        tekst.chop(2);
    return tekst;
}

double les(const QString& tekst, bool* ok)
{
    const std::optional<QString> tall = lesEksakt(tekst);
    // ok is written only when a pointer is given.
    if (ok)
        *ok = tall.has_value();
    return tall ? tilDouble(*tall) : 0.0;
}

} // namespace Talltekst
