/*
 * Tests the invoice selection dialog, the period dialog and the flow that leads from invoice
 * selection to printing, all against the fixed date Idag so the results do not depend on the
 * clock. The dialog tests build a dialog, set its boxes, press OK or Avbryt and read the result
 * back through the dialog's getters. The flow tests call SkrivUtFakturautvalg with documents from
 * an Utskriftsmappe. The caller supplies two callbacks: a Modalvisning, which fills each dialog it
 * is handed and returns its result, and a SkrivFakturaFunksjon, which records each order number
 * printed. Messages raised during a test are answered and recorded by Meldinger::SkriptetSvar.
 */
#include "printing/fakturautskrift.h"
#include "printing/fakturautvalg.h"
#include "printing/tfakturautskriftskjerm.h"
#include "printing/tfakturautvalgskjerm.h"
#include "printing/tutvalgskjerm.h"

#include "platform/meldinger.h"
#include "platform/tnumedit.h"
#include "printing/ikonstolpe.h"
#include "printing/utskriftsmappe.h"

#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Fixed "today". Its display text, 05.03.2024, is checked against the date box's format.
const QDate Idag(2024, 3, 5);

// findChildren searches recursively, so captions on hidden panels are found as well. Empty labels
// are skipped.
QStringList tekster(const QWidget& dialog)
{
    QStringList ut;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            ut << l->text();
    return ut;
}

// The layout is activated first, so that it has set the dialog's size limits before the dialog is
// ever shown. Equal minimum and maximum sizes mean the user cannot resize it.
bool fastStorrelse(QWidget& dialog)
{
    if (dialog.layout())
        dialog.layout()->activate();
    return dialog.minimumSize() == dialog.maximumSize();
}

} // namespace

// Each private slot runs as one test, and a slot ending in _data supplies the rows for the slot
// with the same name without that suffix.
class TestUtvalgskjermer : public QObject {
    Q_OBJECT

private slots:
    void fakturautvalgVedApning();
    void radioVelgerPanelOgFokus_data();
    void radioVelgerPanelOgFokus();
    void fakturautvalgEtterNummer_data();
    void fakturautvalgEtterNummer();
    void fakturautvalgAvviserUlesbartNummer_data();
    void fakturautvalgAvviserUlesbartNummer();
    void fakturautvalgEtterDato();
    void periodeVedApning();
    void periodeOkOgAvbryt();
    void utvalgTilUtskrift_data();
    void utvalgTilUtskrift();
    void avbruttUtvalgSkriverIkkeUt();
    void utvalgForeslarSisteFaktura_data();
    void utvalgForeslarSisteFaktura();
};

// The dialog is never shown here, so isHidden is used: isVisible would be false for both panels.
void TestUtvalgskjermer::fakturautvalgVedApning()
{
    TFakturaUtvalgSkjerm d(nullptr, Idag);
    QCOMPARE(d.windowTitle(), QStringLiteral("Utvalg"));
    QCOMPARE(d.RadioButton1->text(), QStringLiteral("Fra nummer til nummer"));
    QCOMPARE(d.RadioButton2->text(), QStringLiteral("Fra dato til dato"));
    QVERIFY(d.RadioButton1->isChecked());
    QVERIFY(!d.RadioButton2->isChecked());
    QVERIFY(!d.Nummerpanel->isHidden());
    QVERIFY(d.Datopanel->isHidden());
    QVERIFY(d.Nummerpanel->isAncestorOf(d.Franr) && d.Nummerpanel->isAncestorOf(d.Tilnr));
    QVERIFY(d.Datopanel->isAncestorOf(d.FraDato) && d.Datopanel->isAncestorOf(d.TilDato));
    QCOMPARE(d.Franr->value(), 1.0);
    QCOMPARE(d.Tilnr->value(), 1.0);
    QCOMPARE(d.FraDato->date(), Idag);
    QCOMPARE(d.TilDato->date(), Idag);
    QCOMPARE(d.FraDato->text(), QStringLiteral("05.03.2024"));
    // Captions of both panels must exist, although the date panel is hidden.
    const QStringList funnet = tekster(d);
    for (const char* tekst : { "Fra nummer:", "Til nummer:", "Fra dato:", "Til dato:" })
        QVERIFY2(funnet.contains(QString::fromUtf8(tekst)), tekst);
    QCOMPARE(d.OK->text(), QStringLiteral("&OK"));
    QCOMPARE(d.Avbryt->text(), QStringLiteral("Avbryt"));
    // As the default button, OK is the one Enter triggers.
    QVERIFY(d.OK->isDefault());
    QVERIFY(fastStorrelse(d));
}

// Each row lists the radios clicked in order, "1" for the number radio and "2" for the date radio,
// then whether the date panel should end up shown and the objectName of the widget that should
// hold the focus.
void TestUtvalgskjermer::radioVelgerPanelOgFokus_data()
{
    QTest::addColumn<QStringList>("klikk");
    QTest::addColumn<bool>("datopanel");
    QTest::addColumn<QString>("fokus");

    QTest::newRow("dato") << QStringList { "2" } << true << QStringLiteral("FraDato");
    QTest::newRow("dato, så nummer") << QStringList { "2", "1" } << false << QStringLiteral("Franr");
    // Clicking a radio that is already checked must still move the focus to its first box.
    QTest::newRow("nummer igjen") << QStringList { "1" } << false << QStringLiteral("Franr");
    QTest::newRow("dato to ganger") << QStringList { "2", "2" } << true << QStringLiteral("FraDato");
}

// Clicking a radio shows its panel, hides the other and puts the focus on the first box shown.
void TestUtvalgskjermer::radioVelgerPanelOgFokus()
{
    QFETCH(QStringList, klikk);
    QFETCH(bool, datopanel);
    QFETCH(QString, fokus);
    TFakturaUtvalgSkjerm d(nullptr, Idag);
    // The window must be shown and active before focus and isVisible mean anything.
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Switching panels must not resize the dialog.
    const QSize storrelse = d.size();
    for (const QString& navn : klikk) {
        QRadioButton* radio = navn == QLatin1String("1") ? d.RadioButton1 : d.RadioButton2;
        // The click lands near the button's left edge, at half its height.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    QCOMPARE(d.RadioButton2->isChecked(), datopanel);
    QCOMPARE(d.Datopanel->isVisible(), datopanel);
    QCOMPARE(d.Nummerpanel->isVisible(), !datopanel);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
    QCOMPARE(d.size(), storrelse);
}

void TestUtvalgskjermer::fakturautvalgEtterNummer_data()
{
    // Each row gives the texts typed into the two boxes and the integers expected back from
    // utvalg().
    QTest::addColumn<QString>("fra");
    QTest::addColumn<QString>("til");
    QTest::addColumn<int>("franr");
    QTest::addColumn<int>("tilnr");

    QTest::newRow("3 til 5") << QStringLiteral("3") << QStringLiteral("5") << 3 << 5;
    // Zero and negative numbers are passed through unchanged.
    QTest::newRow("0 og negativ") << QStringLiteral("0") << QStringLiteral("-4") << 0 << -4;
    // A value above the int range comes back as 2147483647, the int maximum.
    QTest::newRow("for stort") << QStringLiteral("999999999999") << QStringLiteral("1") << 2147483647 << 1;
}

// What was typed counts, also when OK is pressed without leaving the box.
void TestUtvalgskjermer::fakturautvalgEtterNummer()
{
    QFETCH(QString, fra);
    QFETCH(QString, til);
    QFETCH(int, franr);
    QFETCH(int, tilnr);
    TFakturaUtvalgSkjerm d(nullptr, Idag);
    // finished is counted so the test knows how often the dialog closed. Its first argument is the
    // result code.
    QSignalSpy lukket(&d, &QDialog::finished);
    // setText does not move the focus out of the box, so OK itself has to read the typed text.
    d.Franr->setText(fra);
    d.Tilnr->setText(til);
    d.OK->click();
    QCOMPARE(lukket.size(), 1);
    QCOMPARE(lukket.front().front().toInt(), int(QDialog::Accepted));
    const Fakturautvalg u = d.utvalg();
    QVERIFY(!u.etterDato);
    QCOMPARE(u.franr, franr);
    QCOMPARE(u.tilnr, tilnr);
    // In number mode both dates stay null.
    QVERIFY(u.fradato.isNull() && u.tildato.isNull());
}

void TestUtvalgskjermer::fakturautvalgAvviserUlesbartNummer_data()
{
    // Each row gives the text typed into Franr and the message expected. ",," is not a number at
    // all, while "2,5" reads as a number with a fraction.
    QTest::addColumn<QString>("skrevet");
    QTest::addColumn<QString>("melding");
    QTest::newRow("ikke et tall") << QStringLiteral(",,") << QStringLiteral("Ugyldig beløp.");
    QTest::newRow("brøk") << QStringLiteral("2,5") << QStringLiteral("Ugyldig tall.");
}

// A number the box cannot take stops OK: the box says so and the dialog stays open. An invoice
// number has no fraction: one is refused rather than rounded to another number than the box shows.
void TestUtvalgskjermer::fakturautvalgAvviserUlesbartNummer()
{
    QFETCH(QString, skrevet);
    QFETCH(QString, melding);
    TFakturaUtvalgSkjerm d(nullptr, Idag);
    QSignalSpy lukket(&d, &QDialog::finished);
    d.Franr->setText(skrevet);
    d.Tilnr->setText(QStringLiteral("7"));
    // The message is answered with Ok and its text is recorded, so the test can read it after the
    // click.
    Meldinger::SkriptetSvar svar;
    svar.svar(Meldinger::Svar::Ok);
    d.OK->click();
    QCOMPARE(lukket.size(), 0);
    QCOMPARE(svar.meldinger().size(), 1);
    QCOMPARE(svar.meldinger().front().tekst, melding);
    // The refused text stays in the box, so the user can correct it.
    QCOMPARE(d.Franr->text(), skrevet);
    // Once corrected, the same dialog accepts, and Tilnr keeps 7.
    d.Franr->setText(QStringLiteral("3"));
    d.OK->click();
    QCOMPARE(lukket.size(), 1);
    QCOMPARE(d.utvalg().franr, 3);
    QCOMPARE(d.utvalg().tilnr, 7);
}

void TestUtvalgskjermer::fakturautvalgEtterDato()
{
    TFakturaUtvalgSkjerm d(nullptr, Idag);
    d.RadioButton2->click();
    d.FraDato->setDate(QDate(2024, 2, 1));
    d.TilDato->setDate(QDate(2024, 2, 29));
    // A number typed while date mode is on must be ignored, so both numbers come back as 0.
    d.Franr->setText(QStringLiteral("8"));
    d.OKClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const Fakturautvalg u = d.utvalg();
    QVERIFY(u.etterDato);
    QCOMPARE(u.fradato, QDate(2024, 2, 1));
    QCOMPARE(u.tildato, QDate(2024, 2, 29));
    QCOMPARE(u.franr, 0);
    QCOMPARE(u.tilnr, 0);
}

void TestUtvalgskjermer::periodeVedApning()
{
    TUtvalgSkjerm d(nullptr, Idag);
    QCOMPARE(d.windowTitle(), QStringLiteral("Utvalg"));
    QCOMPARE(d.fraDato(), Idag);
    QCOMPARE(d.tilDato(), Idag);
    QCOMPARE(d.FraDato->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    QVERIFY(d.FraDato->calendarPopup());
    const QStringList funnet = tekster(d);
    QVERIFY(funnet.contains(QStringLiteral("Fra dato:")));
    QVERIFY(funnet.contains(QStringLiteral("Til dato:")));
    QCOMPARE(d.OK->text(), QStringLiteral("&OK"));
    QCOMPARE(d.Avbryt->text(), QStringLiteral("Avbryt"));
    QVERIFY(d.OK->isDefault());
    // The dialog must contain an Ikonstolpe child.
    QVERIFY(d.findChild<Ikonstolpe*>());
    QVERIFY(fastStorrelse(d));
}

void TestUtvalgskjermer::periodeOkOgAvbryt()
{
    {
        TUtvalgSkjerm d(nullptr, Idag);
        d.FraDato->setDate(QDate(2024, 1, 1));
        d.TilDato->setDate(QDate(2024, 1, 31));
        d.OK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.fraDato(), QDate(2024, 1, 1));
        QCOMPARE(d.tilDato(), QDate(2024, 1, 31));
    }
    {
        TUtvalgSkjerm d(nullptr, Idag);
        // Avbryt closes the dialog once, with Rejected.
        QSignalSpy lukket(&d, &QDialog::finished);
        d.Avbryt->click();
        QCOMPARE(lukket.size(), 1);
        QCOMPARE(lukket.front().front().toInt(), int(QDialog::Rejected));
    }
}

void TestUtvalgskjermer::utvalgTilUtskrift_data()
{
    // Each row gives the mode to use and the order numbers expected to be printed, joined by
    // commas in the order they were printed.
    QTest::addColumn<bool>("etterDato");
    QTest::addColumn<QString>("utskrevet");

    // Invoice numbers 1 to 2 select order 22 (invoice 1) and order 21 (invoice 2), printed in
    // invoice-number order.
    QTest::newRow("nummer") << false << QStringLiteral("22,21");
    // Only the radio is clicked, so both dates stay at Idag. That selects orders 23 and 24 and
    // leaves out the entries dated 4 March.
    QTest::newRow("dato") << true << QStringLiteral("23,24");
}

// "Fakturautskrift": the selection dialog opens on today, and its range reaches the printing
// dialog, which has no preview button and prints the range.
void TestUtvalgskjermer::utvalgTilUtskrift()
{
    QFETCH(bool, etterDato);
    QFETCH(QString, utskrevet);
    Utskriftsmappe mappe;
    // Order 20 has no invoice number. Orders 21 and 22 are dated the day before Idag, and orders
    // 23 and 24 are dated Idag.
    mappe.leggInn(20, QVariant());
    mappe.leggInn(21, 2, QDate(2024, 3, 4));
    mappe.leggInn(22, 1, QDate(2024, 3, 4));
    mappe.leggInn(23, 3, Idag);
    mappe.leggInn(24, 4, Idag, true);

    QStringList dialoger;
    QStringList utskrifter;
    const Modalvisning vis = [&](QDialog& dialog) {
        dialoger << dialog.metaObject()->className();
        if (auto* u = qobject_cast<TFakturaUtvalgSkjerm*>(&dialog)) {
            // Rejecting here ends the flow early, so the dialoger comparison fails if the
            // selection dialog did not open on today.
            if (u->FraDato->date() != Idag)
                return int(QDialog::Rejected);
            if (etterDato) {
                u->RadioButton2->click();
            } else {
                u->Franr->setText(QStringLiteral("1"));
                u->Tilnr->setText(QStringLiteral("2"));
            }
            u->OKClick();
        } else if (auto* p = qobject_cast<TFakturaUtskriftSkjerm*>(&dialog)) {
            // The print dialog is rejected unless its preview button is hidden and the job it
            // carries is a selection rather than an order.
            if (!p->TilSkjerm->isHidden() || p->oppdrag().ordre || !p->oppdrag().utvalg)
                return int(QDialog::Rejected);
            // A single printer is offered so that TilSkriver has somewhere to print.
            p->fyllSkriverliste({ QStringLiteral("Kontor") });
            p->TilSkriver->click();
        }
        return dialog.result();
    };
    const SkrivFakturaFunksjon skriv = [&](QWidget*, int ordrenr, bool forhandsvis, const Utskriftsvalg&) {
        // An "s" suffix marks a preview. None of the expected strings has one.
        utskrifter << QString::number(ordrenr) + (forhandsvis ? QStringLiteral("s") : QString());
    };

    SkrivUtFakturautvalg(nullptr, mappe.data, skriv, vis, Idag);

    QCOMPARE(dialoger, QStringList({ QStringLiteral("TFakturaUtvalgSkjerm"), QStringLiteral("TFakturaUtskriftSkjerm") }));
    QCOMPARE(utskrifter.join(QLatin1Char(',')), utskrevet);
}

void TestUtvalgskjermer::avbruttUtvalgSkriverIkkeUt()
{
    Utskriftsmappe mappe;
    mappe.leggInn(21, 1, Idag);
    QStringList dialoger;
    int utskrifter = 0;
    const Modalvisning vis = [&](QDialog& dialog) {
        dialoger << dialog.metaObject()->className();
        // Rejecting the selection dialog must end the flow before the print dialog opens or
        // anything is printed.
        dialog.reject();
        return dialog.result();
    };
    SkrivUtFakturautvalg(nullptr, mappe.data, [&](QWidget*, int, bool, const Utskriftsvalg&) { ++utskrifter; }, vis, Idag);
    QCOMPARE(dialoger, QStringList { QStringLiteral("TFakturaUtvalgSkjerm") });
    QCOMPARE(utskrifter, 0);
}

void TestUtvalgskjermer::utvalgForeslarSisteFaktura_data()
{
    QTest::addColumn<QString>("dokumenter"); // ordrenr:fakturanr, "-" for none
    QTest::addColumn<int>("forslag");

    // With no documents there is no last invoice number, and value_or(1) gives 1, the boxes'
    // opening value.
    QTest::newRow("ingen dokumenter") << QString() << 1;
    QTest::newRow("bare en ordre") << QStringLiteral("1:-") << 1;
    // An invoice number of 0 counts as no invoice.
    QTest::newRow("fakturanummer 0 er en ordre") << QStringLiteral("1:0") << 1;
    // The proposal is the highest invoice number, 1009, and not 1008, which was stored last.
    QTest::newRow("høyeste, ikke siste lagrede") << QStringLiteral("1:1007,2:1009,3:1008,4:-") << 1009;
}

// "Fakturautskrift" proposes the invoice most likely wanted: the last one made, in both boxes.
void TestUtvalgskjermer::utvalgForeslarSisteFaktura()
{
    QFETCH(QString, dokumenter);
    QFETCH(int, forslag);
    Utskriftsmappe mappe;
    for (const QString& d : dokumenter.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // section(':', 1) takes everything after the first colon, and "-" becomes an empty
        // QVariant.
        const QString nr = d.section(QLatin1Char(':'), 1);
        mappe.leggInn(d.section(QLatin1Char(':'), 0, 0).toInt(), nr == QLatin1String("-") ? QVariant() : QVariant(nr.toInt()),
                      Idag);
    }
    QCOMPARE(SisteFakturanr(mappe.data).value_or(1), forslag);

    QList<double> vist;
    const Modalvisning vis = [&](QDialog& dialog) {
        // The numbers the selection dialog opens with are recorded. The dialog is then rejected,
        // so nothing prints.
        if (auto* u = qobject_cast<TFakturaUtvalgSkjerm*>(&dialog))
            vist << u->Franr->value() << u->Tilnr->value();
        dialog.reject();
        return dialog.result();
    };
    SkrivUtFakturautvalg(nullptr, mappe.data, [](QWidget*, int, bool, const Utskriftsvalg&) {}, vis, Idag);
    // value() returns a double, so the expected proposal is compared as a double, once for each
    // box.
    QCOMPARE(vist, QList<double>({ double(forslag), double(forslag) }));
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestUtvalgskjermer)
#include "tst_utvalgskjermer.moc"
