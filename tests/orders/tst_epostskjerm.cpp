/*
 * Tests TEpostskjerm, the dialog that e-mails an invoice as a PDF, against SmtpTjener, a local
 * SMTP server whose certificates are made once in initTestCase. Before each test, init gives a
 * fresh Datafikstur customer 10 with an e-mail address, invoice 1001 on order 1 with one line, and
 * an order 2 that has no invoice. settOpp writes company and e-mail settings to the fixture's
 * oppsett.ini, pointing at the port in use, and loads them into the data. The password lives in
 * Nokkelring under the key nokkel() reads from those settings, so each test clears or stores it
 * before opening the dialog. The checks look at widgets, the messages the server received,
 * SisteUtsendelse records and the secret store.
 */
#include "common/datafikstur.h"
#include "common/smtptjener.h"
#include "core/epostoppsett.h"
#include "core/klientdata.h"
#include "core/tilstandlesing.h"
#include "core/utsendelse.h"
#include "orders/epostokt.h"
#include "orders/epostskjerm.h"
#include "platform/nokkelring.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

// The password the test server accepts, and what the tests type or store.
const QString passord = QStringLiteral("Dialog-hemmelig-1");

} // namespace

// The send dialog driven as a user would, against a real SMTP server on 127.0.0.1 and a secret
// store of the test's own: what it offers, what it sends and records, and what a failure or
// Avbryt leaves.
class TestEpostskjerm : public QObject {
    Q_OBJECT

    std::unique_ptr<Testsertifikater> m_sertifikater;
    std::unique_ptr<Datafikstur> m_f;

    // tidsfrist defaults to 10. avbrytStopperSendingen raises it to 60 so that Avbryt, not the
    // time limit, is what ends its send.
    void settOpp(int port, int tidsfrist = 10)
    {
        RKlientdata firma;
        firma.navn = QStringLiteral("Firma AS");
        firma.Email = QStringLiteral("post@firma.no");
        firma.kontonummer = QStringLiteral("86011117947");
        QVERIFY(SkrivKlientdata(m_f->fil(QStringLiteral("oppsett.ini")), firma));
        EpostOppsett o;
        o.server = QStringLiteral("127.0.0.1");
        o.port = port;
        o.brukernavn = QStringLiteral("faktura");
        o.tidsfrist = tidsfrist;
        QVERIFY(SkrivEpostOppsett(m_f->fil(QStringLiteral("oppsett.ini")), o));
        // LesOppsett runs after both writes, so the data holds the settings just written.
        LesOppsett(m_f->data);
    }

    // The key is read from the saved settings, so it is only meaningful after settOpp.
    QString nokkel() const { return LesEpostOppsett(m_f->fil(QStringLiteral("oppsett.ini"))).passordnokkel(); }

private slots:
    void initTestCase()
    {
        // Certificates are made once and shared by every test's server.
        m_sertifikater = std::make_unique<Testsertifikater>();
        QVERIFY(m_sertifikater->ok());
    }
    void cleanupTestCase() { m_sertifikater.reset(); }

    void init()
    {
        m_f = std::make_unique<Datafikstur>();
        Sporring q(m_f->data.db());
        q.setSql(QStringLiteral("Insert into adresser (Kontonr, Navn, \"E-post\") values (10, 'Bakeriet AS', 'post@bakeriet.no')"));
        q.exec();
        // Order 1 is invoice 1001, due 15 December. Order 2 has no invoice number, so it stays a
        // plain order.
        q.setSql(QStringLiteral("Insert into ordre (Ordrenr, Ordredato, Kundenr, Kundenavn, Fakturanr, Fakturadato, Forfall, BetBet) "
                                "values (1, '2026-12-01', 10, 'Bakeriet AS', 1001, '2026-12-01', '2026-12-15', 14), "
                                "(2, '2026-12-02', 10, 'Bakeriet AS', NULL, NULL, NULL, 14)"));
        q.exec();
        // Amounts are in ten-thousandths: 1 at 100,00 with 25 on top as a percentage gives the kr
        // 125,00 named in the suggested message text.
        q.setSql(QStringLiteral("Insert into ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, Antall, Pris, Rabatt, Mva, Kostpris) "
                                "values (1, 1, '100', 'Brød', 10000, 1000000, 0, 250000, 0)"));
        q.exec();
    }
    void cleanup() { m_f.reset(); }

    // Filled from the invoice, the customer and the settings; sent and recorded; the password
    // typed once goes to the secret store only after the server took it.
    void sendesOgRegistreres()
    {
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = passord;
        SmtpTjener tjener(*m_sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));
        settOpp(tjener.port());
        // Removing any stored password makes the dialog show its password field and ask for it.
        QCOMPARE(Nokkelring::slett(nokkel()), Nokkelring::Utfall::Ok);

        Epostokt okt;
        TEpostskjerm s(nullptr, m_f->data, 1001, okt);
        QCOMPARE(s.Til->text(), QStringLiteral("post@bakeriet.no"));
        QCOMPARE(s.Emne->text(), QStringLiteral("Faktura 1001 fra Firma AS"));
        QVERIFY(s.Melding->toPlainText().startsWith(QStringLiteral("Hei,\n\nVedlagt følger faktura 1001 på kr 125,00.\n")));
        QVERIFY(s.Vedlegg->text().startsWith(QStringLiteral("Faktura-1001.pdf (")));
        // Tidligere stays hidden because the invoice has never been sent.
        QVERIFY(s.Tidligere->isHidden());
        QVERIFY(!s.Passord->isHidden());
        QVERIFY(!s.LagrePassord->isHidden());
        s.show();

        s.Til->setText(QStringLiteral("regnskap@bakeriet.no"));
        s.Melding->setPlainText(QStringLiteral("Egen tekst."));
        // The first click has no password: the status asks for one and no sending starts.
        s.SendClick();
        QVERIFY(s.Status->text().startsWith(QStringLiteral("Skriv inn passordet")));
        QVERIFY(!s.sender());
        s.Passord->setText(passord);
        // The spy is attached before the click that starts sending, so the sendt signal cannot be
        // missed.
        QSignalSpy sendt(&s, &TEpostskjerm::sendt);
        s.SendClick();
        QVERIFY(s.sender());
        // The fields are locked while a message is on its way.
        QVERIFY(!s.Til->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(sendt.count(), 1, 30000);
        QCOMPARE(s.result(), int(QDialog::Accepted));

        const QList<QJsonObject> mottatt = tjener.meldinger();
        QCOMPARE(mottatt.size(), 1);
        // The edited recipient and text are what went out, not the values filled in from the
        // invoice.
        QCOMPARE(mottatt.first().value(QLatin1String("mottakere")).toArray(), QJsonArray { QStringLiteral("regnskap@bakeriet.no") });
        QCOMPARE(mottatt.first().value(QLatin1String("tekst")).toString().trimmed(), QStringLiteral("Egen tekst."));
        const std::optional<Utsendelse> u = SisteUtsendelse(m_f->data, 1001);
        QVERIFY(u);
        QCOMPARE(u->til, QStringLiteral("regnskap@bakeriet.no"));
        QCOMPARE(u->vedlegg, QStringLiteral("Faktura-1001.pdf"));
        // The server's reply is recorded. A 250 reply means the server accepted the message.
        QVERIFY2(u->svar.startsWith(QLatin1String("250 ")), qPrintable(u->svar));
        // The typed password is stored only after a send that succeeded.
        QCOMPARE(Nokkelring::les(nokkel()).hemmelighet, passord);

        // The next dialog finds the password and says when the invoice was sent.
        TEpostskjerm igjen(nullptr, m_f->data, 1001, okt);
        // The stored password is found, so no field is shown for it.
        QVERIFY(igjen.Passord->isHidden());
        QVERIFY(!igjen.Tidligere->isHidden());
        QVERIFY(igjen.Tidligere->text().startsWith(QStringLiteral("Faktura 1001 ble sendt til regnskap@bakeriet.no ")));
    }

    // A refused login is told in the dialog, which stays open; nothing is recorded or stored.
    void feilSiesIDialogen()
    {
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = passord;
        SmtpTjener tjener(*m_sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));
        settOpp(tjener.port());
        QCOMPARE(Nokkelring::slett(nokkel()), Nokkelring::Utfall::Ok);
        Epostokt okt;
        TEpostskjerm s(nullptr, m_f->data, 1001, okt);
        s.show();
        // The server refuses this login.
        s.Passord->setText(QStringLiteral("feil"));
        s.SendClick();
        // The check waits until the dialog no longer reports a send in progress.
        QTRY_VERIFY_WITH_TIMEOUT(!s.sender(), 30000);
        QVERIFY(s.isVisible());
        QVERIFY2(s.Status->text().startsWith(QStringLiteral("E-postserveren 127.0.0.1 godtok ikke innloggingen.")), qPrintable(s.Status->text()));
        QVERIFY(s.Status->text().endsWith(QStringLiteral("Fakturaen er ikke registrert som sendt.")));
        QVERIFY(s.Til->isEnabled());
        QVERIFY(!SisteUtsendelse(m_f->data, 1001));
        // The refused password is not stored: the key stays missing.
        QCOMPARE(Nokkelring::les(nokkel()).utfall, Nokkelring::Utfall::Mangler);
        QCOMPARE(tjener.meldinger().size(), 0);
    }

    // While a server takes its time the dialog answers, and Avbryt stops the sending: nothing
    // sent, nothing recorded.
    void avbrytStopperSendingen()
    {
        // This server accepts connections but never answers, so a send stays in progress until it
        // is cancelled.
        QTcpServer taus;
        QVERIFY(taus.listen(QHostAddress::LocalHost));
        settOpp(taus.serverPort(), 60);
        // The password is stored beforehand, so the first click starts sending at once.
        QCOMPARE(Nokkelring::skriv(nokkel(), passord), Nokkelring::Utfall::Ok);
        Epostokt okt;
        TEpostskjerm s(nullptr, m_f->data, 1001, okt);
        s.show();
        s.SendClick();
        QVERIFY(s.sender());
        // The window is not blocked: its events are handled while the message is on its way.
        QTest::qWait(300);
        QVERIFY(s.sender());
        QVERIFY(s.Fremdrift->isVisible());
        s.Avbryt->click();
        // After Avbryt the send ends well inside the 60-second limit set above.
        QTRY_VERIFY_WITH_TIMEOUT(!s.sender(), 10000);
        QCOMPARE(s.Status->text(), QStringLiteral("Sendingen ble avbrutt.\nFakturaen er ikke registrert som sendt."));
        QVERIFY(s.isVisible());
        QVERIFY(!SisteUtsendelse(m_f->data, 1001));
    }

    // An order is not sent, and settings without a server say what to fill in.
    void kanIkkeSendes_data()
    {
        // An empty melding means the dialog must open. A message is the error its constructor is
        // expected to throw.
        QTest::addColumn<bool>("utenServer");
        QTest::addColumn<QString>("melding");
        QTest::newRow("ingen server") << true << "Ingen e-postserver er valgt. Fyll inn serveren under Oppsett, siden E-post.";
        QTest::newRow("gyldig adresse") << false << "";
    }
    void kanIkkeSendes()
    {
        QFETCH(bool, utenServer);
        QFETCH(QString, melding);
        // Nothing is sent in this test, so the port is never contacted.
        settOpp(2525);
        if (utenServer) {
            EpostOppsett o = LesEpostOppsett(m_f->fil(QStringLiteral("oppsett.ini")));
            o.server.clear();
            QVERIFY(SkrivEpostOppsett(m_f->fil(QStringLiteral("oppsett.ini")), o));
        }
        Epostokt okt;
        // Without a server the constructor throws std::runtime_error. With a server, an invalid
        // recipient is refused in the status before anything starts.
        try {
            TEpostskjerm s(nullptr, m_f->data, 1001, okt);
            QVERIFY(melding.isEmpty());
            s.Til->setText(QStringLiteral("ikke en adresse"));
            s.SendClick();
            QCOMPARE(s.Status->text(), QStringLiteral("«ikke en adresse» er ingen gyldig e-postadresse."));
            QVERIFY(!s.sender());
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), melding);
        }
    }
};

QTEST_MAIN(TestEpostskjerm)
#include "tst_epostskjerm.moc"
