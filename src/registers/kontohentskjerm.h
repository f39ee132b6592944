#pragma once

#include "registers/sokeskjerm.h"

class TData;

// The customer search. OK only with a row of Kontoliste selected; the caller reads the chosen
// customer from valgtNavn() and valgtKontonr().
class TKontoHentSkjerm : public TSokeskjerm {
    Q_OBJECT

public:
    explicit TKontoHentSkjerm(TData& data, QWidget* forelder = nullptr);

    QString valgtNavn() const; // the row's caption
    int valgtKontonr() const;  // the row's first sub-item as an integer, 0 without a row

    QTreeWidget* Kontoliste;

protected:
    int fyllListe(QTreeWidget* liste, const QString& sokeord) override;

private:
    TData& m_data;
};
