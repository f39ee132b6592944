/*
 * Converts dates to and from two fixed text forms, "dd.mm.yyyy" for display and "yyyy-MM-dd" for
 * storage, using plain digit handling that ignores the locale. Both readers share lesDato, which
 * splits the text into three fields and takes their positions as arguments. A date is accepted
 * only if Qt can build it and harTekstform allows its year. The writers pad with zeros, so year 1
 * is written as four digits.
 */
#include "core/datotekst.h"

#include <QStringList>

namespace {

bool harTekstform(const QDate& dato)
{
    return dato.isValid() && dato.year() >= 1 && dato.year() <= 9999;
}

QString medNuller(int verdi, int bredde)
{
    return QString::number(verdi).rightJustified(bredde, u'0');
}

// A field of ASCII digits only, between minst and mest of them.
bool lesFelt(const QString& felt, int minst, int mest, int& verdi)
{
    // A field with a sign, a blank or too many digits is rejected, so no overflow is possible.
    if (felt.size() < minst || felt.size() > mest)
        return false;
    verdi = 0;
    for (const QChar c : felt) {
        if (c < u'0' || c > u'9')
            return false;
        verdi = verdi * 10 + (c.unicode() - u'0');
    }
    return true;
}

// Three fields in the given order of year, month and day positions, split at skille.
QDate lesDato(const QString& tekst, QChar skille, int arFelt, int manedFelt, int dagFelt)
{
    const QStringList felt = tekst.trimmed().split(skille);
    int ar = 0;
    int maned = 0;
    int dag = 0;
    if (felt.size() != 3 || !lesFelt(felt[arFelt], 4, 4, ar) || !lesFelt(felt[manedFelt], 1, 2, maned)
        || !lesFelt(felt[dagFelt], 1, 2, dag))
        return QDate();
    const QDate dato(ar, maned, dag);
    // A field pattern that passes but names no real day gives an invalid QDate, which is turned
    // into a null one here.
    return harTekstform(dato) ? dato : QDate();
}

} // namespace

QString DatoTilTekst(const QDate& dato)
{
    if (!harTekstform(dato))
        return QString();
    return medNuller(dato.day(), 2) + u'.' + medNuller(dato.month(), 2) + u'.' + medNuller(dato.year(), 4);
}

QDate TekstTilDato(const QString& tekst)
{
    // The fields are day, month and year in that order.
    return lesDato(tekst, u'.', 2, 1, 0);
}

QString DatoTilSql(const QDate& dato)
{
    if (!harTekstform(dato))
        return QString();
    return medNuller(dato.year(), 4) + u'-' + medNuller(dato.month(), 2) + u'-' + medNuller(dato.day(), 2);
}

QDate SqlTilDato(const QString& tekst)
{
    return lesDato(tekst, u'-', 0, 1, 2);
}
