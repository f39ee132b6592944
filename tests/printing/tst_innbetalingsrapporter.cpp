/*
 * Builds payment reports and checks the rows and sums that land on the laid-out pages. The period
 * report is made through LagListerapport from invoices and payments inserted into a Datafikstur.
 * The bank-file report is built directly from a filled OcrBokforing, with no database involved.
 * Rows are read back with linjer in the detail font, with their columns joined by " | ".
 */
#include "common/datafikstur.h"
#include "core/innbetaling.h"
#include "printing/listeoppsett.h"
#include "printing/listerapporter.h"
#include "printing/trep_innbetalinger.h"
#include "listedata.h"

#include <QtTest>

namespace {

// Inserts one unpaid, uncredited invoice for customer 10 whose order number equals its invoice
// number. Brutto is in ten-thousandths of a krone, so 1000 * 10000 prints as 1 000,00.
void leggInnFaktura(TData& data, int fakturanr, const QString& kunde, qint64 brutto)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert into ordre (ordrenr, kundenr, kundenavn, brutto, fakturanr, betalt, kreditert, kreditnota) "
                            "values (:f, 10, :k, :b, :f, 0, 0, 0)"));
    q.bind(QStringLiteral(":f"), fakturanr);
    q.bind(QStringLiteral(":k"), kunde);
    q.bind(QStringLiteral(":b"), brutto);
    q.exec();
}

} // namespace

// The payments reports: "Innbetalinger" for a period with its sum, and what became of every
// payment of a bank file.
class TestInnbetalingsrapporter : public QObject {
    Q_OBJECT

private slots:
    void innbetalingerIPerioden()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1001, QStringLiteral("Bakeriet AS"), 1000 * 10000);
        leggInnFaktura(f.data, 1002, QStringLiteral("Fiskehuset"), 500 * 10000);
        RegistrerInnbetaling(f.data, 1001, QDate(2026, 11, 30), 100 * 10000); // before the period
        RegistrerInnbetaling(f.data, 1001, QDate(2026, 12, 1), 250 * 10000);
        RegistrerInnbetaling(f.data, 1002, QDate(2026, 12, 31), 12345678);   // 1 234,5678: shown rounded
        // The period runs from 1 to 31 December and both ends count, since the payments on both
        // bound days are listed. The third date is the print date.
        const std::unique_ptr<Rapport> r = LagListerapport(f.data, QStringLiteral("Innbetalinger"), QDate(2026, 12, 1),
                                                           QDate(2026, 12, 31), QDate(2027, 1, 2));
        QVERIFY(r);
        const Rapportsider s = r->generer();
        QCOMPARE(s.antall(), 1);
        QVERIFY(finnTekst(s, QStringLiteral("Innbetalinger")));
        QVERIFY(finnTekst(s, QStringLiteral("Periode: 01.12.2026 - 31.12.2026")));
        const QStringList rader = linjer(s, Listeoppsett::arial(10));
        QVERIFY2(rader.contains(QStringLiteral("01.12.2026 | 1001 | Bakeriet AS | Registrert | 250,00")), qPrintable(rader.join('\n')));
        QVERIFY2(rader.contains(QStringLiteral("31.12.2026 | 1002 | Fiskehuset | Registrert | 1.234,57")), qPrintable(rader.join('\n')));
        // The payment of 30 November lies outside the period and must leave no row anywhere on the
        // page.
        QVERIFY(!rader.join('\n').contains(QStringLiteral("30.11.2026")));
        // The sum counts only the two payments in the period: 250,00 + 1 234,5678 = 1 484,5678,
        // printed as 1.484,57. The 100,00 paid before the period is left out.
        QVERIFY(finnTekst(s, QStringLiteral("1.484,57")));
    }

    void ocrResultatet()
    {
        OcrBokforing b;
        OcrPost bokfort;
        bokfort.betaling.oppgjorsdato = QDate(2026, 12, 2);
        // The payment's ore is in øre, so 10000 prints as 100,00. Rest is in ten-thousandths like
        // the invoice amounts, so 150 * 10000 prints as 150,00.
        bokfort.betaling.ore = 10000;
        bokfort.betaling.kid = QStringLiteral("00010017");
        bokfort.fakturanr = 1001;
        bokfort.kundenavn = QStringLiteral("Bakeriet AS");
        bokfort.rest = 150 * 10000;
        bokfort.utfall = OcrUtfall::Bokfort;
        OcrPost ukjent;
        ukjent.betaling.oppgjorsdato = QDate(2026, 12, 2);
        ukjent.betaling.ore = 4711;
        ukjent.betaling.kid = QStringLiteral("99999997");
        // A post with an unknown KID has no invoice, customer or rest, so its row is shorter: the
        // KID stands where the invoice number would, followed by the outcome and the amount.
        ukjent.utfall = OcrUtfall::UkjentKid;
        b.poster << bokfort << ukjent;
        // The summary sentence reads its booked count and booked sum from these fields, and its
        // account list from fremmedeKontoer.
        b.antallBokfort = 1;
        b.bokfortOre = 10000;
        b.fremmedeKontoer << QStringLiteral("15031234562");
        TRep_ocrinnbetalinger r(b, QDate(2026, 12, 3));
        const Rapportsider s = r.generer();
        QVERIFY(finnTekst(s, QStringLiteral("Innbetalinger fra OCR-fil")));
        QVERIFY(finnTekst(s, QStringLiteral("1 innbetalinger bokført, til sammen kr 100,00; 1 ikke bokført. Til konto: 15031234562.")));
        const QStringList rader = linjer(s, Listeoppsett::arial(9));
        // Comparing the whole list also fixes the order: the posts print in the order they were
        // appended to poster.
        QCOMPARE(rader, QStringList({ QStringLiteral("02.12.2026 | 1001 | Bakeriet AS | Bokført | 150,00 | 100,00"),
                                      QStringLiteral("02.12.2026 | KID 99999997 | Ukjent KID | 47,11") }));
    }
};

// Generates main() for the test class; the .moc include below is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestInnbetalingsrapporter)
#include "tst_innbetalingsrapporter.moc"
