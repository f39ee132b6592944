#include "printing/skrivfaktura.h"

#include "common/testskriver.h"
#include "platform/fildialog.h"
#include "platform/meldinger.h"
#include "platform/skriverdialog.h"
#include "printing/blankettmappe.h"
#include "printing/fakturautskrift.h"
#include "printing/tcustpreview.h"
#include "printing/tfakturautskriftskjerm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTimer>
#include <QtTest>

using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

using D = Blankettmappe;

// Invoice numbers no other test prints and, taken from the process id, no other run of this
// test either (the queue's folder is shared, and a job may land there after a run stopped
// waiting for it), so that the jobs found in the folder are this run's own.
const int Forste = 70001 + static_cast<int>(QCoreApplication::applicationPid() % 3000) * 3;

QString nummer(int tillegg) { return QString::number(Forste + tillegg); }

// The folder where cups-pdf puts the jobs of this user.
QDir pdfmappe()
{
    return QDir(QDir::homePath() + QStringLiteral("/PDF"));
}

// The files of the test queue whose job names begin with one of `navn` (cups-pdf writes blanks
// as "_"), waited for up to 60 s until there is one per name; each found file is removed.
QStringList hentJobber(const QStringList& navn)
{
    QStringList funnet;
    QElapsedTimer klokke;
    klokke.start();
    while (klokke.elapsed() < 60000) {
        funnet.clear();
        const QStringList filer = pdfmappe().entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString& n : navn) {
            const QString prefiks = QString(n).replace(QLatin1Char(' '), QLatin1Char('_'));
            for (const QString& f : filer) {
                if (f.startsWith(prefiks + QLatin1Char('_')) || f == prefiks + QStringLiteral(".pdf"))
                    funnet << f;
            }
        }
        if (funnet.size() >= navn.size())
            break;
        QTest::qWait(200);
    }
    // cups-pdf may still be writing the last file.
    QTest::qWait(500);
    for (const QString& f : std::as_const(funnet))
        pdfmappe().remove(f);
    return funnet;
}

} // namespace

class TestSkrivFaktura : public QObject {
    Q_OBJECT

    std::unique_ptr<Blankettmappe> m_mappe;

    void dokument(int ordrenr, int fakturanr, qint64 netto)
    {
        m_mappe->dokument({ordrenr, fakturanr, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-04"), 14, 2, netto});
        m_mappe->linje(ordrenr, 1, QStringLiteral("V1"), QStringLiteral("Brød"), netto < 0 ? -D::Kr : D::Kr,
                       QStringLiteral("stk"), 50 * D::Kr, 0, 25 * D::Kr);
    }

private slots:
    void init()
    {
        m_mappe = std::make_unique<Blankettmappe>();
        dokument(701, Forste, 50 * D::Kr);
        dokument(702, Forste + 1, 50 * D::Kr);
        dokument(703, Forste + 2, -50 * D::Kr);
    }
    void cleanup() { m_mappe.reset(); }

    void valgeneGarInnIBlanketten();
    void forhandsvisningViserDokumentet();
    void utskriftFraForhandsvisningenHeterSomDirekteUtskrift_data();
    void utskriftFraForhandsvisningenHeterSomDirekteUtskrift();
    void tilSkriverEnJobbPerDokument();
    void utvalgSkriverHvertDokumentSomEgenJobb();
    void ukjentOrdreSkriverIngenting();
    void skriverSomErBorteGirFeil();
};

// Form kind and mode, margin corrections and copies reach the form.
void TestSkrivFaktura::valgeneGarInnIBlanketten()
{
    Utskriftsvalg valg;
    valg.blankett = 2;
    valg.kopier = 3;
    valg.topp = 2;
    valg.venstre = -1.5;
    valg.hoyre = 1;
    valg.bunn = 4;
    auto b = LagFakturablankett(m_mappe->data, 701, valg);
    QCOMPARE(b->kopier, 3);
    QCOMPARE(b->side.korreksjoner.topp, 2.0);
    QCOMPARE(b->side.korreksjoner.venstre, -1.5);
    QCOMPARE(b->side.korreksjoner.hoyre, 1.0);
    QCOMPARE(b->side.korreksjoner.bunn, 4.0);
    QCOMPARE(b->dokumentnavn(), QStringLiteral("Kvittering ") + nummer(0));
    const Rapportsider sider = b->generer();
    QCOMPARE(sider.kopier, 3);
    bool tittel = false;
    for (const Sideelement& e : sider.sider[0].elementer) {
        if (e.tekst == QStringLiteral("Kvittering")) {
            QVERIFY(qAbs(e.rect.left() - (10 - 1.5 + 153.46)) < 0.005);
            QVERIFY(qAbs(e.rect.top() - (10 + 2 + 2.12)) < 0.005);
            tittel = true;
        }
    }
    QVERIFY(tittel);

    valg.ordre = true;
    QCOMPARE(LagFakturablankett(m_mappe->data, 701, valg)->dokumentnavn(), QStringLiteral("Ordre 701"));
    valg.ordre = false;
    valg.blankett = -1;
    QCOMPARE(LagFakturablankett(m_mappe->data, 703, valg)->dokumentnavn(), QStringLiteral("Kreditnota ") + nummer(2));
}

void TestSkrivFaktura::forhandsvisningViserDokumentet()
{
    QString dump;
    int sider = 0;
    QTimer vakt;
    QElapsedTimer klokke;
    klokke.start();
    connect(&vakt, &QTimer::timeout, this, [&] {
        if (auto* vindu = qobject_cast<TCustPreview*>(QApplication::activeModalWidget())) {
            dump = sidedump(vindu->sider());
            sider = vindu->sider().antall();
            vindu->reject();
        } else if (klokke.elapsed() > 20000) {
            vakt.stop();
            if (QWidget* annet = QApplication::activeModalWidget())
                annet->close();
        }
    });
    vakt.start(20);
    Utskriftsvalg valg;
    valg.blankett = 0;
    SkrivFaktura(nullptr, m_mappe->data, 702, true, valg);
    vakt.stop();
    QCOMPARE(sider, 1);
    QVERIFY(dump.contains(QStringLiteral("\"Faktura\"")));
    QVERIFY(dump.contains(QLatin1Char('"') + nummer(1) + QLatin1Char('"')));
    QVERIFY(dump.contains(QStringLiteral("\"62,50\"")));
}

void TestSkrivFaktura::utskriftFraForhandsvisningenHeterSomDirekteUtskrift_data()
{
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<int>("blankett");
    QTest::addColumn<bool>("ordre");
    QTest::addColumn<QString>("navn");
    QTest::addColumn<QString>("fil");
    QTest::newRow("faktura") << 702 << 0 << false << QStringLiteral("Faktura ") + nummer(1)
                             << QStringLiteral("Faktura-") + nummer(1) + QStringLiteral(".pdf");
    QTest::newRow("kreditnota") << 703 << 1 << false << QStringLiteral("Kreditnota ") + nummer(2)
                                << QStringLiteral("Kreditnota-") + nummer(2) + QStringLiteral(".pdf");
    QTest::newRow("kvittering") << 701 << 2 << false << QStringLiteral("Kvittering ") + nummer(0)
                                << QStringLiteral("Kvittering-") + nummer(0) + QStringLiteral(".pdf");
    // An order number of this run's own, as the invoice numbers are.
    QTest::newRow("ordre") << Forste << 1 << true << QStringLiteral("Ordre ") + nummer(0)
                           << QStringLiteral("Ordre-") + nummer(0) + QStringLiteral(".pdf");
}

// "Til skjerm", then "Skriv ut" in the preview on the test queue: the job has the name the
// direct print gives it, and "Lagre som PDF" proposes that name as a file.
void TestSkrivFaktura::utskriftFraForhandsvisningenHeterSomDirekteUtskrift()
{
    QFETCH(int, ordrenr);
    QFETCH(int, blankett);
    QFETCH(bool, ordre);
    QFETCH(QString, navn);
    QFETCH(QString, fil);
    QVERIFY2(TestskriverFinnes(), TestskriverMangler());
    if (ordrenr == Forste)
        dokument(Forste, Forste + 3, 50 * D::Kr);
    Utskriftsvalg valg;
    valg.blankett = blankett;
    valg.ordre = ordre;
    QCOMPARE(LagFakturablankett(m_mappe->data, ordrenr, valg)->dokumentnavn(), navn);

    QTemporaryDir mappe;
    QVERIFY(mappe.isValid());
    TCustPreview::settSistePdfMappe(mappe.path());
    Skriverdialog::SkriptetSkriver dialoger;
    dialoger.svar([](QPrinter& skriver) {
        skriver.setPrinterName(TestskriverNavn());
        return true;
    });
    Fildialog::SkriptetFil filer;
    filer.svar(std::nullopt);
    QString jobbnavn;
    bool vist = false;
    QTimer vakt;
    QElapsedTimer klokke;
    klokke.start();
    connect(&vakt, &QTimer::timeout, this, [&] {
        if (auto* vindu = qobject_cast<TCustPreview*>(QApplication::activeModalWidget())) {
            vakt.stop();
            vist = true;
            vindu->PrintClick();
            jobbnavn = vindu->skriver().docName();
            vindu->PDFButtonClick();
            vindu->reject();
        } else if (klokke.elapsed() > 20000) {
            vakt.stop();
            if (QWidget* annet = QApplication::activeModalWidget())
                annet->close();
        }
    });
    vakt.start(20);
    SkrivFaktura(nullptr, m_mappe->data, ordrenr, true, valg);
    vakt.stop();
    TCustPreview::settSistePdfMappe({});
    QVERIFY(vist);
    QCOMPARE(dialoger.titler(), QStringList{QStringLiteral("Skriv ut")});
    QCOMPARE(jobbnavn, navn);
    QCOMPARE(hentJobber({navn}).size(), 1);
    QCOMPARE(filer.lagringer().size(), 1);
    QCOMPARE(filer.lagringer().first().forslag, QDir(mappe.path()).filePath(fil));
}

void TestSkrivFaktura::tilSkriverEnJobbPerDokument()
{
    QVERIFY2(TestskriverFinnes(), TestskriverMangler());
    Utskriftsvalg valg;
    valg.printernavn = TestskriverNavn();
    valg.blankett = 1;
    SkrivFaktura(nullptr, m_mappe->data, 701, false, valg);
    SkrivFaktura(nullptr, m_mappe->data, 703, false, valg);
    const QStringList jobber =
        hentJobber({QStringLiteral("Faktura ") + nummer(0), QStringLiteral("Kreditnota ") + nummer(2)});
    QCOMPARE(jobber.size(), 2);
}

// The dialog's number range with the real print routine: every invoice and credit note of the
// range a job of its own on the chosen printer.
void TestSkrivFaktura::utvalgSkriverHvertDokumentSomEgenJobb()
{
    QVERIFY2(TestskriverFinnes(), TestskriverMangler());
    TFakturaUtskriftSkjerm dialog(m_mappe->data, Fakturaskriver(m_mappe->data));
    dialog.settNummerutvalg(Forste, Forste + 2);
    dialog.SkriverListe->setCurrentText(TestskriverNavn());
    QCOMPARE(dialog.SkriverListe->currentText(), TestskriverNavn());
    dialog.Blankett->setCurrentIndex(0);
    dialog.SkrivUtClick(false);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList jobber = hentJobber(
        {QStringLiteral("Faktura ") + nummer(0), QStringLiteral("Faktura ") + nummer(1),
         QStringLiteral("Kreditnota ") + nummer(2)});
    QCOMPARE(jobber.size(), 3);
}

// A number that matches no document is reported in the dialog and nothing is printed, neither
// another document's header nor an empty form.
void TestSkrivFaktura::ukjentOrdreSkriverIngenting()
{
    QVERIFY_THROWS_EXCEPTION(FinnerIkkeOrdre, SkrivFaktura(nullptr, m_mappe->data, 999, false, Utskriftsvalg{}));

    SkriptetSvar svar;
    svar.svar(Svar::Ok);
    TFakturaUtskriftSkjerm dialog(m_mappe->data, Fakturaskriver(m_mappe->data));
    dialog.settDokument(999, false);
    dialog.SkrivUtClick(true);
    QCOMPARE(svar.meldinger().size(), 1);
    QCOMPARE(svar.meldinger().first().tekst, QStringLiteral("Finner ikke ordre nr. 999."));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestSkrivFaktura::skriverSomErBorteGirFeil()
{
    Utskriftsvalg valg;
    valg.printernavn = QStringLiteral("Kornavik finnes ikke");
    try {
        SkrivFaktura(nullptr, m_mappe->data, 701, false, valg);
        QFAIL("SkrivFaktura skulle ha feilet");
    } catch (const std::runtime_error& feil) {
        QCOMPARE(QString::fromUtf8(feil.what()), QStringLiteral("Finner ikke skriveren Kornavik finnes ikke."));
    }
}

QTEST_MAIN(TestSkrivFaktura)
#include "tst_skrivfaktura.moc"
