#pragma once

#include <QAction>
#include <QHash>
#include <QList>
#include <QString>

// What is wrong with the Alt letters of one menu's entries (or of a menu bar's menus), or an
// empty text when nothing is: every entry but a separator has exactly one "&" letter ("&&" is a
// plain "&"; what follows a tab is the key shown beside it), a letter or a digit, and no two
// entries share one, whether an entry is shown at the moment or not.
inline QString AltbokstavFeil(const QList<QAction*>& valg)
{
    QHash<QChar, QString> brukt;
    for (const QAction* a : valg) {
        if (a->isSeparator())
            continue;
        const QString tekst = a->text().section(QLatin1Char('\t'), 0, 0);
        QList<QChar> bokstaver;
        for (qsizetype i = 0; i + 1 < tekst.size(); ++i) {
            if (tekst.at(i) != QLatin1Char('&'))
                continue;
            if (tekst.at(i + 1) != QLatin1Char('&'))
                bokstaver << tekst.at(i + 1).toLower();
            ++i;
        }
        if (bokstaver.size() != 1 || !bokstaver.first().isLetterOrNumber())
            return QStringLiteral("%1: ikke én Alt-bokstav").arg(tekst);
        if (brukt.contains(bokstaver.first()))
            return QStringLiteral("%1 og %2: samme Alt-bokstav").arg(tekst, brukt.value(bokstaver.first()));
        brukt.insert(bokstaver.first(), tekst);
    }
    return {};
}
