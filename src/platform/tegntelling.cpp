/*
 * Counts characters as Unicode code points rather than UTF-16 units, and cuts text only between
 * graphemes, so a cut never leaves part of what shows as one sign.
 */
#include "platform/tegntelling.h"

#include <QTextBoundaryFinder>

namespace Tegntelling {

qsizetype antall(QStringView tekst)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        // A surrogate pair counts once; a lone half counts as one by itself.
        if (tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

QString forste(const QString& tekst, qsizetype maks)
{
    if (maks <= 0)
        return {};
    if (antall(tekst) <= maks)
        return tekst;
    QTextBoundaryFinder grenser(QTextBoundaryFinder::Grapheme, tekst);
    qsizetype slutt = 0;
    qsizetype telt = 0;
    // toNextBoundary gives -1 past the last boundary, which ends the loop.
    for (qsizetype neste = grenser.toNextBoundary(); neste > 0; neste = grenser.toNextBoundary()) {
        const qsizetype tegn = antall(QStringView(tekst).mid(slutt, neste - slutt));
        // Each grapheme counts as its code points: "e" plus a combining accent is two, so with
        // maks 1 it does not fit and the result is empty.
        if (telt + tegn > maks)
            break;
        telt += tegn;
        slutt = neste;
    }
    return tekst.left(slutt);
}

} // namespace Tegntelling
