#pragma once

#include "mainwindow/listerader.h"
#include "platform/blokkmodell.h"

#include <QIcon>
#include <QStringList>
#include <QVector>

// A read-only table over Listerader for the main window's list views: the cells are served
// straight from the compact rows, the mark of a row becomes its icon in the first column.
class Listemodell : public Blokkmodell {
    Q_OBJECT

public:
    Listemodell(const QStringList& overskrifter, const QVector<Qt::Alignment>& justering,
                QObject* parent = nullptr);

    // The picture of each mark; a list that has any mark picture gives every row the room of
    // one, so that the texts stay in line whether a row is marked or not.
    void settMerkeikon(Radmerke merke, const QIcon& ikon);

    // With an etterleser, the columns beyond those the rows hold are read through it when the
    // view first asks for them, for the block of rows around the one asked for (see Blokkmodell).
    void settRader(Listerader rader, Etterleser etterleser = {});
    void tom();
    const Listerader& rader() const { return m_rader; }
    // How many rows have their later columns held now (whole blocks).
    int etterlesteRader() const { return lesteRader(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    // The later columns of each row, as one list of texts.
    QVector<QVariant> lesRader(int forste, int antall) const override;

private:
    QVector<QIcon> m_ikoner; // by Radmerke
    QIcon m_tomtIkon;
    bool m_harMerker = false;
    Listerader m_rader;
    Etterleser m_etterleser;
};
