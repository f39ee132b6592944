/*
 * Builds a bank's OCR giro file as fixed-width records: a shipment start record, then for each
 * assignment a start record, two records per payment (three for types 20 and 21) and an end
 * record, and last a shipment end record. Counts, record numbers and sums are worked out from the
 * payments as they stand when poster() is called. A test can take the records, change one with
 * sett, and join them with the static fil, or call fil() to get the file unchanged.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// Writes a bank's OCR giro file from its records' layout, with the counts and totals the end
// records must hold, so that a test can then spoil exactly one thing.
class OcrFilbygger {
public:
    struct Betaling {
        // Written as two digits into each payment record's code, so it picks the record codes; 20
        // and 21 also add the free-text record.
        int type = 10;
        qint64 ore = 0;       // as written: without sign
        QString kid;
        QDate dato { 2026, 12, 1 };
        QString fritekst;     // types 20 and 21
        QString arkivreferanse = QStringLiteral("123456789");
    };
    struct Oppdrag {
        QString oppdragsnr = QStringLiteral("0000001");
        QString konto = QStringLiteral("86011117947");
        QList<Betaling> betalinger;
    };

    QString forsendelsesnr = QStringLiteral("0000001");
    QList<Oppdrag> oppdrag;
    QByteArray linjeslutt = "\r\n";

    // The records, one per element, each 80 characters.
    QList<QByteArray> poster() const
    {
        QList<QByteArray> p;
        // The shipment start record; every record holds only the fields listed, and the rest stay
        // the zeros post fills in.
        p << post("NY000010", { { 9, "00008080" }, { 17, forsendelsesnr.toLatin1() }, { 24, "00008080" } });
        qint64 alleTransaksjoner = 0;
        qint64 alleOre = 0;
        for (const Oppdrag& o : oppdrag) {
            const qsizetype start = p.size();
            p << post("NY090020", { { 9, "000000000" }, { 18, o.oppdragsnr.toLatin1() }, { 25, o.konto.toLatin1() } });
            qint64 sum = 0;
            int nr = 0;
            for (const Betaling& b : o.betalinger) {
                const QByteArray tt = QByteArray::number(b.type).rightJustified(2, '0');
                // The transaction number runs on across assignments: nr restarts in each
                // assignment but adds the payments of the earlier ones, so two assignments of two
                // payments each get 1, 2 and then 3, 4.
                const QByteArray tnr = QByteArray::number(++nr + alleTransaksjoner).rightJustified(7, '0');
                const QByteArray dato = b.dato.toString("ddMMyy").toLatin1();
                p << post("NY09" + tt + "30", { { 9, tnr }, { 16, dato }, { 32, "0" },
                                                { 33, QByteArray::number(b.ore).rightJustified(17, '0') },
                                                { 50, b.kid.toLatin1().rightJustified(25, ' ') } });
                p << post("NY09" + tt + "31", { { 9, tnr }, { 16, "0000000000" }, { 26, b.arkivreferanse.toLatin1() },
                                                { 42, dato }, { 48, "12345678903" } });
                if (b.type == 20 || b.type == 21)
                    p << post("NY09" + tt + "32", { { 9, tnr }, { 16, b.fritekst.toLatin1().leftJustified(40, ' ') } });
                sum += b.ore;
            }
            // Added only after the loop, so the numbers inside an assignment count from the last
            // number of the assignment before it.
            alleTransaksjoner += o.betalinger.size();
            alleOre += sum;
            // The record count runs from the assignment's start record through this end record:
            // for one type-10 payment that is start, two payment records and the end, so 3 plus 1
            // gives 4.
            p << post("NY090088", { { 9, QByteArray::number(o.betalinger.size()).rightJustified(8, '0') },
                                    { 17, QByteArray::number(p.size() - start + 1).rightJustified(8, '0') },
                                    { 25, QByteArray::number(sum).rightJustified(17, '0') } });
        }
        // p.size() + 1 counts every record, this last one too: one assignment with one type-10
        // payment gives 1 plus 4, plus 1, which is 6.
        p << post("NY000089", { { 9, QByteArray::number(alleTransaksjoner).rightJustified(8, '0') },
                                { 17, QByteArray::number(p.size() + 1).rightJustified(8, '0') },
                                { 25, QByteArray::number(alleOre).rightJustified(17, '0') } });
        return p;
    }

    // Joins records a test may have altered, putting the line ending after each one, the last
    // included.
    static QByteArray fil(const QList<QByteArray>& poster, const QByteArray& linjeslutt = "\r\n")
    {
        QByteArray f;
        for (const QByteArray& p : poster)
            f += p + linjeslutt;
        return f;
    }
    QByteArray fil() const { return fil(poster(), linjeslutt); }

    // Puts `verdi` at 1-based position `fra` of record `post`.
    static void sett(QByteArray& post, int fra, const QByteArray& verdi) { post.replace(fra - 1, verdi.size(), verdi); }

private:
    static QByteArray post(const QByteArray& kode, std::initializer_list<std::pair<int, QByteArray>> felt)
    {
        // Starts as 80 zeros, so unlisted positions read as zeros; replace with a value of its own
        // length keeps 80 as long as each field ends within the record.
        QByteArray p(80, '0');
        p.replace(0, 8, kode);
        for (const auto& [fra, verdi] : felt)
            p.replace(fra - 1, verdi.size(), verdi);
        return p;
    }
};
