#pragma once

#include <QAbstractTableModel>
#include <QCache>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <exception>

// A read-only table over a list of records known by their ids, whose count and scroll bar are
// right at once whatever the number of rows: what a row shows beyond what the list holds up
// front is read with the rows of its block when a view first asks for it. Only the blocks used
// last are held, so scrolling through every row holds no more than a few screenfuls. Each column
// has a heading and an alignment.
//
// What a row holds is the subclass's: lesRader gives one value per row, and data() makes the
// cells' texts from it each time they are asked for.
class Blokkmodell : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int RaderPerBlokk = 128;
    static constexpr int MaksBlokker = 64;

    // How many rows are held read now (whole blocks).
    int lesteRader() const;
    // What went wrong when rows asked for by the view could not be read (see lesefeil).
    std::exception_ptr sisteFeil() const { return m_sisteFeil; }

    void settOverskrift(int kolonne, const QString& tekst);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Rows asked for while painting could not be read; they show empty. Emitted once for each
    // such block, for the window to show sisteFeil() when the painting is over.
    void lesefeil();

protected:
    // Columns without an alignment of their own are aligned left.
    Blokkmodell(const QStringList& overskrifter, QVector<Qt::Alignment> justering, QObject* forelder = nullptr);

    // The rows from `forste` on, `antall` of them, as read now, one value each in row order; an
    // invalid value for a row whose record is no longer stored. Throws the engine's error.
    virtual QVector<QVariant> lesRader(int forste, int antall) const = 0;

    // Starts over with `antall` rows, none of them read, and no error; between the caller's
    // beginResetModel and endResetModel.
    void settAntall(int antall);

    // Row `nr` as read, its block read first when it is not held; an invalid value outside the
    // rows. Throws the engine's error, and then holds nothing new.
    QVariant rad(int nr) const;
    // The same while painting, which cannot stop for an error: the rows of a block that cannot
    // be read are held empty, the error is kept for sisteFeil and lesefeil is emitted.
    QVariant radForVisning(int nr) const;

    // The column's alignment as a view takes it (Qt::TextAlignmentRole).
    QVariant justering(int kolonne) const;

private:
    int blokkstorrelse(int blokknr) const;
    const QVector<QVariant>& holdBlokk(int blokknr, QVector<QVariant> rader) const;

    QStringList m_overskrifter;
    QVector<Qt::Alignment> m_justering;
    int m_antall = 0;
    mutable QCache<int, QVector<QVariant>> m_blokker { MaksBlokker };
    mutable std::exception_ptr m_sisteFeil;
};
