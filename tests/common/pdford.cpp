/*
 * Reads a PDF's words back through pdftotext -bbox, scanning its XHTML output with one pattern
 * that matches page starts and word elements in document order. Page starts raise a counter, so
 * each word gets the page it follows. The point coordinates become millimetres and the four
 * escaped characters are restored. finnPdfOrd then searches that list in order.
 */
#include "common/pdford.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
// One point is 1/72 inch and an inch is 25.4 mm, so 72 points give 25.4 mm.
constexpr qreal MmPerPunkt = 25.4 / 72;
}

QList<PdfOrd> lesPdfOrd(const QString& pdf, int* sider)
{
    QProcess prosess;
    prosess.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A timeout or a nonzero exit gives an empty list and leaves *sider unset.
    if (!prosess.waitForFinished(30000) || prosess.exitCode() != 0)
        return {};
    const QString xhtml = QString::fromUtf8(prosess.readAllStandardOutput());
    if (sider)
        *sider = static_cast<int>(xhtml.count(QStringLiteral("<page ")));
    static const QRegularExpression element(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfOrd> ut;
    int side = 0;
    for (const QRegularExpressionMatch& m : element.globalMatch(xhtml)) {
        if (m.captured(0) == QLatin1String("<page ")) {
            ++side;
            continue;
        }
        const qreal x0 = m.captured(1).toDouble() * MmPerPunkt;
        const qreal y0 = m.captured(2).toDouble() * MmPerPunkt;
        const qreal x1 = m.captured(3).toDouble() * MmPerPunkt;
        const qreal y1 = m.captured(4).toDouble() * MmPerPunkt;
        QString tekst = m.captured(5);
        tekst.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        tekst.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        tekst.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        // Done last, so "&amp;lt;" ends as the text "&lt;" and is not turned into "<".
        tekst.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        ut.append({tekst, QRectF(QPointF(x0, y0), QPointF(x1, y1)), side});
    }
    return ut;
}

// Returns a pointer into the list, which stays good only while that list is unchanged.
const PdfOrd* finnPdfOrd(const QList<PdfOrd>& ord, const QString& tekst, int side)
{
    for (const PdfOrd& o : ord) {
        if (o.tekst == tekst && (side <= 0 || o.side == side))
            return &o;
    }
    return nullptr;
}
