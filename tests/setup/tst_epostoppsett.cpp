/*
 * Tests the e-mail settings. The first tests cover EpostOppsett written to and read from the EPost
 * section of oppsett.ini, damaged values falling back to limits or defaults, and FyllMal filling
 * {name} placeholders. The page test drives Systemkommandoer::oppsett with a callback that fills
 * TEpostside and presses OK, then checks the ini, the secret store and every file in the folder.
 * The send test starts a local SmtpTjener with test certificates, clicks the page's test button
 * and waits for the send to end.
 */
#include "setup/datamappe.h"

#include "common/smtptjener.h"
#include "core/epostoppsett.h"
#include "core/klientdata.h"
#include "platform/inifil.h"
#include "platform/nokkelring.h"
#include "setup/epostside.h"
#include "setup/systemkommandoer.h"
#include "setup/toppsettskjerm.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// The e-mail settings: their section of oppsett.ini, the message template, and the setup page
// that keeps the password in the secret store (GNOME Keyring in a session of the test's own)
// and sends a test through a real server.
class TestEpostoppsett : public QObject {
    Q_OBJECT

private slots:
    void lagresOgLesesIgjen()
    {
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("oppsett.ini"));
        EpostOppsett o;
        o.avsendernavn = QStringLiteral("Bøker AS");
        o.avsenderadresse = QStringLiteral("post@boker.no");
        o.server = QStringLiteral("smtp.boker.no");
        o.port = 465;
        o.sikkerhet = SmtpSikkerhet::Tls;
        o.brukernavn = QStringLiteral("post@boker.no");
        // The template holds a blank line, a literal backslash-n that must stay as written, and a
        // CRLF; only the CRLF comes back changed, as LF, which the expected value is then adjusted
        // to match.
        o.meldingsmal = QStringLiteral("Linje 1\n\nC:\\mappe\\n er ikke et linjeskift\r\nsiste {kid}");
        o.tidsfrist = 45;
        QVERIFY(SkrivEpostOppsett(fil, o));
        EpostOppsett lest = LesEpostOppsett(fil);
        o.meldingsmal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(lest, o);
        // A missing file reads as defaults, including the standard template.
        QCOMPARE(LesEpostOppsett(mappe.filePath(QStringLiteral("finnes-ikke.ini"))).meldingsmal, StandardMeldingsmal());
    }

    void skadetVerdiBlirStandard_data()
    {
        QTest::addColumn<QString>("nokkel");
        QTest::addColumn<QString>("verdi");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("sikkerhet");
        QTest::addColumn<int>("tidsfrist");
        // Each row writes one raw value. Invalid values give the defaults of port 587, security 0
        // and timeout 30; security 2 is valid and kept; timeouts out of range are clamped to 1 or
        // 600 instead of reset.
        QTest::newRow("port 0") << "Port" << "0" << 587 << 0 << 30;
        QTest::newRow("port for stor") << "Port" << "70000" << 587 << 0 << 30;
        QTest::newRow("port med bokstaver") << "Port" << "25x" << 587 << 0 << 30;
        QTest::newRow("ukjent sikkerhet") << "Sikkerhet" << "7" << 587 << 0 << 30;
        QTest::newRow("ingen kryptering") << "Sikkerhet" << "2" << 587 << 2 << 30;
        QTest::newRow("tidsfrist 0") << "Tidsfrist" << "0" << 587 << 0 << 1;
        QTest::newRow("tidsfrist for lang") << "Tidsfrist" << "100000" << 587 << 0 << 600;
    }
    void skadetVerdiBlirStandard()
    {
        QFETCH(QString, nokkel);
        QFETCH(QString, verdi);
        QFETCH(int, port);
        QFETCH(int, sikkerhet);
        QFETCH(int, tidsfrist);
        QTemporaryDir mappe;
        IniFil ini(mappe.filePath(QStringLiteral("oppsett.ini")));
        ini.skrivTekst(QStringLiteral("EPost"), nokkel, verdi);
        QVERIFY(ini.lagre());
        const EpostOppsett o = LesEpostOppsett(mappe.filePath(QStringLiteral("oppsett.ini")));
        QCOMPARE(o.port, port);
        QCOMPARE(int(o.sikkerhet), sikkerhet);
        QCOMPARE(o.tidsfrist, tidsfrist);
    }

    void fyllMal_data()
    {
        QTest::addColumn<QString>("mal");
        QTest::addColumn<QString>("kid");
        QTest::addColumn<QString>("ventet");
        // The rows show the rules: known placeholders are replaced, a line whose placeholder fills
        // with empty text is dropped whole, unknown placeholders stay, and a placeholder used
        // twice is replaced both times.
        QTest::newRow("alt fylles") << "Faktura {nummer}\nKID {kid}." << "00010017" << "Faktura 1001\nKID 00010017.";
        QTest::newRow("linje uten verdi tas bort") << "Faktura {nummer}\nKID {kid}.\nHilsen" << "" << "Faktura 1001\nHilsen";
        QTest::newRow("ukjent plassholder står") << "{nummer} {ukjent}" << "" << "1001 {ukjent}";
        QTest::newRow("to på en linje") << "{nummer}/{nummer}" << "" << "1001/1001";
    }
    void fyllMal()
    {
        QFETCH(QString, mal);
        QFETCH(QString, kid);
        QFETCH(QString, ventet);
        QCOMPARE(FyllMal(mal, { { QStringLiteral("nummer"), QStringLiteral("1001") }, { QStringLiteral("kid"), kid } }), ventet);
    }

    // The page stores the settings in oppsett.ini and the password in the secret store alone;
    // opened again it says the password is kept without showing it.
    void sidenLagrerPassordetINokkelringen()
    {
        Datamappe m;
        const QString ini = m.fil(QStringLiteral("oppsett.ini"));
        const QString hemmelig = QStringLiteral("Aldri-i-fil-9");
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = static_cast<TOppsettSkjerm&>(d);
            s.navn->setText(QStringLiteral("Firma AS"));
            TEpostside& e = *s.EpostSide;
            e.Server->setText(QStringLiteral("smtp.firma.no"));
            e.Sikkerhet->setCurrentIndex(1);
            e.Port->setValue(465);
            e.Brukernavn->setText(QStringLiteral("faktura@firma.no"));
            e.Passord->setText(hemmelig);
            // Button1Click acts as OK, and the callback returns the dialog's own result instead of
            // a fixed value, so saving depends on what the click did.
            s.Button1Click();
            return s.result();
        });
        const EpostOppsett o = LesEpostOppsett(ini);
        QCOMPARE(o.server, QStringLiteral("smtp.firma.no"));
        QCOMPARE(o.port, 465);
        QCOMPARE(o.sikkerhet, SmtpSikkerhet::Tls);
        QCOMPARE(o.brukernavn, QStringLiteral("faktura@firma.no"));
        QCOMPARE(Nokkelring::les(o.passordnokkel()).hemmelighet, hemmelig);
        // Every file under the data folder, hidden files and subfolders included, is searched for
        // the password's UTF-8 bytes, and none may contain them.
        QDirIterator filer(m.mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (filer.hasNext()) {
            QFile f(filer.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(hemmelig.toUtf8()), qPrintable(f.fileName()));
        }

        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = static_cast<TOppsettSkjerm&>(d);
            [&] {
                // On reopening, the password field is empty and shows a placeholder instead. The
                // sender name placeholder falls back to the company name set above, and the
                // address placeholder stays empty.
                QCOMPARE(s.EpostSide->Passord->text(), QString());
                QCOMPARE(s.EpostSide->Passord->placeholderText(), QStringLiteral("lagret i nøkkelringen"));
                QCOMPARE(s.EpostSide->Avsenderadresse->placeholderText(), QString());
                QCOMPARE(s.EpostSide->Avsendernavn->placeholderText(), QStringLiteral("Firma AS"));
            }();
            return int(QDialog::Rejected);
        });
    }

    // "Send en prøve" sends to the sender's own address and shows the server's answer, or what
    // went wrong.
    void sendEnProve_data()
    {
        QTest::addColumn<QString>("passord");
        QTest::addColumn<QString>("begynnelse");
        QTest::newRow("sendt") << "riktig" << "Prøven er sendt. Serveren svarte: «250 2.0.0 Tatt imot som melding 1»";
        QTest::newRow("feil passord") << "galt" << "E-postserveren 127.0.0.1 godtok ikke innloggingen.";
    }
    void sendEnProve()
    {
        QFETCH(QString, passord);
        QFETCH(QString, begynnelse);
        Testsertifikater sertifikater;
        QVERIFY(sertifikater.ok());
        // The server accepts only the user faktura with the password riktig, so the "galt" row
        // must fail the login.
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = QStringLiteral("riktig");
        SmtpTjener tjener(sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));
        TEpostside side;
        EpostOppsett o;
        side.settEpost(o, QStringLiteral("Firma AS"), QStringLiteral("post@firma.no"), false);
        side.Server->setText(QStringLiteral("127.0.0.1"));
        side.Port->setValue(tjener.port());
        side.Brukernavn->setText(QStringLiteral("faktura"));
        side.Passord->setText(passord);
        side.SendProve->click();
        // sender() is true while the send runs. The wait spins the event loop for up to 30 seconds
        // until it clears, so the result text is final.
        QVERIFY(side.sender());
        QTRY_VERIFY_WITH_TIMEOUT(!side.sender(), 30000);
        QVERIFY2(side.Proveresultat->text().startsWith(begynnelse), qPrintable(side.Proveresultat->text()));
        if (passord == QLatin1String("riktig")) {
            QCOMPARE(tjener.meldinger().size(), 1);
            QCOMPARE(tjener.meldinger().first().value(QLatin1String("avsender")).toString(), QStringLiteral("post@firma.no"));
        }
    }
};

QTEST_MAIN(TestEpostoppsett)
#include "tst_epostoppsett.moc"
