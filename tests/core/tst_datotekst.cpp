/*
 * Checks the program's conversions between QDate and two text forms: the Norwegian dd.mm.yyyy form
 * through DatoTilTekst and TekstTilDato, and the ISO yyyy-mm-dd form through DatoTilSql and
 * SqlTilDato. Table-driven slots pin exact strings, accepted spellings and rejected input. A
 * day-by-day round trip over two centuries checks that parsing undoes formatting. A final slot
 * switches the default QLocale to show that the output and parsing stay the same in every language
 * tried.
 */
#include "core/datotekst.h"

#include <QLocale>
#include <QtTest>

class TestDatotekst : public QObject {
    Q_OBJECT

private slots:
    void tilTekst_data();
    void tilTekst();
    void fraTekst_data();
    void fraTekst();
    void fraSql_data();
    void fraSql();
    void rundtur();
    void uavhengigAvLokale();
};

void TestDatotekst::tilTekst_data()
{
    QTest::addColumn<QDate>("dato");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("sql");
    QTest::newRow("vanlig") << QDate(2024, 3, 5) << "05.03.2024" << "2024-03-05";
    QTest::newRow("tosifret") << QDate(1999, 12, 31) << "31.12.1999" << "1999-12-31";
    QTest::newRow("skuddag") << QDate(2024, 2, 29) << "29.02.2024" << "2024-02-29";
    // A year below 1000 is still written with four digits, so year 7 becomes 0007 in both forms.
    QTest::newRow("tidlig år") << QDate(7, 1, 9) << "09.01.0007" << "0007-01-09";
    QTest::newRow("siste") << QDate(9999, 12, 31) << "31.12.9999" << "9999-12-31";
    // An invalid date and any year outside 1 to 9999 give an empty string in both forms rather
    // than a malformed one.
    QTest::newRow("ugyldig") << QDate() << "" << "";
    QTest::newRow("før år 1") << QDate(-1, 1, 1) << "" << "";
    QTest::newRow("etter år 9999") << QDate(10000, 1, 1) << "" << "";
}

void TestDatotekst::tilTekst()
{
    QFETCH(QDate, dato);
    QFETCH(QString, tekst);
    QFETCH(QString, sql);
    QCOMPARE(DatoTilTekst(dato), tekst);
    QCOMPARE(DatoTilSql(dato), sql);
}

void TestDatotekst::fraTekst_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QDate>("dato");
    QTest::newRow("dd.mm.yyyy") << "05.03.2024" << QDate(2024, 3, 5);
    // Day and month may have one or two digits, but the year must have exactly four, as rows 59
    // and 60 show.
    QTest::newRow("d.m.yyyy") << "5.3.2024" << QDate(2024, 3, 5);
    QTest::newRow("blandet") << "15.3.2024" << QDate(2024, 3, 15);
    // Blanks around the whole text are ignored, while a blank inside it is rejected (row 65).
    QTest::newRow("blanke rundt") << " 31.12.1999 " << QDate(1999, 12, 31);
    QTest::newRow("skuddag") << "29.02.2024" << QDate(2024, 2, 29);
    // Each part must be within range and the three must form a real calendar date, so 29.02 only
    // parses in a leap year.
    QTest::newRow("ingen skuddag") << "29.02.2023" << QDate();
    QTest::newRow("31. februar") << "31.02.2024" << QDate();
    QTest::newRow("måned 13") << "01.13.2024" << QDate();
    QTest::newRow("dag 0") << "0.1.2024" << QDate();
    QTest::newRow("år 0") << "01.01.0000" << QDate();
    QTest::newRow("tosifret år") << "05.03.24" << QDate();
    QTest::newRow("tresifret dag") << "005.03.2024" << QDate();
    QTest::newRow("ISO") << "2024-03-05" << QDate();
    QTest::newRow("skråstrek") << "05/03/2024" << QDate();
    QTest::newRow("fire deler") << "05.03.2024.1" << QDate();
    // An explicit sign is rejected even though 5 would otherwise be a valid day.
    QTest::newRow("fortegn") << "+5.3.2024" << QDate();
    QTest::newRow("blank inni") << "5. 3.2024" << QDate();
    QTest::newRow("tom") << "" << QDate();
    QTest::newRow("tekst") << "i går" << QDate();
}

void TestDatotekst::fraTekst()
{
    QFETCH(QString, tekst);
    QFETCH(QDate, dato);
    QCOMPARE(TekstTilDato(tekst), dato);
}

void TestDatotekst::fraSql_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QDate>("dato");
    QTest::newRow("lagret form") << "2024-03-05" << QDate(2024, 3, 5);
    // The ISO parser also accepts months and days without leading zeros, but not a time part or a
    // negative year.
    QTest::newRow("uten nuller") << "2024-3-5" << QDate(2024, 3, 5);
    QTest::newRow("ugyldig dag") << "2023-02-29" << QDate();
    QTest::newRow("norsk form") << "05.03.2024" << QDate();
    QTest::newRow("med klokkeslett") << "2024-03-05 12:00:00" << QDate();
    QTest::newRow("negativt år") << "-2024-03-05" << QDate();
    QTest::newRow("tom") << "" << QDate();
}

void TestDatotekst::fraSql()
{
    QFETCH(QString, tekst);
    QFETCH(QDate, dato);
    QCOMPARE(SqlTilDato(tekst), dato);
}

void TestDatotekst::rundtur()
{
    // Every day of a span that covers leap years, century rules and the ends of months.
    for (QDate dato(1899, 12, 1); dato <= QDate(2101, 3, 1); dato = dato.addDays(1)) {
        QCOMPARE(TekstTilDato(DatoTilTekst(dato)), dato);
        QCOMPARE(SqlTilDato(DatoTilSql(dato)), dato);
    }
    // Because DatoTilSql pads each field, its strings sort in date order even where 9 against 10
    // would sort wrongly unpadded.
    QVERIFY(DatoTilSql(QDate(2024, 9, 30)) < DatoTilSql(QDate(2024, 10, 1)));
}

void TestDatotekst::uavhengigAvLokale()
{
    // Resets the default locale to C however the slot is left, including when a failed QCOMPARE
    // returns early, so no later test inherits German, English or Arabic.
    struct LokaleVakt {
        ~LokaleVakt() { QLocale::setDefault(QLocale::c()); }
    } const vakt;
    const QDate dato(2024, 3, 5);
    for (const QLocale::Language sprak : {QLocale::German, QLocale::English, QLocale::Arabic}) {
        QLocale::setDefault(QLocale(sprak));
        QCOMPARE(DatoTilTekst(dato), QStringLiteral("05.03.2024"));
        QCOMPARE(DatoTilSql(dato), QStringLiteral("2024-03-05"));
        QCOMPARE(TekstTilDato(QStringLiteral("5.3.2024")), dato);
        QCOMPARE(SqlTilDato(QStringLiteral("2024-03-05")), dato);
    }
}

QTEST_GUILESS_MAIN(TestDatotekst)
#include "tst_datotekst.moc"
