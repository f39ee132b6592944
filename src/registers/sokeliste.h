#pragma once

#include <QList>
#include <QString>

class QTreeWidget;
class QWidget;

// What the two search dialogs share: the look of the result list and the left panel.
namespace Sokeliste {

struct Kolonne {
    QString tittel;
    int bredde;
    bool hoyrejustert = false;
};

// A read-only report list with whole-row selection, hidden until a search finds something.
QTreeWidget* lagListe(QWidget* forelder, const char* objektnavn, const QList<Kolonne>& kolonner);

} // namespace Sokeliste
