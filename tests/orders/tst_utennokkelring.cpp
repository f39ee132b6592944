/*
 * Checks the mail dialog on a machine where Nokkelring finds no keyring. A local SMTP server is
 * started with test certificates and a username and password. The firm and mail settings are
 * written to one ini file in a Datafikstur, loaded, and an invoiced order 1001 is inserted.
 * TEpostskjerm must then show the password field, hide the save option and explain why. After a
 * send, the password lives in the Epostokt, and a second dialog that shares it no longer asks for
 * the password.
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
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// A machine without a secret store (no D-Bus session here): the send dialog asks for the
// password, says why it cannot keep it, and remembers it for the rest of the session only.
class TestUtenNokkelring : public QObject {
    Q_OBJECT

private slots:
    // initTestCase runs before the test function, so every keyring lookup in this process sees no
    // session bus.
    void initTestCase() { qunsetenv("DBUS_SESSION_BUS_ADDRESS"); }

    void passordetHuskesIOkten()
    {
        // The lookup reports IngenNokkelring instead of a failure or an empty password.
        QCOMPARE(Nokkelring::les(QStringLiteral("smtp:x@y:587")).utfall, Nokkelring::Utfall::IngenNokkelring);
        Testsertifikater sertifikater;
        QVERIFY(sertifikater.ok());
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = QStringLiteral("okt-passord");
        SmtpTjener tjener(sertifikater, valg);
        // On a startup failure, tjener.feil() becomes the test message.
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));

        Datafikstur f;
        RKlientdata firma;
        firma.navn = QStringLiteral("Firma AS");
        firma.Email = QStringLiteral("post@firma.no");
        QVERIFY(SkrivKlientdata(f.fil(QStringLiteral("oppsett.ini")), firma));
        EpostOppsett o;
        o.server = QStringLiteral("127.0.0.1");
        o.port = tjener.port();
        o.brukernavn = QStringLiteral("faktura");
        QVERIFY(SkrivEpostOppsett(f.fil(QStringLiteral("oppsett.ini")), o));
        // Both settings blocks go into the same ini file, and LesOppsett loads them into f.data
        // after both writes.
        LesOppsett(f.data);
        Sporring q(f.data.db());
        q.setSql(QStringLiteral("Insert into ordre (Ordrenr, Ordredato, Kundenr, Kundenavn, Fakturanr, Fakturadato, BetBet) "
                                "values (1, '2026-12-01', 10, 'Bakeriet AS', 1001, '2026-12-01', 14)"));
        q.exec();

        // The session outlives the first dialog, which is destroyed at the end of the inner block,
        // so only what okt kept is visible afterwards.
        Epostokt okt;
        {
            TEpostskjerm s(nullptr, f.data, 1001, okt);
            QVERIFY(!s.Passord->isHidden());
            QVERIFY(s.LagrePassord->isHidden());
            QVERIFY2(s.Passordforklaring->text().startsWith(QStringLiteral("Finner ingen nøkkelring på denne maskinen")),
                     qPrintable(s.Passordforklaring->text()));
            QVERIFY(s.Passordforklaring->text().endsWith(
                QStringLiteral("Passordet huskes til programmet lukkes, og du blir spurt igjen neste gang.")));
            s.Til->setText(QStringLiteral("kunde@example.no"));
            s.Passord->setText(QStringLiteral("okt-passord"));
            QSignalSpy sendt(&s, &TEpostskjerm::sendt);
            s.SendClick();
            // Sending runs asynchronously over TLS, so the spy is polled for up to 30 seconds for
            // the sendt signal.
            QTRY_COMPARE_WITH_TIMEOUT(sendt.count(), 1, 30000);
        }
        // The password is stored under the mail settings' own key, passordnokkel().
        QCOMPARE(okt.passord(o.passordnokkel()), QStringLiteral("okt-passord"));
        TEpostskjerm igjen(nullptr, f.data, 1001, okt);
        QVERIFY(igjen.Passord->isHidden());
        // The server received exactly the one message that was sent.
        QCOMPARE(tjener.meldinger().size(), 1);
    }
};

QTEST_MAIN(TestUtenNokkelring)
#include "tst_utennokkelring.moc"
