#include "platform/fildialog.h"
#include "platform/skriverdialog.h"

#include <QPrinter>
#include <QtTest>

#include <stdexcept>

class TestFildialog : public QObject
{
    Q_OBJECT

private slots:
    void endelsenLeggesTil_data();
    void endelsenLeggesTil();
    void dialogenHuskesOgAvbrytGirIngenting();
    void uskriptetDialogKaster();
    void skriverdialogenFarSkriveren();
};

void TestFildialog::endelsenLeggesTil_data()
{
    QTest::addColumn<QString>("valgt");
    QTest::addColumn<QString>("fil");
    QTest::newRow("uten endelse") << "/tmp/rapport" << "/tmp/rapport.pdf";
    QTest::newRow("med endelse") << "/tmp/rapport.pdf" << "/tmp/rapport.pdf";
    QTest::newRow("store bokstaver") << "/tmp/rapport.PDF" << "/tmp/rapport.PDF";
    QTest::newRow("annen endelse") << "/tmp/rapport.txt" << "/tmp/rapport.txt.pdf";
    QTest::newRow("punktum i mappen") << "/tmp/mappe.pdf/rapport" << "/tmp/mappe.pdf/rapport.pdf";
}

void TestFildialog::endelsenLeggesTil()
{
    QFETCH(QString, valgt);
    QFETCH(QString, fil);
    Fildialog::SkriptetFil skript;
    skript.svar(valgt);
    QCOMPARE(Fildialog::lagreFil(nullptr, QStringLiteral("Lagre PDF fil"), QStringLiteral("PDF fil (*.pdf)"), QString(),
                                 QStringLiteral("pdf")),
             std::optional<QString>(fil));
}

void TestFildialog::dialogenHuskesOgAvbrytGirIngenting()
{
    Fildialog::SkriptetFil skript;
    skript.svar(std::nullopt);
    QCOMPARE(Fildialog::lagreFil(nullptr, QStringLiteral("T"), QStringLiteral("F (*.f)"), QStringLiteral("forslag.f"),
                                 QStringLiteral("f")),
             std::optional<QString>());
    QCOMPARE(skript.lagringer().size(), 1);
    const Fildialog::Lagring l = skript.lagringer().first();
    QCOMPARE(l.tittel, QStringLiteral("T"));
    QCOMPARE(l.filter, QStringLiteral("F (*.f)"));
    QCOMPARE(l.forslag, QStringLiteral("forslag.f"));
    QCOMPARE(l.endelse, QStringLiteral("f"));
    QCOMPARE(skript.ubrukteSvar(), 0);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Fildialog::SkriptetFil{});
}

void TestFildialog::uskriptetDialogKaster()
{
    Fildialog::SkriptetFil skript;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Fildialog::lagreFil(nullptr, QStringLiteral("T"), QString(), QString(), QString()));
    Skriverdialog::SkriptetSkriver skrivere;
    QPrinter skriver;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Skriverdialog::velgSkriver(nullptr, skriver, QStringLiteral("Skriv ut")));
}

void TestFildialog::skriverdialogenFarSkriveren()
{
    Skriverdialog::SkriptetSkriver skript;
    QPrinter skriver;
    skript.svar([](QPrinter& p) {
        p.setCopyCount(4);
        return true;
    });
    skript.svar([](QPrinter&) { return false; });
    QVERIFY(Skriverdialog::velgSkriver(nullptr, skriver, QStringLiteral("Skriveroppsett")));
    QCOMPARE(skriver.copyCount(), 4);
    QVERIFY(!Skriverdialog::velgSkriver(nullptr, skriver, QStringLiteral("Skriv ut")));
    QCOMPARE(skript.titler(), (QList<QString>{QStringLiteral("Skriveroppsett"), QStringLiteral("Skriv ut")}));
}

QTEST_MAIN(TestFildialog)
#include "tst_fildialog.moc"
