#include "common/datafikstur.h"
#include "common/purredata.h"
#include "core/purring.h"
#include "platform/meldinger.h"
#include "printing/purrekjoring.h"
#include "printing/tpurreskjerm.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Purredata;

// The reminder list as the user meets it: the overdue invoices ticked, the preview storing
// nothing, sending asking first and then storing and showing the letters, and a reminder that
// may not be sent yet named with its reason.
class TestPurreliste : public QObject {
    Q_OBJECT

private slots:
    void forhandsvisOgSend()
    {
        Datafikstur f;
        leggInnKunde(f.data, 10, QStringLiteral("Bakeriet AS"));
        leggInnFaktura(f.data, {1001, 10, QStringLiteral("Bakeriet AS"), 1000 * krone, QDate(2025, 4, 17), QDate(2025, 5, 1)});
        leggInnFaktura(f.data, {1002, 10, QStringLiteral("Bakeriet AS"), 500 * krone, QDate(2025, 5, 17), QDate(2025, 6, 1)});
        leggInnBetaling(f.data, 1002, 500 * krone, QDate(2025, 6, 1)); // paid: not listed
        leggInnFaktura(f.data, {1003, 10, QStringLiteral("Bakeriet AS"), 200 * krone, QDate(2025, 6, 6), QDate(2025, 6, 20)});
        PurreOppsett o;
        o.gebyr = Belop(35 * krone);
        QVERIFY(SkrivPurreOppsett(f.fil(QStringLiteral("oppsett.ini")), o));

        Meldinger::SkriptetSvar svar;
        QList<int> viste; // pages of each letter set shown
        QStringList dumper;
        Purrekjoring kjoring;
        kjoring.forhandsvis = [&](QWidget*, const Rapportsider& s) {
            viste << s.antall();
            dumper << sidedump(s);
        };
        int visninger = 0;
        kjoring.vis = [&](QDialog& d) {
            auto& s = static_cast<TPurreskjerm&>(d);
            ++visninger;
            [&] {
                QCOMPARE(s.PurreListe->topLevelItemCount(), 2);
                QCOMPARE(s.PurreListe->topLevelItem(0)->text(0), QStringLiteral("1001"));
                QCOMPARE(s.PurreListe->topLevelItem(0)->checkState(0), Qt::Checked);
                QCOMPARE(s.Oppsummering->text(), QStringLiteral("2 forfalte fakturaer, 2 merket, til sammen kr 1.200,00 å betale."));

                // The preview stores nothing and asks nothing.
                s.ForhandsvisKnappClick();
                QCOMPARE(viste, QList<int>({1}));
                QVERIFY(dumper.at(0).contains(QStringLiteral("\"PURRING\"")));
                QVERIFY(LesPurringer(f.data, 1001).isEmpty());
                QVERIFY(svar.meldinger().isEmpty());

                // Only 1003 unticked: the letter names 1001 alone, stored once the user says yes.
                s.PurreListe->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
                svar.svar(Meldinger::Svar::Ja);
                s.SendKnappClick();
                QCOMPARE(svar.meldinger().size(), 1);
                QCOMPARE(svar.meldinger().at(0).tekst,
                         QStringLiteral("1 purring registreres som sendt 25.06.2025, og brevene vises for utskrift.\r"
                                        "Vil du fortsette?"));
                QCOMPARE(LesPurringer(f.data, 1001).size(), 1);
                QVERIFY(LesPurringer(f.data, 1003).isEmpty());
                QCOMPARE(viste.size(), 2);
                QVERIFY(dumper.at(1).contains(QStringLiteral("\"1001\"")));
                QVERIFY(!dumper.at(1).contains(QStringLiteral("\"1003\"")));
                // The list read afresh: 1001 has had its reminder and waits for its deadline.
                QCOMPARE(s.PurreListe->topLevelItem(0)->text(5), QStringLiteral("Purring 25.06.2025"));
                QCOMPARE(s.PurreListe->topLevelItem(0)->checkState(0), Qt::Unchecked);

                // Ticked again, it is named with its reason and nothing is asked or stored.
                s.PurreListe->topLevelItem(0)->setCheckState(0, Qt::Checked);
                s.PurreListe->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
                svar.svar(Meldinger::Svar::Ok);
                s.SendKnappClick();
                QCOMPARE(svar.meldinger().size(), 2);
                QCOMPARE(svar.meldinger().at(1).tekst,
                         QStringLiteral("Ingen av de merkede fakturaene kan purres nå.\r\r"
                                        "Faktura 1001: fristen i purringen, 09.07.2025, er ikke ute ennå."));
                QCOMPARE(LesPurringer(f.data, 1001).size(), 1);
                QCOMPARE(viste.size(), 2);
            }();
            return int(QDialog::Accepted);
        };
        KjorPurring(nullptr, f.data, QDate(2025, 6, 25), kjoring);
        QCOMPARE(visninger, 1);
    }

    // Saying no to the question stores nothing.
    void neiLagrerIngenting()
    {
        Datafikstur f;
        leggInnFaktura(f.data, {1001, 10, QStringLiteral("Bakeriet AS"), 1000 * krone, QDate(2025, 4, 17), QDate(2025, 5, 1)});
        Meldinger::SkriptetSvar svar;
        svar.svar(Meldinger::Svar::Nei);
        int viste = 0;
        Purrekjoring kjoring;
        kjoring.forhandsvis = [&](QWidget*, const Rapportsider&) { ++viste; };
        kjoring.vis = [&](QDialog& d) {
            static_cast<TPurreskjerm&>(d).SendKnappClick();
            return int(QDialog::Accepted);
        };
        KjorPurring(nullptr, f.data, QDate(2025, 6, 25), kjoring);
        QCOMPARE(svar.meldinger().size(), 1);
        QVERIFY(LesPurringer(f.data, 1001).isEmpty());
        QCOMPARE(viste, 0);
    }
};

QTEST_MAIN(TestPurreliste)
#include "tst_purreliste.moc"
