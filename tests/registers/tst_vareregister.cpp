/*
 * Tests the product register: how product ids are handed out, how the product dialog normalises
 * and stores its fields, how it derives cost price and profit and removes VAT, when a product may
 * be deleted, and how the search dialog lists matches. Each test builds a fresh Registerfixtur and
 * works on its `data`. The Varekommandoer commands take a callback that gets the dialog in place
 * of a user, fills it, clicks and returns `result()`. The command's return value is then compared.
 * Message boxes are answered in advance through a SkriptetSvar, which also records each message
 * shown.
 */
#include "platform/beloptekst.h"
#include "platform/meldinger.h"
#include "platform/tekstboks.h"
#include "platform/tnumedit.h"
#include "registers/varehentskjerm.h"
#include "registers/varekommandoer.h"
#include "registers/vareregister.h"
#include "registers/vareskjerm.h"
#include "registerfixtur.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Meldinger::Ikon;
using Meldinger::Knapper;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// Whole kroner to a Belop in its smallest units. The expectations below imply four decimals: "0,5"
// is stored as Belop(5000) and kr(2000) as 20 000 000 units.
Belop kr(qint64 kroner)
{
    return Belop(kroner * Belop::skala);
}

// The unit is always "stk." and the VAT code always 1. Only the number, name, sales price and
// inactive flag vary.
Varefelt vare(const QString& varenr, const QString& navn, qint64 utpris = 0, bool inaktiv = false)
{
    Varefelt v;
    v.varenr = varenr;
    v.varenavn = navn;
    v.enhet = QStringLiteral("stk.");
    v.utpris = kr(utpris);
    v.mvakode = 1;
    v.inaktiv = inaktiv;
    return v;
}

// Types into a numeric box and leaves it, as the user does.
void skriv(TNumEdit* boks, const QString& tekst)
{
    // setText alone leaves the typed text unparsed. commit takes it over before editingFinished is
    // emitted, so anything that reacts to the signal sees the new value.
    boks->setText(tekst);
    boks->commit();
    emit boks->editingFinished();
}

// Reads the numbers in column 0 of the top-level rows, in display order, so the search tests also
// check the sort.
QStringList varenumre(const QTreeWidget* liste)
{
    QStringList nr;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        nr << liste->topLevelItem(i)->text(0);
    return nr;
}

} // namespace

// Products: the id rule, the stored forms, the figures of the product dialog, deletion and
// the search.
class TestVareregister : public QObject {
    Q_OBJECT

private slots:
    // The next id is one above the highest id in use, so gaps are not reused. With ids 1, 2 and 3,
    // deleting 2 still gives 4, and deleting 3 then gives 2, because only 1 is left.
    void idRegel()
    {
        Registerfixtur f;
        QCOMPARE(NesteVareid(f.data), 1);
        QCOMPARE(LagreNyVare(f.data, vare(QStringLiteral("A"), QStringLiteral("a"))), 1);
        QCOMPARE(LagreNyVare(f.data, vare(QStringLiteral("B"), QStringLiteral("b"))), 2);
        QCOMPARE(LagreNyVare(f.data, vare(QStringLiteral("C"), QStringLiteral("c"))), 3);
        SlettVare(f.data, 2);
        QCOMPARE(NesteVareid(f.data), 4);
        SlettVare(f.data, 3);
        QCOMPARE(NesteVareid(f.data), 2);
    }

    void nyVareLagresNormalisert()
    {
        Registerfixtur f;
        const auto resultat = Varekommandoer::ny(nullptr, f.data, [](QDialog& d) {
            auto& v = dynamic_cast<TVareSkjerm&>(d);
            // QCOMPARE returns from the enclosing function on failure, and this callback must
            // return an int, so the checks run inside a lambda that is called at once.
            [&] {
                QCOMPARE(v.Enhet->text(), QStringLiteral("stk."));
                QVERIFY(!v.Inaktiv->isChecked());
                QCOMPARE(v.avgiftkode->currentIndex(), 0);
            }();
            v.Varenr->setText(QStringLiteral("  ab-12 æøå "));
            v.Varenavn->setText(QStringLiteral("  Skrue, liten  "));
            v.Enhet->setText(QStringLiteral(" Pk "));
            v.InnPris->setText(QStringLiteral("1.234,56789"));
            v.Kostnader->setText(QStringLiteral("0,5"));
            v.Utpris->setText(QStringLiteral("2000"));
            v.avgiftkode->setCurrentIndex(2);
            v.Inaktiv->setChecked(true);
            v.Button1Click();
            return v.result();
        });
        // The first stored product gets id 1, which the command returns.
        QCOMPARE(resultat, std::optional<int>(1));
        const auto lagret = LesVare(f.data, 1);
        QVERIFY(lagret);
        // The number is trimmed and upper-cased, including æ, ø and å. The name and unit are only
        // trimmed.
        QCOMPARE(lagret->varenr, QStringLiteral("AB-12 ÆØÅ"));
        QCOMPARE(lagret->varenavn, QStringLiteral("Skrue, liten"));
        QCOMPARE(lagret->enhet, QStringLiteral("Pk"));
        // 1234.56789 kroner gives 12 345 678.9 units, rounded to 12 345 679.
        QCOMPARE(lagret->innpris, Belop(12345679));
        QCOMPARE(lagret->kostnader, Belop(5000));
        QCOMPARE(lagret->utpris, kr(2000));
        // Combo index 2 is stored as VAT code 12. In the edit test, code 11 shows as index 1.
        QCOMPARE(lagret->mvakode, 12);
        QVERIFY(lagret->inaktiv);
    }

    // A duplicate number, once upper-cased, and an empty name are both accepted: the product is
    // saved as id 2.
    void tomVareGodtas()
    {
        Registerfixtur f;
        LagreNyVare(f.data, vare(QStringLiteral("X1"), QStringLiteral("Finnes")));
        const auto resultat = Varekommandoer::ny(nullptr, f.data, [](QDialog& d) {
            auto& v = dynamic_cast<TVareSkjerm&>(d);
            v.Varenr->setText(QStringLiteral("x1"));
            v.Button1Click();
            return v.result();
        });
        QCOMPARE(resultat, std::optional<int>(2));
        QCOMPARE(LesVare(f.data, 2)->varenr, QStringLiteral("X1"));
        QCOMPARE(LesVare(f.data, 2)->varenavn, QString());
    }

    void kostprisOgFortjeneste_data()
    {
        QTest::addColumn<QString>("innpris");
        QTest::addColumn<QString>("kostnader");
        QTest::addColumn<QString>("utpris");
        QTest::addColumn<double>("kostpris");
        QTest::addColumn<double>("fortjeneste");
        // Cost price is purchase price plus costs, and profit is sales price minus cost price: 100
        // + 20 = 120, and 150 − 120 = 30. A sales price below cost gives a negative profit.
        QTest::newRow("100+20, 150") << "100" << "20" << "150" << 120.0 << 30.0;
        QTest::newRow("under kostpris") << "100" << "20" << "100" << 120.0 << -20.0;
        QTest::newRow("desimaler") << "0,1" << "0,2" << "0,3" << 0.3 << 0.0;
        // Empty boxes count as zero.
        QTest::newRow("tomt") << "" << "" << "" << 0.0 << 0.0;
    }

    void kostprisOgFortjeneste()
    {
        QFETCH(QString, innpris);
        QFETCH(QString, kostnader);
        QFETCH(QString, utpris);
        QFETCH(double, kostpris);
        QFETCH(double, fortjeneste);
        // An empty Tilstand is enough because no VAT code list or database is needed for the
        // derived fields.
        const Tilstand ingen;
        TVareSkjerm v(ingen);
        skriv(v.InnPris, innpris);
        skriv(v.Kostnader, kostnader);
        skriv(v.Utpris, utpris);
        QCOMPARE(v.Kostpris->value(), kostpris);
        QCOMPARE(v.Fortjeneste->value(), fortjeneste);
    }

    // Prices are taken from what was typed, digit for digit: five decimals are rounded once,
    // an exact tie to the even count.
    void priserTasOverEksakt()
    {
        const Tilstand ingen;
        TVareSkjerm v(ingen);
        skriv(v.InnPris, QStringLiteral("0,00015"));
        skriv(v.Kostnader, QStringLiteral("0,00025"));
        skriv(v.Utpris, QStringLiteral("123.456.789,12345"));
        const Varefelt f = v.felt();
        // 0.00015 kroner is 1.5 units and rounds to 2. 0.00025 is 2.5 units and also rounds to 2,
        // the even neighbour.
        QCOMPARE(f.innpris, Belop(2));
        QCOMPARE(f.kostnader, Belop(2));
        // 123 456 789.12345 kroner is 1 234 567 891 234.5 units, and the tie goes down to the even
        // 1 234 567 891 234.
        QCOMPARE(f.utpris, Belop(1'234'567'891'234));
        // Profit is this sales price minus a cost price of 2 + 2 = 4 units.
        QCOMPARE(v.Fortjeneste->valueText(), QStringLiteral("123456789,123"));
    }

    // Opening a stored product fills the derived fields at once, without anything being typed, and
    // shows cost price with two decimals.
    void apnetVareViserKostprisOgFortjenesteStraks()
    {
        Registerfixtur f;
        Varefelt v = vare(QStringLiteral("K1"), QStringLiteral("Kabel"), 150);
        v.innpris = kr(100);
        v.kostnader = kr(20);
        v.mvakode = 11;
        LagreNyVare(f.data, v);
        const auto resultat = Varekommandoer::rediger(nullptr, f.data, 1, [](QDialog& d) {
            auto& s = dynamic_cast<TVareSkjerm&>(d);
            [&] {
                QCOMPARE(s.Kostpris->value(), 120.0);
                QCOMPARE(s.Fortjeneste->value(), 30.0);
                QCOMPARE(s.Kostpris->text(), QStringLiteral("120,00"));
                QCOMPARE(s.avgiftkode->currentIndex(), 1);
                QCOMPARE(s.Varenr->text(), QStringLiteral("K1"));
            }();
            s.Varenavn->setText(QStringLiteral("Kabel, lang"));
            s.Button1Click();
            return s.result();
        });
        QCOMPARE(resultat, std::optional<int>(1));
        QCOMPARE(LesVare(f.data, 1)->varenavn, QStringLiteral("Kabel, lang"));
        // Saving after an edit of the name leaves the stored VAT code unchanged.
        QCOMPARE(LesVare(f.data, 1)->mvakode, 11);
    }

    // A code missing from the state's VAT code list selects entry 0, even when another entry was
    // selected before fyll.
    void ukjentMvakodeVelgerForste()
    {
        Registerfixtur f;
        Varefelt v = vare(QStringLiteral("K1"), QStringLiteral("Kabel"));
        v.mvakode = 99;
        TVareSkjerm s(f.data.tilstand());
        s.avgiftkode->setCurrentIndex(2);
        s.fyll(v);
        QCOMPARE(s.avgiftkode->currentIndex(), 0);
        QCOMPARE(s.avgiftkode->count(), 3);
        QCOMPARE(s.avgiftkode->itemText(0), f.data.tilstand().Mvakodeliste[0].beskrivelse);
    }

    void trekkFraMva_data()
    {
        QTest::addColumn<int>("kode");
        QTest::addColumn<QString>("utpris");
        QTest::addColumn<QList<double>>("etterHverGang");
        // Each trigger divides the sales price by one plus the rate of the selected code: 125 /
        // 1.25 = 100, then 100 / 1.25 = 80.
        QTest::newRow("25 %") << 0 << "125" << QList<double>{ 100.0, 80.0 };
        // At index 2, 100 / 1.12 = 89.2857, then 89.2857 / 1.12 = 79.7194. Each result is a value
        // in Belop units.
        QTest::newRow("12 %, avrundes") << 2 << "100" << QList<double>{ 89.2857, 79.7194 };
        QTest::newRow("0") << 0 << "0" << QList<double>{ 0.0 };
    }

    void trekkFraMva()
    {
        QFETCH(int, kode);
        QFETCH(QString, utpris);
        QFETCH(QList<double>, etterHverGang);
        Registerfixtur f;
        TVareSkjerm v(f.data.tilstand());
        v.avgiftkode->setCurrentIndex(kode);
        // Typed, not yet taken over: the command takes it over first.
        v.Utpris->setText(utpris);
        for (double forventet : etterHverGang) {
            v.rekkframva1->trigger();
            // Both sides go through Belop, so the doubles are compared at Belop precision rather
            // than bit for bit.
            QCOMPARE(Belop::fraDouble(v.Utpris->value()), Belop::fraDouble(forventet));
        }
    }

    void trekkFraMvaKnappen()
    {
        Registerfixtur f;
        TVareSkjerm v(f.data.tilstand());
        QCOMPARE(v.AdvGlowButton1->toolTip(), QStringLiteral("Trekke fra moms"));
        // The button's popup menu holds this single action.
        QCOMPARE(v.PopupMenu1->actions().size(), 1);
        QCOMPARE(v.rekkframva1->text(), QStringLiteral("Trekk fra mva"));
    }

    void dialogensKontroller()
    {
        Registerfixtur f;
        TVareSkjerm v(f.data.tilstand());
        QCOMPARE(v.windowTitle(), QStringLiteral("Vare"));
        QCOMPARE(Tekstboks::grense(v.Varenr), 16);
        QCOMPARE(Tekstboks::grense(v.Varenavn), 40);
        QCOMPARE(Tekstboks::grense(v.Enhet), 6);
        QVERIFY(v.Button1->isDefault());
        QVERIFY(v.Kostpris->isNumReadOnly());
        QVERIFY(v.Fortjeneste->isNumReadOnly());
        QCOMPARE(v.Kostpris->palette().color(QPalette::Base), QColor(218, 234, 253));
        const QList<QWidget*> rekkefolge{ v.Varenr, v.Varenavn, v.Enhet, v.Inaktiv, v.InnPris, v.Kostnader,
                                          v.Utpris, v.avgiftkode, v.Button3, v.Button1 };
        // From each widget in the list, the walk follows the focus chain past widgets that take no
        // Tab focus, such as labels. The next tab stop must be the next widget listed, so the
        // Cancel button comes before OK.
        for (int i = 0; i + 1 < rekkefolge.size(); ++i) {
            QWidget* neste = rekkefolge[i]->nextInFocusChain();
            while (!(neste->focusPolicy() & Qt::TabFocus))
                neste = neste->nextInFocusChain();
            QCOMPARE(neste, rekkefolge[i + 1]);
        }
        skriv(v.InnPris, QStringLiteral("1234,5"));
        // Committing reformats the text with a thousands separator and two decimals.
        QCOMPARE(v.InnPris->text(), QStringLiteral("1.234,50"));
        QStringList utprisEtiketter;
        for (const QLabel* etikett : v.findChildren<QLabel*>())
            if (etikett->buddy() == v.Utpris)
                utprisEtiketter << etikett->text();
        // Exactly one label is the buddy of the sales price box.
        QCOMPARE(utprisEtiketter, QStringList{ QStringLiteral("Utsalgspris eks. mva:") });
    }

    void slett_data()
    {
        QTest::addColumn<QVariant>("fakturanr"); // invalid: no line uses the product
        QTest::addColumn<Svar>("svaret");
        QTest::addColumn<bool>("slettet");
        // A valid but null int puts the product on an order with no invoice number. In the next
        // row, 12 puts it on an order invoiced as 12.
        QTest::newRow("linje i ordre") << QVariant(QMetaType(QMetaType::Int)) << Svar::Ja << false;
        QTest::newRow("linje i faktura") << QVariant(12) << Svar::Ja << false;
        QTest::newRow("ubrukt, ja") << QVariant() << Svar::Ja << true;
        QTest::newRow("ubrukt, nei") << QVariant() << Svar::Nei << false;
    }

    void slett()
    {
        QFETCH(QVariant, fakturanr);
        QFETCH(Svar, svaret);
        QFETCH(bool, slettet);
        Registerfixtur f;
        LagreNyVare(f.data, vare(QStringLiteral("A"), QStringLiteral("Annen")));
        LagreNyVare(f.data, vare(QStringLiteral("B"), QStringLiteral("Varen")));
        // Product 1 is always on an order line, so the check must look only at product 2's own
        // lines, and product 1 must survive every case.
        f.ordre(1, 10001);
        f.linje(1, 1);
        const bool brukt = fakturanr.isValid();
        if (brukt) {
            // A null fakturanr is passed on as an invalid QVariant, so the order has no invoice.
            f.ordre(2, 10001, fakturanr.isNull() ? QVariant() : fakturanr);
            f.linje(2, 2);
        }
        SkriptetSvar svar;
        // A product in use gets only an OK warning, so the script answers Ok. Otherwise the row's
        // yes or no decides.
        svar.svar(brukt ? Svar::Ok : svaret);
        const auto resultat = Varekommandoer::slett(nullptr, f.data, 2);
        // The command returns 0 when it deletes and nullopt when it refuses or the user says no.
        QCOMPARE(resultat, slettet ? std::optional<int>(0) : std::nullopt);
        QCOMPARE(LesVare(f.data, 2).has_value(), !slettet);
        QVERIFY(LesVare(f.data, 1));
        // Exactly one message is shown, either the warning or the question.
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().first();
        if (brukt) {
            QCOMPARE(m.tittel, QStringLiteral("Slette produkt"));
            QCOMPARE(m.tekst, QStringLiteral("Kan ikke slette denne varen. Den er benyttet enten i en ordre eller i en faktura.\r"
                                             "Du kan inaktivere produktet ved å krysse av for \"inaktiv\" i produktets dialogboks."));
            QCOMPARE(m.ikon, Ikon::Advarsel);
            QCOMPARE(m.knapper, Knapper::Ok);
        } else {
            QCOMPARE(m.tittel, QStringLiteral("Slette vare"));
            QCOMPARE(m.tekst, QStringLiteral("Er du sikker på at du vil slette denne varen?"));
            QCOMPARE(m.ikon, Ikon::Sporsmal);
            QCOMPARE(m.knapper, Knapper::JaNei);
            QCOMPARE(m.standard, Svar::Nei);
        }
    }

    void sok_data()
    {
        QTest::addColumn<QString>("sokeord");
        QTest::addColumn<QStringList>("forventet");
        // The empty search lists every product, inactive ones included, sorted by name in
        // Norwegian order: Gammel vare, Mutter, Skrue, Ørken, Åre.
        QTest::newRow("tomt gir alle i navneorden") << QString()
            << QStringList{ "S-1", "B2", "A1", "Ø-9", "O'1" };
        QTest::newRow("varenr i små bokstaver") << QStringLiteral("b2") << QStringList{ "B2" };
        QTest::newRow("del av navn") << QStringLiteral("SKRU") << QStringList{ "A1" };
        QTest::newRow("inaktiv finnes") << QStringLiteral("gammel") << QStringList{ "S-1" };
        QTest::newRow("apostrof") << QStringLiteral("o'") << QStringList{ "O'1" };
        // No number or name holds a percent sign, yet all five match, and "_-" finds each product
        // with a character before a hyphen. Both act as wildcards.
        QTest::newRow("prosent") << QStringLiteral("%") << QStringList{ "S-1", "B2", "A1", "Ø-9", "O'1" };
        QTest::newRow("understrek") << QStringLiteral("_-") << QStringList{ "S-1", "Ø-9" };
        // Matching ignores case beyond ASCII, so "ø" finds "Ø-9".
        QTest::newRow("liten ø") << QStringLiteral("ø") << QStringList{ "Ø-9" };
        QTest::newRow("ingen") << QStringLiteral("ingenting") << QStringList{};
    }

    void sok()
    {
        QFETCH(QString, sokeord);
        QFETCH(QStringList, forventet);
        Registerfixtur f;
        LagreNyVare(f.data, vare(QStringLiteral("A1"), QStringLiteral("Skrue"), 5));
        LagreNyVare(f.data, vare(QStringLiteral("B2"), QStringLiteral("Mutter"), 123456));
        LagreNyVare(f.data, vare(QStringLiteral("S-1"), QStringLiteral("Gammel vare"), 1, true));
        LagreNyVare(f.data, vare(QStringLiteral("Ø-9"), QStringLiteral("Ørken"), 2));
        LagreNyVare(f.data, vare(QStringLiteral("O'1"), QStringLiteral("Åre"), 3));
        TVareHentSkjerm d(f.data);
        // The list stays hidden until a search has found something.
        QVERIFY(d.Vareliste->isHidden());
        d.keyword->setText(sokeord);
        d.Button1Click();
        QCOMPARE(varenumre(d.Vareliste), forventet);
        QCOMPARE(d.Vareliste->isHidden(), forventet.isEmpty());
        // The open button is enabled, and is the default button, only when the search found rows.
        QCOMPARE(d.Button2->isEnabled(), !forventet.isEmpty());
        QCOMPARE(d.Button2->isDefault(), !forventet.isEmpty());
        if (forventet.contains(QStringLiteral("B2"))) {
            const QTreeWidgetItem* rad = d.Vareliste->findItems(QStringLiteral("B2"), Qt::MatchExactly).first();
            QCOMPARE(rad->text(1), QStringLiteral("Mutter"));
            // The price column uses the same two-decimal text as BelopTilTekst.
            QCOMPARE(rad->text(2), BelopTilTekst(kr(123456), 2));
            QCOMPARE(rad->text(2), QStringLiteral("123.456,00"));
        }
    }

    void sokedialogen()
    {
        Registerfixtur f;
        TVareHentSkjerm d(f.data);
        QCOMPARE(d.windowTitle(), QStringLiteral("Hente en vare"));
        QCOMPARE(Tekstboks::grense(d.keyword), 50);
        QCOMPARE(d.Vareliste->columnCount(), 3);
        QCOMPARE(d.Vareliste->columnWidth(1), 240);
        QVERIFY(!d.Button2->isEnabled());
        // With no rows, Button2Click closes the dialog as rejected.
        d.Button2Click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // Two products that share a number are both found and opened, in list order.
    void toVarerMedSammeNummerApnesBegge()
    {
        Registerfixtur f;
        LagreNyVare(f.data, vare(QStringLiteral("X-1"), QStringLiteral("Første")));
        LagreNyVare(f.data, vare(QStringLiteral("X-10"), QStringLiteral("Annen")));
        // This number differs from "X-1" only in case. "X-10" also contains the search text but is
        // not an exact match.
        LagreNyVare(f.data, vare(QStringLiteral("x-1"), QStringLiteral("Tredje")));
        QStringList apnet;
        const auto resultat = Varekommandoer::sok(nullptr, f.data, [&](QDialog& d) {
            // The same callback gets the search dialog first and then each product dialog, so the
            // dialog's type tells them apart.
            if (auto* sok = qobject_cast<TVareHentSkjerm*>(&d)) {
                sok->keyword->setText(QStringLiteral("x-1"));
                sok->Button1Click();
                const auto rader = sok->Vareliste->findItems(QStringLiteral("X-1"), Qt::MatchExactly);
                // QCOMPARE is wrapped in a lambda because the callback must return an int. Both
                // exact matches are listed, so neither hides the other.
                [&] { QCOMPARE(rader.size(), 2); }();
                sok->Vareliste->setCurrentItem(rader.first());
                sok->Button2Click();
                return sok->result();
            }
            auto& v = dynamic_cast<TVareSkjerm&>(d);
            apnet << v.Varenavn->text();
            // Each product dialog is rejected at once, so the opening order is all that is
            // recorded.
            v.reject();
            return v.result();
        });
        QCOMPARE(apnet, (QStringList{ "Første", "Tredje" }));
        QCOMPARE(resultat, std::optional<int>(3));
    }
};

QTEST_MAIN(TestVareregister)
#include "tst_vareregister.moc"
