#pragma once

#include "mainwindow/listerader.h"
#include "platform/blokkbuffer.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <QVector>

#include <exception>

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

    static constexpr int RaderPerBlokk = 128;
    static constexpr int MaksBlokker = 64;

    // With an etterleser, the columns beyond those the rows hold are read through it when the
    // view first asks for them, for the block of rows around the one asked for; only the blocks
    // last used are held.
    void settRader(Listerader rader, Etterleser etterleser = {});
    void tom();
    const Listerader& rader() const { return m_rader; }
    // How many rows have their later columns held now (whole blocks).
    int etterlesteRader() const;
    // What went wrong when later columns asked for by the view could not be read (see lesefeil).
    std::exception_ptr sisteFeil() const { return m_sisteFeil; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Later columns asked for while painting could not be read; they show empty. Emitted once
    // for each such block, for the window to show sisteFeil() when the painting is over.
    void lesefeil();

private:
    QString etterlest(int rad, int kolonne) const;

    QStringList m_overskrifter;
    QVector<Qt::Alignment> m_justering;
    QVector<QIcon> m_ikoner; // by Radmerke
    QIcon m_tomtIkon;
    bool m_harMerker = false;
    Listerader m_rader;
    Etterleser m_etterleser;
    mutable Blokkbuffer<QVector<QStringList>> m_blokker { MaksBlokker };
    mutable std::exception_ptr m_sisteFeil;
};
