/*
 * Tests for reading the bank's OCR giro file. `eksempel` builds a two-assignment shipment with
 * `OcrFilbygger`. `lesesHelt` checks every field read from it, under different line endings.
 * `avvises` takes the builder's raw records, damages or removes a single one, and expects a
 * refusal that names the line and holds a key word. Line numbers are record indexes plus one, so
 * the expected lines are derived from where the records sit in `poster()`.
 */
#include "common/ocrfilbygger.h"
#include "core/ocrfil.h"

#include <QtTest>

namespace {

// Two assignments with every kind of payment: KID, reversal by KID, text, reversal by text.
OcrFilbygger eksempel()
{
    // Record layout of the result: index 0 starts the shipment and 1 starts the first assignment.
    // Each KID payment takes two records and each text payment three. Index 9 ends the first
    // assignment, 10 to 16 make up the second, and 17 ends the shipment.
    OcrFilbygger b;
    b.forsendelsesnr = QStringLiteral("0000042");
    OcrFilbygger::Oppdrag a;
    // The first assignment uses the builder's own assignment number and account, which `lesesHelt`
    // reads back as "0000001" and "86011117947".
    a.betalinger << OcrFilbygger::Betaling { 10, 15000, QStringLiteral("1234567897"), QDate(2026, 12, 1), {}, QStringLiteral("000000001") }
                 << OcrFilbygger::Betaling { 18, 5000, QStringLiteral("00000018"), QDate(2026, 12, 2), {}, QStringLiteral("000000002") }
                 << OcrFilbygger::Betaling { 21, 123456789, {}, QDate(2026, 12, 3), QString::fromUtf8("Faktura 1001 Ærlig"), QStringLiteral("000000003") };
    OcrFilbygger::Oppdrag c;
    c.oppdragsnr = QStringLiteral("0000002");
    c.konto = QStringLiteral("15031234562");
    c.betalinger << OcrFilbygger::Betaling { 13, 100, QStringLiteral("001200003455"), QDate(2026, 12, 31), {}, QStringLiteral("000000004") }
                 << OcrFilbygger::Betaling { 20, 250, {}, QDate(2027, 1, 1), QStringLiteral("Tilbake"), QStringLiteral("000000005") };
    b.oppdrag << a << c;
    return b;
}

// Returns the index of the `hvilken`-th record (counting from 0) that starts with `kode`, or −1 if
// there is none. Because of `&&`, the counter is only decremented on matching records.
qsizetype indeksAv(const QList<QByteArray>& poster, const QByteArray& kode, int hvilken = 0)
{
    for (qsizetype i = 0; i < poster.size(); ++i)
        if (poster.at(i).startsWith(kode) && hvilken-- == 0)
            return i;
    return -1;
}

} // namespace

// The bank's OCR giro file: read whole when every record, count and total agrees; refused,
// naming the line, at the first thing that does not.
class TestOcrFil : public QObject {
    Q_OBJECT

private slots:
    // The same shipment with CR LF line endings, with LF, and with no line break after the last
    // record.
    void lesesHelt_data()
    {
        QTest::addColumn<QByteArray>("fil");
        QTest::newRow("CR LF") << eksempel().fil();
        OcrFilbygger lf = eksempel();
        lf.linjeslutt = "\n";
        QTest::newRow("LF") << lf.fil();
        QByteArray utenSiste = lf.fil();
        utenSiste.chop(1);
        QTest::newRow("uten linjeskift etter siste post") << utenSiste;
    }
    void lesesHelt()
    {
        QFETCH(QByteArray, fil);
        // ISO-8859-1, as the banks write it.
        fil.replace(QString::fromUtf8("Ærlig").toUtf8(), QString::fromUtf8("Ærlig").toLatin1());
        // The builder writes UTF-8; the replacement above turns the text into Latin-1, so the
        // reader must decode Latin-1 to get "Æ" back.
        const OcrLesning l = LesOcrFil(fil);
        QVERIFY2(l.ok, qPrintable(l.feil));
        QCOMPARE(l.fil.forsendelsesnr, QStringLiteral("0000042"));
        QCOMPARE(l.fil.oppdrag.size(), 2);
        QCOMPARE(l.fil.antallBetalinger(), 5);

        const OcrOppdrag& a = l.fil.oppdrag.at(0);
        QCOMPARE(a.oppdragsnr, QStringLiteral("0000001"));
        QCOMPARE(a.oppdragskonto, QStringLiteral("86011117947"));
        QCOMPARE(a.linje, 2);
        const OcrBetaling& kid = a.betalinger.at(0);
        QCOMPARE(kid.linje, 3);
        QCOMPARE(kid.transaksjonstype, 10);
        QCOMPARE(kid.transaksjonsnr, QStringLiteral("0000001"));
        QCOMPARE(kid.ore, 15000);
        QCOMPARE(kid.kid, QStringLiteral("1234567897"));
        QCOMPARE(kid.oppgjorsdato, QDate(2026, 12, 1));
        QCOMPARE(kid.bankdato, QDate(2026, 12, 1));
        QCOMPARE(kid.arkivreferanse, QStringLiteral("000000001"));
        QCOMPARE(kid.debetkonto, QStringLiteral("12345678903"));
        const OcrBetaling& tilbake = a.betalinger.at(1);
        QCOMPARE(tilbake.linje, 5);
        // Reversal types are read as negative amounts.
        QCOMPARE(tilbake.ore, -5000);
        QCOMPARE(tilbake.kid, QStringLiteral("00000018"));
        const OcrBetaling& tekst = a.betalinger.at(2);
        QCOMPARE(tekst.ore, 123456789);
        QVERIFY(tekst.kid.isEmpty());
        QCOMPARE(tekst.fritekst, QString::fromUtf8("Faktura 1001 Ærlig"));

        const OcrOppdrag& c = l.fil.oppdrag.at(1);
        QCOMPARE(c.oppdragskonto, QStringLiteral("15031234562"));
        QCOMPARE(c.betalinger.at(0).ore, 100);
        QCOMPARE(c.betalinger.at(0).oppgjorsdato, QDate(2026, 12, 31));
        // Each payment carries its assignment's number.
        QCOMPARE(c.betalinger.at(0).oppdragsnr, QStringLiteral("0000002"));
        QCOMPARE(c.betalinger.at(1).ore, -250);
        QCOMPARE(c.betalinger.at(1).fritekst, QStringLiteral("Tilbake"));
        QCOMPARE(c.betalinger.at(1).oppgjorsdato, QDate(2027, 1, 1));
    }

    void tomtOppdragOgTomForsendelse()
    {
        OcrFilbygger b;
        // An assignment with no payments, and then a shipment with no assignments, both read
        // without error.
        b.oppdrag << OcrFilbygger::Oppdrag {};
        const OcrLesning l = LesOcrFil(b.fil());
        QVERIFY2(l.ok, qPrintable(l.feil));
        QCOMPARE(l.fil.antallBetalinger(), 0);
        b.oppdrag.clear();
        QVERIFY(LesOcrFil(b.fil()).ok);
    }

    void avvises_data()
    {
        QTest::addColumn<QByteArray>("fil");
        QTest::addColumn<int>("linje");
        QTest::addColumn<QString>("ord"); // a word the message must hold

        const QList<QByteArray> hel = eksempel().poster();
        // The first and second assignment-end records; the second is at index 16 and the shipment
        // end is at index 17.
        const qsizetype slutt1 = indeksAv(hel, "NY090088");
        const qsizetype slutt2 = indeksAv(hel, "NY090088", 1);
        const qsizetype sist = hel.size() - 1;
        // Copies the intact records, overwrites one field of a single record, and rebuilds the
        // file.
        const auto endret = [&](qsizetype post, int fra, const QByteArray& verdi) {
            QList<QByteArray> p = hel;
            OcrFilbygger::sett(p[post], fra, verdi);
            return OcrFilbygger::fil(p);
        };
        const auto uten = [&](qsizetype post) {
            QList<QByteArray> p = hel;
            p.removeAt(post);
            return OcrFilbygger::fil(p);
        };

        // Each count or sum row changes a total in an end record so that it no longer matches the
        // payments above it, and the error is reported on that end record's line.
        QTest::newRow("antall transaksjoner i oppdraget") << endret(slutt1, 9, "00000004") << int(slutt1 + 1) << "transaksjoner";
        QTest::newRow("antall poster i oppdraget") << endret(slutt1, 17, "00000010") << int(slutt1 + 1) << "poster";
        QTest::newRow("sum i oppdraget") << endret(slutt2, 25, "00000000000000351") << int(slutt2 + 1) << "Sum";
        QTest::newRow("antall transaksjoner i forsendelsen") << endret(sist, 9, "00000006") << int(sist + 1) << "transaksjoner";
        QTest::newRow("antall poster i forsendelsen") << endret(sist, 17, "00000001") << int(sist + 1) << "poster";
        QTest::newRow("sum i forsendelsen") << endret(sist, 25, "00000000000000000") << int(sist + 1) << "Sum";
        QTest::newRow("bokstav i KID") << endret(2, 74, "O") << 3 << "KID";
        QTest::newRow("blank inne i KID") << endret(2, 70, " ") << 3 << "KID";
        QTest::newRow("bokstav i beløpet") << endret(2, 40, "x") << 3 << "Beløp";
        QTest::newRow("ugyldig oppgjørsdato") << endret(2, 16, "320126") << 3 << "dato";
        QTest::newRow("ukjent transaksjonstype") << endret(2, 5, "99") << 3 << "transaksjonstype";
        QTest::newRow("beløpspost 2 med annet transaksjonsnummer") << endret(3, 9, "0000009") << 4 << "transaksjonsnummer";
        QTest::newRow("beløpspost 2 mangler") << uten(3) << 4 << "beløpspost 2";
        // Index 8 is the third record of the text payment.
        QTest::newRow("beløpspost 3 mangler") << uten(8) << 9 << "beløpspost 3";
        QTest::newRow("sluttpost for oppdrag mangler") << uten(slutt2) << int(slutt2 + 1) << "NY090088";
        // Once the shipment end record is removed, the file ends one line earlier, on line `sist`.
        QTest::newRow("sluttpost for forsendelse mangler") << uten(sist) << int(sist) << "sluttposten";
        // A copy of the assignment start record after the shipment end, on line `sist + 2`.
        QTest::newRow("noe etter sluttposten") << OcrFilbygger::fil(QList<QByteArray>(hel) << hel.at(1)) << int(sist + 2) << "etter";

        QList<QByteArray> kort = hel;
        kort[4].chop(1);
        // Records must be exactly 80 characters long, and the message gives the length found.
        QTest::newRow("kort post") << OcrFilbygger::fil(kort) << 5 << "79 tegn";
        QList<QByteArray> lang = hel;
        lang[4] += ' ';
        QTest::newRow("lang post") << OcrFilbygger::fil(lang) << 5 << "81 tegn";
        QTest::newRow("ikke en OCR-fil") << QByteArray("Kontonr;Dato;Beløp\r\n1;01.12.2026;100,00\r\n") << 1 << "80";
        QByteArray ikkeOcr = QByteArray(80, 'x') + "\r\n";
        QTest::newRow("80 tegn, men ikke OCR") << ikkeOcr << 1 << "OCR-fil";
        QTest::newRow("tom fil") << QByteArray() << 1 << "tom";
    }
    void avvises()
    {
        QFETCH(QByteArray, fil);
        QFETCH(int, linje);
        QFETCH(QString, ord);
        const OcrLesning l = LesOcrFil(fil);
        QVERIFY(!l.ok);
        QVERIFY2(l.feil.startsWith(QStringLiteral("Linje %1: ").arg(linje)), qPrintable(l.feil));
        QVERIFY2(l.feil.contains(ord), qPrintable(l.feil));
        QCOMPARE(l.fil.oppdrag.size(), 0); // nothing of a refused file is handed on
    }
};

QTEST_GUILESS_MAIN(TestOcrFil)
#include "tst_ocrfil.moc"
