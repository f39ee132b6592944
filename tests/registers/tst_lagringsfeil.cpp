/*
 * Checks that a write refused by a read-only data connection keeps what was typed in the dialog,
 * for new and edited customers and products alike. The register first gets one customer and one
 * product. The tables are then closed, the connection is set read-only and the tables are
 * reopened. The shared fyll callback types a name and presses OK; when the dialog is shown the
 * second time, it checks the name survived, makes the connection writable the same way and presses
 * OK again. The row counts then show one added row only for the new-record case of each table.
 */
#include "platform/meldinger.h"
#include "registers/kundekommandoer.h"
#include "registers/kunderegister.h"
#include "registers/kundeskjerm.h"
#include "registers/varekommandoer.h"
#include "registers/vareregister.h"
#include "registers/vareskjerm.h"
#include "registerfixtur.h"

#include <QLineEdit>
#include <QtTest>

using Meldinger::SkriptetSvar;
using Meldinger::Svar;

// A customer or product dialog whose record cannot be written (the folder is read-only) comes
// back with what was typed, after the message; once the write can go through, OK stores it.
class TestLagringsfeil : public QObject {
    Q_OBJECT

private slots:
    void dialogenKommerTilbakeMedDetSomBleSkrevet_data()
    {
        QTest::addColumn<QString>("hva");
        QTest::newRow("ny kunde") << "ny kunde";
        QTest::newRow("endret kunde") << "endret kunde";
        QTest::newRow("ny vare") << "ny vare";
        QTest::newRow("endret vare") << "endret vare";
    }

    void dialogenKommerTilbakeMedDetSomBleSkrevet()
    {
        QFETCH(QString, hva);
        Registerfixtur f;
        f.kunde(10001, QStringLiteral("Gammel"));
        // Product 1 is the record that the edit case opens.
        f.data.db().kjorSkript(QStringLiteral("insert into varedata (Vareid, Varenr, Varenavn) values (1, 'A1', 'Gammel')"));
        // The layer's own switch: the connection opened read-only, so every write really fails,
        // also for root, who could write a folder without write permission.
        f.data.CloseTables();
        // Tables are closed before the switch and reopened after it, here and when writing is
        // turned back on.
        f.data.db().settBareLesing(true);
        f.data.OpenTables();

        SkriptetSvar svar;
        // One Ok is queued for the single read-only message.
        svar.svar(Svar::Ok);
        int visninger = 0;
        const auto fyll = [&](QDialog& d, QLineEdit* navn, const std::function<void()>& ok) {
            ++visninger;
            // On the first showing the callback types the name that the failed write must carry
            // back. On the second, that text must still be in the box.
            if (visninger == 1) {
                navn->setText(QStringLiteral("Skrevet inn"));
            } else {
                [&] { QCOMPARE(navn->text(), QStringLiteral("Skrevet inn")); }();
                f.data.CloseTables();
                f.data.db().settBareLesing(false);
                f.data.OpenTables();
            }
            ok();
            return d.result();
        };
        const auto kunde = [&](QDialog& d) {
            auto& k = dynamic_cast<TKundeskjerm&>(d);
            // Customer and product dialogs differ only in their name box and OK button, which are
            // passed to fyll.
            return fyll(d, k.navn, [&k] { k.Button1Click(); });
        };
        const auto vare = [&](QDialog& d) {
            auto& v = dynamic_cast<TVareSkjerm&>(d);
            return fyll(d, v.Varenavn, [&v] { v.Button1Click(); });
        };
        std::optional<int> resultat;
        if (hva == QLatin1String("ny kunde"))
            resultat = Kundekommandoer::ny(nullptr, f.data, kunde);
        else if (hva == QLatin1String("endret kunde"))
            resultat = Kundekommandoer::rediger(nullptr, f.data, 10001, kunde);
        else if (hva == QLatin1String("ny vare"))
            resultat = Varekommandoer::ny(nullptr, f.data, vare);
        else
            resultat = Varekommandoer::rediger(nullptr, f.data, 1, vare);

        // Two showings mean the failed OK brought the dialog back once and the second OK went
        // through. No unused answers means the queued Ok was taken by the message.
        QCOMPARE(visninger, 2);
        QCOMPARE(svar.ubrukteSvar(), 0);
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(svar.meldinger().first().tittel, QStringLiteral("Feil"));
        QCOMPARE(svar.meldinger().first().tekst, QStringLiteral("Datakatalogen er skrivebeskyttet: endringen ble ikke lagret."));
        QVERIFY(resultat.has_value());
        // The stored name is the typed one, read back under the number the command returned.
        if (hva.endsWith(QLatin1String("kunde")))
            QCOMPARE(LesKunde(f.data, *resultat)->navn, QStringLiteral("Skrevet inn"));
        else
            QCOMPARE(LesVare(f.data, *resultat)->varenavn, QStringLiteral("Skrevet inn"));
        // The counts include the record inserted beforehand. They are 2 only for the new-record
        // case of that table and 1 otherwise, so the failed write added no extra row.
        QCOMPARE(f.tall(QStringLiteral("select count(*) as n from adresser")), hva == QLatin1String("ny kunde") ? 2 : 1);
        QCOMPARE(f.tall(QStringLiteral("select count(*) as n from varedata")), hva == QLatin1String("ny vare") ? 2 : 1);
    }
};

QTEST_MAIN(TestLagringsfeil)
#include "tst_lagringsfeil.moc"
