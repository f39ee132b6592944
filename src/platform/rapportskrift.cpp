/*
 * Turns a report's designed font into a Qt font and measures text in millimetres at the PDF's
 * resolution. qfont maps the designed family through erstatning and sets the size and style.
 * Skriftmetrikk measures on a 1×1 image whose dots per metre match Opplosning. It keeps one
 * Skriftdata for each distinct Skrift in a hash, plus a pointer to the one used last. passer first
 * tries a cheap sum of per-character advances and shapes the whole text only when that sum is not
 * clearly inside the box.
 */
#include "platform/rapportskrift.h"

#include "platform/millimeter.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <array>

QString Skrift::navn() const
{
    // The 'g' format with 4 significant digits drops trailing zeros: 10 gives "10" and 8.5 gives
    // "8.5". The styles follow in the fixed order fet, kursiv, understreket.
    QString resultat = familie + QLatin1Char(' ') + QString::number(punkt, 'g', 4);
    if (fet)
        resultat += QStringLiteral(" fet");
    if (kursiv)
        resultat += QStringLiteral(" kursiv");
    if (understreket)
        resultat += QStringLiteral(" understreket");
    return resultat;
}

size_t qHash(const Skrift& skrift, size_t seed)
{
    // Hashes the same five fields that the defaulted operator== compares, so fonts that compare
    // equal always hash equally.
    return qHashMulti(seed, skrift.familie, skrift.punkt, skrift.fet, skrift.kursiv, skrift.understreket);
}

namespace Rapportskrift {

QString erstatning(const QString& familie)
{
    // The comparison ignores case, so "arial" maps the same way "Arial" does.
    if (familie.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (familie.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0
        || familie.compare(QStringLiteral("Times"), Qt::CaseInsensitive) == 0
        || familie.compare(QStringLiteral("Bookman Old Style"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return familie;
}

QFont qfont(const Skrift& skrift)
{
    QFont font(erstatning(skrift.familie));
    font.setPointSizeF(skrift.punkt);
    font.setBold(skrift.fet);
    font.setItalic(skrift.kursiv);
    font.setUnderline(skrift.understreket);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

QString faktiskFamilie(const Skrift& skrift)
{
    // QFontInfo reports the family that font matching settled on for this QFont, not the one that
    // was requested.
    return QFontInfo(qfont(skrift)).family();
}

// The metrics of one font, with what is asked of them again and again.
struct Skriftmetrikk::Skriftdata {
    // Ascent and descent come in device pixels at Opplosning dots per inch. Multiplying by
    // MmPerTomme and dividing by Opplosning gives millimetres, so 720 pixels make one inch.
    Skriftdata(const QFont& font, QPaintDevice* flate)
        : metrikk(font, flate)
        , hoydeMm((metrikk.ascent() + metrikk.descent()) * MmPerTomme / Opplosning)
    {
        // -1 marks a character not yet measured; no advance is negative, so the marker cannot be
        // mistaken for a real width.
        tegnbredde.fill(-1);
    }

    // The advance of one character of the first 256 in millimetres, measured when first asked.
    qreal tegn(char16_t c)
    {
        // c must be below 256; passer only calls this with Latin-1 characters from 0x20 upward.
        qreal& b = tegnbredde[c];
        if (b < 0)
            b = metrikk.horizontalAdvance(QChar(c)) * MmPerTomme / Opplosning;
        return b;
    }

    QFontMetricsF metrikk;
    qreal hoydeMm;
    std::array<qreal, 256> tegnbredde;
};

Skriftmetrikk::Skriftmetrikk()
    : m_flate(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied))
{
    // QImage keeps its resolution per metre, so Opplosning dots per inch are converted and
    // rounded. Fonts measured on this image then see that logical resolution.
    const int punkterPerMeter = qRound(Opplosning / MmPerTomme * 1000);
    m_flate->setDotsPerMeterX(punkterPerMeter);
    m_flate->setDotsPerMeterY(punkterPerMeter);
}

Skriftmetrikk::~Skriftmetrikk() = default;

Skriftmetrikk::Skriftdata& Skriftmetrikk::skriftdata(const Skrift& skrift)
{
    // The pointer stays valid when the hash grows, because each Skriftdata lives in its own shared
    // allocation and is never removed.
    if (m_sistData && skrift == m_sist)
        return *m_sistData;
    auto funnet = m_skriftdata.constFind(skrift);
    if (funnet == m_skriftdata.constEnd())
        funnet = m_skriftdata.insert(skrift, std::make_shared<Skriftdata>(qfont(skrift), m_flate.get()));
    m_sist = skrift;
    m_sistData = funnet->get();
    return *m_sistData;
}

qreal Skriftmetrikk::breddeMm(const Skrift& skrift, const QString& tekst)
{
    return skriftdata(skrift).metrikk.horizontalAdvance(tekst) * MmPerTomme / Opplosning;
}

qreal Skriftmetrikk::hoydeMm(const Skrift& skrift)
{
    return skriftdata(skrift).hoydeMm;
}

bool Skriftmetrikk::passer(const Skrift& skrift, const QString& tekst, qreal breddeMm)
{
    Skriftdata& m = skriftdata(skrift);
    // Kerning and shaping move glyphs by a small fraction of their advances; a sum this far
    // inside the box cannot come out wider than it.
    constexpr qreal Slingring = 1.1;
    constexpr qreal SlingringMm = 0.5;
    qreal sum = 0;
    bool sikker = true;
    for (const QChar c : tekst) {
        // Control characters and everything beyond Latin-1 are left to the shaping.
        if (c.unicode() < 0x20 || c.unicode() > 0xFF) {
            sikker = false;
            break;
        }
        sum += m.tegn(c.unicode());
    }
    // Example: Latin-1 advances that sum to 40 mm give 40 × 1.1 + 0.5 = 44.5 mm, so a 45 mm box is
    // answered without shaping, while a 44 mm box falls through to the exact measure.
    if (sikker && sum * Slingring + SlingringMm <= breddeMm)
        return true;
    // The exact answer, with kerning and shaping, the same one breddeMm gives.
    return m.metrikk.horizontalAdvance(tekst) * MmPerTomme / Opplosning <= breddeMm;
}

} // namespace Rapportskrift
