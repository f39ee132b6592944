#include "platform/sidetegning.h"

#include "platform/millimeter.h"
#include "platform/rapportside.h"
#include "platform/rapportskrift.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace Sidetegning {

namespace {

int justeringsflagg(Justering justering)
{
    switch (justering) {
    case Justering::Venstre:
        return Qt::AlignLeft;
    case Justering::Hoyre:
        return Qt::AlignRight;
    case Justering::Senter:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

bool synlig(const Sideelement& e, const QRectF& synligMm)
{
    if (synligMm.isEmpty())
        return true;
    const QRectF omfang = e.klipp.isEmpty() ? e.rect : e.klipp;
    // A rule has no height of its own worth testing against; its pen still needs painting.
    return omfang.adjusted(-1, -1, 1, 1).intersects(synligMm);
}

void tegnStrek(QPainter& maler, const Sideelement& e, const Avbildning& a)
{
    const qreal bredde = e.strekbredde * a.pikslerPerMm;
    // A pen under one device pixel is drawn one pixel wide, so a rule never vanishes when zoomed out.
    QPen penn(Qt::black, bredde < 1 ? 0 : bredde);
    penn.setCapStyle(Qt::FlatCap);
    maler.setPen(penn);
    const qreal y = e.rect.center().y();
    maler.drawLine(a.punkt({e.rect.left(), y}), a.punkt({e.rect.right(), y}));
}

void tegnBilde(QPainter& maler, const Sideelement& e, const Avbildning& a)
{
    maler.save();
    maler.setClipRect(a.rect(e.klipp), Qt::IntersectClip);
    maler.drawImage(a.rect(e.rect), e.bilde);
    maler.restore();
}

void settSkrift(QPainter& maler, const Skrift& skrift, const Avbildning& a, int dpi)
{
    QFont font = Rapportskrift::qfont(skrift);
    // A point size that gives the device the font's size in millimetres at this scale.
    font.setPointSizeF(skrift.punkt * a.pikslerPerMm * MmPerTomme / dpi);
    maler.setFont(font);
}

// The painter holds the text's font and a black pen.
void tegnTekst(QPainter& maler, const Sideelement& e, const Avbildning& a)
{
    int flagg = justeringsflagg(e.justering) | Qt::AlignTop | Qt::TextSingleLine;
    if (e.klipp.isEmpty()) {
        maler.drawText(a.rect(e.rect), flagg | Qt::TextDontClip, e.tekst);
        return;
    }
    maler.save();
    maler.setClipRect(a.rect(e.klipp), Qt::IntersectClip);
    maler.drawText(a.rect(e.rect), flagg | Qt::TextDontClip, e.tekst);
    maler.restore();
}

} // namespace

QRectF Avbildning::rect(const QRectF& mm) const
{
    return QRectF(punkt(mm.topLeft()), mm.size() * pikslerPerMm);
}

void tegnSide(QPainter& maler, const Side& side, const Avbildning& avbildning, const QRectF& synligMm)
{
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing, true);
    maler.setRenderHint(QPainter::TextAntialiasing, true);
    maler.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Sideelement& e : side.elementer) {
        if (!synlig(e, synligMm))
            continue;
        if (e.type == Sideelement::Type::Strek)
            tegnStrek(maler, e, avbildning);
        else if (e.type == Sideelement::Type::Bilde)
            tegnBilde(maler, e, avbildning);
    }
    const int dpi = maler.device() ? maler.device()->logicalDpiY() : Rapportskrift::Opplosning;
    maler.setPen(Qt::black);
    // Texts of one font follow each other (a column, a row); the font is changed only between
    // them, which spares a PDF a font switch per text.
    const Skrift* skrift = nullptr;
    for (const Sideelement& e : side.elementer) {
        if (e.type != Sideelement::Type::Tekst || !synlig(e, synligMm))
            continue;
        if (!skrift || !(e.skrift == *skrift)) {
            settSkrift(maler, e.skrift, avbildning, dpi);
            skrift = &e.skrift;
        }
        tegnTekst(maler, e, avbildning);
    }
    maler.restore();
}

} // namespace Sidetegning
