/*
 * Drives the main window's print command end to end on a fresh data folder, once from the order
 * and invoice lists and once from the editor. Each test builds a Modalkjede from steps, each
 * taking the QDialog it is handed. The steps here check the printing dialog's title, press its
 * screen button, then read the preview's pages into a Visning. After the command returns, the test
 * checks that no step was left over, the dialog titles in order, and the text of the printed page.
 * A SkriptetSvar collects message boxes, so a passing print leaves none and a refused edit leaves
 * exactly one.
 */
#include "fikstur.h"
#include "modalkjede.h"

#include "mainwindow/hovedskjerm.h"
#include "orders/ordreskjerm.h"
#include "platform/meldinger.h"
#include "platform/rapportside.h"
#include "printing/tcustpreview.h"
#include "printing/tfakturautskriftskjerm.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// What the preview showed.
struct Visning {
    // Text from sidedump over the preview's pages; the tests look for quoted strings in it, such
    // as the document's title and number.
    QString dump;
    int sider = 0;
};

// The printing dialog's step: it must carry `tittel`; "Til &skjerm" then opens the preview.
Modalkjede::Steg skrivTilSkjerm(const QString& tittel)
{
    // The title is captured by value because the step runs later, when the dialog opens, after
    // skrivTilSkjerm has returned.
    return [tittel](QDialog* d) {
        auto* s = qobject_cast<TFakturaUtskriftSkjerm*>(d);
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), tittel);
        // The screen button must be visible, since the path under test goes through it.
        QVERIFY(!s->TilSkjerm->isHidden());
        s->SkrivUtClick(true);
    };
}

Modalkjede::Steg lesForhandsvisning(Visning& visning)
{
    // Captured by reference, so the caller's Visning has to outlive the chain; the tests keep it
    // on their stack until the checks after the command.
    return [&visning](QDialog* d) {
        auto* v = qobject_cast<TCustPreview*>(d);
        QVERIFY(v);
        visning.dump = sidedump(v->sider());
        // Page count; each print test expects a single page.
        visning.sider = v->sider().antall();
    };
}

} // namespace

// "Skriv ut" of the order and invoice view and of the editor open the printing dialog for the
// document, as an order where it is one, and the dialog prints it with the real invoice form.
class TestUtskriftskobling : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    // Built per test by startVindu, on the folder's data.
    std::unique_ptr<Testvindu> m_vindu;
    // Collects every message box shown; the print tests expect it empty, the refused edit one
    // entry titled "Feil".
    std::unique_ptr<SkriptetSvar> m_svar;

    void startVindu()
    {
        // The window works on m_mappe's data, so the folder must be filled before this and must be
        // destroyed after the window (see cleanup).
        m_vindu = std::make_unique<Testvindu>(m_mappe->data);
        QVERIFY(m_vindu->vis());
    }
    void linje(int ordrenr)
    {
        // The same line goes into orders 5 and 6, which is why both print "112,50".
        m_mappe->kjor(QStringLiteral("insert into ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, Antall, Pris, "
                                     "Rabatt, Mva, Kostpris) values (:ordrenr, 1, '100', 'Brød', 20000, 450000, 0, "
                                     "250000, 0)"),
                      {{"ordrenr", ordrenr}});
    }
    // Switches to the invoice list or the order list, then loads it with the given document
    // selected; the check makes sure the later command acts on that document.
    void visListe(bool fakturaer, int ordrenr)
    {
        if (fakturaer)
            m_vindu->Faktura1Click();
        else
            m_vindu->OrdreFaktura1Click();
        m_vindu->HentOrdreListe(ordrenr);
        QCOMPARE(m_vindu->valgtId(), ordrenr);
    }

private slots:
    void init()
    {
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->kunde(10001, QStringLiteral("Aune"));
        m_mappe->vare(1, QStringLiteral("100"), QStringLiteral("Brød"), qint64(450000));
        m_mappe->kjor(QStringLiteral("insert into selgere (Navn) values ('Kari')"));
        // Document 5 stays a plain order, 6 carries invoice number 1001 and a date, and 7 gets no
        // lines, so the editor refuses to store it.
        m_mappe->dokument({5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        m_mappe->dokument({6, 1001, QStringLiteral("2024-03-04"), QVariant(), QVariant(), QVariant()});
        m_mappe->dokument({7, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // Points every document at the seller just inserted.
        m_mappe->kjor(QStringLiteral("update ordre set selger = 1"));
        linje(5);
        linje(6);
        m_svar = std::make_unique<SkriptetSvar>();
    }
    void cleanup()
    {
        // The window goes first, since it uses the folder's data; the folder goes last.
        m_vindu.reset();
        m_svar.reset();
        m_mappe.reset();
    }

    void skrivUtFraListen_data();
    void skrivUtFraListen();
    void skrivUtFraRedigeringen_data();
    void skrivUtFraRedigeringen();
    void redigeringSomIkkeGodtasSkriverIkke();
};

void TestUtskriftskobling::skrivUtFraListen_data()
{
    QTest::addColumn<bool>("fakturaer");
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<QString>("tittel");
    QTest::addColumn<QStringList>("tekster");
    QTest::newRow("ordreliste: som ordre") << false << 5 << "Skrive ut ordre"
                                           << QStringList{"\"Ordre\"", "\"Ordrenr:\"", "\"5\"", "\"112,50\""};
    QTest::newRow("fakturaliste: som faktura") << true << 6 << "Skrive ut faktura"
                                               << QStringList{"\"Faktura\"", "\"Fakturanr :\"", "\"1001\"", "\"112,50\""};
}

void TestUtskriftskobling::skrivUtFraListen()
{
    QFETCH(bool, fakturaer);
    QFETCH(int, ordrenr);
    QFETCH(QString, tittel);
    QFETCH(QStringList, tekster);
    startVindu();
    visListe(fakturaer, ordrenr);
    Visning visning;
    Modalkjede kjede({skrivTilSkjerm(tittel), lesForhandsvisning(visning)});
    // Runs the print action by its object name; the chain answers each modal dialog it opens.
    m_vindu->utfor("Ordre_utskriftKnapp");
    QCOMPARE(kjede.ubrukte(), 0);
    // Only the first two titles are checked: the printing dialog, then the preview.
    QCOMPARE(kjede.titler().mid(0, 2), (QStringList{tittel, QStringLiteral("Forhåndsvisning")}));
    QCOMPARE(visning.sider, 1);
    for (const QString& t : tekster)
        QVERIFY2(visning.dump.contains(t), qPrintable(t));
    QCOMPARE(m_svar->meldinger().size(), 0);
}

void TestUtskriftskobling::skrivUtFraRedigeringen_data()
{
    QTest::addColumn<bool>("fakturaer");
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<QString>("tittel");
    QTest::addColumn<QString>("dokument");
    QTest::addColumn<bool>("endres");
    QTest::newRow("ordre") << false << 5 << "Skrive ut ordre" << "\"Ordre\"" << true;
    // An issued invoice is kept as issued: its reference cannot change, so it prints as it was.
    QTest::newRow("faktura") << true << 6 << "Skrive ut faktura" << "\"Faktura\"" << false;
}

// The editor stores what was typed before the dialog opens, so the print shows it.
void TestUtskriftskobling::skrivUtFraRedigeringen()
{
    QFETCH(bool, fakturaer);
    QFETCH(int, ordrenr);
    QFETCH(QString, tittel);
    QFETCH(QString, dokument);
    QFETCH(bool, endres);
    startVindu();
    visListe(fakturaer, ordrenr);
    Visning visning;
    Modalkjede kjede({
        [](QDialog* d) {
            auto* s = qobject_cast<TOrdreskjerm*>(d);
            QVERIFY(s);
            // A new customer reference is typed before storing, to see whether the print picks it
            // up.
            s->DeresRef->setText(QStringLiteral("Ny referanse"));
            // Storing from the editor is what leads into the printing dialog, the next step of the
            // chain.
            s->AdvToolBarButton1->trigger();
        },
        skrivTilSkjerm(tittel),
        lesForhandsvisning(visning),
    });
    m_vindu->utfor("ordre_RedigerKnapp");
    QCOMPARE(kjede.ubrukte(), 0);
    // Titles from index 1 skip the editor's own.
    QCOMPARE(kjede.titler().mid(1, 2), (QStringList{tittel, QStringLiteral("Forhåndsvisning")}));
    QVERIFY2(visning.dump.contains(dokument), qPrintable(visning.dump));
    // An order prints the new reference; an issued invoice keeps its old one.
    QCOMPARE(visning.dump.contains(QStringLiteral("\"Ny referanse\"")), endres);
    QCOMPARE(m_svar->meldinger().size(), 0);
}

// An order the editor refuses to store (no lines) is not printed: the refusal, no dialog.
void TestUtskriftskobling::redigeringSomIkkeGodtasSkriverIkke()
{
    startVindu();
    visListe(false, 7);
    // Scripted answer for the refusal message box.
    m_svar->svar(Svar::Ok);
    Modalkjede kjede({
        [](QDialog* d) {
            auto* s = qobject_cast<TOrdreskjerm*>(d);
            QVERIFY(s);
            s->AdvToolBarButton1->trigger();
            // After the refused store, no modal widget other than the editor is active, so the
            // printing dialog never opened.
            QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == s);
        },
    });
    m_vindu->utfor("ordre_RedigerKnapp");
    QCOMPARE(kjede.ubrukte(), 0);
    // Only the editor's title is recorded.
    QCOMPARE(kjede.titler().size(), 1);
    QCOMPARE(m_svar->meldinger().size(), 1);
    QCOMPARE(m_svar->meldinger().first().tittel, QStringLiteral("Feil"));
}

QTEST_MAIN(TestUtskriftskobling)
#include "tst_utskriftskobling.moc"
