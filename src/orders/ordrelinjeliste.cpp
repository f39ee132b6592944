/*
 * A tree view for the order lines in which rows can be dragged only within the list. A drop is
 * accepted only on another existing row, and then linjeSluppet reports the target row. The view
 * itself never moves, copies or removes an item. The dialog that receives the signal rearranges
 * the lines.
 */
#include "orders/ordrelinjeliste.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>

TOrdrelinjeliste::TOrdrelinjeliste(QWidget* forelder)
    : QTreeWidget(forelder)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A copy, so the view never removes the dragged row itself after the drop.
    setDefaultDropAction(Qt::CopyAction);
    setAllColumnsShowFocus(true);
}

// For example, with 3 rows and row 1 selected, a drop on 2 is allowed. A drop on 1 (itself), on -1
// (empty space below the rows) or on 3 is refused.
bool TOrdrelinjeliste::kanSlippes(int valgtRad, int rad, int antallRader)
{
    return valgtRad >= 0 && rad >= 0 && rad < antallRader && rad != valgtRad;
}

int TOrdrelinjeliste::radVed(const QPoint& punkt) const
{
    const QModelIndex i = indexAt(punkt);
    // -1 stands for empty space with no row.
    return i.isValid() ? i.row() : -1;
}

void TOrdrelinjeliste::dragEnterEvent(QDragEnterEvent* hendelse)
{
    // Drags from other widgets or other programs are refused at once, so only this list's own rows
    // can be dropped.
    if (hendelse->source() == this)
        hendelse->acceptProposedAction();
    else
        hendelse->ignore();
}

void TOrdrelinjeliste::dragMoveEvent(QDragMoveEvent* hendelse)
{
    const int valgt = currentIndex().isValid() ? currentIndex().row() : -1;
    // The same test as dropEvent, so the cursor shows a drop as possible only where it would be
    // accepted.
    if (hendelse->source() == this && kanSlippes(valgt, radVed(hendelse->position().toPoint()), topLevelItemCount())) {
        hendelse->setDropAction(Qt::CopyAction);
        hendelse->accept();
    } else {
        hendelse->ignore();
    }
}

void TOrdrelinjeliste::dropEvent(QDropEvent* hendelse)
{
    const int valgt = currentIndex().isValid() ? currentIndex().row() : -1;
    const int rad = radVed(hendelse->position().toPoint());
    // The checks are done again because dragMoveEvent may have been skipped for the final
    // position.
    if (hendelse->source() != this || !kanSlippes(valgt, rad, topLevelItemCount())) {
        hendelse->ignore();
        return;
    }
    hendelse->setDropAction(Qt::CopyAction);
    hendelse->accept();
    // QTreeWidget::dropEvent is not called, so no item is inserted. The receiver of the signal
    // does the rearranging.
    emit linjeSluppet(rad);
}

Qt::DropActions TOrdrelinjeliste::supportedDropActions() const
{
    return Qt::CopyAction;
}
