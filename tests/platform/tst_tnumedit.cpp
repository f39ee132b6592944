/*
 * Tests TNumEdit, a line edit that holds a number and shows it with a set count of decimals, an
 * optional mask and an optional percent form. The tests always use a decimal comma and a "."
 * between thousands. Typed text becomes the value only when the box takes it over: on leaving by
 * Tab, on Return, or on commit(). While focused, the box shows the plain held value, and
 * afterwards the formatted one. Vindu gives each test a window with the box and a second field to
 * move the focus to. Refusals are read back from a Meldinger::SkriptetSvar, which is primed with
 * svar(Ok) before the step that raises the refusal. cleanup() undoes the default locale that
 * sammeTekstIAndreSprak sets.
 */
#include "platform/meldinger.h"
#include "platform/tnumedit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QLocale>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Every bit of a double, so that a comparison is exact and a failure readable.
QString eksakt(double verdi)
{
    // Seventeen significant digits separate any two doubles, so 0.1 prints as 0.10000000000000001
    // and a value that is one bit off shows up in the failure text.
    return QString::number(verdi, 'g', 17);
}

// A window with the box under test and another control to move the focus to.
struct Vindu {
    // Owns the box and the other field through Qt parenting, so both are destroyed with the Vindu.
    QWidget vindu;
    TNumEdit* boks = nullptr;
    QLineEdit* annen = nullptr;

    Vindu()
    {
        // The layout is installed on vindu at construction, so adding the widgets is enough to
        // place them.
        auto* oppsett = new QVBoxLayout(&vindu);
        boks = new TNumEdit(&vindu);
        annen = new QLineEdit(&vindu);
        oppsett->addWidget(boks);
        oppsett->addWidget(annen);
    }

    bool vis()
    {
        vindu.show();
        vindu.activateWindow();
        // Focus changes only deliver focus events in an active window, so every test that relies
        // on leaving the box QVERIFYs this first.
        return QTest::qWaitForWindowActive(&vindu);
    }

    // Types into the box as a user does: focus in, replace what is there, focus out.
    void skriv(const QString& tekst)
    {
        // Tab reason matters: a focus change with ActiveWindowFocusReason is not treated as
        // leaving the box (see annetVinduTarIkkeAvvisningen).
        boks->setFocus(Qt::TabFocusReason);
        boks->selectAll();
        // Select-all then Delete empties the box, so the typed text never merges with the old
        // value's edit text.
        QTest::keyClick(boks, Qt::Key_Delete);
        QTest::keyClicks(boks, tekst);
        // Moving the focus away is what makes the box take the text over; callers then read
        // value() and text() after the commit.
        annen->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

class TestTNumEdit : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void skrevetTekstGirVerdiOgVisning_data();
    void skrevetTekstGirVerdiOgVisning();
    void skrevetTekstHoldesEksakt_data();
    void skrevetTekstHoldesEksakt();
    void setValueTextErEksakt_data();
    void setValueTextErEksakt();
    void boksenTarBareDetDenKanVise_data();
    void boksenTarBareDetDenKanVise();
    void heltallSomVist_data();
    void heltallSomVist();
    void setValueViser_data();
    void setValueViser();
    void sammeTekstIAndreSprak_data();
    void sammeTekstIAndreSprak();

    void visRenTekstMensDenRedigeres();
    void mangeSifreKuttesIkke();
    void ugyldigTekstAvvises_data();
    void ugyldigTekstAvvises();
    void enterMedUgyldigTekstNarIkkeStandardknappen();
    void annetVinduTarIkkeAvvisningen();
    void langVerdiKuttesIkkeVedFokus();
    void gjennomgangUtenSkrivingBeholderVerdien();
    void valueChangedBareVedEndring();
    void editingFinishedSerNyVerdi();
    void enterTarOverTeksten();
    void commitUtenFokus();
    void commitAvviserUlesbarTekst();
    void skrivebeskyttet();
    void byttDesimalerOgMaske();
    void numeriskTastaturGirKomma();
    void ugyldigVerdiBlirNull();
};

void TestTNumEdit::cleanup()
{
    // Runs after every test row, so a locale set by one language row cannot leak into the next row
    // or the next test.
    QLocale::setDefault(QLocale::c());
}

void TestTNumEdit::skrevetTekstGirVerdiOgVisning_data()
{
    QTest::addColumn<QString>("skrevet");
    QTest::addColumn<int>("desimaler");
    QTest::addColumn<QString>("maske");
    QTest::addColumn<bool>("prosent");
    QTest::addColumn<double>("verdi");
    QTest::addColumn<QString>("vist");

    // Each row gives the typed text, the decimals, the mask, the percent flag, the exact double
    // expected and the formatted text shown after leaving.
    QTest::newRow("komma, 2 desimaler") << "1234,5" << 2 << "" << false << 1234.5 << "1234,50";
    QTest::newRow("tusenskille skrevet") << "1.234,5" << 2 << "#,##0" << false << 1234.5 << "1.234,50";
    QTest::newRow("tusenskille fra maske") << "1234,5" << 2 << "#,##0" << false << 1234.5 << "1.234,50";
    // Blanks between the groups are read like "." as a thousands separator.
    QTest::newRow("blanke som tusenskille") << "1 234,5" << 2 << "#,##0" << false << 1234.5 << "1.234,50";
    QTest::newRow("millioner") << "1234567,891" << 2 << "#,##0" << false << 1234567.891 << "1.234.567,89";
    QTest::newRow("tolv sifre") << "999999999999" << 2 << "#,##0" << false << 999999999999.0 << "999.999.999.999,00";
    // With no decimals the shown text rounds 1234,5 up to 1.235, but the value keeps the ,5.
    QTest::newRow("maske #,##0 uten desimaler") << "1234,5" << 0 << "#,##0" << false << 1234.5 << "1.235";
    QTest::newRow("maske #0") << "10000" << 0 << "#0" << false << 10000.0 << "10000";
    // Ties round away from zero in the shown text: -1234,5 becomes -1235, not -1234.
    QTest::newRow("maske #0 runder halv bort fra null") << "-1234,5" << 0 << "#0" << false << -1234.5 << "-1235";
    QTest::newRow("maske #######0") << "12345678" << 0 << "#######0" << false << 12345678.0 << "12345678";
    QTest::newRow("maske 0") << "42" << 0 << "0" << false << 42.0 << "42";
    QTest::newRow("maske 0 med null") << "0" << 0 << "0" << false << 0.0 << "0";
    // A decimal part in the mask wins over setDecimals(0): "#,##0.00" always shows two decimals.
    QTest::newRow("maske med desimaldel") << "1234,5" << 0 << "#,##0.00" << false << 1234.5 << "1.234,50";
    // The "0#" part means one decimal is always shown and a second only when needed: 1234,5 shows
    // one decimal, and 1234,567 rounds to 1.234,57.
    QTest::newRow("valgfrie desimaler kortes") << "1234,5" << 0 << "#,##0.0#" << false << 1234.5 << "1.234,5";
    QTest::newRow("valgfrie desimaler rundes") << "1234,567" << 0 << "#,##0.0#" << false << 1234.567 << "1.234,57";
    QTest::newRow("en desimal") << "2,5" << 1 << "" << false << 2.5 << "2,5";
    QTest::newRow("negativ") << "-1.234,56" << 2 << "#,##0" << false << -1234.56 << "-1.234,56";
    QTest::newRow("pluss") << "+7" << 1 << "" << false << 7.0 << "7,0";
    // -0,4 rounded to no decimals is shown as "0" without a minus, while the value stays -0.4.
    QTest::newRow("liten negativ blir 0 uten minus") << "-0,4" << 0 << "#0" << false << -0.4 << "0";
    // The nearest double to 1.005 lies just below it, so rounding the double would give 1,00; 1,01
    // shows that the rounding works on the amount as typed.
    QTest::newRow("halv rundes opp som skrevet") << "1,005" << 2 << "" << false << 1.005 << "1,01";
    QTest::newRow("halv rundes opp, 2,675") << "2,675" << 2 << "" << false << 2.675 << "2,68";
    // -0,125 is exact in binary, so this row shows a true tie going away from zero, to -0,13.
    QTest::newRow("halv negativ rundes ned") << "-0,125" << 2 << "" << false << -0.125 << "-0,13";
    // Without a mask the display has no grouping, even though the input had separators.
    QTest::newRow("punktum mellom tusengrupper") << "12.345.678,9" << 1 << "" << false << 12345678.9 << "12345678,9";
    // Empty or blank text is taken as zero rather than refused.
    QTest::newRow("tom tekst") << "" << 2 << "" << false << 0.0 << "0,00";
    QTest::newRow("bare blanke") << "   " << 2 << "" << false << 0.0 << "0,00";
    QTest::newRow("femten sifre") << "922337203685477" << 2 << "#,##0" << false << 922337203685477.0
                                  << "922.337.203.685.477,00";
    // A percent box divides the typed number by 100 for the value (10 becomes 0.1) and multiplies
    // it back for display, adding " %".
    QTest::newRow("prosent") << "10" << 1 << "" << true << 0.1 << "10,0 %";
    QTest::newRow("prosent med desimal og tegn") << "12,5 %" << 1 << "" << true << 0.125 << "12,5 %";
    QTest::newRow("prosent 7") << "7" << 1 << "" << true << 0.07 << "7,0 %";
    QTest::newRow("prosent negativ") << "-5" << 1 << "" << true << -0.05 << "-5,0 %";
    // The mask groups the percent figure: value 12.34 is shown as 1.234 %.
    QTest::newRow("prosent med maske") << "1234" << 0 << "#,##0" << true << 12.34 << "1.234 %";
}

void TestTNumEdit::skrevetTekstGirVerdiOgVisning()
{
    QFETCH(QString, skrevet);
    QFETCH(int, desimaler);
    QFETCH(QString, maske);
    QFETCH(bool, prosent);
    QFETCH(double, verdi);
    QFETCH(QString, vist);

    Vindu v;
    v.boks->setDecimals(desimaler);
    v.boks->setDisplayMask(maske);
    v.boks->setPercent(prosent);
    // A non-default start value, so that a result of 0 or the typed value proves the typed text
    // was taken.
    v.boks->setValue(99.0);
    QVERIFY(v.vis());

    v.skriv(skrevet);
    // Checks that the focus really moved, because the comparisons below depend on the commit made
    // on leaving.
    QVERIFY(!v.boks->hasFocus());
    QCOMPARE(eksakt(v.boks->value()), eksakt(verdi));
    QCOMPARE(v.boks->text(), vist);
}

// What is typed is held as an amount, so an amount read from the box never passes through
// binary floating point.
void TestTNumEdit::skrevetTekstHoldesEksakt_data()
{
    // holdt is valueText(): the held amount in decimal comma, without grouping and without
    // trailing zeros.
    QTest::addColumn<QString>("skrevet");
    QTest::addColumn<bool>("prosent");
    QTest::addColumn<QString>("holdt");
    QTest::addColumn<bool>("ventende");
    QTest::newRow("tusenskille og null bak") << "1.234,50" << false << "1234,5" << true;
    QTest::newRow("negativ") << "-0,125" << false << "-0,125" << true;
    QTest::newRow("blanke") << " 3 " << false << "3" << true;
    // In a percent box the held text is already divided by 100: 7 is held as 0,07.
    QTest::newRow("prosent 7") << "7" << true << "0,07" << true;
    QTest::newRow("tom") << "" << false << "0" << true;
    // The largest amount the box holds keeps all four decimals; one ten-thousandth more is refused
    // in ugyldigTekstAvvises.
    QTest::newRow("største beløp") << "922337203685477,5807" << false << "922337203685477,5807" << true;
    QTest::newRow("minste beløp") << "-922337203685477,5807" << false << "-922337203685477,5807" << true;
}

void TestTNumEdit::skrevetTekstHoldesEksakt()
{
    QFETCH(QString, skrevet);
    QFETCH(bool, prosent);
    QFETCH(QString, holdt);
    QFETCH(bool, ventende);
    Vindu v;
    v.boks->setDecimals(2);
    v.boks->setPercent(prosent);
    v.boks->setValue(99.0);
    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    v.boks->selectAll();
    QTest::keyClick(v.boks, Qt::Key_Delete);
    QTest::keyClicks(v.boks, skrevet);
    // Still being typed: the value is the old one until the box takes the text over.
    QCOMPARE(v.boks->hasUncommittedText(), ventende);
    // Until the box takes the text over, valueText() still gives the earlier setValue(99), written
    // as "99".
    QCOMPARE(v.boks->valueText(), QStringLiteral("99"));
    // commit() takes the text over without the focus moving, as the next line checks.
    v.boks->commit();
    QVERIFY(v.boks->hasFocus());
    QVERIFY(!v.boks->hasUncommittedText());
    QCOMPARE(v.boks->valueText(), holdt);
    v.annen->setFocus(Qt::TabFocusReason);
    // Leaving after a commit must not read the text again or change what is held.
    QCOMPARE(v.boks->valueText(), holdt);
    QVERIFY(!v.boks->hasUncommittedText());
}

void TestTNumEdit::setValueTextErEksakt_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<bool>("prosent");
    QTest::addColumn<QString>("holdt");
    QTest::addColumn<QString>("vist");
    QTest::addColumn<QString>("redigert");
    QTest::addColumn<double>("verdi");
    // setValueText reads four decimals and drops the trailing zeros: "1.234,5000" is held as
    // 1234,5, shown as 1.234,50 and edited as 1234,5.
    QTest::newRow("beløp med fire desimaler") << "1.234,5000" << false << "1234,5" << "1.234,50" << "1234,5" << 1234.5;
    // The display rounds to two decimals, while the held text and the edit text keep all four.
    QTest::newRow("største beløp") << "922.337.203.685.477,5807" << false << "922337203685477,5807"
                                   << "922.337.203.685.477,58" << "922337203685477,5807" << 922337203685477.5807;
    // Unlike typing, setValueText takes the fraction itself in a percent box: 0,1234 is shown as
    // 12,34 %, not as 0,1234 %.
    QTest::newRow("rabatt som brøk") << "0,1234" << true << "0,1234" << "12,34 %" << "12,34" << 0.1234;
    // Unreadable text given to setValueText becomes zero.
    QTest::newRow("ikke et tall") << "abc" << false << "0" << "0,00" << "0" << 0.0;
}

void TestTNumEdit::setValueTextErEksakt()
{
    QFETCH(QString, tekst);
    QFETCH(bool, prosent);
    QFETCH(QString, holdt);
    QFETCH(QString, vist);
    QFETCH(QString, redigert);
    QFETCH(double, verdi);
    Vindu v;
    v.boks->setDisplayMask(QStringLiteral("#,##0"));
    v.boks->setDecimals(2);
    v.boks->setPercent(prosent);
    v.boks->setValueText(tekst);
    QCOMPARE(v.boks->valueText(), holdt);
    QCOMPARE(v.boks->text(), vist);
    QCOMPARE(eksakt(v.boks->value()), eksakt(verdi));
    QVERIFY(v.vis());
    // Entering the box shows the held value without grouping, as the redigert column expects.
    v.boks->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->text(), redigert);
    v.annen->setFocus(Qt::TabFocusReason);
    // Going in and out without typing leaves the held text as it was.
    QCOMPARE(v.boks->valueText(), holdt);
}

// A typed value is rounded once to the four decimals of an amount, a tie to the even count, as
// the amounts stored from the boxes always were; a box for whole numbers refuses a fraction
// instead of rounding it, so that it never stores a number other than the one it shows.
void TestTNumEdit::boksenTarBareDetDenKanVise_data()
{
    QTest::addColumn<QString>("skrevet");
    QTest::addColumn<bool>("heltall");
    QTest::addColumn<bool>("prosent");
    QTest::addColumn<QString>("holdt");   // the value taken; empty when refused
    QTest::addColumn<QString>("vist");    // the text then shown
    QTest::addColumn<QString>("melding"); // the refusal; empty when taken

    // A fraction in a whole-number box is refused as "Ugyldig tall.", while text that is not a
    // number at all gets "Ugyldig beløp.".
    QTest::newRow("10002,5 i heltallsboks") << "10002,5" << true << false << "" << "10002,5" << "Ugyldig tall.";
    QTest::newRow("10002,00001 i heltallsboks") << "10002,00001" << true << false << "" << "10002,00001"
                                                << "Ugyldig tall.";
    QTest::newRow("prosent med brøk i heltallsboks") << "12,5" << true << true << "" << "12,5" << "Ugyldig tall.";
    QTest::newRow("bokstav i heltallsboks") << "10002a" << true << false << "" << "10002a" << "Ugyldig beløp.";
    QTest::newRow("punktum som desimaltegn i heltallsboks") << "10002.5" << true << false << "" << "10002.5"
                                                            << "Ugyldig beløp.";
    QTest::newRow("10002 i heltallsboks") << "10002" << true << false << "10002" << "10002" << "";
    // A zero fraction is no fraction, so 10002,0 is taken as 10002.
    QTest::newRow("10002,0 i heltallsboks") << "10002,0" << true << false << "10002" << "10002" << "";
    QTest::newRow("tusenskille i heltallsboks") << "12.345" << true << false << "12345" << "12345" << "";
    QTest::newRow("negativ i heltallsboks") << "-7" << true << false << "-7" << "-7" << "";
    // Four decimals in the box, so 10002,5 is shown as 10002,5000.
    QTest::newRow("10002,5 i beløpsboks") << "10002,5" << false << false << "10002,5" << "10002,5000" << "";
    // 0,00015 is a tie between 0,0001 and 0,0002; it goes to the even digit 2. For 0,00025, 2 is
    // already even and stays.
    QTest::newRow("fem desimaler, likt opp til par") << "0,00015" << false << false << "0,0002" << "0,0002" << "";
    QTest::newRow("fem desimaler, likt ned til par") << "0,00025" << false << false << "0,0002" << "0,0002" << "";
    // -0,00035 is a tie between -0,0003 and -0,0004 and goes to the even 4.
    QTest::newRow("fem desimaler, negativ") << "-0,00035" << false << false << "-0,0004" << "-0,0004" << "";
    QTest::newRow("fem desimaler, like over midten") << "1,000051" << false << false << "1,0001" << "1,0001" << "";
    // 1,00005 is a tie going to the even 0, so the held text is "1" while the box shows 1,0000.
    QTest::newRow("fem desimaler, likt til 1") << "1,00005" << false << false << "1" << "1,0000" << "";
    QTest::newRow("seksten sifre etter komma") << "0,1234567890123456" << false << false << "0,1235" << "0,1235"
                                               << "";
    // 12,345 % is the fraction 0,12345, a tie that goes to the even 0,1234; 12,355 gives 0,12355,
    // which goes to 0,1236.
    QTest::newRow("prosent med tre desimaler, likt") << "12,345" << false << true << "0,1234" << "12,34 %" << "";
    QTest::newRow("prosent med tre desimaler") << "12,355" << false << true << "0,1236" << "12,36 %" << "";
}

void TestTNumEdit::boksenTarBareDetDenKanVise()
{
    QFETCH(QString, skrevet);
    QFETCH(bool, heltall);
    QFETCH(bool, prosent);
    QFETCH(QString, holdt);
    QFETCH(QString, vist);
    QFETCH(QString, melding);

    // No window is needed: setText and commit() work without focus.
    TNumEdit boks;
    boks.setInteger(heltall);
    boks.setPercent(prosent);
    boks.setDisplayMask(heltall ? QStringLiteral("#0") : QString());
    // Whole-number rows use no decimals, percent rows two and amount rows four, so each row's vist
    // text follows from these.
    boks.setDecimals(heltall ? 0 : prosent ? 2 : 4);
    boks.setValue(99.0);
    // Kept so that a refused commit can be shown to leave the old value in place.
    const QString for_ = boks.valueText();
    boks.setText(skrevet);
    // The answer is scripted before commit(), because a refusal raises its message during the
    // call.
    Meldinger::SkriptetSvar skript;
    skript.svar(Meldinger::Svar::Ok);
    // commit() returns true when the text is taken and false when it is refused.
    QCOMPARE(boks.commit(), melding.isEmpty());
    QCOMPARE(boks.text(), vist);
    if (melding.isEmpty()) {
        QCOMPARE(skript.meldinger().size(), 0);
        QCOMPARE(boks.valueText(), holdt);
        if (heltall)
            QCOMPARE(boks.intValue(), holdt.toInt());
        return;
    }
    QCOMPARE(skript.meldinger().size(), 1);
    const Meldinger::Melding& m = skript.meldinger().front();
    QCOMPARE(m.tittel, QStringLiteral("Feil"));
    QCOMPARE(m.tekst, melding);
    QCOMPARE(m.ikon, Meldinger::Ikon::Advarsel);
    QCOMPARE(boks.valueText(), for_);
    // After a refusal the text stays the invalid one, so the box still reports that it cannot take
    // it.
    QVERIFY(!boks.canTakeText());
}

// A whole number read from any box is the one the box shows without decimals, held within the
// bounds asked for.
void TestTNumEdit::heltallSomVist_data()
{
    QTest::addColumn<double>("verdi");
    QTest::addColumn<int>("minst");
    QTest::addColumn<int>("hoyst");
    QTest::addColumn<int>("heltall");
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    // The whole number is rounded like the shown text, away from zero on a tie: 2,5 gives 3 and
    // -2,5 gives -3.
    QTest::newRow("2,5") << 2.5 << intMin << intMax << 3;
    QTest::newRow("-2,5") << -2.5 << intMin << intMax << -3;
    QTest::newRow("3,5") << 3.5 << intMin << intMax << 4;
    QTest::newRow("2,4999") << 2.4999 << intMin << intMax << 2;
    // Values beyond int are clamped to the int limits rather than overflowing.
    QTest::newRow("over int") << 1e12 << intMin << intMax << intMax;
    QTest::newRow("under int") << -1e12 << intMin << intMax << intMin;
    // The bounds clamp too: 0 with a minimum of 1 gives 1, and 12000 with a maximum of 9999 gives
    // 9999.
    QTest::newRow("under grensen") << 0.0 << 1 << 9999 << 1;
    QTest::newRow("over grensen") << 12000.0 << 1 << 9999 << 9999;
}

void TestTNumEdit::heltallSomVist()
{
    QFETCH(double, verdi);
    QFETCH(int, minst);
    QFETCH(int, hoyst);
    QFETCH(int, heltall);
    TNumEdit boks;
    boks.setDisplayMask(QStringLiteral("#0"));
    boks.setValue(verdi);
    QCOMPARE(boks.intValue(minst, hoyst), heltall);
    // The text is compared only strictly inside the bounds, since a clamped result differs from
    // the text shown; 12000 still shows "12000" but reads as 9999.
    if (heltall > minst && heltall < hoyst)
        QCOMPARE(boks.text(), QString::number(heltall));
}

void TestTNumEdit::setValueViser_data()
{
    QTest::addColumn<double>("verdi");
    QTest::addColumn<int>("desimaler");
    QTest::addColumn<QString>("maske");
    QTest::addColumn<bool>("prosent");
    QTest::addColumn<QString>("vist");
    QTest::addColumn<QString>("redigert");

    QTest::newRow("beløp") << 1234.5 << 2 << "#,##0" << false << "1.234,50" << "1234,5";
    QTest::newRow("null") << 0.0 << 2 << "#,##0" << false << "0,00" << "0";
    QTest::newRow("kundenr") << 10000.0 << 0 << "#0" << false << "10000" << "10000";
    QTest::newRow("ordrenr") << 1234567.0 << 0 << "#######0" << false << "1234567" << "1234567";
    QTest::newRow("betalingsbetingelse") << 1500.0 << 0 << "#,##0" << false << "1.500" << "1500";
    // The edit text drops the trailing zeros of the display: 25,0 is edited as 25.
    QTest::newRow("mva-sats") << 25.0 << 1 << "#,##0" << false << "25,0" << "25";
    // The edit text shows the full value, 1,2346, although the display rounds it to one decimal.
    QTest::newRow("antall med flere desimaler") << 1.2346 << 1 << "" << false << "1,2" << "1,2346";
    QTest::newRow("negativ") << -80.0 << 2 << "#,##0" << false << "-80,00" << "-80";
    // A percent box is edited in percent, 10, not in the fraction 0,1 that value() returns.
    QTest::newRow("rabatt") << 0.1 << 1 << "" << true << "10,0 %" << "10";
    QTest::newRow("rabatt 7 %") << 0.07 << 1 << "" << true << "7,0 %" << "7";
    QTest::newRow("rabatt 12,5 %") << 0.125 << 1 << "" << true << "12,5 %" << "12,5";
    QTest::newRow("liten") << 0.0001 << 4 << "" << false << "0,0001" << "0,0001";
    QTest::newRow("stor") << 9e14 << 0 << "#,##0" << false << "900.000.000.000.000" << "900000000000000";
}

void TestTNumEdit::setValueViser()
{
    QFETCH(double, verdi);
    QFETCH(int, desimaler);
    QFETCH(QString, maske);
    QFETCH(bool, prosent);
    QFETCH(QString, vist);
    QFETCH(QString, redigert);

    Vindu v;
    v.boks->setDecimals(desimaler);
    v.boks->setDisplayMask(maske);
    v.boks->setPercent(prosent);
    v.boks->setValue(verdi);
    QCOMPARE(eksakt(v.boks->value()), eksakt(verdi));
    QCOMPARE(v.boks->text(), vist);

    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->text(), redigert);
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->text(), vist);
    // A focus round trip without typing must give back the exact same double.
    QCOMPARE(eksakt(v.boks->value()), eksakt(verdi));
}

void TestTNumEdit::sammeTekstIAndreSprak_data()
{
    QTest::addColumn<QLocale>("sprak");
    // German uses the same comma and period, English swaps them, and Norwegian groups with a
    // space; the box must ignore all of them.
    QTest::newRow("tysk") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("engelsk") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("norsk") << QLocale(QLocale::NorwegianBokmal, QLocale::Norway);
}

void TestTNumEdit::sammeTekstIAndreSprak()
{
    QFETCH(QLocale, sprak);
    QLocale::setDefault(sprak);

    Vindu v;
    v.boks->setDecimals(2);
    v.boks->setDisplayMask(QStringLiteral("#,##0"));
    v.boks->setValue(1234567.5);
    QCOMPARE(v.boks->text(), QStringLiteral("1.234.567,50"));

    QVERIFY(v.vis());
    v.skriv(QStringLiteral("1.234,5"));
    QCOMPARE(v.boks->value(), 1234.5);
    QCOMPARE(v.boks->text(), QStringLiteral("1.234,50"));
    v.skriv(QStringLiteral("1234,25"));
    QCOMPARE(v.boks->value(), 1234.25);

    // A box outside any window, to show that percent formatting also ignores the locale.
    TNumEdit prosent;
    prosent.setPercent(true);
    prosent.setDecimals(1);
    prosent.setValue(0.125);
    QCOMPARE(prosent.text(), QStringLiteral("12,5 %"));
}

void TestTNumEdit::visRenTekstMensDenRedigeres()
{
    Vindu v;
    v.boks->setDecimals(2);
    v.boks->setDisplayMask(QStringLiteral("#,##0"));
    v.boks->setValue(1234567.25);
    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    // While focused, the box drops the mask's grouping so the user edits plain digits.
    QCOMPARE(v.boks->text(), QStringLiteral("1234567,25"));
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->text(), QStringLiteral("1.234.567,25"));
}

void TestTNumEdit::mangeSifreKuttesIkke()
{
    Vindu v;
    v.boks->setDecimals(2);
    QVERIFY(v.vis());
    // Thirteen whole digits plus two decimals must be kept in full, both in the value and in the
    // text shown after leaving.
    v.skriv(QStringLiteral("1234567890123,45"));
    QCOMPARE(v.boks->valueText(), QStringLiteral("1234567890123,45"));
    QCOMPARE(v.boks->text(), QStringLiteral("1234567890123,45"));
}

// What the box cannot take is never changed into something it can: it says so, keeps the text
// as typed and the old value, and keeps the focus.
void TestTNumEdit::ugyldigTekstAvvises_data()
{
    QTest::addColumn<QString>("inn");
    QTest::addColumn<bool>("limes");    // pasted; otherwise typed
    QTest::addColumn<bool>("prosent");
    QTest::addColumn<QString>("vises"); // the text left in the box

    // Exponent notation is refused, whether typed or pasted, even where the number would fit.
    QTest::newRow("1e309 tastet") << "1e309" << false << false << "1e309";
    QTest::newRow("1e309 limt inn") << "1e309" << true << false << "1e309";
    // Sixteen whole digits are refused, although fifteen are taken in
    // skrevetTekstGirVerdiOgVisning.
    QTest::newRow("seksten sifre") << "1234567890123456" << false << false << "1234567890123456";
    QTest::newRow("over største beløp") << "922337203685477,5808" << false << false << "922337203685477,5808";
    QTest::newRow("under minste beløp") << "-922337203685478" << false << false << "-922337203685478";
    // In percent the typed figure is divided by 100, and even then this one is over the largest
    // amount.
    QTest::newRow("prosent over største beløp") << "92233720368547759" << false << true << "92233720368547759";
    QTest::newRow("to komma") << "1.234,5,6" << false << false << "1.234,5,6";
    QTest::newRow("bokstav i tallet") << "12a3" << false << false << "12a3";
    QTest::newRow("bare bokstaver") << "abc" << false << false << "abc";
    QTest::newRow("dobbel minus") << "--5" << false << false << "--5";
    QTest::newRow("bare minus") << "-" << false << false << "-";
    // The pasted line break appears as a space in the box, and the whole text is refused.
    QTest::newRow("linjeskift og bokstaver limt inn") << "12\nkr" << true << false << "12 kr";
    // "." only ever separates groups of three digits before the comma: typed otherwise it is a
    // decimal point from another language, and reading it as a thousands separator would store
    // a value a thousand times off.
    QTest::newRow("punktum som desimaltegn") << "1.5" << false << false << "1.5";
    // Period and comma in English order.
    QTest::newRow("engelsk tusenskille og desimaltegn") << "12,345.67" << false << false << "12,345.67";
    // A period after a group of four digits, not three.
    QTest::newRow("punktum etter fire sifre") << "1234.567" << false << false << "1234.567";
    // A period followed by only two digits, not a group of three.
    QTest::newRow("to sifre etter punktum") << "1.23" << false << false << "1.23";
    QTest::newRow("punktum etter komma") << "1,234.5" << false << false << "1,234.5";
    QTest::newRow("punktum først") << ".5" << false << false << ".5";
    QTest::newRow("punktum limt inn") << "1.5" << true << false << "1.5";
}

void TestTNumEdit::ugyldigTekstAvvises()
{
    QFETCH(QString, inn);
    QFETCH(bool, limes);
    QFETCH(bool, prosent);
    QFETCH(QString, vises);

    Vindu v;
    v.boks->setDecimals(2);
    v.boks->setPercent(prosent);
    // 0.99 in percent is shown as 99, like the 99 of an amount box, so both kinds start from the
    // same figure.
    v.boks->setValue(prosent ? 0.99 : 99.0);
    const QString for_ = v.boks->valueText();
    QVERIFY(v.vis());
    // The spies prove that a refused text emits neither valueChanged nor editingFinished.
    QSignalSpy endret(v.boks, &TNumEdit::valueChanged);
    QSignalSpy ferdig(v.boks, &QLineEdit::editingFinished);
    v.boks->setFocus(Qt::TabFocusReason);
    v.boks->selectAll();
    QTest::keyClick(v.boks, Qt::Key_Delete);
    if (limes) {
        QApplication::clipboard()->setText(inn);
        // Pasting goes through Ctrl+V, not keyClicks, so the paste path is checked too.
        QTest::keyClick(v.boks, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(v.boks, inn);
    }
    QCOMPARE(v.boks->text(), vises);
    // canTakeText() answers before any attempt to leave, so a caller can check the text without
    // raising the message.
    QVERIFY(!v.boks->canTakeText());

    Meldinger::SkriptetSvar skript;
    skript.svar(Meldinger::Svar::Ok);
    // Leaving by Tab is what raises the refusal; QTRY allows the message to come after the focus
    // event.
    v.annen->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(skript.meldinger().size(), 1);
    const Meldinger::Melding& m = skript.meldinger().front();
    QCOMPARE(m.tittel, QStringLiteral("Feil"));
    QCOMPARE(m.tekst, QStringLiteral("Ugyldig beløp."));
    QCOMPARE(m.ikon, Meldinger::Ikon::Advarsel);
    QCOMPARE(m.knapper, Meldinger::Knapper::Ok);
    // The box takes the focus back after the refusal, which may also happen after the event, hence
    // QTRY again.
    QTRY_VERIFY(v.boks->hasFocus());
    QCOMPARE(v.boks->text(), vises);
    QCOMPARE(v.boks->valueText(), for_);
    QCOMPARE(endret.count(), 0);
    QCOMPARE(ferdig.count(), 0);
    // The refused text still counts as uncommitted, so a later commit() or leaving will try it
    // again.
    QVERIFY(v.boks->hasUncommittedText());

    // commit() says it once more and tells the caller to stop.
    skript.svar(Meldinger::Svar::Ok);
    QVERIFY(!v.boks->commit());
    QCOMPARE(skript.meldinger().size(), 2);
    QCOMPARE(v.boks->valueText(), for_);

    // Put right, the text is taken.
    v.boks->selectAll();
    // Typing over the selection replaces the refused text with a valid one.
    QTest::keyClicks(v.boks, QStringLiteral("12,5"));
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->valueText(), prosent ? QStringLiteral("0,125") : QStringLiteral("12,5"));
    // A short wait gives any late message a chance to arrive, so the count of 2 proves that no
    // third message came.
    QTest::qWait(10);
    QCOMPARE(skript.meldinger().size(), 2);
}

void TestTNumEdit::enterMedUgyldigTekstNarIkkeStandardknappen()
{
    QDialog dialog;
    auto* oppsett = new QVBoxLayout(&dialog);
    auto* boks = new TNumEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("&OK"), &dialog);
    // With a default button, Return in the box would normally also press OK; the test checks when
    // it does.
    ok->setDefault(true);
    oppsett->addWidget(boks);
    oppsett->addWidget(ok);
    int trykket = 0;
    connect(ok, &QPushButton::clicked, &dialog, [&] { ++trykket; });
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    boks->setFocus(Qt::TabFocusReason);
    boks->selectAll();
    // Two commas make the text invalid.
    QTest::keyClicks(boks, QStringLiteral("1,2,3"));

    Meldinger::SkriptetSvar skript;
    skript.svar(Meldinger::Svar::Ok);
    // Return with invalid text raises the refusal, keeps the focus and does not reach the default
    // button.
    QTest::keyClick(boks, Qt::Key_Return);
    QCOMPARE(skript.meldinger().size(), 1);
    QCOMPARE(trykket, 0);
    QVERIFY(boks->hasFocus());
    QCOMPARE(boks->text(), QStringLiteral("1,2,3"));

    boks->selectAll();
    QTest::keyClicks(boks, QStringLiteral("1,5"));
    // Once the text is valid, Return commits it and then presses the default button exactly once.
    QTest::keyClick(boks, Qt::Key_Return);
    QCOMPARE(boks->value(), 1.5);
    QCOMPARE(trykket, 1);
    QCOMPARE(skript.meldinger().size(), 1);
}

void TestTNumEdit::annetVinduTarIkkeAvvisningen()
{
    // Another window taking the focus is no leaving of the box: nothing is said, the text waits.
    Vindu v;
    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    v.boks->selectAll();
    QTest::keyClicks(v.boks, QStringLiteral("12a"));
    Meldinger::SkriptetSvar skript;
    // A hand-made FocusOut with ActiveWindowFocusReason stands for another window becoming active.
    QFocusEvent ut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(v.boks, &ut);
    QTest::qWait(10);
    // No answer was scripted, so any message would show up as a count of 1.
    QCOMPARE(skript.meldinger().size(), 0);
    QCOMPARE(v.boks->text(), QStringLiteral("12a"));
    // Coming back to the window keeps the typed text rather than replacing it with the held value.
    QFocusEvent inn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(v.boks, &inn);
    QCOMPARE(v.boks->text(), QStringLiteral("12a"));
}

void TestTNumEdit::langVerdiKuttesIkkeVedFokus()
{
    Vindu v;
    v.boks->setDecimals(2);
    v.boks->setValue(12345678901.2345);
    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    // The edit text keeps the four held decimals although the box shows two, so entering and
    // leaving loses nothing.
    QCOMPARE(v.boks->text(), QStringLiteral("12345678901,2345"));
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(eksakt(v.boks->value()), eksakt(12345678901.2345));
}

void TestTNumEdit::gjennomgangUtenSkrivingBeholderVerdien()
{
    Vindu v;
    v.boks->setDecimals(1);
    v.boks->setValue(1.0 / 3.0);
    // setValue rounds the held text to four decimals, while the display shows one.
    QCOMPARE(v.boks->valueText(), QStringLiteral("0,3333"));
    QSignalSpy endret(v.boks, &TNumEdit::valueChanged);
    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->valueText(), QStringLiteral("0,3333"));
    // No signal after leaving shows that the focus pass did not store the value again.
    QCOMPARE(endret.count(), 0);
}

void TestTNumEdit::valueChangedBareVedEndring()
{
    Vindu v;
    QSignalSpy endret(v.boks, &TNumEdit::valueChanged);
    v.boks->setValue(5.0);
    // Setting the same value again does not emit.
    v.boks->setValue(5.0);
    QCOMPARE(endret.count(), 1);
    QCOMPARE(endret.at(0).at(0).toDouble(), 5.0);

    QVERIFY(v.vis());
    // Typing the value that is already held does not emit either.
    v.skriv(QStringLiteral("5"));
    QCOMPARE(endret.count(), 1);
    v.skriv(QStringLiteral("6,5"));
    QCOMPARE(endret.count(), 2);
    QCOMPARE(endret.at(1).at(0).toDouble(), 6.5);
}

void TestTNumEdit::editingFinishedSerNyVerdi()
{
    Vindu v;
    QVERIFY(v.vis());
    double sett = -1.0;
    int antall = 0;
    connect(v.boks, &QLineEdit::editingFinished, v.boks, [&]() {
        // Reading value() inside the slot shows that the new value is already in place when
        // editingFinished is emitted.
        sett = v.boks->value();
        ++antall;
    });
    v.skriv(QStringLiteral("42,5"));
    QCOMPARE(antall, 1);
    QCOMPARE(sett, 42.5);
}

void TestTNumEdit::enterTarOverTeksten()
{
    Vindu v;
    v.boks->setDecimals(2);
    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    v.boks->selectAll();
    QTest::keyClicks(v.boks, QStringLiteral("1.234,5"));
    // Spy created after typing, so only the Return is counted.
    QSignalSpy ferdig(v.boks, &QLineEdit::editingFinished);
    QTest::keyClick(v.boks, Qt::Key_Return);
    QCOMPARE(v.boks->value(), 1234.5);
    // Return takes the value but leaves the typed text unchanged while the box keeps the focus.
    QCOMPARE(v.boks->text(), QStringLiteral("1.234,5"));
    QCOMPARE(ferdig.count(), 1);
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->value(), 1234.5);
    // Only on leaving is the text formatted; there is no mask here, so it has no grouping.
    QCOMPARE(v.boks->text(), QStringLiteral("1234,50"));
}

void TestTNumEdit::commitUtenFokus()
{
    TNumEdit boks;
    boks.setDecimals(1);
    boks.setPercent(true);
    QSignalSpy endret(&boks, &TNumEdit::valueChanged);
    boks.setText(QStringLiteral("10"));
    // setText alone does not change the value, which stays at its default of 0.
    QCOMPARE(boks.value(), 0.0);
    boks.commit();
    // In a percent box, commit() divides by 100, so 10 becomes 0.1, displayed as 10,0 %.
    QCOMPARE(boks.value(), 0.1);
    QCOMPARE(boks.text(), QStringLiteral("10,0 %"));
    QCOMPARE(endret.count(), 1);
    // A second commit of the same text changes nothing and does not emit.
    boks.commit();
    QCOMPARE(boks.value(), 0.1);
    QCOMPARE(endret.count(), 1);
}

void TestTNumEdit::commitAvviserUlesbarTekst()
{
    TNumEdit boks;
    boks.setDecimals(2);
    boks.setValue(7.0);
    boks.setText(QStringLiteral("tolv"));
    Meldinger::SkriptetSvar skript;
    skript.svar(Meldinger::Svar::Ok);
    QVERIFY(!boks.commit());
    QCOMPARE(skript.meldinger().size(), 1);
    QCOMPARE(skript.meldinger().front().tekst, QStringLiteral("Ugyldig beløp."));
    QCOMPARE(boks.value(), 7.0);
    QCOMPARE(boks.text(), QStringLiteral("tolv"));
    // Empty text is valid and commits to zero without a message, since none is scripted or counted
    // here.
    boks.setText(QString());
    QVERIFY(boks.commit());
    QCOMPARE(boks.value(), 0.0);
    QCOMPARE(boks.text(), QStringLiteral("0,00"));
}

void TestTNumEdit::skrivebeskyttet()
{
    Vindu v;
    v.boks->setDecimals(2);
    v.boks->setDisplayMask(QStringLiteral("#,##0"));
    v.boks->setValue(1234.5);
    // The numeric read-only flag also sets QLineEdit's read-only flag and paints the base colour
    // as the window colour.
    v.boks->setNumReadOnly(true);
    QVERIFY(v.boks->isNumReadOnly());
    QVERIFY(v.boks->isReadOnly());
    QCOMPARE(v.boks->palette().color(QPalette::Base), v.boks->palette().color(QPalette::Window));

    QVERIFY(v.vis());
    v.boks->setFocus(Qt::MouseFocusReason);
    // A read-only box keeps its formatted text when focused, instead of switching to the edit
    // text.
    QCOMPARE(v.boks->text(), QStringLiteral("1.234,50"));
    // Keys are ignored, so leaving the box finds nothing to take over.
    QTest::keyClicks(v.boks, QStringLiteral("99"));
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->value(), 1234.5);
    QCOMPARE(v.boks->text(), QStringLiteral("1.234,50"));

    v.boks->setNumReadOnly(false);
    QVERIFY(!v.boks->isReadOnly());
    // Clearing the flag restores a base colour that differs from the window colour.
    QVERIFY(v.boks->palette().color(QPalette::Base) != v.boks->palette().color(QPalette::Window));
    v.skriv(QStringLiteral("99"));
    QCOMPARE(v.boks->value(), 99.0);
}

void TestTNumEdit::byttDesimalerOgMaske()
{
    TNumEdit boks;
    boks.setValue(1234.5678);
    // With the default settings (no decimals, no mask) 1234,5678 is shown as 1235.
    QCOMPARE(boks.text(), QStringLiteral("1235"));
    // Each setter formats the held value again at once, with no commit or focus change.
    boks.setDecimals(2);
    QCOMPARE(boks.text(), QStringLiteral("1234,57"));
    boks.setDisplayMask(QStringLiteral("#,##0"));
    QCOMPARE(boks.text(), QStringLiteral("1.234,57"));
    boks.setPercent(true);
    // Switching to percent shows the same value times 100, 123.456,78 %, while value() is
    // unchanged.
    QCOMPARE(boks.text(), QStringLiteral("123.456,78 %"));
    QCOMPARE(eksakt(boks.value()), eksakt(1234.5678));
}

void TestTNumEdit::numeriskTastaturGirKomma()
{
    Vindu v;
    v.boks->setDecimals(2);
    QVERIFY(v.vis());
    v.boks->setFocus(Qt::TabFocusReason);
    v.boks->selectAll();
    QTest::keyClicks(v.boks, QStringLiteral("12"));
    // A keypad period types a comma, so the number pad gives the decimal comma the box reads.
    QTest::keyClick(v.boks, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(v.boks, QStringLiteral("5"));
    QCOMPARE(v.boks->text(), QStringLiteral("12,5"));
    v.annen->setFocus(Qt::TabFocusReason);
    QCOMPARE(v.boks->value(), 12.5);
}

void TestTNumEdit::ugyldigVerdiBlirNull()
{
    TNumEdit boks;
    boks.setValue(3.0);
    // NaN and infinity are stored as zero.
    boks.setValue(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(boks.value(), 0.0);
    boks.setValue(std::numeric_limits<double>::infinity());
    QCOMPARE(boks.value(), 0.0);
    // The shown text follows the zero at the default of no decimals.
    QCOMPARE(boks.text(), QStringLiteral("0"));
}

QTEST_MAIN(TestTNumEdit)
#include "tst_tnumedit.moc"
