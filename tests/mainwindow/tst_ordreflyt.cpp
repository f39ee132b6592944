/*
 * Drives the main window's order commands through the real order editor, customer editor and
 * invoice search. Each test builds a fixture database, opens a Testvindu and queues Modalkjede
 * handlers, which take each modal dialog in order. A handler may open a further dialog, and that
 * one reaches the next handler while the first is still running. Message boxes are answered from a
 * SkriptetSvar queue. After the command returns, tests check that every handler and answer was
 * used, which dialog titles appeared, and the window's view, filter, list and selection.
 */
#include "fikstur.h"
#include "modalkjede.h"

#include "core/datotekst.h"
#include "mainwindow/hovedskjerm.h"
#include "orders/dokumentmodell.h"
#include "orders/ordreskjerm.h"
#include "orders/tfakturahentskjerm.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"
#include "registers/kundeskjerm.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

using Meldinger::SkriptetSvar;
using Meldinger::Svar;

// The main window's order commands with the real editor and search dialog: what the window
// shows after a document has been invoiced, credited, found or deleted.
class TestOrdreflyt : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    // Built on m_mappe's data, so cleanup destroys it before the fixture.
    std::unique_ptr<Testvindu> m_vindu;
    // Every message box is answered from here; one nobody scripted fails the test.
    std::unique_ptr<SkriptetSvar> m_svar;

    void startVindu()
    {
        // Made here, not in init, so each test can insert its documents before the window first
        // reads the lists.
        m_vindu = std::make_unique<Testvindu>(m_mappe->data);
        QVERIFY(m_vindu->vis());
    }
    // The order numbers of the visible order or invoice list, top to bottom.
    QList<int> ordreliste() const
    {
        // The rows are read through idindex(), which maps a list row to its order number, rather
        // than from the model's own cells.
        auto* liste = m_vindu->findChild<QTreeView*>(QStringLiteral("OrdreListe"));
        const QAbstractItemModel* m = liste->model();
        QList<int> nr;
        for (int rad = 0; rad < m->rowCount(); ++rad)
            nr << m_vindu->idindex().value(rad);
        return nr;
    }
    // `sql` gives its one value the name n.
    qint64 tell(const QString& sql) const
    {
        // Opens its own query, so counting never touches the window's queries.
        Sporring q(m_mappe->data.db());
        q.setSql(sql);
        q.open();
        // An empty result counts as 0.
        return q.eof() ? 0 : q.asInt(QStringLiteral("n"));
    }
    // Inserts one line of item 1, Brød, at the fixed price, with the given quantity.
    void linje(int ordrenr, int linjenr, const QString& varenr, double antall)
    {
        m_mappe->kjor(QStringLiteral("insert into ordrelinjer (Ordrenr, Linjenr, Vareid, Varenr, Beskrivelse, "
                                     "Antall, Pris, Rabatt, Mva, Kostpris) values "
                                     "(:ordrenr, :linjenr, 1, :varenr, 'Brød', :antall, 450000, 0, 250000, 0)"),
                      { { "ordrenr", ordrenr }, { "linjenr", linjenr }, { "varenr", varenr }, { "antall", antall } });
    }

private slots:
    void init()
    {
        // The customers and the seller are created fresh for each test; the window is added by
        // each test through startVindu.
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->kunde(10001, QStringLiteral("Aune"));
        m_mappe->kunde(10002, QStringLiteral("Berg"));
        m_mappe->vare(1, QStringLiteral("100"), QStringLiteral("Brød"), qint64(450000));
        m_mappe->kjor(QStringLiteral("insert into selgere (Navn) values ('Kari')"));
        // Fresh answers for each test; cleanup discards whatever a test left unused.
        m_svar = std::make_unique<SkriptetSvar>();
    }
    void cleanup()
    {
        m_vindu.reset();
        m_svar.reset();
        m_mappe.reset();
    }

    // An order written from the customer list and invoiced at once: the window changes to the
    // unpaid invoices and opens the new invoice there, in invoice mode.
    void nyOrdreFaktureresOgApnesSomFaktura()
    {
        startVindu();
        // The customer list starts with Aune, 10001, selected, and the new order is written for
        // that customer.
        QCOMPARE(m_vindu->valgtKontonr(), 10001);
        SkriptetSvar& svar = *m_svar;
        // Queued answers: a yes for the confirmation and a text reply, after which the second
        // dialog shows invoice 1001.
        svar.svar(Svar::Ja);
        svar.tekst(QStringLiteral("1001"));
        int ordrenr = 0;
        Modalkjede kjede({
            [&](QDialog* d) {
                auto* s = qobject_cast<TOrdreskjerm*>(d);
                QVERIFY(s);
                QCOMPARE(qRound(s->Kundenr->value()), 10001);
                QCOMPARE(s->KundeNavn->text(), QStringLiteral("Aune"));
                // Adds one line of item 100 with quantity 2 through the editor's own handlers, in
                // the order a user would.
                s->NyLinjeKnappClick();
                s->Varenr->setText(QStringLiteral("100"));
                s->VarenrExit();
                s->Antall->setValue(2);
                s->LagreLinjeClick();
                QCOMPARE(s->dokument().antallLinjer(), 1);
                // Invoicing closes this editor, and the window then reopens the invoice; the
                // second handler gets that dialog.
                s->FakturaKnappClick();
                ordrenr = s->dokument().hode().ordrenr;
            },
            [](QDialog* d) {
                auto* s = qobject_cast<TOrdreskjerm*>(d);
                QVERIFY(s);
                QCOMPARE(s->windowTitle(), QStringLiteral("Faktura nr. 1001"));
                QVERIFY(s->Kundenr->isNumReadOnly());
                QVERIFY(!s->Varelinje->isVisible());
                QCOMPARE(s->dokument().antallLinjer(), 1);
                // An invoice shows its due date in Edit1, 14 days after today.
                QCOMPARE(s->Edit1->text(), DatoTilTekst(QDate::currentDate().addDays(14)));
            },
        });
        m_vindu->utfor("Kunde_ordreKnapp");
        // Two dialogs, all handlers and every scripted answer used, so no message box went
        // unanswered.
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler().size(), 2);
        QCOMPARE(svar.ubrukteSvar(), 0);
        QCOMPARE(ordrenr, 1);
        QCOMPARE(m_vindu->visning(), THovedSkjerm::Visning::Faktura);
        // Filter 0 is the unpaid invoice list.
        QCOMPARE(m_vindu->fakturafilter(), 0);
        QCOMPARE(m_vindu->valgtId(), ordrenr);
        QCOMPARE(tell(QStringLiteral("select count(*) as n from ordrelinjer")), 1);
    }

    // Storing without invoicing: the order list with the new order selected.
    void nyOrdreLagresOgVelgesIOrdrelisten()
    {
        // Invoice 1001 already takes order number 1, so the new order must get 2.
        m_mappe->dokument({ 1, 1001, QStringLiteral("2024-03-01"), 0, QVariant(), QVariant() });
        startVindu();
        // Switches to the invoice list first, so the shortcut is tested outside the order view.
        m_vindu->Faktura1Click();
        QVERIFY(m_vindu->visesFakturaliste());
        int ordrenr = 0;
        Modalkjede kjede({
            [&](QDialog* d) {
                auto* s = qobject_cast<TOrdreskjerm*>(d);
                QVERIFY(s);
                // KundenrExit runs the same lookup as leaving the field, which fills in customer
                // 10002's details.
                s->Kundenr->setValue(10002);
                s->KundenrExit();
                s->NyLinjeKnappClick();
                s->Varenr->setText(QStringLiteral("100"));
                s->VarenrExit();
                s->LagreLinjeClick();
                s->LagreKnappClick();
                ordrenr = s->dokument().hode().ordrenr;
            },
        });
        // Ctrl+N reaches the new-order command in the invoice view too.
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(kjede.ubrukte(), 0);
        // Only the editor opened: storing without invoicing does not reopen the document.
        QCOMPARE(kjede.titler(), QStringList { QStringLiteral("Ordre") });
        QCOMPARE(ordrenr, 2);
        QCOMPARE(m_vindu->visning(), THovedSkjerm::Visning::Ordre);
        QVERIFY(!m_vindu->visesFakturaliste());
        QCOMPARE(ordreliste(), (QList<int> { 2 }));
        QCOMPARE(m_vindu->valgtId(), 2);
    }

    // A customer made from inside the editor appears in the customer list even when the order
    // itself is abandoned.
    void kundeOpprettetIOrdrenVisesIKundelisten()
    {
        startVindu();
        auto* kundeliste = m_vindu->findChild<QTreeView*>(QStringLiteral("Kundeliste"));
        QCOMPARE(kundeliste->model()->rowCount(), 2);
        Modalkjede kjede({
            [](QDialog* d) {
                auto* s = qobject_cast<TOrdreskjerm*>(d);
                QVERIFY(s);
                // Opens the customer dialog, which the second handler fills in and saves while
                // this call is still running; the checks below see the result.
                s->Opprettnykunde1Click();
                // 10003 is the next free account after the two fixture customers.
                QCOMPARE(qRound(s->Kundenr->value()), 10003);
                QCOMPARE(s->KundeNavn->text(), QStringLiteral("Fjord AS"));
            },
            [](QDialog* d) {
                auto* k = qobject_cast<TKundeskjerm*>(d);
                QVERIFY(k);
                QCOMPARE(qRound(k->kontonr->value()), 10003);
                k->navn->setText(QStringLiteral("Fjord AS"));
                k->Button1Click();
            },
        });
        // The first handler returns without storing, so no order row is written.
        m_vindu->utfor("ordre_NyKnapp");
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler().size(), 2);
        QCOMPARE(tell(QStringLiteral("select count(*) as n from ordre")), 0);
        // The list is rechecked after switching back to the customers, which reloads it with the
        // new customer.
        m_vindu->KundeKnappClick();
        QCOMPARE(kundeliste->model()->rowCount(), 3);
    }

    // Crediting from the editor: the window shows the credit notes with the new one selected,
    // and the credited invoice has left the unpaid list.
    void krediteringViserKreditnotaene()
    {
        // Two unpaid invoices; only 7 gets a line, with quantity 2, so the credit note's negated
        // quantity can be checked.
        m_mappe->dokument({ 7, 1001, QStringLiteral("2024-03-01"), 0, QVariant(), QVariant() });
        m_mappe->dokument({ 8, 1002, QStringLiteral("2024-03-02"), 0, QVariant(), QVariant() });
        linje(7, 1, QStringLiteral("100"), 2);
        startVindu();
        m_vindu->Faktura1Click();
        QCOMPARE(ordreliste(), (QList<int> { 7, 8 }));
        QCOMPARE(m_vindu->valgtId(), 7);
        SkriptetSvar& svar = *m_svar;
        svar.svar(Svar::Ja);
        Modalkjede kjede({
            [](QDialog* d) {
                auto* s = qobject_cast<TOrdreskjerm*>(d);
                QVERIFY(s);
                QCOMPARE(s->windowTitle(), QStringLiteral("Faktura nr. 1001"));
                // The scripted yes answers this command's confirmation.
                s->Krediterfakturaen1Click();
            },
        });
        m_vindu->utfor("ordre_RedigerKnapp");
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(svar.ubrukteSvar(), 0);
        // Filter 3 is the credit note list, where the new note, order 9, is the only row.
        QCOMPARE(m_vindu->fakturafilter(), 3);
        QCOMPARE(ordreliste(), QList<int> { 9 });
        QCOMPARE(m_vindu->valgtId(), 9);
        // The credit note takes the next invoice number after 1002.
        QCOMPARE(tell(QStringLiteral("select fakturanr as n from ordre where ordrenr = 9 and kreditnota")), 1003);
        // The credit note copies the line with its quantity negated: 2 becomes -2.
        QCOMPARE(tell(QStringLiteral("select sum(antall) as n from ordrelinjer where ordrenr = 9")), -2);

        // Back to the unpaid list, where only invoice 8 remains; 7 left it when credited. The
        // argument 0 selects no particular order.
        m_vindu->settFakturafilter(0);
        m_vindu->HentOrdreListe(0);
        QCOMPARE(ordreliste(), QList<int> { 8 });
    }

    // A document chosen in the search opens from the list that shows it, and stays selected
    // there after the editor has closed.
    void sokApnerDokumentetDerDetVises_data()
    {
        QTest::addColumn<QString>("sokeord");
        QTest::addColumn<int>("ordrenr");
        QTest::addColumn<QString>("tittel");
        QTest::addColumn<bool>("fakturaliste");
        QTest::addColumn<int>("filter");
        // The search word is each document's customer name, so exactly one document matches. The
        // paid, credited and credit-note rows all expect filter 4; the order row's -1 is never
        // checked.
        QTest::newRow("ubetalt faktura") << "Alfa" << 11 << "Faktura nr. 1001" << true << 0;
        QTest::newRow("betalt faktura") << "Bravo" << 12 << "Faktura nr. 1002" << true << 4;
        QTest::newRow("kreditert faktura") << "Charlie" << 13 << "Faktura nr. 1003" << true << 4;
        QTest::newRow("kreditnota") << "Delta" << 14 << "Faktura nr. 1004" << true << 4;
        QTest::newRow("ordre") << "Echo" << 15 << "Ordre" << false << -1;
    }
    void sokApnerDokumentetDerDetVises()
    {
        QFETCH(QString, sokeord);
        QFETCH(int, ordrenr);
        QFETCH(QString, tittel);
        QFETCH(bool, fakturaliste);
        QFETCH(int, filter);
        const auto dok = [this](int nr, QVariant fakturanr, QVariant betalt, QVariant kreditert, QVariant kreditnota,
                                const QString& navn) {
            // Fields are order number, invoice number, date, paid, credited and credit note; an
            // order without an invoice number also gets no date.
            m_mappe->dokument({ nr, fakturanr, fakturanr.isValid() ? QVariant(QStringLiteral("2024-03-01")) : QVariant(),
                                betalt, kreditert, kreditnota });
            m_mappe->kjor(QStringLiteral("update ordre set kundenavn = :navn where ordrenr = :nr"),
                          { { "navn", navn }, { "nr", nr } });
        };
        // Only 12 is paid, 13 credited and 14 a credit note; 15 is a plain order.
        dok(11, 1001, 0, QVariant(), QVariant(), QStringLiteral("Alfa AS"));
        dok(12, 1002, 1, QVariant(), QVariant(), QStringLiteral("Bravo AS"));
        dok(13, 1003, 0, 1, QVariant(), QStringLiteral("Charlie AS"));
        dok(14, 1004, 0, QVariant(), 1, QStringLiteral("Delta AS"));
        dok(15, QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("Echo AS"));
        startVindu();

        Modalkjede kjede({
            [&](QDialog* d) {
                auto* s = qobject_cast<TFakturaHentSkjerm*>(d);
                QVERIFY(s);
                // Lower-cased, so the search must match names regardless of case.
                s->keyword()->setText(sokeord.toLower());
                // Button1Click runs the search and Button2Click opens the single hit, which brings
                // up the editor for the second handler.
                s->Button1Click();
                QCOMPARE(s->modell()->antallTreff(), 1);
                QCOMPARE(s->modell()->treff(0)->ordrenr, ordrenr);
                s->Button2Click();
            },
            [&](QDialog* d) {
                auto* s = qobject_cast<TOrdreskjerm*>(d);
                QVERIFY(s);
                QCOMPARE(s->dokument().hode().ordrenr, ordrenr);
            },
        });
        m_vindu->Ordre_hentKnappClick();
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler(), (QStringList { QStringLiteral("Hente en faktura"), tittel }));
        // Invoices open from the invoice view and the plain order from the order view; the chosen
        // document remains selected after the editor closes.
        QCOMPARE(m_vindu->visning(), fakturaliste ? THovedSkjerm::Visning::Faktura : THovedSkjerm::Visning::Ordre);
        QCOMPARE(m_vindu->visesFakturaliste(), fakturaliste);
        if (fakturaliste)
            QCOMPARE(m_vindu->fakturafilter(), filter);
        QCOMPARE(m_vindu->valgtId(), ordrenr);
    }

    // Cancelling the search leaves the window as it was.
    void avbruttSokEndrerIngenting()
    {
        startVindu();
        // Rejecting the search dialog is the only step; no editor may follow.
        Modalkjede kjede({ [](QDialog* d) { d->reject(); } });
        m_vindu->Ordre_hentKnappClick();
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(kjede.titler().size(), 1);
        // The window stays in the customer view it started in.
        QCOMPARE(m_vindu->visning(), THovedSkjerm::Visning::Kunder);
    }

    void slettingFraOrdrevisningen_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QList<int>>("igjen");
        QTest::addColumn<int>("linjer");
        QTest::addColumn<int>("valgt");
        // A yes deletes order 22 with both its lines, leaving 2 lines, and selects 21. A no keeps
        // all three orders and all 4 lines.
        QTest::newRow("ja") << true << QList<int> { 21, 23 } << 2 << 21;
        QTest::newRow("nei") << false << QList<int> { 21, 22, 23 } << 4 << 22;
    }
    void slettingFraOrdrevisningen()
    {
        QFETCH(bool, ja);
        QFETCH(QList<int>, igjen);
        QFETCH(int, linjer);
        QFETCH(int, valgt);
        // Three plain orders with one line each; order 22 gets a second line below.
        for (int nr : { 21, 22, 23 }) {
            m_mappe->dokument({ nr, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
            linje(nr, nr, QStringLiteral("100"), 1);
        }
        linje(22, 99, QStringLiteral("100"), 3);
        startVindu();
        m_vindu->OrdreFaktura1Click();
        // Reloads the order list with 22 selected, so the delete command acts on it.
        m_vindu->HentOrdreListe(22);
        QCOMPARE(m_vindu->valgtId(), 22);

        SkriptetSvar& svar = *m_svar;
        svar.svar(ja ? Svar::Ja : Svar::Nei);
        m_vindu->utfor("ordre_InaktiverKnapp");
        QCOMPARE(svar.ubrukteSvar(), 0);
        // One confirmation is shown whether the answer is yes or no.
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(ordreliste(), igjen);
        QCOMPARE(tell(QStringLiteral("select count(*) as n from ordrelinjer")), linjer);
        QCOMPARE(m_vindu->valgtId(), valgt);
    }

    // In the invoice view the delete command does nothing, whatever reaches it.
    void fakturaerSlettesIkkeFraHovedvinduet()
    {
        m_mappe->dokument({ 31, 1001, QStringLiteral("2024-03-01"), 0, QVariant(), QVariant() });
        startVindu();
        m_vindu->Faktura1Click();
        QCOMPARE(m_vindu->valgtId(), 31);
        SkriptetSvar& svar = *m_svar;
        svar.svar(Svar::Ja);
        // Called directly instead of through utfor, so the check covers the handler itself. No
        // confirmation appears and the invoice stays.
        m_vindu->ordre_InaktiverKnappClick();
        QCOMPARE(svar.meldinger().size(), 0);
        QCOMPARE(tell(QStringLiteral("select count(*) as n from ordre")), 1);
    }
};

// Expands to main(), which builds the application object that the windows and dialogs need and
// runs every slot of TestOrdreflyt.
QTEST_MAIN(TestOrdreflyt)
#include "tst_ordreflyt.moc"
