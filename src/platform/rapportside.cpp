/*
 * Writes laid-out pages as a text listing, one line per item, with millimetres rounded to
 * hundredths and texts quoted, so generated pages can be compared against reference files. It also
 * estimates how much memory the pages hold.
 */
#include "platform/rapportside.h"

#include <QStringList>

namespace {

QString mm(qreal verdi)
{
    // -0.00 would differ from 0.00 in a reference file for no reason.
    const qreal avrundet = qRound64(verdi * 100) / 100.0;
    // 12.3456 becomes 1234.56, rounds to 1235 and prints as "12.35".
    return QString::number(avrundet == 0 ? 0.0 : avrundet, 'f', 2);
}

QString sitert(const QString& tekst)
{
    QString ut;
    ut.reserve(tekst.size() + 2);
    ut += QLatin1Char('"');
    // Only the quote, backslash, line feed and carriage return are escaped: a"b prints as "a\"b".
    for (const QChar tegn : tekst) {
        if (tegn == QLatin1Char('"') || tegn == QLatin1Char('\\')) {
            ut += QLatin1Char('\\');
            ut += tegn;
        } else if (tegn == QLatin1Char('\n')) {
            ut += QStringLiteral("\\n");
        } else if (tegn == QLatin1Char('\r')) {
            ut += QStringLiteral("\\r");
        } else {
            ut += tegn;
        }
    }
    ut += QLatin1Char('"');
    return ut;
}

QChar justeringstegn(Justering justering)
{
    switch (justering) {
    case Justering::Venstre:
        return QLatin1Char('V');
    case Justering::Hoyre:
        return QLatin1Char('H');
    case Justering::Senter:
        return QLatin1Char('S');
    }
    // Reached only for a value outside the three named ones.
    return QLatin1Char('V');
}

} // namespace

// QRectF's right() is left plus width, so a right-aligned anchor is the box's exact right edge.
qreal Sideelement::ankerX() const
{
    switch (justering) {
    case Justering::Venstre:
        return rect.left();
    case Justering::Hoyre:
        return rect.right();
    case Justering::Senter:
        return rect.center().x();
    }
    return rect.left();
}

QString sidedump(const Rapportsider& sider)
{
    QStringList linjer;
    linjer << QStringLiteral("papir %1 %2 sider %3")
                  .arg(mm(sider.papir.width()), mm(sider.papir.height()))
                  .arg(sider.antall());
    // Pages are numbered from 1.
    for (int i = 0; i < sider.antall(); ++i) {
        const QString side = QString::number(i + 1);
        for (const Sideelement& e : sider.sider[i].elementer) {
            switch (e.type) {
            case Sideelement::Type::Tekst: {
                // A text's x is its anchor, so a right-aligned text is listed at its right edge.
                QString linje = QStringLiteral("%1 tekst %2 %3 %4 %5 %6")
                                    .arg(side, mm(e.ankerX()), mm(e.rect.top()))
                                    .arg(justeringstegn(e.justering))
                                    .arg(sitert(e.skrift.navn()), sitert(e.tekst));
                if (!e.klipp.isEmpty())
                    linje += QStringLiteral(" klipp ") + mm(e.klipp.width());
                linjer << linje;
                break;
            }
            case Sideelement::Type::Strek:
                linjer << QStringLiteral("%1 strek %2 %3 %4 %5")
                              .arg(side, mm(e.rect.left()), mm(e.rect.top()), mm(e.rect.width()),
                                   mm(e.rect.height()));
                break;
            case Sideelement::Type::Bilde:
                // A picture is listed by its clip box, which is the element's box, and by its
                // pixel size, not by where the whole picture goes.
                linjer << QStringLiteral("%1 bilde %2 %3 %4 %5 %6x%7")
                              .arg(side, mm(e.klipp.left()), mm(e.klipp.top()), mm(e.klipp.width()),
                                   mm(e.klipp.height()))
                              .arg(e.bilde.width())
                              .arg(e.bilde.height());
                break;
            }
        }
    }
    // The listing ends with a line break.
    return linjer.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

qint64 minnebruk(const Rapportsider& sider)
{
    // Capacities, not sizes, are counted, so room that is reserved but unused counts too.
    qint64 sum = sizeof(Rapportsider) + sider.sider.capacity() * qint64(sizeof(Side));
    for (const Side& side : sider.sider) {
        sum += side.elementer.capacity() * qint64(sizeof(Sideelement));
        for (const Sideelement& e : side.elementer) {
            sum += e.tekst.capacity() * qint64(sizeof(QChar));
            sum += e.bilde.sizeInBytes();
        }
    }
    return sum;
}
