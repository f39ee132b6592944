#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// What the customer and product searches share: a left panel with the keyword, "&Søk", "&OK"
// and "&Avbryt", and a result list that stays hidden until a search finds something. OK only
// with a row selected; the subclass fills the list.
class TSokeskjerm : public QDialog {
    Q_OBJECT

public:
    // "&Søk": fills the list from the keyword.
    void Button1Click();
    // "&OK" and a double-click: close with OK when a row is selected.
    void Button2Click();

    bool harValg() const;

    QLineEdit* keyword;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    struct Kolonne {
        QString tittel;
        int bredde;
        bool hoyrejustert = false;
    };

    TSokeskjerm(QWidget* forelder, const QString& sokeTittel, const char* listenavn,
                const QList<Kolonne>& kolonner);

    // Adds one row per hit to the emptied list and gives the number of rows.
    virtual int fyllListe(QTreeWidget* liste, const QString& sokeord) = 0;

    QTreeWidget* liste() const { return m_liste; }
    QString valgtTekst(int kolonne) const;

    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void valgEndret();

    QTreeWidget* m_liste;
};
