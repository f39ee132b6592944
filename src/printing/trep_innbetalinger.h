#pragma once

#include "core/innbetaling.h"
#include "platform/rapport.h"
#include "platform/sporring.h"

#include <QDate>

class TData;

// "Innbetalinger": the payments dated `fra` to `til` (both included) in date order, with the
// invoice, its customer, how the payment came (typed or from the bank's file) and the bank's
// reference, and their sum at the end.
class TRep_innbetalinger : public Rapport {
public:
    TRep_innbetalinger(TData& data, const QDate& fra, const QDate& til, const QDate& idag = QDate::currentDate());

private:
    void bygg();
    void startRader();
    bool neste();
    int tell();

    Database& m_db;
    Sporring m_rader;
    QDate m_fra;
    QDate m_til;
    qint64 m_sum = 0;
    bool m_forsteRad = true;
};

// "Innbetalinger fra OCR-fil": what became of every payment of a bank file just read, in the
// file's order, grouped by nothing so the user can check it against the bank's own statement.
class TRep_ocrinnbetalinger : public Rapport {
public:
    explicit TRep_ocrinnbetalinger(OcrBokforing bokforing, const QDate& idag = QDate::currentDate());

    // The word for a payment's outcome, as the result window and this report show it.
    static QString utfallstekst(OcrUtfall utfall);

private:
    void bygg();
    bool neste();

    OcrBokforing m_bokforing;
    qsizetype m_neste = 0;
};
