#pragma once

#include "orders/dokumentsok.h"
#include "platform/blokkmodell.h"

#include <QDate>
#include <QIcon>

#include <optional>
#include <vector>

class TData;

// The hits of the document search for a list view. The search keeps only the order number of
// every hit; the rest of a row is read with its block when the view first asks for it (see
// Blokkmodell). Rows that cannot be read while painting show empty and cannot be chosen.
class Dokumentmodell : public Blokkmodell {
    Q_OBJECT

public:
    explicit Dokumentmodell(TData& data, QObject* forelder = nullptr);

    // Runs the search (see SokDokumenter) and reads its first rows; the hits of the search before
    // are dropped first. An error of the engine is thrown, with the list left empty.
    void sok(const QString& tekst, const QDate& idag);
    void tom();

    int antallTreff() const { return static_cast<int>(m_ordrenumre.size()); }
    // The document at `rad`, read if it is not at hand; nothing when the row is outside the list
    // or its document is no longer stored. Throws an error of the engine.
    std::optional<Dokumenttreff> treff(int rad) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    QVector<QVariant> lesRader(int forste, int antall) const override;

private:
    TData& m_data;
    QDate m_idag;
    std::vector<qint64> m_ordrenumre;
    QIcon m_betalt;
    QIcon m_forfalt;
    QIcon m_umerket;
};
