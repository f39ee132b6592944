/*
 * Serves the main window's list cells from compact Listerader rows. settRader swaps in new rows
 * and tells the Blokkmodell base how many there are. data reads the stored columns directly and
 * fetches any later ones through the base's radForVisning, which calls lesRader for a block of
 * rows. lesRader in turn hands the block's ids to the etterleser. Each row's mark becomes an icon
 * in the first column.
 */
#include "mainwindow/listemodell.h"

#include <QPixmap>

// Four icon slots are indexed by Radmerke, and the empty row store has one text column per header.
Listemodell::Listemodell(const QStringList& overskrifter, const QVector<Qt::Alignment>& justering,
                         QObject* parent)
    : Blokkmodell(overskrifter, justering, parent)
    , m_ikoner(4)
    , m_rader(static_cast<int>(overskrifter.size()))
{
}

void Listemodell::settMerkeikon(Radmerke merke, const QIcon& ikon)
{
    m_ikoner[static_cast<int>(merke)] = ikon;
    // The first real icon also creates a transparent 16×16 placeholder, so unmarked rows keep the
    // same indent as marked ones.
    if (!ikon.isNull() && !m_harMerker) {
        m_harMerker = true;
        QPixmap tom(16, 16);
        tom.fill(Qt::transparent);
        m_tomtIkon = QIcon(tom);
    }
}

void Listemodell::settRader(Listerader rader, Etterleser etterleser)
{
    // settAntall runs inside the reset, so the base knows the new row count before any view asks
    // again.
    beginResetModel();
    m_rader = std::move(rader);
    m_etterleser = std::move(etterleser);
    settAntall(m_rader.antall());
    endResetModel();
}

QVector<QVariant> Listemodell::lesRader(int forste, int antall) const
{
    QVector<QVariant> rader;
    rader.reserve(antall);
    // mid clips the id range at the end of the list. Each list of texts the etterleser returns
    // becomes one QVariant for its row.
    for (QStringList& kolonner : m_etterleser(m_rader.ider().mid(forste, antall)))
        rader.append(std::move(kolonner));
    return rader;
}

void Listemodell::tom()
{
    // An empty store with one text column per model column; the etterleser is cleared too.
    settRader(Listerader(columnCount()));
}

QVariant Listemodell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rader.antall())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Later columns are looked up with an offset: with 3 stored columns, column 5 is entry 2
        // of the row's fetched list.
        if (m_etterleser && index.column() >= m_rader.kolonner())
            return radForVisning(index.row()).toStringList().value(index.column() - m_rader.kolonner());
        return m_rader.celle(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return justering(index.column());
    case Qt::DecorationRole: {
        // Rows get a decoration only once some mark has a picture.
        if (index.column() != 0 || !m_harMerker)
            return {};
        const QIcon& ikon = m_ikoner.at(static_cast<int>(m_rader.merke(index.row())));
        return ikon.isNull() ? m_tomtIkon : ikon;
    }
    default:
        return {};
    }
}
