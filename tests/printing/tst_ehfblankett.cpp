/*
 * Checks that the electronic invoice and the printed form agree on the amount due, with one data
 * row per case from Ehftest::tilfeller. Each row stores the case with LagreOrdre and reads it
 * back. It then builds the EHF document from what was read, and fills the form through
 * LesBlankettgrunnlag for the same stored number, so both sides start from the stored order.
 */
#include "common/datafikstur.h"
#include "common/ehftilfeller.h"

#include "core/ehfdokument.h"
#include "core/ordrelagring.h"
#include "printing/blankettgrunnlag.h"
#include "printing/trep_fakturablankett.h"

#include <QtTest>

// The electronic invoice asks for the amount that the printed invoice's "Sum" shows: every case
// of the table stored, printed by the real form, and compared with the file's payable amount.
class TestEhfblankett : public QObject {
    Q_OBJECT

private slots:
    void aBetaleErBlankettensSum_data()
    {
        QTest::addColumn<int>("indeks");
        const QVector<EhfTilfelle> alle = Ehftest::tilfeller();
        for (int i = 0; i < alle.size(); ++i)
            QTest::newRow(qPrintable(alle[i].navn)) << i;
    }
    void aBetaleErBlankettensSum()
    {
        QFETCH(int, indeks);
        const EhfTilfelle t = Ehftest::tilfeller()[indeks];
        Datafikstur f;
        Ordrehode h = t.dokument.hode();
        // The header's number is zeroed; from here on only the number LagreOrdre reports is used.
        h.ordrenr = 0;
        const Lagringsresultat lagret = LagreOrdre(f.data, Ordredokument(h, t.dokument.linjer()));
        const std::optional<Ordredokument> lest = LesOrdre(f.data, lagret.ordrenr);
        QVERIFY(lest);
        const EhfDokument ehf = LagEhfDokument(*lest, t.firma, t.tillegg);

        TRep_FakturaBlankett blankett(f.data);
        const Blankettgrunnlag grunnlag = LesBlankettgrunnlag(f.data, lagret.ordrenr);
        blankett.fyll(grunnlag.dokument, grunnlag.firma, grunnlag.tillegg, TRep_FakturaBlankett::Modus::Faktura, 1);
        blankett.generer();
        // sum_brutto keeps ten-thousandths (for example 674662), so it is rounded to two decimals,
        // ties away from zero, before comparing.
        const Belop sum = blankett.sum_brutto.avrundet(2, Avrunding::HalvtBortFraNull);
        // On a credit note the file's payable amount and the form's sum have opposite signs, so
        // the file's amount is negated first.
        QCOMPARE(ehf.kreditnota ? -ehf.aBetale : ehf.aBetale, sum);
        QCOMPARE(ehf.kreditnota, blankett.dokumentnavn().startsWith(QStringLiteral("Kreditnota")));
    }
};

QTEST_MAIN(TestEhfblankett)
#include "tst_ehfblankett.moc"
