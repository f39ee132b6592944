#pragma once

#include "platform/sidelager.h"

#include <QScrollArea>

class Sidelerret;

// The preview's page area: one page of the report at a zoom percentage, on a grey desk, with
// scroll bars. Only the page shown is painted, and of it only what the window shows, so a
// report of thousands of pages turns and zooms without a pause. 100 % is the paper's real
// size on the screen.
class TSideflate : public QScrollArea {
    Q_OBJECT

public:
    explicit TSideflate(const Sidelager& sider, QWidget* forelder = nullptr);

    int antallSider() const;
    // The page shown, from 1. A number outside the report is ignored.
    int side() const { return m_side; }
    void settSide(int side);

    int zoom() const { return m_zoom; }
    void settZoom(int prosent);
    // The zoom that shows the whole page, or the page's width, in the area as it is now.
    void tilpassSide();
    void tilpassBredde();

    const Sidelager& sider() const { return m_sider; }
    // Screen pixels per millimetre of paper at the zoom.
    qreal pikslerPerMm() const;

    // Pixels the page has around it on the desk.
    static constexpr int Kant = 12;

private:
    void oppdaterStorrelse();

    const Sidelager& m_sider;
    Sidelerret* m_lerret;
    int m_side = 1;
    int m_zoom = 100;
};
