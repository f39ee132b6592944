/*
 * Checks SendEpost end to end against SmtpTjener, a local test server started for each case with
 * certificates from Testsertifikater. A full message with Norwegian text and two attachments must
 * arrive unchanged over STARTTLS, over TLS and without encryption. Each way of failing must give
 * its SmtpFeil code and a Norwegian message, with nothing delivered. A bare QTcpServer stands in
 * for a server that never answers and a closed port for one that refuses, and KodetHode is checked
 * for header encoding. The client settings come from server(), which points at the test server's
 * port with the same login the server is given.
 */
#include "common/smtptjener.h"
#include "platform/smtpsending.h"

#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Messages sent through a real SMTP server on 127.0.0.1 (aiosmtpd) with STARTTLS, TLS and
// without, with a login; each way it can fail gives its own Norwegian message and nothing
// arrives.
class TestSmtpSending : public QObject {
    Q_OBJECT

    std::unique_ptr<Testsertifikater> m_sertifikater;

    // A message built to exercise the encodings: a subject long enough to need several encoded
    // words, a body line longer than quoted-printable allows, and one binary and one XML
    // attachment.
    static Epostmelding melding()
    {
        Epostmelding m;
        m.avsendernavn = QStringLiteral("Bøker & Blåbær AS");
        m.avsenderadresse = QStringLiteral("post@blabaer.no");
        m.til = QStringLiteral("kunde@example.no");
        m.emne = QStringLiteral("Faktura 1041 fra Bøker & Blåbær AS – med et langt emne som må deles over flere kodede ord i hodet");
        m.tekst = QStringLiteral("Hei,\n\nvedlagt er faktura 1041 på kr 1.250,00 med forfall 31.12.2026.\nLinje med æøå og en svært lang linje "
                                 "som går langt forbi de syttiseks tegnene en linje i quoted-printable kan ha uten å brytes.\n");
        QByteArray pdf("%PDF-1.4\n");
        // Cycles through every byte value from 0 to 255, NUL, CR and LF included, so the
        // attachment only comes back equal if it travels binary-safe.
        for (int i = 0; i < 5000; ++i)
            pdf += char(i % 256);
        m.vedlegg << Epostvedlegg { QStringLiteral("Faktura-1041.pdf"), "application/pdf", pdf }
                  << Epostvedlegg { QStringLiteral("Faktura-1041.xml"), "application/xml", "<Invoice>æ</Invoice>\n" };
        return m;
    }

    // Client settings for a local SmtpTjener: its port, the given security, the login the server
    // is usually set up with, and a 10-second time limit.
    SmtpServer server(const SmtpTjener& tjener, SmtpSikkerhet sikkerhet) const
    {
        SmtpServer s;
        s.vert = QStringLiteral("127.0.0.1");
        s.port = tjener.port();
        s.sikkerhet = sikkerhet;
        s.brukernavn = QStringLiteral("faktura");
        s.passord = QStringLiteral("hemmelig-æ1");
        s.tidsfristSekunder = 10;
        return s;
    }

private slots:
    void initTestCase()
    {
        // The certificates are made once for the whole run and released in cleanupTestCase.
        m_sertifikater = std::make_unique<Testsertifikater>();
        QVERIFY2(m_sertifikater->ok(), "the openssl tool must make the test certificates");
    }
    void cleanupTestCase() { m_sertifikater.reset(); }

    void meldingenKommerFram_data()
    {
        QTest::addColumn<QString>("tjenerSikkerhet");
        // The SmtpSikkerhet value is stored as an int and cast back when the row runs.
        QTest::addColumn<int>("sikkerhet");
        QTest::addColumn<bool>("innlogging");
        QTest::newRow("STARTTLS med innlogging") << "starttls" << int(SmtpSikkerhet::StartTls) << true;
        QTest::newRow("TLS med innlogging") << "tls" << int(SmtpSikkerhet::Tls) << true;
        QTest::newRow("ukryptert uten innlogging") << "ingen" << int(SmtpSikkerhet::Ingen) << false;
    }
    void meldingenKommerFram()
    {
        QFETCH(QString, tjenerSikkerhet);
        QFETCH(int, sikkerhet);
        QFETCH(bool, innlogging);
        SmtpTjener::Valg valg;
        valg.sikkerhet = tjenerSikkerhet;
        if (innlogging) {
            valg.bruker = QStringLiteral("faktura");
            valg.passord = QStringLiteral("hemmelig-æ1");
        }
        SmtpTjener tjener(*m_sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));
        SmtpServer s = server(tjener, SmtpSikkerhet(sikkerhet));
        // With an empty user name the client sends without logging in, and the server then records
        // no user.
        if (!innlogging)
            s.brukernavn.clear();
        const Epostmelding m = melding();
        qint64 sistSendt = 0;
        // No cancel flag is given; the progress callback keeps the last count of bytes sent.
        const SmtpResultat r = SendEpost(s, m, nullptr, [&](qint64 sendt, qint64) { sistSendt = sendt; });
        QVERIFY2(r.ok(), qPrintable(r.melding));
        // The server's reply to the finished message, which it numbers from 1.
        QVERIFY2(r.svar.startsWith(QLatin1String("250 2.0.0 Tatt imot som melding 1")), qPrintable(r.svar));
        // The attachment alone is 5009 bytes, so progress must have gone past it.
        QVERIFY(sistSendt > 5000);

        const QList<QJsonObject> mottatt = tjener.meldinger();
        // Exactly one message arrived.
        QCOMPARE(mottatt.size(), 1);
        const QJsonObject o = mottatt.first();
        QCOMPARE(o.value(QLatin1String("avsender")).toString(), m.avsenderadresse);
        QCOMPARE(o.value(QLatin1String("mottakere")).toArray(), QJsonArray { m.til });
        QCOMPARE(o.value(QLatin1String("bruker")).toString(), innlogging ? QStringLiteral("faktura") : QString());
        const QJsonObject hoder = o.value(QLatin1String("hoder")).toObject();
        QCOMPARE(hoder.value(QLatin1String("Subject")).toString(), m.emne);
        QCOMPARE(hoder.value(QLatin1String("From")).toString(), QStringLiteral("Bøker & Blåbær AS <post@blabaer.no>"));
        QCOMPARE(hoder.value(QLatin1String("To")).toString(), QStringLiteral("kunde@example.no"));
        QVERIFY(hoder.value(QLatin1String("Message-ID")).toString().endsWith(QLatin1String("@blabaer.no>")));
        QVERIFY(!hoder.value(QLatin1String("Date")).toString().isEmpty());
        // Either capitalisation of the MIME-Version header is accepted.
        QVERIFY(!hoder.value(QLatin1String("MIME-Version")).toString().isEmpty()
                || !hoder.value(QLatin1String("Mime-Version")).toString().isEmpty());
        // The decoded body must equal the original exactly, long line and Norwegian letters
        // included.
        QCOMPARE(o.value(QLatin1String("tekst")).toString(), m.tekst);
        const QJsonArray vedlegg = o.value(QLatin1String("vedlegg")).toArray();
        QCOMPARE(vedlegg.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QJsonObject v = vedlegg.at(i).toObject();
            QCOMPARE(v.value(QLatin1String("filnavn")).toString(), m.vedlegg.at(i).filnavn);
            QCOMPARE(v.value(QLatin1String("type")).toString().toLatin1(), m.vedlegg.at(i).mimetype);
            // Attachment contents come back base64-encoded in the JSON and must decode to the
            // original bytes.
            QCOMPARE(QByteArray::fromBase64(v.value(QLatin1String("data")).toString().toLatin1()), m.vedlegg.at(i).innhold);
        }
        // The password went over the wire only inside TLS, or not at all.
        QVERIFY(!tjener.raMelding(1).contains("hemmelig"));
    }

    void feilGirMeldingOgIngentingSendes_data()
    {
        QTest::addColumn<QString>("tilfelle");
        QTest::addColumn<int>("feil");
        QTest::addColumn<QString>("begynnelse");
        // Each row names a case that the test turns into one change to the server or client
        // settings.
        QTest::newRow("feil passord") << "passord" << int(SmtpFeil::Innlogging)
                                      << "E-postserveren 127.0.0.1 godtok ikke innloggingen. Sjekk brukernavnet og passordet.";
        QTest::newRow("ukjent server") << "vert" << int(SmtpFeil::UkjentVert)
                                       << "Finner ikke e-postserveren «smtp.finnes-ikke.invalid». Sjekk navnet på serveren";
        QTest::newRow("sertifikat ingen stoler på") << "sertifikat" << int(SmtpFeil::Sertifikat)
                                                    << "Sertifikatet til e-postserveren 127.0.0.1 kunne ikke bekreftes";
        QTest::newRow("avvist mottaker") << "mottaker" << int(SmtpFeil::Mottaker)
                                         << "E-postserveren avviste mottakeren «kunde@example.no». Sjekk e-postadressen. "
                                            "Serveren svarte: «550 5.1.1 Ukjent mottaker».";
        QTest::newRow("STARTTLS finnes ikke") << "uten-tls" << int(SmtpFeil::Kryptering)
                                              << "E-postserveren 127.0.0.1 tilbyr ikke STARTTLS.";
        QTest::newRow("avbrutt") << "avbrutt" << int(SmtpFeil::Avbrutt) << "Sendingen ble avbrutt.";
    }
    void feilGirMeldingOgIngentingSendes()
    {
        QFETCH(QString, tilfelle);
        QFETCH(int, feil);
        QFETCH(QString, begynnelse);
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = QStringLiteral("hemmelig-æ1");
        // Only the sertifikat case gives the server a certificate the client does not trust.
        valg.klarert = tilfelle != QLatin1String("sertifikat");
        if (tilfelle == QLatin1String("mottaker"))
            valg.avvisMottaker = QStringLiteral("kunde@example.no");
        // The server offers no encryption and no login while the client still asks for STARTTLS,
        // so sending must stop with a Kryptering error.
        if (tilfelle == QLatin1String("uten-tls")) {
            valg.sikkerhet = QStringLiteral("ingen");
            valg.bruker.clear();
        }
        SmtpTjener tjener(*m_sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));
        SmtpServer s = server(tjener, SmtpSikkerhet::StartTls);
        if (tilfelle == QLatin1String("passord"))
            s.passord = QStringLiteral("feil");
        if (tilfelle == QLatin1String("vert"))
            s.vert = QStringLiteral("smtp.finnes-ikke.invalid");
        // The flag is already set before sending starts, so the send is cancelled at once.
        const std::atomic_bool avbryt(tilfelle == QLatin1String("avbrutt"));
        const SmtpResultat r = SendEpost(s, melding(), &avbryt);
        QCOMPARE(int(r.feil), feil);
        // Only the start is compared, since the full message may go on with more detail.
        QVERIFY2(r.melding.startsWith(begynnelse), qPrintable(r.melding));
        // In every case the server has received no message.
        QCOMPARE(tjener.meldinger().size(), 0);
    }

    // A server that takes the connection and then says nothing: the sending gives up after its
    // time limit instead of waiting for ever.
    void tausServerGirTidsavbrudd()
    {
        QTcpServer taus;
        QVERIFY(taus.listen(QHostAddress::LocalHost));
        SmtpServer s;
        s.vert = QStringLiteral("127.0.0.1");
        s.port = taus.serverPort();
        // A one-second limit keeps the wait short and appears in the expected message.
        s.tidsfristSekunder = 1;
        SmtpResultat r;
        std::atomic_bool ferdig(false);
        // SendEpost blocks, so it runs on its own thread while QTRY_VERIFY_WITH_TIMEOUT keeps the
        // main event loop turning for up to 15 seconds.
        std::thread t([&] {
            r = SendEpost(s, melding());
            ferdig = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ferdig.load(), 15000);
        t.join();
        // A timeout, with a message naming the host and the limit in seconds.
        QCOMPARE(r.feil, SmtpFeil::Tidsavbrudd);
        QCOMPARE(r.melding, QStringLiteral("E-postserveren 127.0.0.1 svarte ikke innen 1 sekunder. Sjekk serveren og porten, "
                                           "eller prøv igjen senere."));
    }

    void ingenSomSvarerPaPorten()
    {
        QTcpServer ledig;
        QVERIFY(ledig.listen(QHostAddress::LocalHost));
        const quint16 port = ledig.serverPort();
        // Listening and then closing again yields a local port with nothing listening, so the
        // connection is refused.
        ledig.close();
        SmtpServer s;
        s.vert = QStringLiteral("127.0.0.1");
        s.port = port;
        const SmtpResultat r = SendEpost(s, melding());
        QCOMPARE(r.feil, SmtpFeil::Tilkobling);
        // The message names both the host and the port.
        QCOMPARE(r.melding, QStringLiteral("Får ikke kontakt med e-postserveren 127.0.0.1 på port %1. Sjekk serveren og porten.").arg(port));
    }

    void kodetHode_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QByteArray>("ventet");
        QTest::newRow("ren ASCII") << "Faktura 1041 fra Firma AS" << QByteArray("Faktura 1041 fra Firma AS");
        // Text with non-ASCII letters becomes a UTF-8 base64 encoded word, while pure ASCII passes
        // through as it is.
        QTest::newRow("norske bokstaver") << "Blåbær" << QByteArray("=?UTF-8?B?QmzDpWLDpnI=?=");
    }
    void kodetHode()
    {
        QFETCH(QString, tekst);
        QFETCH(QByteArray, ventet);
        QCOMPARE(KodetHode(tekst), ventet);
        // Every encoded word stays within the 75 characters mail allows.
        for (const QByteArray& ord : KodetHode(QString(200, QChar(0x00e6))).split('\n'))
            QVERIFY(ord.trimmed().size() <= 75);
    }
};

QTEST_MAIN(TestSmtpSending)
#include "tst_smtpsending.moc"
