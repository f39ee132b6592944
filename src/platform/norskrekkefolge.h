#pragma once

#include <QStringView>
#include <QVector>

// One text to be put in the Norwegian order; `null` stands for SQL's NULL, and `nummer` orders
// texts that are equal.
struct Ordningstekst {
    QStringView tekst;
    bool null = false;
    qint64 nummer = 0;
};

// The positions of `tekster` in the order "order by tekst collate nb, nummer" gives them: NULL
// first, then the empty text, then the collation's order, equal texts by number. The texts are
// read, not copied: they must stay where they are until this returns.
QVector<int> norskRekkefolge(const QVector<Ordningstekst>& tekster);
