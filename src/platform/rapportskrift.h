#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

#include <memory>

class QFont;
class QFontMetricsF;
class QImage;

// A font as a report designs it: the family name the form was drawn with ("Arial",
// "Times New Roman"), the size in points and the style. The family is resolved to a font
// that is installed only when the report is measured or painted.
struct Skrift {
    QString familie = QStringLiteral("Arial");
    qreal punkt = 10;
    bool fet = false;
    bool kursiv = false;
    bool understreket = false;

    // "Arial 10", "Times New Roman 8 fet understreket": the name used in page dumps.
    QString navn() const;

    bool operator==(const Skrift&) const = default;
};

size_t qHash(const Skrift& skrift, size_t seed = 0);

Q_DECLARE_METATYPE(Skrift)

namespace Rapportskrift {

// The installed family that stands in for a designed one: Arial is Liberation Sans and Times
// New Roman (and Bookman Old Style, mapped to Times) Liberation Serif, which have the same
// glyph widths, so texts measure as the forms were designed. Other names pass unchanged.
QString erstatning(const QString& familie);

// The font to measure and paint with, for a device whose logical resolution gives the point
// size its real size: the resolved family, no hinting (glyph advances stay those of the design
// at every zoom), kerning as the font has it.
QFont qfont(const Skrift& skrift);

// The family that fontconfig actually delivers for the designed one. When it differs from
// erstatning(), the stand-in is not installed and every text would measure wrongly.
QString faktiskFamilie(const Skrift& skrift);

// Measures texts in millimetres at the resolution the PDF is written with. Keeps the metrics
// of every font it has been asked for, so one object serves a whole generation.
class Skriftmetrikk {
public:
    Skriftmetrikk();
    ~Skriftmetrikk();
    Skriftmetrikk(const Skriftmetrikk&) = delete;
    Skriftmetrikk& operator=(const Skriftmetrikk&) = delete;

    qreal breddeMm(const Skrift& skrift, const QString& tekst);
    // Ascent plus descent: the height of one line of the font.
    qreal hoydeMm(const Skrift& skrift);
    // Whether the text is no wider than `breddeMm`: exactly breddeMm(skrift, tekst) <= breddeMm.
    // A text whose glyphs together are clearly narrower is not shaped at all, which is what makes
    // laying out long lists of short texts in boxes cheap.
    bool passer(const Skrift& skrift, const QString& tekst, qreal breddeMm);

private:
    struct Skriftdata;
    Skriftdata& skriftdata(const Skrift& skrift);

    std::unique_ptr<QImage> m_flate;
    QHash<Skrift, std::shared_ptr<Skriftdata>> m_skriftdata;
    // The font asked for last; a report asks for the same few fonts over and over.
    Skrift m_sist;
    Skriftdata* m_sistData = nullptr;
};

// Dots per inch of the PDF and of the measuring above.
constexpr int Opplosning = 720;

} // namespace Rapportskrift
