#include "platform/datoboks.h"

#include <QApplication>
#include <QTest>

// Dates are typed as people write them, with or without separators and with or without a
// leading zero; every form must end up as the same date.
class TstDatoboks : public QObject {
    Q_OBJECT

private slots:
    void skrevetDato_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QDate>("dato");
        QTest::newRow("med punktum") << "01.01.2021" << QDate(2021, 1, 1);
        QTest::newRow("uten skilletegn") << "31122021" << QDate(2021, 12, 31);
        QTest::newRow("uten ledende null") << "5.3.2024" << QDate(2024, 3, 5);
        QTest::newRow("blandet") << "15.6.2023" << QDate(2023, 6, 15);
        QTest::newRow("to sifre, ett siffer") << "28.02.2022" << QDate(2022, 2, 28);
        QTest::newRow("komma") << "07,08,2025" << QDate(2025, 8, 7);
    }

    void skrevetDato()
    {
        QFETCH(QString, skrevet);
        QFETCH(QDate, dato);
        Datoboks boks;
        boks.setDate(QDate(2026, 12, 16));
        boks.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boks));
        boks.setFocus();
        boks.setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(&boks, skrevet);
        QTest::keyClick(&boks, Qt::Key_Tab);
        QCOMPARE(boks.date(), dato);
    }

    // Two boxes in a row: the step the first box took by itself must not swallow the first
    // separator typed in the next one.
    void nyttFokusNullstiller()
    {
        Datoboks boks;
        boks.setDate(QDate(2026, 12, 16));
        boks.show();
        QVERIFY(QTest::qWaitForWindowExposed(&boks));
        boks.setFocus();
        boks.setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(&boks, QStringLiteral("12"));
        boks.clearFocus();
        boks.setFocus();
        boks.setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(&boks, QStringLiteral("3.4.2020"));
        QCOMPARE(boks.date(), QDate(2020, 4, 3));
    }
};

QTEST_MAIN(TstDatoboks)
#include "tst_datoboks.moc"
