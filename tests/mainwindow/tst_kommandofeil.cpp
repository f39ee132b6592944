#include "fikstur.h"
#include "modalkjede.h"

#include "mainwindow/hovedskjerm.h"
#include "orders/ordreskjerm.h"
#include "platform/dbfeil.h"
#include "platform/meldinger.h"
#include "platform/tnumedit.h"
#include "setup/toppsettskjerm.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <functional>

using Meldinger::SkriptetSvar;
using Meldinger::Svar;

Q_DECLARE_METATYPE(std::function<void()>)

// Commands of the real main window and its dialogs whose write fails in the table engine, each
// started the way a user starts it (a key, a menu item, a dialog's button). The failure ends as
// a Norwegian message where the command started; nothing reaches Qt's event loop, nothing
// stored is lost, and the main window goes on answering its keys.
class TestKommandofeil : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    std::unique_ptr<Testvindu> m_vindu;
    // Every message box is answered from here; one nobody scripted fails the test.
    std::unique_ptr<SkriptetSvar> m_svar;

    void startVindu()
    {
        m_vindu = std::make_unique<Testvindu>(m_mappe->data);
        QVERIFY(m_vindu->vis());
    }
    int rader(const char* liste) const
    {
        return m_vindu->findChild<QTreeView*>(QString::fromLatin1(liste))->model()->rowCount();
    }
    // Every row of `sql`, its fields joined by "|".
    QStringList innhold(const QString& sql) const
    {
        Sporring q(m_mappe->data.db());
        q.setSql(sql);
        QStringList rader;
        for (q.open(); !q.eof(); q.next())
            rader << q.asString(QStringLiteral("rad"));
        return rader;
    }

    // The order editor, opened from the order list with Ctrl+N, stores with Ctrl+Enter.
    void lagreOrdreMedTast()
    {
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
        m_svar->svar(Svar::Ok);
        Modalkjede kjede({
            [this](QDialog* d) {
                auto* s = qobject_cast<TOrdreskjerm*>(d);
                QVERIFY(s);
                QVERIFY(QTest::qWaitForWindowActive(s));
                s->Kundenr->setValue(10001);
                s->KundenrExit();
                s->Varenr->setText(QStringLiteral("100"));
                s->VarenrExit();
                s->LagreLinjeClick();
                QCOMPARE(s->dokument().antallLinjer(), 1);
                QTest::keySequence(s, QKeySequence(Qt::CTRL | Qt::Key_Return));
                QCOMPARE(m_svar->meldinger().size(), 1);
                // The editor stays open with what was typed, to be stored again later.
                QVERIFY(s->isVisible());
                QCOMPARE(s->dokument().antallLinjer(), 1);
                QCOMPARE(s->KundeNavn->text(), QStringLiteral("Aune"));
            },
        });
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(kjede.ubrukte(), 0);
    }

    // A customer without documents deleted from the customer list's toolbar.
    void slettKunde()
    {
        auto* liste = m_vindu->findChild<QTreeView*>(QStringLiteral("Kundeliste"));
        liste->setCurrentIndex(liste->model()->index(1, 0));
        QCOMPARE(m_vindu->valgtKontonr(), 10002);
        m_svar->svar(Svar::Ja);
        m_svar->svar(Svar::Ok);
        m_vindu->utfor("Kunde_InaktiverKnapp");
    }

    // New VAT rates from the setup dialog's OK button.
    void lagreOppsett()
    {
        m_svar->svar(Svar::Ok);
        Modalkjede kjede({
            [](QDialog* d) {
                auto* s = qobject_cast<TOppsettSkjerm*>(d);
                QVERIFY(s);
                s->sats1->setText(QStringLiteral("30"));
                s->Button1->click();
            },
        });
        m_vindu->utfor("Oppsett2");
        QCOMPARE(kjede.ubrukte(), 0);
    }

private slots:
    void init()
    {
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->kunde(10001, QStringLiteral("Aune"));
        m_mappe->kunde(10002, QStringLiteral("Berg"));
        m_mappe->vare(1, QStringLiteral("100"), QStringLiteral("Brød"), qint64(450000));
        m_mappe->kjor(QStringLiteral("insert into selgere (Navn) values ('Kari')"));
        m_svar = std::make_unique<SkriptetSvar>();
    }
    void cleanup()
    {
        m_mappe->data.db().settSkriveKrok({});
        m_vindu.reset();
        m_svar.reset();
        m_mappe.reset();
    }

    void kommandoSomFeilerISkrivingenViserMeldingOgVinduetSvarer_data()
    {
        QTest::addColumn<std::function<void()>>("kommando");
        QTest::addColumn<QString>("skriving"); // the write that fails, as the layer names it
        QTest::addColumn<QString>("tabell");   // what must stay as it was, one text per row
        QTest::newRow("ordren lagres med Ctrl+Enter")
            << std::function<void()>([this] { lagreOrdreMedTast(); }) << "ordre"
            << "select ordrenr || '|' || kundenr as rad from ordre union all "
               "select 'linje ' || ordrenr || '|' || varenr as rad from ordrelinjer";
        QTest::newRow("kunden slettes fra verktøylinjen")
            << std::function<void()>([this] { slettKunde(); }) << "sql"
            << "select kontonr || '|' || navn as rad from adresser order by kontonr";
        QTest::newRow("oppsettet lagres med OK")
            << std::function<void()>([this] { lagreOppsett(); }) << "mvakoder"
            << "select id || '|' || mvakode || '|' || mva as rad from mvakoder order by id";
    }

    void kommandoSomFeilerISkrivingenViserMeldingOgVinduetSvarer()
    {
        QFETCH(std::function<void()>, kommando);
        QFETCH(QString, skriving);
        QFETCH(QString, tabell);
        startVindu();
        const QStringList for_ = innhold(tabell);
        m_mappe->data.db().settSkriveKrok([skriving](const QString& hva) {
            if (hva == skriving)
                throw DbFeil(QStringLiteral("injisert feil"));
        });
        kommando();
        if (QTest::currentTestFailed())
            return;
        m_mappe->data.db().settSkriveKrok({});

        QCOMPARE(m_svar->ubrukteSvar(), 0);
        const Meldinger::Melding m = m_svar->meldinger().last();
        QCOMPARE(m.tittel, QStringLiteral("Feil"));
        QCOMPARE(m.tekst, QStringLiteral("Kommandoen ble avbrutt av en feil i tabellene."));
        QCOMPARE(m.detaljer, QStringLiteral("injisert feil"));
        QCOMPARE(m.ikon, Meldinger::Ikon::Feil);
        QCOMPARE(innhold(tabell), for_);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!QApplication::activeModalWidget());

        m_svar->nullstill();
        // On a desktop the window manager hands the focus back once a dialog closes; the
        // offscreen platform has none, so the test does what a click on the window would.
        m_vindu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_vindu.get()));
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(m_vindu->visning(), THovedSkjerm::Visning::Produkter);
        QCOMPARE(rader("ProduktListe"), 1);
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_K));
        QCOMPARE(m_vindu->visning(), THovedSkjerm::Visning::Kunder);
        QCOMPARE(rader("Kundeliste"), 2);
        QVERIFY(m_svar->meldinger().isEmpty());
    }
};

QTEST_MAIN(TestKommandofeil)
#include "tst_kommandofeil.moc"
