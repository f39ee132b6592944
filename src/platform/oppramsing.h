#pragma once

#include <QString>
#include <QStringList>

// Names as a Norwegian sentence lists them: "a", "a og b", "a, b og c"; a list longer than
// `flest` names the first `flest` and counts the rest ("..., j og 9980 andre").
QString Oppramsing(const QStringList& navn, qsizetype flest = 10);
