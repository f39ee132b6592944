#include "printing/forhandsvisningsregler.h"

namespace Forhandsvisningsregler {

int zoomInn(int zoom)
{
    return qBound(MinsteZoom, zoom + Zoomsteg, StorsteZoom);
}

int zoomUt(int zoom)
{
    return qBound(MinsteZoom, zoom - Zoomsteg, StorsteZoom);
}

QString sidestatus(int side, int antall)
{
    return QStringLiteral("Side ") + QString::number(side) + QStringLiteral(" ") + QStringLiteral(" av ")
        + QString::number(antall > 0 ? antall : 1);
}

int valgtSide(const QString& tekst, int antall)
{
    qsizetype i = 0;
    while (i < tekst.size() && tekst[i].isSpace())
        ++i;
    qint64 tall = 0;
    for (; i < tekst.size() && tekst[i] >= QLatin1Char('0') && tekst[i] <= QLatin1Char('9'); ++i) {
        tall = tall * 10 + (tekst[i].unicode() - '0');
        // Past every page count already; more digits cannot bring it back.
        if (tall > antall)
            return 1;
    }
    if (tall < 1 || tall > antall)
        return 1;
    return static_cast<int>(tall);
}

} // namespace Forhandsvisningsregler
