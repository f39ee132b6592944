#pragma once

#include "orders/dokumentsok.h"
#include "platform/blokkbuffer.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QIcon>

#include <exception>
#include <optional>
#include <vector>

class TData;

// The hits of the document search for a list view. The search keeps only the order number of
// every hit (so the count and the scroll bar are right at once, whatever the number of hits);
// the rest of a row is read with the rows around it when the view first asks for it, and its
// texts are made in data() each time they are asked for. Only the blocks last used are held, so
// scrolling through every hit holds no more than a screenful does.
class Dokumentmodell : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int RaderPerBlokk = 128;
    static constexpr int MaksBlokker = 64;

    explicit Dokumentmodell(TData& data, QObject* forelder = nullptr);

    // Runs the search (see SokDokumenter) and reads its first rows; the hits of the search before
    // are dropped first. An error of the engine is thrown, with the list left empty.
    void sok(const QString& tekst, const QDate& idag);
    void tom();

    int antallTreff() const { return static_cast<int>(m_ordrenumre.size()); }
    // The document at `rad`, read if it is not at hand; nothing when the row is outside the list
    // or its document is no longer stored. Throws an error of the engine.
    std::optional<Dokumenttreff> treff(int rad) const;
    // How many rows are held read now (whole blocks).
    int lesteRader() const;
    // What went wrong when rows asked for by the view could not be read (see lesefeil).
    std::exception_ptr sisteFeil() const { return m_sisteFeil; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Rows that the view asked for while painting could not be read; they show empty and cannot
    // be chosen. Emitted once for each such block, for the window to show sisteFeil() later.
    void lesefeil();

private:
    using Blokk = std::vector<std::optional<Dokumenttreff>>;

    // The row read, or nullptr when it has no document. Reads its block when needed and throws
    // an error of the engine.
    const Dokumenttreff* rad(int nr) const;
    const Dokumenttreff* radForVisning(int nr) const; // the same without throwing

    TData& m_data;
    QDate m_idag;
    std::vector<qint64> m_ordrenumre;
    mutable Blokkbuffer<Blokk> m_blokker { MaksBlokker };
    mutable std::exception_ptr m_sisteFeil;
    QIcon m_betalt;
    QIcon m_forfalt;
    QIcon m_umerket;
};
