/*
 * Drives the customer dialog through Kundekommandoer and checks how the organisation number is
 * accepted, stored, changed, cleared and dropped on deletion. The helper ny fills in a name and a
 * number, presses OK and returns the dialog's result, so a test gets either the new customer
 * number or nullopt. SkriptetSvar records each message and supplies queued answers, so a test
 * queues an answer only when it expects a message. Each test builds its own Registerfixtur, so the
 * register starts empty.
 */
#include "core/ehfdata.h"
#include "platform/meldinger.h"
#include "registers/kundekommandoer.h"
#include "registers/kunderegister.h"
#include "registers/kundeskjerm.h"
#include "registerfixtur.h"

#include <QLineEdit>
#include <QtTest>

using Meldinger::Ikon;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

// The customer's organisation number: typed in the customer dialog, optional, checked by its
// MOD11 digit, kept in a table of its own and gone with the customer.
class TestKundeorgnr : public QObject {
    Q_OBJECT

    static std::optional<int> ny(Registerfixtur& f, const QString& orgnr)
    {
        // The callback stands in for the user. It gets the dialog that Kundekommandoer shows and
        // returns that dialog's result; when the result is not accepted, ny gives nullopt.
        return Kundekommandoer::ny(nullptr, f.data, [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            k.navn->setText(QStringLiteral("Fiskeriet AS"));
            k.orgnr->setText(orgnr);
            // Button1Click is OK. When the check fails, the dialog stays open and its result is
            // not Accepted.
            k.Button1Click();
            return k.result();
        });
    }

private slots:
    void nyKunde_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<bool>("lagret");
        // Blanks alone count as no number. Outer blanks are trimmed but inner ones are kept, so "
        // 974 760 673 " reads back as "974 760 673". A wrong check digit, eight digits and a
        // letter all give the same check-digit message.
        QTest::addColumn<QString>("lest");
        QTest::newRow("uten") << "" << true << "";
        QTest::newRow("bare blanke") << "   " << true << "";
        QTest::newRow("gyldig") << "974760673" << true << "974760673";
        QTest::newRow("med mellomrom") << " 974 760 673 " << true << "974 760 673";
        QTest::newRow("feil kontrollsiffer") << "974760674" << false << "";
        QTest::newRow("for kort") << "97476067" << false << "";
        QTest::newRow("bokstaver") << "97476067A" << false << "";
    }
    void nyKunde()
    {
        QFETCH(QString, skrevet);
        QFETCH(bool, lagret);
        QFETCH(QString, lest);
        Registerfixtur f;
        SkriptetSvar svar;
        // A refusal shows one warning that needs one OK, so an answer is queued only then. A saved
        // customer must show no message at all.
        if (!lagret)
            svar.svar(Svar::Ok);
        const std::optional<int> resultat = ny(f, skrevet);
        QCOMPARE(resultat.has_value(), lagret);
        if (lagret) {
            QCOMPARE(LesKundeOrgnr(f.data, *resultat), lest);
            QVERIFY(svar.meldinger().isEmpty());
        } else {
            QCOMPARE(svar.meldinger().size(), 1);
            QCOMPARE(svar.meldinger().first().ikon, Ikon::Advarsel);
            // The message quotes the typed number trimmed.
            QCOMPARE(svar.meldinger().first().tekst,
                     QStringLiteral("Kan ikke lagre posteringen. Organisasjonsnummeret %1 har feil kontrollsiffer.")
                         .arg(skrevet.trimmed()));
        }
    }

    void endresOgFjernes()
    {
        Registerfixtur f;
        SkriptetSvar svar;
        // In an empty register the first proposal is 10001, and the rest of the test uses it
        // through *nr.
        const std::optional<int> nr = ny(f, QStringLiteral("974760673"));
        QCOMPARE(nr, std::optional<int>(10001));
        auto rediger = [&](const QString& orgnr) {
            return Kundekommandoer::rediger(nullptr, f.data, *nr, [&](QDialog& d) {
                auto& k = dynamic_cast<TKundeskjerm&>(d);
                // QCOMPARE returns from the enclosing function when it fails. It therefore sits in
                // a void lambda that runs at once, because the outer lambda must return an int.
                [&] { QCOMPARE(k.orgnr->text(), LesKundeOrgnr(f.data, *nr)); }();
                k.orgnr->setText(orgnr);
                k.Button1Click();
                return k.result();
            });
        };
        // Each edit returns the same customer number. Since the dialog first shows what is stored,
        // the second edit also checks that 987654325 was read back into the box.
        QCOMPARE(rediger(QStringLiteral("987654325")), nr);
        QCOMPARE(LesKundeOrgnr(f.data, *nr), QStringLiteral("987654325"));
        // An empty number clears the stored one instead of keeping the old value.
        QCOMPARE(rediger(QString()), nr);
        QCOMPARE(LesKundeOrgnr(f.data, *nr), QString());
    }

    // A customer number handed out again after a deletion starts without the old number.
    void slettetKundeTarNummeretMed()
    {
        Registerfixtur f;
        SkriptetSvar svar;
        const std::optional<int> nr = ny(f, QStringLiteral("974760673"));
        // Ja answers the delete confirmation, and slett gives 0 for a finished deletion.
        svar.svar(Svar::Ja);
        QCOMPARE(Kundekommandoer::slett(nullptr, f.data, *nr), std::optional<int>(0));
        QCOMPARE(LesKundeOrgnr(f.data, *nr), QString());
        // With the only customer gone, the proposal is 10001 again. The new customer reuses nr and
        // must read back no organisation number.
        QCOMPARE(ny(f, QString()), nr);
        QCOMPARE(LesKundeOrgnr(f.data, *nr), QString());
    }
};

QTEST_MAIN(TestKundeorgnr)
#include "tst_kundeorgnr.moc"
