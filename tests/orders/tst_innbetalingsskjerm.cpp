/*
 * Tests the payment dialog TInnbetalingsskjerm, the RegistrerInnbetalingFor entry used from the
 * order list, and the OCR bank file path. Along that path LesOgBokforOcrFil books a file, and
 * TOcrResultatskjerm shows the result and lets an unmatched payment be booked by hand. Each test
 * builds its own Datafikstur and inserts invoice rows directly with leggInnFaktura. Amounts are
 * kept in ten-thousandths of a krone. antallBetalinger counts rows in betaling to show what was or
 * was not stored.
 */
#include "common/datafikstur.h"
#include "common/ocrfilbygger.h"
#include "core/innbetaling.h"
#include "core/kid.h"
#include "orders/innbetalingsskjerm.h"
#include "orders/ocrinnlesing.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// One krone in the stored unit: 1250 * krone is kr 1 250,00.
constexpr qint64 krone = 10000;

// A fakturanr of 0 or less is stored as NULL, which makes an order with no invoice. Paid and
// credit-note flags start at 0.
void leggInnFaktura(TData& data, int ordrenr, int fakturanr, qint64 brutto, bool kreditert = false)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert into ordre (ordrenr, kundenr, kundenavn, brutto, fakturanr, betalt, kreditert, kreditnota) "
                            "values (:o, 10, 'Bakeriet AS', :b, :f, 0, :k, 0)"));
    q.bind(QStringLiteral(":o"), ordrenr);
    q.bind(QStringLiteral(":b"), brutto);
    q.bind(QStringLiteral(":f"), fakturanr > 0 ? QVariant(fakturanr) : QVariant());
    q.bind(QStringLiteral(":k"), kreditert ? 1 : 0);
    q.exec();
}

qint64 antallBetalinger(TData& data)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select count(*) as n from betaling"));
    q.open();
    return q.asInt(QStringLiteral("n"));
}

} // namespace

// The payment dialog and the bank file's result window, driven as a user would.
class TestInnbetalingsskjerm : public QObject {
    Q_OBJECT

private slots:
    void restenForeslasOgLagres()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 1250 * krone);
        // An earlier payment of 250 on the invoice of 1250 leaves 1000, which the dialog proposes
        // as the amount.
        RegistrerInnbetaling(f.data, 1001, QDate(2026, 12, 1), 250 * krone);
        // The date given here becomes the dialog's date.
        TInnbetalingsskjerm s(nullptr, f.data, 1001, QDate(2026, 12, 17));
        QCOMPARE(s.BelopBoks->valueText(), QStringLiteral("1000"));
        QCOMPARE(s.Dato->date(), QDate(2026, 12, 17));
        QVERIFY(s.Fakturainfo->text().contains(QStringLiteral("Rest: 1.000,00")));
        // A Norwegian decimal comma: 400,50 is stored as 4005000.
        s.BelopBoks->setValueText(QStringLiteral("400,50"));
        s.OK->click();
        QCOMPARE(s.result(), int(QDialog::Accepted));
        // 1000 − 400,50 = 599,50, that is 5995000 in ten-thousandths.
        QCOMPARE(s.status().rest(), 5995000);
        QCOMPARE(LesInnbetalinger(f.data, 1001).last().titusendeler, 4005000);
        QCOMPARE(LesInnbetalinger(f.data, 1001).last().dato, QDate(2026, 12, 17));
    }

    void nullAvvisesOgIngentingLagres()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 100 * krone);
        Meldinger::SkriptetSvar svar;
        // One Ok answers the single refusal warning.
        svar.svar(Meldinger::Svar::Ok);
        TInnbetalingsskjerm s(nullptr, f.data, 1001);
        s.BelopBoks->setValueText(QStringLiteral("0"));
        s.OK->click();
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(svar.meldinger().first().tekst, QStringLiteral("Beløpet må være større enn null."));
        QVERIFY(s.result() != QDialog::Accepted);
        QCOMPARE(antallBetalinger(f.data), 0);
    }

    void fraListenSiesHvorforIkke_data()
    {
        QTest::addColumn<int>("ordrenr");
        QTest::addColumn<QString>("melding");
        // Order 2 has no invoice number, and order 3 is invoice 1003 marked credited. Both are
        // refused with a reason.
        QTest::newRow("ordre") << 2 << "Ordren er ikke fakturert; en innbetaling føres på en faktura.";
        QTest::newRow("kreditert") << 3 << "Faktura 1003 er kreditert; en innbetaling kan ikke føres på den.";
    }
    void fraListenSiesHvorforIkke()
    {
        QFETCH(int, ordrenr);
        QFETCH(QString, melding);
        Datafikstur f;
        leggInnFaktura(f.data, 2, 0, 100 * krone);
        leggInnFaktura(f.data, 3, 1003, 100 * krone, true);
        Meldinger::SkriptetSvar svar;
        svar.svar(Meldinger::Svar::Ok);
        // A false result means no dialog was opened and nothing was booked.
        QVERIFY(!RegistrerInnbetalingFor(nullptr, f.data, ordrenr));
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(svar.meldinger().first().tekst, melding);
    }

    void ocrFilOgResultatvinduet()
    {
        Datafikstur f;
        leggInnFaktura(f.data, 1, 1001, 100 * krone);
        leggInnFaktura(f.data, 2, 1002, 100 * krone);
        // KID numbers are built from the invoice number with a Mod10 check, so the known payment
        // below matches invoice 1001.
        const KidOppsett kid { true, KidInnhold::Fakturanr, 8, KidKontroll::Mod10 };
        QVERIFY(SkrivKidOppsett(f.fil(QStringLiteral("oppsett.ini")), kid));
        // This points the data at the fixture's folder, where oppsett.ini with the KID settings
        // was just written.
        f.data.tilstand().Datakatalog = f.mappe;
        f.data.tilstand().Rklientdata.kontonummer = QStringLiteral("8601.11.17947");

        OcrFilbygger b;
        OcrFilbygger::Oppdrag o;
        OcrFilbygger::Betaling kjent;
        // 10000 øre is kr 100,00, the whole of invoice 1001.
        kjent.ore = 10000;
        kjent.kid = LagKid(kid, 0, 1001).kid;
        OcrFilbygger::Betaling ukjent;
        // kr 40,00 with a KID that matches no invoice, so it is left unbooked.
        ukjent.ore = 4000;
        ukjent.kid = QStringLiteral("12345674");
        o.betalinger << kjent << ukjent;
        b.oppdrag << o;
        f.skriv(QStringLiteral("bank.txt"), b.fil());

        TOcrResultatskjerm s(nullptr, f.data, LesOgBokforOcrFil(f.data, f.fil(QStringLiteral("bank.txt"))));
        QCOMPARE(s.Liste->topLevelItemCount(), 2);
        QCOMPARE(s.Liste->topLevelItem(0)->text(3), QStringLiteral("Bokført"));
        QCOMPARE(s.Liste->topLevelItem(1)->text(3), QStringLiteral("Ukjent KID"));
        QCOMPARE(s.Sammendrag->text(), QStringLiteral("1 innbetalinger bokført, til sammen kr 100,00; 1 ikke bokført."));
        // Booking by hand is only possible once an unbooked row is selected.
        QVERIFY(!s.ForPaFaktura->isEnabled());

        // The unknown one is booked by hand on invoice 1002.
        s.Liste->setCurrentItem(s.Liste->topLevelItem(1));
        QVERIFY(s.ForPaFaktura->isEnabled());
        Meldinger::SkriptetSvar svar;
        // The prompt opened by the click gets 1002 as the invoice to book on.
        svar.tekst(QStringLiteral("1002"));
        s.ForPaFaktura->click();
        QCOMPARE(s.Liste->topLevelItem(1)->text(1), QStringLiteral("1002"));
        QCOMPARE(s.Liste->topLevelItem(1)->text(3), QStringLiteral("Bokført"));
        // The row now shows what is left on invoice 1002: 100,00 − 40,00 = 60,00.
        QCOMPARE(s.Liste->topLevelItem(1)->text(5), QStringLiteral("60,00"));
        QVERIFY(s.nyeInnbetalinger());
        QCOMPARE(LesBetalingsstatus(f.data, 1002).innbetalt, 40 * krone);

        // Read again: nothing booked twice.
        const OcrBokforing igjen = LesOgBokforOcrFil(f.data, f.fil(QStringLiteral("bank.txt")));
        // Reading the same file again books nothing more: the file's payment and the one booked by
        // hand make two rows in all.
        QCOMPARE(igjen.antallBokfort, 0);
        QCOMPARE(antallBetalinger(f.data), 2);
    }

    void odelagtFilBokforerIngenting()
    {
        Datafikstur f;
        f.data.tilstand().Datakatalog = f.mappe;
        // The first line is not OCR data, so reading stops with an error that names the line.
        f.skriv(QStringLiteral("bank.txt"), "NY000010 dette er ikke en OCR-fil\r\n");
        try {
            LesOgBokforOcrFil(f.data, f.fil(QStringLiteral("bank.txt")));
            QFAIL("lest inn");
        } catch (const std::runtime_error& e) {
            QVERIFY2(QString::fromStdString(e.what()).startsWith(QStringLiteral("OCR-filen er ikke lest inn, ingenting er bokført. Linje 1:")), e.what());
        }
        try {
            // A missing file gives a different error.
            LesOgBokforOcrFil(f.data, f.fil(QStringLiteral("finnes-ikke.txt")));
            QFAIL("lest inn");
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromStdString(e.what()).startsWith(QStringLiteral("Kan ikke lese OCR-filen")));
        }
        // Neither failed read booked a payment.
        QCOMPARE(antallBetalinger(f.data), 0);
    }
};

QTEST_MAIN(TestInnbetalingsskjerm)
#include "tst_innbetalingsskjerm.moc"
