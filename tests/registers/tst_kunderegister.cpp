/*
 * Tests the customer register: the rule for the next number, the checks and storage of the
 * customer dialog through Kundekommandoer::ny and rediger, deletion blocked by existing documents,
 * and the search dialog with its list and buttons. A dialog is either driven by a callback that
 * gets each shown dialog and returns its result, or built directly so its controls can be
 * inspected. SkriptetSvar records each message with its title, text, icon, buttons and default,
 * and gives back queued answers. Each test starts from its own Registerfixtur, filled through
 * kunde and ordre and counted with tall.
 */
#include "platform/meldinger.h"
#include "platform/tekstboks.h"
#include "platform/tnumedit.h"
#include "registers/kontohentskjerm.h"
#include "registers/kundekommandoer.h"
#include "registers/kunderegister.h"
#include "registers/kundeskjerm.h"
#include "registerfixtur.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using Meldinger::Ikon;
using Meldinger::Knapper;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// Column 1 of the list holds the customer number. The order of rows here is what the search tests
// compare against.
QList<int> kontonumre(const QTreeWidget* liste)
{
    QList<int> nummer;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        nummer << liste->topLevelItem(i)->text(1).toInt();
    return nummer;
}

// The \r is the line break inside the message, and the trailing blank is part of the expected
// text.
const QString opptattTekst = QStringLiteral(
    "Kan ikke lagre posteringen. Det finnes en annen kunde med samme nummer.\r"
    "Vil du at programmet skal finne neste ledige kontonummer? ");

} // namespace

// Customers: the number rule, the checks of the customer dialog, deletion and the search.
class TestKunderegister : public QObject {
    Q_OBJECT

private slots:
    void nesteKontonr_data()
    {
        QTest::addColumn<QList<int>>("finnes");
        QTest::addColumn<int>("forventet");
        // An empty register and one holding only 17 both give 10001. 9999 gives 10000, and 49999
        // gives 50000, one above the customer range. With 10001, 10450 and 10002 the answer
        // follows the highest number, 10451, not the order of insertion.
        QTest::newRow("tomt register") << QList<int>{} << 10001;
        QTest::newRow("under omradet") << QList<int>{ 17 } << 10001;
        QTest::newRow("9999 gir 10000") << QList<int>{ 9999 } << 10000;
        QTest::newRow("10450") << QList<int>{ 10001, 10450, 10002 } << 10451;
        QTest::newRow("49999") << QList<int>{ 49999 } << 50000;
    }

    void nesteKontonr()
    {
        QFETCH(QList<int>, finnes);
        QFETCH(int, forventet);
        Registerfixtur f;
        for (int nr : finnes)
            f.kunde(nr, QStringLiteral("Kunde %1").arg(nr));
        // FinnNesteKontonr reads the stored customers directly, so no dialog is involved.
        QCOMPARE(FinnNesteKontonr(f.data), forventet);
    }

    void nyKundeFarForeslattNummerOgLagres()
    {
        Registerfixtur f;
        const auto resultat = Kundekommandoer::ny(nullptr, f.data, [](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            [&] {
                // A new-customer dialog labels the number "Kundenr:" with a colon. A dialog built
                // without NyKunde shows "Kundenr." instead, as dialogensKontroller checks.
                QCOMPARE(k.Label1->text(), QStringLiteral("Kundenr:"));
                // The proposal appears both in the box and in nestenummer. The box stays enabled
                // so it can be overwritten.
                QCOMPARE(k.kontonr->value(), 10001.0);
                QCOMPARE(k.nestenummer, 10001);
                QVERIFY(k.nykunde);
                QVERIFY(k.kontonr->isEnabled());
            }();
            k.navn->setText(QStringLiteral("  Ola Nordmann  "));
            k.adresse->setText(QStringLiteral(" Storgata 1 "));
            k.Adresse2->setText(QStringLiteral("Bakgården"));
            k.poststed->setText(QStringLiteral("0150 Oslo"));
            k.Telefon->setText(QStringLiteral("22 00 00 00"));
            k.Telefaks->setText(QStringLiteral("22 00 00 01"));
            k.epost->setText(QStringLiteral("ola@eksempel.no"));
            k.BetBet->setText(QStringLiteral("14"));
            k.Button1Click();
            return k.result();
        });
        // The result is the number that was stored, here the untouched proposal 10001.
        QCOMPARE(resultat, std::optional<int>(10001));
        const auto kunde = LesKunde(f.data, 10001);
        QVERIFY(kunde);
        // Only the name loses its outer blanks. The address is stored with its blanks as typed.
        QCOMPARE(kunde->navn, QStringLiteral("Ola Nordmann"));
        QCOMPARE(kunde->adresse, QStringLiteral(" Storgata 1 "));
        QCOMPARE(kunde->adresse2, QStringLiteral("Bakgården"));
        QCOMPARE(kunde->poststed, QStringLiteral("0150 Oslo"));
        QCOMPARE(kunde->telefon, QStringLiteral("22 00 00 00"));
        QCOMPARE(kunde->telefaks, QStringLiteral("22 00 00 01"));
        QCOMPARE(kunde->epost, QStringLiteral("ola@eksempel.no"));
        // The text "14" in BetBet is stored as the integer 14.
        QCOMPARE(kunde->betbet, 14);
        // The table's current record, the customer just stored, has Inaktiv left null.
        QVERIFY(f.data.Adresser.isNull(QStringLiteral("Inaktiv")));
    }

    // A new customer starts with the payment terms of the setup (14 days until it says
    // otherwise), from the main window and from the order editor alike; an edited one keeps its own.
    void nyKundeFarBetalingsfristenFraOppsettet_data()
    {
        QTest::addColumn<int>("oppsett");
        QTest::newRow("standard") << -1;
        QTest::newRow("30 dager") << 30;
        QTest::newRow("kontant") << 0;
    }
    void nyKundeFarBetalingsfristenFraOppsettet()
    {
        QFETCH(int, oppsett);
        Registerfixtur f;
        // -1 leaves the setup untouched, and the expected default is then 14. A setup of 0 checks
        // that a zero term is used rather than replaced by the default.
        const int ventet = oppsett < 0 ? 14 : oppsett;
        if (oppsett >= 0)
            f.data.tilstand().Rklientdata.betalingsfrist = oppsett;
        // -1 is never an expected value, so a callback that did not run fails the comparison.
        double vist = -1;
        const auto resultat = Kundekommandoer::ny(nullptr, f.data, [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            vist = k.BetBet->value();
            k.navn->setText(QStringLiteral("Ny kunde"));
            k.Button1Click();
            return k.result();
        });
        QCOMPARE(vist, double(ventet));
        // The term shown in the box is also the one stored.
        QCOMPARE(LesKunde(f.data, *resultat)->betbet, ventet);

        // The order editor's quick-create shows the same dialog, set up the same way.
        TKundeskjerm hurtig(f.data, TKundeskjerm::NyKunde { 10005, false });
        QCOMPARE(hurtig.BetBet->value(), double(ventet));
        QCOMPARE(hurtig.kontonr->value(), 10005.0);
        QCOMPARE(hurtig.nestenummer, 10005);
        QVERIFY(hurtig.nykunde);
    }

    // What reaches the boxes is stored on one line with every character whole, and a payment
    // term the box cannot take stops OK instead of storing the old one.
    void innlimtTekstOgUgyldigTallLagresIkkeForvansket()
    {
        Registerfixtur f;
        Meldinger::SkriptetSvar svar;
        // One Ok is queued for the single "Ugyldig beløp." message.
        svar.svar(Meldinger::Svar::Ok);
        const QString emoji = QStringLiteral("\U0001F600");
        const auto resultat = Kundekommandoer::ny(nullptr, f.data, [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            // In the expected name, line breaks and the tab become single blanks and the escape
            // character is gone. The 40 x's and the emoji stay whole; the emoji takes two UTF-16
            // units. "Ola Nordmann AS " plus 40 x's plus the emoji makes 58 units, within the name
            // limit of 60 that dialogensKontroller checks.
            k.navn->setText(QStringLiteral("Ola\nNordmann\tAS\x1b ") + QString(40, QLatin1Char('x')) + emoji);
            k.adresse->setText(QStringLiteral("Storgata 1\r\n0150 Oslo"));
            // 1e309 is beyond the range of a double. The amount check refuses it, and the box
            // keeps the text for correction.
            k.BetBet->setText(QStringLiteral("1e309"));
            k.Button1Click();
            [&] {
                QCOMPARE(k.result(), int(QDialog::Rejected));
                QCOMPARE(svar.meldinger().size(), 1);
                QCOMPARE(svar.meldinger().front().tekst, QStringLiteral("Ugyldig beløp."));
                QCOMPARE(k.BetBet->text(), QStringLiteral("1e309"));
            }();
            k.BetBet->setText(QStringLiteral("14"));
            k.Button1Click();
            return k.result();
        });
        // The first refused OK stored nothing, so the proposal 10001 is still free and is used.
        QCOMPARE(resultat, std::optional<int>(10001));
        const auto kunde = LesKunde(f.data, 10001);
        QCOMPARE(kunde->navn, QStringLiteral("Ola Nordmann AS ") + QString(40, QLatin1Char('x')) + emoji);
        // CR LF inside the address becomes one blank.
        QCOMPARE(kunde->adresse, QStringLiteral("Storgata 1 0150 Oslo"));
        QCOMPARE(kunde->betbet, 14);
    }

    // A fraction typed into the number is refused: the box never shows one number and stores
    // another.
    void brokINummeretAvvises()
    {
        Registerfixtur f;
        SkriptetSvar svar;
        svar.svar(Svar::Ok);
        const auto resultat = Kundekommandoer::ny(nullptr, f.data, [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            k.navn->setText(QStringLiteral("Ny"));
            // A comma decimal is a fraction. It is refused with "Ugyldig tall." and left in the
            // box.
            k.kontonr->setText(QStringLiteral("10002,5"));
            k.Button1Click();
            [&] {
                QCOMPARE(k.result(), int(QDialog::Rejected));
                QCOMPARE(svar.meldinger().size(), 1);
                QCOMPARE(svar.meldinger().front().tittel, QStringLiteral("Feil"));
                QCOMPARE(svar.meldinger().front().tekst, QStringLiteral("Ugyldig tall."));
                QCOMPARE(k.kontonr->text(), QStringLiteral("10002,5"));
            }();
            k.kontonr->setText(QStringLiteral("10002"));
            k.Button1Click();
            return k.result();
        });
        // After the correction the customer is stored under the typed 10002, not under the
        // proposal 10001.
        QCOMPARE(resultat, std::optional<int>(10002));
        const auto kunde = LesKunde(f.data, 10002);
        QVERIFY(kunde);
        QCOMPARE(kunde->navn, QStringLiteral("Ny"));
    }

    void avbruttNyKundeLagrerIngenting()
    {
        Registerfixtur f;
        const auto resultat = Kundekommandoer::ny(nullptr, f.data, [](QDialog& d) {
            // Rejecting without any input must give nullopt and leave adresser empty.
            d.reject();
            return d.result();
        });
        QCOMPARE(resultat, std::nullopt);
        QCOMPARE(f.tall(QStringLiteral("select count(*) as n from adresser")), 0);
    }

    void nummerUtenforOmradet_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<bool>("godtatt");
        // An empty row keeps the proposal, which is 50000 here because 49999 is taken. 9999, 50000
        // and -10001 lie outside 10000–49999, while 10000, 12345 and a free 30000 are accepted.
        QTest::newRow("foreslatt 50000") << QString() << false;
        QTest::newRow("9999") << QStringLiteral("9999") << false;
        QTest::newRow("50000") << QStringLiteral("50000") << false;
        QTest::newRow("-10001") << QStringLiteral("-10001") << false;
        QTest::newRow("10000") << QStringLiteral("10000") << true;
        QTest::newRow("12345") << QStringLiteral("12345") << true;
        QTest::newRow("ledig midt i") << QStringLiteral("30000") << true;
    }

    // With 49999 taken the proposal is 50000, which OK refuses until a free number in range
    // is typed.
    void nummerUtenforOmradet()
    {
        QFETCH(QString, skrevet);
        QFETCH(bool, godtatt);
        Registerfixtur f;
        f.kunde(49999, QStringLiteral("Siste"));
        SkriptetSvar svar;
        // Only a refused number produces the one range warning, so only then is an Ok queued.
        if (!godtatt)
            svar.svar(Svar::Ok);
        std::optional<int> resultat = Kundekommandoer::ny(nullptr, f.data, [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            k.navn->setText(QStringLiteral("Ny"));
            if (!skrevet.isEmpty())
                k.kontonr->setText(skrevet);
            k.Button1Click();
            // A refused number leaves the dialog open with the name kept. Typing 20000 must then
            // pass on the second OK.
            if (k.result() != QDialog::Accepted) {
                // Still open with everything kept; a free number in range then passes.
                [&] {
                    QCOMPARE(k.navn->text(), QStringLiteral("Ny"));
                    QCOMPARE(svar.meldinger().size(), 1);
                    const Meldinger::Melding& m = svar.meldinger().first();
                    QCOMPARE(m.tittel, QStringLiteral("Feil"));
                    QCOMPARE(m.tekst, QStringLiteral("Kontonummer for kunden må være mellom 10000 og 49999."));
                    QCOMPARE(m.ikon, Ikon::Advarsel);
                    QCOMPARE(m.knapper, Knapper::Ok);
                }();
                k.kontonr->setText(QStringLiteral("20000"));
                k.Button1Click();
            }
            return k.result();
        });
        if (godtatt) {
            QCOMPARE(svar.meldinger().size(), 0);
            // An accepted number is stored as typed, with no message.
            QCOMPARE(resultat, std::optional<int>(skrevet.toInt()));
        } else {
            QCOMPARE(resultat, std::optional<int>(20000));
        }
        // In both cases a customer exists under the result afterwards.
        QVERIFY(LesKunde(f.data, *resultat));
    }

    void opptattNummer_data()
    {
        QTest::addColumn<Svar>("svaret");
        QTest::addColumn<double>("iBoksen");
        // With 10002 and 10003 taken, Ja puts the next free number 10004 into the box, and Nei
        // keeps 10002. Either way the dialog stays open and the test then cancels it.
        QTest::newRow("ja gir neste ledige") << Svar::Ja << 10004.0;
        QTest::newRow("nei beholder det skrevne") << Svar::Nei << 10002.0;
    }

    void opptattNummer()
    {
        QFETCH(Svar, svaret);
        QFETCH(double, iBoksen);
        Registerfixtur f;
        f.kunde(10002, QStringLiteral("Har nummeret"));
        f.kunde(10003, QStringLiteral("Hoyeste"));
        SkriptetSvar svar;
        svar.svar(svaret);
        const auto resultat = Kundekommandoer::ny(nullptr, f.data, [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            k.navn->setText(QStringLiteral("Ny kunde"));
            k.kontonr->setText(QStringLiteral("10002"));
            k.Button1Click();
            [&] {
                QCOMPARE(k.result(), int(QDialog::Rejected));
                QCOMPARE(k.kontonr->value(), iBoksen);
                QCOMPARE(k.navn->text(), QStringLiteral("Ny kunde"));
            }();
            // Cancelling after the question stores nothing, and the existing 10002 keeps its name.
            k.reject();
            return k.result();
        });
        QCOMPARE(resultat, std::nullopt);
        // The one message is the taken-number question, asked with Ja/Nei and Nei as the default.
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Opptatt kontonummer"));
        QCOMPARE(m.tekst, opptattTekst);
        QCOMPARE(m.ikon, Ikon::Advarsel);
        QCOMPARE(m.knapper, Knapper::JaNei);
        QCOMPARE(m.standard, Svar::Nei);
        QCOMPARE(LesKunde(f.data, 10002)->navn, QStringLiteral("Har nummeret"));
    }

    void blankeNavn_data()
    {
        QTest::addColumn<bool>("ny");
        QTest::newRow("ny kunde") << true;
        QTest::newRow("endret kunde") << false;
    }

    void blankeNavn()
    {
        QFETCH(bool, ny);
        Registerfixtur f;
        f.kunde(10001, QStringLiteral("Gammelt navn"));
        SkriptetSvar svar;
        // One Ok is queued for the single empty-name error.
        svar.svar(Svar::Ok);
        // The same callback serves both a new and an edited customer. A name of blanks only is
        // refused, and then a name with outer blanks is accepted.
        auto fyllInn = [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            k.navn->setText(QStringLiteral("   "));
            k.Button1Click();
            [&] {
                QCOMPARE(k.result(), int(QDialog::Rejected));
                QCOMPARE(svar.meldinger().size(), 1);
                QCOMPARE(svar.meldinger().first().tittel, QStringLiteral("Feil"));
                QCOMPARE(svar.meldinger().first().tekst,
                         QStringLiteral("Kan ikke lagre posteringen. Navn kan ikke være tomt."));
                QCOMPARE(svar.meldinger().first().ikon, Ikon::Advarsel);
            }();
            k.navn->setText(QStringLiteral("  Nytt navn "));
            k.Button1Click();
            return k.result();
        };
        const auto resultat = ny ? Kundekommandoer::ny(nullptr, f.data, fyllInn)
                                 : Kundekommandoer::rediger(nullptr, f.data, 10001, fyllInn);
        // A new customer gets 10002 because 10001 already exists. An edit keeps 10001.
        const int kontonr = ny ? 10002 : 10001;
        QCOMPARE(resultat, std::optional<int>(kontonr));
        // A new name loses its outer blanks; an edited one is stored as typed.
        QCOMPARE(LesKunde(f.data, kontonr)->navn, ny ? QStringLiteral("Nytt navn") : QStringLiteral("  Nytt navn "));
    }

    void redigerViserSperretNummerOgLagrer()
    {
        Registerfixtur f;
        f.kunde(10007, QStringLiteral("Kari"));
        f.kunde(10008, QStringLiteral("Nabo"));
        const auto resultat = Kundekommandoer::rediger(nullptr, f.data, 10007, [](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            [&] {
                QVERIFY(!k.nykunde);
                // When editing, the number box is disabled and shows the stored number as plain
                // "10007".
                QVERIFY(!k.kontonr->isEnabled());
                QCOMPARE(k.kontonr->value(), 10007.0);
                QCOMPARE(k.kontonr->text(), QStringLiteral("10007"));
                QCOMPARE(k.navn->text(), QStringLiteral("Kari"));
                // The fixture's kunde stores no payment term, and the dialog shows 0 for it.
                QCOMPARE(k.BetBet->value(), 0.0);
                // The disabled number box has its own base colour (221, 228, 249) in the disabled
                // palette group.
                QCOMPARE(k.kontonr->palette().color(QPalette::Disabled, QPalette::Base), QColor(221, 228, 249));
            }();
            k.poststed->setText(QStringLiteral("Bergen"));
            k.BetBet->setText(QStringLiteral("30"));
            k.Button1Click();
            return k.result();
        });
        QCOMPARE(resultat, std::optional<int>(10007));
        QCOMPARE(LesKunde(f.data, 10007)->poststed, QStringLiteral("Bergen"));
        QCOMPARE(LesKunde(f.data, 10007)->betbet, 30);
        // The neighbour 10008 must be untouched, so the write reaches only the edited record.
        QCOMPARE(LesKunde(f.data, 10008)->poststed, QString());
    }

    void dialogensKontroller()
    {
        Registerfixtur f;
        TKundeskjerm k(f.data);
        QCOMPARE(k.windowTitle(), QStringLiteral("Kunde"));
        QCOMPARE(k.Label1->text(), QStringLiteral("Kundenr."));
        // Built without NyKunde, the dialog shows 10000 in the number box.
        QCOMPARE(k.kontonr->value(), 10000.0);
        QVERIFY(k.Button1->isDefault());
        // Tekstboks::grense gives each box's length limit: 60 for names, addresses and e-mail, 20
        // for phone, fax and organisation number.
        QCOMPARE(Tekstboks::grense(k.navn), 60);
        QCOMPARE(Tekstboks::grense(k.adresse), 60);
        QCOMPARE(Tekstboks::grense(k.Adresse2), 60);
        QCOMPARE(Tekstboks::grense(k.poststed), 60);
        QCOMPARE(Tekstboks::grense(k.Telefon), 20);
        QCOMPARE(Tekstboks::grense(k.Telefaks), 20);
        QCOMPARE(Tekstboks::grense(k.epost), 60);
        QCOMPARE(Tekstboks::grense(k.orgnr), 20);
        const QList<QWidget*> rekkefolge{ k.kontonr, k.navn, k.adresse, k.Adresse2, k.poststed, k.Telefon,
                                          k.Telefaks, k.epost, k.orgnr, k.BetBet, k.Button3, k.Button1 };
        // Walks Qt's focus chain from each control, skipping widgets with Qt::NoFocus. The next
        // focusable widget must be the next one in rekkefolge, which gives the tab order.
        for (int i = 0; i + 1 < rekkefolge.size(); ++i) {
            QWidget* neste = rekkefolge[i]->nextInFocusChain();
            while (neste->focusPolicy() == Qt::NoFocus)
                neste = neste->nextInFocusChain();
            QCOMPARE(neste, rekkefolge[i + 1]);
        }
        // Every control needs an object name, and findChild by that name must return the same
        // widget.
        for (QWidget* w : rekkefolge)
            QVERIFY(!w->objectName().isEmpty());
        QCOMPARE(k.findChild<TNumEdit*>(QStringLiteral("kontonr")), k.kontonr);
        QCOMPARE(k.findChild<QLineEdit*>(QStringLiteral("epost")), k.epost);
    }

    void slett_data()
    {
        QTest::addColumn<QVariant>("fakturanr"); // invalid: no document at all
        QTest::addColumn<Svar>("svaret");
        QTest::addColumn<bool>("slettet");
        // An int 0 is an order (fakturanr below 1), a null Int QVariant is an order with a NULL
        // fakturanr, and 17 is an invoice. Any of these blocks deletion whatever the answer.
        QTest::newRow("ordre") << QVariant(QVariant::fromValue(0)) << Svar::Ja << false;
        QTest::newRow("ordre med NULL fakturanr") << QVariant(QMetaType(QMetaType::Int)) << Svar::Ja << false;
        QTest::newRow("faktura") << QVariant(17) << Svar::Ja << false;
        QTest::newRow("ingen, ja") << QVariant() << Svar::Ja << true;
        QTest::newRow("ingen, nei") << QVariant() << Svar::Nei << false;
    }

    void slett()
    {
        QFETCH(QVariant, fakturanr);
        QFETCH(Svar, svaret);
        QFETCH(bool, slettet);
        Registerfixtur f;
        f.kunde(10001, QStringLiteral("Annen"));
        f.kunde(10002, QStringLiteral("Kunden"));
        // Order 1 belongs to another customer, so the document check must look only at the
        // customer being deleted.
        f.ordre(1, 10001);
        const bool harDokument = fakturanr.isValid();
        if (harDokument)
            f.ordre(2, 10002, fakturanr.isNull() ? QVariant() : fakturanr);
        SkriptetSvar svar;
        // With a document, only an Ok for the warning is needed. Otherwise the answer goes to the
        // confirmation.
        svar.svar(harDokument ? Svar::Ok : svaret);
        const auto resultat = Kundekommandoer::slett(nullptr, f.data, 10002);
        // slett gives 0 after a deletion, and nullopt when it is refused or declined.
        QCOMPARE(resultat, slettet ? std::optional<int>(0) : std::nullopt);
        QCOMPARE(LesKunde(f.data, 10002).has_value(), !slettet);
        // The other customer survives in every row.
        QVERIFY(LesKunde(f.data, 10001));
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Slette kunde"));
        if (harDokument) {
            QCOMPARE(m.tekst, QStringLiteral("Kan ikke slette denne kunden. Det er registrert ordre eller faktura på kunden"));
            QCOMPARE(m.ikon, Ikon::Advarsel);
            QCOMPARE(m.knapper, Knapper::Ok);
        } else {
            QCOMPARE(m.tekst, QStringLiteral("Er du sikker på at du vil slette denne kunden?"));
            QCOMPARE(m.ikon, Ikon::Sporsmal);
            QCOMPARE(m.knapper, Knapper::JaNei);
            QCOMPARE(m.standard, Svar::Nei);
        }
    }

    void sok_data()
    {
        QTest::addColumn<QString>("sokeord");
        QTest::addColumn<QList<int>>("forventet");
        // The expected order is by name, with Ø after the plain letters: 100% Rør, A_B Data, Berg
        // AS, Firma -5, Kari Nordmann, Nils 10005 Hansen, O'Brien, Øystein Ødegård.
        const QList<int> alle{ 10007, 10008, 10001, 10009, 10005, 10003, 10006, 10002 };
        QTest::newRow("tomt gir alle i navneorden") << QString() << alle;
        QTest::newRow("blanke gir alle") << QStringLiteral("   ") << alle;
        // A whole number matches the customer number and also names containing its digits, listed
        // in name order: Kari Nordmann (10005) comes before Nils 10005 Hansen (10003).
        QTest::newRow("kundenummer og navn med sifrene") << QStringLiteral("10005") << QList<int>{ 10005, 10003 };
        QTest::newRow("kundenummer med blanke") << QStringLiteral(" 10001 ") << QList<int>{ 10001 };
        // -5 matches only Firma -5 by name, not any customer number.
        QTest::newRow("negativt bare mot navn") << QStringLiteral("-5") << QList<int>{ 10009 };
        QTest::newRow("apostrof") << QStringLiteral("o'b") << QList<int>{ 10006 };
        QTest::newRow("apostrof alene") << QStringLiteral("'") << QList<int>{ 10006 };
        // % and _ act as wildcards, so "100%" also finds "Nils 10005 Hansen" through 100 followed
        // by more characters.
        QTest::newRow("prosent er jokertegn") << QStringLiteral("100%") << QList<int>{ 10007, 10003 };
        QTest::newRow("understrek er jokertegn") << QStringLiteral("a_b") << QList<int>{ 10008 };
        // Matching ignores case for æ, ø and å as well, so "ø" finds both Rør and Ødegård.
        QTest::newRow("liten ø finner Ø") << QStringLiteral("ø") << QList<int>{ 10007, 10002 };
        QTest::newRow("æøå i alle former") << QStringLiteral("ØdeGÅrd") << QList<int>{ 10002 };
        QTest::newRow("små bokstaver") << QStringLiteral("  berg  ") << QList<int>{ 10001 };
        QTest::newRow("ingen treff") << QStringLiteral("finnes ikke") << QList<int>{};
        // Quotes, semicolons and dashes are searched as plain text. The row count afterwards shows
        // that adresser still holds all eight customers.
        QTest::newRow("anforselstegn og semikolon") << QStringLiteral("\"; drop table adresser; --") << QList<int>{};
    }

    void sok()
    {
        QFETCH(QString, sokeord);
        QFETCH(QList<int>, forventet);
        Registerfixtur f;
        f.kunde(10001, QStringLiteral("Berg AS"));
        f.kunde(10002, QStringLiteral("Øystein Ødegård"));
        f.kunde(10003, QStringLiteral("Nils 10005 Hansen"));
        f.kunde(10005, QStringLiteral("Kari Nordmann"));
        f.kunde(10006, QStringLiteral("O'Brien"));
        f.kunde(10007, QStringLiteral("100% Rør"));
        f.kunde(10008, QStringLiteral("A_B Data"));
        f.kunde(10009, QStringLiteral("Firma -5"));
        TKontoHentSkjerm d(f.data);
        // Before any search the list is hidden and Button2 is disabled.
        QVERIFY(d.Kontoliste->isHidden());
        QVERIFY(!d.Button2->isEnabled());
        d.keyword->setText(sokeord);
        d.Button1Click();
        QCOMPARE(kontonumre(d.Kontoliste), forventet);
        // A hit shows the list, enables Button2 and makes it the default. With no hit the list
        // stays hidden and Button1 remains the default.
        QCOMPARE(d.Kontoliste->isHidden(), forventet.isEmpty());
        QCOMPARE(d.Button2->isEnabled(), !forventet.isEmpty());
        QCOMPARE(d.Button2->isDefault(), !forventet.isEmpty());
        QCOMPARE(d.Button1->isDefault(), forventet.isEmpty());
        // The first row is selected after a hit, so valgtKontonr gives its number.
        if (!forventet.isEmpty())
            QCOMPARE(d.valgtKontonr(), forventet.first());
        QCOMPARE(f.tall(QStringLiteral("select count(*) as n from adresser")), 8);
    }

    void sokedialogensKnapper()
    {
        Registerfixtur f;
        f.kunde(10001, QStringLiteral("Berg AS"));
        TKontoHentSkjerm d(f.data);
        QCOMPARE(d.windowTitle(), QStringLiteral("Hente en kunde"));
        QCOMPARE(Tekstboks::grense(d.keyword), 50);
        // The list has five columns, with the customer number in column 1 as kontonumre expects.
        QCOMPARE(d.Kontoliste->columnCount(), 5);
        QCOMPARE(d.Kontoliste->headerItem()->text(1), QStringLiteral("Kundenr."));
        QCOMPARE(d.Kontoliste->columnWidth(0), 200);
        // Button2 leaves the result Rejected both before any search and after the selection is
        // cleared. Only with a row selected does it accept.
        d.Button2Click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        d.Button1Click();
        QCOMPARE(d.valgtNavn(), QStringLiteral("Berg AS"));
        // Clearing the selection disables Button2 and gives the default back to Button1. Selecting
        // a row again moves the default to Button2.
        d.Kontoliste->clearSelection();
        QVERIFY(!d.Button2->isEnabled());
        QVERIFY(d.Button1->isDefault());
        d.Button2Click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        d.Kontoliste->topLevelItem(0)->setSelected(true);
        QVERIFY(d.Button2->isDefault());
        d.Button2Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // valgtKontonr reads the selected row.
        QCOMPARE(d.valgtKontonr(), 10001);
    }

    // A name shared by two customers opens the customer dialog for each, in list order; a
    // longer name that contains it is left alone.
    void sokMedDeltNavnApnerDialogenForHver()
    {
        Registerfixtur f;
        f.kunde(10003, QStringLiteral("Hansen"));
        f.kunde(10001, QStringLiteral("Hansen AS"));
        f.kunde(10002, QStringLiteral("Hansen"));
        QList<int> apnet;
        const auto resultat = Kundekommandoer::sok(nullptr, f.data, [&](QDialog& d) {
            // The same callback first gets the search dialog, then one customer dialog for each
            // customer whose name equals the chosen "Hansen".
            if (auto* sok = qobject_cast<TKontoHentSkjerm*>(&d)) {
                sok->keyword->setText(QStringLiteral("hansen"));
                sok->Button1Click();
                [&] { QCOMPARE(sok->valgtNavn(), QStringLiteral("Hansen")); }();
                sok->Button2Click();
                return sok->result();
            }
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            // Records the number each customer dialog opens with, so the order of opening can be
            // checked.
            apnet << static_cast<int>(k.kontonr->value());
            k.reject();
            return k.result();
        });
        // 10002 is opened before 10003, and Hansen AS is never opened. The expected result is
        // 10003, the last dialog opened, although every dialog was cancelled.
        QCOMPARE(apnet, (QList<int>{ 10002, 10003 }));
        QCOMPARE(resultat, std::optional<int>(10003));
    }

    void avbruttSokGjorIngenting()
    {
        Registerfixtur f;
        f.kunde(10001, QStringLiteral("Berg AS"));
        int visninger = 0;
        // Cancelling the search dialog must open no customer dialog: the callback runs once and
        // the result is nullopt.
        const auto resultat = Kundekommandoer::sok(nullptr, f.data, [&](QDialog& d) {
            ++visninger;
            d.reject();
            return d.result();
        });
        QCOMPARE(resultat, std::nullopt);
        QCOMPARE(visninger, 1);
    }
};

QTEST_MAIN(TestKunderegister)
#include "tst_kunderegister.moc"
