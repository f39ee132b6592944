/*
 * Checks deleting an order through SlettOrdre and SlettOrdreRad against five documents that init
 * builds in a fresh Ordretestdata before each test. Dialog answers are queued on a
 * Meldinger::SkriptetSvar, which also records every message that was shown. Each test takes an
 * innhold text snapshot before the call and compares it with one taken afterwards. A write hook on
 * the database throws DbFeil on a chosen write, which shows that a deletion that fails partway
 * leaves orders and lines as they were.
 */
#include "orders/ordretestdata.h"
#include "core/tdata.h"
#include "orders/ordresletting.h"
#include "platform/dbfeil.h"
#include "platform/meldinger.h"

#include <QtTest>

using Meldinger::Ikon;
using Meldinger::Knapper;
using Meldinger::Svar;

// Deleting an order: the order and all its lines go in one transaction, nothing else; invoices
// and credit notes are never deleted.
class TestOrdresletting : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

    TData& data() { return m_t->data(); }

    // Appends one Ordre row and then `linjer` Ordrelinjer rows that carry the same Ordrenr,
    // described "linje 0", "linje 1" and so on. Fakturanr is set from the given QVariant, so
    // callers can store null, 0, -1 or a real invoice number.
    void dokument(int ordrenr, const QVariant& fakturanr, int linjer, bool kreditnota = false)
    {
        Tabell& o = data().Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), ordrenr);
        o.setValue(QStringLiteral("Fakturanr"), fakturanr);
        // Kreditnota is only set when asked for, so the other documents keep the table's value.
        if (kreditnota)
            o.setValue(QStringLiteral("Kreditnota"), true);
        o.post();
        for (int i = 0; i < linjer; ++i) {
            Tabell& l = data().Ordrelinjer;
            l.append();
            l.setValue(QStringLiteral("Ordrenr"), ordrenr);
            l.setValue(QStringLiteral("Beskrivelse"), QStringLiteral("linje %1").arg(i));
            l.post();
        }
    }

    // Every document with its number of lines, as text, to compare before and after.
    QString innhold()
    {
        // Query1 is shared through TData, so this method opens it and closes it again before
        // returning and leaves no result set open.
        Sporring& q = data().Query1;
        q.setSql(QStringLiteral("select o.ordrenr, (select count(*) from ordrelinjer l where l.ordrenr=o.ordrenr) as n "
                                "from ordre o order by o.ordrenr"));
        QStringList deler;
        // One "ordrenr:n" pair per order, sorted by order number, where n counts that order's
        // lines.
        for (q.open(); !q.eof(); q.next())
            deler << QStringLiteral("%1:%2").arg(q.asInt(QStringLiteral("ordrenr"))).arg(q.asInt(QStringLiteral("n")));
        q.close();
        // The total line count comes from its own query, so lines that outlive their order still
        // show up in the snapshot. After init the snapshot reads "1:3 2:2 3:2 4:1 5:1 linjer:9".
        deler << QStringLiteral("linjer:%1").arg(m_t->tell(QStringLiteral("select count(*) from ordrelinjer")));
        return deler.join(QLatin1Char(' '));
    }

private slots:
    void init()
    {
        m_t = std::make_unique<Ordretestdata>();
        dokument(1, QVariant(), 3);   // order, invoice number never written
        dokument(2, 0, 2);            // order stored with invoice number 0
        dokument(3, 7, 2);            // invoice
        dokument(4, 8, 1, true);      // credit note
        dokument(5, -1, 1);           // below 1 counts as an order
    }
    void cleanup()
    {
        m_t.reset();
    }

    void jaSletterOrdrenOgLinjene_data()
    {
        QTest::addColumn<int>("ordrenr");
        QTest::addColumn<QString>("etter");
        // Each row drops one order and its lines from the init snapshot. Order 1 has 3 lines, so 9
        // - 3 leaves "linjer:6"; orders 2 and 5 leave 7 and 8.
        QTest::newRow("fakturanr NULL") << 1 << QStringLiteral("2:2 3:2 4:1 5:1 linjer:6");
        QTest::newRow("fakturanr 0") << 2 << QStringLiteral("1:3 3:2 4:1 5:1 linjer:7");
        QTest::newRow("fakturanr -1") << 5 << QStringLiteral("1:3 2:2 3:2 4:1 linjer:8");
    }
    void jaSletterOrdrenOgLinjene()
    {
        QFETCH(int, ordrenr);
        QFETCH(QString, etter);
        Meldinger::SkriptetSvar svar;
        // Ja answers the confirmation question that SlettOrdre asks before it deletes.
        svar.svar(Svar::Ja);
        // A null parent widget is passed for the dialog.
        QVERIFY(SlettOrdre(nullptr, data(), ordrenr));
        QCOMPARE(innhold(), etter);
        // Only the question is expected: a successful deletion shows no further message.
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().front();
        QCOMPARE(m.tittel, QStringLiteral("Slette ordre"));
        QCOMPARE(m.tekst, QStringLiteral("Er du sikker på at du vil slette denne ordren?"));
        QCOMPARE(m.ikon, Ikon::Sporsmal);
        QCOMPARE(m.knapper, Knapper::JaNei);
        // The default answer is Nei, so just pressing Enter does not delete.
        QCOMPARE(m.standard, Svar::Nei);
    }

    void neiSletterIngenting()
    {
        const QString for_ = innhold();
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Nei);
        // Answering Nei makes SlettOrdre return false and leaves everything untouched.
        QVERIFY(!SlettOrdre(nullptr, data(), 1));
        QCOMPARE(innhold(), for_);
    }

    void fakturaerSlettesAldri_data()
    {
        QTest::addColumn<int>("ordrenr");
        QTest::newRow("faktura") << 3;
        QTest::newRow("kreditnota") << 4;
    }
    void fakturaerSlettesAldri()
    {
        QFETCH(int, ordrenr);
        const QString for_ = innhold();
        {
            Meldinger::SkriptetSvar svar;
            // Ok answers the refusal box, which is the only message expected for an invoice or a
            // credit note.
            svar.svar(Svar::Ok);
            QVERIFY(!SlettOrdre(nullptr, data(), ordrenr));
            QCOMPARE(svar.meldinger().size(), 1); // the refusal, no question
            QCOMPARE(svar.meldinger().front().tittel, QStringLiteral("Feil"));
            QCOMPARE(svar.meldinger().front().ikon, Ikon::Advarsel);
            QVERIFY(svar.meldinger().front().tekst.contains(QStringLiteral("kan ikke slettes")));
        }
        // SlettOrdreRad runs without any dialog and reports ErFaktura for both the invoice (3) and
        // the credit note (4).
        QCOMPARE(SlettOrdreRad(data(), ordrenr), SlettStatus::ErFaktura);
        QCOMPARE(innhold(), for_);
    }

    void ukjentOrdreGirIngenting()
    {
        const QString for_ = innhold();
        // No answer is queued: an unknown order number must not show any message at all.
        Meldinger::SkriptetSvar svar;
        QVERIFY(!SlettOrdre(nullptr, data(), 99));
        QCOMPARE(svar.meldinger().size(), 0);
        // The dialog-free call gives FinnesIkke for the same number 99.
        QCOMPARE(SlettOrdreRad(data(), 99), SlettStatus::FinnesIkke);
        QCOMPARE(innhold(), for_);
    }

    void avbruttSlettingEtterlaterAlt_data()
    {
        QTest::addColumn<int>("feilVedSkriving");
        QTest::newRow("linjene") << 1;
        QTest::newRow("ordren") << 2;
    }
    void avbruttSlettingEtterlaterAlt()
    {
        QFETCH(int, feilVedSkriving);
        const QString for_ = innhold();
        int skrivinger = 0;
        // The hook runs before each database write. The counter makes it throw on the first write
        // (the lines) or on the second (the order), as the row names say.
        data().db().settSkriveKrok([&](const QString&) {
            if (++skrivinger == feilVedSkriving)
                throw DbFeil(QStringLiteral("Disken er full"));
        });
        Meldinger::SkriptetSvar svar;
        // Two answers are queued, Ja for the question and Ok for the error box that follows the
        // thrown DbFeil.
        svar.svar(Svar::Ja);
        svar.svar(Svar::Ok);
        QVERIFY(!SlettOrdre(nullptr, data(), 1));
        // The hook is cleared before the test returns, because it captures the local counter by
        // reference.
        data().db().settSkriveKrok({});
        // The question and the error message, in that order, with the error shown last.
        QCOMPARE(svar.meldinger().size(), 2);
        QCOMPARE(svar.meldinger().last().ikon, Ikon::Feil);
        QCOMPARE(innhold(), for_);
    }
};

QTEST_MAIN(TestOrdresletting)
#include "tst_ordresletting.moc"
