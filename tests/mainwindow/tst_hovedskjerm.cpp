/*
 * Tests the main window through ProveSkjerm, a subclass whose command handlers only record their
 * names. This lets keys, menu entries and toolbar buttons be checked for which command they reach
 * without running it. init builds a fixture with three customers, two products, one order and two
 * invoices, and startVindu shows and activates the window so its shortcuts work. The tests switch
 * views by side-bar click or key, then check titles, visible panels, list contents and selections,
 * and which actions are shown and enabled. They also cover the reminder on closing, the about and
 * backup dialogs, and that a failing command shows one error message while the window keeps
 * working.
 */
#include "fikstur.h"

#include "common/altbokstaver.h"
#include "common/annetprogram.h"
#include "core/tilstand.h"
#include "mainwindow/hovedskjerm.h"
#include "mainwindow/tomskjerm.h"
#include "platform/belop.h"
#include "platform/hjelp.h"
#include "platform/lenkeetikett.h"
#include "platform/meldinger.h"
#include "setup/tsikkerhetskopiskjerm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// The main window with every command replaced by a note of its name, so that tests see which
// command a key, a menu item or a button reached.
class ProveSkjerm : public THovedSkjerm {
public:
    // Installs a recorder in place of showing the backup reminder: each time the window would show
    // it, the dialog's path text and link text are stored.
    explicit ProveSkjerm(TData& data)
        : THovedSkjerm(data)
    {
        settPaminnelse([this](TSikkerhetskopiSkjerm& skjerm) {
            paminnelser << skjerm.baneTekst();
            paminnelseTekst = skjerm.bane()->text();
        });
    }
    // Names of the overridden commands in the order they were called; tests clear it just before
    // the step they check.
    QStringList kall;
    QStringList paminnelser;
    QString paminnelseTekst;

    void Kunde_nyKnappClick() override { kall << QStringLiteral("Kunde_nyKnappClick"); }
    void Kunde_RedigerKnappClick() override { kall << QStringLiteral("Kunde_RedigerKnappClick"); }
    void Kunde_InaktiverKnappClick() override { kall << QStringLiteral("Kunde_InaktiverKnappClick"); }
    // Also runs vedKundesok when it is set, so a test can make the customer search fail inside the
    // command.
    void Kunde_HentKnappClick() override
    {
        kall << QStringLiteral("Kunde_HentKnappClick");
        if (vedKundesok)
            vedKundesok();
    }
    std::function<void()> vedKundesok;
    void Produkt_NyKnappClick() override { kall << QStringLiteral("Produkt_NyKnappClick"); }
    void produkt_RedigerKnappClick() override { kall << QStringLiteral("produkt_RedigerKnappClick"); }
    void produkt_InaktiverKnappClick() override { kall << QStringLiteral("produkt_InaktiverKnappClick"); }
    void Produkt_hentKnappClick() override { kall << QStringLiteral("Produkt_hentKnappClick"); }
    void ordre_NyKnappClick() override { kall << QStringLiteral("ordre_NyKnappClick"); }
    void ordre_RedigerKnappClick() override { kall << QStringLiteral("ordre_RedigerKnappClick"); }
    void ordre_InaktiverKnappClick() override { kall << QStringLiteral("ordre_InaktiverKnappClick"); }
    void Ordre_hentKnappClick() override { kall << QStringLiteral("Ordre_hentKnappClick"); }
    void Ordre_utskriftKnappClick() override { kall << QStringLiteral("Ordre_utskriftKnappClick"); }
    void Ordre_ehfKnappClick() override { kall << QStringLiteral("Ordre_ehfKnappClick"); }
    void Ordre_purringKnappClick() override { kall << QStringLiteral("Ordre_purringKnappClick"); }
    void UtskriftsknappClick() override { kall << QStringLiteral("UtskriftsknappClick"); }
    // Records the customer number the new order is for.
    void NyOrdre(int kundenr) override { kall << QStringLiteral("NyOrdre %1").arg(kundenr); }
};

} // namespace

// Each test gets its own fixture and window: init builds the data, startVindu makes the window,
// and cleanup drops both.
class TestHovedskjerm : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    std::unique_ptr<ProveSkjerm> m_vindu;

    // Looks up a child of the window by object name and type. A missing child aborts the whole run
    // through qFatal, so callers use the result without checking it.
    template <typename T = QWidget>
    T* finn(const char* navn) const
    {
        T* funnet = m_vindu->findChild<T*>(QString::fromLatin1(navn));
        if (!funnet)
            qFatal("Fant ikke %s", navn);
        return funnet;
    }
    // Text of the label at the top of the window, which names the current view.
    QString tittel() const { return finn<QLabel>("ToppLabel")->text(); }
    // Names of the visible main panels among the four, in a fixed order, so a view switch can be
    // compared with one expected name.
    QStringList synligePaneler() const
    {
        QStringList synlige;
        for (const char* p : { "kundepanel", "ProduktPanel", "OrdrePanel", "RapportPanel" })
            if (finn(p)->isVisible())
                synlige << QString::fromLatin1(p);
        return synlige;
    }
    QTreeView* liste(const char* navn) const { return finn<QTreeView>(navn); }
    // Index of the first selected row in the named list, or -1 when nothing is selected.
    int valgtRad(const char* navn) const
    {
        const QModelIndexList rader = liste(navn)->selectionModel()->selectedRows();
        return rader.isEmpty() ? -1 : rader.first().row();
    }
    // The window must be active before keys are sent, because window shortcuts reach only the
    // active window.
    void startVindu()
    {
        m_vindu = std::make_unique<ProveSkjerm>(m_mappe->data);
        m_vindu->resize(1000, 700);
        m_vindu->show();
        m_vindu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_vindu.get()));
    }
    // Switches to one of the five views named in the table: by clicking its side-bar button when
    // hvordan is sidestolpe, and by its Ctrl shortcut for any other value.
    void velgVisning(const QString& hvordan, const QString& visning)
    {
        static const QHash<QString, std::pair<const char*, QKeySequence>> veier {
            { "Kunder", { "KundeKnapp", QKeySequence(Qt::CTRL | Qt::Key_K) } },
            { "Varer", { "ProduktKnapp", QKeySequence(Qt::CTRL | Qt::Key_V) } },
            { "Ordre", { "OrdreKnapp", QKeySequence(Qt::CTRL | Qt::Key_O) } },
            { "Faktura", { "FakturaKnapp", QKeySequence(Qt::CTRL | Qt::Key_F) } },
            { "Rapporter", { "RapportKnapp", QKeySequence(Qt::CTRL | Qt::Key_R) } },
        };
        const auto vei = veier.value(visning);
        if (hvordan == QLatin1String("sidestolpe"))
            QTest::mouseClick(finn(vei.first), Qt::LeftButton);
        else
            QTest::keySequence(m_vindu.get(), vei.second);
    }

private slots:
    // Customers are inserted out of number order, so any order in the list comes from sorting, not
    // insertion. Order 1 has no invoice number, and orders 2 and 3 are invoices 1001 and 1002.
    // Help links go to a stub that opens nothing.
    void init()
    {
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->kunde(10002, QStringLiteral("Berg"));
        m_mappe->kunde(10001, QStringLiteral("Aune"));
        m_mappe->kunde(10003, QStringLiteral("Dahl"));
        m_mappe->vare(1, QStringLiteral("100"), QStringLiteral("Brød"), qint64(450000));
        m_mappe->vare(2, QStringLiteral("200"), QStringLiteral("Ost"), qint64(990000), 1);
        m_mappe->dokument({ 1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
        m_mappe->dokument({ 2, 1001, QStringLiteral("2024-03-01"), 0, QVariant(), QVariant() });
        m_mappe->dokument({ 3, 1002, QStringLiteral("2024-03-01"), 1, QVariant(), QVariant() });
        Hjelp::settApner([](const QUrl&) { return true; });
    }
    // The window goes first, while the help stub and the fixture it may still use exist.
    void cleanup()
    {
        m_vindu.reset();
        Hjelp::settApner({});
        m_mappe.reset();
    }

    // Every menu entry, and every menu of the menu bar, can be reached by its Alt letter: one
    // "&" letter each ("&&" is a plain "&"; what follows a tab is the key shown beside it), no
    // two alike within one menu, whether the entry is shown in this view or not.
    void hvertMenyvalgHarSinAltBokstav_data()
    {
        QTest::addColumn<QString>("meny");
        QTest::newRow("menylinjen") << QString();
        for (const char* navn : { "SystemMeny", "RedigerMeny", "NavigasjonMeny", "HjelpMeny" })
            QTest::newRow(navn) << navn;
    }
    // An empty menu name checks the menu bar's own entries; a named menu must also sit on the menu
    // bar. At least two real entries are required, so a menu that lost its items cannot pass the
    // letter check.
    void hvertMenyvalgHarSinAltBokstav()
    {
        QFETCH(QString, meny);
        startVindu();
        QList<QAction*> valg;
        if (meny.isEmpty()) {
            valg = m_vindu->menuBar()->actions();
        } else {
            auto* m = m_vindu->findChild<QMenu*>(meny);
            QVERIFY(m);
            QVERIFY(m_vindu->menuBar()->actions().contains(m->menuAction()));
            valg = m->actions();
        }
        const QString feil = AltbokstavFeil(valg);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        QVERIFY(std::count_if(valg.cbegin(), valg.cend(), [](const QAction* a) { return !a->isSeparator(); }) >= 2);
    }

    // Enter (either key) on a list row opens it and Delete deletes it, through the commands the
    // menu entries give, and only where those are open: the invoice view deletes nothing.
    void tasterPaListerad_data()
    {
        QTest::addColumn<QString>("visning");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<int>("tast");
        QTest::addColumn<QString>("kall");
        QTest::newRow("Kunder, Enter") << "Kunder" << "Kundeliste" << int(Qt::Key_Return) << "Kunde_RedigerKnappClick";
        QTest::newRow("Kunder, Delete") << "Kunder" << "Kundeliste" << int(Qt::Key_Delete) << "Kunde_InaktiverKnappClick";
        QTest::newRow("Varer, Enter på talltastaturet") << "Varer" << "ProduktListe" << int(Qt::Key_Enter)
                                                        << "produkt_RedigerKnappClick";
        QTest::newRow("Varer, Delete") << "Varer" << "ProduktListe" << int(Qt::Key_Delete)
                                       << "produkt_InaktiverKnappClick";
        QTest::newRow("Ordre, Enter") << "Ordre" << "OrdreListe" << int(Qt::Key_Return) << "ordre_RedigerKnappClick";
        QTest::newRow("Ordre, Delete") << "Ordre" << "OrdreListe" << int(Qt::Key_Delete) << "ordre_InaktiverKnappClick";
        QTest::newRow("Faktura, Enter") << "Faktura" << "OrdreListe" << int(Qt::Key_Return) << "ordre_RedigerKnappClick";
        QTest::newRow("Faktura, Delete") << "Faktura" << "OrdreListe" << int(Qt::Key_Delete) << "";
        QTest::newRow("Rapporter, Enter") << "Rapporter" << "RapportListe" << int(Qt::Key_Return) << "UtskriftsknappClick";
        QTest::newRow("Rapporter, Delete") << "Rapporter" << "RapportListe" << int(Qt::Key_Delete) << "";
    }
    // The view is chosen by its shortcut, and the first row is selected when the list has none, so
    // the key acts on a row.
    void tasterPaListerad()
    {
        QFETCH(QString, visning);
        QFETCH(QString, liste);
        QFETCH(int, tast);
        QFETCH(QString, kall);
        startVindu();
        velgVisning(QStringLiteral("tast"), visning);
        QTreeView* l = finn<QTreeView>(qPrintable(liste));
        QVERIFY(l->isVisible());
        if (valgtRad(qPrintable(liste)) < 0)
            l->setCurrentIndex(l->model()->index(0, 0));
        QVERIFY(valgtRad(qPrintable(liste)) >= 0);
        l->setFocus();
        m_vindu->kall.clear();
        // Enter from the numeric keypad is sent with the keypad modifier; an empty expected name
        // means the key must call nothing.
        QTest::keyClick(l, static_cast<Qt::Key>(tast), tast == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(m_vindu->kall, kall.isEmpty() ? QStringList() : QStringList { kall });
    }

    // Customer 10001 is in row 0 although it was inserted second, so the list starts sorted with
    // its first row selected, and the window's state records the fixture's data folder.
    void starterIKundevisningen()
    {
        startVindu();
        QCOMPARE(m_vindu->windowTitle(), QStringLiteral("Hovan Kornavik ver. 1.8"));
        QCOMPARE(tittel(), QStringLiteral("Kunder"));
        QCOMPARE(synligePaneler(), QStringList { "kundepanel" });
        QCOMPARE(liste("Kundeliste")->model()->rowCount(), 3);
        QCOMPARE(valgtRad("Kundeliste"), 0);
        QCOMPARE(m_vindu->valgtKontonr(), 10001);
        QCOMPARE(m_mappe->data.tilstand().Datakatalog, m_mappe->mappe);
        // The highlight lies one pixel outside the clickable area, 160 by 39.
        const QRect omrade = finn("KundeKnapp")->geometry();
        QCOMPARE(omrade.size(), QSize(160, 39));
        QCOMPARE(finn("RammeKant")->geometry(), omrade.adjusted(-1, -1, 1, 1));
        QCOMPARE(finn("Gradient1")->geometry(), QRect(omrade.topLeft(), QSize(160, 13)));
        QCOMPARE(finn("Gradient2")->geometry(), QRect(omrade.left(), omrade.top() + 13, 160, 26));
        QCOMPARE(finn("KundeKnapp")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(finn("Sidestolpe")->width(), 169);
    }

    void startverktoylinjer()
    {
        startVindu();
        const struct {
            const char* navn;
            const char* hint;
        } knapper[] = {
            { "Kunde_nyKnapp", "Ny kunde (CTRL+N)" },   { "Kunde_RedigerKnapp", "Rediger kunde (CTRL+E)" },
            { "Kunde_InaktiverKnapp", "Slett kunde" },  { "Kunde_HentKnapp", "Søk etter bilag" },
            { "Kunde_ordreKnapp", "Registrer ordre" },  { "Produkt_NyKnapp", "Ny vare (CTRL+N)" },
            { "produkt_RedigerKnapp", "Rediger vare (CTRL+E)" }, { "produkt_InaktiverKnapp", "Slett vare" },
            { "Produkt_hentKnapp", "Søk etter vare" },  { "ordre_NyKnapp", "Nytt ordre (CTRL+N)" },
            { "ordre_InaktiverKnapp", "Slett ordre" },  { "Ordre_utskriftKnapp", "Skriv ut" },
            { "Ordre_ehfKnapp", "Lagre som EHF..." },   { "Utskriftsknapp", "Skriv ut" },
        };
        // Each named action needs its exact tooltip and an icon, and the toolbar button made for
        // it carries the same object name at 40 by 40 pixels.
        for (const auto& k : knapper) {
            QAction* a = finn<QAction>(k.navn);
            QCOMPARE(a->toolTip(), QString::fromUtf8(k.hint));
            QVERIFY2(!a->icon().isNull(), k.navn);
            auto* knapp = m_vindu->findChild<QToolButton*>(QString::fromLatin1(k.navn));
            QVERIFY2(knapp && knapp->size() == QSize(40, 40), k.navn);
        }
        // A loaded customer list enables its commands; the other lists are not loaded yet.
        QVERIFY(finn<QAction>("Kunde_RedigerKnapp")->isEnabled());
        QVERIFY(!finn<QAction>("produkt_RedigerKnapp")->isEnabled());
        QVERIFY(!finn<QAction>("ordre_RedigerKnapp")->isEnabled());
        QVERIFY(!finn<QAction>("Ordre_utskriftKnapp")->isEnabled());
        QVERIFY(!finn<QAction>("Ordre_ehfKnapp")->isEnabled());
        QVERIFY(!finn<QAction>("Utskriftsknapp")->isEnabled());
    }

    // An electronic invoice is made of an invoice or credit note, never of an order.
    void ehfKnappBareIFakturavisningen()
    {
        startVindu();
        // In the invoice view the EHF action is shown, and it is enabled exactly when an invoice
        // is selected; the order view hides it.
        m_vindu->Faktura1Click();
        QAction* ehf = finn<QAction>("Ordre_ehfKnapp");
        QVERIFY(ehf->isVisible());
        QCOMPARE(ehf->isEnabled(), m_vindu->valgtId() != 0);
        m_vindu->OrdreFaktura1Click();
        QVERIFY(!ehf->isVisible());
    }

    // "Lagre som EHF..." also in "&Rediger", with Ctrl+Shift+E (Ctrl+E is "Endre..."): shown,
    // enabled and reached by the key exactly while its toolbar button is on the screen and
    // enabled, that is in the invoice view with an invoice selected.
    void ehfMenyvalgSomKnappen_data()
    {
        QTest::addColumn<QString>("visning");
        QTest::addColumn<int>("filter"); // of the invoice view; -1 leaves it
        QTest::addColumn<bool>("synlig");
        QTest::addColumn<bool>("aktiv");
        QTest::newRow("Kunder") << "Kunder" << -1 << false << false;
        QTest::newRow("Varer") << "Varer" << -1 << false << false;
        QTest::newRow("Ordre") << "Ordre" << -1 << false << false;
        QTest::newRow("Faktura") << "Faktura" << -1 << true << true;
        QTest::newRow("Faktura, tom liste") << "Faktura" << 2 << true << false;
        QTest::newRow("Rapporter") << "Rapporter" << -1 << false << false;
    }
    void ehfMenyvalgSomKnappen()
    {
        QFETCH(QString, visning);
        QFETCH(int, filter);
        QFETCH(bool, synlig);
        QFETCH(bool, aktiv);
        startVindu();
        // Through the invoice view first, so that nothing is left from the start.
        m_vindu->Faktura1Click();
        velgVisning(QStringLiteral("snarvei"), visning);
        // The chosen invoice filter is applied and the list is reloaded with nothing to select;
        // filter 2 gives an empty list, so the entry is visible but inactive.
        if (filter >= 0) {
            m_vindu->settFakturafilter(filter);
            m_vindu->HentOrdreListe(0);
        }
        QAction* valg = finn<QAction>("MenyEhf");
        QVERIFY(finn<QMenu>("RedigerMeny")->actions().contains(valg));
        // The shortcut part uses the platform's native text, so the check holds wherever modifier
        // names are written differently.
        QCOMPARE(valg->text(), QStringLiteral("Lagre som &EHF...\t") + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E).toString(QKeySequence::NativeText));
        QCOMPARE(valg->isVisible(), synlig);
        // erAktiv is the window's own test of whether an action can be used, applied to the menu
        // entry.
        QCOMPARE(THovedSkjerm::erAktiv(valg), aktiv);
        auto* knapp = m_vindu->findChild<QToolButton*>(QStringLiteral("Ordre_ehfKnapp"));
        QVERIFY(knapp);
        QCOMPARE(knapp->isVisible(), synlig);
        QCOMPARE(knapp->isVisible() && knapp->isEnabled(), aktiv);

        // Exactly one action may own Ctrl+Shift+E: Qt treats a shortcut held by two enabled
        // actions as ambiguous and triggers neither.
        const QKeySequence tast(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
        int medTasten = 0;
        for (const QAction* a : m_vindu->findChildren<QAction*>())
            medTasten += a->shortcuts().contains(tast) ? 1 : 0;
        QCOMPARE(medTasten, 1);
        m_vindu->kall.clear();
        // The key reaches the command only when the entry is active, and triggering the menu entry
        // itself must reach the same command.
        QTest::keySequence(m_vindu.get(), tast);
        QCOMPARE(m_vindu->kall, aktiv ? QStringList { QStringLiteral("Ordre_ehfKnappClick") } : QStringList {});
        if (aktiv) {
            m_vindu->kall.clear();
            valg->trigger();
            QCOMPARE(m_vindu->kall, QStringList { QStringLiteral("Ordre_ehfKnappClick") });
        }
    }

    // Every view is reached in both ways, with Kunder last in each set. The column value names the
    // first column of the shared order list, which differs between orders and invoices.
    void byttVisning_data()
    {
        QTest::addColumn<QString>("hvordan");
        QTest::addColumn<QString>("visning");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("filterlinje");
        QTest::addColumn<QString>("forsteKolonne");
        for (const char* hvordan : { "sidestolpe", "snarvei" }) {
            auto rad = [&](const char* visning, const char* panel, bool filter, const char* kolonne) {
                QTest::addRow("%s %s", hvordan, visning) << QString::fromLatin1(hvordan) << QString::fromLatin1(visning)
                                                       << QString::fromLatin1(panel) << filter
                                                       << QString::fromLatin1(kolonne);
            };
            rad("Varer", "ProduktPanel", false, "");
            rad("Ordre", "OrdrePanel", false, "Ordrenr");
            rad("Faktura", "OrdrePanel", true, "Fakturanr");
            rad("Rapporter", "RapportPanel", false, "");
            rad("Kunder", "kundepanel", false, "");
        }
    }
    void byttVisning()
    {
        QFETCH(QString, hvordan);
        QFETCH(QString, visning);
        QFETCH(QString, panel);
        QFETCH(bool, filterlinje);
        QFETCH(QString, forsteKolonne);
        startVindu();
        // The window starts in the customer view, so the Kunder rows move to reports first to make
        // the switch a real one.
        if (visning == QLatin1String("Kunder"))
            m_vindu->RapportKnappClick();
        velgVisning(hvordan, visning);
        QCOMPARE(tittel(), visning);
        QCOMPARE(synligePaneler(), QStringList { panel });
        // The invoice filter bar shows only in the invoice view, and the view selector shows in
        // none.
        QCOMPARE(finn("FakturaPanel")->isVisible(), filterlinje);
        QVERIFY(!finn("Visningsvalg")->isVisible());
        if (!forsteKolonne.isEmpty())
            QCOMPARE(liste("OrdreListe")->model()->headerData(0, Qt::Horizontal).toString(), forsteKolonne);
        QVERIFY(!finn<QLabel>("ToppIkon")->pixmap().isNull());
    }

    void menystatus_data()
    {
        QTest::addColumn<QString>("visning");
        QTest::addColumn<bool>("rediger");
        QTest::addColumn<bool>("nyPa");
        QTest::addColumn<bool>("nySynlig");
        QTest::addColumn<bool>("slettSynlig");
        QTest::addColumn<bool>("sokPa");
        QTest::addColumn<bool>("sokSynlig");
        QTest::addColumn<bool>("sokeknapp");
        // Reports leave "&Slett" and "Søk..." as the invoice view, visited first, left them.
        QTest::newRow("Kunder") << "Kunder" << true << true << true << true << true << true << true;
        QTest::newRow("Varer") << "Varer" << true << true << true << true << true << true << true;
        QTest::newRow("Ordre") << "Ordre" << true << true << true << true << false << false << false;
        QTest::newRow("Faktura") << "Faktura" << true << true << false << false << true << true << true;
        QTest::newRow("Rapporter") << "Rapporter" << false << true << false << false << true << true << true;
    }
    // Visits the invoice view and then the customer view before switching. For reports the invoice
    // view comes last, so their menu state is whatever the invoice view left.
    void menystatus()
    {
        QFETCH(QString, visning);
        QFETCH(bool, rediger);
        QFETCH(bool, nyPa);
        QFETCH(bool, nySynlig);
        QFETCH(bool, slettSynlig);
        QFETCH(bool, sokPa);
        QFETCH(bool, sokSynlig);
        QFETCH(bool, sokeknapp);
        startVindu();
        m_vindu->Faktura1Click();
        m_vindu->Kunder1Click();
        if (visning == QLatin1String("Rapporter"))
            m_vindu->Faktura1Click();
        velgVisning(QStringLiteral("snarvei"), visning);
        QCOMPARE(finn<QMenu>("RedigerMeny")->menuAction()->isEnabled(), rediger);
        QCOMPARE(THovedSkjerm::erAktiv(finn<QAction>("MenyNy")), nyPa);
        QCOMPARE(finn<QAction>("MenyNy")->isVisible(), nySynlig);
        QCOMPARE(finn<QAction>("MenySlett")->isVisible(), slettSynlig);
        QCOMPARE(THovedSkjerm::erAktiv(finn<QAction>("MenyHent")), sokPa);
        QCOMPARE(finn<QAction>("MenyHent")->isVisible(), sokSynlig);
        QCOMPARE(finn<QAction>("Ordre_hentKnapp")->isVisible(), sokeknapp);
        QCOMPARE(finn<QAction>("Ordre_hentSkille")->isVisible(), sokeknapp);
    }

    void redigertasterPerVisning_data()
    {
        QTest::addColumn<QString>("visning");
        QTest::addColumn<QStringList>("kall"); // after Ctrl+N, Ctrl+E, F3, "&Slett"
        QTest::newRow("Kunder") << "Kunder"
                                << QStringList { "Kunde_nyKnappClick", "Kunde_RedigerKnappClick",
                                                 "Kunde_HentKnappClick", "Kunde_InaktiverKnappClick" };
        QTest::newRow("Varer") << "Varer"
                               << QStringList { "Produkt_NyKnappClick", "produkt_RedigerKnappClick",
                                                "Produkt_hentKnappClick", "produkt_InaktiverKnappClick" };
        QTest::newRow("Ordre") << "Ordre"
                               << QStringList { "ordre_NyKnappClick", "ordre_RedigerKnappClick",
                                                "ordre_InaktiverKnappClick" };
        QTest::newRow("Faktura") << "Faktura"
                                 << QStringList { "ordre_NyKnappClick", "ordre_RedigerKnappClick",
                                                  "Ordre_hentKnappClick" };
        QTest::newRow("Rapporter") << "Rapporter" << QStringList {};
    }
    // Sends the new, edit and search keys, then triggers Slett directly, but only when it and the
    // Rediger menu are both enabled as a user would find them. The expected lists show that F3
    // calls nothing in the order view, that Slett calls nothing in the invoice view, and that no
    // key calls anything in reports.
    void redigertasterPerVisning()
    {
        QFETCH(QString, visning);
        QFETCH(QStringList, kall);
        startVindu();
        velgVisning(QStringLiteral("snarvei"), visning);
        m_vindu->kall.clear();
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::Key_F3));
        QAction* slett = finn<QAction>("MenySlett");
        if (slett->isEnabled() && finn<QMenu>("RedigerMeny")->menuAction()->isEnabled())
            slett->trigger();
        QCOMPARE(m_vindu->kall, kall);
    }

    // Filter 4 with invoice 3 selected lists both invoices. Leaving and returning sets the filter
    // back to unpaid with one row. The order view then holds only order 1, the one without an
    // invoice number.
    void fakturavisningNullstillerFilteret()
    {
        startVindu();
        m_vindu->Faktura1Click();
        auto* filter = finn<QComboBox>("FakturaVisning");
        QCOMPARE(filter->currentText(), QStringLiteral("Ubetalte"));
        QCOMPARE(liste("OrdreListe")->model()->rowCount(), 1);
        m_vindu->settFakturafilter(4);
        m_vindu->HentOrdreListe(3);
        QCOMPARE(liste("OrdreListe")->model()->rowCount(), 2);
        QCOMPARE(m_vindu->valgtId(), 3);
        m_vindu->Kunder1Click();
        m_vindu->Faktura1Click();
        QCOMPARE(filter->currentText(), QStringLiteral("Ubetalte"));
        QCOMPARE(m_vindu->fakturafilter(), 0);
        QCOMPARE(liste("OrdreListe")->model()->rowCount(), 1);
        QVERIFY(m_vindu->visesFakturaliste());
        m_vindu->OrdreFaktura1Click();
        QVERIFY(!m_vindu->visesFakturaliste());
        QCOMPARE(m_vindu->idindex(), QVector<int> { 1 });
    }

    void filtervalgLasterPaNytt()
    {
        startVindu();
        m_vindu->Faktura1Click();
        auto* filter = finn<QComboBox>("FakturaVisning");
        filter->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand. Filter 1 lists invoice 1002 alone, with an icon in its first
        // cell.
        emit filter->activated(1);
        QCOMPARE(liste("OrdreListe")->model()->rowCount(), 1);
        QCOMPARE(m_vindu->valgtId(), 3);
        QCOMPARE(liste("OrdreListe")->model()->data(liste("OrdreListe")->model()->index(0, 0)).toString(),
                 QStringLiteral("1002"));
        QVERIFY(!liste("OrdreListe")->model()->data(liste("OrdreListe")->model()->index(0, 0),
                                                     Qt::DecorationRole).value<QIcon>().isNull());
    }

    // Lists load on their first showing. A product added after start appears when the product list
    // is first shown, while the already loaded customer list keeps its three rows and its
    // third-row selection.
    void kundelisteBeholderValgetVarelistenLastesPaNytt()
    {
        startVindu();
        QTreeView* kunder = liste("Kundeliste");
        kunder->setCurrentIndex(kunder->model()->index(2, 0));
        QCOMPARE(m_vindu->valgtKontonr(), 10003);
        m_mappe->kunde(10004, QStringLiteral("Eng"));
        m_mappe->vare(3, QStringLiteral("300"), QStringLiteral("Kaffe"), qint64(1000000));
        m_vindu->Varer1Click();
        QCOMPARE(liste("ProduktListe")->model()->rowCount(), 3);
        QCOMPARE(m_vindu->idindex(), (QVector<int> { 1, 2, 3 }));
        m_vindu->Kunder1Click();
        QCOMPARE(kunder->model()->rowCount(), 3);
        QCOMPARE(valgtRad("Kundeliste"), 2);
        QCOMPARE(m_vindu->valgtKontonr(), 10003);
        // Emptied by another command, the list is read afresh on the next showing.
        m_vindu->TomKundeliste();
        m_vindu->Varer1Click();
        m_vindu->Kunder1Click();
        // Read again, the customer list has four rows and its selection is back on the first.
        QCOMPARE(kunder->model()->rowCount(), 4);
        QCOMPARE(valgtRad("Kundeliste"), 0);
    }

    // With no orders, and then with no customers, every edit, delete and print action for that
    // list is inactive and nothing is selected, and Ctrl+E calls no command.
    void tomListeHolderRedigeringAv()
    {
        m_mappe->kjor(QStringLiteral("delete from ordre"));
        startVindu();
        m_vindu->OrdreFaktura1Click();
        QCOMPARE(liste("OrdreListe")->model()->rowCount(), 0);
        for (const char* navn : { "ordre_RedigerKnapp", "ordre_InaktiverKnapp", "Ordre_utskriftKnapp", "MenyEndre",
                                  "MenySlett" })
            QVERIFY2(!THovedSkjerm::erAktiv(finn<QAction>(navn)), navn);
        QCOMPARE(m_vindu->valgtId(), 0);
        m_mappe->kjor(QStringLiteral("delete from adresser"));
        // Emptying the list makes the customer view read the table again, which now has no rows.
        m_vindu->TomKundeliste();
        m_vindu->Kunder1Click();
        for (const char* navn : { "Kunde_RedigerKnapp", "Kunde_InaktiverKnapp", "Kunde_ordreKnapp", "MenyEndre",
                                  "MenySlett" })
            QVERIFY2(!THovedSkjerm::erAktiv(finn<QAction>(navn)), navn);
        QCOMPARE(m_vindu->valgtKontonr(), 0);
        m_vindu->kall.clear();
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QVERIFY(m_vindu->kall.isEmpty());
    }

    // "Purring..." belongs to the invoice view, with or without a selected row.
    void purringBareIFakturavisningen()
    {
        // In the order view the reminder action and its button are hidden and Ctrl+U calls
        // nothing. In the invoice view the button is enabled and the key calls the command.
        startVindu();
        m_vindu->OrdreFaktura1Click();
        QVERIFY(!finn<QAction>("MenyPurring")->isVisible());
        QVERIFY(!finn<QAction>("Ordre_purringKnapp")->isVisible());
        m_vindu->kall.clear();
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_U));
        QVERIFY(m_vindu->kall.isEmpty());
        m_vindu->Faktura1Click();
        QVERIFY(finn<QAction>("MenyPurring")->isVisible());
        QVERIFY(finn<QAction>("Ordre_purringKnapp")->isVisible());
        QVERIFY(finn<QAction>("Ordre_purringKnapp")->isEnabled());
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_U));
        QCOMPARE(m_vindu->kall, QStringList({QStringLiteral("Ordre_purringKnappClick")}));
    }

    // The catalogue holds nine reports in fixed rows. The first is selected on the first showing,
    // a row chosen later survives a change of view, and printing is disabled once nothing is
    // selected.
    void rapportkatalogen()
    {
        startVindu();
        m_vindu->Rapporter2Click();
        QAbstractItemModel* m = liste("RapportListe")->model();
        QCOMPARE(m->rowCount(), 9);
        QCOMPARE(m->data(m->index(7, 0)).toString(), QStringLiteral("Innbetalinger"));
        QCOMPARE(m->data(m->index(8, 0)).toString(), QStringLiteral("Purring"));
        QCOMPARE(m->data(m->index(5, 0)).toString(), QStringLiteral("Utestående fordringer, alle"));
        QCOMPARE(m->data(m->index(1, 1)).toString(), QStringLiteral("Liste over alle fakturaer innenfor en periode"));
        QCOMPARE(m_vindu->valgtRapport(), QStringLiteral("Fakturautskrift"));
        QVERIFY(finn<QAction>("Utskriftsknapp")->isEnabled());
        liste("RapportListe")->setCurrentIndex(m->index(4, 0));
        m_vindu->Kunder1Click();
        m_vindu->Rapporter2Click();
        QCOMPARE(m_vindu->valgtRapport(), QStringLiteral("Prisliste"));
        liste("RapportListe")->selectionModel()->clearSelection();
        QVERIFY(!finn<QAction>("Utskriftsknapp")->isEnabled());
    }

    // Row 1 of the sorted list is customer 10002. The order command passes that number to NyOrdre
    // and switches to the order view.
    void registrerOrdreForValgtKunde()
    {
        startVindu();
        liste("Kundeliste")->setCurrentIndex(liste("Kundeliste")->model()->index(1, 0));
        m_vindu->kall.clear();
        finn<QAction>("Kunde_ordreKnapp")->trigger();
        QCOMPARE(m_vindu->kall, QStringList { "NyOrdre 10002" });
        QCOMPARE(tittel(), QStringLiteral("Ordre"));
    }

    void lukkingViserPaminnelsen_data()
    {
        QTest::addColumn<bool>("avslutt");
        QTest::newRow("lukkeboks") << false;
        QTest::newRow("Avslutt") << true;
    }
    // Both the close box and the Avslutt entry show the reminder once, with the data folder as
    // both path and link text, and the window ends up hidden.
    void lukkingViserPaminnelsen()
    {
        QFETCH(bool, avslutt);
        startVindu();
        if (avslutt)
            finn<QAction>("Avslutt2")->trigger();
        else
            m_vindu->close();
        QCOMPARE(m_vindu->paminnelser, QStringList { m_mappe->mappe });
        QCOMPARE(m_vindu->paminnelseTekst, m_mappe->mappe);
        QVERIFY(!m_vindu->isVisible());
    }

    // Builds the backup dialog without a parent and with a data-folder path, then checks its
    // texts, its link, its default button and the optional line for the last copy.
    void paminnelsensTekster()
    {
        QStringList apnet;
        Hjelp::settApner([&](const QUrl& u) {
            apnet << u.toLocalFile();
            return true;
        });
        TSikkerhetskopiSkjerm skjerm(nullptr, QStringLiteral("/tmp/data/"));
        QCOMPARE(skjerm.windowTitle(), QStringLiteral("Sikkerhetskopi"));
        QStringList tekster;
        for (QLabel* l : skjerm.findChildren<QLabel*>())
            tekster << l->text();
        QVERIFY(tekster.contains(QStringLiteral("Husk å ta sikkerhetskopi")));
        QVERIFY(tekster.contains(QStringLiteral("Datakatalog:")));
        QVERIFY(tekster.contains(QStringLiteral("Ta sikkerhetskopi av alle filene i denne katalogen til en minnepenn "
                                                "eller et annet media som du kan lagre separat fra din datamaskin.")));
        QCOMPARE(skjerm.bane()->text(), QStringLiteral("/tmp/data/"));
        QCOMPARE(skjerm.bane()->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(skjerm.bane()->font().underline());
        QCOMPARE(skjerm.okKnapp()->text(), QStringLiteral("&OK"));
        QVERIFY(skjerm.okKnapp()->isDefault());
        QVERIFY(!(skjerm.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(skjerm.sisteKopi() == nullptr);
        // Clicking the path opens a local-file URL through the help stub; only its start is
        // compared, so the trailing slash may differ.
        QTest::mouseClick(skjerm.bane(), Qt::LeftButton);
        QCOMPARE(apnet.size(), 1);
        QVERIFY(apnet.first().startsWith(QStringLiteral("/tmp/data")));
        skjerm.show();
        // Escape closes the dialog, whose title bar has no close button.
        QTest::keyClick(&skjerm, Qt::Key_Escape);
        QVERIFY(!skjerm.isVisible());

        // Passing the third argument adds a label that holds that text unchanged.
        TSikkerhetskopiSkjerm medDato(nullptr, QStringLiteral("/tmp/data/"), QStringLiteral("Siste kopi: 01.03.2024"));
        QVERIFY(medDato.sisteKopi() != nullptr);
        QCOMPARE(medDato.sisteKopi()->text(), QStringLiteral("Siste kopi: 01.03.2024"));
    }

    // The about box must be at least 378 by 205 pixels, and its link opens the address nettsted
    // gives, through the help stub.
    void omboksen()
    {
        QList<QUrl> apnet;
        Hjelp::settApner([&](const QUrl& u) {
            apnet << u;
            return true;
        });
        TomSkjerm om;
        QCOMPARE(om.windowTitle(), QStringLiteral("Om..."));
        QCOMPARE(om.versjon()->text(), QStringLiteral("Versjon 1.8"));
        QVERIFY(om.okKnapp()->isDefault());
        QVERIFY(om.width() >= 378 && om.height() >= 205);
        QTest::mouseClick(om.lenke(), Qt::LeftButton);
        QCOMPARE(apnet, QList<QUrl> { TomSkjerm::nettsted() });
    }

    // F1 and Ctrl+F1 both open the same context help address, and the opener receives no other
    // call.
    void hjelpApnesVedKontekst1070()
    {
        QList<QUrl> apnet;
        Hjelp::settApner([&](const QUrl& u) {
            apnet << u;
            return true;
        });
        startVindu();
        QTest::keyClick(m_vindu.get(), Qt::Key_F1);
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_F1));
        QCOMPARE(apnet.size(), 2);
        QCOMPARE(apnet.at(0), Hjelp::hjelpAdresse(1070));
        QCOMPARE(apnet.at(1), Hjelp::hjelpAdresse(1070));
    }

    // Each named action must carry exactly this shortcut, with an empty sequence meaning none, and
    // must be enabled; the four edit entries need icons.
    void menyenHarAlleValg()
    {
        startVindu();
        const struct {
            const char* navn;
            QKeySequence tast;
        } valg[] = {
            { "Kunder1", QKeySequence(Qt::CTRL | Qt::Key_K) },   { "Varer1", QKeySequence(Qt::CTRL | Qt::Key_V) },
            { "OrdreFaktura1", QKeySequence(Qt::CTRL | Qt::Key_O) }, { "Faktura1", QKeySequence(Qt::CTRL | Qt::Key_F) },
            { "Rapporter2", QKeySequence(Qt::CTRL | Qt::Key_R) }, { "Hjelp2", QKeySequence(Qt::CTRL | Qt::Key_F1) },
            { "Oppsett2", QKeySequence() },  { "Avslutt2", QKeySequence() },
            { "Om1", QKeySequence() },       { "TaSikkerhetskopi1", QKeySequence() },
            { "Henttilbakesikkerhetskopi1", QKeySequence() },
        };
        for (const auto& v : valg) {
            QAction* a = finn<QAction>(v.navn);
            QCOMPARE(a->shortcut(), v.tast);
            QVERIFY2(a->isEnabled(), v.navn);
        }
        QVERIFY(finn<QAction>("MenyNy")->text().startsWith(QStringLiteral("&Ny...")));
        for (const char* navn : { "MenyNy", "MenyEndre", "MenySlett", "MenyHent" })
            QVERIFY2(!finn<QAction>(navn)->icon().isNull(), navn);
    }

    // Each row makes the product command or the customer search fail in one way. tekst is the
    // exact message, and detalj is a part its details must contain, empty for the amount case.
    void kommandoSomFeilerViserMeldingOgVinduetSvarer_data()
    {
        QTest::addColumn<QString>("feil");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("detalj");
        QTest::newRow("tabellen er borte") << "borte" << "Kommandoen ble avbrutt av en feil i tabellene."
                                           << "no such table";
        QTest::newRow("tabellen er i bruk av et annet program")
            << "i bruk" << "Tabellene er i bruk av et annet program. Lukk det andre programmet og prøv igjen."
            << "database is locked";
        QTest::newRow("beløpsfeil") << "belop" << "Beløpet er for stort" << "";
    }

    // A command whose engine call (or amount calculation) fails shows the message where the
    // command started, and the window goes on answering its keys.
    void kommandoSomFeilerViserMeldingOgVinduetSvarer()
    {
        QFETCH(QString, feil);
        QFETCH(QString, tekst);
        QFETCH(QString, detalj);
        startVindu();
        // Another process that holds a lock on the product table file, kept until the message has
        // been checked.
        std::unique_ptr<AnnetProgram> annet;
        // Drops the product table through the fixture's connection while the window is open.
        if (feil == QLatin1String("borte"))
            m_mappe->data.db().kjorSkript(QStringLiteral("drop table varedata.varedata"));
        else if (feil == QLatin1String("i bruk"))
            annet = std::make_unique<AnnetProgram>(m_mappe->mappe + QStringLiteral("varedata.dat"));
        else
            m_vindu->vedKundesok = [] { Belop::mul(Belop(std::numeric_limits<qint64>::max()), Belop(20000)); };
        if (annet)
            QVERIFY2(annet->holderLas(), "the sqlite3 tool (package sqlite3) must hold the file");

        // Answers each message box with Ok and records it, so the error box does not block the
        // test.
        Meldinger::SkriptetSvar svar;
        svar.svar(Meldinger::Svar::Ok);
        // The amount case runs the customer search with F3 in the starting customer view; the
        // other cases load the product view with Ctrl+V.
        if (feil == QLatin1String("belop"))
            QTest::keySequence(m_vindu.get(), QKeySequence(Qt::Key_F3));
        else
            QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Feil"));
        QCOMPARE(m.tekst, tekst);
        QCOMPARE(m.ikon, Meldinger::Ikon::Feil);
        QVERIFY2(m.detaljer.contains(detalj), qPrintable(m.detaljer));
        // No override cursor may remain once the command has failed.
        QVERIFY(!QApplication::overrideCursor());
        annet.reset();

        // With the messages cleared and the lock released, the order and customer views must still
        // load their rows without showing any message.
        svar.nullstill();
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(synligePaneler(), QStringList { "OrdrePanel" });
        QCOMPARE(liste("OrdreListe")->model()->rowCount(), 1);
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_K));
        QCOMPARE(synligePaneler(), QStringList { "kundepanel" });
        QCOMPARE(liste("Kundeliste")->model()->rowCount(), 3);
        QVERIFY(svar.meldinger().isEmpty());
    }
};

// QTEST_MAIN builds a full QApplication, which the windows and dialogs in these tests need.
QTEST_MAIN(TestHovedskjerm)

#include "tst_hovedskjerm.moc"
