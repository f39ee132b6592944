/*
 * Shows one page of a Sidelager in a scroll area at a zoom. The scroll area's widget is a
 * Sidelerret, and oppdaterStorrelse sizes it to the paper at pikslerPerMm plus the desk margin.
 * Its paintEvent fills the desk, draws the sheet and its shadow, and draws the current page
 * clipped to the exposed region. settSide and settZoom change the state and repaint, and the two
 * fit methods derive a zoom from the viewport and go through settZoom.
 */
#include "printing/tsideflate.h"

#include "platform/millimeter.h"
#include "platform/sidetegning.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {

const QColor Bordfarge(0x80, 0x80, 0x80);
const QColor Skyggefarge(0x40, 0x40, 0x40);

} // namespace

// The desk with the page on it; as large as the page at the zoom, so the scroll area scrolls it.
class Sidelerret : public QWidget {
public:
    explicit Sidelerret(TSideflate& flate)
        : QWidget(flate.viewport())
        , m_flate(flate)
    {
        // paintEvent fills every exposed rectangle with the desk colour, so Qt need not clear it
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* hendelse) override
    {
        QPainter maler(this);
        maler.fillRect(hendelse->rect(), Bordfarge);
        const qreal skala = m_flate.pikslerPerMm();
        const QSizeF papir = m_flate.sider().papir * skala;
        const QRectF ark(TSideflate::Kant, TSideflate::Kant, papir.width(), papir.height());
        // The shadow sits 3 px right and down; the extra 4 px in the canvas size leave room for
        // it.
        maler.fillRect(ark.translated(3, 3), Skyggefarge);
        maler.fillRect(ark, Qt::white);
        maler.setPen(Qt::black);
        maler.drawRect(ark.adjusted(-0.5, -0.5, 0.5, 0.5));
        const int nr = m_flate.side();
        // A page number outside the report, as with a report of no pages, leaves the sheet blank.
        if (nr < 1 || nr > m_flate.antallSider())
            return;
        const Sidetegning::Avbildning avbildning{skala, ark.topLeft()};
        // What the window shows of the paper, in millimetres: nothing else is painted.
        const QRectF synlig = QRectF(hendelse->rect()).translated(-ark.topLeft());
        // Exposed pixels become paper millimetres: at 4 px per mm, an exposed edge 52 px from the
        // canvas edge is (52 − 12) / 4 = 10 mm into the paper.
        const QRectF synligMm(synlig.topLeft() / skala, synlig.size() / skala);
        maler.setClipRect(ark);
        Sidetegning::tegnSide(maler, m_flate.sider().side(nr), avbildning, synligMm);
    }

private:
    TSideflate& m_flate;
};

TSideflate::TSideflate(const Sidelager& sider, QWidget* forelder)
    : QScrollArea(forelder)
    , m_sider(sider)
    , m_lerret(new Sidelerret(*this))
{
    setObjectName(QStringLiteral("QRPreview"));
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    QPalette palett = palette();
    palett.setColor(QPalette::Dark, Bordfarge);
    setPalette(palett);
    setWidget(m_lerret);
    // The canvas keeps the size oppdaterStorrelse gives it, so the scroll bars follow the page.
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    oppdaterStorrelse();
}

int TSideflate::antallSider() const
{
    return m_sider.antall();
}

void TSideflate::settSide(int side)
{
    if (side < 1 || side > antallSider() || side == m_side)
        return;
    m_side = side;
    verticalScrollBar()->setValue(0);
    m_lerret->update();
}

void TSideflate::settZoom(int prosent)
{
    if (prosent < 1)
        return;
    // Keep the middle of what is shown in the middle.
    const auto andel = [](const QScrollBar* s) {
        // hele is the content length in pixels, and the result is the fraction of it at the view's
        // middle. With a range of 0 to 600 and a page step of 400, value 300 gives (300 + 200) /
        // 1000 = 0.5.
        const int hele = s->maximum() - s->minimum() + s->pageStep();
        return hele > 0 ? (s->value() + s->pageStep() / 2.0) / hele : 0.0;
    };
    const qreal x = andel(horizontalScrollBar());
    const qreal y = andel(verticalScrollBar());
    m_zoom = prosent;
    // The canvas is resized before the fractions are applied, so settAndel reads the new scroll
    // ranges.
    oppdaterStorrelse();
    const auto settAndel = [](QScrollBar* s, qreal a) {
        const int hele = s->maximum() - s->minimum() + s->pageStep();
        s->setValue(qRound(a * hele - s->pageStep() / 2.0));
    };
    settAndel(horizontalScrollBar(), x);
    settAndel(verticalScrollBar(), y);
    m_lerret->update();
}

void TSideflate::tilpassSide()
{
    const qreal perProsent = logicalDpiX() / MmPerTomme / 100;
    const QSizeF plass = QSizeF(viewport()->size()) - QSizeF(2 * Kant + 4, 2 * Kant + 4);
    const qreal b = plass.width() / (m_sider.papir.width() * perProsent);
    const qreal h = plass.height() / (m_sider.papir.height() * perProsent);
    // The smaller fit keeps the whole page in view; the floor of 1 keeps settZoom from ignoring a
    // tiny viewport's result.
    settZoom(qMax(1, static_cast<int>(qMin(b, h))));
}

void TSideflate::tilpassBredde()
{
    const qreal perProsent = logicalDpiX() / MmPerTomme / 100;
    // The vertical scroll bar will be there once the page is wider than tall on screen.
    const qreal plass = viewport()->width() - 2 * Kant - 4
        - (verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    settZoom(qMax(1, static_cast<int>(plass / (m_sider.papir.width() * perProsent))));
}

qreal TSideflate::pikslerPerMm() const
{
    return logicalDpiX() / MmPerTomme * m_zoom / 100.0;
}

void TSideflate::oppdaterStorrelse()
{
    const QSizeF papir = m_sider.papir * pikslerPerMm();
    m_lerret->resize(qCeil(papir.width()) + 2 * Kant + 4, qCeil(papir.height()) + 2 * Kant + 4);
}
