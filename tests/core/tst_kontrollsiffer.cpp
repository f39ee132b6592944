#include "core/kontrollsiffer.h"

#include <QtTest>

// Account and organisation numbers with their MOD11 check digit.
class TestKontrollsiffer : public QObject {
    Q_OBJECT

private slots:
    void kontonummer_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        QTest::newRow("med punktum") << "1503.12.34562" << true;
        QTest::newRow("med blanke") << "1503 12 34562" << true;
        QTest::newRow("bare sifre") << "15031234562" << true;
        QTest::newRow("blanke rundt") << " 8601.11.17947 " << true;
        QTest::newRow("rest 0 gir kontrollsiffer 0") << "1000.00.00030" << true;
        QTest::newRow("feil kontrollsiffer") << "1503.12.34567" << false;
        QTest::newRow("to sifre byttet") << "1503.12.34652" << false;
        QTest::newRow("rest 1 gis aldri ut") << "1503.12.34040" << false;
        QTest::newRow("ti sifre") << "1503.12.3456" << false;
        QTest::newRow("tolv sifre") << "1503.12.345620" << false;
        QTest::newRow("bindestrek") << "1503-12-34562" << false;
        QTest::newRow("bokstav") << "1503.12.3456O" << false;
        QTest::newRow("tom") << "" << false;
    }
    void kontonummer()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QCOMPARE(GyldigKontonummer(tekst), gyldig);
    }

    void organisasjonsnummer_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        QTest::newRow("bare sifre") << "974760673" << true;
        QTest::newRow("med blanke") << "923 609 016" << true;
        QTest::newRow("med punktum") << "987.654.325" << true;
        QTest::newRow("feil kontrollsiffer") << "987 654 321" << false;
        QTest::newRow("rest 1 gis aldri ut") << "987600080" << false;
        QTest::newRow("åtte sifre") << "97476067" << false;
        QTest::newRow("ti sifre") << "9747606731" << false;
        QTest::newRow("MVA bak") << "974760673MVA" << false;
        QTest::newRow("kontonummer") << "15031234562" << false;
        QTest::newRow("tom") << "" << false;
    }
    void organisasjonsnummer()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QCOMPARE(GyldigOrganisasjonsnummer(tekst), gyldig);
    }

    void sporsmal()
    {
        QCOMPARE(KontonummerSporsmal(QStringLiteral(" 1503.12.34567 ")),
                 QStringLiteral("Kontonummeret 1503.12.34567 har feil kontrollsiffer. Vil du bruke det likevel?"));
        QCOMPARE(OrganisasjonsnummerSporsmal(QStringLiteral("987 654 321")),
                 QStringLiteral("Organisasjonsnummeret 987 654 321 har feil kontrollsiffer. Vil du bruke det likevel?"));
    }
};

QTEST_APPLESS_MAIN(TestKontrollsiffer)
#include "tst_kontrollsiffer.moc"
