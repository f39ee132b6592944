/*
 * Widget-free rules of the preview window. It clamps zoom steps to the allowed range, builds the
 * page status text, parses a typed page number, and proposes the PDF file name and folder. Each
 * function maps its inputs straight to a value.
 */
#include "printing/forhandsvisningsregler.h"

#include <QDir>
#include <QFileInfo>

namespace Forhandsvisningsregler {

int zoomInn(int zoom)
{
    // Example: 490 plus 20 is clamped to 500; a zoom already out of range is pulled back in too.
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
    // Only leading blanks are skipped, and text after the digits is ignored, so "3abc" gives 3.
    while (i < tekst.size() && tekst[i].isSpace())
        ++i;
    qint64 tall = 0;
    // qint64 and the early return keep a long run of digits from overflowing. An empty text gives
    // 0, hence page 1.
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

QString pdfFilnavn(const QString& dokumentnavn, const QString& tittel)
{
    const bool dokument = !dokumentnavn.trimmed().isEmpty();
    // A document's name is simplified, so runs of blanks become one, before blanks turn into
    // dashes; a title keeps its blanks.
    QString navn = dokument ? dokumentnavn.simplified() : tittel;
    // Windows forbids these and the control characters; Linux only "/" and NUL.
    static const QString forbudt = QStringLiteral("\\/:*?\"<>|");
    for (QChar& tegn : navn) {
        if (forbudt.contains(tegn) || tegn.category() == QChar::Other_Control)
            tegn = QLatin1Char('-');
        else if (dokument && tegn.isSpace())
            tegn = QLatin1Char('-');
    }
    // Example: " .Liste. " becomes "Liste", and a name of only dots becomes empty.
    qsizetype forst = 0;
    qsizetype sist = navn.size();
    auto kant = [](QChar tegn) { return tegn.isSpace() || tegn == QLatin1Char('.'); };
    while (forst < sist && kant(navn[forst]))
        ++forst;
    while (sist > forst && kant(navn[sist - 1]))
        --sist;
    navn = navn.mid(forst, sist - forst);
    return navn.isEmpty() ? QString() : navn + QStringLiteral(".pdf");
}

QString pdfMappe(const QString& sistBrukt, const QString& dokumentmappe, const QString& hjemmemappe)
{
    // The last-used folder is tried before the documents folder, and a path that is empty or no
    // longer a folder is skipped. The home folder is returned unchecked.
    for (const QString& mappe : {sistBrukt, dokumentmappe}) {
        if (!mappe.isEmpty() && QFileInfo(mappe).isDir())
            return QDir::cleanPath(mappe);
    }
    return QDir::cleanPath(hjemmemappe);
}

} // namespace Forhandsvisningsregler
