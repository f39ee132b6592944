#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TData;

// The customer search. OK only with a row of Kontoliste selected; the caller reads the chosen
// customer from valgtNavn() and valgtKontonr().
class TKontoHentSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TKontoHentSkjerm(TData& data, QWidget* forelder = nullptr);

    // "&Søk": fills the list from the keyword.
    void Button1Click();
    // "&OK" and a double-click: close with OK when a row is selected.
    void Button2Click();

    bool harValg() const;
    QString valgtNavn() const;   // the row's caption
    int valgtKontonr() const;    // the row's first sub-item as an integer, 0 without a row

    QLineEdit* keyword;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QTreeWidget* Kontoliste;

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void valgEndret();

    TData& m_data;
};
