/*
 * Drives the order editor (TOrdreskjerm) from a test, calling its slots, triggering its actions
 * and sending it keys, then checks what it shows and what ends up stored. Each test gets a fresh
 * Ordretestdata with one customer, three products and one seller from init(), and cleanup() drops
 * it. Message boxes are answered in order by a SkriptetSvar in scope. The text-line dialog, which
 * runs its own modal loop, is answered by a polling timer from narModal. Editors are built by
 * LagNyOrdreskjerm or LagDokumentskjerm with the injected m_hooks. Etterbehandle turns a closed
 * editor into an Ordreresultat, and LesOrdre, LagretAvtrykk and tell read the stored state back.
 */
#include "orders/ordretestdata.h"

#include "common/altbokstaver.h"
#include "core/datotekst.h"
#include "core/innbetaling.h"
#include "orders/ordrekommandoer.h"
#include "core/ordrelagring.h"
#include "orders/ordrekommandoer.h"
#include "orders/ordrelinjeliste.h"
#include "orders/ordreskjerm.h"
#include "orders/tekstlinjeskjerm.h"
#include "platform/beloptekst.h"
#include "platform/dbfeil.h"
#include "platform/hjelp.h"
#include "platform/meldinger.h"
#include "platform/tekstboks.h"
#include "platform/tnumedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// An invoice of 2 × 19,99 at 25 % VAT for customer 10001, issued on `dato` as the editor issues it.
Lagringsresultat utstedtFaktura(TData& data, const QDate& dato)
{
    // No order number is set on the header; callers take the one the store assigns from the
    // returned Lagringsresultat.
    Ordrehode h;
    h.kundenr = 10001;
    h.kundenavn = QStringLiteral("Fiskeriet AS");
    h.deresref = QStringLiteral("Ola");
    h.selger = 1;
    h.betbet = 14;
    h.ordredato = dato;
    ROlinje l;
    l.vareid = 1;
    l.varenr = QStringLiteral("A-1");
    l.beskrivelse = QStringLiteral("Garn");
    // Quantity, price and VAT percent are all amounts made by kr; 2 × 19,99 = 39,98 net, plus 25 %
    // gives 49,975, which the payment test shows as 49,98.
    l.antall = kr(2);
    l.pris = kr(19.99);
    l.mva = kr(25);
    // With fakturer set, LagreOrdre issues the invoice in the same store, dated `dato`, so the
    // result carries an invoice number as well as an order number.
    Fakturering f;
    f.fakturer = true;
    f.fakturadato = dato;
    // A document of this header and a single product line.
    return LagreOrdre(data, Ordredokument(h, { l }), f);
}

} // namespace

// The order editor driven as a user would, without its modal loop: the road of one order from
// a new order to a paid invoice, the checks before storing, closing, and a store that fails.
class TestOrdreskjerm : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;
    // Functions the editor calls for today's date, product search, printing and creating customers
    // or products; init() resets them, and a test that replaces one must do so before it builds
    // the editor.
    Registerhooks m_hooks;

    // Answers the next modal dialog (the text-line dialog) with `handling`; a dialog that
    // never comes leaves the timer to run out, so no test can hang on one.
    void narModal(std::function<void(QDialog*)> handling)
    {
        // The timer polls every 10 ms. It is parented to the test object, and it is deleted once
        // it has found a dialog or given up. The try count lives in a shared_ptr so the by-value
        // lambda can raise it across calls.
        auto* timer = new QTimer(this);
        auto forsok = std::make_shared<int>(0);
        connect(timer, &QTimer::timeout, this, [timer, forsok, handling] {
            // activeModalWidget is the top modal window; the cast skips anything that is not a
            // QDialog, and the timer then keeps waiting.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                // The timer is stopped before the handler runs, so a second tick cannot reach the
                // same dialog while the handler is still working.
                handling(d);
                // A handler that only reads the dialog, as the Ctrl+T shortcut test does, leaves
                // it open; rejecting it ends the dialog's modal loop so the editor call returns.
                if (d->isVisible())
                    d->reject();
            } else if (++*forsok > 500) {
                // After 500 ticks of about 10 ms, roughly five seconds, the timer gives up without
                // ever touching a dialog.
                timer->stop();
                timer->deleteLater();
            }
        });
        // The timer must be running before the call that opens the dialog, because that call
        // blocks inside the dialog's event loop, and the ticks are delivered there.
        timer->start(10);
    }

    // Adds a text line as a user would: it arms the answer first, then clicks the button, which
    // opens the dialog; the answer types `tekst` and accepts.
    void tekstlinje(TOrdreskjerm& s, const QString& tekst)
    {
        narModal([tekst](QDialog* d) {
            auto* t = qobject_cast<TTekstLinjeSkjerm*>(d);
            QVERIFY(t);
            QCOMPARE(t->windowTitle(), QStringLiteral("Tekstlinje"));
            // The dialog's Tekst box is filled before accept, so the editor receives that text
            // when the dialog closes as accepted.
            t->Tekst->setText(tekst);
            t->accept();
        });
        s.TekstlinjeKnappClick();
    }

    // Enters one product line in the order a user would. VarenrExit looks up the product and fills
    // the entry, so the quantity is set after it, or the lookup's default quantity of 1 would
    // replace it.
    static void varelinje(TOrdreskjerm& s, const QString& varenr, double antall)
    {
        s.NyLinjeKnappClick();
        s.Varenr->setText(varenr);
        s.VarenrExit();
        s.Antall->setValue(antall);
        s.LagreLinjeClick();
    }

    // Lists the lines in document order, using the product number for product lines and the
    // description for text lines, so a list can be compared in one step.
    static QStringList varenumre(const TOrdreskjerm& s)
    {
        QStringList nr;
        for (const ROlinje& l : s.dokument().linjer())
            nr << (l.erVarelinje() ? l.varenr : l.beskrivelse);
        return nr;
    }

    // Shows and activates the editor and waits until it is the active window, so that key clicks
    // and focus checks reach it.
    static void vis(TOrdreskjerm& s)
    {
        s.show();
        QApplication::setActiveWindow(&s);
        QVERIFY(QTest::qWaitForWindowActive(&s));
    }

    // An invoiced order of two lines; its order number.
    int lagFaktura()
    {
        // Customer 10001 with one A-1 line and one B-2 line, invoiced at once. The scripted Yes
        // confirms, and "1001" answers the prompt for the first invoice number.
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 2);
        varelinje(*s, QStringLiteral("B-2"), 1);
        SkriptetSvar svar;
        svar.svar(Svar::Ja);
        svar.tekst(QStringLiteral("1001"));
        s->FakturaKnappClick();
        // The editor is destroyed at return without Etterbehandle; the stored order is what the
        // caller uses.
        return s->dokument().hode().ordrenr;
    }

    // TNumEdit is checked first because its own read-only flag is what counts for it. Date boxes
    // fall under QAbstractSpinBox, and any other widget, such as a combo box, counts as locked
    // when it is disabled.
    static bool skrivebeskyttet(const QWidget* w)
    {
        if (const auto* t = qobject_cast<const TNumEdit*>(w))
            return t->isNumReadOnly();
        if (const auto* l = qobject_cast<const QLineEdit*>(w))
            return l->isReadOnly();
        if (const auto* d = qobject_cast<const QAbstractSpinBox*>(w))
            return d->isReadOnly();
        return !w->isEnabled();
    }

private slots:
    // Runs before every test function and before every data row. Each product takes the arguments
    // id, number, name, price, two further amounts and a VAT code. The tests show VAT code 1 as 25
    // % and code 11 as 15 %, and the editor takes A-1's cost price as 12 per unit.
    void init()
    {
        m_t = std::make_unique<Ordretestdata>();
        m_t->leggInnKunde(10001, QStringLiteral("Fiskeriet AS"), 14);
        m_t->leggInnVare(1, QStringLiteral("A-1"), QStringLiteral("Garn"), kr(19.99), kr(10), kr(2), 1);
        m_t->leggInnVare(2, QStringLiteral("B-2"), QStringLiteral("Tau"), kr(100), kr(50), kr(0), 1);
        m_t->leggInnVare(3, QStringLiteral("ÅL-3"), QStringLiteral("Ålefelle"), kr(125), kr(60), kr(0), 1);
        m_t->leggInnSelger(QStringLiteral("Kari"));
        m_hooks = {};
        // A fixed today makes the order date, the invoice date and the due date (today plus the
        // customer's 14 days) the same in every run.
        m_hooks.idag = [] { return QDate(2011, 3, 14); };
        // Product search finds only the search word "ål", which it answers with ÅL-3; any other
        // word finds nothing.
        m_hooks.velgVare = [](QWidget*, const QString& sokeord) -> std::optional<QString> {
            return sokeord == QStringLiteral("ål") ? std::optional<QString>(QStringLiteral("ÅL-3")) : std::nullopt;
        };
    }
    // The data is released after each test, so no order, invoice or number series carries over
    // into the next one.
    void cleanup() { m_t.reset(); }

    // Follows one order from the first line to a paid invoice, checking the screen and the store
    // at each step.
    void veienForEnOrdre()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        vis(*s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Ordre"));
        QCOMPARE(s->KundeNavn->text(), QStringLiteral("Fiskeriet AS"));
        QVERIFY(s->KundeNavn->isEnabled());
        QCOMPARE(s->Selger->currentText(), QStringLiteral("Kari"));
        QCOMPARE(s->Ordredato->date(), QDate(2011, 3, 14));
        QCOMPARE(qRound(s->BetBet->value()), 14);

        // The lower-case product number is matched to A-1, and the line takes A-1's cost price of
        // 12.
        varelinje(*s, QStringLiteral("a-1"), 3);
        QCOMPARE(s->dokument().antallLinjer(), 1);
        QCOMPARE(s->dokument().linjer()[0].varenr, QStringLiteral("A-1"));
        QCOMPARE(s->dokument().linjer()[0].kostpris, kr(12));
        s->NyLinjeKnappClick();
        s->Varenr->setText(QStringLiteral("ål"));
        // The search button sends the typed word to the velgVare hook; "ål" comes back as ÅL-3,
        // and the entry gets a default quantity of 1.
        s->AdvGlowButton1Click();
        QCOMPARE(s->Varenr->text(), QStringLiteral("ÅL-3"));
        QCOMPARE(qRound(s->Antall->value()), 1);
        s->LagreLinjeClick();
        varelinje(*s, QStringLiteral("b-2"), 1);
        tekstlinje(*s, QStringLiteral("Levert på kaia"));
        QCOMPARE(varenumre(*s), QStringList({ "A-1", "ÅL-3", "B-2", "Levert på kaia" }));
        QVERIFY(s->dokument().endret());

        // 1 onto 4 of four swaps the two and leaves the middle alone.
        s->Ordrelinjer->setCurrentItem(s->Ordrelinjer->topLevelItem(0));
        // Dropping a row onto itself is refused, whatever the row count.
        QVERIFY(!TOrdrelinjeliste::kanSlippes(0, 0, 4));
        // With row 0 current, a drop on row 3 swaps the first and last lines, and the current item
        // follows the moved line to row 3.
        s->OrdrelinjerDragDrop(3);
        QCOMPARE(varenumre(*s), QStringList({ "Levert på kaia", "ÅL-3", "B-2", "A-1" }));
        QCOMPARE(s->Ordrelinjer->currentItem(), s->Ordrelinjer->topLevelItem(3));
        // A text line shows its text in column 1 and leaves the product-number column 0 empty.
        QCOMPARE(s->Ordrelinjer->topLevelItem(0)->text(1), QStringLiteral("Levert på kaia"));
        QCOMPARE(s->Ordrelinjer->topLevelItem(0)->text(0), QString());

        // 3 × 19,99 + 125 + 100 = 284,97 at 25 %.
        QCOMPARE(s->Netto->text(), QStringLiteral("284,97"));
        // 284,97 × 25 % = 71,2425, shown as 71,24; 284,97 + 71,24 = 356,21. The margin is 284,97 −
        // 146 = 138,97.
        QCOMPARE(s->mva->text(), QStringLiteral("71,24"));
        QCOMPARE(s->totalt->text(), QStringLiteral("356,21"));
        QCOMPARE(s->Fortj->text(), QStringLiteral("138,97")); // cost 36 + 60 + 50

        // Triggering the toolbar action stores the order and closes the editor as accepted;
        // Etterbehandle with false reports order number 1 and no invoice.
        s->LagreKnapp->trigger();
        QCOMPARE(s->result(), int(QDialog::Accepted));
        const Ordreresultat ny = Etterbehandle(*s, s->result(), false);
        QVERIFY(ny.ok);
        QCOMPARE(ny.onr, 1);
        QCOMPARE(ny.fakturanr, 0);
        // The editor is destroyed before order 1 is reopened from the store.
        s.reset();

        // Reopen and invoice: the first number is asked for; 0 is refused and asked again.
        auto o = LagDokumentskjerm(nullptr, m_t->data(), 1, false, m_hooks);
        QVERIFY(o);
        QCOMPARE(varenumre(*o), QStringList({ "Levert på kaia", "ÅL-3", "B-2", "A-1" }));
        QCOMPARE(o->Netto->text(), QStringLiteral("284,97"));
        {
            // The answers are used in order. Yes confirms the invoicing, "0" is typed as the first
            // number, Ok closes the refusal, and " 1001" is typed again, leading space included,
            // which is taken as 1001.
            SkriptetSvar svar;
            svar.svar(Svar::Ja);
            svar.tekst(QStringLiteral("0"));
            svar.svar(Svar::Ok);
            svar.tekst(QStringLiteral(" 1001"));
            o->FakturaKnapp->trigger();
            // Every scripted answer was used, so the prompt came exactly twice and the refusal
            // exactly once.
            QCOMPARE(svar.ubrukteSvar(), 0);
            QCOMPARE(svar.meldinger()[0].tittel, QStringLiteral("Fakturere"));
            QCOMPARE(svar.meldinger()[0].tekst, QStringLiteral("Er du sikker på at du vil fakturere denne ordren?"));
            QCOMPARE(svar.meldinger()[0].standard, Svar::Nei);
            QCOMPARE(svar.meldinger()[1].tekst, QStringLiteral("Fakturanummeret må være 1 eller høyere."));
            QCOMPARE(svar.inndata()[0].tittel, QStringLiteral("Fakturanummer"));
            QCOMPARE(svar.inndata()[0].ledetekst, QStringLiteral("Sett fakturanr for første faktura"));
            // The prompt proposes 1 as the first invoice number, and No is the default button of
            // the confirmation.
            QCOMPARE(svar.inndata()[0].standard, QStringLiteral("1"));
        }
        QCOMPARE(o->result(), int(QDialog::Accepted));
        const Ordreresultat fakturert = Etterbehandle(*o, o->result(), false);
        QCOMPARE(fakturert.fakturanr, 1001);
        QCOMPARE(fakturert.onr, 1);
        o.reset();
        const auto lagret = LesOrdre(m_t->data(), 1);
        // The invoice date is stored as text in day.month.year form, and the due date is today
        // plus the customer's 14 days.
        QCOMPARE(lagret->hode().fakturadato, QStringLiteral("14.03.2011"));
        QCOMPARE(lagret->hode().forfall, QDate(2011, 3, 28));
        // Amounts are stored in ten-thousandths, so 356,21 is stored as 3 562 100.
        QCOMPARE(m_t->tell("select brutto from ordre where ordrenr=1"), kr(356.21).titusendeler());

        // A second order is invoiced straight away and gets 1002 without a question.
        auto n = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*n, QStringLiteral("B-2"), 2);
        {
            SkriptetSvar svar;
            svar.svar(Svar::Ja);
            n->Fakturer1->trigger();
            QVERIFY(svar.inndata().isEmpty());
        }
        QCOMPARE(Etterbehandle(*n, n->result(), false).fakturanr, 1002);
        QCOMPARE(n->dokument().hode().ordrenr, 2);
        n.reset();

        // As an invoice: lines and customer number are locked; paid is ticked and stored.
        auto f = LagDokumentskjerm(nullptr, m_t->data(), 1, true, m_hooks);
        vis(*f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Faktura nr. 1001"));
        QCOMPARE(f->Fakturadato->text(), QStringLiteral("14.03.2011"));
        QCOMPARE(f->Edit1->text(), QStringLiteral("28.03.2011"));
        QCOMPARE(f->f_Selger->text(), QStringLiteral("Kari"));
        QVERIFY(!f->Varelinje->isVisible());
        QVERIFY(f->Fakturainformasjon->isVisible());
        QVERIFY(!f->Ordreinformasjon->isVisible());
        QVERIFY(!f->SpeedButton1->isVisible());
        QVERIFY(f->Kundenr->isNumReadOnly());
        QVERIFY(!f->NyLinjeKnapp->isVisible() && !f->FakturaKnapp->isVisible());
        QVERIFY(f->LagreKnapp->isVisible() && f->AdvToolBarButton1->isVisible() && f->LukkKnapp->isVisible());
        QVERIFY(!f->MenyNy->isEnabled() && !f->ekstlinje1->isEnabled());
        QVERIFY(!f->RedigerMeny->menuAction()->isVisible());
        QVERIFY(!f->Fakturer1->isVisible() && f->Krediterfakturaen1->isVisible());
        // The line list is 237 pixels high in the invoice layout.
        QCOMPARE(f->Ordrelinjer->height(), 237);
        // Deleting, editing and re-entering a line are all tried on an invoice, and none of them
        // has any effect.
        f->Ordrelinjer->setCurrentItem(f->Ordrelinjer->topLevelItem(1));
        f->SlettBilagLinjeClick();
        f->RedigerLinjeKnappClick();
        f->Varenr->setText(QStringLiteral("A-1"));
        f->LagreLinjeClick();
        // The customer box is read-only, so the value is set from code; leaving the box must not
        // change the customer.
        f->Kundenr->setValue(20000);
        f->KundenrExit();
        QCOMPARE(f->dokument().antallLinjer(), 4);
        QCOMPARE(f->redigertLinje(), -1);
        QCOMPARE(qRound(f->Kundenr->value()), 20000); // the box is read-only; the test forced it
        f->Kundenr->setValue(10001);
        f->FakturaKnappClick(); // never invoiced twice: no question, nothing happens
        QVERIFY(f->isVisible());
        // The paid mark is the one change that is stored for an invoice. Etterbehandle with true
        // then reports invoice number 0, because no new invoice was made.
        f->Betalt->setChecked(true);
        f->LagreKnappClick();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        const Ordreresultat betalt = Etterbehandle(*f, f->result(), true);
        QCOMPARE(betalt.fakturanr, 0);
        QCOMPARE(betalt.onr, 1);
        f.reset();
        const auto etter = LesOrdre(m_t->data(), 1);
        QVERIFY(etter->hode().betalt);
        QCOMPARE(etter->hode().fakturanr, 1001);
        // The four lines are still stored after the invoice was saved with its paid mark.
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer where ordrenr=1"), 4);
    }

    // The toolbar's tooltips, separators skipped, must come in this order, and every action must
    // have an icon.
    void verktoylinjen()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        QStringList hint;
        for (const QAction* a : s->AdvToolBar1->actions()) {
            if (a->isSeparator())
                continue;
            hint << a->toolTip();
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        }
        QCOMPARE(hint, QStringList({ "Lagre ordre (Ctrl+ENTER)", "Ny ordrelinje (CTRL+N)", "Endre ordrelinje (CTRL+E)",
                                     "Slett ordrelinje", "Tekstlinje (CTRL+T)", "Opprett ny kunde", "Opprett ny vare",
                                     "Kalkulator", "Skriv ut", "Lagre som EHF...", "Registrer innbetaling (CTRL+I)", "Send på e-post (CTRL+M)",
                                     "Fakturer ordren", "Lukk/Avbryt (Esc)" }));
        // No line is selected in a new editor, so editing and deleting a line are disabled.
        QVERIFY(!s->RedigerLinjeKnapp->isEnabled() && !s->SlettBilagLinje->isEnabled());
        QVERIFY(!s->Krediterfakturaen1->isVisible());
        // An order has no electronic form and takes no payment; those buttons belong to invoice mode.
        QVERIFY(!s->EhfKnapp->isVisible());
        QVERIFY(!s->InnbetalingKnapp->isVisible());
    }

    // Invoice mode shows the payments booked on the invoice and the rest under the totals, and
    // offers "Registrer innbetaling..." on its toolbar and in its System menu.
    void innbetalingerIFakturamodus()
    {
        const Lagringsresultat lagret = utstedtFaktura(m_t->data(), QDate(2026, 11, 20));
        // The payment amount is given in ten-thousandths: 10 × 10000 is 10,00 kroner.
        RegistrerInnbetaling(m_t->data(), lagret.fakturanr, QDate(2026, 12, 1), 10 * 10000);
        auto f = LagDokumentskjerm(nullptr, m_t->data(), lagret.ordrenr, true, m_hooks);
        vis(*f);
        QVERIFY(f->InnbetalingKnapp->isVisible());
        QVERIFY(f->Innbetalinger->isVisible());
        // 2 × 19,99 with 25 % VAT: 49,98 less the 10,00 paid.
        QCOMPARE(f->Innbetalinger->text(), QStringLiteral("Innbetalt: 01.12.2026 kr 10,00. Rest å betale: kr 39,98."));
        // The same stored document opened as an order shows neither the payments nor the payment
        // button.
        auto o = LagDokumentskjerm(nullptr, m_t->data(), 1, false, m_hooks);
        vis(*o);
        QVERIFY(!o->Innbetalinger->isVisible());
        QVERIFY(!o->InnbetalingKnapp->isVisible());
    }

    // The keys the hints promise, pressed in the editor.
    void snarveier_data()
    {
        // Each row pairs a key with the effect the test looks for afterwards.
        QTest::addColumn<QKeySequence>("tast");
        QTest::addColumn<QString>("virkning");
        QTest::newRow("Ctrl+Enter") << QKeySequence(Qt::CTRL | Qt::Key_Return) << "lagret";
        QTest::newRow("Ctrl+Enter på talltastaturet") << QKeySequence(Qt::CTRL | Qt::Key_Enter) << "lagret";
        QTest::newRow("Ctrl+T") << QKeySequence(Qt::CTRL | Qt::Key_T) << "tekstlinje";
        QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "ny linje";
        QTest::newRow("Ctrl+E") << QKeySequence(Qt::CTRL | Qt::Key_E) << "endre linje";
        QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << "hjelp";
    }
    // Each row gets an editor with one A-1 line, row 0 selected and focus in DeresRef, so the key
    // goes to the window's shortcuts rather than to a line box.
    void snarveier()
    {
        QFETCH(QKeySequence, tast);
        QFETCH(QString, virkning);
        QList<QUrl> apnet;
        // Help URLs are collected instead of opened, and the opener reports success; it is cleared
        // again straight after the key.
        Hjelp::settApner([&apnet](const QUrl& u) {
            apnet << u;
            return true;
        });
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        vis(*s);
        varelinje(*s, QStringLiteral("A-1"), 2);
        s->Ordrelinjer->setCurrentItem(s->Ordrelinjer->topLevelItem(0));
        s->DeresRef->setFocus();
        QString tekstlinjetittel;
        if (virkning == QLatin1String("tekstlinje"))
            narModal([&](QDialog* d) { tekstlinjetittel = d->windowTitle(); });

        QTest::keySequence(s.get(), tast);
        Hjelp::settApner({});

        if (virkning == QLatin1String("lagret")) {
            QCOMPARE(s->result(), int(QDialog::Accepted));
            // Ctrl+Enter stores the order with its single line.
            QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 1);
        } else if (virkning == QLatin1String("tekstlinje")) {
            QCOMPARE(tekstlinjetittel, QStringLiteral("Tekstlinje"));
        } else if (virkning == QLatin1String("ny linje")) {
            // Ctrl+N starts a new line with the focus in the product number.
            QCOMPARE(QApplication::focusWidget(), s->Varenr);
        } else if (virkning == QLatin1String("endre linje")) {
            // Ctrl+E opens the selected row 0 for editing, fills the entry from it and puts the
            // focus on the quantity.
            QCOMPARE(s->redigertLinje(), 0);
            QCOMPARE(s->Varenr->text(), QStringLiteral("A-1"));
            QCOMPARE(QApplication::focusWidget(), s->Antall);
        } else {
            QCOMPARE(apnet.size(), 1);
            QCOMPARE(apnet.first().fileName(), QStringLiteral("1100.html"));
        }
        // Apart from Ctrl+Enter, no key may store the order.
        if (virkning != QLatin1String("lagret"))
            QCOMPARE(m_t->tell("select count(*) from ordre"), 0);
    }

    // Every menu of the editor's menu bar, and every entry of each, has its own Alt letter,
    // whether the entry is shown for this document or not.
    void hvertMenyvalgHarSinAltBokstav()
    {
        // The menu bar has four menus. AltbokstavFeil returns an empty text when no two actions
        // share an Alt letter, and otherwise a description that becomes the failure message.
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        const auto* menylinje = s->findChild<QMenuBar*>();
        QVERIFY(menylinje);
        const QList<QAction*> menyer = menylinje->actions();
        QCOMPARE(menyer.size(), 4);
        QString feil = AltbokstavFeil(menyer);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        for (const QAction* meny : menyer) {
            QVERIFY(meny->menu());
            feil = AltbokstavFeil(meny->menu()->actions());
            QVERIFY2(feil.isEmpty(), qPrintable(meny->text() + QStringLiteral(": ") + feil));
        }
    }

    // "Lagre som EHF..." is one action for the toolbar button and the "&System" menu entry beside
    // "&Krediter fakturaen", reached with Ctrl+Shift+E (Ctrl+E is "Endre ordrelinje"): an order
    // shows neither and the key does nothing; an invoice shows both and the key starts the
    // command, which here says what the company lacks.
    void ehfIMenyenOgPaTasten_data()
    {
        QTest::addColumn<bool>("faktura");
        QTest::newRow("ordre") << false;
        QTest::newRow("faktura") << true;
    }
    // Builds either an issued invoice or a new order with one line, then checks where the EHF
    // action sits and what Ctrl+Shift+E does.
    void ehfIMenyenOgPaTasten()
    {
        QFETCH(bool, faktura);
        std::unique_ptr<TOrdreskjerm> s;
        if (faktura) {
            const int ordrenr = utstedtFaktura(m_t->data(), QDate(2011, 3, 14)).ordrenr;
            s = LagDokumentskjerm(nullptr, m_t->data(), ordrenr, true, m_hooks);
        } else {
            s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
            varelinje(*s, QStringLiteral("A-1"), 2);
        }
        vis(*s);
        // The System menu is found by its title, Alt marker included.
        QMenu* system = nullptr;
        for (QMenu* m : s->findChildren<QMenu*>())
            if (m->title() == QLatin1String("&System"))
                system = m;
        QVERIFY(system);
        const QList<QAction*> valg = system->actions();
        // The EHF entry must come directly after "Krediter fakturaen" in the System menu.
        QCOMPARE(valg.indexOf(s->EhfKnapp), valg.indexOf(s->Krediterfakturaen1) + 1);
        QVERIFY(s->AdvToolBar1->actions().contains(s->EhfKnapp));
        QCOMPARE(s->EhfKnapp->text(), QStringLiteral("Lagre som &EHF..."));
        const QKeySequence tast(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
        QCOMPARE(s->EhfKnapp->shortcut(), tast);
        int medTasten = 0;
        // Exactly one action in the whole editor may be bound to Ctrl+Shift+E, so the key cannot
        // go anywhere else.
        for (const QAction* a : s->findChildren<QAction*>())
            medTasten += a->shortcuts().contains(tast) ? 1 : 0;
        QCOMPARE(medTasten, 1);
        QCOMPARE(s->EhfKnapp->isVisible(), faktura);
        QCOMPARE(s->EhfKnapp->isEnabled(), faktura);

        SkriptetSvar svar; // a box the test did not expect fails it
        if (faktura)
            svar.svar(Svar::Ok);
        s->DeresRef->setFocus();
        // The key is sent with the focus in DeresRef. For an order nothing opens, and the empty
        // script fails any box; for an invoice the single Ok closes the message.
        QTest::keySequence(s.get(), tast);
        QCOMPARE(svar.ubrukteSvar(), 0);
        QCOMPARE(svar.meldinger().size(), faktura ? 1 : 0);
        if (faktura) {
            QCOMPARE(svar.meldinger().first().tittel, QStringLiteral("Lagre som EHF"));
            QVERIFY2(svar.meldinger().first().tekst.startsWith(QStringLiteral("Faktura nr. 1 kan ikke lagres som EHF")),
                     qPrintable(svar.meldinger().first().tekst));
        }
    }

    // Sums of eight figures in the narrower invoice layout are shown whole.
    void storeSummerVisesHele()
    {
        // 9999 × 100 = 999 900 net, and with 25 % VAT that is 1 249 875,00.
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("B-2"), 9999);
        QCOMPARE(s->totalt->text(), QStringLiteral("1.249.875,00"));
        // Adding 99 999 × 125 = 12 499 875 gives a net of 13 499 775, and 13 499 775 × 1,25 = 16
        // 874 718,75.
        varelinje(*s, QStringLiteral("ÅL-3"), 99999);
        // The editor is switched to the invoice layout before it is shown, so the label widths
        // checked below are those of the shown invoice layout.
        s->settFakturamodus();
        vis(*s);
        QCOMPARE(s->Netto->text(), QStringLiteral("13.499.775,00"));
        QCOMPARE(s->totalt->text(), QStringLiteral("16.874.718,75"));
        // Each total label must be at least as wide as its text in its own font, so no figure is
        // cut off.
        for (const QLabel* l : { s->Netto, s->Mvagrlag, s->mva, s->totalt, s->Fortj, s->db })
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->objectName()));
    }

    void kontroll_data()
    {
        QTest::addColumn<bool>("selger");
        QTest::addColumn<bool>("kunde");
        QTest::addColumn<bool>("linjer");
        QTest::addColumn<bool>("meny");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("fokus");
        // The problems follow the heading one per line, each separated by a carriage return.
        const QString ordren = QStringLiteral("Følgende må rettes på før ordren kan lagres:\r\r");
        QTest::newRow("selger og kunde") << false << false << true << false
                                         << ordren + "- Selger er ikke valgt.\r- Kunde er ikke valgt." << "Kundenr";
        QTest::newRow("alt mangler, fra menyen") << false << false << false << true
            << ordren + "- Selger er ikke valgt.\r- Kunde er ikke valgt.\r- Det finnes ingen ordrelinjer." << "Ordrelinjer";
        QTest::newRow("bare selger") << false << true << true << true << ordren + "- Selger er ikke valgt." << "Selger";
    }
    void kontroll()
    {
        QFETCH(bool, selger);
        QFETCH(bool, kunde);
        QFETCH(bool, linjer);
        QFETCH(bool, meny);
        QFETCH(QString, tekst);
        QFETCH(QString, fokus);
        // A customer number of 0 opens the editor without a customer.
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), kunde ? 10001 : 0, m_hooks);
        vis(*s);
        if (linjer)
            varelinje(*s, QStringLiteral("A-1"), 1);
        if (!selger)
            s->Selger->setCurrentIndex(-1);
        SkriptetSvar svar;
        svar.svar(Svar::Ok);
        (meny ? s->Lagre1 : s->LagreKnapp)->trigger();
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(svar.meldinger()[0].tittel, QStringLiteral("Feil"));
        QCOMPARE(svar.meldinger()[0].tekst, tekst);
        QCOMPARE(svar.meldinger()[0].ikon, Meldinger::Ikon::Advarsel);
        // The check gives one warning with the title "Feil", one beep, and no store.
        QCOMPARE(svar.antallPip(), 1);
        // The focus goes to the field of the last problem listed: the customer number, the line
        // list, or the seller.
        QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
        QVERIFY(s->isVisible());
        QCOMPARE(m_t->tell("select count(*) from ordre"), 0);
    }

    // A missing customer is reported with the invoice wording both when invoicing and when
    // printing; one Ok answers each of the two warnings.
    void fakturaOgUtskriftHarFakturaoverskrift()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 0, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 1);
        SkriptetSvar svar;
        svar.svar(Svar::Ok);
        svar.svar(Svar::Ok);
        s->FakturaKnapp->trigger();
        s->AdvToolBarButton1->trigger();
        QCOMPARE(svar.meldinger().size(), 2);
        for (const auto& m : svar.meldinger())
            QCOMPARE(m.tekst, QStringLiteral("Følgende må rettes på før fakturaen kan lagres:\r\r- Kunde er ikke valgt."));
    }

    void utskriftLagrerForstOgBareEnGang()
    {
        QList<std::pair<int, bool>> utskrifter;
        // The print hook records the order number and whether the document is printed as an order.
        m_hooks.skrivUt = [&](QWidget*, const Ordredokument& d, bool somOrdre) {
            utskrifter.append({ d.hode().ordrenr, somOrdre });
        };
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 1);
        // The first print stores the order, which becomes number 1; the second print finds it
        // stored and prints it again without adding a row.
        s->AdvToolBarButton1Click();
        s->AdvToolBarButton1Click();
        QCOMPARE(utskrifter, (QList<std::pair<int, bool>>{ { 1, true }, { 1, true } }));
        QCOMPARE(m_t->tell("select count(*) from ordre"), 1);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 1);
        // Storing in order to print still leaves the document counted as changed.
        QVERIFY(s->dokument().endret());
    }

    // Esc on an untouched new order closes it at once as rejected.
    void escSporBareEtterEndring()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        vis(*s);
        {
            SkriptetSvar svar;
            // The script holds no answers, and the empty list of messages shows that nothing was
            // asked.
            QTest::keyClick(s.get(), Qt::Key_Escape);
            QVERIFY(svar.meldinger().isEmpty());
        }
        QCOMPARE(s->result(), int(QDialog::Rejected));

        // Assigning the new editor destroys the first one.
        s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        vis(*s);
        varelinje(*s, QStringLiteral("A-1"), 1);
        {
            SkriptetSvar svar;
            // The first Esc is answered No and keeps the editor open; the second is answered Yes
            // and closes it.
            svar.svar(Svar::Nei);
            svar.svar(Svar::Ja);
            // Esc pressed inside the description box still reaches the editor's close check.
            QTest::keyClick(s->Beskrivelse, Qt::Key_Escape);
            QVERIFY(s->isVisible());
            QTest::keyClick(s->Beskrivelse, Qt::Key_Escape);
            QCOMPARE(svar.meldinger().size(), 2);
            QCOMPARE(svar.meldinger()[0].tittel, QStringLiteral("Avbryte"));
            QCOMPARE(svar.meldinger()[0].tekst, QStringLiteral("Er du sikker på at du vil lukke dialogboksen uten å lagre?"));
            QCOMPARE(svar.meldinger()[0].standard, Svar::Nei);
        }
        QVERIFY(!s->isVisible());
    }

    // A line deleted, lines swapped, or the header changed, and nothing stored: closing asks,
    // and No keeps the editor open with the change.
    void endringUtenLagringSporVedLukking_data()
    {
        QTest::addColumn<QString>("endring");
        QTest::addColumn<bool>("faktura");
        QTest::newRow("slettet linje") << "slett" << false;
        QTest::newRow("byttede linjer") << "bytt" << false;
        QTest::newRow("endret betalingsbetingelse") << "betbet" << false;
        QTest::newRow("betalt krysset av i en faktura") << "betalt" << true;
    }
    // Stores an order with two lines, invoicing it for the invoice row, then reopens it, makes one
    // change and presses Esc.
    void endringUtenLagringSporVedLukking()
    {
        QFETCH(QString, endring);
        QFETCH(bool, faktura);
        {
            // The block ends the first editor's life before the stored order is reopened.
            auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
            varelinje(*s, QStringLiteral("A-1"), 1);
            varelinje(*s, QStringLiteral("B-2"), 2);
            QVERIFY(s->LagreOrdre());
            if (faktura) {
                SkriptetSvar svar;
                svar.svar(Svar::Ja);
                svar.tekst(QStringLiteral("1"));
                s->FakturaKnappClick();
            }
        }
        auto o = LagDokumentskjerm(nullptr, m_t->data(), 1, faktura, m_hooks);
        vis(*o);
        // A document just read from the store starts out unchanged.
        QVERIFY(!o->dokument().endret());
        if (endring == QLatin1String("slett")) {
            o->Ordrelinjer->setCurrentItem(o->Ordrelinjer->topLevelItem(0));
            o->SlettBilagLinjeClick();
            QCOMPARE(varenumre(*o), QStringList { "B-2" });
        } else if (endring == QLatin1String("bytt")) {
            o->Ordrelinjer->setCurrentItem(o->Ordrelinjer->topLevelItem(0));
            // With row 0 current, a drop on row 1 swaps the two lines.
            o->OrdrelinjerDragDrop(1);
            QCOMPARE(varenumre(*o), QStringList({ "B-2", "A-1" }));
        } else if (endring == QLatin1String("betbet")) {
            o->BetBet->setFocus();
            // Ctrl+A selects the whole box, so typing "30" replaces the customer's 14.
            QTest::keyClick(o->BetBet, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(o->BetBet, QStringLiteral("30"));
        } else {
            o->Betalt->setChecked(true);
        }
        {
            SkriptetSvar svar;
            // No keeps the editor open with the change still marked, and the save after it stores
            // that change.
            svar.svar(Svar::Nei);
            QTest::keyClick(o.get(), Qt::Key_Escape);
            QCOMPARE(svar.meldinger().size(), 1);
            QCOMPARE(svar.meldinger()[0].tittel, QStringLiteral("Avbryte"));
        }
        QVERIFY(o->isVisible());
        QVERIFY(o->dokument().endret());
        o->LagreKnappClick();
        QCOMPARE(o->result(), int(QDialog::Accepted));
        const auto lagret = LesOrdre(m_t->data(), 1);
        if (endring == QLatin1String("slett"))
            QCOMPARE(lagret->antallLinjer(), 1);
        else if (endring == QLatin1String("bytt"))
            QCOMPARE(lagret->linjer()[0].varenr, QStringLiteral("B-2"));
        else if (endring == QLatin1String("betbet"))
            QCOMPARE(lagret->hode().betbet, 30);
        else
            QVERIFY(lagret->hode().betalt);
    }

    // Every line deleted leaves nothing that could be stored, so closing asks nothing.
    void alleLinjerSlettetLukkerUtenSporsmal()
    {
        // Stores an order of one line, then reopens it and deletes that line.
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 1);
        QVERIFY(s->LagreOrdre());
        s.reset();
        auto o = LagDokumentskjerm(nullptr, m_t->data(), 1, false, m_hooks);
        vis(*o);
        o->SlettBilagLinjeClick();
        QCOMPARE(o->dokument().antallLinjer(), 0);
        SkriptetSvar svar;
        // With no lines left nothing is asked, and the editor closes as rejected.
        QTest::keyClick(o.get(), Qt::Key_Escape);
        QVERIFY(svar.meldinger().isEmpty());
        QCOMPARE(o->result(), int(QDialog::Rejected));
    }

    // A payment term still being typed when the document is stored is stored, however the
    // command is given.
    void betalingsbetingelseUnderSkrivingLagres_data()
    {
        QTest::addColumn<QString>("kommando");
        QTest::newRow("Ctrl+Enter") << "tast";
        QTest::newRow("verktøylinjen") << "knapp";
        QTest::newRow("menyen") << "meny";
        QTest::newRow("fakturering") << "fakturer";
    }
    // Types 45 into the payment term and leaves the box focused, then stores the document in one
    // of four ways.
    void betalingsbetingelseUnderSkrivingLagres()
    {
        QFETCH(QString, kommando);
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 1);
        QVERIFY(s->LagreOrdre());
        s.reset();
        auto o = LagDokumentskjerm(nullptr, m_t->data(), 1, false, m_hooks);
        vis(*o);
        o->BetBet->setFocus();
        QTest::keyClick(o->BetBet, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(o->BetBet, QStringLiteral("45"));
        // The focus is still in the box, so the stored 45 must come from the command itself and
        // not from leaving the box.
        QVERIFY(o->BetBet->hasFocus());
        SkriptetSvar svar;
        if (kommando == QLatin1String("tast")) {
            QTest::keySequence(o.get(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        } else if (kommando == QLatin1String("knapp")) {
            o->LagreKnapp->trigger();
        } else if (kommando == QLatin1String("meny")) {
            o->Lagre1->trigger();
        } else {
            svar.svar(Svar::Ja);
            svar.tekst(QStringLiteral("1"));
            // Invoicing takes Yes and the first invoice number 1; the due date must then be today
            // plus the 45 days just typed.
            o->FakturaKnapp->trigger();
        }
        QCOMPARE(o->result(), int(QDialog::Accepted));
        QCOMPARE(m_t->tell("select betbet from ordre where ordrenr=1"), 45);
        if (kommando == QLatin1String("fakturer"))
            QCOMPARE(LesOrdre(m_t->data(), 1)->hode().forfall, QDate(2011, 3, 14).addDays(45));
    }

    // What is typed into the entry's number boxes becomes the line's amounts exactly: five
    // decimals and a discount of 12,345 % are rounded once, an exact tie to the even count.
    void typedeTallTasOverEksakt_data()
    {
        QTest::addColumn<QString>("antall");
        QTest::addColumn<QString>("pris");
        QTest::addColumn<QString>("rabatt");
        QTest::addColumn<QString>("forventetAntall");
        QTest::addColumn<QString>("forventetPris");
        QTest::addColumn<QString>("forventetRabatt");
        // 0,00015 is a tie at four decimals; the last kept digit 1 is odd, so it rounds up to
        // 0,0002.
        QTest::newRow("fem desimaler, likt til par opp") << "1" << "0,00015" << "0" << "1" << "0,0002" << "0";
        // 2,00005 rounds to 2 and 0,00025 to 0,0002, because the kept digits 0 and 2 are already
        // even.
        QTest::newRow("fem desimaler, likt til par ned") << "2,00005" << "0,00025" << "0" << "2" << "0,0002" << "0";
        // 12,345 % is the fraction 0,12345; the tie rounds to the even 0,1234. In the next row
        // 0,12355 becomes 0,1236.
        QTest::newRow("rabatt 12,345 %") << "3" << "19,99" << "12,345" << "3" << "19,99" << "0,1234";
        QTest::newRow("rabatt 12,355 %") << "3" << "19,99" << "12,355" << "3" << "19,99" << "0,1236";
        // The thousands separator in a typed price is accepted and dropped.
        QTest::newRow("stort beløp") << "1" << "123.456,78" << "0" << "1" << "123456,78" << "0";
    }
    void typedeTallTasOverEksakt()
    {
        QFETCH(QString, antall);
        QFETCH(QString, pris);
        QFETCH(QString, rabatt);
        QFETCH(QString, forventetAntall);
        QFETCH(QString, forventetPris);
        QFETCH(QString, forventetRabatt);
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        vis(*s);
        s->Varenr->setFocus();
        QTest::keyClicks(s->Varenr, QStringLiteral("A-1"));
        // Each box is focused, selected whole with Ctrl+A and typed into, so the value comes from
        // the typed text.
        for (const auto& [boks, tekst] : { std::pair { s->Antall, antall }, { s->Pris, pris }, { s->rabatt, rabatt } }) {
            boks->setFocus();
            QTest::keyClick(boks, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(boks, tekst);
        }
        s->LagreLinje->click();
        QCOMPARE(s->dokument().antallLinjer(), 1);
        const ROlinje& l = s->dokument().linjer()[0];
        QCOMPARE(l.antall, TekstTilBelop(forventetAntall));
        QCOMPARE(l.pris, TekstTilBelop(forventetPris));
        QCOMPARE(l.rabatt, TekstTilBelop(forventetRabatt));
        // The line's net must be exactly what LinjeNetto gives for the stored quantity, price and
        // discount.
        QCOMPARE(l.netto, LinjeNetto(l.antall, l.pris, l.rabatt));
    }

    // Storing twice keeps order number 1 and replaces the two line rows rather than adding them
    // again.
    void lagringToGangerGirEttSettLinjer()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 1);
        varelinje(*s, QStringLiteral("B-2"), 1);
        QVERIFY(s->LagreOrdre());
        QVERIFY(s->LagreOrdre());
        QCOMPARE(s->dokument().hode().ordrenr, 1);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 2);
        QCOMPARE(m_t->tell("select count(*) from ordre"), 1);
    }

    // Stores two lines, then opens the order, renames the customer and adds a third line, and
    // makes the store of that fail part-way.
    void lagringSomFeilerHalvveisLarForrigeUtgaveSta()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 1);
        varelinje(*s, QStringLiteral("B-2"), 1);
        QVERIFY(s->LagreOrdre());
        s.reset();

        auto o = LagDokumentskjerm(nullptr, m_t->data(), 1, false, m_hooks);
        vis(*o);
        o->KundeNavn->setText(QStringLiteral("Nytt navn"));
        varelinje(*o, QStringLiteral("ÅL-3"), 1);
        int skrivinger = 0;
        // The write hook is called with the table being written; the second call for "ordrelinjer"
        // throws, after the store has already started on the lines.
        m_t->data().db().settSkriveKrok([&](const QString& hva) {
            if (hva == QStringLiteral("ordrelinjer") && ++skrivinger == 2)
                throw DbFeil(QStringLiteral("Disken er full"));
        });
        {
            SkriptetSvar svar;
            svar.svar(Svar::Ok);
            o->LagreKnappClick();
            QCOMPARE(svar.meldinger().size(), 1);
            // The failure becomes one message box with a general text, and the DbFeil text as its
            // details.
            QCOMPARE(svar.meldinger()[0].tekst, QStringLiteral("Kommandoen ble avbrutt av en feil i tabellene."));
            QCOMPARE(svar.meldinger()[0].detaljer, QStringLiteral("Disken er full"));
        }
        // The hook is removed before the second store, so that store succeeds.
        m_t->data().db().settSkriveKrok({});
        QVERIFY(o->isVisible());
        // The editor keeps the new name and all three lines, while the stored row keeps the old
        // name and two lines, so nothing of the failed store remains.
        QCOMPARE(o->dokument().antallLinjer(), 3);
        QCOMPARE(o->KundeNavn->text(), QStringLiteral("Nytt navn"));
        QCOMPARE(o->dokument().hode().kundenavn, QStringLiteral("Nytt navn"));
        const auto lagret = LesOrdre(m_t->data(), 1);
        QCOMPARE(lagret->hode().kundenavn, QStringLiteral("Fiskeriet AS"));
        QCOMPARE(lagret->antallLinjer(), 2);
        // Once the disk has room again the same editor stores its contents.
        o->LagreKnappClick();
        QCOMPARE(o->result(), int(QDialog::Accepted));
        QCOMPARE(LesOrdre(m_t->data(), 1)->antallLinjer(), 3);
    }

    // Each row gives a typed customer number, the number the box ends up with, the name shown and
    // whether the name box is enabled.
    void kundenummer_data()
    {
        QTest::addColumn<double>("tastet");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<bool>("aktiv");
        // 9998 and 50000 are both refused: the number becomes 0 and the name is cleared.
        QTest::newRow("9998") << 9998.0 << 0 << "" << false;
        QTest::newRow("50000") << 50000.0 << 0 << "" << false;
        // 9999 is accepted but finds no customer, so the hand-typed name stays while the name box
        // is disabled.
        QTest::newRow("9999 finnes ikke") << 9999.0 << 9999 << "Hånd" << false;
        QTest::newRow("10001") << 10001.0 << 10001 << "Fiskeriet AS" << true;
        // 10000,6 is rounded to 10001, which finds the customer.
        QTest::newRow("10000,6 avrundes") << 10000.6 << 10001 << "Fiskeriet AS" << true;
    }
    void kundenummer()
    {
        QFETCH(double, tastet);
        QFETCH(int, nummer);
        QFETCH(QString, navn);
        QFETCH(bool, aktiv);
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 0, m_hooks);
        // The name is typed before the lookup, so each row shows whether the lookup keeps it or
        // clears it.
        s->KundeNavn->setText(QStringLiteral("Hånd"));
        // KundenrEnter comes before the value changes, so KundenrExit sees a changed number.
        s->KundenrEnter();
        s->Kundenr->setValue(tastet);
        s->KundenrExit();
        QCOMPARE(qRound(s->Kundenr->value()), nummer);
        QCOMPARE(s->KundeNavn->text(), navn);
        QCOMPARE(s->KundeNavn->isEnabled(), aktiv);
    }

    // A name as long as the register lets it be is taken over whole and stored whole.
    void langtKundenavnBeholdesHelt()
    {
        // A name of 47 characters, within the limit of 60 that the field tests give the name box.
        const QString navn = QStringLiteral("Nordre Vestfold Bygg og Anlegg Holding AS, avd."); // 47
        m_t->leggInnKunde(10002, navn, 14);
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 0, m_hooks);
        s->KundenrEnter();
        s->Kundenr->setValue(10002);
        s->KundenrExit();
        QCOMPARE(s->KundeNavn->text(), navn);
        QVERIFY(s->LagreOrdre());
        QCOMPARE(LesOrdre(m_t->data(), s->dokument().hode().ordrenr)->hode().kundenavn, navn);
    }

    // The number is the same on leaving as on entering, so no lookup replaces the name typed in
    // between.
    void uendretKundenrBeholderHandskrevetNavn()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        s->KundenrEnter();
        s->KundeNavn->setText(QStringLiteral("Fiskeriet AS, avd. Vardø"));
        s->KundenrExit();
        QCOMPARE(s->KundeNavn->text(), QStringLiteral("Fiskeriet AS, avd. Vardø"));
    }

    void nyKundeOgNyVareFraEditoren()
    {
        // The new-customer hook accepts the number the editor proposes and returns a name padded
        // with spaces and a payment term of 30.
        m_hooks.opprettKunde = [](QWidget*, int forslag) -> std::optional<Kundefelt> {
            return Kundefelt { forslag, QStringLiteral(" Ny kunde "), QStringLiteral("Vei 2"), {}, QStringLiteral("9950 Vardø"), {}, {}, {}, 30 };
        };
        m_hooks.opprettVare = [](QWidget*) -> std::optional<Varefelt> {
            Varefelt v;
            v.varenr = QStringLiteral(" krok-9 ");
            v.varenavn = QStringLiteral("Krok");
            v.utpris = kr(10);
            v.mvakode = 11;
            return v;
        };
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 0, m_hooks);
        s->Opprettnykunde1Click();
        // The proposed number is 10002, the first one after the stored 10001, and the name comes
        // back trimmed.
        QCOMPARE(qRound(s->Kundenr->value()), 10002);
        QCOMPARE(s->KundeNavn->text(), QStringLiteral("Ny kunde"));
        QVERIFY(s->KundeNavn->isEnabled());
        s->Opprettnyttprosjekt1Click();
        // The new product number is trimmed and upper-cased, and the product is then looked up, so
        // the line can be stored.
        QCOMPARE(s->Varenr->text(), QStringLiteral("KROK-9"));
        QVERIFY(s->LagreLinje->isEnabled());
        s->LagreLinjeClick();
        // VAT code 11 gives 15 %.
        QCOMPARE(s->dokument().linjer()[0].mva, kr(15));
        // Even a rejected editor reports that it created a customer and a product.
        const Ordreresultat r = Etterbehandle(*s, QDialog::Rejected, false);
        QVERIFY(!r.ok && r.nyKunde && r.nyVare);
    }

    void trekkFraMva()
    {
        // D-4 costs 10 with VAT code 11, which is 15 %.
        m_t->leggInnVare(4, QStringLiteral("D-4"), QStringLiteral("Bok"), kr(10), kr(5), kr(0), 11);
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 0, m_hooks);
        s->Varenr->setText(QStringLiteral("ÅL-3"));
        s->VarenrExit();
        // ÅL-3 at 125 with 25 %: 125 / 1,25 = 100.
        s->rekkframva1Click();
        QCOMPARE(TekstTilBelop(s->Pris->valueText()), kr(100));
        QCOMPARE(s->Pris->text(), QStringLiteral("100,00"));
        s->Varenr->setText(QStringLiteral("D-4"));
        s->VarenrExit();
        // 10 / 1,15 = 8,69565…, which is kept as 8,6957 and shown with two decimals as 8,70.
        s->rekkframva1Click();
        QCOMPARE(TekstTilBelop(s->Pris->valueText()), TekstTilBelop(QStringLiteral("8,6957"))); // 10 / 1,15
        QCOMPARE(s->Pris->text(), QStringLiteral("8,70"));
    }

    // The B-2 lookup comes after the A-1 line was stored; editing the A-1 line afterwards must
    // still keep its own cost price of 12.
    void redigertVarelinjeBeholderKostpris()
    {
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        varelinje(*s, QStringLiteral("A-1"), 2);
        varelinje(*s, QStringLiteral("B-2"), 1);
        s->Ordrelinjer->setCurrentItem(s->Ordrelinjer->topLevelItem(0));
        s->RedigerLinjeKnappClick();
        QCOMPARE(s->redigertLinje(), 0);
        // Another lookup in between does not move the cost price of the line being edited.
        s->Antall->setValue(5);
        s->LagreLinjeClick();
        QCOMPARE(s->dokument().antallLinjer(), 2);
        QCOMPARE(s->dokument().linjer()[0].antall, kr(5));
        QCOMPARE(s->dokument().linjer()[0].kostpris, kr(12));
        QCOMPARE(s->dokument().linjer()[0].varenr, QStringLiteral("A-1"));
    }

    // An issued invoice is kept as issued: every header box is read-only, what is typed or
    // put into one is never stored, and the paid mark is stored and can be taken back, which
    // leaves the stored document (row and lines) exactly as it was issued.
    void utstedtFakturaHoldesUendret_data()
    {
        QTest::addColumn<QString>("boks");
        QTest::addColumn<QString>("tekst");
        // Each row names one header box and the text to put into it; date and text boxes get a
        // date text, number boxes get 20000, and date edits and the seller combo box get no text.
        for (const char* navn : { "KundeNavn", "Adresse", "Adresse2", "Poststed", "DeresRef", "Fakturadato",
                                  "Pakkenr", "f_Ordredato", "f_Selger", "f_levertdato", "f_Pakkenr", "Edit1" })
            QTest::newRow(navn) << navn << "01.12.2010";
        for (const char* navn : { "Kundenr", "BetBet", "Fakturanr", "f_ordrenr" })
            QTest::newRow(navn) << navn << "20000";
        for (const char* navn : { "Ordredato", "Levertdato", "Selger" })
            QTest::newRow(navn) << navn << QString();
    }
    // Issues an invoice, takes a fingerprint of the stored row and lines, then for each box tries
    // to change it in invoice mode, twice: once with paid set and once with it cleared.
    void utstedtFakturaHoldesUendret()
    {
        QFETCH(QString, boks);
        QFETCH(QString, tekst);
        const int ordrenr = lagFaktura();
        const QByteArray utstedt = LagretAvtrykk(m_t->data(), ordrenr);
        QVERIFY(!utstedt.isEmpty());

        // Setting paid and then clearing it must leave the fingerprint exactly as it was when the
        // invoice was issued.
        for (const bool betalt : { true, false }) {
            auto f = LagDokumentskjerm(nullptr, m_t->data(), ordrenr, true, m_hooks);
            vis(*f);
            QCOMPARE(f->Statuslinje->text(),
                     QStringLiteral("En utstedt faktura kan ikke endres. Rettelser gjøres med en kreditnota."));
            QVERIFY(f->Statuslinje->isVisible());
            auto* w = f->findChild<QWidget*>(boks);
            QVERIFY(w);
            QVERIFY(skrivebeskyttet(w));
            if (auto* l = qobject_cast<QLineEdit*>(w)) {
                const QString for_ = l->text();
                l->setFocus();
                // Typing into a read-only box leaves its text as it was.
                QTest::keyClicks(l, QStringLiteral("9"));
                QCOMPARE(l->text(), for_);
                // What a program puts into a box is not stored either.
                l->setText(tekst);
            } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
                d->setDate(QDate(2010, 12, 1));
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                c->setCurrentIndex(-1);
            }
            // Nor can the lines be put in another order.
            f->Ordrelinjer->setCurrentItem(f->Ordrelinjer->topLevelItem(0));
            // A drop is refused, and the list does not allow drag and drop at all.
            f->OrdrelinjerDragDrop(1);
            QCOMPARE(varenumre(*f), QStringList({ "A-1", "B-2" }));
            QCOMPARE(f->Ordrelinjer->dragDropMode(), QAbstractItemView::NoDragDrop);
            // None of the attempts marks the document as changed.
            QVERIFY(!f->dokument().endret());
            QCOMPARE(f->Betalt->isEnabled(), true);
            f->Betalt->setChecked(betalt);
            SkriptetSvar svar; // a box the test did not expect fails it
            f->LagreKnappClick();
            QCOMPARE(f->result(), int(QDialog::Accepted));
            // The stored paid flag follows each pass: 1 after the first, 0 after the second.
            QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordre where betalt=1 and ordrenr=")
                               + QString::number(ordrenr)),
                     betalt ? 1 : 0);
        }
        QCOMPARE(LagretAvtrykk(m_t->data(), ordrenr), utstedt);
    }

    // An unknown product number is said and kept in the box, which keeps the focus, however
    // the box is left.
    void ukjentVarenrOgNullAntall_data()
    {
        QTest::addColumn<bool>("tab");
        QTest::newRow("direkte") << false;
        QTest::newRow("Tab") << true;
    }
    // Types an unknown product number and leaves the box either by Tab or by calling VarenrExit.
    void ukjentVarenrOgNullAntall()
    {
        QFETCH(bool, tab);
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 10001, m_hooks);
        vis(*s);
        s->Varenr->setFocus();
        QTest::keyClicks(s->Varenr, QStringLiteral("finnes-ikke"));
        {
            SkriptetSvar svar;
            svar.svar(Svar::Ok);
            if (tab)
                QTest::keyClick(s->Varenr, Qt::Key_Tab);
            else
                s->VarenrExit();
            // One warning with only an Ok button is given, and the single scripted Ok answers it.
            QCOMPARE(svar.ubrukteSvar(), 0);
            QCOMPARE(svar.meldinger().size(), 1);
            QCOMPARE(svar.meldinger()[0].tittel, QStringLiteral("Feil"));
            QCOMPARE(svar.meldinger()[0].tekst, QStringLiteral("Finner ikke varenr. finnes-ikke."));
            QCOMPARE(svar.meldinger()[0].ikon, Meldinger::Ikon::Advarsel);
            QCOMPARE(svar.meldinger()[0].knapper, Meldinger::Knapper::Ok);
        }
        QCOMPARE(s->Varenr->text(), QStringLiteral("finnes-ikke"));
        QVERIFY(s->Varenr->hasFocus());
        // The selection is retried until it shows, since it may be made after the key event has
        // returned.
        QTRY_COMPARE(s->Varenr->selectedText(), QStringLiteral("finnes-ikke"));
        QVERIFY(!s->LagreLinje->isEnabled());
        // A quantity of 0 is refused both by varelinje and by a second try, so no line is added.
        varelinje(*s, QStringLiteral("A-1"), 0);
        s->Antall->setValue(0);
        s->LagreLinjeClick();
        QCOMPARE(s->dokument().antallLinjer(), 0);
    }

    // Tab from the customer number goes into the customer block when the number opened it, and
    // past it (to the order panel) when the block stays closed.
    void tabFraKundenr_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("neste");
        QTest::addColumn<QString>("navn");
        QTest::newRow("kjent kunde") << "10001" << "KundeNavn" << "Fiskeriet AS";
        QTest::newRow("ukjent kunde") << "20000" << "Ordredato" << "";
        QTest::newRow("utenfor området") << "5" << "Ordredato" << "";
    }
    // Types a number into the customer box of an editor with no customer and presses Tab, then
    // checks where the focus went and what the name box shows.
    void tabFraKundenr()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, neste);
        QFETCH(QString, navn);
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 0, m_hooks);
        vis(*s);
        // An editor opened without a customer starts with the focus in the customer number.
        QVERIFY(s->Kundenr->hasFocus());
        QTest::keyClick(s->Kundenr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(s->Kundenr, nummer);
        QTest::keyClick(s->Kundenr, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), neste);
        QCOMPARE(s->KundeNavn->text(), navn);
        // The name box is enabled only when a customer was found.
        QCOMPARE(s->KundeNavn->isEnabled(), !navn.isEmpty());
    }

    void kundefeltHarTabellensBredder()
    {
        // Each customer text box is limited to 60 characters.
        auto s = LagNyOrdreskjerm(nullptr, m_t->data(), 0, m_hooks);
        QCOMPARE(Tekstboks::grense(s->KundeNavn), 60);
        QCOMPARE(Tekstboks::grense(s->Adresse), 60);
        QCOMPARE(Tekstboks::grense(s->Adresse2), 60);
        QCOMPARE(Tekstboks::grense(s->Poststed), 60);
    }
};

// Builds the QApplication the widgets need and runs every private slot of the test class, calling
// init before and cleanup after each one.
QTEST_MAIN(TestOrdreskjerm)
#include "tst_ordreskjerm.moc"
