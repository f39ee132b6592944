/*
 * Tests the first-run wizard TNyKlientSkjerm and Systemkommandoer::opprettKlient, which runs it.
 * Navigation tests call the button handlers directly and read the step, page and button states.
 * Questions and errors are answered by a SkriptetSvar, whose answers are queued before the click
 * that raises them and whose messages are read afterwards. The opprettKlient tests pass a callback
 * that fills in the dialog and returns its result, then read oppsett.ini, the sellers, the VAT
 * codes and the company table through a Datamappe fixture. init makes a temporary folder the
 * current directory, and cleanup switches back before deleting it.
 */
#include "setup/datamappe.h"
#include "setup/tabstopp.h"

#include "platform/belop.h"
#include "core/ehfdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/dbfeil.h"
#include "platform/meldinger.h"
#include "setup/selgerregister.h"
#include "setup/systemkommandoer.h"
#include "setup/tnyklientskjerm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>

using Meldinger::Ikon;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

// The first-run wizard: walking its steps, the checks on finishing, what OpprettKlient writes.
class TestNyKlient : public QObject {
    Q_OBJECT

    QString m_forrigeMappe;
    // The temporary folder that is the current directory during each test.
    std::unique_ptr<QTemporaryDir> m_arbeid;

    // Sellers read fresh from the database in Selgerid order, so the tests compare the order of
    // creation as well.
    QStringList selgernavn(TData& data)
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("select Navn from selgere order by Selgerid"));
        q.open();
        QStringList navn;
        for (; !q.eof(); q.next())
            navn << q.asString(QStringLiteral("Navn"));
        return navn;
    }

private slots:
    void init()
    {
        // The ".kld" check looks in the current folder.
        m_arbeid = std::make_unique<QTemporaryDir>();
        // Remembered so cleanup can switch back before the temporary folder is deleted.
        m_forrigeMappe = QDir::currentPath();
        QDir::setCurrent(m_arbeid->path());
    }
    void cleanup()
    {
        // The current directory is moved away first, so the folder being deleted is no longer the
        // working directory.
        QDir::setCurrent(m_forrigeMappe);
        m_arbeid.reset();
    }

    void nesteOgTilbake_data()
    {
        // Each character of klikk is one click, done in order from step 0.
        QTest::addColumn<QString>("klikk"); // n = Neste, t = Tilbake
        QTest::addColumn<int>("steg");
        QTest::addColumn<bool>("tilbake");
        QTest::addColumn<bool>("neste");
        QTest::newRow("start") << "" << 0 << false << true;
        QTest::newRow("steg 1") << "n" << 1 << true << true;
        QTest::newRow("tilbake fra 1") << "nt" << 0 << false << true;
        QTest::newRow("steg 4") << "nnnn" << 4 << true << true;
        // Step 5 is the last: Neste is disabled there.
        QTest::newRow("steg 5") << "nnnnn" << 5 << true << false;
        QTest::newRow("tilbake fra 5") << "nnnnnt" << 4 << true << true;
        // Clicks past the last step leave it on step 5.
        QTest::newRow("ikke forbi 5") << "nnnnnnn" << 5 << true << false;
        // Tilbake on step 0 does nothing.
        QTest::newRow("ikke før 0") << "ntt" << 0 << false << true;
    }
    void nesteOgTilbake()
    {
        QFETCH(QString, klikk);
        QFETCH(int, steg);
        QFETCH(bool, tilbake);
        QFETCH(bool, neste);
        TNyKlientSkjerm v;
        for (QChar k : klikk)
            k == QLatin1Char('n') ? v.Button2Click() : v.Button4Click();
        QCOMPARE(v.steg(), steg);
        QCOMPARE(v.Steg->currentIndex(), steg);
        QCOMPARE(v.Button4->isEnabled(), tilbake);
        QCOMPARE(v.Button2->isEnabled(), neste);
        // Button1 is shown only on step 5; isVisibleTo answers for a dialog that was never shown.
        QCOMPARE(v.Button1->isVisibleTo(&v), steg == 5);
    }

    // Leaving the organisation step checks both numbers; Nei stays on the step with the focus
    // in the box, an empty box passes silently.
    void kontrollsifferPaOrganisasjonssteget_data()
    {
        QTest::addColumn<QString>("kontonr");
        QTest::addColumn<QString>("orgnr");
        QTest::addColumn<QList<Svar>>("svar");
        QTest::addColumn<QStringList>("sporsmal");
        QTest::addColumn<int>("steg");
        QTest::addColumn<QString>("fokus");
        const QString konto = QStringLiteral("Kontonummeret 1503.12.34567 har feil kontrollsiffer. Vil du bruke det likevel?");
        const QString org = QStringLiteral("Organisasjonsnummeret 987 654 321 har feil kontrollsiffer. Vil du bruke det likevel?");
        // An organisation number of blanks only counts as empty and asks nothing.
        QTest::newRow("tomme") << "" << "  " << QList<Svar> {} << QStringList {} << 4 << "Selger1";
        QTest::newRow("gyldige med blanke og punktum") << "1503 12 34562" << "923.609.016" << QList<Svar> {}
                                                       << QStringList {} << 4 << "Selger1";
        QTest::newRow("feil kontonummer, nei") << "1503.12.34567" << "923609016" << QList<Svar> { Svar::Nei }
                                               << QStringList { konto } << 3 << "Kontonr";
        QTest::newRow("feil kontonummer, ja") << "1503.12.34567" << "" << QList<Svar> { Svar::Ja }
                                              << QStringList { konto } << 4 << "Selger1";
        QTest::newRow("feil orgnr, nei") << "15031234562" << "987 654 321" << QList<Svar> { Svar::Nei }
                                         << QStringList { org } << 3 << "orgnr";
        // Ja accepts the account number, and the organisation number's Nei then keeps the step
        // with focus in its box.
        QTest::newRow("begge feil, ja og nei") << "1503.12.34567" << "987 654 321" << QList<Svar> { Svar::Ja, Svar::Nei }
                                               << QStringList { konto, org } << 3 << "orgnr";
        // An account given as an IBAN is checked by its own check digits, not as a Norwegian one.
        QTest::newRow("IBAN") << "NO93 8601 1117 947" << "923609016" << QList<Svar> {} << QStringList {} << 4 << "Selger1";
        QTest::newRow("IBAN med feil kontrollsifre, nei")
            << "NO94 8601 1117 947" << "" << QList<Svar> { Svar::Nei }
            << QStringList { QStringLiteral("Kontonummeret NO94 8601 1117 947 har feil kontrollsiffer. Vil du bruke det likevel?") }
            << 3 << "Kontonr";
    }
    void kontrollsifferPaOrganisasjonssteget()
    {
        QFETCH(QString, kontonr);
        QFETCH(QString, orgnr);
        QFETCH(QList<Svar>, svar);
        QFETCH(QStringList, sporsmal);
        QFETCH(int, steg);
        QFETCH(QString, fokus);
        TNyKlientSkjerm v;
        // Shown and made active so that QApplication::focusWidget can be compared.
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // Three Neste clicks reach the organisation step, index 3.
        for (int i = 0; i < 3; ++i)
            v.Button2Click();
        QCOMPARE(v.steg(), 3);
        v.Kontonr->setText(kontonr);
        v.orgnr->setText(orgnr);
        // Queued answers are used in the order the questions come.
        SkriptetSvar skript;
        for (Svar x : svar)
            skript.svar(x);
        v.Button2Click();
        // Every queued answer was used; the comparison of question texts below catches any extra
        // question.
        QCOMPARE(skript.ubrukteSvar(), 0);
        QStringList stilt;
        for (const Meldinger::Melding& m : skript.meldinger()) {
            stilt << m.tekst;
            QCOMPARE(m.tittel, QStringLiteral("Firmainformasjon"));
            QCOMPARE(m.ikon, Ikon::Sporsmal);
            // Each question has Nei as its default answer.
            QCOMPARE(m.standard, Svar::Nei);
        }
        QCOMPARE(stilt, sporsmal);
        QCOMPARE(v.steg(), steg);
        QLineEdit* forventetFokus = fokus == QLatin1String("Kontonr") ? v.Kontonr
                                    : fokus == QLatin1String("orgnr")  ? v.orgnr
                                                                       : v.Selger1;
        QCOMPARE(QApplication::focusWidget(), forventetFokus);
        // The account number is kept as typed, dots and blanks included, whether the answer was Ja
        // or Nei.
        QCOMPARE(v.klientdata().kontonummer, kontonr);
        // Back is never held up by the check.
        v.Button4Click();
        // Tilbake moves one step back even from a step whose check just failed.
        QCOMPARE(v.steg(), steg - 1);
    }

    // The organisation step holds the optional BIC under the account number and the
    // Foretaksregisteret box under the organisation number; Alt+F there ticks the box and does
    // not finish (Fullfør, with the same letter, is on the last step only).
    void organisasjonsstegetHarBicOgForetaksregisteret()
    {
        TNyKlientSkjerm v;
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        for (int i = 0; i < 3; ++i)
            v.Button2Click();
        QCOMPARE(v.steg(), 3);
        QWidget* side = v.Steg->currentWidget();
        QVERIFY(side->isAncestorOf(v.bic));
        QVERIFY(side->isAncestorOf(v.Foretaksregisteret));
        QVERIFY(v.bic->isVisible() && v.Foretaksregisteret->isVisible());
        // Tab goes from the account number to BIC and on to the organisation number.
        QCOMPARE(nesteTabstopp(v.Kontonr), static_cast<QWidget*>(v.bic));
        QCOMPARE(nesteTabstopp(v.bic), static_cast<QWidget*>(v.orgnr));
        QCOMPARE(v.Foretaksregisteret->text(), QStringLiteral("Firmaet er registrert i &Foretaksregisteret"));
        QVERIFY(!v.Foretaksregisteret->isChecked());
        // A mnemonic clicks as the mouse does, the release a moment after the press.
        QTest::keyClick(&v, Qt::Key_F, Qt::AltModifier);
        // QTRY_VERIFY runs the event loop until the box is ticked or the wait times out.
        QTRY_VERIFY(v.Foretaksregisteret->isChecked());
        QVERIFY(v.isVisible());
        // A result of 0 means the dialog was neither accepted nor rejected by the key.
        QCOMPARE(v.result(), 0);
        QVERIFY(v.foretaksregisteret());
    }

    // Fullfør stores the box in the company's table and a BIC, when one was typed, after the
    // eight keys; Avbryt stores neither.
    void foretaksregisteretOgBicVedFullfor_data()
    {
        QTest::addColumn<bool>("kryss");
        QTest::addColumn<QString>("bic");
        QTest::addColumn<bool>("fullfor");
        // The BIC is typed with a leading blank; the file keeps it and reading trims it.
        QTest::newRow("kryss og BIC") << true << " DNBANOKK" << true;
        QTest::newRow("uten kryss og BIC") << false << "" << true;
        QTest::newRow("kryss, avbryt") << true << "DNBANOKK" << false;
    }
    void foretaksregisteretOgBicVedFullfor()
    {
        QFETCH(bool, kryss);
        QFETCH(QString, bic);
        QFETCH(bool, fullfor);
        Datamappe m;
        // opprettKlient gets the dialog through the callback and acts on the int it returns.
        Systemkommandoer::opprettKlient(nullptr, m.data, [&](QDialog& d) {
            auto& v = static_cast<TNyKlientSkjerm&>(d);
            v.navn->setText(QStringLiteral("Firma AS"));
            v.Kontonr->setText(QStringLiteral("NO93 8601 1117 947"));
            v.bic->setText(bic);
            v.Foretaksregisteret->setChecked(kryss);
            if (!fullfor)
                return int(QDialog::Rejected);
            v.Button1Click();
            return v.result();
        });
        // The box is stored only when the wizard is finished with it ticked.
        QCOMPARE(LesForetaksregisteret(m.data), fullfor && kryss);
        // The VAT question was left at its "Ja".
        QCOMPARE(LesMvaRegistrert(m.data), fullfor);
        const QString ini = QString::fromUtf8(m.les(QStringLiteral("oppsett.ini")));
        if (!fullfor) {
            // After Avbryt, reading oppsett.ini gives nothing.
            QVERIFY(ini.isEmpty());
            return;
        }
        // The BIC line comes after the email line and holds the BIC as typed; with no BIC, the
        // file ends with the email line.
        QVERIFY2(ini.endsWith(bic.isEmpty() ? QStringLiteral("email=\n") : QStringLiteral("email=\nBIC=") + bic + QLatin1Char('\n')),
                 qPrintable(ini));
        LesOppsett(m.data);
        // Reading trims the BIC, for example " DNBANOKK" becomes "DNBANOKK".
        QCOMPARE(m.data.tilstand().Rklientdata.bic, bic.trimmed());
        QCOMPARE(m.data.tilstand().Rklientdata.kontonummer, QStringLiteral("NO93 8601 1117 947"));
    }

    // The organisation step asks whether the company is in the VAT register, "Ja" until answered,
    // and explains under the question what "Nei" means for the invoices; Alt+E answers "Nei".
    void mvaSporsmaletPaOrganisasjonssteget()
    {
        TNyKlientSkjerm v;
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        for (int i = 0; i < 3; ++i)
            v.Button2Click();
        QCOMPARE(v.steg(), 3);
        QWidget* side = v.Steg->currentWidget();
        QStringList tekster;
        for (const QLabel* l : side->findChildren<QLabel*>())
            tekster << l->text();
        QVERIFY2(tekster.contains(QStringLiteral("Er firmaet registrert i Merverdiavgiftsregisteret?")),
                 qPrintable(tekster.join(QLatin1Char('\n'))));
        QVERIFY(side->isAncestorOf(v.MvaJa) && side->isAncestorOf(v.MvaNei) && side->isAncestorOf(v.MvaForklaring));
        QCOMPARE(v.MvaJa->text(), QStringLiteral("&Ja"));
        QCOMPARE(v.MvaNei->text(), QStringLiteral("N&ei"));
        QVERIFY(v.MvaJa->isChecked());
        QVERIFY(v.mvaRegistrert());
        QVERIFY(!v.MvaForklaring->isVisible());
        QCOMPARE(nesteTabstopp(v.Foretaksregisteret), static_cast<QWidget*>(v.MvaJa));

        // Alt+E is the mnemonic of "N&ei".
        QTest::keyClick(&v, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(v.MvaNei->isChecked());
        QVERIFY(!v.mvaRegistrert());
        QVERIFY(v.MvaForklaring->isVisible());
        QVERIFY(v.MvaForklaring->text().contains(QStringLiteral("uten merverdiavgift")));
        QVERIFY(v.MvaForklaring->text().contains(QStringLiteral("0 %")));
        // The explanation stands whole inside the window, above the buttons.
        const QRect forklaring(v.MvaForklaring->mapTo(&v, QPoint(0, 0)), v.MvaForklaring->size());
        // Both the explanation's corners lie inside the window, and its bottom is above the top of
        // the Neste button.
        QVERIFY(v.rect().contains(forklaring));
        QVERIFY(forklaring.bottom() < v.Button2->mapTo(&v, QPoint(0, 0)).y());
        // The label is at least as tall as its wrapped text needs for its width, so no line is cut
        // off.
        QVERIFY(v.MvaForklaring->height() >= v.MvaForklaring->heightForWidth(v.MvaForklaring->width()));

        v.MvaJa->click();
        QVERIFY(!v.MvaForklaring->isVisible());
        QVERIFY(v.mvaRegistrert());
    }

    // Fullfør stores the answer in the company's table; "Nei" also takes the VAT rates to 0 %,
    // since such a company charges none. Avbryt changes neither.
    void mvaSvaretVedFullfor_data()
    {
        QTest::addColumn<bool>("nei");
        QTest::addColumn<bool>("fullfor");
        QTest::addColumn<QStringList>("satser"); // MVA of mvakoder by ID
        // The rates as stored in mvakoder, compared as text in ID order.
        const QStringList dagens{ QStringLiteral("250000"), QStringLiteral("150000"), QStringLiteral("120000") };
        QTest::newRow("ja") << false << true << dagens;
        // All three rates at 0 when the answer was Nei.
        QTest::newRow("nei") << true << true << QStringList(3, QStringLiteral("0"));
        QTest::newRow("nei, avbryt") << true << false << dagens;
    }
    void mvaSvaretVedFullfor()
    {
        QFETCH(bool, nei);
        QFETCH(bool, fullfor);
        QFETCH(QStringList, satser);
        Datamappe m;
        Systemkommandoer::opprettKlient(nullptr, m.data, [&](QDialog& d) {
            auto& v = static_cast<TNyKlientSkjerm&>(d);
            v.navn->setText(QStringLiteral("Firma AS"));
            if (nei)
                v.MvaNei->click();
            if (!fullfor)
                return int(QDialog::Rejected);
            v.Button1Click();
            return v.result();
        });
        QCOMPARE(LesMvaRegistrert(m.data), fullfor && !nei);
        Sporring q(m.data.db());
        q.setSql(QStringLiteral("select MVA, MvaKode from mvakoder order by ID"));
        QStringList mva;
        QList<qint64> koder;
        for (q.open(); !q.eof(); q.next()) {
            mva << QString::number(q.asInt(QStringLiteral("MVA")));
            koder << q.asInt(QStringLiteral("MvaKode"));
        }
        QCOMPARE(mva, satser);
        // The codes themselves are the same whatever the answer.
        QCOMPARE(koder, (QList<qint64>{ 1, 11, 12 }));
        if (fullfor && nei) {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(m.data.tilstand().Mvakodeliste[i].mva, Belop(0));
        }
    }

    void fullforMedUgyldigNavn_data()
    {
        QTest::addColumn<QString>("navn");
        QTest::addColumn<bool>("kldFil");
        QTest::addColumn<QString>("melding");
        QTest::newRow("tomt") << "" << false << "Du må taste inn klientens navn.";
        QTest::newRow("bare blanke") << "   " << false << "Du må taste inn klientens navn.";
        // A ".kld" file with the same name is made in the current folder first.
        QTest::newRow("finnes") << "Firma AS" << true << "Det finnes allerede en klient med samme navn.";
    }
    void fullforMedUgyldigNavn()
    {
        QFETCH(QString, navn);
        QFETCH(bool, kldFil);
        QFETCH(QString, melding);
        if (kldFil) {
            // The file is created empty in the temporary current folder; opening it is enough.
            QFile f(navn + QStringLiteral(".kld"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TNyKlientSkjerm v;
        v.navn->setText(navn);
        // Five Neste clicks reach the last step, where Fullfør is.
        for (int i = 0; i < 5; ++i)
            v.Button2Click();
        SkriptetSvar skript;
        // One Ok for the single error message.
        skript.svar(Svar::Ok);
        v.Button1Click();
        QCOMPARE(v.result(), int(QDialog::Rejected));
        // The wizard goes back to step 1 and stays open.
        QCOMPARE(v.steg(), 1);
        QCOMPARE(v.Steg->currentIndex(), 1);
        QVERIFY(v.Button2->isEnabled());
        QCOMPARE(skript.meldinger().size(), 1);
        QCOMPARE(skript.meldinger().front().tittel, QStringLiteral("Feil"));
        QCOMPARE(skript.meldinger().front().tekst, melding);
        QCOMPARE(skript.meldinger().front().ikon, Ikon::Advarsel);
        // Neste works again after the error.
        v.Button2Click();
        QCOMPARE(v.steg(), 2);
    }

    void kldSjekkBrukerNavnetSomTastet()
    {
        // "Firma.kld" does not match "Firma AS.kld", so the wizard accepts the name.
        QFile f(QStringLiteral("Firma.kld"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        TNyKlientSkjerm v;
        v.navn->setText(QStringLiteral("Firma AS"));
        v.Button1Click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
    }

    void fullforSkriverNoklerOgSelgere()
    {
        Datamappe m;
        Systemkommandoer::opprettKlient(nullptr, m.data, [](QDialog& d) {
            auto& v = static_cast<TNyKlientSkjerm&>(d);
            // Blanks on both sides, written to the file as typed.
            v.navn->setText(QStringLiteral(" Firma AS "));
            v.adresse->setText(QStringLiteral("Gate 1"));
            v.poststed->setText(QStringLiteral("0150 Oslo"));
            v.telefon->setText(QStringLiteral("22 00 00 00"));
            v.telefaks->setText(QStringLiteral("22 00 00 01"));
            v.email->setText(QStringLiteral("post@firma.no"));
            v.Kontonr->setText(QStringLiteral("1234.56.78903"));
            v.orgnr->setText(QStringLiteral("987 654 321"));
            v.Selger1->setText(QStringLiteral("Anne"));
            // Selger2 is left empty and Selger3 has blanks around it: only Anne and Per are
            // created, in that order, and Per without the blanks.
            v.Selger3->setText(QStringLiteral("  Per  "));
            v.Button1Click();
            return v.result();
        });
        QCOMPARE(selgernavn(m.data), (QStringList { QStringLiteral("Anne"), QStringLiteral("Per") }));
        const QString ini = QString::fromUtf8(m.les(QStringLiteral("oppsett.ini")));
        // The keys in their order and spelling, the values exactly as typed.
        const QString forventet = QStringLiteral("[Bruker]\nNavn= Firma AS \nAdresse=Gate 1\nPoststed=0150 Oslo\n"
                                                 "Kontonummer=1234.56.78903\norgnr=987 654 321\nTelefon=22 00 00 00\n"
                                                 "telefaks=22 00 00 01\nemail=post@firma.no\n");
        QCOMPARE(ini, forventet);
        LesOppsett(m.data);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Firma AS")); // reading drops the outer blanks
        QCOMPARE(m.data.tilstand().Rklientdata.orgnr, QStringLiteral("987 654 321"));
        QCOMPARE(m.data.tilstand().Rklientdata.Telefaks, QStringLiteral("22 00 00 01"));
    }

    // Avbryt on the first step writes no file and creates no seller.
    void avbrytPaVelkomstSkriverIngenting()
    {
        Datamappe m;
        Systemkommandoer::opprettKlient(nullptr, m.data, [](QDialog&) { return int(QDialog::Rejected); });
        QVERIFY(!QFile::exists(m.fil(QStringLiteral("oppsett.ini"))));
        QVERIFY(selgernavn(m.data).isEmpty());
    }

    // Sellers are created even when the wizard is cancelled, while the ini file is not written; a
    // box of blanks only creates none.
    void avbrytEtterSelgereOppretterDem()
    {
        Datamappe m;
        Systemkommandoer::opprettKlient(nullptr, m.data, [](QDialog& d) {
            auto& v = static_cast<TNyKlientSkjerm&>(d);
            v.navn->setText(QStringLiteral("Firma"));
            v.Selger2->setText(QStringLiteral("Kari"));
            v.Selger4->setText(QStringLiteral("   "));
            return int(QDialog::Rejected);
        });
        QVERIFY(!QFile::exists(m.fil(QStringLiteral("oppsett.ini"))));
        QCOMPARE(selgernavn(m.data), QStringList { QStringLiteral("Kari") });
    }

    void feilISelgerskrivingenEtterlaterIngenSelger_data()
    {
        QTest::addColumn<int>("feilVed"); // the seller write that fails, counted from 1
        QTest::newRow("første selger") << 1;
        QTest::newRow("andre selger") << 2;
        QTest::newRow("siste selger") << 3;
    }

    // The wizard's sellers are one write: a failure in any of them leaves no seller and the
    // seller table object as it was, and the same data module writes them right after.
    void feilISelgerskrivingenEtterlaterIngenSelger()
    {
        QFETCH(int, feilVed);
        Datamappe m;
        // A seller that exists before the wizard runs, with Selgerid 1.
        LeggTilSelger(m.data, { QStringLiteral("Eksisterende"), {}, {}, {}, {} });
        QVERIFY(m.data.Selgere.locate(1));
        const auto veiviser = [](QDialog& d) {
            auto& v = static_cast<TNyKlientSkjerm&>(d);
            v.navn->setText(QStringLiteral("Firma"));
            v.Selger1->setText(QStringLiteral("Anne"));
            v.Selger2->setText(QStringLiteral("Bjørn"));
            v.Selger4->setText(QStringLiteral("Cecilie"));
            v.Button1Click();
            return v.result();
        };
        // The hook counts writes to "selgere" and throws on the feilVed-th. For example, with
        // feilVed 2 the first seller's write goes through and the second throws.
        m.data.db().settSkriveKrok([n = 0, feilVed](const QString& hva) mutable {
            if (hva == QLatin1String("selgere") && ++n == feilVed)
                throw DbFeil(QStringLiteral("injisert feil"));
        });
        // The exception leaves opprettKlient to the caller.
        QVERIFY_THROWS_EXCEPTION(DbFeil, Systemkommandoer::opprettKlient(nullptr, m.data, veiviser));
        // The hook is removed so the later run writes normally.
        m.data.db().settSkriveKrok({});

        QCOMPARE(selgernavn(m.data), QStringList { QStringLiteral("Eksisterende") });
        // The seller table object still stands on the existing seller's row.
        QVERIFY(m.data.Selgere.harRad());
        QCOMPARE(m.data.Selgere.asInt(QStringLiteral("Selgerid")), 1);
        QCOMPARE(m.data.Selgere.asString(QStringLiteral("Navn")), QStringLiteral("Eksisterende"));

        // The same data module as the failed run.
        Systemkommandoer::opprettKlient(nullptr, m.data, veiviser);
        // The three sellers follow the existing one.
        QCOMPARE(selgernavn(m.data), (QStringList { QStringLiteral("Eksisterende"), QStringLiteral("Anne"),
                                                    QStringLiteral("Bjørn"), QStringLiteral("Cecilie") }));
    }

    void manglendeDatamappeOpprettes()
    {
        Datamappe m;
        // A data folder path that does not exist yet, two levels deep, ending in a slash.
        m.data.tilstand().Datakatalog = m.mappe + QStringLiteral("ny/under/");
        Systemkommandoer::opprettKlient(nullptr, m.data, [](QDialog& d) {
            auto& v = static_cast<TNyKlientSkjerm&>(d);
            v.navn->setText(QStringLiteral("Firma"));
            v.Button1Click();
            return v.result();
        });
        // oppsett.ini ends up in the new folder, so opprettKlient made the folder before writing.
        QVERIFY(QFile::exists(m.data.tilstand().Datakatalog + QStringLiteral("oppsett.ini")));
    }
};

QTEST_MAIN(TestNyKlient)
#include "tst_nyklient.moc"
