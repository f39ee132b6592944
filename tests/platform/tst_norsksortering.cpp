/*
 * Opens an in-memory SQLite database, registers the program's Unicode functions on it, and checks
 * that the collation "nb" orders every pair of a fixed list of names exactly as sammenlignNorsk
 * does. It also checks the order sammenlignNorsk itself gives a reversed list, and where ORDER BY
 * with that collation puts NULL and the empty text. initTestCase must run first: the connection
 * and the prepared comparison statement it leaves in members are used by the later tests.
 */
#include "platform/unicodefunksjoner.h"

#include <QStringList>
#include <QtTest>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// Deleter for m_db: the connection is closed when the test object is destroyed.
struct LukkDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
// Deleter for statements: finalizes the shared comparison statement and the local one in
// nullForstISql.
struct Ferdig {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// Reduces any comparison result to -1, 0 or 1, e.g. -7 gives 0 - 1 = -1, because sammenlignNorsk
// may return any magnitude while the SQL yields only these three.
int fortegn(int r)
{
    return (r > 0) - (r < 0);
}

// Names of every kind the order has to get right: æ ø å after z, "aa" as å, case, digits,
// blanks and punctuation, accents, the empty text.
const QStringList navn {
    QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("z"), QStringLiteral("Z"),
    QStringLiteral("æ"), QStringLiteral("Æ"), QStringLiteral("ø"), QStringLiteral("Ø"), QStringLiteral("å"),
    QStringLiteral("Å"), QStringLiteral("aa"), QStringLiteral("Aa"), QStringLiteral("AA"), QStringLiteral("ab"),
    QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("9 Bygg"), QStringLiteral("Ærlig AS"),
    QStringLiteral("Østby"), QStringLiteral("østby"), QStringLiteral("Aasen"), QStringLiteral("Åsen"),
    QStringLiteral("Andersen"), QStringLiteral("andersen"), QStringLiteral("Ødegård"), QStringLiteral("Zorro"),
    QStringLiteral("Émile"), QStringLiteral("Eva"), QStringLiteral("e"), QStringLiteral("O'Neil"),
    QStringLiteral("van Dyke"), QStringLiteral("Van Dyke"), QStringLiteral(" Blank"), QStringLiteral("-"),
    QStringLiteral("Strauß"), QStringLiteral("Strauss"), QStringLiteral("Bø i Telemark"), QStringLiteral("Bodø"),
    QStringLiteral("Ä"), QStringLiteral("Ö"), QStringLiteral("ü"),
};

} // namespace

// The Norwegian order of the collation "nb": it must order every pair of names exactly as the
// program's comparison (sammenlignNorsk, on QCollator) does.
class TestNorskSortering : public QObject {
    Q_OBJECT

    std::unique_ptr<sqlite3, LukkDb> m_db;
    // Prepared once in initTestCase and rebound for every pair by iSql.
    std::unique_ptr<sqlite3_stmt, Ferdig> m_sammenlign;

    // Asks the engine to compare a and b under collate nb and returns -1, 0 or 1; 99 when no row
    // comes back, a value no sign can equal, so the check fails.
    int iSql(const QString& a, const QString& b)
    {
        sqlite3_stmt* s = m_sammenlign.get();
        // The previous step left the statement at its row; it must be reset before it can be bound
        // and stepped again.
        sqlite3_reset(s);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the bytes need not outlive ua and
        // ub.
        sqlite3_bind_text(s, 1, ua.constData(), static_cast<int>(ua.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, ub.constData(), static_cast<int>(ub.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_ROW)
            return 99;
        return sqlite3_column_int(s, 0);
    }

private slots:
    void initTestCase()
    {
        sqlite3* db = nullptr;
        // ":memory:" gives a database that lives only as long as this connection.
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        m_db.reset(db);
        // Must come before the prepare below: the statement names the collation nb, and SQLite
        // refuses to prepare a statement with an unknown collation.
        registrerUnicodeFunksjoner(db);
        sqlite3_stmt* s = nullptr;
        // ?1 and ?2 each appear twice but are bound once; the CASE tests less, then equal, and
        // treats everything else as greater.
        QCOMPARE(sqlite3_prepare_v2(db,
                                    "select case when ?1 < ?2 collate nb then -1 when ?1 = ?2 collate nb then 0 "
                                    "else 1 end",
                                    -1, &s, nullptr),
                 SQLITE_OK);
        m_sammenlign.reset(s);
    }

    // One data row per name; the empty text gets the row name "(tom)" so its row can be told apart
    // in the output.
    void hvertParSomSammenligningen_data()
    {
        QTest::addColumn<QString>("a");
        for (const QString& a : navn)
            QTest::newRow(qPrintable(a.isEmpty() ? QStringLiteral("(tom)") : a)) << a;
    }
    // Each row compares its name with every name, itself included, so all ordered pairs of the
    // list are checked.
    void hvertParSomSammenligningen()
    {
        QFETCH(QString, a);
        for (const QString& b : navn) {
            const int forventet = fortegn(sammenlignNorsk(a, b));
            QVERIFY2(iSql(a, b) == forventet, qPrintable(QStringLiteral("collate nb: '%1' mot '%2'").arg(a, b)));
        }
    }

    // The order itself, as a reader of a Norwegian list expects it.
    void rekkefolgen()
    {
        // Andersen comes before andersen, æ ø å follow z, and Aasen sorts after Åsen because "aa"
        // counts as å.
        const QStringList forventet { QString(),
                                      QStringLiteral(" Blank"),
                                      QStringLiteral("-"),
                                      QStringLiteral("1"),
                                      QStringLiteral("10"),
                                      QStringLiteral("2"),
                                      QStringLiteral("9 Bygg"),
                                      QStringLiteral("Andersen"),
                                      QStringLiteral("andersen"),
                                      QStringLiteral("Bodø"),
                                      QStringLiteral("Bø i Telemark"),
                                      QStringLiteral("Eva"),
                                      QStringLiteral("Zorro"),
                                      QStringLiteral("Ærlig AS"),
                                      QStringLiteral("Ødegård"),
                                      QStringLiteral("Østby"),
                                      QStringLiteral("østby"),
                                      QStringLiteral("Åsen"),
                                      QStringLiteral("Aasen") };
        QStringList ord = forventet;
        // Reversing gives a starting order far from the expected one, so the sort has to move
        // almost every element.
        std::reverse(ord.begin(), ord.end());
        // Sorts with sammenlignNorsk directly, without SQL.
        std::sort(ord.begin(), ord.end(), [](const QString& a, const QString& b) { return sammenlignNorsk(a, b) < 0; });
        QCOMPARE(ord, forventet);
    }

    // NULL comes before every text, the empty one included, in the engine's ORDER BY.
    void nullForstISql()
    {
        // Uses the same connection as the other tests; table n is created in it.
        sqlite3* db = m_db.get();
        QCOMPARE(sqlite3_exec(db,
                              "create table n (t text); insert into n values ('Øst'), (NULL), (''), ('aa'), ('Zed'), "
                              "('zed'), ('Æ');",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "select t from n order by t collate nb", -1, &s, nullptr), SQLITE_OK);
        // Finalizes the statement when the function leaves, also when a failing QCOMPARE returns
        // early.
        std::unique_ptr<sqlite3_stmt, Ferdig> setning(s);
        QStringList rader;
        while (sqlite3_step(s) == SQLITE_ROW) {
            // sqlite3_column_text gives a null pointer for SQL NULL; it is shown as the text
            // "NULL".
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            rader << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
        }
        // NULL first, then the empty text; Zed before zed; Æ and Ø after the Latin letters; and
        // "aa" last, since it counts as å.
        QCOMPARE(rader, (QStringList { "NULL", "", "Zed", "zed", "Æ", "Øst", "aa" }));
    }
};

QTEST_GUILESS_MAIN(TestNorskSortering)
#include "tst_norsksortering.moc"
