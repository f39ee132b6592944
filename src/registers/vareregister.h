#pragma once

#include "platform/belop.h"

#include <QString>
#include <QVector>

#include <optional>

class TData;

// The product register without widgets: the id rule, writes, deletion and the search.
// Writers expect the caller to hold a transaction.

// One product as the product dialog shows it.
struct Varefelt {
    QString varenr;
    QString varenavn;
    QString enhet;
    Belop innpris;
    Belop kostnader;
    Belop utpris;
    int mvakode = 0;
    bool inaktiv = false;
};

// One row of the product search.
struct Varetreff {
    int vareid = 0;
    QString varenr;
    QString varenavn;
    Belop utpris;
};

// A product number as stored: upper case by Unicode rules, without outer blanks.
QString NormalisertVarenr(const QString& varenr);

// The id for a new product: the highest id plus one, 1 for an empty register.
int NesteVareid(TData& data);

std::optional<Varefelt> LesVare(TData& data, int vareid);

// Appends a product under the next free id and gives that id back.
int LagreNyVare(TData& data, const Varefelt& vare);
// Rewrites the product with this id; false when there is none.
bool LagreEndretVare(TData& data, int vareid, const Varefelt& vare);

// Order and invoice lines that use the product.
int AntallLinjerForVare(TData& data, int vareid);
void SlettVare(TData& data, int vareid);

// Products whose upper-cased number or name contains the upper-cased, trimmed search text
// (a LIKE pattern, so "%" and "_" keep their wildcard meaning), inactive ones included,
// ordered by name.
QVector<Varetreff> SokVarer(TData& data, const QString& sokeord);

// The ids of the products with exactly this number, in the order of the product list.
QVector<int> VarerMedVarenr(TData& data, const QString& varenr);
