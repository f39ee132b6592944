/*
 * Runs one reminder round end to end. A local SMTP server runs with its own certificates and
 * login, company and mail settings are written to oppsett.ini and read into the state, and two
 * customers each get one invoice. The dialogs of KjorPurring are driven through the hooks of
 * Purrekjoring and the scripted answers of Meldinger, so nothing waits for a user. The test then
 * checks the messages shown, the one mail received with its PDF attachment, the pages shown for
 * printing, and the reminders registered.
 */
#include "common/datafikstur.h"
#include "common/purredata.h"
#include "common/smtptjener.h"
#include "core/epostoppsett.h"
#include "core/klientdata.h"
#include "core/purring.h"
#include "core/tilstandlesing.h"
#include "platform/meldinger.h"
#include "platform/nokkelring.h"
#include "printing/purrekjoring.h"
#include "printing/tpurreskjerm.h"

#include <QJsonArray>
#include <QtTest>

using namespace Purredata;

// Reminders sent by e-mail to the customers that have an address, through a real SMTP server
// and a secret store of the test's own; the other letters are printed.
class TestEpostpurring : public QObject {
    Q_OBJECT

private slots:
    void kunderMedAdresseFarBrevetPaEpost()
    {
        // The server accepts only the login set in valg, so the user name and password stored
        // below must match it.
        Testsertifikater sertifikater;
        QVERIFY(sertifikater.ok());
        SmtpTjener::Valg valg;
        valg.bruker = QStringLiteral("faktura");
        valg.passord = QStringLiteral("purre-passord");
        SmtpTjener tjener(sertifikater, valg);
        QVERIFY2(tjener.startet(), qPrintable(tjener.feil()));

        Datafikstur f;
        RKlientdata firma;
        firma.navn = QStringLiteral("Firma AS");
        firma.Email = QStringLiteral("post@firma.no");
        firma.kontonummer = QStringLiteral("86011117947");
        QVERIFY(SkrivKlientdata(f.fil(QStringLiteral("oppsett.ini")), firma));
        EpostOppsett o;
        o.server = QStringLiteral("127.0.0.1");
        o.port = tjener.port();
        o.brukernavn = QStringLiteral("faktura");
        QVERIFY(SkrivEpostOppsett(f.fil(QStringLiteral("oppsett.ini")), o));
        // The password goes to the key ring under the key that the settings name; it is the same
        // password the server was given.
        QCOMPARE(Nokkelring::skriv(o.passordnokkel(), QStringLiteral("purre-passord")), Nokkelring::Utfall::Ok);
        // Read only after both writes to oppsett.ini, so the state holds the company and mail
        // settings that the run uses.
        LesOppsett(f.data);
        leggInnKunde(f.data, 10, QStringLiteral("Bakeriet AS"));
        leggInnKunde(f.data, 11, QStringLiteral("Uten Post AS"));
        Sporring q(f.data.db());
        // Only customer 10 gets an e-mail address, so exactly one of the two letters can go by
        // mail.
        q.setSql(QStringLiteral("Update adresser set \"E-post\" = 'regnskap@bakeriet.no' where Kontonr = 10"));
        q.exec();
        leggInnFaktura(f.data, { 1001, 10, QStringLiteral("Bakeriet AS"), 1000 * krone, QDate(2025, 4, 17), QDate(2025, 5, 1) });
        leggInnFaktura(f.data, { 1002, 11, QStringLiteral("Uten Post AS"), 500 * krone, QDate(2025, 4, 17), QDate(2025, 5, 1) });

        // The answers are used in order: register as sent, send by e-mail, then acknowledge the
        // list of what was sent.
        Meldinger::SkriptetSvar svar;
        svar.svar(Meldinger::Svar::Ja); // register as sent
        svar.svar(Meldinger::Svar::Ja); // send by e-mail
        svar.svar(Meldinger::Svar::Ok); // what was sent
        QStringList utskrevet;
        Purrekjoring kjoring;
        // Pages meant for printing are caught as dumps instead of opening a preview.
        kjoring.forhandsvis = [&](QWidget*, const Rapportsider& s) { utskrevet << sidedump(s); };
        // The reminder dialog is driven by pressing its send button, and the call then reports it
        // as accepted.
        kjoring.vis = [&](QDialog& d) {
            static_cast<TPurreskjerm&>(d).SendKnappClick();
            return int(QDialog::Accepted);
        };
        KjorPurring(nullptr, f.data, QDate(2025, 6, 25), kjoring);

        QCOMPARE(svar.meldinger().size(), 3);
        QCOMPARE(svar.meldinger().at(1).tekst,
                 QStringLiteral("1 av brevene kan sendes på e-post til kunder som har e-postadresse i kunderegisteret. "
                                "Vil du sende dem på e-post?\rSvarer du nei, vises alle for utskrift."));
        QCOMPARE(svar.meldinger().at(2).tekst, QStringLiteral("Sendt på e-post: Bakeriet AS (regnskap@bakeriet.no)."));
        const QList<QJsonObject> mottatt = tjener.meldinger();
        QCOMPARE(mottatt.size(), 1);
        // The one mail goes only to the stored address, with the company name in the subject.
        QCOMPARE(mottatt.first().value(QLatin1String("mottakere")).toArray(), QJsonArray { QStringLiteral("regnskap@bakeriet.no") });
        QCOMPARE(mottatt.first().value(QLatin1String("hoder")).toObject().value(QLatin1String("Subject")).toString(),
                 QStringLiteral("Purring fra Firma AS"));
        const QJsonObject vedlegg = mottatt.first().value(QLatin1String("vedlegg")).toArray().first().toObject();
        // The attachment is named after customer number 10, and its decoded data starts with the
        // PDF header.
        QCOMPARE(vedlegg.value(QLatin1String("filnavn")).toString(), QStringLiteral("Purring-10.pdf"));
        QVERIFY(QByteArray::fromBase64(vedlegg.value(QLatin1String("data")).toString().toLatin1()).startsWith("%PDF"));
        // The customer without an address gets the printed letter, and only that one.
        QCOMPARE(utskrevet.size(), 1);
        QVERIFY(utskrevet.first().contains(QStringLiteral("\"Uten Post AS\"")));
        QVERIFY(!utskrevet.first().contains(QStringLiteral("\"Bakeriet AS\"")));
        // Both invoices get a reminder registered, whether it was mailed or printed.
        QCOMPARE(LesPurringer(f.data, 1001).size(), 1);
        QCOMPARE(LesPurringer(f.data, 1002).size(), 1);
    }
};

QTEST_MAIN(TestEpostpurring)
#include "tst_epostpurring.moc"
