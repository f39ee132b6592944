/*
 * Qt Test suite for the setup dialog, the command that opens it, the VAT-rate rewrite and the
 * seller page. Each test starts from a fresh Datamappe, which holds oppsett.ini and a database.
 * Tests either call Systemkommandoer::oppsett with a callback or build TOppsettSkjerm directly.
 * The callback gets the dialog where a modal run would happen, and its return value stands in for
 * the dialog's result. Message boxes are answered in advance through SkriptetSvar, which also
 * records every message shown. Results are checked against a byte snapshot of oppsett.ini, the
 * mvakoder rows ordered by ID, and the cached state in tilstand().
 */
#include "setup/datamappe.h"
#include "setup/tabstopp.h"

#include "core/tilstandlesing.h"
#include "platform/inifil.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"
#include "setup/firmaoppsett.h"
#include "setup/selgerregister.h"
#include "setup/systemkommandoer.h"
#include "setup/toppsettskjerm.h"
#include "setup/tselgerskjerm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using Meldinger::Ikon;
using Meldinger::Knapper;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// The command hands its callback a plain QDialog, so this downcast relies on that dialog being the
// setup dialog; any other type would be undefined behaviour.
TOppsettSkjerm& somOppsett(QDialog& d) { return static_cast<TOppsettSkjerm&>(d); }

// Inserts a bare order with only its number and seller. That is enough for the seller-delete
// checks, which look for documents naming a seller.
void leggInnOrdre(TData& data, int ordrenr, int selger)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("insert into ordre (Ordrenr, Selger) values (:nr, :selger)"));
    q.bind(QStringLiteral(":nr"), ordrenr);
    q.bind(QStringLiteral(":selger"), selger);
    q.exec();
}

} // namespace

// The setup dialog and its command: what is written on OK, what is kept on Avbryt, the VAT
// rewrite, and the seller page.
class TestOppsett : public QObject {
    Q_OBJECT

private slots:
    // Rates are given in ten-thousandths of a percent, so 250000 is 25% and 122500 is 12,25%. The
    // text uses a decimal comma and no trailing zeros, and 10000000 gives "1000%" with no
    // thousands separator.
    void mvaBeskrivelse_data()
    {
        QTest::addColumn<qint64>("titusendeler");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("25") << qint64(250000) << QStringLiteral("Utgående avgift, 25%");
        QTest::newRow("12,5") << qint64(125000) << QStringLiteral("Utgående avgift, 12,5%");
        QTest::newRow("0") << qint64(0) << QStringLiteral("Utgående avgift, 0%");
        QTest::newRow("12,25") << qint64(122500) << QStringLiteral("Utgående avgift, 12,25%");
        QTest::newRow("1000 uten tusenskille") << qint64(10000000) << QStringLiteral("Utgående avgift, 1000%");
    }
    void mvaBeskrivelse()
    {
        QFETCH(qint64, titusendeler);
        QFETCH(QString, tekst);
        // Belop is built from the raw count of ten-thousandths, the same unit the mvakoder MVA
        // column holds (see the rows expected in satserGirTreRaderOgBeskrivelser).
        QCOMPARE(MvaBeskrivelse(Belop(titusendeler)), tekst);
    }

    void avbrytRorIngentingMenLeserInnPaNytt()
    {
        Datamappe m;
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Firma AS\n[Faktura]\nLogo=/a/b.bmp\n");
        LesOppsett(m.data);
        // Snapshots of the file bytes and the VAT rows are taken before the command runs, so any
        // write made by a cancelled dialog would show up as a difference.
        const QByteArray ini = m.les(QStringLiteral("oppsett.ini"));
        const QStringList mva = m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID"));
        // Stale caches, which the command must reload even when cancelled.
        m.data.tilstand().Rklientdata.navn = QStringLiteral("gammelt");
        // Relies on a fresh folder having at least one VAT code; after the reload it must read
        // 250000 again.
        m.data.tilstand().Mvakodeliste[0].mva = Belop(1);
        // Seller 99 exists only in the cache, so a reload from the database must drop it.
        m.data.tilstand().Selgerliste.append({ 99, QStringLiteral("Spøkelse"), {} });

        bool vist = false;
        // Returning Rejected from this callback plays the part of the user pressing Avbryt.
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            vist = true;
            // QCOMPARE returns from the function it sits in when it fails. This callback must
            // return an int, so each check runs in its own void lambda, and a failure ends only
            // that lambda.
            [&] { QCOMPARE(s.navn->text(), QStringLiteral("Firma AS")); }();
            [&] { QCOMPARE(s.logo->text(), QStringLiteral("/a/b.bmp")); }();
            s.navn->setText(QStringLiteral("Noe annet"));
            // A changed and committed rate must still leave the database untouched once the dialog
            // is rejected.
            s.sats1->setText(QStringLiteral("30"));
            s.sats1->commit();
            return int(QDialog::Rejected);
        });
        QVERIFY(vist);
        QCOMPARE(m.les(QStringLiteral("oppsett.ini")), ini);
        QCOMPARE(m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID")), mva);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Firma AS"));
        QCOMPARE(m.data.tilstand().Mvakodeliste[0].mva, Belop(250000));
        QVERIFY(m.data.tilstand().Selgerliste.isEmpty());
    }

    void satserGirTreRaderOgBeskrivelser()
    {
        Datamappe m;
        // Extra rows with fields the rewrite must not keep.
        Sporring q(m.data.db());
        // Adds rows ID 3 and 7, and gives row 0 accounts, to show that the rewrite keeps only IDs
        // 0-2 and clears those columns to NULL.
        q.setSql(QStringLiteral("insert into mvakoder (ID, MvaKode, Beskrivelse, MVA, MvaKonto) values "
                                "(3, 13, 'Ekstra', 60000, 2700), (7, 14, 'Mer', 0, 2701)"));
        q.exec();
        q.setSql(QStringLiteral("update mvakoder set MvaKonto = 2700, IVAKonto = 5 where ID = 0"));
        q.exec();

        Systemkommandoer::oppsett(nullptr, m.data, [](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            s.sats1->setText(QStringLiteral("25"));
            s.sats2->setText(QStringLiteral("15"));
            s.sats3->setText(QStringLiteral("12,5")); // still being typed: OK must take it over
            // This is the OK button's handler, which validates the fields, writes them and sets
            // the result that the callback returns.
            s.Button1Click();
            return s.result();
        });
        // Each row reads ID|MvaKode|Beskrivelse|MVA followed by five NULL columns. The three rates
        // get codes 1, 11 and 12, so 15 becomes 150000 with the text "15%".
        const QStringList forventet {
            QStringLiteral("0|1|Utgående avgift, 25%|250000|NULL|NULL|NULL|NULL|NULL"),
            QStringLiteral("1|11|Utgående avgift, 15%|150000|NULL|NULL|NULL|NULL|NULL"),
            QStringLiteral("2|12|Utgående avgift, 12,5%|125000|NULL|NULL|NULL|NULL|NULL"),
        };
        QCOMPARE(m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID")), forventet);
        // The cache is reloaded from the rewritten table, so the two extra rows are gone from it
        // as well.
        QCOMPARE(m.data.tilstand().Mvakodeliste.size(), 3);
        QCOMPARE(m.data.tilstand().Mvakodeliste[2].mva, Belop(125000));
        QCOMPARE(m.data.tilstand().Mvakodeliste[1].beskrivelse, QStringLiteral("Utgående avgift, 15%"));
    }

    // A rate the box cannot take stops OK on the rates' page; nothing is written.
    void ugyldigSatsStopperOk()
    {
        Datamappe m;
        const QByteArray ini = m.les(QStringLiteral("oppsett.ini"));
        const QStringList mva = m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID"));
        // The refused OK shows one message, which this scripted Ok answers.
        Meldinger::SkriptetSvar svar;
        svar.svar(Meldinger::Svar::Ok);
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            // Two decimal commas make the text unreadable as an amount.
            s.sats2->setText(QStringLiteral("15,5,5"));
            s.Button1Click();
            [&] {
                QCOMPARE(s.result(), int(QDialog::Rejected));
                QCOMPARE(svar.meldinger().size(), 1);
                QCOMPARE(svar.meldinger().front().tekst, QStringLiteral("Ugyldig beløp."));
                // After the refusal, the page on display is the one that holds the faulty box.
                QVERIFY(s.Sider->currentWidget()->isAncestorOf(s.sats2));
                QCOMPARE(s.sats2->text(), QStringLiteral("15,5,5"));
            }();
            return int(QDialog::Rejected);
        });
        QCOMPARE(m.les(QStringLiteral("oppsett.ini")), ini);
        QCOMPARE(m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID")), mva);
    }

    void avbruttOmskrivingLarGamleRaderSta()
    {
        Datamappe m;
        const QStringList for_ = m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID"));
        int skrivinger = 0;
        // The hook runs before each database write. Throwing on the third write aborts
        // SkrivMvasatser partway through the rewrite.
        m.data.db().settSkriveKrok([&](const QString&) {
            if (++skrivinger == 3)
                throw std::runtime_error("avbrutt");
        });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 SkrivMvasatser(m.data, Belop(300000), Belop(200000), Belop(100000)));
        // The hook is cleared before the rows are read back, so reading is not affected by it.
        m.data.db().settSkriveKrok({});
        // The rows match the snapshot, so the two writes made before the throw leave no trace.
        QCOMPARE(m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID")), for_);
    }

    void firmafeltTrimmesMenIkkeLogoOgTekst()
    {
        Datamappe m;
        // The existing key is spelled in lower case, which tests that the dialog updates that key
        // rather than adding a second one.
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nemail=gammel@x.no\n");
        Systemkommandoer::oppsett(nullptr, m.data, [](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            s.navn->setText(QStringLiteral("  Firma AS  "));
            s.adresse->setText(QStringLiteral(" Gate 1"));
            s.Kontonummer->setText(QStringLiteral("1234.56.78903 "));
            s.bic->setText(QStringLiteral(" DNBANOKK "));
            s.email->setText(QStringLiteral(" post@firma.no "));
            s.logo->setText(QStringLiteral("  /sti/logo.bmp  "));
            s.Fakturatekst->setText(QStringLiteral("  Takk for handelen  "));
            s.Button1Click();
            return s.result();
        });
        const QString tekst = QString::fromUtf8(m.les(QStringLiteral("oppsett.ini")));
        // QVERIFY2 prints the whole file on failure, which makes a mismatch easy to read.
        QVERIFY2(tekst.contains(QStringLiteral("Navn=Firma AS\n")), qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("Adresse=Gate 1\n")));
        QVERIFY(tekst.contains(QStringLiteral("Kontonummer=1234.56.78903\n")));
        QVERIFY(tekst.contains(QStringLiteral("BIC=DNBANOKK\n")));
        // One key whatever its spelling: the file had "email", which keeps its place.
        QVERIFY(tekst.contains(QStringLiteral("email=post@firma.no\n")));
        // A case-insensitive count of one proves that no extra "Email=" line was written next to
        // "email=".
        QCOMPARE(tekst.count(QStringLiteral("mail="), Qt::CaseInsensitive), 1);
        // Logo path and invoice text are written as typed.
        QVERIFY(tekst.contains(QStringLiteral("logo=  /sti/logo.bmp  \n")));
        QVERIFY(tekst.contains(QStringLiteral("Fakturatekst=  Takk for handelen  \n")));
        // The cache holds the trimmed values, the same as the file does.
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Firma AS"));
        QCOMPARE(m.data.tilstand().Rklientdata.Email, QStringLiteral("post@firma.no"));
        QCOMPARE(m.data.tilstand().Rklientdata.bic, QStringLiteral("DNBANOKK"));
    }

    // The BIC sits under the account number it belongs to, and comes back from the file.
    void bicUnderKontonummeret()
    {
        Datamappe m;
        // The account is stored as an IBAN, with its BIC on its own key.
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nKontonummer=NO93 8601 1117 947\nbic=DNBANOKK\n");
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            [&] {
                QCOMPARE(s.bic->text(), QStringLiteral("DNBANOKK"));
                // Page 0 is the company page, as the tab texts in apnerPaForsteSide show.
                QVERIFY(s.Sider->widget(0)->isAncestorOf(s.bic));
                // Tab goes from the account number to its BIC.
                QCOMPARE(nesteTabstopp(s.Kontonummer), static_cast<QWidget*>(s.bic));
                // The BIC box carries a tooltip.
                QVERIFY(!s.bic->toolTip().isEmpty());
            }();
            return int(QDialog::Rejected);
        });
    }

    // Both register flags stand together on the VAT page, and no two controls of that page (or
    // the dialog's buttons) share an Alt letter; Alt+F ticks Foretaksregisteret.
    void foretaksregisteretVedSidenAvMva()
    {
        Datamappe m;
        // Built directly and shown as the active window so that key events reach it.
        TOppsettSkjerm s(m.data);
        s.show();
        QApplication::setActiveWindow(&s);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        // Index 2 is the Merverdiavgift page.
        QWidget* side = s.Sider->widget(2);
        QVERIFY(side->isAncestorOf(s.MvaRegistrert));
        QVERIFY(side->isAncestorOf(s.Foretaksregisteret));
        QCOMPARE(s.Foretaksregisteret->text(), QStringLiteral("Firmaet er registrert i &Foretaksregisteret"));
        QStringList bokstaver;
        // Gathers every widget on the page plus OK and Avbryt.
        QList<QWidget*> kontroller = side->findChildren<QWidget*>();
        kontroller << s.Button1 << s.Button2;
        // Buttons show their own mnemonic. A label's mnemonic does something only when it has a
        // buddy, so labels without one are skipped.
        for (QWidget* w : kontroller) {
            QString tekst;
            if (auto* knapp = qobject_cast<QAbstractButton*>(w))
                tekst = knapp->text();
            else if (auto* etikett = qobject_cast<QLabel*>(w); etikett && etikett->buddy())
                tekst = etikett->text();
            // The letter is the one after the first '&'. The bound check skips a '&' at the very
            // end of the text.
            const qsizetype i = tekst.indexOf(QLatin1Char('&'));
            if (i >= 0 && i + 1 < tekst.size())
                bokstaver << tekst.mid(i + 1, 1).toUpper();
        }
        // Exactly four controls carry a mnemonic. If another one gains a letter, this count must
        // change.
        QCOMPARE(bokstaver.size(), 4); // the two check boxes, OK and Avbryt
        // removeDuplicates returns how many entries it removed, so 0 means all four letters
        // differ.
        QCOMPARE(bokstaver.removeDuplicates(), 0);
        // The page must be the current one, or the shortcut would not reach its check box.
        s.Sider->setCurrentIndex(2);
        // A mnemonic clicks as the mouse does, the release a moment after the press.
        QTest::keyClick(&s, Qt::Key_F, Qt::AltModifier);
        // QTRY_VERIFY keeps polling, because the click lands only after the delayed release.
        QTRY_VERIFY(s.Foretaksregisteret->isChecked());
        // Only the box named by the letter is ticked.
        QVERIFY(!s.MvaRegistrert->isChecked());
    }

    // A wrong check digit in the account or organisation number asks before OK; Nei goes back
    // to the box on the company page, Ja keeps the number as typed.
    void kontrollsifferVedOk_data()
    {
        QTest::addColumn<QString>("kontonummer");
        QTest::addColumn<QString>("orgnr");
        QTest::addColumn<QList<Svar>>("svar");
        QTest::addColumn<QStringList>("sporsmal");
        QTest::addColumn<QString>("fokus"); // empty: the dialog closed with OK
        // The questions quote each number exactly as it was typed.
        const QString konto = QStringLiteral("Kontonummeret 1503.12.34567 har feil kontrollsiffer. Vil du bruke det likevel?");
        const QString org = QStringLiteral("Organisasjonsnummeret 987 654 321 har feil kontrollsiffer. Vil du bruke det likevel?");
        // Empty fields are not checked and raise no question.
        QTest::newRow("tomme") << "" << "" << QList<Svar> {} << QStringList {} << "";
        // Valid numbers pass whether they are grouped with spaces, with dots or not at all.
        QTest::newRow("gyldige") << "1503 12 34562" << "974.760.673" << QList<Svar> {} << QStringList {} << "";
        QTest::newRow("feil kontonummer, nei") << "1503.12.34567" << "" << QList<Svar> { Svar::Nei } << QStringList { konto }
                                               << "Kontonummer";
        QTest::newRow("feil orgnr, nei") << "" << "987 654 321" << QList<Svar> { Svar::Nei } << QStringList { org } << "orgnr";
        // When both numbers are wrong, the account question comes first and then the organisation
        // one. Two Ja answers let the dialog close with OK.
        QTest::newRow("begge feil, ja og ja") << "1503.12.34567" << "987 654 321" << QList<Svar> { Svar::Ja, Svar::Ja }
                                              << QStringList { konto, org } << "";
        // An account given as an IBAN is checked by its own check digits, not as a Norwegian one.
        QTest::newRow("IBAN") << "NO93 8601 1117 947" << "974760673" << QList<Svar> {} << QStringList {} << "";
        // With wrong IBAN check digits, the number is quoted as typed in the same question text
        // that a Norwegian account gets.
        QTest::newRow("IBAN med feil kontrollsifre, nei")
            << "NO94 8601 1117 947" << "" << QList<Svar> { Svar::Nei }
            << QStringList { QStringLiteral("Kontonummeret NO94 8601 1117 947 har feil kontrollsiffer. Vil du bruke det likevel?") }
            << "Kontonummer";
    }
    void kontrollsifferVedOk()
    {
        QFETCH(QString, kontonummer);
        QFETCH(QString, orgnr);
        QFETCH(QList<Svar>, svar);
        QFETCH(QStringList, sporsmal);
        QFETCH(QString, fokus);
        Datamappe m;
        // The dialog is shown and made active so that focusWidget can be checked after a Nei.
        TOppsettSkjerm s(m.data);
        s.show();
        QApplication::setActiveWindow(&s);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.Kontonummer->setText(kontonummer);
        s.orgnr->setText(orgnr);
        // Starting on page 2 makes the later move back to page 0 a real change.
        s.Sider->setCurrentIndex(2);
        SkriptetSvar skript;
        for (Svar x : svar)
            skript.svar(x);
        s.Button1Click();
        // Every scripted answer was used, so no question was skipped.
        QCOMPARE(skript.ubrukteSvar(), 0);
        QStringList stilt;
        for (const Meldinger::Melding& melding : skript.meldinger()) {
            stilt << melding.tekst;
            // Every question has the same title, a question icon, Ja/Nei buttons and Nei as the
            // default.
            QCOMPARE(melding.tittel, QStringLiteral("Oppsett"));
            QCOMPARE(melding.ikon, Ikon::Sporsmal);
            QCOMPARE(melding.knapper, Knapper::JaNei);
            QCOMPARE(melding.standard, Svar::Nei);
        }
        QCOMPARE(stilt, sporsmal);
        if (fokus.isEmpty()) {
            QCOMPARE(s.result(), int(QDialog::Accepted));
        } else {
            QVERIFY(s.isVisible());
            QCOMPARE(s.Sider->currentIndex(), 0);
            // After a Nei, focus sits in the box whose number was questioned.
            QCOMPARE(QApplication::focusWidget(), fokus == QLatin1String("orgnr") ? s.orgnr : s.Kontonummer);
        }
        // The number is kept as typed in every case, not normalised.
        QCOMPARE(s.klientdata().kontonummer, kontonummer);
    }

    // The payment terms that new customers start with: 14 days until the setup says otherwise,
    // also when the file holds something that is no number of days; days are whole (halves go to
    // even, as in the customer dialog) and from 0 to 999.
    void betalingsfristForNyeKunder_data()
    {
        QTest::addColumn<QByteArray>("fil");
        QTest::addColumn<double>("vist");
        QTest::addColumn<QString>("skrevet"); // empty: left as shown
        // A value of -1 means OK is refused and a message is shown.
        QTest::addColumn<int>("lagret");      // -1: OK refused, nothing written
        QTest::newRow("mangler") << QByteArray() << 14.0 << "" << 14;
        QTest::newRow("fra filen") << QByteArray("[Faktura]\nBetalingsfrist=30\n") << 30.0 << "" << 30;
        // A file value below 0, above 999 or not a number is shown as the default of 14.
        QTest::newRow("negativ i filen") << QByteArray("[Faktura]\nBetalingsfrist=-3\n") << 14.0 << "" << 14;
        QTest::newRow("for stor i filen") << QByteArray("[Faktura]\nBetalingsfrist=5000\n") << 14.0 << "" << 14;
        QTest::newRow("tekst i filen") << QByteArray("[Faktura]\nBetalingsfrist=to uker\n") << 14.0 << "" << 14;
        QTest::newRow("kontant") << QByteArray() << 14.0 << "0" << 0;
        QTest::newRow("største") << QByteArray() << 14.0 << "999" << 999;
        // Rounding is half to even, so 14,5 gives 14 and 15,5 gives 16.
        QTest::newRow("halv dag ned til partall") << QByteArray() << 14.0 << "14,5" << 14;
        QTest::newRow("halv dag opp til partall") << QByteArray() << 14.0 << "15,5" << 16;
        QTest::newRow("største rundet") << QByteArray() << 14.0 << "999,4" << 999;
        // 999,5 rounds to 1000, which is over the limit, so OK is refused.
        QTest::newRow("rundet over største") << QByteArray() << 14.0 << "999,5" << -1;
        QTest::newRow("negativ") << QByteArray() << 14.0 << "-1" << -1;
        // The dot is a thousands separator, so "1.000" means 1000 and OK is refused.
        QTest::newRow("for stor") << QByteArray() << 14.0 << "1.000" << -1;
    }
    void betalingsfristForNyeKunder()
    {
        QFETCH(QByteArray, fil);
        QFETCH(double, vist);
        QFETCH(QString, skrevet);
        QFETCH(int, lagret);
        Datamappe m;
        // Rows without content write no file at all, which tests the default.
        if (!fil.isEmpty())
            m.skriv(QStringLiteral("oppsett.ini"), fil);
        const QByteArray for_ = m.les(QStringLiteral("oppsett.ini"));
        Meldinger::SkriptetSvar svar;
        // The range error needs one Ok answer.
        if (lagret < 0)
            svar.svar(Meldinger::Svar::Ok);
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            [&] { QCOMPARE(s.Betalingsfrist->value(), vist); }();
            if (!skrevet.isEmpty())
                s.Betalingsfrist->setText(skrevet);
            s.Button1Click();
            if (lagret < 0) {
                [&] {
                    QCOMPARE(s.result(), int(QDialog::Rejected));
                    QCOMPARE(svar.meldinger().size(), 1);
                    QCOMPARE(svar.meldinger().front().tekst,
                             QStringLiteral("Betalingsbetingelsen for nye kunder må være fra 0 til 999 dager."));
                    QVERIFY(s.Sider->currentWidget()->isAncestorOf(s.Betalingsfrist));
                    // What was typed is kept, to be corrected.
                    QCOMPARE(s.Betalingsfrist->valueText(), QString(skrevet).remove(QLatin1Char('.')));
                }();
                return int(QDialog::Rejected);
            }
            return s.result();
        });
        if (lagret < 0) {
            QCOMPARE(m.les(QStringLiteral("oppsett.ini")), for_);
            // The cache keeps the value that was shown, int(14.0) = 14.
            QCOMPARE(m.data.tilstand().Rklientdata.betalingsfrist, int(vist));
            return;
        }
        // The file is read back through IniFil, where the value is stored as a plain integer.
        const IniFil ini(m.fil(QStringLiteral("oppsett.ini")));
        QCOMPARE(ini.lesTekst(QStringLiteral("Faktura"), QStringLiteral("Betalingsfrist")), QString::number(lagret));
        QCOMPARE(m.data.tilstand().Rklientdata.betalingsfrist, lagret);
    }

    void tomtEllerManglendeOppsett_data()
    {
        QTest::addColumn<bool>("finnes");
        QTest::newRow("mangler") << false;
        QTest::newRow("tom") << true;
    }
    void tomtEllerManglendeOppsett()
    {
        QFETCH(bool, finnes);
        Datamappe m;
        if (finnes)
            m.skriv(QStringLiteral("oppsett.ini"), {});
        QStringList tekster;
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            // All eleven text fields of the company and invoice pages.
            for (QLineEdit* e : { s.navn, s.adresse, s.poststed, s.orgnr, s.Kontonummer, s.bic, s.telefon, s.telefaks,
                                  s.email, s.logo, s.Fakturatekst })
                tekster << e->text();
            return int(QDialog::Rejected);
        });
        QCOMPARE(tekster, QStringList(11, QString()));
        // Cancelling neither creates a missing file nor removes an empty one.
        QCOMPARE(QFile::exists(m.fil(QStringLiteral("oppsett.ini"))), finnes);
    }

    void apnerPaForsteSide()
    {
        Datamappe m;
        TOppsettSkjerm s(m.data);
        // Switches to another page first, so the test shows that FormShow resets to page 0.
        s.Sider->setCurrentIndex(3);
        s.FormShow();
        QCOMPARE(s.Sider->currentIndex(), 0);
        QCOMPARE(s.Sider->tabText(0), QStringLiteral("Firmainformasjon"));
        QCOMPARE(s.Sider->tabText(1), QStringLiteral("Selgere"));
        QCOMPARE(s.Sider->tabText(2), QStringLiteral("Merverdiavgift"));
        QCOMPARE(s.Sider->tabText(3), QStringLiteral("Fakturautskrift"));
        QCOMPARE(s.Sider->tabText(4), QStringLiteral("KID"));
        QCOMPARE(s.Sider->tabText(5), QStringLiteral("E-post"));
        QCOMPARE(s.Sider->tabText(6), QStringLiteral("Purring"));
        // The dialog opens at a fixed size of 600 by 420.
        QCOMPARE(s.size(), QSize(600, 420));
    }

    void logovelger()
    {
        Datamappe m;
        TOppsettSkjerm s(m.data);
        s.logo->setText(QStringLiteral("/gammel.bmp"));
        // A chooser that returns an empty string counts as cancelled, and the old path stays.
        s.settLogovelger([](QWidget*) { return QString(); });
        s.Button4Click();
        QCOMPARE(s.logo->text(), QStringLiteral("/gammel.bmp"));
        // A chosen path replaces the field text.
        s.settLogovelger([](QWidget*) { return QStringLiteral("/ny/logo.png"); });
        s.Button4Click();
        QCOMPARE(s.logo->text(), QStringLiteral("/ny/logo.png"));
        // The allowed logo formats include at least bmp, png, jpg and jpeg.
        const QStringList formater = TOppsettSkjerm::logoformater();
        for (const char* f : { "bmp", "png", "jpg", "jpeg" })
            QVERIFY2(formater.contains(QLatin1String(f)), f);
    }

    // A fresh folder has no sellers, so there is nothing to edit or delete.
    void utenSelgereErKnappeneAv()
    {
        Datamappe m;
        TOppsettSkjerm s(m.data);
        s.FormShow();
        QCOMPARE(s.SelgerListe->topLevelItemCount(), 0);
        QVERIFY(!s.EndreSelgerKnapp->isEnabled());
        QVERIFY(!s.SlettSelgerKnapp->isEnabled());
    }

    void nySelgerPaPlassenOgValgt()
    {
        Datamappe m;
        LeggTilSelger(m.data, { QStringLiteral("Berit"), {}, {}, QStringLiteral("111"), {} });
        LeggTilSelger(m.data, { QStringLiteral("Ola"), {}, {}, {}, {} });
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            TOppsettSkjerm& s = somOppsett(d);
            s.FormShow();
            // This callback stands in for running the seller dialog. It fills in name and phone
            // and accepts.
            s.settSelgerVisning([](QDialog& sd) {
                auto& selger = static_cast<TSelgerSkjerm&>(sd);
                selger.navn->setText(QStringLiteral("Kari"));
                selger.Telefon->setText(QStringLiteral("222"));
                return int(QDialog::Accepted);
            });
            // Adds a seller through the seller dialog.
            s.Button3Click();
            [&] {
                // Kari gets id 3 and sits in row 1, between Berit and Ola, because the list is in
                // name order. The new row is also selected.
                QCOMPARE(s.SelgerListe->topLevelItemCount(), 3);
                QTreeWidgetItem* rad = s.SelgerListe->topLevelItem(1);
                QCOMPARE(rad->text(0), QStringLiteral("3"));
                QCOMPARE(rad->text(1), QStringLiteral("Kari"));
                QCOMPARE(rad->text(2), QStringLiteral("222"));
                QCOMPARE(s.SelgerListe->selectedItems(), QList<QTreeWidgetItem*> { rad });
                QVERIFY(s.EndreSelgerKnapp->isEnabled() && s.SlettSelgerKnapp->isEnabled());
            }();
            return int(QDialog::Rejected);
        });
        // Kept although the dialog was cancelled, and in the cache in name order.
        QCOMPARE(m.data.tilstand().Selgerliste.size(), 3);
        QCOMPARE(m.data.tilstand().Selgerliste[1].navn, QStringLiteral("Kari"));
        QCOMPARE(m.data.tilstand().Selgerliste[1].Selgerid, 3);
    }

    void endreSelger()
    {
        Datamappe m;
        const int id = LeggTilSelger(m.data, { QStringLiteral("Per"), QStringLiteral("Vei 2"), {}, {}, {} });
        // Loads the seller cache before the dialog is built.
        HentSelgere(m.data);
        TOppsettSkjerm s(m.data);
        s.FormShow();
        QString vistAdresse;
        s.settSelgerVisning([&](QDialog& sd) {
            auto& selger = static_cast<TSelgerSkjerm&>(sd);
            vistAdresse = selger.adresse->text();
            selger.navn->setText(QStringLiteral("Per Ny "));
            return int(QDialog::Accepted);
        });
        s.EndreSelgerKnappClick();
        // The edit dialog opens with the stored address.
        QCOMPARE(vistAdresse, QStringLiteral("Vei 2"));
        QCOMPARE(LesSelger(m.data, id)->navn, QStringLiteral("Per Ny ")); // as typed
        // The list row shows the new name without reopening the page.
        QCOMPARE(s.SelgerListe->topLevelItem(0)->text(1), QStringLiteral("Per Ny "));
    }

    void slettSelgerNektesNarDokumenterNevnerDen()
    {
        Datamappe m;
        const int id = LeggTilSelger(m.data, { QStringLiteral("Anne"), {}, {}, {}, {} });
        // An order that names the seller blocks the delete.
        leggInnOrdre(m.data, 1, id);
        HentSelgere(m.data);
        TOppsettSkjerm s(m.data);
        s.FormShow();
        SkriptetSvar skript;
        // The warning is answered with Ok.
        skript.svar(Svar::Ok);
        s.SlettSelgerKnappClick();
        QCOMPARE(skript.meldinger().size(), 1);
        const Meldinger::Melding& mld = skript.meldinger().front();
        QCOMPARE(mld.tittel, QStringLiteral("Slette selger"));
        QCOMPARE(mld.tekst,
                 QStringLiteral("Kan ikke slette denne selgeren. Det er registrert ordre eller fakturaer på selgeren."));
        QCOMPARE(mld.ikon, Ikon::Advarsel);
        QCOMPARE(mld.knapper, Knapper::Ok);
        // The seller is still stored after the refusal.
        QVERIFY(LesSelger(m.data, id).has_value());
    }

    void slettSelger_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::newRow("ja") << true;
        QTest::newRow("nei") << false;
    }
    void slettSelger()
    {
        QFETCH(bool, ja);
        Datamappe m;
        LeggTilSelger(m.data, { QStringLiteral("Anne"), {}, {}, {}, {} });
        const int bo = LeggTilSelger(m.data, { QStringLiteral("Bo"), {}, {}, {}, {} });
        leggInnOrdre(m.data, 1, 77); // another seller's order does not stop the delete
        HentSelgere(m.data);
        TOppsettSkjerm s(m.data);
        // Fills the list and makes Bo the current row, which is the one the delete acts on.
        s.VisSelgere(bo);
        QCOMPARE(s.SelgerListe->currentItem()->text(1), QStringLiteral("Bo"));
        SkriptetSvar skript;
        // The answer to the confirmation decides the outcome. The default is Nei.
        skript.svar(ja ? Svar::Ja : Svar::Nei);
        s.SlettSelgerKnappClick();
        const Meldinger::Melding& mld = skript.meldinger().front();
        QCOMPARE(mld.tittel, QStringLiteral("Slette selger"));
        QCOMPARE(mld.tekst, QStringLiteral("Er du sikker på at du vil slette denne selgeren?"));
        QCOMPARE(mld.ikon, Ikon::Sporsmal);
        QCOMPARE(mld.standard, Svar::Nei);
        // The seller is removed only when the answer is Ja.
        QCOMPARE(LesSelger(m.data, bo).has_value(), !ja);
        QCOMPARE(s.SelgerListe->topLevelItemCount(), ja ? 1 : 2);
        // After a delete, the remaining seller Anne is selected.
        if (ja)
            QCOMPARE(s.SelgerListe->selectedItems().front()->text(1), QStringLiteral("Anne"));
    }
};

// QTEST_MAIN supplies main() with a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestOppsett)
#include "tst_oppsett.moc"
