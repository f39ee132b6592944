/*
 * Builds the result list for a search dialog. It is a QTreeWidget with flat rows, single whole-row
 * selection and no editing, set up with the given column captions and widths. It is returned
 * hidden, for the caller to place and show.
 */
#include "registers/sokeliste.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace Sokeliste {

QTreeWidget* lagListe(QWidget* forelder, const char* objektnavn, const QList<Kolonne>& kolonner)
{
    auto* liste = new QTreeWidget(forelder);
    liste->setObjectName(QLatin1String(objektnavn));
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setColumnCount(static_cast<int>(kolonner.size()));
    QStringList titler;
    for (const Kolonne& k : kolonner)
        titler << k.tittel;
    liste->setHeaderLabels(titler);
    for (int i = 0; i < kolonner.size(); ++i) {
        liste->setColumnWidth(i, kolonner[i].bredde);
        // Only the header caption is right-aligned; the alignment of the rows is left to whoever
        // fills them.
        if (kolonner[i].hoyrejustert)
            liste->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Without stretch, the last column keeps its given width and the rest of the view stays empty.
    liste->header()->setStretchLastSection(false);
    // The chosen row stays marked while the focus is elsewhere (on the buttons).
    QPalette palett = liste->palette();
    palett.setBrush(QPalette::Inactive, QPalette::Highlight, palett.brush(QPalette::Active, QPalette::Highlight));
    palett.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                    palett.brush(QPalette::Active, QPalette::HighlightedText));
    liste->setPalette(palett);
    liste->hide();
    return liste;
}

} // namespace Sokeliste
