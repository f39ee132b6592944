#include "platform/rapportskrift.h"

#include <QFontDatabase>
#include <QtTest>

// The forms are drawn in Arial and Times New Roman. Their stand-ins must be the metric-compatible
// Liberation fonts: any other fallback (DejaVu Sans is 20 % wider) shifts every column.
class TestRapportskrift : public QObject
{
    Q_OBJECT

private slots:
    void familienErstattes_data();
    void familienErstattes();
    void standInnFontenErInstallert_data();
    void standInnFontenErInstallert();
    void breddeneErArialsOgTimesSine_data();
    void breddeneErArialsOgTimesSine();
    void navnIDumpen_data();
    void navnIDumpen();
};

void TestRapportskrift::familienErstattes_data()
{
    QTest::addColumn<QString>("designet");
    QTest::addColumn<QString>("erstatning");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("arial") << "arial" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Bookman Old Style") << "Bookman Old Style" << "Liberation Serif";
    QTest::newRow("annen") << "Courier New" << "Courier New";
}

void TestRapportskrift::familienErstattes()
{
    QFETCH(QString, designet);
    QFETCH(QString, erstatning);
    QCOMPARE(Rapportskrift::erstatning(designet), erstatning);
    QCOMPARE(Rapportskrift::qfont(Skrift{designet, 10}).family(), erstatning);
}

void TestRapportskrift::standInnFontenErInstallert_data()
{
    QTest::addColumn<Skrift>("skrift");
    QTest::addColumn<QString>("familie");
    QTest::newRow("Arial 10") << Skrift{QStringLiteral("Arial"), 10} << "Liberation Sans";
    QTest::newRow("Arial 14 fet") << Skrift{QStringLiteral("Arial"), 14, true} << "Liberation Sans";
    QTest::newRow("Arial 9 kursiv") << Skrift{QStringLiteral("Arial"), 9, false, true} << "Liberation Sans";
    QTest::newRow("Times New Roman 8 fet understreket")
        << Skrift{QStringLiteral("Times New Roman"), 8, true, false, true} << "Liberation Serif";
    QTest::newRow("Times New Roman 10") << Skrift{QStringLiteral("Times New Roman"), 10} << "Liberation Serif";
}

void TestRapportskrift::standInnFontenErInstallert()
{
    QFETCH(Skrift, skrift);
    QFETCH(QString, familie);
    const QString faktisk = Rapportskrift::faktiskFamilie(skrift);
    QVERIFY2(faktisk == familie,
             qPrintable(QStringLiteral("%1 blir %2, ikke %3: installer fonts-liberation2 "
                                       "(scripts/install-deps.sh), ellers måles og skrives alle tekster feil")
                            .arg(skrift.navn(), faktisk, familie)));
    QVERIFY(QFontDatabase::hasFamily(familie));
}

void TestRapportskrift::breddeneErArialsOgTimesSine_data()
{
    QTest::addColumn<Skrift>("skrift");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<qreal>("enheterPerTegn");
    // Advance widths of Arial and Times New Roman in units of 1/2048 em, which their
    // Liberation stand-ins share.
    QTest::newRow("Arial sifre") << Skrift{QStringLiteral("Arial"), 10} << "0123456789" << 1139.0;
    QTest::newRow("Arial fet sifre") << Skrift{QStringLiteral("Arial"), 14, true} << "0000000000" << 1139.0;
    QTest::newRow("Arial store W") << Skrift{QStringLiteral("Arial"), 10} << "WWWWWWWWWW" << 1933.0;
    QTest::newRow("Times sifre") << Skrift{QStringLiteral("Times New Roman"), 8} << "0123456789" << 1024.0;
}

void TestRapportskrift::breddeneErArialsOgTimesSine()
{
    QFETCH(Skrift, skrift);
    QFETCH(QString, tekst);
    QFETCH(qreal, enheterPerTegn);
    Rapportskrift::Tekstmaler maler;
    const qreal forventet = tekst.size() * enheterPerTegn / 2048 * skrift.punkt * 25.4 / 72;
    const qreal faktisk = maler.breddeMm(skrift, tekst);
    QVERIFY2(qAbs(faktisk - forventet) < 0.01,
             qPrintable(QStringLiteral("%1 mm, ventet %2 mm").arg(faktisk).arg(forventet)));
    // Asked again, the cached metrics give the same.
    QCOMPARE(maler.breddeMm(skrift, tekst), faktisk);
}

void TestRapportskrift::navnIDumpen_data()
{
    QTest::addColumn<Skrift>("skrift");
    QTest::addColumn<QString>("navn");
    QTest::newRow("vanlig") << Skrift{QStringLiteral("Arial"), 10} << "Arial 10";
    QTest::newRow("alt") << Skrift{QStringLiteral("Times New Roman"), 8.5, true, true, true}
                         << "Times New Roman 8.5 fet kursiv understreket";
}

void TestRapportskrift::navnIDumpen()
{
    QFETCH(Skrift, skrift);
    QFETCH(QString, navn);
    QCOMPARE(skrift.navn(), navn);
}

QTEST_MAIN(TestRapportskrift)
#include "tst_rapportskrift.moc"
