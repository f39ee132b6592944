#include "mainwindow/listemodell.h"

#include <QPixmap>

#include <algorithm>

Listemodell::Listemodell(const QStringList& overskrifter, const QVector<Qt::Alignment>& justering,
                         QObject* parent)
    : QAbstractTableModel(parent)
    , m_overskrifter(overskrifter)
    , m_justering(justering)
    , m_ikoner(4)
    , m_rader(static_cast<int>(overskrifter.size()))
{
    m_justering.resize(m_overskrifter.size(), Qt::AlignLeft);
}

void Listemodell::settMerkeikon(Radmerke merke, const QIcon& ikon)
{
    m_ikoner[static_cast<int>(merke)] = ikon;
    if (!ikon.isNull() && !m_harMerker) {
        m_harMerker = true;
        QPixmap tom(16, 16);
        tom.fill(Qt::transparent);
        m_tomtIkon = QIcon(tom);
    }
}

void Listemodell::settOverskrift(int kolonne, const QString& tekst)
{
    if (kolonne < 0 || kolonne >= m_overskrifter.size() || m_overskrifter.at(kolonne) == tekst)
        return;
    m_overskrifter[kolonne] = tekst;
    emit headerDataChanged(Qt::Horizontal, kolonne, kolonne);
}

void Listemodell::settRader(Listerader rader, Etterleser etterleser)
{
    beginResetModel();
    m_rader = std::move(rader);
    m_etterleser = std::move(etterleser);
    m_blokker.tom();
    m_sisteFeil = nullptr;
    endResetModel();
}

int Listemodell::etterlesteRader() const
{
    int antall = 0;
    m_blokker.forHver([&antall](const QVector<QStringList>& rader) { antall += static_cast<int>(rader.size()); });
    return antall;
}

QString Listemodell::etterlest(int rad, int kolonne) const
{
    const int blokknr = rad / RaderPerBlokk;
    const QVector<QStringList>* blokk = m_blokker.finn(blokknr);
    if (!blokk) {
        const int forste = blokknr * RaderPerBlokk;
        const int antall = std::min(RaderPerBlokk, m_rader.antall() - forste);
        QVector<QStringList> rader;
        try {
            rader = m_etterleser(m_rader.ider().mid(forste, antall));
        } catch (...) {
            // Painting cannot stop for an error: the block shows empty, and the window shows the
            // error once the painting is done.
            rader.clear();
            m_sisteFeil = std::current_exception();
            emit const_cast<Listemodell*>(this)->lesefeil();
        }
        rader.resize(antall);
        blokk = &m_blokker.legg(blokknr, std::move(rader));
    }
    return blokk->at(rad % RaderPerBlokk).value(kolonne - m_rader.kolonner());
}

void Listemodell::tom()
{
    settRader(Listerader(static_cast<int>(m_overskrifter.size())));
}

int Listemodell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rader.antall();
}

int Listemodell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_overskrifter.size());
}

QVariant Listemodell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rader.antall())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (m_etterleser && index.column() >= m_rader.kolonner())
            return etterlest(index.row(), index.column());
        return m_rader.celle(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_justering.at(index.column()) | Qt::AlignVCenter);
    case Qt::DecorationRole: {
        if (index.column() != 0 || !m_harMerker)
            return {};
        const QIcon& ikon = m_ikoner.at(static_cast<int>(m_rader.merke(index.row())));
        return ikon.isNull() ? m_tomtIkon : ikon;
    }
    default:
        return {};
    }
}

QVariant Listemodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_overskrifter.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_overskrifter.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_justering.at(section) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags Listemodell::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
