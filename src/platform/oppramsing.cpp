/*
 * Joins names into one Norwegian phrase, with commas and a final "og".
 */
#include "platform/oppramsing.h"

QString Oppramsing(const QStringList& navn, qsizetype flest)
{
    // Twelve names with flest 10 give ten names, then " og 2 andre".
    if (navn.size() > flest)
        return navn.mid(0, flest).join(QStringLiteral(", ")) + QStringLiteral(" og %1 andre").arg(navn.size() - flest);
    if (navn.size() < 2)
        return navn.value(0);
    return navn.mid(0, navn.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" og ") + navn.last();
}
