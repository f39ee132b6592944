/*
 * Tests the main window's report view, running the report of a selected catalogue row either by
 * the print action or by a double click. Each test starts a Testvindu over a fixture folder built
 * in init, with a fixed clock, and switches to the reports view. Before the run, a Modalkjede is
 * built with one step per expected modal dialog, and each step acts on its dialog.
 * noterForhandsvisning copies the preview's title, page count and texts into a Forhandsvist. The
 * checks then compare the chain's unused steps, the dialog titles it saw and the recorded preview.
 */
#include "fikstur.h"
#include "modalkjede.h"

#include "mainwindow/hovedskjerm.h"
#include "platform/meldinger.h"
#include "platform/rapportside.h"
#include "platform/tnumedit.h"
#include "printing/tcustpreview.h"
#include "printing/tfakturautskriftskjerm.h"
#include "printing/tfakturautvalgskjerm.h"
#include "printing/tutvalgskjerm.h"

#include <QAction>
#include <QDateEdit>
#include <QGuiApplication>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {

// The window's clock returns this date, so the preview's date text ("20.03.2024") and the period
// dialog's opening date can be checked.
const QDate Idag(2024, 3, 20);

// What a preview showed: the report's title and every text of its pages.
struct Forhandsvist {
    QString tittel;
    QStringList tekster;
    // Page count from Rapportsider::antall(); every preview checked here must have exactly 1.
    int sider = 0;
};

// The step captures ut by reference, so the Forhandsvist must outlive the chain. A dialog other
// than a TCustPreview fails the test with its window title as the message.
Modalkjede::Steg noterForhandsvisning(Forhandsvist& ut)
{
    return [&ut](QDialog* d) {
        auto* vindu = qobject_cast<TCustPreview*>(d);
        QVERIFY2(vindu, qPrintable(d->windowTitle()));
        const Rapportsider sider = vindu->sider();
        ut.tittel = sider.tittel;
        ut.sider = sider.antall();
        // Texts are appended page by page in element order, so a contains() check finds a text on
        // any page.
        for (const Side& side : sider.sider)
            for (const Sideelement& e : side.elementer)
                ut.tekster << e.tekst;
        // The preview is closed once its contents are read, so the run that opened it can go on.
        vindu->close();
    };
}

} // namespace

// The report view runs the report of the selected catalogue row, by its button and by a double
// click, through the real dialogs and the real preview.
class TestRapportvisning : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    std::unique_ptr<Testvindu> m_vindu;

    // The date override is set before vis(), and the view must be Rapporter before any catalogue
    // row can be found or selected.
    void startVindu()
    {
        m_vindu = std::make_unique<Testvindu>(m_mappe->data);
        m_vindu->settDagensDato([] { return Idag; });
        QVERIFY(m_vindu->vis());
        m_vindu->Rapporter2Click();
        QCOMPARE(m_vindu->visning(), THovedSkjerm::Visning::Rapporter);
    }
    QTreeView* rapportliste() const { return m_vindu->findChild<QTreeView*>(QStringLiteral("RapportListe")); }
    QAction* skrivUtKnapp() const { return m_vindu->findChild<QAction*>(QStringLiteral("Utskriftsknapp")); }
    // Linear search of column 0 by display text. It returns an invalid index when no row matches,
    // which velg reports with the name.
    QModelIndex rad(const QString& navn) const
    {
        const QAbstractItemModel* m = rapportliste()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == navn)
                return m->index(r, 0);
        return {};
    }
    void velg(const QString& navn)
    {
        const QModelIndex i = rad(navn);
        QVERIFY2(i.isValid(), qPrintable(navn));
        // Both the selection and the current index are set, and valgtRapport() must then return
        // the same name.
        rapportliste()->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        rapportliste()->setCurrentIndex(i);
        QCOMPARE(m_vindu->valgtRapport(), navn);
    }
    // "knapp" selects the row and triggers the action, which must be enabled. Any other value
    // double clicks the row's centre instead.
    void kjor(const QString& hvordan, const QString& navn)
    {
        if (hvordan == QLatin1String("knapp")) {
            velg(navn);
            QVERIFY(skrivUtKnapp()->isEnabled());
            skrivUtKnapp()->trigger();
        } else {
            QTreeView* liste = rapportliste();
            const QRect sted = liste->visualRect(rad(navn));
            // A single click first, as a user's would, then the double click at the same point.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, sted.center());
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, sted.center());
        }
    }

private slots:
    void init()
    {
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->kunde(10001, QStringLiteral("Aune Bakeri"));
        m_mappe->vare(1, QStringLiteral("100"), QStringLiteral("Grovbrød"), qint64(1000000));
        m_mappe->dokument({1, 1, QStringLiteral("2024-03-01"), QVariant(), QVariant(), QVariant()});
        m_mappe->dokument({2, 2, QStringLiteral("2024-03-15"), 1, QVariant(), QVariant()});
        m_mappe->dokument({3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // A due date of 2024-03-19 on order 1 gives the receivables reports the "19.03.2024" their
        // rows expect.
        m_mappe->kjor(QStringLiteral("update ordre set forfall='2024-03-19' where ordrenr=1"));
    }
    void cleanup()
    {
        // The window is built over the folder's data, so it is dropped first.
        m_vindu.reset();
        m_mappe.reset();
    }

    void listerapportVises_data()
    {
        QTest::addColumn<QString>("hvordan");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("tittel");
        QTest::addColumn<QString>("innhold");
        QTest::newRow("knapp Kundeliste") << "knapp" << "Kundeliste" << "Kundeliste" << "Aune Bakeri";
        QTest::newRow("dobbeltklikk Kundeliste") << "dobbeltklikk" << "Kundeliste" << "Kundeliste" << "Aune Bakeri";
        QTest::newRow("knapp Prisliste") << "knapp" << "Prisliste" << " - Prisliste" << "125,00";
        QTest::newRow("dobbeltklikk Ordrejournal") << "dobbeltklikk" << "Ordrejournal" << "Ordrejournal" << "Ordrenr:";
        QTest::newRow("knapp alle") << "knapp" << "Utestående fordringer, alle" << "Utestående fordringer, alle"
                                    << "19.03.2024";
        QTest::newRow("dobbeltklikk forfalte") << "dobbeltklikk" << "Utestående fordringer, forfalte"
                                               << "Utestående fordringer, forfalte" << "19.03.2024";
    }
    void listerapportVises()
    {
        QFETCH(QString, hvordan);
        QFETCH(QString, navn);
        QFETCH(QString, tittel);
        QFETCH(QString, innhold);
        startVindu();
        Forhandsvist vist;
        Modalkjede kjede({noterForhandsvisning(vist)});
        kjor(hvordan, navn);
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler(), QStringList({QStringLiteral("Forhåndsvisning")}));
        QCOMPARE(vist.tittel, tittel);
        QCOMPARE(vist.sider, 1);
        QVERIFY2(vist.tekster.contains(innhold), qPrintable(vist.tekster.join(QLatin1Char('|'))));
        // Every report except Prisliste must show the clock's date.
        QVERIFY(vist.tekster.contains(QStringLiteral("20.03.2024")) || navn == QLatin1String("Prisliste"));
        // No busy cursor may be left behind once the report has run.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void fakturajournalEtterPeriode()
    {
        startVindu();
        QDate vedApning;
        Forhandsvist vist;
        Modalkjede kjede({
            [&](QDialog* d) {
                auto* periode = qobject_cast<TUtvalgSkjerm*>(d);
                QVERIFY(periode);
                // The from-date at opening must be the clock's date, checked after the run.
                vedApning = periode->FraDato->date();
                // The range 1 to 14 March takes the document dated 01.03.2024 and leaves out the
                // one dated 15.03.2024, as the checks below require.
                periode->FraDato->setDate(QDate(2024, 3, 1));
                periode->TilDato->setDate(QDate(2024, 3, 14));
                periode->OKClick();
            },
            noterForhandsvisning(vist),
        });
        kjor(QStringLiteral("knapp"), QStringLiteral("Fakturajournal"));
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler(), QStringList({QStringLiteral("Utvalg"), QStringLiteral("Forhåndsvisning")}));
        QCOMPARE(vedApning, Idag);
        QCOMPARE(vist.tittel, QStringLiteral("Fakturajournal"));
        QVERIFY(vist.tekster.contains(QStringLiteral("Periode: 01.03.2024 - 14.03.2024")));
        QVERIFY(vist.tekster.contains(QStringLiteral("01.03.2024")));
        QVERIFY(!vist.tekster.contains(QStringLiteral("15.03.2024")));
    }

    void avbruttPeriodeViserIngenting()
    {
        startVindu();
        // Rejecting the period dialog must end the run, so the chain sees only "Utvalg" and no
        // preview.
        Modalkjede kjede({[](QDialog* d) { d->reject(); }});
        kjor(QStringLiteral("dobbeltklikk"), QStringLiteral("Fakturajournal"));
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler(), QStringList({QStringLiteral("Utvalg")}));
    }

    void fakturautskriftGarTilUtvalget()
    {
        startVindu();
        QList<int> skrevet;
        // Replaces the invoice printing: each call records its order number, and none may ask for
        // a preview.
        m_vindu->settSkrivFaktura([&](QWidget*, int ordrenr, bool forhandsvis, const Utskriftsvalg&) {
            QVERIFY(!forhandsvis);
            skrevet << ordrenr;
        });
        Modalkjede kjede({
            [](QDialog* d) {
                auto* utvalg = qobject_cast<TFakturaUtvalgSkjerm*>(d);
                QVERIFY(utvalg);
                // Numbers 1 to 2 must print exactly orders 1 and 2, in that order.
                utvalg->Franr->setValue(1);
                utvalg->Tilnr->setValue(2);
                utvalg->OKClick();
            },
            [](QDialog* d) {
                auto* utskrift = qobject_cast<TFakturaUtskriftSkjerm*>(d);
                QVERIFY(utskrift);
                // This path prints only, so the to-screen choice must be hidden.
                QVERIFY(utskrift->TilSkjerm->isHidden());
                // Gives the dialog a single printer to choose before printing.
                utskrift->fyllSkriverliste({QStringLiteral("Skriver")});
                utskrift->SkrivUtClick(false);
            },
        });
        kjor(QStringLiteral("knapp"), QStringLiteral("Fakturautskrift"));
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler(), QStringList({QStringLiteral("Utvalg"), QStringLiteral("Skrive ut faktura")}));
        QCOMPARE(skrevet, QList<int>({1, 2}));
    }

    void utenValgtRadSkjerIngenting()
    {
        startVindu();
        // With no selection the action is disabled, and calling the click handler directly must
        // still open no dialog.
        rapportliste()->selectionModel()->clearSelection();
        QVERIFY(m_vindu->valgtRapport().isEmpty());
        QVERIFY(!skrivUtKnapp()->isEnabled());
        Modalkjede kjede({});
        m_vindu->UtskriftsknappClick();
        // Gives any queued work 50 ms to open a dialog before the chain is checked.
        QTest::qWait(50);
        QVERIFY(kjede.titler().isEmpty());
    }
};

QTEST_MAIN(TestRapportvisning)
#include "tst_rapportvisning.moc"
