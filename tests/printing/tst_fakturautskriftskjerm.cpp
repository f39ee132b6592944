/*
 * Tests the invoice print dialog by building it over a fresh folder of documents and handing it a
 * recording print function in place of the real form, with message boxes answered from a script.
 * The tests cover the dialog's layout, the settings it reads from and writes to Faktura.ini, the
 * choice of printer, the printing of one document and of ranges by number or by date, the refusal
 * of bad numbers, and how a range stops on an error or on Avbryt. Every test gets a new folder, a
 * new answer script and an emptied recorder from init. An answer must be queued before the call
 * that shows its message, and cleanup fails the test if any queued answer is left unused.
 */
#include "printing/tfakturautskriftskjerm.h"

#include "common/testskriver.h"
#include "platform/inifil.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"
#include "printing/ikonstolpe.h"
#include "printing/utskriftsmappe.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QProgressDialog>
#include <QtTest>

#include <memory>
#include <stdexcept>

using Meldinger::Ikon;
using Meldinger::Knapper;
using Meldinger::Melding;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// The dates of the documents laid out in init; the date ranges in utvalg pick documents by them.
const QDate Mandag(2024, 3, 4);
const QDate Tirsdag(2024, 3, 5);

// One call of the invoice form's print routine as the dialog made it.
struct Utskrift {
    // The dialog passes itself as parent; ettDokument checks this against the dialog's own
    // pointer.
    QWidget* forelder;
    int ordrenr;
    bool forhandsvis;
    Utskriftsvalg valg;
};

// Stands in for the invoice form: notes every document it is asked to print, and throws for
// one order number when told to, as a failing printer would.
struct Opptaker {
    // Kept in call order. A call is recorded before it throws, so the failing document is listed
    // too, as in "22,23,21".
    QList<Utskrift> utskrifter;
    // The order number at which the function throws. It is 0 unless a test sets it, and init lays
    // out no order number 0.
    int feilVed = 0;

    // The returned function captures this, so it must not outlive the recorder. m_opptaker is a
    // member whose address never changes; the assignment in init empties it without breaking
    // functions handed out before.
    SkrivFakturaFunksjon funksjon()
    {
        return [this](QWidget* forelder, int ordrenr, bool forhandsvis, const Utskriftsvalg& valg) {
            utskrifter.append({ forelder, ordrenr, forhandsvis, valg });
            if (ordrenr == feilVed)
                throw std::runtime_error("Skriveren svarer ikke");
        };
    }

    // Order numbers in call order, joined with commas, with "s" after each preview. For example,
    // one preview of 21 gives "21s". With no calls the result is empty, which is what the utvalg
    // rows that find nothing expect.
    QString ordrenumre() const
    {
        QStringList tekst;
        for (const Utskrift& u : utskrifter)
            tekst << QString::number(u.ordrenr) + (u.forhandsvis ? QStringLiteral("s") : QString());
        return tekst.join(QLatin1Char(','));
    }
};

// Each message as "title|text|icon", one per line, so a whole script of messages compares as one
// string.
QString meldinger(const QList<Melding>& liste)
{
    QStringList ut;
    for (const Melding& m : liste)
        ut << QStringLiteral("%1|%2|%3").arg(m.tittel, m.tekst).arg(static_cast<int>(m.ikon));
    return ut.join(QLatin1Char('\n'));
}

// The expected line for a warning: the title "Feil", then the text, then the warning icon.
QString advarsel(const QString& tekst)
{
    return QStringLiteral("Feil|%1|%2").arg(tekst).arg(static_cast<int>(Ikon::Advarsel));
}

// findChildren searches the whole tree, so labels in nested layouts count too. Duplicates are
// kept, which lets oppbygging count the four "mm." labels.
QStringList tekster(const QWidget& dialog)
{
    QStringList ut;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            ut << l->text();
    return ut;
}

} // namespace

class TestFakturaUtskriftSkjerm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oppbygging();
    void overskriftOgKnapper_data();
    void overskriftOgKnapper();
    void lesInnstillinger();
    void lagretBlankett_data();
    void lagretBlankett();
    void ekteSkriverVelgesEtterNavn();
    void borteSkriverGirForsteSkriver();
    void skrivervalg_data();
    void skrivervalg();
    void ettDokument_data();
    void ettDokument();
    void ukjentBlankettSkrivesSomFaktura();
    void utvalg_data();
    void utvalg();
    void ingenSkriver();
    void ugyldigeTall_data();
    void ugyldigeTall();
    void feilStopperUtvalget();
    void avbrytStopperUtvalget();

private:
    // Builds the dialog over this test's folder with the recorder's function. It must be called
    // after init, and after skrivIni when a test needs stored settings, because the dialog reads
    // them when it is built.
    std::unique_ptr<TFakturaUtskriftSkjerm> lagDialog();
    void skrivIni(const QByteArray& innhold) { m_mappe->skriv(QStringLiteral("Faktura.ini"), innhold); }
    QByteArray ini() const { return m_mappe->les(QStringLiteral("Faktura.ini")); }
    // Missing keys come back as "<mangler>", so a key that was never written differs from one
    // written empty. A new IniFil is opened at each call, so it shows what the dialog last saved.
    QString iniTekst(const char* nokkel) const;

    std::unique_ptr<Utskriftsmappe> m_mappe;
    std::unique_ptr<SkriptetSvar> m_svar;
    Opptaker m_opptaker;
};

// The second value is the number that ranges select by: the range 3 to 5 prints 21, 24 and 20.
// Order 10 has no number, so only settDokument reaches it. Order 24 is the credit note.
void TestFakturaUtskriftSkjerm::init()
{
    m_mappe = std::make_unique<Utskriftsmappe>();
    Utskriftsmappe& m = *m_mappe;
    m.leggInn(10, QVariant());
    m.leggInn(20, 5, Mandag);
    m.leggInn(21, 3, Mandag);
    m.leggInn(22, 1, Mandag);
    m.leggInn(23, 2, Tirsdag);
    m.leggInn(24, 4, Tirsdag, true); // credit note
    m.leggInn(25, 6, Tirsdag);
    m_svar = std::make_unique<SkriptetSvar>();
    // Clears the calls and feilVed left over from the previous test.
    m_opptaker = {};
}

// The count is taken and the folder released before QCOMPARE, because a failing QCOMPARE returns
// at once and would skip the resets.
void TestFakturaUtskriftSkjerm::cleanup()
{
    const int ubrukte = m_svar ? m_svar->ubrukteSvar() : 0;
    m_svar.reset();
    m_mappe.reset();
    QCOMPARE(ubrukte, 0);
}

std::unique_ptr<TFakturaUtskriftSkjerm> TestFakturaUtskriftSkjerm::lagDialog()
{
    return std::make_unique<TFakturaUtskriftSkjerm>(m_mappe->data, m_opptaker.funksjon());
}

QString TestFakturaUtskriftSkjerm::iniTekst(const char* nokkel) const
{
    const IniFil fil(m_mappe->fil(QStringLiteral("Faktura.ini")));
    return fil.lesTekst(QStringLiteral("Faktura"), QLatin1String(nokkel), QStringLiteral("<mangler>"));
}

// Avbryt closes the dialog as Rejected, prints nothing and writes no settings file.
void TestFakturaUtskriftSkjerm::oppbygging()
{
    auto d = lagDialog();
    QCOMPARE(d->windowTitle(), QStringLiteral("Skrive ut faktura"));
    QCOMPARE(d->Blankett->count(), 3);
    QCOMPARE(d->Blankett->itemText(0), QStringLiteral("Standard gul giro"));
    QCOMPARE(d->Blankett->itemText(1), QStringLiteral("Faktura, blankt ark"));
    QCOMPARE(d->Blankett->itemText(2), QStringLiteral("Kvittering, blankt ark"));
    QVERIFY(!d->Blankett->isEditable());
    QVERIFY(!d->SkriverListe->isEditable());
    QCOMPARE(d->Kopier->value(), 1.0);
    QCOMPARE(d->Kopier->text(), QStringLiteral("1"));
    const QStringList forventet = { QStringLiteral("Blankett:"), QStringLiteral("Skriver:"),
                                    QStringLiteral("Antall:"), QStringLiteral("kopier."),
                                    QStringLiteral(" Marger: "), QStringLiteral("Topp:"),
                                    QStringLiteral("Venstre:"), QStringLiteral("Bunn(giro):"),
                                    QStringLiteral("Høyre:"), QStringLiteral("mm.") };
    const QStringList funnet = tekster(*d);
    for (const QString& tekst : forventet)
        QVERIFY2(funnet.contains(tekst), qPrintable(tekst));
    // One "mm." label for each of the four margin boxes.
    QCOMPARE(funnet.count(QStringLiteral("mm.")), 4);
    QCOMPARE(d->TilSkriver->text(), QStringLiteral("&Til skriver"));
    QCOMPARE(d->TilSkjerm->text(), QStringLiteral("Til &skjerm"));
    QCOMPARE(d->Avbryt->text(), QStringLiteral("Avbryt"));
    QVERIFY(d->TilSkriver->isDefault());
    QVERIFY(!d->TilSkjerm->isDefault());
    QVERIFY(d->findChild<Ikonstolpe*>());
    // The layout is activated so the size limits are computed. Equal minimum and maximum sizes
    // mean the dialog cannot be resized.
    d->layout()->activate();
    QCOMPARE(d->minimumSize(), d->maximumSize());

    QSignalSpy lukket(d.get(), &QDialog::finished);
    d->Avbryt->click();
    QCOMPARE(lukket.size(), 1);
    QCOMPARE(lukket.front().front().toInt(), int(QDialog::Rejected));
    QVERIFY(m_opptaker.utskrifter.isEmpty());
    QVERIFY(ini().isEmpty());
}

void TestFakturaUtskriftSkjerm::overskriftOgKnapper_data()
{
    QTest::addColumn<int>("slag");
    QTest::addColumn<QString>("tittel");
    QTest::addColumn<bool>("tilSkjerm");

    QTest::newRow("faktura") << 0 << QStringLiteral("Skrive ut faktura") << true;
    QTest::newRow("ordre") << 1 << QStringLiteral("Skrive ut ordre") << true;
    QTest::newRow("nummerutvalg") << 2 << QStringLiteral("Skrive ut faktura") << false;
    QTest::newRow("datoutvalg") << 3 << QStringLiteral("Skrive ut faktura") << false;
}

// Only settDokument keeps the Til skjerm button; both ranges hide it. The second argument of
// settDokument turns the title into "Skrive ut ordre".
void TestFakturaUtskriftSkjerm::overskriftOgKnapper()
{
    QFETCH(int, slag);
    QFETCH(QString, tittel);
    QFETCH(bool, tilSkjerm);
    auto d = lagDialog();
    switch (slag) {
    case 0: d->settDokument(7, false); break;
    case 1: d->settDokument(7, true); break;
    case 2: d->settNummerutvalg(1, 2); break;
    case 3: d->settDatoutvalg(Mandag, Tirsdag); break;
    }
    QCOMPARE(d->windowTitle(), tittel);
    QCOMPARE(d->TilSkjerm->isHidden(), !tilSkjerm);
    QVERIFY(!d->TilSkriver->isHidden());
}

// Every stored margin and the form are shown, but the number of copies starts at 1.
void TestFakturaUtskriftSkjerm::lesInnstillinger()
{
    skrivIni("[Faktura]\nTopp=3\nBunn=-4\nVenstre=5\nHoyre=6\nBlankett=2\n");
    auto d = lagDialog();
    QCOMPARE(d->Topp->value(), 3.0);
    QCOMPARE(d->Bunn->value(), -4.0);
    QCOMPARE(d->Venstre->value(), 5.0);
    QCOMPARE(d->Hoyre->value(), 6.0);
    QCOMPARE(d->Blankett->currentIndex(), 2);
    QCOMPARE(d->Kopier->value(), 1.0);
}

// With no file, or a value that is not a number, the blank-sheet invoice (1) is chosen. Numbers
// outside 0 to 2 leave the list with no selection (-1) rather than falling back.
void TestFakturaUtskriftSkjerm::lagretBlankett_data()
{
    QTest::addColumn<QByteArray>("fil");
    QTest::addColumn<int>("posisjon");

    QTest::newRow("ingen fil") << QByteArray() << 1;
    QTest::newRow("0") << QByteArray("[Faktura]\nBlankett=0\n") << 0;
    QTest::newRow("1") << QByteArray("[Faktura]\nBlankett=1\n") << 1;
    QTest::newRow("2") << QByteArray("[Faktura]\nBlankett=2\n") << 2;
    QTest::newRow("3") << QByteArray("[Faktura]\nBlankett=3\n") << -1;
    QTest::newRow("-1") << QByteArray("[Faktura]\nBlankett=-1\n") << -1;
    QTest::newRow("tekst") << QByteArray("[Faktura]\nBlankett=giro\n") << 1;
}

void TestFakturaUtskriftSkjerm::lagretBlankett()
{
    QFETCH(QByteArray, fil);
    QFETCH(int, posisjon);
    if (!fil.isEmpty())
        skrivIni(fil);
    auto d = lagDialog();
    QCOMPARE(d->Blankett->currentIndex(), posisjon);
}

// Needs a real printer installed. The dialog lists the system's printers in the system's own order
// and selects the stored one by name.
void TestFakturaUtskriftSkjerm::ekteSkriverVelgesEtterNavn()
{
    QVERIFY2(TestskriverFinnes(), TestskriverMangler());
    skrivIni("[Faktura]\nPrinternavn=" + TestskriverNavn().toUtf8() + "\n");
    auto d = lagDialog();
    const QStringList installert = QPrinterInfo::availablePrinterNames();
    QStringList liste;
    for (int i = 0; i < d->SkriverListe->count(); ++i)
        liste << d->SkriverListe->itemText(i);
    QCOMPARE(liste, installert);
    QCOMPARE(d->SkriverListe->currentText(), TestskriverNavn());

    d->settDokument(21, false);
    d->SkrivUtClick(false);
    QCOMPARE(m_opptaker.ordrenumre(), QStringLiteral("21"));
    QCOMPARE(m_opptaker.utskrifter.front().valg.printernavn, TestskriverNavn());
    QCOMPARE(iniTekst("Printernavn"), TestskriverNavn());
}

// A stored printer that is gone falls back to the first printer, and that printer's name replaces
// the stored one when the dialog prints.
void TestFakturaUtskriftSkjerm::borteSkriverGirForsteSkriver()
{
    QVERIFY2(TestskriverFinnes(), TestskriverMangler());
    skrivIni("[Faktura]\nPrinternavn=Skriver som er fjernet\n");
    auto d = lagDialog();
    const QString forste = QPrinterInfo::availablePrinterNames().front();
    QCOMPARE(d->SkriverListe->currentIndex(), 0);
    QCOMPARE(d->SkriverListe->currentText(), forste);

    d->settDokument(21, false);
    d->SkrivUtClick(true);
    QCOMPARE(m_opptaker.utskrifter.front().valg.printernavn, forste);
    QCOMPARE(iniTekst("Printernavn"), forste);
}

void TestFakturaUtskriftSkjerm::skrivervalg_data()
{
    QTest::addColumn<QStringList>("skrivere");
    QTest::addColumn<QString>("lagret");
    QTest::addColumn<int>("posisjon");

    const QStringList tre = { QStringLiteral("Kontor"), QStringLiteral("Lager"), QStringLiteral("PDF") };
    QTest::newRow("lagret er nummer to") << tre << QStringLiteral("Lager") << 1;
    QTest::newRow("lagret er den siste") << tre << QStringLiteral("PDF") << 2;
    QTest::newRow("lagret er borte") << tre << QStringLiteral("Resepsjon") << 0;
    QTest::newRow("ingen lagret") << tre << QString() << 0;
    QTest::newRow("navnet må være likt") << tre << QStringLiteral("lager") << 0;
    QTest::newRow("ingen skrivere") << QStringList() << QStringLiteral("Kontor") << -1;
}

// fyllSkriverliste replaces the system list. The stored name must match exactly: "lager" does not
// find "Lager". With no printers nothing is selected and the chosen printer name is empty.
void TestFakturaUtskriftSkjerm::skrivervalg()
{
    QFETCH(QStringList, skrivere);
    QFETCH(QString, lagret);
    QFETCH(int, posisjon);
    skrivIni("[Faktura]\nPrinternavn=" + lagret.toUtf8() + "\n");
    auto d = lagDialog();
    d->fyllSkriverliste(skrivere);
    QCOMPARE(d->SkriverListe->count(), skrivere.size());
    QCOMPARE(d->SkriverListe->currentIndex(), posisjon);
    QCOMPARE(d->valg().printernavn, posisjon < 0 ? QString() : skrivere.at(posisjon));
}

void TestFakturaUtskriftSkjerm::ettDokument_data()
{
    QTest::addColumn<bool>("tilSkjerm");
    QTest::addColumn<bool>("ordre");

    QTest::newRow("faktura til skriver") << false << false;
    QTest::newRow("faktura til skjerm") << true << false;
    QTest::newRow("ordre til skriver") << false << true;
    QTest::newRow("ordre til skjerm") << true << true;
}

// Both buttons save the settings first; a single document leaves the dialog open, so the same
// document can be printed again.
void TestFakturaUtskriftSkjerm::ettDokument()
{
    QFETCH(bool, tilSkjerm);
    QFETCH(bool, ordre);
    // The comment line lets the test check that saving keeps the rest of the file.
    skrivIni("; egne notater\n[Faktura]\nBlankett=0\n");
    auto d = lagDialog();
    d->fyllSkriverliste({ QStringLiteral("Kontor"), QStringLiteral("Lager") });
    d->settDokument(10, ordre);
    d->Blankett->setCurrentIndex(2);
    d->SkriverListe->setCurrentIndex(1);
    d->Kopier->setText(QStringLiteral("3"));
    d->Topp->setText(QStringLiteral("1,5"));
    d->Bunn->setText(QStringLiteral("-2"));
    d->Venstre->setText(QStringLiteral("0,5"));
    d->Hoyre->setText(QStringLiteral("4"));
    QSignalSpy lukket(d.get(), &QDialog::finished);

    (tilSkjerm ? d->TilSkjerm : d->TilSkriver)->click();

    QCOMPARE(m_opptaker.utskrifter.size(), 1);
    const Utskrift& u = m_opptaker.utskrifter.front();
    QCOMPARE(u.forelder, d.get());
    QCOMPARE(u.ordrenr, 10);
    QCOMPARE(u.forhandsvis, tilSkjerm);
    QCOMPARE(u.valg.blankett, 2);
    // Form 2 is printed as form type 2; compare ukjentBlankettSkrivesSomFaktura, where form -1
    // becomes type 1.
    QCOMPARE(u.valg.skjemaType(), 2);
    QCOMPARE(u.valg.printernavn, QStringLiteral("Lager"));
    QCOMPARE(u.valg.kopier, 3);
    // The print gets the margins as typed, 1.5 and 0.5. Only the file and the Venstre box are
    // rounded, to 2 and 1.
    QCOMPARE(u.valg.topp, 1.5);
    QCOMPARE(u.valg.bunn, -2.0);
    QCOMPARE(u.valg.venstre, 0.5);
    QCOMPARE(u.valg.hoyre, 4.0);
    QCOMPARE(u.valg.ordre, ordre);
    // One document does not close the dialog, and the focus goes back to the form list.
    QCOMPARE(lukket.size(), 0);
    QCOMPARE(d->focusWidget(), d->Blankett);

    // Whole millimetres in the file, as the boxes show them; the rest of the file kept.
    QVERIFY(ini().startsWith("; egne notater\n"));
    QCOMPARE(iniTekst("Printernavn"), QStringLiteral("Lager"));
    QCOMPARE(iniTekst("Blankett"), QStringLiteral("2"));
    QCOMPARE(iniTekst("Topp"), QStringLiteral("2"));
    QCOMPARE(iniTekst("Bunn"), QStringLiteral("-2"));
    QCOMPARE(d->Venstre->text(), QStringLiteral("1"));
    QCOMPARE(iniTekst("Venstre"), QStringLiteral("1"));
    QCOMPARE(iniTekst("Hoyre"), QStringLiteral("4"));

    (tilSkjerm ? d->TilSkjerm : d->TilSkriver)->click();
    QCOMPARE(m_opptaker.utskrifter.size(), 2);
    QCOMPARE(lukket.size(), 0);
    QVERIFY(m_svar->meldinger().isEmpty());
}

// Blankett=7 leaves no selection. The index -1 is passed on as it is, printed as form type 1 and
// saved back as -1.
void TestFakturaUtskriftSkjerm::ukjentBlankettSkrivesSomFaktura()
{
    skrivIni("[Faktura]\nBlankett=7\n");
    auto d = lagDialog();
    d->fyllSkriverliste({ QStringLiteral("Kontor") });
    d->settDokument(21, false);
    d->SkrivUtClick(false);
    QCOMPARE(m_opptaker.utskrifter.size(), 1);
    QCOMPARE(m_opptaker.utskrifter.front().valg.blankett, -1);
    QCOMPARE(m_opptaker.utskrifter.front().valg.skjemaType(), 1);
    QCOMPARE(iniTekst("Blankett"), QStringLiteral("-1"));
}

void TestFakturaUtskriftSkjerm::utvalg_data()
{
    QTest::addColumn<bool>("etterDato");
    QTest::addColumn<int>("franr");
    QTest::addColumn<int>("tilnr");
    QTest::addColumn<QDate>("fradato");
    QTest::addColumn<QDate>("tildato");
    QTest::addColumn<bool>("tilSkjerm");
    QTest::addColumn<QString>("utskrevet");

    const QDate ingen;
    // The range 3 to 5 gives 21 (3), 24 (4, the credit note) and 20 (5), ordered by number. Ranges
    // that are reversed, that start at 0, that end below 0 or that lie above the last number print
    // nothing.
    QTest::newRow("3 til 5, kreditnota med") << false << 3 << 5 << ingen << ingen << false << QStringLiteral("21,24,20");
    QTest::newRow("5 til 3") << false << 5 << 3 << ingen << ingen << false << QString();
    QTest::newRow("fra 0") << false << 0 << 5 << ingen << ingen << false << QString();
    QTest::newRow("til -2") << false << 1 << -2 << ingen << ingen << false << QString();
    QTest::newRow("over siste nummer") << false << 7 << 9 << ingen << ingen << false << QString();
    // Date ranges are ordered by number, not by date: Mandag to Tirsdag gives numbers 1 to 6, that
    // is 22, 23, 21, 24, 20, 25. Order 10 has no number and never appears.
    QTest::newRow("én dag") << true << 0 << 0 << Tirsdag << Tirsdag << false << QStringLiteral("23,24,25");
    QTest::newRow("to dager") << true << 0 << 0 << Mandag << Tirsdag << false << QStringLiteral("22,23,21,24,20,25");
    QTest::newRow("dag uten fakturaer") << true << 0 << 0 << QDate(2024, 3, 8) << QDate(2024, 3, 8) << false << QString();
    // Asking for preview still sends a range to the printer, with no "s" in the record.
    QTest::newRow("utvalg skrives alltid ut") << false << 1 << 2 << ingen << ingen << true << QStringLiteral("22,23");
}

// A range prints each document as a job of its own, without preview, and closes the dialog
// with OK; a range that finds nothing says so and closes the dialog too.
void TestFakturaUtskriftSkjerm::utvalg()
{
    QFETCH(bool, etterDato);
    QFETCH(int, franr);
    QFETCH(int, tilnr);
    QFETCH(QDate, fradato);
    QFETCH(QDate, tildato);
    QFETCH(bool, tilSkjerm);
    QFETCH(QString, utskrevet);
    auto d = lagDialog();
    d->fyllSkriverliste({ QStringLiteral("Kontor") });
    if (etterDato)
        d->settDatoutvalg(fradato, tildato);
    else
        d->settNummerutvalg(franr, tilnr);
    QSignalSpy lukket(d.get(), &QDialog::finished);
    // Only an empty range shows the information message, so only then is its answer queued. An
    // unused answer would fail cleanup.
    if (utskrevet.isEmpty())
        m_svar->svar(Svar::Ok);

    d->SkrivUtClick(tilSkjerm);

    QCOMPARE(m_opptaker.ordrenumre(), utskrevet);
    QCOMPARE(lukket.size(), 1);
    // The dialog closes as Accepted even when nothing was found.
    QCOMPARE(lukket.front().front().toInt(), int(QDialog::Accepted));
    const QString ventetMelding = utskrevet.isEmpty()
        ? QStringLiteral("Skrive ut faktura|Fant ingen fakturaer i utvalget.|%1").arg(static_cast<int>(Ikon::Informasjon))
        : QString();
    QCOMPARE(meldinger(m_svar->meldinger()), ventetMelding);
    // The printer is saved for ranges too.
    QCOMPARE(iniTekst("Printernavn"), QStringLiteral("Kontor"));
}

// With no printer nothing is printed and nothing is lost: the dialog stays open and the
// settings file is left as it was. The preview still works and keeps the printer last used.
void TestFakturaUtskriftSkjerm::ingenSkriver()
{
    const QByteArray for_("[Faktura]\nPrinternavn=Kontor\nBlankett=1\n");
    skrivIni(for_);
    auto d = lagDialog();
    // An empty list stands for a machine with no printer installed.
    d->fyllSkriverliste({});
    d->settDokument(21, false);
    d->Blankett->setCurrentIndex(0);
    QSignalSpy lukket(d.get(), &QDialog::finished);

    m_svar->svar(Svar::Ok);
    d->TilSkriver->click();
    QCOMPARE(meldinger(m_svar->meldinger()), advarsel(QStringLiteral("Det er ingen skriver installert.")));
    QVERIFY(m_opptaker.utskrifter.isEmpty());
    // The file is unchanged byte for byte: the missing printer is found before anything is saved.
    QCOMPARE(ini(), for_);
    QCOMPARE(d->Blankett->currentIndex(), 0);

    m_svar->nullstill();
    d->TilSkjerm->click();
    QCOMPARE(m_opptaker.ordrenumre(), QStringLiteral("21s"));
    // A preview without a printer gets an empty printer name. Saving then writes the form but
    // keeps the stored "Kontor".
    QCOMPARE(m_opptaker.utskrifter.front().valg.printernavn, QString());
    QCOMPARE(iniTekst("Printernavn"), QStringLiteral("Kontor"));
    QCOMPARE(iniTekst("Blankett"), QStringLiteral("0"));

    // A range goes to the printer whichever way the handler is reached.
    d->settNummerutvalg(1, 6);
    m_svar->svar(Svar::Ok);
    // Passing true makes no difference: a range is refused without a printer, nothing more is
    // printed and the dialog stays open.
    d->SkrivUtClick(true);
    QCOMPARE(meldinger(m_svar->meldinger()), advarsel(QStringLiteral("Det er ingen skriver installert.")));
    QCOMPARE(m_opptaker.ordrenumre(), QStringLiteral("21s"));
    QCOMPARE(lukket.size(), 0);
}

void TestFakturaUtskriftSkjerm::ugyldigeTall_data()
{
    QTest::addColumn<QString>("boks");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("melding");

    // Copies are allowed from 1 to 9999, margins from -100 to 100 mm, ends included. Text that is
    // not a number gets its own message instead of the range message.
    const QString kopier = QStringLiteral("Antall kopier må være fra 1 til 9999.");
    const QString marg = QStringLiteral("Margene kan bare rettes med fra -100 til 100 mm.");
    QTest::newRow("0 kopier") << QStringLiteral("Kopier") << QStringLiteral("0") << kopier;
    QTest::newRow("0,4 kopier") << QStringLiteral("Kopier") << QStringLiteral("0,4") << kopier;
    QTest::newRow("-1 kopier") << QStringLiteral("Kopier") << QStringLiteral("-1") << kopier;
    QTest::newRow("10000 kopier") << QStringLiteral("Kopier") << QStringLiteral("10000") << kopier;
    QTest::newRow("ikke et tall") << QStringLiteral("Kopier") << QStringLiteral("...") << QStringLiteral("Ugyldig beløp.");
    QTest::newRow("enormt antall") << QStringLiteral("Kopier") << QStringLiteral("999999999999") << kopier;
    QTest::newRow("9999 kopier") << QStringLiteral("Kopier") << QStringLiteral("9999") << QString();
    QTest::newRow("topp 101") << QStringLiteral("Topp") << QStringLiteral("101") << marg;
    QTest::newRow("bunn 100,5") << QStringLiteral("Bunn") << QStringLiteral("100,5") << marg;
    QTest::newRow("venstre -100,5") << QStringLiteral("Venstre") << QStringLiteral("-100,5") << marg;
    QTest::newRow("høyre enorm") << QStringLiteral("Hoyre") << QStringLiteral("999999999999") << marg;
    QTest::newRow("høyre -100") << QStringLiteral("Hoyre") << QStringLiteral("-100") << QString();
    QTest::newRow("topp 100") << QStringLiteral("Topp") << QStringLiteral("100") << QString();
}

// A number out of bounds is refused before anything is saved or printed; the box keeps what was
// typed and gets the focus.
void TestFakturaUtskriftSkjerm::ugyldigeTall()
{
    QFETCH(QString, boks);
    QFETCH(QString, tekst);
    QFETCH(QString, melding);
    auto d = lagDialog();
    d->fyllSkriverliste({ QStringLiteral("Kontor") });
    d->settDokument(21, false);
    // Looked up by object name, so each value in the boks column must be a TNumEdit's object name.
    auto* tall = d->findChild<TNumEdit*>(boks);
    QVERIFY(tall);
    tall->setText(tekst);
    if (!melding.isEmpty())
        m_svar->svar(Svar::Ok);

    d->SkrivUtClick(false);

    // An accepted value prints once and saves the file. A refused one shows its warning, prints
    // nothing, writes no file and puts the focus on the box.
    if (melding.isEmpty()) {
        QCOMPARE(m_opptaker.utskrifter.size(), 1);
        QVERIFY(!ini().isEmpty());
        return;
    }
    QCOMPARE(meldinger(m_svar->meldinger()), advarsel(melding));
    QVERIFY(m_opptaker.utskrifter.isEmpty());
    QVERIFY(ini().isEmpty());
    QCOMPARE(d->focusWidget(), tall);
}

// A long range shows its progress, and Avbryt stops it before the next invoice, saying which
// were printed and which were not.
void TestFakturaUtskriftSkjerm::avbrytStopperUtvalget()
{
    QStringList skrevet;
    // Set after the dialog is built but before SkrivUtClick, so the print function can reach the
    // dialog when it is called.
    TFakturaUtskriftSkjerm* dialog = nullptr;
    const SkrivFakturaFunksjon skriv = [&](QWidget*, int ordrenr, bool, const Utskriftsvalg&) {
        skrevet << QString::number(ordrenr);
        // After the second document the progress dialog, found by its object name, is cancelled.
        // The range then stops before the third.
        if (skrevet.size() == 2)
            if (auto* fremdrift = dialog->findChild<QProgressDialog*>(QStringLiteral("Utskriftsfremdrift")))
                fremdrift->cancel();
    };
    TFakturaUtskriftSkjerm d(m_mappe->data, skriv);
    dialog = &d;
    d.fyllSkriverliste({ QStringLiteral("Kontor") });
    d.settNummerutvalg(1, 6);
    m_svar->svar(Svar::Ok);
    d.SkrivUtClick(false);
    QCOMPARE(skrevet, QStringList({ QStringLiteral("22"), QStringLiteral("23") }));
    // The message counts by the documents' numbers, not by order numbers: 22 and 23 are numbers 1
    // and 2. A cancel uses the information icon; an error uses Feil.
    QCOMPARE(meldinger(m_svar->meldinger()),
             QStringLiteral("Skrive ut faktura|Utskriften stoppet ved faktura 3: Avbrutt.\nSkrevet ut: 1 og 2.\n"
                            "Ikke skrevet ut: 3, 4, 5 og 6.|%1")
                 .arg(static_cast<int>(Ikon::Informasjon)));
}

// An error while printing a range stops the range and says which invoices were printed and which
// were not; the dialog stays open.
void TestFakturaUtskriftSkjerm::feilStopperUtvalget()
{
    auto d = lagDialog();
    d->fyllSkriverliste({ QStringLiteral("Kontor") });
    d->settNummerutvalg(1, 6);
    // Order 21 is number 3 in the range. The recorder throws after noting it, so it is listed even
    // though it failed.
    m_opptaker.feilVed = 21;
    QSignalSpy lukket(d.get(), &QDialog::finished);
    m_svar->svar(Svar::Ok);

    d->SkrivUtClick(false);

    QCOMPARE(m_opptaker.ordrenumre(), QStringLiteral("22,23,21"));
    // The message carries the exception's text after the colon.
    QCOMPARE(meldinger(m_svar->meldinger()),
             QStringLiteral("Skrive ut faktura|Utskriften stoppet ved faktura 3: Skriveren svarer ikke\nSkrevet ut: 1 og 2.\n"
                            "Ikke skrevet ut: 3, 4, 5 og 6.|%1")
                 .arg(static_cast<int>(Ikon::Feil)));
    // Unlike a range that finishes, a failed range leaves the dialog open.
    QCOMPARE(lukket.size(), 0);
}

QTEST_MAIN(TestFakturaUtskriftSkjerm)
#include "tst_fakturautskriftskjerm.moc"
