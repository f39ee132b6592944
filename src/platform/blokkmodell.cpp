/*
 * Reads rows lazily in blocks of RaderPerBlokk through the subclass's lesRader and keeps up to
 * MaksBlokker blocks in a QCache. rad finds or reads the block holding a row. radForVisning turns
 * a read error into an empty cached block, a stored exception and a lesefeil signal. settAntall
 * drops every block and the error.
 */
#include "platform/blokkmodell.h"

#include <algorithm>

Blokkmodell::Blokkmodell(const QStringList& overskrifter, QVector<Qt::Alignment> justering, QObject* forelder)
    : QAbstractTableModel(forelder)
    , m_overskrifter(overskrifter)
    , m_justering(std::move(justering))
{
    // Pads missing alignments with AlignLeft (and drops extra ones), so justering's at() stays in
    // range for every heading column.
    m_justering.resize(m_overskrifter.size(), Qt::AlignLeft);
}

void Blokkmodell::settOverskrift(int kolonne, const QString& tekst)
{
    if (kolonne < 0 || kolonne >= m_overskrifter.size() || m_overskrifter.at(kolonne) == tekst)
        return;
    m_overskrifter[kolonne] = tekst;
    emit headerDataChanged(Qt::Horizontal, kolonne, kolonne);
}

void Blokkmodell::settAntall(int antall)
{
    m_antall = std::max(antall, 0);
    m_blokker.clear();
    m_sisteFeil = nullptr;
}

int Blokkmodell::blokkstorrelse(int blokknr) const
{
    // The last block may be short: with 300 rows, block 2 holds min(128, 300 − 256) = 44 rows.
    return std::min(RaderPerBlokk, m_antall - blokknr * RaderPerBlokk);
}

int Blokkmodell::lesteRader() const
{
    int antall = 0;
    // Counts only the blocks the cache still holds, since older ones may have been evicted.
    for (const int blokknr : m_blokker.keys())
        antall += blokkstorrelse(blokknr);
    return antall;
}

const QVector<QVariant>& Blokkmodell::holdBlokk(int blokknr, QVector<QVariant> rader) const
{
    // Fits the rows to the block's length, so an empty vector becomes invalid values and at(nr %
    // RaderPerBlokk) stays in range.
    rader.resize(blokkstorrelse(blokknr));
    auto* blokk = new QVector<QVariant>(std::move(rader));
    m_blokker.insert(blokknr, blokk);
    return *blokk;
}

QVariant Blokkmodell::rad(int nr) const
{
    if (nr < 0 || nr >= m_antall)
        return {};
    const int blokknr = nr / RaderPerBlokk;
    const QVector<QVariant>* blokk = m_blokker.object(blokknr);
    if (!blokk)
        blokk = &holdBlokk(blokknr, lesRader(blokknr * RaderPerBlokk, blokkstorrelse(blokknr)));
    return blokk->at(nr % RaderPerBlokk);
}

QVariant Blokkmodell::radForVisning(int nr) const
{
    try {
        return rad(nr);
    } catch (...) {
        // The block's rows show empty, and the window shows the error once the painting is done.
        holdBlokk(nr / RaderPerBlokk, {});
        m_sisteFeil = std::current_exception();
        emit const_cast<Blokkmodell*>(this)->lesefeil();
        return {};
    }
}

int Blokkmodell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_antall;
}

int Blokkmodell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_overskrifter.size());
}

QVariant Blokkmodell::justering(int kolonne) const
{
    return QVariant::fromValue(m_justering.at(kolonne) | Qt::AlignVCenter);
}

QVariant Blokkmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_overskrifter.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_overskrifter.at(section);
    if (role == Qt::TextAlignmentRole)
        return justering(section);
    return {};
}

Qt::ItemFlags Blokkmodell::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
