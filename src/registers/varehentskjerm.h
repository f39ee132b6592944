#pragma once

#include "registers/sokeskjerm.h"

class TData;

// The product search. OK only with a row of Vareliste selected; the caller reads the chosen
// product number from valgtVarenr(). A caller may put text into keyword and run Button1Click()
// before showing the dialog.
class TVareHentSkjerm : public TSokeskjerm {
    Q_OBJECT

public:
    explicit TVareHentSkjerm(TData& data, QWidget* forelder = nullptr);

    QString valgtVarenr() const; // the row's caption, empty without a row

    QTreeWidget* Vareliste;

protected:
    int fyllListe(QTreeWidget* liste, const QString& sokeord) override;

private:
    TData& m_data;
};
