#pragma once

#include "platform/rapportside.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>

// Laid-out pages kept compactly: each page packed into a few kilobytes (its texts, places and
// fonts, compressed), the pictures shared, and only the pages last asked for kept whole. A
// preview of ten thousand pages holds them in the memory a few hundred whole pages would take.
class Sidelager {
public:
    Sidelager() = default;
    // Every page of `sider`, with its paper, title and copies.
    explicit Sidelager(const Rapportsider& sider);

    QSizeF papir{210, 297};
    QString tittel;
    int kopier = 1;
    // True once every page of the report is here.
    bool ferdig = false;

    void legg(const Side& side);
    int antall() const { return static_cast<int>(m_sider.size()); }
    bool liggende() const { return papir.width() > papir.height(); }
    // Page `nr`, from 1 to antall(); kept whole until others have taken its place.
    const Side& side(int nr) const;
    // Every page whole again, as the layout made them.
    Rapportsider alle() const;
    // Bytes the packed pages take.
    qint64 bytes() const;

private:
    QList<QByteArray> m_sider;
    QList<Skrift> m_skrifter;
    QHash<Skrift, int> m_skriftnr;
    QList<QImage> m_bilder;
    QHash<qint64, int> m_bildenr;
    mutable QCache<int, Side> m_hele{16};
};
