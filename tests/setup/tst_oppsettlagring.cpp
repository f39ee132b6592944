/*
 * Tests that the setup dialog and the seller dialog keep what was typed when storing fails, and
 * store it on the next OK. Systemkommandoer runs each dialog through a callback that takes the
 * place of the modal loop. Each test first makes storing fail, either by reopening the tables
 * read-only or by putting a folder where oppsett.ini belongs. On the second showing it lifts that
 * failure and presses OK again. SkriptetSvar answers the one expected message, and the counts of
 * showings and unused answers show that the dialog came back exactly once.
 */
#include "setup/datamappe.h"

#include "core/kid.h"

#include "platform/meldinger.h"
#include "platform/tnumedit.h"
#include "setup/kidside.h"
#include "setup/systemkommandoer.h"
#include "setup/toppsettskjerm.h"
#include "setup/tselgerskjerm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// The layer's own switch: the connection opened read-only, so every write to the tables
// really fails, also for root.
void bareLesing(TData& data, bool bareLesing)
{
    // The flag is set between closing and reopening, so the tables are opened anew under it rather
    // than left open with the old mode.
    data.CloseTables();
    data.db().settBareLesing(bareLesing);
    data.OpenTables();
}

} // namespace

// The setup dialog and the seller dialog come back with what was typed when it cannot be
// stored, after the message; once it can, OK stores it.
class TestOppsettlagring : public QObject {
    Q_OBJECT

private slots:
    // Two ways storing can fail, each with the exact message it must give; %1 in the second is
    // replaced by the path of oppsett.ini.
    void oppsettetKommerTilbake_data()
    {
        QTest::addColumn<QString>("feil");
        QTest::addColumn<QString>("melding");
        QTest::newRow("tabellene skrivebeskyttet") << "tabeller"
                                                   << "Datakatalogen er skrivebeskyttet: endringen ble ikke lagret.";
        QTest::newRow("oppsett.ini kan ikke skrives") << "ini" << "Kunne ikke lagre innstillingene i filen %1.";
    }

    void oppsettetKommerTilbake()
    {
        QFETCH(QString, feil);
        QFETCH(QString, melding);
        Datamappe m;
        const QString ini = m.fil(QStringLiteral("oppsett.ini"));
        if (feil == QLatin1String("tabeller"))
            bareLesing(m.data, true);
        else
            QVERIFY(QDir().mkpath(ini)); // a folder where the file should be
        SkriptetSvar svar;
        svar.svar(Svar::Ok);
        int visninger = 0;
        // The callback is called each time the command shows the setup dialog, and its return
        // value is taken as the dialog's result; a failed store makes the command show it again.
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = static_cast<TOppsettSkjerm&>(d);
            // The first showing types the values. Any later showing checks that they survived,
            // then removes the cause of the failure before OK is pressed.
            if (++visninger == 1) {
                s.navn->setText(QStringLiteral("Firma AS"));
                s.sats1->setText(QStringLiteral("30"));
            } else {
                // QCOMPARE returns on failure, which does not compile inside a callback returning
                // int, so the checks sit in a void lambda that is called at once.
                [&] {
                    QCOMPARE(s.navn->text(), QStringLiteral("Firma AS"));
                    QCOMPARE(s.sats1->valueText(), QStringLiteral("30"));
                }();
                if (feil == QLatin1String("tabeller"))
                    bareLesing(m.data, false);
                else
                    QDir(ini).removeRecursively();
            }
            // OK is pressed on both showings: the first store is expected to fail and bring the
            // dialog back, the second to succeed.
            s.Button1Click();
            return s.result();
        });
        QCOMPARE(visninger, 2);
        // The one scripted Ok was used up by the one message, so no other message box appeared.
        QCOMPARE(svar.ubrukteSvar(), 0);
        QCOMPARE(svar.meldinger().size(), 1);
        // The path goes into the expected text with native separators, as the message shows it.
        QCOMPARE(svar.meldinger().first().tekst, melding.replace(QStringLiteral("%1"), QDir::toNativeSeparators(ini)));
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Firma AS"));
        // The rate typed as "30" is kept as Belop(300000).
        QCOMPARE(m.data.tilstand().Mvakodeliste[0].mva, Belop(300000));
    }

    void selgerenKommerTilbake()
    {
        Datamappe m;
        bareLesing(m.data, true);
        SkriptetSvar svar;
        svar.svar(Svar::Ok);
        int visninger = 0;
        // The setup dialog is never accepted. It only opens the seller dialog through
        // Button3Click, which runs the callback set by settSelgerVisning.
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = static_cast<TOppsettSkjerm&>(d);
            s.settSelgerVisning([&](QDialog& sd) {
                auto& selger = static_cast<TSelgerSkjerm&>(sd);
                if (++visninger == 1) {
                    selger.navn->setText(QStringLiteral("Kari"));
                } else {
                    [&] { QCOMPARE(selger.navn->text(), QStringLiteral("Kari")); }();
                    bareLesing(m.data, false);
                }
                // The seller dialog reports Accepted both times. The first store fails on the
                // read-only tables, so the seller dialog is shown a second time.
                return int(QDialog::Accepted);
            });
            s.Button3Click();
            // Rejected for the setup dialog, so the seller found in Selgerliste must have been
            // stored by the seller dialog's own accept, not by the setup's OK.
            return int(QDialog::Rejected);
        });
        QCOMPARE(visninger, 2);
        QCOMPARE(svar.ubrukteSvar(), 0);
        QCOMPARE(svar.meldinger().first().tekst, QStringLiteral("Datakatalogen er skrivebeskyttet: endringen ble ikke lagret."));
        QCOMPARE(m.data.tilstand().Selgerliste.size(), 1);
        QCOMPARE(m.data.tilstand().Selgerliste[0].navn, QStringLiteral("Kari"));
    }

    // The KID page shows the file's setting, and OK writes what was chosen to section [KID].
    void kidsidenLagres()
    {
        Datamappe m;
        const QString ini = m.fil(QStringLiteral("oppsett.ini"));
        // Writes KID on, invoice number, length 10 and Mod10 to the file, so the page must show
        // these settings when it opens.
        QVERIFY(SkrivKidOppsett(ini, { true, KidInnhold::Fakturanr, 10, KidKontroll::Mod10 }));
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = static_cast<TOppsettSkjerm&>(d);
            [&] {
                QVERIFY(s.KidSide->BrukKid->isChecked());
                QCOMPARE(s.KidSide->Lengde->value(), 10);
                // Length 10 gives the invoice number 1001 padded to nine digits, 000001001,
                // followed by one control digit, 7.
                QCOMPARE(s.KidSide->Eksempel->text(), QStringLiteral("Faktura 1001 får KID 0000010017"));
            }();
            // Index 1 in each box stands for KundenrOgFakturanr and Mod11, as the comparison of
            // the stored section at the end expects.
            s.KidSide->Innhold->setCurrentIndex(1);
            s.KidSide->Kontroll->setCurrentIndex(1);
            s.KidSide->Lengde->setValue(12);
            // With both customer and invoice number, 12 digits are too few, so the example gives
            // no KID instead of a cut number.
            [&] { QCOMPARE(s.KidSide->Eksempel->text(), QStringLiteral("Kunde 10012, faktura 1001 får ingen KID: for få siffer.")); }();
            s.KidSide->Lengde->setValue(15);
            // 00100120001001: 1·2 + 1·5 + 2·3 + 1·4 + 1·7 = 24, rest 2, so 9
            [&] { QCOMPARE(s.KidSide->Eksempel->text(), QStringLiteral("Kunde 10012, faktura 1001 får KID 001001200010019")); }();
            s.Button1Click();
            return s.result();
        });
        // Reads [KID] back from the file, so the choices must have reached oppsett.ini and not
        // only the dialog.
        QCOMPARE(LesKidOppsett(ini), (KidOppsett { true, KidInnhold::KundenrOgFakturanr, 15, KidKontroll::Mod11 }));
    }
};

QTEST_MAIN(TestOppsettlagring)
#include "tst_oppsettlagring.moc"
