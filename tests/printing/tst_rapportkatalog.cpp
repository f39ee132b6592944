/*
 * Tests KjorRapport, which runs a report from the catalogue by name. List reports go straight to
 * the preview, the invoice journal first asks for a period, and invoice printing asks for a number
 * range and then a printer. Kjoring stands in for the user through the Rapportkjoring callbacks.
 * Today is fixed, every dialog passes through svar to be noted, filled and accepted, and the
 * preview only records titles and pages. Further tests cover a cancelled period, unknown names, a
 * database error reaching the caller, and one run with the real preview closed by a timer.
 */
#include "listedata.h"

#include "platform/dbfeil.h"
#include "platform/meldinger.h"
#include "platform/rapport.h"
#include "platform/tnumedit.h"
#include "printing/rapportkatalog.h"
#include "printing/tcustpreview.h"
#include "printing/tfakturautskriftskjerm.h"
#include "printing/tfakturautvalgskjerm.h"
#include "printing/tprogressskjerm.h"
#include "printing/tutvalgskjerm.h"

#include <QApplication>
#include <QDateEdit>
#include <QTimer>
#include <QtTest>

using Meldinger::Ikon;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// The period dialog opens on this day, and it decides what is overdue. Invoice 1, due 19 March,
// counts as overdue; invoice 2, due 20 March, does not.
const QDate Idag(2024, 3, 20);

// Runs a report of the catalogue with its dialogs answered and its preview noted instead of
// shown: what the user was asked, what was printed, and which reports reached the preview.
struct Kjoring {
    explicit Kjoring(Listedata& data)
        : d(data)
    {
    }

    // Held by reference, so the Listedata must outlive the Kjoring.
    Listedata& d;
    // The period the period dialog is given; a null date cancels it.
    QDate fra;
    QDate til;
    // The invoice number range given in the selection dialog.
    int franr = 0;
    int tilnr = 0;
    // When false no skrivFaktura is set, and the invoice range goes to the invoice form itself.
    bool medBlankett = true;

    QStringList dialoger;      // class and caption of each dialog, in order
    QDate periodeVedApning;    // the period dialog's dates when it opened
    QDate periodeTilVedApning;
    QList<int> utskrevet;      // order numbers the invoice form was asked to print
    QStringList forhandsviste; // titles of the previewed reports
    QList<Rapportsider> sider; // and their pages

    // A fresh Rapportkjoring each run, while the recorded lists keep growing across runs of the
    // same Kjoring.
    void kjor(const QString& navn)
    {
        Rapportkjoring k;
        if (medBlankett)
            k.skrivFaktura = [this](QWidget*, int ordrenr, bool, const Utskriftsvalg&) { utskrevet << ordrenr; };
        k.idag = [] { return Idag; };
        k.vis = [this](QDialog& dialog) { return svar(dialog); };
        k.forhandsvis = [this](QWidget*, Rapport& r) {
            forhandsviste << r.tittel;
            // The pages are generated here so tests can search their text without a window.
            sider << r.generer();
        };
        KjorRapport(nullptr, d.data, navn, k);
    }

    // Each dialog is noted as class name and caption, e.g. "TUtvalgSkjerm Utvalg". The period
    // dialog's dates are read before being overwritten so the test sees its defaults, and an
    // invalid fra rejects it untouched. Other known dialogs are filled and confirmed through their
    // own handlers, and the dialog's own result is returned.
    int svar(QDialog& dialog)
    {
        dialoger << QString::fromLatin1(dialog.metaObject()->className()) + QLatin1Char(' ') + dialog.windowTitle();
        if (auto* periode = qobject_cast<TUtvalgSkjerm*>(&dialog)) {
            periodeVedApning = periode->FraDato->date();
            periodeTilVedApning = periode->TilDato->date();
            if (!fra.isValid())
                return QDialog::Rejected;
            periode->FraDato->setDate(fra);
            periode->TilDato->setDate(til);
            periode->OKClick();
        } else if (auto* utvalg = qobject_cast<TFakturaUtvalgSkjerm*>(&dialog)) {
            utvalg->Franr->setValue(franr);
            utvalg->Tilnr->setValue(tilnr);
            utvalg->OKClick();
        } else if (auto* utskrift = qobject_cast<TFakturaUtskriftSkjerm*>(&dialog)) {
            utskrift->fyllSkriverliste({QStringLiteral("Skriver")});
            utskrift->SkrivUtClick(false);
        }
        return dialog.result();
    }
};

} // namespace

class TestRapportkatalog : public QObject {
    Q_OBJECT

private slots:
    void listerapporterRettTilForhandsvisning_data();
    void listerapporterRettTilForhandsvisning();
    void fakturajournalSporOmPerioden();
    void avbruttPeriodeGirIngenRapport();
    void fakturautskriftSkriverUtvalget();
    void fakturautskriftUtenFunksjonNarBlanketten();
    void ukjentNavnGjorIngenting_data();
    void ukjentNavnGjorIngenting();
    void databasefeilNarKalleren();
    void apnerForhandsvisningen();
};

// Each row names a list report, the title its preview should carry and a text expected in its
// rows; the price list's title is prefixed with the firm's name.
void TestRapportkatalog::listerapporterRettTilForhandsvisning_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("tittel");
    QTest::addColumn<QString>("forsteRad");
    QTest::newRow("Kundeliste") << "Kundeliste" << "Kundeliste" << "Aune Bakeri";
    QTest::newRow("Ordrejournal") << "Ordrejournal" << "Ordrejournal" << "9";
    QTest::newRow("Prisliste") << "Prisliste" << "Fjellbakeriet AS - Prisliste" << "Grovbrød";
    QTest::newRow("alle") << "Utestående fordringer, alle" << "Utestående fordringer, alle" << "1";
    // Counted from the day the caller gives: invoice 1 fell due on 19 March.
    QTest::newRow("forfalte") << "Utestående fordringer, forfalte" << "Utestående fordringer, forfalte" << "1";
}

void TestRapportkatalog::listerapporterRettTilForhandsvisning()
{
    QFETCH(QString, navn);
    QFETCH(QString, tittel);
    QFETCH(QString, forsteRad);
    Listedata d;
    d.kunde(10001, QStringLiteral("Aune Bakeri"));
    d.vare(1, QStringLiteral("100"), QStringLiteral("Grovbrød"), QStringLiteral("10,00"), 1);
    d.faktura(1, QStringLiteral("2024-03-05"), QStringLiteral("2024-03-19"));
    d.faktura(2, QStringLiteral("2024-03-06"), QStringLiteral("2024-03-20"));
    Listedata::Dokument o;
    // Order 9 supplies the "9" the Ordrejournal row expects.
    o.ordrenr = 9;
    d.dokument(o);

    Kjoring k(d);
    k.kjor(navn);
    // None of these reports opens a dialog; each goes straight to a single preview.
    QCOMPARE(k.dialoger, QStringList());
    QCOMPARE(k.forhandsviste, QStringList({tittel}));
    const Rapportsider& s = k.sider.first();
    QVERIFY(finnTekst(s, tittel));
    QVERIFY2(finnTekst(s, forsteRad), qPrintable(forsteRad));
    QVERIFY(finnTekst(s, QStringLiteral("Side:")));
    // Rows are counted by their font, Times New Roman 8. On Idag both invoices are outstanding but
    // only invoice 1 is overdue, hence 2 and 1.
    if (navn.startsWith(QStringLiteral("Utestående")))
        QCOMPARE(linjer(s, Skrift{QStringLiteral("Times New Roman"), 8}).size(), navn.endsWith(QStringLiteral("alle")) ? 2 : 1);
}

void TestRapportkatalog::fakturajournalSporOmPerioden()
{
    Listedata d;
    // Dates on both sides of March, leap day included, so both edge days of the period are shown
    // to count and the days around them not.
    d.faktura(1, QStringLiteral("2024-02-29"));
    d.faktura(2, QStringLiteral("2024-03-01"));
    d.faktura(3, QStringLiteral("2024-03-31"));
    d.faktura(4, QStringLiteral("2024-04-01"));
    Kjoring k(d);
    k.fra = QDate(2024, 3, 1);
    k.til = QDate(2024, 3, 31);
    k.kjor(QStringLiteral("Fakturajournal"));
    QCOMPARE(k.dialoger, QStringList({QStringLiteral("TUtvalgSkjerm Utvalg")}));
    QCOMPARE(k.periodeVedApning, Idag);
    QCOMPARE(k.periodeTilVedApning, Idag);
    QCOMPARE(k.forhandsviste, QStringList({QStringLiteral("Fakturajournal")}));
    const Rapportsider& s = k.sider.first();
    QVERIFY(finnTekst(s, QStringLiteral("Periode: 01.03.2024 - 31.03.2024")));
    QStringList nr;
    // The first column of each row, split on " | ", is the invoice number; only 2 and 3 fall in 1
    // to 31 March.
    for (const QString& rad : linjer(s, Skrift{QStringLiteral("Times New Roman"), 8}))
        nr << rad.section(QStringLiteral(" | "), 0, 0);
    QCOMPARE(nr, QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    QVERIFY(k.utskrevet.isEmpty());
}

void TestRapportkatalog::avbruttPeriodeGirIngenRapport()
{
    Listedata d;
    // fra stays null, so svar rejects the period dialog and nothing reaches the preview.
    d.faktura(1, QStringLiteral("2024-03-20"));
    Kjoring k(d);
    k.kjor(QStringLiteral("Fakturajournal"));
    QCOMPARE(k.dialoger, QStringList({QStringLiteral("TUtvalgSkjerm Utvalg")}));
    QVERIFY(k.forhandsviste.isEmpty());
}

void TestRapportkatalog::fakturautskriftSkriverUtvalget()
{
    Listedata d;
    for (int nr = 1; nr <= 5; ++nr)
        d.faktura(nr, QStringLiteral("2024-03-0%1").arg(nr));
    Kjoring k(d);
    k.franr = 2;
    k.tilnr = 4;
    k.kjor(QStringLiteral("Fakturautskrift"));
    // The dialogs come range first and printer second, and the range 2 to 4 prints the order
    // numbers the test data gives those invoices.
    QCOMPARE(k.dialoger, QStringList({QStringLiteral("TFakturaUtvalgSkjerm Utvalg"),
                                      QStringLiteral("TFakturaUtskriftSkjerm Skrive ut faktura")}));
    QCOMPARE(k.utskrevet, QList<int>({1002, 1003, 1004}));
    QVERIFY(k.forhandsviste.isEmpty());
}

void TestRapportkatalog::fakturautskriftUtenFunksjonNarBlanketten()
{
    // Without a printing function of the caller's, the range goes to the invoice form itself:
    // the order table here lacks a column the form reads, so the form's own error shows.
    Listedata d;
    d.faktura(1, QStringLiteral("2024-03-01"));
    d.data.db().kjorSkript(QStringLiteral("alter table ordre drop column Kundeadresse2"));
    SkriptetSvar svar;
    svar.svar(Svar::Ok);
    Kjoring k(d);
    k.medBlankett = false;
    k.franr = 1;
    k.tilnr = 1;
    k.kjor(QStringLiteral("Fakturautskrift"));
    QCOMPARE(svar.meldinger().size(), 1);
    QCOMPARE(svar.meldinger().first().ikon, Ikon::Feil);
    QCOMPARE(svar.meldinger().first().tekst, QStringLiteral("Kommandoen ble avbrutt av en feil i tabellene."));
    QVERIFY2(svar.meldinger().first().detaljer.contains(QStringLiteral("Kundeadresse2")),
             qPrintable(svar.meldinger().first().detaljer));
}

// Names must match exactly: case and a leading blank count, and an empty name matches nothing.
void TestRapportkatalog::ukjentNavnGjorIngenting_data()
{
    QTest::addColumn<QString>("navn");
    QTest::newRow("tomt") << QString();
    QTest::newRow("ukjent") << QStringLiteral("Salgsstatistikk");
    QTest::newRow("små bokstaver") << QStringLiteral("fakturajournal");
    QTest::newRow("blank foran") << QStringLiteral(" Kundeliste");
}

void TestRapportkatalog::ukjentNavnGjorIngenting()
{
    QFETCH(QString, navn);
    Listedata d;
    Kjoring k(d);
    // A period is set so that any period dialog would be accepted; an empty dialog list then shows
    // none opened.
    k.fra = Idag;
    k.til = Idag;
    k.kjor(navn);
    QVERIFY(k.dialoger.isEmpty());
    QVERIFY(k.forhandsviste.isEmpty());
}

void TestRapportkatalog::databasefeilNarKalleren()
{
    Listedata d;
    Sporring q(d.data.db());
    q.setSql(QStringLiteral("drop table varedata"));
    q.exec();
    Kjoring k(d);
    // The invoice form's error is shown as a message, but a failing query in a list report escapes
    // KjorRapport as DbFeil.
    QVERIFY_THROWS_EXCEPTION(DbFeil, k.kjor(QStringLiteral("Prisliste")));
}

void TestRapportkatalog::apnerForhandsvisningen()
{
    Listedata d;
    d.kunde(10001, QStringLiteral("Aune Bakeri"));
    QString status;
    QString forste;
    QTimer vakt;
    int forsok = 0;
    // KjorRapport blocks in the real preview's modal loop, so a 20 ms timer polls for it, reads
    // its status and title, and closes it. After 500 empty polls, about ten seconds, any other
    // modal widget is closed and polling stops, so the test cannot hang.
    connect(&vakt, &QTimer::timeout, this, [&] {
        auto* vindu = qobject_cast<TCustPreview*>(QApplication::activeModalWidget());
        if (vindu) {
            status = vindu->statustekst(0);
            forste = vindu->sider().tittel;
            vindu->close();
        } else if (++forsok < 500) {
            return;
        } else if (QWidget* annet = QApplication::activeModalWidget()) {
            annet->close();
        }
        vakt.stop();
    });
    vakt.start(20);
    Rapportkjoring k;
    // No forhandsvis callback is given, so the real TCustPreview window opens.
    k.idag = [] { return Idag; };
    KjorRapport(nullptr, d.data, QStringLiteral("Kundeliste"), k);
    QCOMPARE(status, QStringLiteral("Side 1  av 1"));
    QCOMPARE(forste, QStringLiteral("Kundeliste"));
    // Once the preview closes, the shared progress window is hidden and no override cursor is left
    // set.
    QVERIFY(!TProgressSkjerm::felles().isVisible());
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestRapportkatalog)
#include "tst_rapportkatalog.moc"
