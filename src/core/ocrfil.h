#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The bank's OCR giro file: fixed records of 80 characters (ISO-8859-1, lines ending in CR LF or
// LF), one transmission holding one or more assignments, each holding its payments. The reader
// takes the whole file or nothing: a record of another length, an unknown record, a count or a
// total that disagrees with the records, or a missing end refuses the file, naming the line.
//
// The positions (1-based, inclusive) of the records read:
//   NY000010 start of transmission: data transmitter 9-16, transmission number 17-23, recipient 24-31
//   NY090020 start of assignment: agreement 9-17, assignment number 18-24, assignment account 25-35
//   NY09tt30 amount item 1: transaction type tt 5-6, transaction number 9-15, settlement date
//            (DDMMYY) 16-21, sign 32, amount in øre 33-49, KID right-aligned 50-74
//   NY09tt31 amount item 2: transaction number 9-15, form number 16-25, archive reference 26-34,
//            bank date (DDMMYY) 42-47, debit account 48-58
//   NY09tt32 amount item 3 (types 20 and 21 only): transaction number 9-15, free text 16-55
//   NY090088 end of assignment: transactions 9-16, records 17-24 (its start and end included),
//            total 25-41
//   NY000089 end of transmission: transactions 9-16, records 17-24 (all of the file's), total 25-41
// The totals add the amounts as written, without their sign. Types 18 and 20 are reversals: their
// amount is negative, whatever the sign position holds.

struct OcrBetaling {
    int linje = 0;           // of its first record, counted from 1
    int transaksjonstype = 0;
    QString oppdragsnr;
    QString transaksjonsnr;  // as written, seven digits
    QDate oppgjorsdato;
    qint64 ore = 0;          // negative for a reversal
    QString kid;             // without the blanks it was aligned with
    QString blankettnr;
    QString arkivreferanse;
    QDate bankdato;
    QString debetkonto;
    QString fritekst;        // types 20 and 21, trimmed
};

struct OcrOppdrag {
    int linje = 0;
    QString avtaleId;
    QString oppdragsnr;
    QString oppdragskonto;   // eleven digits: the account the payments went to
    QList<OcrBetaling> betalinger;
};

struct OcrFil {
    QString dataavsender;
    QString forsendelsesnr;
    QString mottaker;
    QList<OcrOppdrag> oppdrag;

    qsizetype antallBetalinger() const;
};

struct OcrLesning {
    bool ok = false;
    QString feil; // Norwegian, naming the line: "Linje 7: ..."
    OcrFil fil;
};

OcrLesning LesOcrFil(const QByteArray& innhold);

// Reversals are the transaction types whose amount goes back to the payer.
bool ErTilbakeforing(int transaksjonstype);
