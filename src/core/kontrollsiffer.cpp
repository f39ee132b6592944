#include "core/kontrollsiffer.h"

#include <QList>
#include <QRegularExpression>

namespace {

// The digits with dots and blanks left out; empty when anything else stands in the text.
QList<int> sifre(const QString& tekst)
{
    QList<int> s;
    for (const QChar c : tekst) {
        if (c == QLatin1Char('.') || c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        s << c.unicode() - u'0';
    }
    return s;
}

// MOD11: the weighted sum of the digits before the last; the check digit is 11 minus its
// remainder, 0 for a remainder of 0, and no digit at all (the number is never issued) for 1.
bool mod11(const QString& tekst, const QList<int>& vekter)
{
    const QList<int> s = sifre(tekst);
    if (s.size() != vekter.size() + 1)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < vekter.size(); ++i)
        sum += s[i] * vekter[i];
    const int rest = sum % 11;
    const int kontroll = rest == 0 ? 0 : 11 - rest;
    return kontroll != 10 && kontroll == s.last();
}

QString sporsmal(const QString& hva, const QString& tekst)
{
    return hva + QLatin1Char(' ') + tekst.trimmed()
           + QStringLiteral(" har feil kontrollsiffer. Vil du bruke det likevel?");
}

} // namespace

bool GyldigKontonummer(const QString& tekst)
{
    return mod11(tekst, { 5, 4, 3, 2, 7, 6, 5, 4, 3, 2 });
}

bool GyldigOrganisasjonsnummer(const QString& tekst)
{
    return mod11(tekst, { 3, 2, 7, 6, 5, 4, 3, 2 });
}

QString KontonummerSporsmal(const QString& tekst)
{
    return sporsmal(QStringLiteral("Kontonummeret"), tekst);
}

QString OrganisasjonsnummerSporsmal(const QString& tekst)
{
    return sporsmal(QStringLiteral("Organisasjonsnummeret"), tekst);
}

namespace {

QString utenMellomrom(const QString& tekst)
{
    QString s;
    for (const QChar c : tekst)
        if (!c.isSpace())
            s += c.toUpper();
    return s;
}

} // namespace

bool ErIbanform(const QString& tekst)
{
    const QString s = utenMellomrom(tekst);
    auto bokstav = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    return s.size() >= 2 && bokstav(s[0]) && bokstav(s[1]);
}

QString ElektroniskForm(const QString& tekst)
{
    return utenMellomrom(tekst);
}

bool GyldigIban(const QString& tekst)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    const QString s = utenMellomrom(tekst);
    if (!form.match(s).hasMatch())
        return false;
    const QString omstokket = s.mid(4) + s.left(4);
    // The remainder is carried digit by digit, so no number grows beyond a few digits.
    int rest = 0;
    for (const QChar c : omstokket) {
        const int verdi = c.isDigit() ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
        rest = (verdi >= 10 ? rest * 100 : rest * 10) + verdi;
        rest %= 97;
    }
    return rest == 1;
}

bool GyldigBic(const QString& tekst)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
    return form.match(utenMellomrom(tekst)).hasMatch();
}
