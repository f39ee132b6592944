/*
 * Tests that payments are recorded against invoices, both when typed in by hand and when booked
 * from a bank OCR file. Each test builds a fresh fixture, inserts invoices straight into `ordre`
 * with `leggInnFaktura`, and then checks the results through the returned status objects and
 * through raw counts read back with `tall`. OCR files are written with `OcrFilbygger` and parsed
 * with `LesOcrFil` before they are booked, so the reader and the booking code are exercised
 * together. The same executable also runs as a child process (`--barn`), which books a large file
 * while the parent kills it, to check that a booking is either complete or absent.
 */
#include "common/datafikstur.h"
#include "common/ocrfilbygger.h"
#include "core/innbetaling.h"
#include "platform/transaksjon.h"

#include <QProcess>
#include <QtTest>

namespace {

constexpr qint64 krone = 10000; // the tables' unit: ten-thousandths

// The KID holds only the invoice number: eight digits including a MOD10 check digit. For invoice
// 1001 that is "0001001" plus check digit 7 (1·2 + 1·1 = 3, and 10 − 3 = 7), giving "00010017".
const KidOppsett kidOppsett { true, KidInnhold::Fakturanr, 8, KidKontroll::Mod10 };

QString kidFor(int fakturanr)
{
    // A customer number of 0 is passed because this composition leaves the customer out of the
    // KID.
    return LagKid(kidOppsett, 0, fakturanr).kid;
}

// Writes one invoice row directly. `brutto` is in ten-thousandths, and a credit note is given a
// negative `brutto` by its callers.
void leggInnFaktura(TData& data, int ordrenr, int fakturanr, qint64 brutto, int kundenr = 10,
                    bool kreditert = false, bool kreditnota = false)
{
    Sporring q(data.db());
    // Every invoice starts with `betalt` = 0 and the same invoice date, so any paid mark a test
    // finds was set by the code under test.
    q.setSql(QStringLiteral("Insert into ordre (ordrenr, kundenr, kundenavn, brutto, fakturanr, fakturadato, betalt, "
                            "kreditert, kreditnota) values (:o, :k, :n, :b, :f, '2026-12-01', 0, :kt, :kn)"));
    q.bind(QStringLiteral(":o"), ordrenr);
    q.bind(QStringLiteral(":k"), kundenr);
    q.bind(QStringLiteral(":n"), QStringLiteral("Kunde %1").arg(kundenr));
    q.bind(QStringLiteral(":b"), brutto);
    q.bind(QStringLiteral(":f"), fakturanr);
    q.bind(QStringLiteral(":kt"), kreditert ? 1 : 0);
    q.bind(QStringLiteral(":kn"), kreditnota ? 1 : 0);
    q.exec();
}

// Runs a query and returns the first column of its first row as an integer; used for counts, sums
// and single flags.
qint64 tall(TData& data, const QString& sql)
{
    Sporring q(data.db());
    q.setSql(sql);
    q.open();
    return q.asInt(q.fieldNames().constFirst());
}

// Amounts in the file are in øre, one hundredth of `krone`, so 10000 øre here matches `100 *
// krone` in the tables. Type 10 is the ordinary KID payment; 18 is passed for a reversal.
OcrFilbygger::Betaling kidBetaling(int fakturanr, qint64 ore, int type = 10)
{
    OcrFilbygger::Betaling b;
    b.type = type;
    b.ore = ore;
    b.kid = kidFor(fakturanr);
    return b;
}

// Passes the built bytes through the real reader, so a test books exactly what the parser
// produced.
OcrFil lest(const OcrFilbygger& bygger)
{
    const OcrLesning l = LesOcrFil(bygger.fil());
    // A fixture the reader refuses ends the whole process rather than letting a test book a
    // half-read file.
    if (!l.ok)
        qFatal("%s", qPrintable(l.feil));
    return l.fil;
}

// A child process books a large file into the folder it is given, saying when it begins.
int barn(const QString& mappe, int antall)
{
    TData data;
    // Opens the folder the parent closed, so parent and child use the same tables on disk.
    data.SetTablePaths(mappe);
    data.OpenTables();
    OcrFilbygger b;
    OcrFilbygger::Oppdrag o;
    for (int i = 0; i < antall; ++i)
        o.betalinger << kidBetaling(1001 + i % 500, 1000);
    b.oppdrag << o;
    const OcrFil fil = lest(b);
    // Printed only after the file is parsed, so the parent's kill lands during `BokforOcrFil` and
    // not during parsing.
    QTextStream(stdout) << "begynner" << Qt::endl;
    BokforOcrFil(data, fil, kidOppsett, QStringLiteral("8601.11.17947"));
    QTextStream(stdout) << "ferdig" << Qt::endl;
    return 0;
}

} // namespace

// Payments typed by hand and read from the bank's file: stored in `betaling`, the paid mark set
// when they reach the invoice's sum, nothing booked twice, nothing lost that does not match.
class TestInnbetaling : public QObject {
    Q_OBJECT

private slots:
    // Two hand-entered payments against a 1250 kr invoice: 1000 kr leaves a remainder of 250 kr
    // and no paid mark, and the next 250 kr brings the remainder to 0 and sets `betalt`.
    void registrertDelvisOgHelt()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 1250 * krone);
        Betalingsstatus s = RegistrerInnbetaling(f.data, 1001, QDate(2026, 12, 5), 1000 * krone);
        QCOMPARE(s.innbetalt, 1000 * krone);
        QCOMPARE(s.rest(), 250 * krone);
        QVERIFY(!s.betalt);
        QCOMPARE(tall(f.data, QStringLiteral("Select betalt from ordre where ordrenr = 1")), 0);

        s = RegistrerInnbetaling(f.data, 1001, QDate(2026, 12, 6), 250 * krone);
        QCOMPARE(s.rest(), 0);
        QVERIFY(s.betalt);
        QCOMPARE(tall(f.data, QStringLiteral("Select betalt from ordre where ordrenr = 1")), 1);
        const QList<Innbetaling> liste = LesInnbetalinger(f.data, 1001);
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste.at(0).dato, QDate(2026, 12, 5));
        QCOMPARE(liste.at(1).titusendeler, 250 * krone);
        QCOMPARE(liste.at(1).mate, Betalingsmate::Registrert);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from betaling where betaltpr = 1")), 2);
    }

    // Five refusals: an unknown invoice, a credited invoice, a credit note, a zero amount and a
    // negative amount, each paired with the exact message expected.
    void registrertAvvises_data()
    {
        QTest::addColumn<int>("fakturanr");
        QTest::addColumn<qint64>("belop");
        QTest::addColumn<QString>("melding");
        QTest::newRow("ukjent faktura") << 999 << 100 * krone << "Finner ikke faktura 999.";
        QTest::newRow("kreditert") << 1002 << 100 * krone << "Faktura 1002 er kreditert; en innbetaling kan ikke føres på den.";
        QTest::newRow("kreditnota") << 1003 << 100 * krone << "Faktura 1003 er en kreditnota; en innbetaling kan ikke føres på den.";
        QTest::newRow("null") << 1001 << qint64(0) << "Beløpet må være større enn null.";
        QTest::newRow("negativt") << 1001 << -krone << "Beløpet må være større enn null.";
    }
    void registrertAvvises()
    {
        QFETCH(int, fakturanr);
        QFETCH(qint64, belop);
        QFETCH(QString, melding);
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 1250 * krone);
        leggInnFaktura(f.data, 2, 1002, 1250 * krone, 10, true);
        // The credit note gets a negative `brutto` and the kreditnota flag, which is how the
        // credit-note row is set up for this check.
        leggInnFaktura(f.data, 3, 1003, -1250 * krone, 10, false, true);
        try {
            RegistrerInnbetaling(f.data, fakturanr, QDate(2026, 12, 5), belop);
            QFAIL("ble lagret");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromStdString(e.what()), melding);
        }
        // The exception must come before anything is written, so no refused amount leaves a row
        // behind.
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from betaling")), 0);
    }

    void ocrFilBokfores()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 100 * krone);              // paid in full
        leggInnFaktura(f.data, 2, 1002, 300 * krone);              // paid in part
        leggInnFaktura(f.data, 3, 1003, 50 * krone);               // paid too much
        leggInnFaktura(f.data, 4, 1004, 80 * krone, 10, true);     // credited
        leggInnFaktura(f.data, 5, 1005, -80 * krone, 10, false, true); // the credit note
        OcrFilbygger b;
        OcrFilbygger::Oppdrag o;
        OcrFilbygger::Betaling feilKid = kidBetaling(1001, 500);
        // Swaps the last digit between 0 and 1, so the check digit is wrong whatever it was; for
        // 1001 the final 7 becomes 0.
        feilKid.kid.back() = feilKid.kid.back() == u'0' ? u'1' : u'0';
        OcrFilbygger::Betaling tekst;
        tekst.type = 21;
        tekst.ore = 700;
        tekst.fritekst = QStringLiteral("faktura 1002");
        // Eight payments: a full payment, a part payment, an overpayment, payments to the credited
        // invoice and to its credit note, a KID with no matching invoice (4711), the bad check
        // digit, and a free-text payment that has no KID.
        o.betalinger << kidBetaling(1001, 10000) << kidBetaling(1002, 10000) << kidBetaling(1003, 6000)
                     << kidBetaling(1004, 8000) << kidBetaling(1005, 8000) << kidBetaling(4711, 100)
                     << feilKid << tekst;
        // The assignment's account differs from the company account passed to `BokforOcrFil`, so
        // it should be reported in `fremmedeKontoer`.
        o.konto = QStringLiteral("15031234562"); // not the company's
        b.oppdrag << o;

        const OcrBokforing r = BokforOcrFil(f.data, lest(b), kidOppsett, QStringLiteral("8601.11.17947"));
        QCOMPARE(r.poster.size(), 8);
        // An overpayment is still booked. Both the credited invoice and the credit note are
        // refused as `Kreditnota`. A missing invoice, a bad check digit and free text all end as
        // `UkjentKid`.
        const QList<OcrUtfall> utfall { OcrUtfall::Bokfort, OcrUtfall::Bokfort, OcrUtfall::Overbetalt, OcrUtfall::Kreditnota,
                                        OcrUtfall::Kreditnota, OcrUtfall::UkjentKid, OcrUtfall::UkjentKid, OcrUtfall::UkjentKid };
        for (int i = 0; i < utfall.size(); ++i)
            QVERIFY2(r.poster.at(i).utfall == utfall.at(i), qPrintable(QString::number(i)));
        QCOMPARE(r.antallBokfort, 3);
        // 10000 + 10000 + 6000 øre from the three booked payments; the refused amounts are not
        // counted.
        QCOMPARE(r.bokfortOre, 26000);
        QCOMPARE(r.poster.at(1).rest, 200 * krone);
        // 1003 was billed 50 kr and paid 60 kr, so the remainder is −10 kr.
        QCOMPARE(r.poster.at(2).rest, -10 * krone);
        QCOMPARE(r.poster.at(0).kundenavn, QStringLiteral("Kunde 10"));
        QCOMPARE(r.poster.at(3).fakturanr, 1004);
        QCOMPARE(r.fremmedeKontoer, QStringList { QStringLiteral("15031234562") });
        QCOMPARE(OcrSammendrag(r), QStringLiteral("3 innbetalinger bokført, til sammen kr 260,00; 5 ikke bokført."));

        // Payments from the file are stored with `betaltpr` = 2, unlike hand-entered ones (1).
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from betaling where betaltpr = 2")), 3);
        // Only 1001 and 1003 reach their sums. 1002 still has 200 kr left to pay.
        QCOMPARE(tall(f.data, QStringLiteral("Select sum(fakturanr) from ordre where betalt = 1")), 1001 + 1003);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from ordre where betalt = 1")), 2);
        QCOMPARE(LesBetalingsstatus(f.data, 1002).rest(), 200 * krone);

        // The same file again books nothing.
        const OcrBokforing igjen = BokforOcrFil(f.data, lest(b), kidOppsett, QStringLiteral("86011117947"));
        // The rerun passes the company account without dots, and each payment that was booked
        // before is now reported as already booked.
        QCOMPARE(igjen.antallBokfort, 0);
        QCOMPARE(igjen.poster.at(0).utfall, OcrUtfall::AlleredeBokfort);
        QCOMPARE(igjen.poster.at(2).utfall, OcrUtfall::AlleredeBokfort);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from betaling")), 3);
        // 1002's paid total stays at the 100 kr from the first run, so nothing was added twice.
        QCOMPARE(LesBetalingsstatus(f.data, 1002).innbetalt, 100 * krone);
    }

    // References are compared as numbers when they have the file's shape; one of another shape
    // (a file built by another program) is still booked only once.
    void referanseAvAnnenFormBokforesEnGang()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 100 * krone);
        OcrBetaling betaling;
        betaling.transaksjonstype = 10;
        // Assignment and transaction numbers without the zero padding the bank file has, as a file
        // from another program might carry them.
        betaling.oppdragsnr = QStringLiteral("17");
        betaling.transaksjonsnr = QStringLiteral("42");
        betaling.oppgjorsdato = QDate(2026, 12, 5);
        betaling.ore = 2000;
        betaling.kid = kidFor(1001);
        OcrFil fil;
        fil.oppdrag.append(OcrOppdrag { 2, {}, QStringLiteral("17"), QStringLiteral("86011117947"), { betaling } });

        // Booked once; a second run with the same numbers must find the earlier row even though
        // the reference has no padding.
        QCOMPARE(BokforOcrFil(f.data, fil, kidOppsett, QStringLiteral("86011117947")).antallBokfort, 1);
        const OcrBokforing igjen = BokforOcrFil(f.data, fil, kidOppsett, QStringLiteral("86011117947"));
        QCOMPARE(igjen.poster.at(0).utfall, OcrUtfall::AlleredeBokfort);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from betaling")), 1);
        // The stored serial number joins the assignment and transaction numbers with a hyphen.
        QCOMPARE(LesInnbetalinger(f.data, 1001).at(0).serienr, QStringLiteral("17-42"));
    }

    void summenSomVistIHeleOre()
    {
        // A sum stored with fractions of an øre is paid by the amount printed on the invoice.
        Datafikstur f;
        // The two sums differ in the fourth decimal, on either side of the half-øre, but both
        // round to 1 234,57 kr.
        leggInnFaktura(f.data, 1, 1001, 12345678 + 49);   // 1 234,5727: printed 1.234,57
        leggInnFaktura(f.data, 2, 1002, 12345678 + 51);   // 1 234,5729: printed 1.234,57 too
        OcrFilbygger b;
        OcrFilbygger::Oppdrag o;
        // 123457 øre is 1 234,57 kr, the printed amount, so both invoices should count as fully
        // paid.
        o.betalinger << kidBetaling(1001, 123457) << kidBetaling(1002, 123457);
        b.oppdrag << o;
        const OcrBokforing r = BokforOcrFil(f.data, lest(b), kidOppsett, QStringLiteral("86011117947"));
        QCOMPARE(r.poster.at(0).rest, 0);
        QCOMPARE(r.poster.at(1).rest, 0);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from ordre where betalt = 1")), 2);
        // 2 × 1 234,57 = 2 469,14. The summary formats kroner with a dot as thousands separator
        // and a comma before øre.
        QCOMPARE(OcrSammendrag(r), QStringLiteral("2 innbetalinger bokført, til sammen kr 2.469,14; 0 ikke bokført."));
        // One extra ten-thousandth paid by hand takes 1001 one unit past its stored sum.
        QCOMPARE(RegistrerInnbetaling(f.data, 1001, QDate(2026, 12, 1), 1).rest(), -1);
    }

    void tilbakeforingTarMerketBort()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 100 * krone);
        OcrFilbygger b;
        OcrFilbygger::Oppdrag o;
        // The second payment has type 18, a reversal, which the reader turns into a negative
        // amount.
        o.betalinger << kidBetaling(1001, 10000) << kidBetaling(1001, 10000, 18);
        b.oppdrag << o;
        const OcrBokforing r = BokforOcrFil(f.data, lest(b), kidOppsett, QStringLiteral("86011117947"));
        QCOMPARE(r.antallBokfort, 2);
        // Both rows count as booked, but +10000 and −10000 øre net to zero, so the invoice is left
        // unpaid.
        QCOMPARE(r.bokfortOre, 0);
        QCOMPARE(LesBetalingsstatus(f.data, 1001).innbetalt, 0);
        QCOMPARE(tall(f.data, QStringLiteral("Select betalt from ordre")), 0);
    }

    void kundenrIKidMaStemme()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 100 * krone, 12);
        // Here the KID carries the customer number as well, and uses a MOD11 check digit.
        const KidOppsett medKunde { true, KidInnhold::KundenrOgFakturanr, 12, KidKontroll::Mod11 };
        OcrFilbygger b;
        OcrFilbygger::Oppdrag o;
        OcrFilbygger::Betaling rett;
        rett.ore = 10000;
        rett.kid = LagKid(medKunde, 12, 1001).kid;
        OcrFilbygger::Betaling annenKunde = rett;
        annenKunde.kid = LagKid(medKunde, 13, 1001).kid;
        QVERIFY(!rett.kid.isEmpty() && !annenKunde.kid.isEmpty());
        // Both KIDs hold invoice 1001, but only customer 12 owns it.
        o.betalinger << annenKunde << rett;
        b.oppdrag << o;
        const OcrBokforing r = BokforOcrFil(f.data, lest(b), medKunde, QStringLiteral("86011117947"));
        // A matching invoice number is not enough: the KID with customer 13 is rejected even
        // though it is valid and comes first.
        QCOMPARE(r.poster.at(0).utfall, OcrUtfall::UkjentKid);
        QCOMPARE(r.poster.at(1).utfall, OcrUtfall::Bokfort);
    }

    void enFeilUnderveisBokforerIngenting()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 100 * krone);
        leggInnFaktura(f.data, 2, 1002, 100 * krone);
        // A trigger makes the second insert fail, as a full disk would.
        f.data.db().kjorSkript(QStringLiteral("CREATE TEMP TRIGGER stopp BEFORE INSERT ON betaling "
                                              "WHEN NEW.fakturanr = 1002 BEGIN SELECT RAISE(ABORT, 'stopp'); END"));
        OcrFilbygger b;
        OcrFilbygger::Oppdrag o;
        o.betalinger << kidBetaling(1001, 10000) << kidBetaling(1002, 10000);
        b.oppdrag << o;
        // The trigger aborts the insert for 1002 after 1001 has already been handled; the
        // exception must reach the caller.
        QVERIFY_THROWS_EXCEPTION(std::exception, BokforOcrFil(f.data, lest(b), kidOppsett, QStringLiteral("86011117947")));
        // Dropped before the checks, so the count queries run without the trigger.
        f.data.db().kjorSkript(QStringLiteral("DROP TRIGGER stopp"));
        // No row for 1001 either: the whole file is booked in one transaction that is rolled back
        // when it fails.
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from betaling")), 0);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from ordre where betalt = 1")), 0);
    }

    void drept()
    {
        // Killed at different points of a large file: afterwards all or nothing is booked.
        const int antall = 20000;
        // Each wait time kills the child at a different point of the booking, from the moment it
        // starts to well into it.
        for (const int ventMs : { 0, 20, 60, 150, 400 }) {
            Datafikstur f;
            {
                // Inserts the 500 invoices as one transaction before the child starts.
                Transaksjon t(f.data.db());
                for (int i = 0; i < 500; ++i)
                    leggInnFaktura(f.data, i + 1, 1001 + i, 400 * krone); // forty payments of 10 kr each
                t.commit();
            }
            // Closed so that the child process can open the same tables.
            f.data.CloseTables();
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--barn"), f.mappe, QString::number(antall) });
            QVERIFY(p.waitForStarted());
            // Reads the child's output until the start marker appears or the child stops running.
            while (!p.readAllStandardOutput().contains("begynner") && p.state() == QProcess::Running)
                p.waitForReadyRead(5000);
            QThread::msleep(ventMs);
            p.kill();
            p.waitForFinished();
            // Reopens the tables after the kill, so that what the child left on disk is what gets
            // counted.
            f.startPaNytt();
            const qint64 rader = tall(f.data, QStringLiteral("Select count(*) from betaling"));
            // Anything between 0 and 20000 rows would mean a killed booking left part of the file
            // behind.
            QVERIFY2(rader == 0 || rader == antall, qPrintable(QStringLiteral("%1 ms: %2 rader").arg(ventMs).arg(rader)));
            const qint64 betalte = tall(f.data, QStringLiteral("Select count(*) from ordre where betalt = 1"));
            // With 40 × 10 kr = 400 kr per invoice, a complete booking marks all 500 invoices
            // paid.
            QCOMPARE(betalte, rader == 0 ? 0 : 500);
        }
    }
};

int main(int argc, char* argv[])
{
    // With exactly three arguments after the program name and `--barn` first, the process acts as
    // the child: it takes a folder and a count, and runs no tests.
    if (argc == 4 && qstrcmp(argv[1], "--barn") == 0) {
        QCoreApplication app(argc, argv);
        return barn(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestInnbetaling t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_innbetaling.moc"
