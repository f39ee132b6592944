#include "platform/talltekst.h"

#include <QRegularExpression>

#include <cmath>

namespace Talltekst {

namespace {

// Enough decimals to keep every digit of a double written with 15 significant digits.
constexpr int alleDesimaler = 1000;

// A non-negative decimal number: the digits without leading or trailing zeros, and how many of
// them stand before the decimal point (zero or negative for a number below 0.1).
struct Sifre {
    QString sifre;
    int foranKomma = 0;
};

// 15 significant digits: every digit of a typed value survives, while the noise of binary
// arithmetic (0.07 × 100 = 7.000000000000001) does not.
Sifre tilSifre(double verdi)
{
    const QString e = QString::number(std::fabs(verdi), 'e', 14);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    Sifre resultat;
    resultat.sifre = e.left(1) + e.mid(2, ePos - 2);
    resultat.foranKomma = e.mid(ePos + 1).toInt() + 1;
    while (resultat.sifre.endsWith(QLatin1Char('0')))
        resultat.sifre.chop(1);
    if (resultat.sifre.isEmpty())
        resultat.foranKomma = 1;
    return resultat;
}

// Half away from zero, on the decimal digits (so 1.005 typed rounds to 1.01).
Sifre avrund(Sifre tall, int desimaler)
{
    const int behold = tall.foranKomma + desimaler;
    if (behold >= tall.sifre.size())
        return tall;
    if (behold < 0)
        return {};
    const bool opp = tall.sifre.at(behold) >= QLatin1Char('5');
    tall.sifre.truncate(behold);
    if (opp) {
        int i = behold - 1;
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
    while (tall.sifre.endsWith(QLatin1Char('0')))
        tall.sifre.chop(1);
    return tall;
}

QString medTusenskille(const QString& heltall)
{
    QString resultat;
    const qsizetype lengde = heltall.size();
    for (qsizetype i = 0; i < lengde; ++i) {
        if (i > 0 && (lengde - i) % 3 == 0)
            resultat.append(QLatin1Char('.'));
        resultat.append(heltall.at(i));
    }
    return resultat;
}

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

QString formater(double verdi, const Visning& visning)
{
    if (!std::isfinite(verdi))
        verdi = 0.0;
    if (visning.prosent)
        verdi *= 100.0;

    const Sifre tall = avrund(tilSifre(verdi), visning.flesteDesimaler);

    QString heltall;
    QString desimaler;
    if (tall.foranKomma > 0) {
        heltall = tall.sifre.left(tall.foranKomma);
        heltall.append(QString(qMax<qsizetype>(0, tall.foranKomma - tall.sifre.size()), QLatin1Char('0')));
        desimaler = tall.sifre.mid(tall.foranKomma);
    } else {
        desimaler = QString(-tall.foranKomma, QLatin1Char('0')) + tall.sifre;
    }
    if (heltall.size() < visning.minsteHeltallssifre)
        heltall.prepend(QString(visning.minsteHeltallssifre - heltall.size(), QLatin1Char('0')));
    if (desimaler.size() < visning.minsteDesimaler)
        desimaler.append(QString(visning.minsteDesimaler - desimaler.size(), QLatin1Char('0')));

    QString tekst;
    if (verdi < 0 && !tall.sifre.isEmpty())
        tekst.append(QLatin1Char('-'));
    tekst.append(visning.tusenskille ? medTusenskille(heltall) : heltall);
    if (!desimaler.isEmpty())
        tekst.append(QLatin1Char(',') + desimaler);
    if (visning.prosent)
        tekst.append(QStringLiteral(" %"));
    return tekst;
}

QString redigeringstekst(double verdi, bool prosent)
{
    Visning visning;
    visning.flesteDesimaler = alleDesimaler;
    visning.prosent = prosent;
    QString tekst = formater(verdi, visning);
    if (prosent)
        tekst.chop(2);
    return tekst;
}

double les(const QString& tekst, bool* ok)
{
    QString renset;
    renset.reserve(tekst.size());
    for (const QChar tegn : tekst) {
        if (tegn.isSpace() || tegn == QLatin1Char('%') || tegn == QLatin1Char('.'))
            continue;
        if (tegn == QLatin1Char(','))
            renset.append(QLatin1Char('.'));
        else if (tegn == QChar(0x2212))
            renset.append(QLatin1Char('-'));
        else
            renset.append(tegn);
    }

    static const QRegularExpression tallform(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    bool lest = false;
    double verdi = 0.0;
    if (tallform.match(renset).hasMatch())
        verdi = renset.toDouble(&lest);
    if (!lest || !std::isfinite(verdi))
        verdi = 0.0;
    if (ok)
        *ok = lest;
    return verdi;
}

} // namespace Talltekst
