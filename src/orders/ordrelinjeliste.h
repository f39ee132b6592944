#pragma once

#include <QTreeWidget>

// The editor's line list. Rows are dragged within the list only; dropping a row on another
// swaps the two lines, which the editor does (the list itself moves nothing).
class TOrdrelinjeliste : public QTreeWidget {
    Q_OBJECT

public:
    explicit TOrdrelinjeliste(QWidget* forelder = nullptr);

    // Whether the selected row may be dropped on `rad`: only on another existing row.
    static bool kanSlippes(int valgtRad, int rad, int antallRader);

signals:
    void linjeSluppet(int tilRad);

protected:
    void dragEnterEvent(QDragEnterEvent* hendelse) override;
    void dragMoveEvent(QDragMoveEvent* hendelse) override;
    void dropEvent(QDropEvent* hendelse) override;
    Qt::DropActions supportedDropActions() const override;

private:
    int radVed(const QPoint& punkt) const;
};
