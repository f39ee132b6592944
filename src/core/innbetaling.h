#pragma once

#include "core/kid.h"
#include "core/ocrfil.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TData;

// Payments against invoices, in table `betaling`: one row per payment, the amount in the
// table's unit (ten-thousandths of a krone), how it came in `Betaltpr`, and for one read from
// the bank's OCR file the bank's reference in `Serienr`, so that no payment is booked twice.
// An invoice whose payments reach its gross sum is marked paid in the same transaction.

enum class Betalingsmate { Registrert = 1, OcrFil = 2 };

struct Innbetaling {
    int betalingnr = 0;
    int fakturanr = 0;
    QDate dato;
    qint64 titusendeler = 0;
    Betalingsmate mate = Betalingsmate::Registrert;
    QString serienr;
};

// What an invoice has had paid on it.
struct Betalingsstatus {
    int fakturanr = 0;
    qint64 brutto = 0;    // the invoice's sum
    qint64 innbetalt = 0; // its payments added up
    bool betalt = false;  // the paid mark, as stored
    QString kundenavn;
    qint64 rest() const { return brutto - innbetalt; }
};

// Nullopt-like: fakturanr 0 when there is no such invoice.
Betalingsstatus LesBetalingsstatus(TData& data, int fakturanr);
QList<Innbetaling> LesInnbetalinger(TData& data, int fakturanr);

// Why a typed payment is refused (nothing written); empty when it may be stored.
QString InnbetalingFeil(TData& data, int fakturanr, qint64 titusendeler);

// Stores a typed payment and marks the invoice paid when its payments reach its sum.
// Throws std::invalid_argument with InnbetalingFeil's message when it is refused.
Betalingsstatus RegistrerInnbetaling(TData& data, int fakturanr, const QDate& dato, qint64 titusendeler);

// What became of one payment of the bank's file.
enum class OcrUtfall {
    Bokfort,          // stored against its invoice
    Overbetalt,       // stored, and the invoice has had more than its sum
    AlleredeBokfort,  // the same assignment and transaction are already in `betaling`: skipped
    UkjentKid,        // no KID, a KID that fails its check digit, or one no invoice has
    Kreditnota,       // the KID of a credited invoice or of a credit note: not stored
};

struct OcrPost {
    OcrBetaling betaling;
    OcrUtfall utfall = OcrUtfall::UkjentKid;
    int fakturanr = 0;      // 0 when no invoice was found
    int kundenr = 0;
    QString kundenavn;
    qint64 rest = 0;        // what is left to pay on the invoice after this payment
};

struct OcrBokforing {
    QList<OcrPost> poster;         // in the file's order
    QStringList fremmedeKontoer;   // assignment accounts that are not the company's
    int antallBokfort = 0;
    qint64 bokfortOre = 0;
    int antallIkkeBokfort() const { return static_cast<int>(poster.size()) - antallBokfort; }
};

// `Serienr` of a payment read from the bank's file: the assignment number, unique with the
// bank, and the transaction number within it.
QString OcrSerienr(const OcrBetaling& betaling);

// Books a whole file in one transaction: read twice, the second time books nothing; stopped half
// way, nothing. `firmakonto` is the company's account number as typed (dots and blanks allowed).
OcrBokforing BokforOcrFil(TData& data, const OcrFil& fil, const KidOppsett& kid, const QString& firmakonto);

// The one-line summary for the command line and the status line.
QString OcrSammendrag(const OcrBokforing& bokforing);
