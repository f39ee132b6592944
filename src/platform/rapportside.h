#pragma once

#include "platform/rapportskrift.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The finished pages of a report: every text, rule and picture with its place on the paper in
// millimetres from the paper's top-left corner. The layout makes them; the painter, the preview,
// the printer and the PDF writer only replay them.

enum class Justering { Venstre, Hoyre, Senter };

struct Sideelement {
    enum class Type { Tekst, Strek, Bilde };

    Type type = Type::Tekst;
    // Beside the type, where it takes no room of its own: a long report holds many items.
    Justering justering = Justering::Venstre;
    // Text: the box the text is aligned in, one line high. Rule: the box whose middle the line
    // runs through. Picture: where the whole picture goes (it may reach beyond `klipp`).
    QRectF rect;
    // Nothing is painted outside this box; an empty box clips nothing.
    QRectF klipp;

    QString tekst;
    Skrift skrift;

    // Pen width of a rule in millimetres.
    qreal strekbredde = 0;

    QImage bilde;

    // Where the text is aligned: its left edge, right edge or centre, by `justering`.
    qreal ankerX() const;
};

struct Side {
    QList<Sideelement> elementer;
};

struct Rapportsider {
    QSizeF papir{210, 297};   // millimetres
    QString tittel;
    int kopier = 1;
    // True once the layout has produced every page.
    bool ferdig = false;
    QList<Side> sider;

    bool liggende() const { return papir.width() > papir.height(); }
    int antall() const { return static_cast<int>(sider.size()); }
};

// One line per item, in page order and, within a page, in the order the bands printed them:
//   <page> tekst <x> <y> <V|H|S> "<font>" "<text>" [klipp <width>]
//   <page> strek <x> <y> <width> <height>
//   <page> bilde <x> <y> <width> <height> <pixels wide>x<pixels high>
// Millimetres with two decimals. A text's x is where it is aligned (left edge, right edge or
// centre by V, H, S); "klipp" gives the width of a box the text does not fit into.
// Quotes and backslashes in texts are escaped with a backslash, line breaks as \n.
QString sidedump(const Rapportsider& sider);

// Rough bytes the page list holds in memory (items, texts, pictures; the font names are
// shared and not counted), for the benchmarks.
qint64 minnebruk(const Rapportsider& sider);
