#pragma once

#include "mainwindow/listerader.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <QVector>

// A read-only table over Listerader for the main window's list views: the cells are served
// straight from the compact rows, the mark of a row becomes its icon in the first column.
class Listemodell : public QAbstractTableModel {
    Q_OBJECT

public:
    Listemodell(const QStringList& overskrifter, const QVector<Qt::Alignment>& justering,
                QObject* parent = nullptr);

    // The picture of each mark; a list that has any mark picture gives every row the room of
    // one, so that the texts stay in line whether a row is marked or not.
    void settMerkeikon(Radmerke merke, const QIcon& ikon);
    void settOverskrift(int kolonne, const QString& tekst);

    void settRader(Listerader rader);
    void tom();
    const Listerader& rader() const { return m_rader; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_overskrifter;
    QVector<Qt::Alignment> m_justering;
    QVector<QIcon> m_ikoner; // by Radmerke
    QIcon m_tomtIkon;
    bool m_harMerker = false;
    Listerader m_rader;
};
