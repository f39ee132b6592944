#include "printing/blankettekster.h"

#include "platform/beloptekst.h"

QString TallTekst(Belop verdi)
{
    const qint64 t = verdi.titusendeler();
    // The magnitude as an unsigned count, so that the smallest value has one too.
    const quint64 abs = t < 0 ? 0 - static_cast<quint64>(t) : static_cast<quint64>(t);
    const quint64 skala = static_cast<quint64>(Belop::skala);
    QString tekst = QString::number(abs / skala);
    quint64 desimaler = abs % skala;
    if (desimaler != 0) {
        QString siffer = QStringLiteral("%1").arg(desimaler, 4, 10, QLatin1Char('0'));
        while (siffer.endsWith(QLatin1Char('0')))
            siffer.chop(1);
        tekst += QLatin1Char(',') + siffer;
    }
    return t < 0 ? QLatin1Char('-') + tekst : tekst;
}

QString FastTekst(Belop belop)
{
    return BelopTilTekst(belop, 2).remove(QLatin1Char('.'));
}

KronerOgOre DelKronerOgOre(Belop belop)
{
    const QString fast = FastTekst(belop);
    // The fixed text always ends in "," and two decimals.
    return {fast.left(fast.size() - 3), fast.right(2)};
}
