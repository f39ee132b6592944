#pragma once

#include <QList>
#include <QString>

// The shape of a table as the program defines it: field order, kinds and text widths. The table
// engine layer uses it to create tables and to keep stored texts within their widths.
enum class FeltType { Heltall, Autoinc, Tekst, Valuta, Dato, Boolsk };

struct FeltDef {
    QString navn;
    FeltType type = FeltType::Heltall;
    int bredde = 0; // characters, for Tekst only
    bool fraOppgradering = false; // added to old tables by an upgrade statement, not by creation
};

struct TabellDef {
    QString navn;
    QList<FeltDef> felt;
    QStringList sekundaerIndekser; // one non-unique index per name, on the field of that name

    const FeltDef* finnFelt(const QString& feltnavn) const;
    const FeltDef& primaerFelt() const { return felt.front(); }
};
