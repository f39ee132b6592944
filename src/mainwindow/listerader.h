#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

#include <initializer_list>

// The mark shown at the left of a list row.
enum class Radmerke : quint8 { Ingen, Betalt, Forfalt, Inaktiv };

// The rows of one list as texts, held compactly so that a list of a hundred thousand documents
// costs little more than its texts: every cell of every row lives in one shared text, found by
// its start offset; beside it one mark and one record id per row.
class Listerader {
public:
    explicit Listerader(int kolonner = 0);

    int kolonner() const { return m_kolonner; }
    int antall() const { return static_cast<int>(m_ider.size()); }
    bool tom() const { return m_ider.isEmpty(); }

    void reserver(int rader, int tegnPerRad);
    // A row with exactly kolonner() cells; extra cells are dropped, missing ones are empty.
    void leggTilRad(std::initializer_list<QStringView> celler, Radmerke merke, int id);
    // Releases the spare room the growing left behind, once the last row is in.
    void komprimer();

    QStringView celle(int rad, int kolonne) const;
    Radmerke merke(int rad) const { return static_cast<Radmerke>(m_merker.at(rad)); }
    int id(int rad) const { return m_ider.at(rad); }
    // The record id of every row, in row order.
    const QVector<int>& ider() const { return m_ider; }
    // The first row whose id is `id`; -1 when none is.
    int finnId(int id) const;

    // Bytes held beyond the texts themselves (offsets, marks, ids, spare room).
    qsizetype overhead() const;
    qsizetype teksttegn() const { return m_tekst.size(); }

private:
    int m_kolonner;
    QString m_tekst;
    QVector<quint32> m_start; // start of every cell, then one end offset
    QByteArray m_merker;
    QVector<int> m_ider;
};
