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
    void passerSomDenMalteBredden_data();
    void passerSomDenMalteBredden();
};

void TestRapportskrift::familienErstattes_data()
{
    QTest::addColumn<QString>("designet");
    QTest::addColumn<QString>("erstatning");
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    // Matching ignores case: lowercase arial still becomes Liberation Sans.
    QTest::newRow("arial") << "arial" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Bookman Old Style") << "Bookman Old Style" << "Liberation Serif";
    // A family outside the mapping is left as it is.
    QTest::newRow("annen") << "Courier New" << "Courier New";
}

void TestRapportskrift::familienErstattes()
{
    QFETCH(QString, designet);
    QFETCH(QString, erstatning);
    QCOMPARE(Rapportskrift::erstatning(designet), erstatning);
    // The QFont built for drawing must carry the same family that erstatning returns.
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
    // faktiskFamilie is the family the system really resolved for the font, so a missing package
    // shows up here rather than as shifted columns.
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
    Rapportskrift::Skriftmetrikk metrikk;
    // Characters times units per character over 2048 gives ems, times points gives points, and
    // times 25.4 / 72 gives mm: ten Arial digits at 10 pt are 10 × 1139 / 2048 × 10 × 25.4 / 72 ≈
    // 19.62 mm, and ten Times digits at 8 pt are about 14.11 mm.
    const qreal forventet = tekst.size() * enheterPerTegn / 2048 * skrift.punkt * 25.4 / 72;
    const qreal faktisk = metrikk.breddeMm(skrift, tekst);
    QVERIFY2(qAbs(faktisk - forventet) < 0.01,
             qPrintable(QStringLiteral("%1 mm, ventet %2 mm").arg(faktisk).arg(forventet)));
    // Asked again, the cached metrics give the same.
    QCOMPARE(metrikk.breddeMm(skrift, tekst), faktisk);
}

void TestRapportskrift::navnIDumpen_data()
{
    QTest::addColumn<Skrift>("skrift");
    QTest::addColumn<QString>("navn");
    QTest::newRow("vanlig") << Skrift{QStringLiteral("Arial"), 10} << "Arial 10";
    // A fractional size is written as 8.5, and each style flag adds its word in the order fet,
    // kursiv, understreket.
    QTest::newRow("alt") << Skrift{QStringLiteral("Times New Roman"), 8.5, true, true, true}
                         << "Times New Roman 8.5 fet kursiv understreket";
}

void TestRapportskrift::navnIDumpen()
{
    QFETCH(Skrift, skrift);
    QFETCH(QString, navn);
    QCOMPARE(skrift.navn(), navn);
}

void TestRapportskrift::passerSomDenMalteBredden_data()
{
    QTest::addColumn<Skrift>("skrift");
    QTest::addColumn<QString>("tekst");
    const Skrift t8{QStringLiteral("Times New Roman"), 8};
    const Skrift a14{QStringLiteral("Arial"), 14, true};
    // The rows mix digits and punctuation, Norwegian letters, kerning pairs, characters beyond
    // Latin-1, a tab and an empty text.
    QTest::newRow("beløp") << t8 << "1.234.567,89";
    QTest::newRow("dato") << t8 << "31.12.2024";
    QTest::newRow("norsk navn") << t8 << "10002 - Øvre Bryggeri på Ås";
    QTest::newRow("kerning") << a14 << "AVAVAVAV To Ty Wa";
    QTest::newRow("utenfor latin-1") << a14 << "Ωmega – ≠ €";
    QTest::newRow("tabulator") << t8 << "a\tb";
    QTest::newRow("tom") << a14 << "";
}

// A text fits a box exactly when its measured width does, whether the quick sum of its glyphs
// settles it or the text has to be shaped.
void TestRapportskrift::passerSomDenMalteBredden()
{
    QFETCH(Skrift, skrift);
    QFETCH(QString, tekst);
    Rapportskrift::Skriftmetrikk metrikk;
    const qreal bredde = metrikk.breddeMm(skrift, tekst);
    // Boxes just under, at and just over the measured width, then well over it: for a 20 mm text
    // they are 19.99, 20, 20.01, 21, 31 and 1000 mm.
    for (const qreal boks : {bredde - 0.01, bredde, bredde + 0.01, bredde * 1.05, bredde * 1.5 + 1, 1000.0}) {
        // Boxes of zero or less, such as bredde - 0.01 when the text measures 0, are not asked
        // about.
        if (boks <= 0)
            continue;
        // passer must say yes exactly when the width is at most the box, so a box equal to the
        // width still fits.
        QVERIFY2(metrikk.passer(skrift, tekst, boks) == (bredde <= boks),
                 qPrintable(QStringLiteral("boks %1 mm, tekst %2 mm").arg(boks).arg(bredde)));
    }
}

QTEST_MAIN(TestRapportskrift)
#include "tst_rapportskrift.moc"
