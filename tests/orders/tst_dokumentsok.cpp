#include "core/beloptekst.h"
#include "orders/ordretestdata.h"
#include "core/tdata.h"
#include "orders/dokumentsok.h"
#include "orders/tfakturahentskjerm.h"
#include "platform/tekstboks.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

Q_DECLARE_METATYPE(Dokumentmerke)
Q_DECLARE_METATYPE(Dokumentvisning)

namespace {
const QDate Idag(2011, 3, 16);
}

// The document search: the query with its bound pattern and number, the marks, which list shows
// a chosen document, and the dialog driven without exec().
class TestDokumentsok : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

    TData& data() { return m_t->data(); }

    struct Dok {
        int ordrenr;
        QVariant fakturanr;
        QVariant navn;
        bool betalt = false;
        bool kreditert = false;
        bool kreditnota = false;
    };

    void dokument(const Dok& d)
    {
        Tabell& o = data().Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), d.ordrenr);
        o.setValue(QStringLiteral("Fakturanr"), d.fakturanr);
        o.setValue(QStringLiteral("Kundenavn"), d.navn);
        o.setValue(QStringLiteral("Kundenr"), 10000 + d.ordrenr);
        o.setValue(QStringLiteral("Fakturadato"), QDate(2011, 3, 1));
        o.setValue(QStringLiteral("Betbet"), 14);
        o.setValue(QStringLiteral("Netto"), TekstTilBelop(QStringLiteral("1000")).titusendeler());
        o.setValue(QStringLiteral("Mva"), TekstTilBelop(QStringLiteral("250")).titusendeler());
        o.setValue(QStringLiteral("Brutto"), TekstTilBelop(QStringLiteral("1250")).titusendeler());
        o.setValue(QStringLiteral("Betalt"), d.betalt);
        if (d.kreditert)
            o.setValue(QStringLiteral("Kreditert"), true);
        if (d.kreditnota)
            o.setValue(QStringLiteral("Kreditnota"), true);
        o.post();
    }

    static QList<int> ordrenumre(const QList<Dokumenttreff>& treff)
    {
        QList<int> nr;
        for (const Dokumenttreff& t : treff)
            nr << t.ordrenr;
        return nr;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Dokumentmerke>();
        qRegisterMetaType<Dokumentvisning>();
    }
    void init()
    {
        m_t = std::make_unique<Ordretestdata>();
        dokument({ 1, QVariant(), QStringLiteral("Ola Hansen") });
        dokument({ 2, 10, QStringLiteral("HANSEN AS") });
        dokument({ 3, 11, QStringLiteral("Kari hansen"), true });
        dokument({ 57, 0, QStringLiteral("Per Olsen") });
        dokument({ 5, 57, QStringLiteral("Nils Berg") });
        dokument({ 6, 12, QStringLiteral("Firma 57 AS") });
        dokument({ 7, 13, QStringLiteral("Bøe & Søn 10"), false, true });
        dokument({ 8, 14, QVariant() });
        dokument({ 9, 15, QStringLiteral("O'Brien 100%"), false, false, true });
        dokument({ 11, 16, QStringLiteral("Ærlig Åse") });
    }
    void cleanup()
    {
        m_t.reset();
    }

    void sok_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QList<int>>("forventet");
        const QList<int> hansen { 1, 2, 3 };
        QTest::newRow("hansen") << QStringLiteral("hansen") << hansen;
        QTest::newRow("HaNsEn med blanke") << QStringLiteral("  HaNsEn ") << hansen;
        QTest::newRow("57: navn, faktura og ordre") << QStringLiteral("57") << QList<int> { 57, 6, 5 };
        QTest::newRow("0 bare navn") << QStringLiteral("0") << QList<int> { 7, 9 };
        QTest::newRow("0 med blanke") << QStringLiteral(" 0 ") << QList<int> { 7, 9 };
        QTest::newRow("tom") << QString() << QList<int> { 1, 57, 2, 3, 6, 7, 9, 11, 5 };
        QTest::newRow("apostrof") << QStringLiteral("'") << QList<int> { 9 };
        QTest::newRow("prosent som tegn") << QStringLiteral("%") << QList<int> { 9 };
        QTest::newRow("understrek som tegn") << QStringLiteral("_") << QList<int> {};
        QTest::newRow("skråstrek") << QStringLiteral("\\") << QList<int> {};
        QTest::newRow("norske bokstaver") << QStringLiteral("åse") << QList<int> { 11 };
        QTest::newRow("øe") << QStringLiteral("BØE") << QList<int> { 7 };
        QTest::newRow("ingen treff") << QStringLiteral("zzz") << QList<int> {};
        QTest::newRow("SQL i teksten") << QStringLiteral("x' or 1=1 --") << QList<int> {};
    }
    void sok()
    {
        QFETCH(QString, tekst);
        QFETCH(QList<int>, forventet);
        QCOMPARE(ordrenumre(SokDokumenter(data(), tekst, Idag)), forventet);
    }

    void treffetsFelt()
    {
        const QList<Dokumenttreff> treff = SokDokumenter(data(), QStringLiteral("hansen"), Idag);
        QCOMPARE(treff.size(), 3);
        QCOMPARE(treff[0].fakturanr, 0);
        QVERIFY(!treff[0].fakturadato.isValid());
        QCOMPARE(treff[0].merke, Dokumentmerke::Ingen); // an order gets no mark, however old
        QCOMPARE(treff[1].fakturanr, 10);
        QCOMPARE(treff[1].fakturadato, QDate(2011, 3, 1));
        QCOMPARE(treff[1].kundenr, 10002);
        QCOMPARE(treff[1].kundenavn, QStringLiteral("HANSEN AS"));
        QCOMPARE(treff[1].brutto, TekstTilBelop(QStringLiteral("1250")));
        QCOMPARE(treff[1].merke, Dokumentmerke::Forfalt);
        QCOMPARE(treff[2].merke, Dokumentmerke::Betalt);
    }

    void forfaltFraDagenEtter_data()
    {
        QTest::addColumn<QDate>("idag");
        QTest::addColumn<Dokumentmerke>("merke");
        QTest::newRow("15.03.2011") << QDate(2011, 3, 15) << Dokumentmerke::Ingen;
        QTest::newRow("16.03.2011") << QDate(2011, 3, 16) << Dokumentmerke::Forfalt;
        QTest::newRow("01.03.2011") << QDate(2011, 3, 1) << Dokumentmerke::Ingen;
    }
    void forfaltFraDagenEtter()
    {
        QFETCH(QDate, idag);
        QFETCH(Dokumentmerke, merke);
        QCOMPARE(MerkeFor(false, 10, QDate(2011, 3, 1), 14, idag), merke);
        const QList<Dokumenttreff> treff = SokDokumenter(data(), QStringLiteral("HANSEN AS"), idag);
        QCOMPARE(treff.size(), 1);
        QCOMPARE(treff[0].merke, merke);
        QCOMPARE(MerkeFor(true, 10, QDate(2011, 3, 1), 14, idag), Dokumentmerke::Betalt);
        QCOMPARE(MerkeFor(false, 0, QDate(2011, 3, 1), 14, idag), Dokumentmerke::Ingen);
    }

    void visningForValgt_data()
    {
        QTest::addColumn<int>("ordrenr");
        QTest::addColumn<Dokumentvisning>("visning");
        QTest::newRow("ubetalt faktura") << 2 << Dokumentvisning::UbetalteFakturaer;
        QTest::newRow("betalt faktura") << 3 << Dokumentvisning::AlleFakturaer;
        QTest::newRow("kreditert faktura") << 7 << Dokumentvisning::AlleFakturaer;
        QTest::newRow("kreditnota") << 9 << Dokumentvisning::AlleFakturaer;
        QTest::newRow("ordre") << 1 << Dokumentvisning::Ordrer;
        QTest::newRow("ordre med fakturanr 0") << 57 << Dokumentvisning::Ordrer;
    }
    void visningForValgt()
    {
        QFETCH(int, ordrenr);
        QFETCH(Dokumentvisning, visning);
        for (const Dokumenttreff& t : SokDokumenter(data(), QString(), Idag))
            if (t.ordrenr == ordrenr) {
                const Dokumentvalg v = ValgFor(t);
                QCOMPARE(v.ordrenr, ordrenr);
                QCOMPARE(v.fakturanr, t.fakturanr);
                QCOMPARE(v.visning, visning);
                return;
            }
        QFAIL("dokumentet ble ikke funnet");
    }

    void dialogensOppsett()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        QCOMPARE(skjerm.windowTitle(), QStringLiteral("Hente en faktura"));
        QCOMPARE(Tekstboks::grense(skjerm.keyword()), 50);
        QCOMPARE(skjerm.Button1()->text(), QStringLiteral("&Søk"));
        QCOMPARE(skjerm.Button2()->text(), QStringLiteral("&OK"));
        QCOMPARE(skjerm.Button3()->text(), QStringLiteral("&Avbryt"));
        QVERIFY(skjerm.Button1()->isDefault());
        QVERIFY(!skjerm.Button2()->isEnabled());
        QVERIFY(skjerm.OrdreListe()->isHidden());
        const QStringList titler { "Faktura", "Dato", "Kundenr.", "Kunde", "Ordre", "Netto", "Mva", "Totalt" };
        const QList<int> bredder { 70, 80, 100, 250, 70, 80, 80, 80 };
        QCOMPARE(skjerm.OrdreListe()->columnCount(), titler.size());
        for (int k = 0; k < titler.size(); ++k) {
            QCOMPARE(skjerm.OrdreListe()->headerItem()->text(k), titler[k]);
            QCOMPARE(skjerm.OrdreListe()->columnWidth(k), bredder[k]);
        }
    }

    void dialogensSokOgValg()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("hansen"));
        skjerm.Button1Click();
        QTreeWidget* liste = skjerm.OrdreListe();
        QVERIFY(!liste->isHidden());
        QCOMPARE(liste->topLevelItemCount(), 3);
        QCOMPARE(liste->indexOfTopLevelItem(liste->selectedItems().value(0)), 0);
        QVERIFY(skjerm.Button2()->isEnabled());
        QVERIFY(skjerm.Button2()->isDefault());
        QVERIFY(!skjerm.Button1()->isDefault());

        const QTreeWidgetItem* rad = liste->topLevelItem(1);
        const QStringList forventet { "10", "01.03.2011", "10002", "HANSEN AS", "2", "1.000,00", "250,00", "1.250,00" };
        for (int k = 0; k < forventet.size(); ++k)
            QCOMPARE(rad->text(k), forventet[k]);
        QVERIFY(rad->textAlignment(5) & Qt::AlignRight);
        QVERIFY(!(rad->textAlignment(3) & Qt::AlignRight));
        const auto bilde = [&](int r) { return liste->topLevelItem(r)->icon(0).pixmap(16, 16).toImage(); };
        const QImage rod = QIcon(QStringLiteral(":/icons/dot-rod.png")).pixmap(16, 16).toImage();
        const QImage gronn = QIcon(QStringLiteral(":/icons/dot-gronn.png")).pixmap(16, 16).toImage();
        QVERIFY(!rod.isNull() && !gronn.isNull());
        QCOMPARE(bilde(1), rod);   // overdue
        QCOMPARE(bilde(2), gronn); // paid
        QVERIFY(bilde(0) != rod && bilde(0) != gronn); // an order has no mark
        QCOMPARE(liste->topLevelItem(0)->text(0), QStringLiteral("0"));
        QCOMPARE(liste->topLevelItem(0)->text(1), QString());

        // Focus into the search box makes "&Søk" the default again.
        QFocusEvent inn(QEvent::FocusIn);
        QApplication::sendEvent(skjerm.keyword(), &inn);
        QVERIFY(skjerm.Button1()->isDefault());
        QVERIFY(!skjerm.Button2()->isDefault());

        liste->setCurrentItem(liste->topLevelItem(2));
        skjerm.Button2Click();
        QCOMPARE(skjerm.result(), int(QDialog::Accepted));
        const std::optional<Dokumentvalg> valg = skjerm.valg();
        QVERIFY(valg.has_value());
        QCOMPARE(valg->ordrenr, 3);
        QCOMPARE(valg->fakturanr, 11);
        QCOMPARE(valg->visning, Dokumentvisning::AlleFakturaer);
    }

    void dobbeltklikkVelger()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("57"));
        skjerm.Button1Click();
        QTreeWidget* liste = skjerm.OrdreListe();
        QCOMPARE(liste->topLevelItemCount(), 3);
        liste->setCurrentItem(liste->topLevelItem(2));
        emit liste->itemDoubleClicked(liste->topLevelItem(2), 0);
        QCOMPARE(skjerm.result(), int(QDialog::Accepted));
        QCOMPARE(skjerm.valg()->fakturanr, 57);
        QCOMPARE(skjerm.valg()->visning, Dokumentvisning::UbetalteFakturaer);
    }

    void ingenTreffHolderDialogenApen()
    {
        TFakturaHentSkjerm skjerm(nullptr, data(), Idag);
        skjerm.keyword()->setText(QStringLiteral("hansen"));
        skjerm.Button1Click();
        skjerm.keyword()->setText(QStringLiteral("finnes ikke"));
        skjerm.Button1Click();
        QCOMPARE(skjerm.OrdreListe()->topLevelItemCount(), 0);
        QVERIFY(!skjerm.Button2()->isEnabled());
        QVERIFY(skjerm.Button1()->isDefault());
        QCOMPARE(skjerm.keyword()->selectedText(), QStringLiteral("finnes ikke"));
        skjerm.Button2Click();
        QCOMPARE(skjerm.result(), int(QDialog::Rejected));
        QVERIFY(!skjerm.valg().has_value());
    }
};

QTEST_MAIN(TestDokumentsok)
#include "tst_dokumentsok.moc"
