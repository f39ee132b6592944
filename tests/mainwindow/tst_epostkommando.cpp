/*
 * Tests sending an invoice by e-mail from the command line, running the built program as a child
 * process against a local SMTP server and the password store. init builds a fresh fixture with a
 * company, a customer with an e-mail address and one invoiced order. Each test then writes the
 * server settings, puts a password in the store, and runs the program through kjor or a QProcess
 * of its own. The checks cover the message the server received and its attachments, the records in
 * the utsendelse table, and the refusal to resend without --igjen. For each failure they also
 * check the error line, the exit status of 1, and that nothing was sent or recorded.
 */
#include "fikstur.h"

#include "common/ehfvalidatorkrav.h"
#include "common/pdfutentid.h"
#include "common/smtptjener.h"
#include "core/ehfdata.h"
#include "core/epostoppsett.h"
#include "core/klientdata.h"
#include "core/utsendelse.h"
#include "orders/fakturaepost.h"
#include "platform/nokkelring.h"
#include "platform/transaksjon.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#ifndef KV_PROGRAM
#error "KV_PROGRAM must name the program's executable"
#endif

namespace {

// One password serves the server login, the stored secret and the final search of files. It has
// non-ASCII letters, so that search looks for its UTF-8 bytes.
const QString passord = QStringLiteral("Sv4rt-hemmelig-æøå");

} // namespace

// `kornavik --epost --faktura NR` against a real SMTP server (aiosmtpd with STARTTLS on a
// certificate made for the test, and a login) and a real secret store (GNOME Keyring in a D-Bus
// session of the test's own): what arrives, what is recorded, and what each failure says.
class TestEpostkommando : public QObject {
    Q_OBJECT

    std::unique_ptr<Testsertifikater> m_sertifikater;
    // Remade by init for each test, while the certificates in m_sertifikater last for the whole
    // test case.
    std::unique_ptr<Fiksturmappe> m_mappe;

    // Outcome of one child run: status is -1 unless the process exited normally, and standard
    // output and error are each decoded as UTF-8.
    struct Resultat {
        int status = -1;
        QString ut;
        QString feil;
    };

    // Runs the program in the working directory without display variables. After 60 seconds the
    // process is killed, which leaves the status at -1. Both output channels are read only after
    // the process has ended.
    Resultat kjor(const QStringList& argumenter) const
    {
        QProcess p;
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        for (const char* navn : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
            miljo.remove(QString::fromLatin1(navn));
        // Qt writes a PDF's fonts in the order of a hash seeded anew by each process; one seed
        // for every run makes two runs' PDFs comparable byte for byte.
        miljo.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
        p.setProcessEnvironment(miljo);
        p.setWorkingDirectory(QDir::currentPath());
        p.start(QStringLiteral(KV_PROGRAM), argumenter);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                 QString::fromUtf8(p.readAllStandardError()) };
    }

    // Writes the e-mail settings into the fixture's settings file. The user name must match the
    // SMTP server's login, and the defaults give a 10-second timeout on the loopback address.
    void settOppEpost(int port, int tidsfrist = 10, const QString& server = QStringLiteral("127.0.0.1"))
    {
        EpostOppsett o;
        o.server = server;
        o.port = port;
        o.brukernavn = QStringLiteral("faktura");
        o.tidsfrist = tidsfrist;
        QVERIFY(SkrivEpostOppsett(m_mappe->fil(QStringLiteral("oppsett.ini")), o));
    }

    // Counts the rows of utsendelse through a connection opened anew on each call, so it sees
    // whatever the last child run committed.
    int antallUtsendelser()
    {
        TData data;
        data.SetTablePaths(m_mappe->mappe);
        Sporring q(data.db());
        q.setSql(QStringLiteral("Select count(*) as n from utsendelse"));
        q.open();
        return static_cast<int>(q.asInt(QStringLiteral("n")));
    }

private slots:
    // The test certificates are made once; without them no test can start a server.
    void initTestCase()
    {
        m_sertifikater = std::make_unique<Testsertifikater>();
        QVERIFY(m_sertifikater->ok());
    }
    void cleanupTestCase() { m_sertifikater.reset(); }

    // Builds the fixture each test starts from: company details with a sender address and account
    // number, a customer with an e-mail address, and order 6 as invoice 1001 with a due date and
    // one line.
    void init()
    {
        m_mappe = std::make_unique<Fiksturmappe>();
        RKlientdata firma;
        firma.navn = QStringLiteral("Bøker & Blåbær AS");
        firma.adresse = QStringLiteral("Storgata 1");
        firma.poststed = QStringLiteral("0155 Oslo");
        firma.orgnr = QStringLiteral("974760673");
        firma.Email = QStringLiteral("post@blabaer.no");
        firma.kontonummer = QStringLiteral("86011117947");
        QVERIFY(SkrivKlientdata(m_mappe->fil(QStringLiteral("oppsett.ini")), firma));
        m_mappe->kunde(10001, QStringLiteral("Aune Bakeri"));
        m_mappe->kjor(QStringLiteral("update adresser set \"E-post\" = 'regnskap@aune.no' where Kontonr = 10001"));
        m_mappe->dokument({ 6, 1001, QStringLiteral("2026-12-01"), QVariant(), QVariant(), QVariant() });
        m_mappe->kjor(QStringLiteral("update ordre set forfall = '2026-12-15', Deresref = 'Per Aune', Kundeadresse = 'Gata 1', "
                                     "Kundepoststed = '7010 Trondheim' where ordrenr = 6"));
        m_mappe->kjor(QStringLiteral("insert into ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, Antall, Pris, Rabatt, Mva, "
                                     "Kostpris) values (6, 1, '100', 'Brød', 20000, 5000000, 0, 250000, 0)"));
        {
            // Organisation number and VAT registration are committed in one transaction; the
            // tables are then closed before any child run opens them.
            Transaksjon t(m_mappe->data.db());
            SkrivKundeOrgnr(m_mappe->data, 10001, QStringLiteral("923609016"));
            SkrivMvaRegistrert(m_mappe->data, true);
            t.commit();
        }
        m_mappe->data.CloseTables();
    }
    void cleanup() { m_mappe.reset(); }

    // Follows one full sending: the received message and its attachments, the PDF and EHF
    // contents, the record it leaves, a refused second sending and an allowed resend, and finally
    // that the password appears in no file.
    void sendesMedPdfOgEhf()
    {
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = passord;
        // The server accepts only this user and password, and the settings file holds no password,
        // so the run below must take it from the store.
        SmtpTjener tjener(*m_sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));
        settOppEpost(tjener.port());
        // The password is kept under the account it belongs to, port included.
        EpostOppsett o = LesEpostOppsett(m_mappe->fil(QStringLiteral("oppsett.ini")));
        QCOMPARE(Nokkelring::skriv(o.passordnokkel(), passord), Nokkelring::Utfall::Ok);

        const Resultat r = kjor({ QStringLiteral("--epost"), QStringLiteral("--faktura"), QStringLiteral("1001") });
        QCOMPARE(r.feil, QString());
        QCOMPARE(r.status, 0);
        // Only the start of the line is compared, since the line goes on past the recipient.
        QVERIFY2(r.ut.startsWith(QStringLiteral("Faktura 1001 ble sendt til regnskap@aune.no ")), qPrintable(r.ut));

        const QList<QJsonObject> mottatt = tjener.meldinger();
        QCOMPARE(mottatt.size(), 1);
        const QJsonObject m = mottatt.first();
        QCOMPARE(m.value(QLatin1String("mottakere")).toArray(), QJsonArray { QStringLiteral("regnskap@aune.no") });
        const QJsonObject hoder = m.value(QLatin1String("hoder")).toObject();
        QCOMPARE(hoder.value(QLatin1String("Subject")).toString(), QStringLiteral("Faktura 1001 fra Bøker & Blåbær AS"));
        QCOMPARE(hoder.value(QLatin1String("From")).toString(), QStringLiteral("Bøker & Blåbær AS <post@blabaer.no>"));
        QCOMPARE(m.value(QLatin1String("tekst")).toString(),
                 QStringLiteral("Hei,\n\nVedlagt følger faktura 1001 på kr 1.250,00.\nForfallsdato er 15.12.2026.\n\n"
                                "Med vennlig hilsen\nBøker & Blåbær AS\n"));
        const QJsonArray vedlegg = m.value(QLatin1String("vedlegg")).toArray();
        QCOMPARE(vedlegg.size(), 2);
        QCOMPARE(vedlegg.at(0).toObject().value(QLatin1String("filnavn")).toString(), QStringLiteral("Faktura-1001.pdf"));
        QCOMPARE(vedlegg.at(1).toObject().value(QLatin1String("filnavn")).toString(), QStringLiteral("Faktura-1001.xml"));

        // The PDF is the one --pdf writes on plain paper.
        const QString pdf = QDir::current().filePath(QStringLiteral("faktura.pdf"));
        // The comparison PDF comes from the --pdf command, run with the same hash seed as the
        // sending run.
        QCOMPARE(kjor({ QStringLiteral("--pdf"), pdf, QStringLiteral("--faktura"), QStringLiteral("1001"), QStringLiteral("--blankett"),
                        QStringLiteral("1") })
                     .status,
                 0);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray vedlagtPdf = QByteArray::fromBase64(vedlegg.at(0).toObject().value(QLatin1String("data")).toString().toLatin1());
        // Both PDFs go through PdfUtenTidspunkt before the comparison, so the two runs' timestamps
        // do not count as a difference.
        QCOMPARE(PdfUtenTidspunkt(vedlagtPdf), PdfUtenTidspunkt(f.readAll()));

        // The EHF file passes the official rules.
        const QString ehf = QDir::current().filePath(QStringLiteral("Faktura-1001.xml"));
        QFile x(ehf);
        QVERIFY(x.open(QIODevice::WriteOnly));
        x.write(QByteArray::fromBase64(vedlegg.at(1).toObject().value(QLatin1String("data")).toString().toLatin1()));
        x.close();
        // The validator path is fixed at build time. When the script is absent, the test fails
        // only if EhfValidatorenKreves says the validator is required; otherwise it only warns.
        const QString validator = QStringLiteral(KV_EHF_VALIDATOR);
        if (QFile::exists(validator)) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(QStringLiteral("bash"), { validator, ehf });
            // The validator may take up to ten minutes, and it passes only with exit code 0 and a
            // PASS report with no fatal errors.
            QVERIFY(p.waitForFinished(600000));
            const QString utdata = QString::fromUtf8(p.readAll());
            QVERIFY2(p.exitCode() == 0 && utdata.contains(QStringLiteral(": PASS (0 fatal")), qPrintable(utdata));
        } else {
            QVERIFY2(!EhfValidatorenKreves(), qPrintable(QStringLiteral("EHF-validatoren finnes ikke: ") + validator));
            qWarning("EHF-validatoren finnes ikke: %s ; EHF-filen kontrolleres ikke", qPrintable(validator));
        }

        // Recorded, and a second sending asks for --igjen.
        QCOMPARE(antallUtsendelser(), 1);
        // A second run without --igjen must fail with status 1 and send nothing, so the server
        // still holds one message.
        const Resultat igjen = kjor({ QStringLiteral("--epost"), QStringLiteral("--faktura"), QStringLiteral("1001") });
        QCOMPARE(igjen.status, 1);
        QVERIFY2(igjen.feil.contains(QStringLiteral("Bruk --igjen for å sende den på nytt.")), qPrintable(igjen.feil));
        QCOMPARE(tjener.meldinger().size(), 1);
        // --igjen allows the resend and --til replaces the customer's address, as the second
        // message's recipients show; the record count rises to two.
        const Resultat pANytt = kjor({ QStringLiteral("--epost"), QStringLiteral("--faktura"), QStringLiteral("1001"), QStringLiteral("--igjen"),
                                       QStringLiteral("--til"), QStringLiteral("bokforing@aune.no") });
        QCOMPARE(pANytt.feil, QString());
        QCOMPARE(tjener.meldinger().size(), 2);
        QCOMPARE(tjener.meldinger().at(1).value(QLatin1String("mottakere")).toArray(), QJsonArray { QStringLiteral("bokforing@aune.no") });
        QCOMPARE(antallUtsendelser(), 2);

        // The password is in no file of the data folder or of the settings.
        for (const QString& rot : { m_mappe->mappe, QDir::homePath() + QStringLiteral("/.config") }) {
            QDirIterator filer(rot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (filer.hasNext()) {
                QFile fil(filer.next());
                QVERIFY(fil.open(QIODevice::ReadOnly));
                const QByteArray innhold = fil.readAll();
                QVERIFY2(!innhold.contains(passord.toUtf8()), qPrintable(fil.fileName()));
            }
        }
    }

    // Each case names one way the sending can fail, with the expected start of the single error
    // line. Several messages name the server host, so the loopback address is part of them.
    void feilRegistrererIngenting_data()
    {
        QTest::addColumn<QString>("tilfelle");
        QTest::addColumn<QString>("melding");
        QTest::newRow("feil passord") << "passord"
                                      << "kornavik: E-postserveren 127.0.0.1 godtok ikke innloggingen. Sjekk brukernavnet og passordet.";
        QTest::newRow("ukjent server") << "vert" << "kornavik: Finner ikke e-postserveren «smtp.finnes-ikke.invalid».";
        QTest::newRow("sertifikat") << "sertifikat" << "kornavik: Sertifikatet til e-postserveren 127.0.0.1 kunne ikke bekreftes";
        QTest::newRow("tidsavbrudd") << "taus" << "kornavik: E-postserveren 127.0.0.1 svarte ikke innen 1 sekunder.";
        QTest::newRow("avvist mottaker") << "mottaker" << "kornavik: E-postserveren avviste mottakeren «regnskap@aune.no».";
        QTest::newRow("passordet mangler") << "uten-passord" << "kornavik: Passordet til e-postkontoen er ikke lagret i nøkkelringen.";
        QTest::newRow("ugyldig adresse") << "adresse" << "kornavik: «regnskap» er ingen gyldig e-postadresse.";
    }
    void feilRegistrererIngenting()
    {
        QFETCH(QString, tilfelle);
        QFETCH(QString, melding);
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = passord;
        // Only the certificate case runs a server whose certificate the program does not trust.
        valg.klarert = tilfelle != QLatin1String("sertifikat");
        if (tilfelle == QLatin1String("mottaker"))
            valg.avvisMottaker = QStringLiteral("regnskap@aune.no");
        SmtpTjener tjener(*m_sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));
        // A socket that listens but never answers; with the timeout set to 1 second, the program
        // stops waiting on it.
        QTcpServer taus;
        QVERIFY(taus.listen(QHostAddress::LocalHost));
        const int port = tilfelle == QLatin1String("taus") ? taus.serverPort() : tjener.port();
        // A name under .invalid can never be resolved, which gives the unknown-host case.
        settOppEpost(port, tilfelle == QLatin1String("taus") ? 1 : 10,
                     tilfelle == QLatin1String("vert") ? QStringLiteral("smtp.finnes-ikke.invalid") : QStringLiteral("127.0.0.1"));
        const EpostOppsett o = LesEpostOppsett(m_mappe->fil(QStringLiteral("oppsett.ini")));
        // The missing-password case deletes the stored secret, the wrong-password case stores a
        // different one, and every other case stores the right one.
        if (tilfelle == QLatin1String("uten-passord"))
            QCOMPARE(Nokkelring::slett(o.passordnokkel()), Nokkelring::Utfall::Ok);
        else
            QCOMPARE(Nokkelring::skriv(o.passordnokkel(), tilfelle == QLatin1String("passord") ? QStringLiteral("feil") : passord),
                     Nokkelring::Utfall::Ok);
        QStringList argumenter { QStringLiteral("--epost"), QStringLiteral("--faktura"), QStringLiteral("1001") };
        // A recipient without a domain, given through --til.
        if (tilfelle == QLatin1String("adresse"))
            argumenter << QStringLiteral("--til") << QStringLiteral("regnskap");

        // The silent server answers nothing, so the program must be run while this thread keeps
        // accepting its connection.
        QProcess p;
        // Unlike kjor, this removes only QT_QPA_PLATFORM. QTRY_VERIFY_WITH_TIMEOUT then polls the
        // process state for up to 60 seconds while the event loop runs.
        p.setWorkingDirectory(QDir::currentPath());
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        miljo.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(miljo);
        p.start(QStringLiteral(KV_PROGRAM), argumenter);
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 60000);
        const QString feil = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(feil.startsWith(melding), qPrintable(feil));
        // Exactly one newline, so the error is a single line.
        QCOMPARE(feil.count(QLatin1Char('\n')), 1);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        // Neither the server nor utsendelse may show anything after a failure.
        QCOMPARE(tjener.meldinger().size(), 0);
        QCOMPARE(antallUtsendelser(), 0);
    }
};

// QTEST_GUILESS_MAIN is enough here because the program under test runs in its own process.
QTEST_GUILESS_MAIN(TestEpostkommando)
#include "tst_epostkommando.moc"
