#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TData;

// The product search. OK only with a row of Vareliste selected; the caller reads the chosen
// product number from valgtVarenr(). A caller may put text into keyword and run Button1Click()
// before showing the dialog.
class TVareHentSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TVareHentSkjerm(TData& data, QWidget* forelder = nullptr);

    // "&Søk": fills the list from the keyword.
    void Button1Click();
    // "&OK" and a double-click: close with OK when a row is selected.
    void Button2Click();

    bool harValg() const;
    QString valgtVarenr() const; // the row's caption, empty without a row

    QLineEdit* keyword;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QTreeWidget* Vareliste;

protected:
    bool eventFilter(QObject* objekt, QEvent* hendelse) override;

private:
    void valgEndret();

    TData& m_data;
};
