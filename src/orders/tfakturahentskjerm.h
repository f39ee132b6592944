#pragma once

#include "orders/dokumentsok.h"

#include <QDate>
#include <QDialog>
#include <optional>

class Dokumentmodell;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class TData;

// "Hente en faktura": searches every document by customer name, invoice number or order number
// and returns the chosen one. Tests drive it without exec(): type into keyword(), call
// Button1Click(), select a row of OrdreListe(), call Button2Click() and read valg(). The list shows
// the rows of modell(); the count of all hits stands under it (antallTreff()).
class TFakturaHentSkjerm : public QDialog {
    Q_OBJECT

public:
    TFakturaHentSkjerm(QWidget* forelder, TData& data, const QDate& idag = QDate::currentDate());

    QLineEdit* keyword() const { return m_keyword; }
    QPushButton* Button1() const { return m_sok; }
    QPushButton* Button2() const { return m_ok; }
    QPushButton* Button3() const { return m_avbryt; }
    QTreeView* OrdreListe() const { return m_liste; }
    QLabel* antallTreff() const { return m_antall; }

    // The documents found by the last search, one per row of the list, in the same order.
    Dokumentmodell* modell() const { return m_modell; }
    // The selected row's document, when a row is selected.
    std::optional<Dokumentvalg> valg() const;

    void Button1Click(); // "&Søk"
    void Button2Click(); // "&OK" and a double click on a row: accept with a row selected

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void keywordEnter();
    void OrdreListeSelectItem();
    void visLesefeil();

    QDate m_idag;
    QLineEdit* m_keyword;
    QPushButton* m_sok;
    QPushButton* m_ok;
    QPushButton* m_avbryt;
    Dokumentmodell* m_modell;
    QTreeView* m_liste;
    QLabel* m_antall;
};

// The main window's "Søk...": shows the search dialog modally and returns the chosen document,
// or nothing when cancelled.
std::optional<Dokumentvalg> SokDokument(QWidget* forelder, TData& data);
