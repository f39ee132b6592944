#pragma once

#include "core/innbetaling.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class TData;

// "Les inn OCR-fil...": asks for the bank's OCR giro file, reads it whole (or refuses it, naming
// the line, with nothing booked), books its payments and shows what became of each one. True when
// anything was booked, so the caller reloads its lists.
bool LesInnOcrFil(QWidget* eier, TData& data);

// Reads the file at `sti` and books it under the data folder's KID setting and company account:
// the command line's way, and the window's after the file is chosen. Throws std::runtime_error
// with a Norwegian message when the file cannot be read or is refused.
OcrBokforing LesOgBokforOcrFil(TData& data, const QString& sti);

// The result: one row per payment of the file with its outcome, the summary above them, and
// buttons to print the list ("Innbetalinger fra OCR-fil") and to book a payment that matched no
// invoice by hand ("Før på faktura...").
class TOcrResultatskjerm : public QDialog {
    Q_OBJECT

public:
    TOcrResultatskjerm(QWidget* forelder, TData& data, OcrBokforing bokforing);

    void UtskriftClick();
    void ForPaFakturaClick();
    bool nyeInnbetalinger() const { return m_nye; }

    QLabel* Sammendrag;
    QTreeWidget* Liste;
    QPushButton* ForPaFaktura;
    QPushButton* Utskrift;
    QPushButton* Lukk;

private:
    void fyll();
    void oppdaterKnapper();

    TData& m_data;
    OcrBokforing m_bokforing;
    bool m_nye = false;
};
