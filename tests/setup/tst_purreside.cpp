/*
 * Tests the setup's Purring page by filling it through the setup command's dialog callback. One of
 * three errors is typed and OK is pressed. The dialog must then come back on the Purring page,
 * showing what was typed and exactly one error message. On the second showing the error is
 * corrected and OK is pressed again. After that, [Purring] in oppsett.ini must hold the fee, the
 * deadline, the interest flag and the added rate.
 */
#include "core/purreoppsett.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"
#include "setup/datamappe.h"
#include "setup/purreside.h"
#include "setup/systemkommandoer.h"
#include "setup/toppsettskjerm.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

// The setup's page "Purring" through the setup command: what is typed is stored in [Purring],
// and a fee the law does not allow or a rate that cannot be read is refused with the dialog
// back as typed and nothing written.
class TestPurreside : public QObject {
    Q_OBJECT

private slots:
    void avvisesOgRettes_data()
    {
        // Case 0 types a fee of 35,01, one øre over the 35,00 ceiling that the message names. Case
        // 1 types a date with month 13. Case 2 writes the rate in words.
        QTest::addColumn<int>("tilfelle");
        QTest::addColumn<QString>("melding");
        QTest::newRow("gebyr over taket") << 0
                                          << "Purregebyret kan ikke være høyere enn kr 35,00, en tjuedel av inkassosatsen "
                                             "på kr 700,00 (inkassoforskriften § 1-2).";
        QTest::newRow("uleselig dato") << 1 << "Rentesats nr. 6: skriv datoen som dd.mm.åååå.";
        QTest::newRow("uleselig sats") << 2 << "Rentesats nr. 6: skriv satsen i prosent, for eksempel 12,50.";
    }
    void avvisesOgRettes()
    {
        QFETCH(int, tilfelle);
        QFETCH(QString, melding);
        Datamappe m;
        Meldinger::SkriptetSvar svar;
        svar.svar(Meldinger::Svar::Ok);
        int visninger = 0;
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = static_cast<TOppsettSkjerm&>(d);
            TPurreside& p = *s.PurreSide;
            // Counted before branching, so the check on the second showing also sees a third
            // showing if the command brings the dialog back again.
            ++visninger;
            if (visninger == 1) {
                p.Gebyr->setText(tilfelle == 0 ? QStringLiteral("35,01") : QStringLiteral("35"));
                p.Rente->setChecked(true);
                p.Frist->setValue(21);
                // NySatsClick adds a row at the end of the rate table, which is why the last row
                // is edited; the messages call that row rate number 6.
                p.NySatsClick();
                const int rad = p.Renter->rowCount() - 1;
                p.Renter->item(rad, 0)->setText(tilfelle == 1 ? QStringLiteral("1.13.2026") : QStringLiteral("1.7.2025"));
                p.Renter->item(rad, 1)->setText(tilfelle == 2 ? QStringLiteral("tolv") : QStringLiteral("12,25"));
                s.Button1Click();
                return s.result();
            }
            // Shown again on the page, as typed.
            [&] {
                QCOMPARE(visninger, 2);
                QCOMPARE(svar.meldinger().size(), 1);
                QCOMPARE(svar.meldinger().front().tekst, melding);
                // The dialog must open on the page with the error, not on the page it started on.
                QCOMPARE(s.Sider->currentWidget(), &p);
                QCOMPARE(p.Frist->value(), 21);
                // Nothing of the refused input may be stored: either the file does not exist yet,
                // or its [Purring] reads back as a default PurreOppsett.
                QVERIFY(!QFile::exists(m.fil(QStringLiteral("oppsett.ini")))
                        || LesPurreOppsett(m.fil(QStringLiteral("oppsett.ini"))) == PurreOppsett());
            }();
            // All three fields are set to valid values whatever the case, so one corrected showing
            // covers every row of the data table.
            p.Gebyr->setText(QStringLiteral("35"));
            const int rad = p.Renter->rowCount() - 1;
            p.Renter->item(rad, 0)->setText(QStringLiteral("01.07.2025"));
            p.Renter->item(rad, 1)->setText(QStringLiteral("12,25"));
            s.Button1Click();
            return s.result();
        });
        QCOMPARE(visninger, 2);
        const PurreOppsett o = LesPurreOppsett(m.fil(QStringLiteral("oppsett.ini")));
        // 35 kroner as a Belop is 35 times Belop::skala.
        QCOMPARE(o.gebyr, Belop(35 * Belop::skala));
        QCOMPARE(o.frist, 21);
        QVERIFY(o.rente);
        // 12,25 per cent is kept as Belop(122500), with four decimal places.
        QCOMPARE(o.renter.constLast(), (Rentesats{QDate(2025, 7, 1), Belop(122500)}));
        // The added rate follows the standard rates, so the list is exactly one longer than
        // StandardRenter.
        QCOMPARE(o.renter.size(), StandardRenter().size() + 1);
    }
};

QTEST_MAIN(TestPurreside)
#include "tst_purreside.moc"
