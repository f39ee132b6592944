/*
 * Fits text to a box width measured by Skriftmetrikk::passer, which is the only test of width used
 * here. linjer keeps a single fitting paragraph as it is. Otherwise it splits the text at line
 * breaks, and leggTilAvsnitt packs each paragraph word by word. A word wider than the box is cut
 * at character boundaries from tegngrenser, with tegnSomPasser searching for the longest piece.
 * Lines past the limit are joined and passed to forkortet, while krympet steps the font size down
 * on its own.
 */
#include "platform/tekstbryting.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace Tekstbryting {

namespace {

const QString Ellipse = QStringLiteral("…");

// Where the characters the reader sees begin and end: a word is only ever broken there, so a
// letter with its accent or a pair of surrogates stays whole.
std::vector<qsizetype> tegngrenser(const QString& tekst)
{
    // Position 0 is never included, and the last entry is the text's length: "ab" gives {1, 2},
    // and an empty text gives none.
    std::vector<qsizetype> grenser;
    QTextBoundaryFinder finner(QTextBoundaryFinder::Grapheme, tekst);
    for (qsizetype p = finner.toNextBoundary(); p != -1; p = finner.toNextBoundary())
        grenser.push_back(p);
    return grenser;
}

// The most characters from the start of `ord` that fit (at least one, so that a box narrower
// than a single letter still makes progress).
qsizetype tegnSomPasser(Rapportskrift::Skriftmetrikk& metrikk, const Skrift& skrift, const QString& ord, qreal breddeMm)
{
    const std::vector<qsizetype> grenser = tegngrenser(ord);
    if (grenser.empty())
        return ord.size();
    // Binary search over the boundaries: texts widen with every character.
    qsizetype lav = 0;
    qsizetype hoy = static_cast<qsizetype>(grenser.size()) - 1;
    // Starting at the first boundary means one character is returned even when nothing fits.
    qsizetype best = grenser.front();
    while (lav <= hoy) {
        const qsizetype midt = (lav + hoy) / 2;
        // Example with six boundaries: midt 2 fits, so lav becomes 3, then midt 4 fails, so hoy
        // becomes 3, then midt 3 fits, and the result is grenser[3].
        if (metrikk.passer(skrift, ord.left(grenser[midt]), breddeMm)) {
            best = grenser[midt];
            lav = midt + 1;
        } else {
            hoy = midt - 1;
        }
    }
    return best;
}

void leggTilAvsnitt(Rapportskrift::Skriftmetrikk& metrikk, const Skrift& skrift, const QString& avsnitt, qreal breddeMm,
                    QStringList& ut)
{
    QString linje;
    // Splitting on single spaces with SkipEmptyParts folds runs of spaces into one and drops
    // leading spaces.
    const QStringList ordene = avsnitt.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The word is taken by value because an overlong word is shortened in place below.
    for (QString ord : ordene) {
        const QString forsok = linje.isEmpty() ? ord : linje + QLatin1Char(' ') + ord;
        if (metrikk.passer(skrift, forsok, breddeMm)) {
            linje = forsok;
            continue;
        }
        // The word does not fit after the line, so the line so far is finished first.
        if (!linje.isEmpty()) {
            ut << linje;
            linje.clear();
        }
        // Each cut removes at least one character, so the loop ends; whatever remains starts the
        // next line.
        while (!metrikk.passer(skrift, ord, breddeMm)) {
            const qsizetype n = tegnSomPasser(metrikk, skrift, ord, breddeMm);
            ut << ord.left(n);
            ord = ord.mid(n);
        }
        linje = ord;
    }
    if (!linje.isEmpty())
        ut << linje;
}

} // namespace

QStringList linjer(Rapportskrift::Skriftmetrikk& metrikk, const Skrift& skrift, const QString& tekst, qreal breddeMm,
                   int maksLinjer)
{
    QStringList ut;
    if (tekst.trimmed().isEmpty())
        return ut;
    // This path keeps the text exactly as given, spaces included, which the word-packing path
    // would not.
    if (!tekst.contains(QLatin1Char('\n')) && metrikk.passer(skrift, tekst, breddeMm)) {
        ut << tekst;
        return ut;
    }
    // A blank paragraph has no words and so adds no line.
    for (const QString& avsnitt : tekst.split(QLatin1Char('\n')))
        leggTilAvsnitt(metrikk, skrift, avsnitt, breddeMm, ut);
    if (maksLinjer > 0 && ut.size() > maksLinjer) {
        const QString resten = ut.mid(maksLinjer - 1).join(QLatin1Char(' '));
        ut = ut.mid(0, maksLinjer - 1);
        ut << forkortet(metrikk, skrift, resten, breddeMm);
    }
    return ut;
}

QString forkortet(Rapportskrift::Skriftmetrikk& metrikk, const Skrift& skrift, const QString& tekst, qreal breddeMm)
{
    if (metrikk.passer(skrift, tekst, breddeMm))
        return tekst;
    const std::vector<qsizetype> grenser = tegngrenser(tekst);
    // When not even one character fits beside the ellipsis, the ellipsis alone is returned.
    QString best = Ellipse;
    qsizetype lav = 0;
    qsizetype hoy = static_cast<qsizetype>(grenser.size()) - 1;
    while (lav <= hoy) {
        const qsizetype midt = (lav + hoy) / 2;
        // Trimming keeps a space from standing before the ellipsis.
        const QString forsok = tekst.left(grenser[midt]).trimmed() + Ellipse;
        if (metrikk.passer(skrift, forsok, breddeMm)) {
            best = forsok;
            lav = midt + 1;
        } else {
            hoy = midt - 1;
        }
    }
    return best;
}

Skrift krympet(Rapportskrift::Skriftmetrikk& metrikk, Skrift skrift, const QString& tekst, qreal breddeMm,
               qreal minstePunkt)
{
    // The 1e-9 lets a step land exactly on minstePunkt: from 10 with a minimum of 8 the sizes
    // tried are 9.5, 9, 8.5 and 8, and a font already below the minimum is returned unchanged.
    while (skrift.punkt - 0.5 >= minstePunkt - 1e-9 && !metrikk.passer(skrift, tekst, breddeMm))
        skrift.punkt -= 0.5;
    return skrift;
}

} // namespace Tekstbryting
