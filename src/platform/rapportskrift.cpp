#include "platform/rapportskrift.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

namespace {

constexpr qreal MmPerTomme = 25.4;

} // namespace

QString Skrift::navn() const
{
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
    return qHashMulti(seed, skrift.familie, skrift.punkt, skrift.fet, skrift.kursiv, skrift.understreket);
}

namespace Rapportskrift {

QString erstatning(const QString& familie)
{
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
    return QFontInfo(qfont(skrift)).family();
}

Tekstmaler::Tekstmaler()
    : m_flate(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied))
{
    const int punkterPerMeter = qRound(Opplosning / MmPerTomme * 1000);
    m_flate->setDotsPerMeterX(punkterPerMeter);
    m_flate->setDotsPerMeterY(punkterPerMeter);
}

Tekstmaler::~Tekstmaler() = default;

const QFontMetricsF& Tekstmaler::metrikk(const Skrift& skrift)
{
    auto funnet = m_metrikker.constFind(skrift);
    if (funnet != m_metrikker.constEnd())
        return **funnet;
    auto ny = std::make_shared<QFontMetricsF>(qfont(skrift), m_flate.get());
    m_metrikker.insert(skrift, ny);
    return *ny;
}

qreal Tekstmaler::breddeMm(const Skrift& skrift, const QString& tekst)
{
    return metrikk(skrift).horizontalAdvance(tekst) * MmPerTomme / Opplosning;
}

qreal Tekstmaler::hoydeMm(const Skrift& skrift)
{
    const QFontMetricsF& m = metrikk(skrift);
    return (m.ascent() + m.descent()) * MmPerTomme / Opplosning;
}

} // namespace Rapportskrift
