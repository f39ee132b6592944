#include "printing/forhandsvisningsregler.h"

#include <QtTest>

using namespace Forhandsvisningsregler;

class TestForhandsvisningsregler : public QObject
{
    Q_OBJECT

private slots:
    void zoom_data();
    void zoom();
    void sidestatus_data();
    void sidestatus();
    void valgtSide_data();
    void valgtSide();
};

void TestForhandsvisningsregler::zoom_data()
{
    QTest::addColumn<int>("fra");
    QTest::addColumn<int>("inn");
    QTest::addColumn<int>("ut");
    QTest::newRow("100") << 100 << 120 << 80;
    QTest::newRow("40") << 40 << 60 << 30;
    QTest::newRow("30") << 30 << 50 << 30;
    QTest::newRow("490") << 490 << 500 << 470;
    QTest::newRow("500") << 500 << 500 << 480;
    // A fitted zoom can lie outside the steps.
    QTest::newRow("tilpasset 17") << 17 << 37 << 30;
    QTest::newRow("tilpasset 611") << 611 << 500 << 500;
}

void TestForhandsvisningsregler::zoom()
{
    QFETCH(int, fra);
    QFETCH(int, inn);
    QFETCH(int, ut);
    QCOMPARE(zoomInn(fra), inn);
    QCOMPARE(zoomUt(fra), ut);
}

void TestForhandsvisningsregler::sidestatus_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("antall");
    QTest::addColumn<QString>("tekst");
    QTest::newRow("1 av 3") << 1 << 3 << "Side 1  av 3";
    QTest::newRow("12 av 120") << 12 << 120 << "Side 12  av 120";
    QTest::newRow("ingen sider") << 1 << 0 << "Side 1  av 1";
}

void TestForhandsvisningsregler::sidestatus()
{
    QFETCH(int, side);
    QFETCH(int, antall);
    QFETCH(QString, tekst);
    QCOMPARE(Forhandsvisningsregler::sidestatus(side, antall), tekst);
}

void TestForhandsvisningsregler::valgtSide_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("side");
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("over antallet") << "9" << 1;
    QTest::newRow("bokstaver") << "abc" << 1;
    QTest::newRow("2x") << "2x" << 2;
    QTest::newRow("tom") << "" << 1;
    QTest::newRow("blanke foran") << "   3" << 3;
    QTest::newRow("blank etter") << "3 " << 3;
    QTest::newRow("blank midt i") << "1 2" << 1;
    QTest::newRow("desimal") << "2,9" << 2;
    QTest::newRow("minus") << "-2" << 1;
    QTest::newRow("pluss") << "+2" << 1;
    QTest::newRow("nuller foran") << "0003" << 3;
    QTest::newRow("svært stort") << "99999999999999999999999" << 1;
    QTest::newRow("siste") << "5" << 5;
}

void TestForhandsvisningsregler::valgtSide()
{
    QFETCH(QString, tekst);
    QFETCH(int, side);
    QCOMPARE(Forhandsvisningsregler::valgtSide(tekst, 5), side);
}

QTEST_MAIN(TestForhandsvisningsregler)
#include "tst_forhandsvisningsregler.moc"
