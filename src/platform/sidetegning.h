#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;
struct Side;

// Replays a laid-out page into any painter: the preview at any zoom, a printer, a PDF.
// Millimetres become device pixels here and nowhere else: the painter is never scaled, so
// fonts are sized for the device and texts stand where the layout put them.
namespace Sidetegning {

// Where the page goes on the device: the device point of the paper's top-left corner and how
// many device pixels make a millimetre.
struct Avbildning {
    qreal pikslerPerMm = 1;
    QPointF origo;

    QPointF punkt(const QPointF& mm) const { return origo + mm * pikslerPerMm; }
    QRectF rect(const QRectF& mm) const;
};

// Paints the page's rules and pictures, then its texts over them. Only items that reach into
// `synligMm` (millimetres on the paper) are painted; an empty rectangle paints them all.
// The painter's state is left as it was.
void tegnSide(QPainter& maler, const Side& side, const Avbildning& avbildning,
              const QRectF& synligMm = QRectF());

} // namespace Sidetegning
