#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/sporring.h"

#include <QTemporaryDir>
#include <QtTest>

// The query's typed readers and its lookup of fields by name, which list loading leans on for
// every field of every row.
class TestSporring : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Database m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db.settMappe(m_dir.path() + QLatin1Char('/'), { QStringLiteral("t") });
    }

    void typedeLesereForHverLagringsklasse_data()
    {
        QTest::addColumn<QString>("uttrykk");
        QTest::addColumn<bool>("erNull");
        QTest::addColumn<qint64>("heltall");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("dato");

        QTest::newRow("null") << "NULL" << true << qint64(0) << QString() << QDate();
        QTest::newRow("heltall") << "42" << false << qint64(42) << "42" << QDate();
        QTest::newRow("negativt") << "-7" << false << qint64(-7) << "-7" << QDate();
        QTest::newRow("største") << "9223372036854775807" << false << qint64(9223372036854775807LL)
                                 << "9223372036854775807" << QDate();
        QTest::newRow("flyttall rundes") << "2.5" << false << qint64(3) << "2.5" << QDate();
        QTest::newRow("dato som tekst") << "'2024-03-05'" << false << qint64(0) << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("tall som tekst") << "'12'" << false << qint64(12) << "12" << QDate();
        QTest::newRow("tom tekst") << "''" << false << qint64(0) << "" << QDate();
        QTest::newRow("æøå") << "'Ærø Åsen'" << false << qint64(0) << "Ærø Åsen" << QDate();
        QTest::newRow("blob") << "x'414243'" << false << qint64(0) << "ABC" << QDate();
    }

    void typedeLesereForHverLagringsklasse()
    {
        QFETCH(QString, uttrykk);
        QFETCH(bool, erNull);
        QFETCH(qint64, heltall);
        QFETCH(QString, tekst);
        QFETCH(QDate, dato);
        Sporring q(m_db);
        q.setSql(QStringLiteral("select %1 as Felt").arg(uttrykk));
        q.open();
        QVERIFY(!q.eof());
        // Read twice: the second read goes through the remembered lookup.
        for (int gang = 0; gang < 2; ++gang) {
            QCOMPARE(q.isNull(QStringLiteral("felt")), erNull);
            QCOMPARE(q.asInt(QStringLiteral("FELT")), heltall);
            QCOMPARE(q.asString(QStringLiteral("Felt")), tekst);
            QCOMPARE(q.asString(QStringLiteral("Felt")).isNull(), tekst.isNull());
            QCOMPARE(q.asDate(QStringLiteral("felt")), dato);
            QCOMPARE(q.asBool(QStringLiteral("felt")), heltall != 0);
            QCOMPARE(q.value(QStringLiteral("felt")).isNull(), erNull);
        }
    }

    void navnIVekslendeRekkefolgeOgSkrivemate()
    {
        Sporring q(m_db);
        q.setSql(QStringLiteral("select 1 as a, 'en' as b, 10 as c union all select 2, 'to', 20 "
                                "union all select 3, 'tre', 30 union all select 4, 'fire', 40 order by 1"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("a")), 1);
        QCOMPARE(q.asString(QStringLiteral("b")), QStringLiteral("en"));
        QCOMPARE(q.asInt(QStringLiteral("c")), 10);
        q.next();
        QCOMPARE(q.asInt(QStringLiteral("C")), 20);
        QCOMPARE(q.asString(QStringLiteral("B")), QStringLiteral("to"));
        QCOMPARE(q.asInt(QStringLiteral("a")), 2);
        q.next();
        QCOMPARE(q.asString(QStringLiteral("b")), QStringLiteral("tre"));
        QCOMPARE(q.asString(QStringLiteral("b")), QStringLiteral("tre"));
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asInt(QStringLiteral("d")));
        QCOMPARE(q.asInt(QStringLiteral("a")), 3);
        q.next();
        QCOMPARE(q.asInt(QStringLiteral("a")), 4);
        QCOMPARE(q.asString(QStringLiteral("b")), QStringLiteral("fire"));
        QCOMPARE(q.asInt(QStringLiteral("c")), 40);
        QCOMPARE(q.fieldIndex(QStringLiteral("d")), -1);
        q.next();
        QVERIFY(q.eof());
    }

    void nyttResultatGlemmerForrigeKolonner()
    {
        Sporring q(m_db);
        q.setSql(QStringLiteral("select 1 as a, 2 as b"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("a")), 1);
        QCOMPARE(q.asInt(QStringLiteral("b")), 2);
        q.setSql(QStringLiteral("select 5 as b, 6 as a"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("a")), 6);
        QCOMPARE(q.asInt(QStringLiteral("b")), 5);
        q.setSql(QStringLiteral("select 7 as b"));
        q.open();
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asInt(QStringLiteral("a")));
        QCOMPARE(q.asInt(QStringLiteral("b")), 7);
    }

    void etterSisteRadErFelteneTomme()
    {
        Sporring q(m_db);
        q.setSql(QStringLiteral("select 1 as a, 'x' as b where 0"));
        q.open();
        QVERIFY(q.eof());
        QVERIFY(q.isNull(QStringLiteral("a")));
        QCOMPARE(q.asInt(QStringLiteral("a")), 0);
        QVERIFY(q.asString(QStringLiteral("b")).isNull());
        QVERIFY(!q.asDate(QStringLiteral("b")).isValid());
    }
};

QTEST_GUILESS_MAIN(TestSporring)
#include "tst_sporring.moc"
