/*
 * Shortens a path to a pixel width by dropping folders after the head from the left, then trying
 * "..." plus the file name, and finally eliding the end.
 */
#include "setup/stiforkorting.h"

#include <QDir>
#include <QFontMetrics>
#include <QStringList>

QString KortetSti(const QString& sti, const QFontMetrics& metrikk, int bredde)
{
    const QString vist = QDir::toNativeSeparators(sti);
    if (metrikk.horizontalAdvance(vist) <= bredde)
        return vist;
    const QChar skille = QDir::separator();
    const QStringList deler = vist.split(skille);
    // Kept at the front: the root and the first folder ("", "home" for "/home/...").
    const qsizetype hode = deler.front().isEmpty() ? 2 : 1;
    // Each pass drops one more folder: "/home/a/b/f.txt" tries "/home/.../b/f.txt", then
    // "/home/.../f.txt", and stops before only "..." would follow the head.
    for (qsizetype fjernet = 1; hode + fjernet < deler.size(); ++fjernet) {
        QStringList kort = deler.mid(0, hode);
        kort << QStringLiteral("...") << deler.mid(hode + fjernet);
        const QString forsok = kort.join(skille);
        if (metrikk.horizontalAdvance(forsok) <= bredde)
            return forsok;
    }
    const QString kortest = QStringLiteral("...") + skille + deler.last();
    // A path with no separator has no folder to replace, so it goes straight to end elision.
    if (deler.size() > 1 && metrikk.horizontalAdvance(kortest) <= bredde)
        return kortest;
    return metrikk.elidedText(vist, Qt::ElideRight, bredde);
}
