/*
 * Checks Sporring's reading of result fields by name against an SQLite database in a temporary
 * folder. The typed readers (isNull, asInt, asString, asBool, asDate, asTitusendeler, asUtf8) must
 * agree with value() and with Verdileser, which inherits the same readers from Feltleser and feeds
 * them one plain QVariant. initTestCase builds three tables that every later test shares, so tests
 * that write either roll back or must leave the row counts unchanged. Other tests take one query
 * object through reuse: new SQL, new bound values, changed column order and spelling, closing,
 * failed opening and reading past the last row. The last two tests use Setning directly to check
 * kept prepared statements.
 */
#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/sporring.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sqlite3.h>

namespace {

using Leseorden = QList<QStringList>; // the names read on each row, used in turn

// The typed readers as Feltleser gives them from a plain value: what the query must agree with.
class Verdileser : public Feltleser {
public:
    // Moves the value in, so one QVariant answers for every field name asked.
    explicit Verdileser(QVariant verdi)
        : m_verdi(std::move(verdi))
    {
    }
    // Ignores the name, so every spelling, even one the query would refuse, reads the same value.
    // The typed readers inherited from Feltleser derive their results from it, and that is the
    // reference the query is compared against.
    QVariant value(const QString&) const override { return m_verdi; }

private:
    QVariant m_verdi;
};

// Rows n = 1..6 of columns A = 10n+1, B = 10n+2, C = 'r<n>', D = n on even rows and NULL on odd.
const QString seksRader = QStringLiteral(
    "with recursive r(n) as (select 1 union all select n+1 from r where n<6) "
    "select n*10+1 as A, n*10+2 as B, 'r' || n as C, case when n % 2 = 0 then n end as D from r order by n");

// Reads one field of row n of seksRader and checks it.
void sjekkFelt(const Sporring& q, const QString& felt, int n)
{
    // Lower-cases only to pick the check below; the query still gets the name in the spelling the
    // row order gives.
    const QString navn = felt.toLower();
    if (navn == QLatin1String("a")) {
        // Column A is the integer 10n+1, so row 3 gives 31.
        QCOMPARE(q.asInt(felt), 10 * n + 1);
    } else if (navn == QLatin1String("b")) {
        // B is read as text: row 3's integer 32 must come back as the digits "32".
        QCOMPARE(q.asString(felt), QString::number(10 * n + 2));
    } else if (navn == QLatin1String("c")) {
        QCOMPARE(q.asString(felt), QStringLiteral("r%1").arg(n));
        QCOMPARE(q.value(felt), QVariant(QStringLiteral("r%1").arg(n)));
    } else if (navn == QLatin1String("d")) {
        // D is NULL on odd rows: row 1 gives isNull true and asInt 0, and row 2 gives 2.
        QCOMPARE(q.isNull(felt), n % 2 == 1);
        QCOMPARE(q.asInt(felt), n % 2 == 1 ? 0 : n);
        QCOMPARE(q.value(felt).isNull(), n % 2 == 1);
    } else {
        // Any other name, such as X in the order lists, is not a column. It must throw DbFeil from
        // both value() and asInt() and leave later reads in the row undisturbed.
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.value(felt));
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asInt(felt));
    }
}

} // namespace

// The query's reading of fields by name, which list loading leans on for every field of every
// row: it must give what value() gives, for every result the same object is re-used for.
class TestSporring : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by all tests and pointed at m_dir by initTestCase. m_dir is declared first, so it is
    // built before m_db and destroyed after it.
    Database m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Each name in the list becomes a database file in that folder, as lukkingSlipperFilene
        // shows with k.dat.
        m_db.settMappe(m_dir.path() + QLatin1Char('/'), { QStringLiteral("t") });
        // The affinitet rows come back converted by the declared column types: '12' in the integer
        // column becomes 12, 'abc' stays text, 3 in the real column becomes 3.0, 42 in the text
        // column becomes '42', and '1.50' in the numeric column becomes 1.5. The untyped column x
        // keeps a blob and a text. varer has three products, one with a NULL price. In linjer,
        // order 1 has a NULL line and order 2 has a single line.
        m_db.kjorSkript(QStringLiteral(
            "create table affinitet (id integer primary key, i integer, r real, s text, n numeric, x);"
            "insert into affinitet values (1, '12', 3, 42, '1.50', x'3132');"
            "insert into affinitet values (2, 'abc', 2.5, NULL, '7', 'tekst');"
            "create table varer (vareid integer primary key, varenr text, varenavn text, pris integer);"
            "insert into varer values (1, 'A-1', 'Eple', 1250000);"
            "insert into varer values (2, 'B-2', 'Banan', NULL);"
            "insert into varer values (3, 'C-3', 'Sitron', -5000);"
            "create table linjer (ordrenr integer, linjenr integer, varenr text, antall integer);"
            "insert into linjer values (1, 1, 'A-1', 20000), (1, 2, NULL, NULL), (1, 3, 'B-2', 10000),"
            "                          (2, 1, 'C-3', 30000);"));
    }

    // Each row gives SQL for a one-column result named Felt and what value(), asInt, asString and
    // asDate must give. The test derives asBool from the integer.
    void typedeLesereSomValue_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("verdi");
        QTest::addColumn<qint64>("heltall");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("dato");

        // uttrykk selects a literal, so the value keeps the type SQLite gives that literal.
        // kolonne reads a column of one affinitet row, so column affinity applies.
        const auto uttrykk = [](const char* u) { return QStringLiteral("select %1 as Felt").arg(QString::fromUtf8(u)); };
        const auto kolonne = [](const char* k, int id) {
            return QStringLiteral("select %1 as Felt from affinitet where id = %2").arg(QString::fromUtf8(k)).arg(id);
        };
        const qint64 storst = std::numeric_limits<qint64>::max();
        const qint64 minst = std::numeric_limits<qint64>::min();
        // NULL gives an invalid QVariant, 0, a null QString and an invalid date.
        QTest::newRow("null") << uttrykk("NULL") << QVariant() << qint64(0) << QString() << QDate();
        QTest::newRow("heltall") << uttrykk("42") << QVariant(qint64(42)) << qint64(42) << "42" << QDate();
        QTest::newRow("null som tall") << uttrykk("0") << QVariant(qint64(0)) << qint64(0) << "0" << QDate();
        QTest::newRow("negativt") << uttrykk("-7") << QVariant(qint64(-7)) << qint64(-7) << "-7" << QDate();
        QTest::newRow("største") << uttrykk("9223372036854775807") << QVariant(storst) << storst
                                 << "9223372036854775807" << QDate();
        // The minimum is written as a subtraction because the literal one past the maximum does
        // not fit a 64-bit integer, and SQLite would read it as a real.
        QTest::newRow("minste") << uttrykk("(-9223372036854775807 - 1)") << QVariant(minst) << minst
                                << "-9223372036854775808" << QDate();
        // Reals round half away from zero: 2.5 gives 3 and -2.5 gives -3, while the text keeps
        // "2.5".
        QTest::newRow("flyttall rundes opp") << uttrykk("2.5") << QVariant(2.5) << qint64(3) << "2.5" << QDate();
        QTest::newRow("negativt flyttall") << uttrykk("-2.5") << QVariant(-2.5) << qint64(-3) << "-2.5" << QDate();
        // A real with no fraction prints without ".0", so 1000.0 reads as the text "1000".
        QTest::newRow("helt flyttall") << uttrykk("1000.0") << QVariant(1000.0) << qint64(1000) << "1000" << QDate();
        // Text laid out as year, month and day reads as a date. Its integer reading is 0 because
        // the text is not numeric.
        QTest::newRow("dato") << uttrykk("'2024-03-05'") << QVariant(QStringLiteral("2024-03-05")) << qint64(0)
                              << "2024-03-05" << QDate(2024, 3, 5);
        // Anything after the day, such as a time of day, is ignored for the date.
        QTest::newRow("dato med klokkeslett") << uttrykk("'2024-03-05 10:11:12'")
                                              << QVariant(QStringLiteral("2024-03-05 10:11:12")) << qint64(0)
                                              << "2024-03-05 10:11:12" << QDate(2024, 3, 5);
        // Dates are read by position from the engine's UTF-8 and from a QString alike.
        const auto datotekst = [&](const char* navn, const char* t, const QDate& d) {
            const QString tekst = QString::fromUtf8(t);
            // The quotes are joined to the UTF-8 bytes, so letters outside ASCII reach the SQL
            // unchanged.
            QTest::newRow(navn) << uttrykk(("'" + QByteArray(t) + "'").constData()) << QVariant(tekst) << qint64(0)
                                << tekst << d;
        };
        // Single-digit month and day are accepted, and so is a T before the time.
        datotekst("dato uten nuller", "2024-3-5", QDate(2024, 3, 5));
        datotekst("dato med T", "2024-12-31T23:59:59", QDate(2024, 12, 31));
        // Each of these departs from the layout the valid rows use: no day, a fourth part, a
        // five-digit year, a three-digit month, a letter, or an empty day. Each gives an invalid
        // date while the text reads unchanged.
        datotekst("dato med bare år og måned", "2024-03", QDate());
        datotekst("dato med tre streker", "2024-03-05-01", QDate());
        datotekst("dato med femsifret år", "12024-03-05", QDate());
        datotekst("dato med tresifret måned", "2024-003-05", QDate());
        datotekst("dato med bokstav", "2024-0å-05", QDate());
        datotekst("dato uten dag", "2024-03-", QDate());
        // A well-formed date that does not exist gives an invalid QDate, not one rolled over into
        // the next month.
        QTest::newRow("ugyldig dato") << uttrykk("'2024-02-30'") << QVariant(QStringLiteral("2024-02-30"))
                                      << qint64(0) << "2024-02-30" << QDate();
        // Numeric text converts for asInt: '12' gives 12, although value() stays a QString.
        QTest::newRow("tall som tekst") << uttrykk("'12'") << QVariant(QStringLiteral("12")) << qint64(12) << "12"
                                        << QDate();
        // An empty text must stay a non-null empty QString, unlike NULL.
        QTest::newRow("tom tekst") << uttrykk("''") << QVariant(QString(QLatin1String(""))) << qint64(0)
                                   << QString(QLatin1String("")) << QDate();
        QTest::newRow("æøå") << uttrykk("'Ærø Åsen'") << QVariant(QStringLiteral("Ærø Åsen")) << qint64(0)
                             << "Ærø Åsen" << QDate();
        // A blob reads as a QByteArray from value() and as its bytes for text.
        QTest::newRow("blob") << uttrykk("x'414243'") << QVariant(QByteArray("ABC")) << qint64(0) << "ABC" << QDate();
        // asInt of a blob goes through its bytes as text, so the bytes "12" give 12.
        QTest::newRow("blob med tall") << uttrykk("x'3132'") << QVariant(QByteArray("12")) << qint64(12) << "12"
                                       << QDate();
        // Column rows read the stored value after affinity, not the text inserted: '12' in the
        // integer column comes back as qint64 12.
        QTest::newRow("tekst i heltallskolonne") << kolonne("i", 1) << QVariant(qint64(12)) << qint64(12) << "12"
                                                 << QDate();
        QTest::newRow("ikke-tall i heltallskolonne") << kolonne("i", 2) << QVariant(QStringLiteral("abc"))
                                                     << qint64(0) << "abc" << QDate();
        // 3 stored in the real column comes back as the double 3.0, whose text is "3" and whose
        // integer is 3.
        QTest::newRow("heltall i flyttallskolonne") << kolonne("r", 1) << QVariant(3.0) << qint64(3) << "3" << QDate();
        QTest::newRow("flyttallskolonne") << kolonne("r", 2) << QVariant(2.5) << qint64(3) << "2.5" << QDate();
        QTest::newRow("heltall i tekstkolonne") << kolonne("s", 1) << QVariant(QStringLiteral("42")) << qint64(42)
                                                << "42" << QDate();
        // NULL in a text column reads exactly like a NULL literal.
        QTest::newRow("null i tekstkolonne") << kolonne("s", 2) << QVariant() << qint64(0) << QString() << QDate();
        // '1.50' in the numeric column is stored as the real 1.5. Its text therefore loses the
        // trailing zero, and its integer rounds to 2.
        QTest::newRow("desimaltekst i numerisk kolonne") << kolonne("n", 1) << QVariant(1.5) << qint64(2) << "1.5"
                                                         << QDate();
        // '7' in the numeric column is stored as an integer, so value() gives qint64 7.
        QTest::newRow("heltallstekst i numerisk kolonne") << kolonne("n", 2) << QVariant(qint64(7)) << qint64(7)
                                                          << "7" << QDate();
        // The untyped column keeps each value as inserted: a blob stays a blob and text stays
        // text.
        QTest::newRow("blob i kolonne uten type") << kolonne("x", 1) << QVariant(QByteArray("12")) << qint64(12)
                                                  << "12" << QDate();
        QTest::newRow("tekst i kolonne uten type") << kolonne("x", 2) << QVariant(QStringLiteral("tekst"))
                                                   << qint64(0) << "tekst" << QDate();
    }

    void typedeLesereSomValue()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, verdi);
        QFETCH(qint64, heltall);
        QFETCH(QString, tekst);
        QFETCH(QDate, dato);

        Sporring q(m_db);
        q.setSql(sql);
        q.open();
        QVERIFY(!q.eof());
        // typeId is compared first because QVariant equality also matches across numeric types,
        // for example an integer 3 against a double 3.0.
        QCOMPARE(q.value(QStringLiteral("felt")).typeId(), verdi.typeId());
        QCOMPARE(q.value(QStringLiteral("felt")), verdi);
        // Names are matched whatever their case.
        QCOMPARE(q.value(QStringLiteral("FELT")), verdi);

        const Verdileser fasit(verdi);
        const Feltleser& f = q; // as the callers that take any reader see it
        // Twice in changing spellings: later reads go through what the query remembered.
        for (const QString& felt : { QStringLiteral("felt"), QStringLiteral("FELT"), QStringLiteral("Felt") }) {
            QCOMPARE(f.isNull(felt), verdi.isNull());
            QCOMPARE(f.asInt(felt), heltall);
            QCOMPARE(f.asString(felt), tekst);
            // QString equality does not tell null from empty, so nullness is compared on its own.
            QCOMPARE(f.asString(felt).isNull(), tekst.isNull());
            // asBool is true exactly when the integer reading is not 0, so 2.5 reads true and
            // 'abc' reads false.
            QCOMPARE(f.asBool(felt), heltall != 0);
            QCOMPARE(f.asDate(felt), dato);

            // The query must give nothing that Feltleser would not derive from the same value.
            QCOMPARE(f.isNull(felt), fasit.isNull(felt));
            QCOMPARE(f.asInt(felt), fasit.asInt(felt));
            QCOMPARE(f.asString(felt), fasit.asString(felt));
            QCOMPARE(f.asString(felt).isNull(), fasit.asString(felt).isNull());
            QCOMPARE(f.asDate(felt), fasit.asDate(felt));
            // The engine's UTF-8, as lists read their texts.
            QCOMPARE(q.asUtf8(felt).toByteArray(), tekst.toUtf8());
        }
        // Every case returns one row, so a single next() reaches the end.
        q.next();
        QVERIFY(q.eof());
    }

    void lesingIVekslendeRekkefolge_data()
    {
        QTest::addColumn<Leseorden>("leseorden");
        const QStringList alle { "A", "B", "C", "D" };
        // Each inner list is the name order for one row. Row n uses list (n-1) modulo the count,
        // so two lists alternate and three repeat every third row.
        QTest::newRow("samme rekkefølge") << Leseorden { alle };
        QTest::newRow("snudd annenhver rad") << Leseorden { alle, { "D", "C", "B", "A" } };
        QTest::newRow("roterer") << Leseorden { alle, { "B", "C", "D", "A" }, { "C", "D", "A", "B" } };
        QTest::newRow("ett felt bare på noen rader") << Leseorden { alle, { "A", "C", "D" }, { "A", "B", "D" } };
        QTest::newRow("feltet som hoppes over kommer tilbake sist")
            << Leseorden { alle, { "A", "C", "D", "B" }, { "B", "A" } };
        // Later reads go through what the query remembered. These cases start with a first row
        // that reads fewer, or more and repeated, names than the rows after it.
        QTest::newRow("første rad leser færre") << Leseorden { { "C" }, alle, { "D", "A" } };
        QTest::newRow("første rad leser flere") << Leseorden { { "A", "B", "C", "D", "B", "A" }, { "A" }, alle };
        QTest::newRow("samme felt to ganger") << Leseorden { { "A", "A", "B", "B", "C", "D", "A" }, { "B", "A", "A" } };
        QTest::newRow("skrivemåten skifter") << Leseorden { alle, { "a", "b", "c", "d" }, { "A", "b", "C", "d" } };
        // X is no column: its throw must not upset later reads in the same row or in later rows.
        QTest::newRow("ukjent felt i raden") << Leseorden { { "A", "X", "B", "C", "D" }, { "X", "D", "C" }, alle };
        // Empty lists leave rows unread, and the next row must still give its own values.
        QTest::newRow("ingen felt på noen rader") << Leseorden { alle, {}, { "C", "A" }, {} };
    }

    // A loop over the rows, as the lists and the order reading do, where rows read different
    // names or the same names in a different order. Every row is visited and gives its own values.
    void lesingIVekslendeRekkefolge()
    {
        QFETCH(Leseorden, leseorden);
        Sporring q(m_db);
        q.setSql(seksRader);
        int n = 0;
        // n counts rows from 1, matching the n of seksRader.
        for (q.open(); !q.eof(); q.next()) {
            ++n;
            // For example, with three lists row 4 uses list (4-1)%3 = 0, the first one again.
            for (const QString& felt : leseorden.at((n - 1) % leseorden.size())) {
                sjekkFelt(q, felt, n);
                // A failing QCOMPARE only returns from sjekkFelt, so the failure is checked here
                // to stop the loop and report the row and field.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(QStringLiteral("rad %1, felt %2").arg(n).arg(felt)));
            }
        }
        // All six rows must be visited; an early eof would fail here.
        QCOMPARE(n, 6);
    }

    void gjenbrukMedNyttResultat_data()
    {
        // mate picks what happens before each step: plain setSql, close then setSql, the SQL split
        // with addLine, an exec of other SQL in between, or the previous result left after its
        // first row.
        QTest::addColumn<QString>("mate");
        QTest::newRow("setSql") << "setSql";
        QTest::newRow("close og setSql") << "close";
        QTest::newRow("addLine") << "addLine";
        QTest::newRow("exec imellom") << "exec";
        QTest::newRow("forrige ikke lest til slutt") << "halvveis";
    }

    // One query object taken through results whose columns stand in other places and under the
    // same names, read with the same spellings each time.
    void gjenbrukMedNyttResultat()
    {
        QFETCH(QString, mate);
        struct Steg {
            QString forste, andre;      // the SQL in two lines; a second line adds a second row
            QList<QList<qint64>> rader; // a, b and c of each row; -1 where there is no such column
        };
        // The columns change from step to step: a,b,c; then c,a with no b; then upper-case B,A,C;
        // then a,b,c again; then c alone in one row. Reading by the same lower-case names must
        // follow the new positions.
        const QList<Steg> steg {
            { "select 1 as a, 2 as b, 3 as c", "union all select 4, 5, 6", { { 1, 2, 3 }, { 4, 5, 6 } } },
            { "select 30 as c, 10 as a", "union all select 60, 40", { { 10, -1, 30 }, { 40, -1, 60 } } },
            { "select 200 as B, 100 as A, 300 as C", "union all select 500, 400, 600",
              { { 100, 200, 300 }, { 400, 500, 600 } } },
            { "select 1 as a, 2 as b, 3 as c", "union all select 4, 5, 6", { { 1, 2, 3 }, { 4, 5, 6 } } },
            { "select 9 as c", "", { { -1, -1, 9 } } },
        };
        const QStringList navn { "a", "b", "c" };
        Sporring q(m_db);
        for (const Steg& s : steg) {
            if (mate == QLatin1String("close"))
                q.close();
            if (mate == QLatin1String("exec")) {
                // A write runs between results. The delete keeps the temp table empty across
                // steps, and "if not exists" lets the table be created only once.
                q.setSql(QStringLiteral("create temp table if not exists mellom (a, b, c); delete from mellom"));
                q.exec();
            }
            if (mate == QLatin1String("addLine")) {
                // The second line is added by addLine instead of being joined here; the fifth step
                // passes an empty second line.
                q.setSql(s.forste);
                q.addLine(s.andre);
            } else {
                q.setSql(s.forste + QLatin1Char(' ') + s.andre);
            }
            q.open();
            // In halvveis only the first row is read, so the next SQL must replace a result that
            // still has rows.
            const qsizetype rader = mate == QLatin1String("halvveis") ? 1 : s.rader.size();
            for (qsizetype rad = 0; rad < rader; ++rad) {
                QVERIFY(!q.eof());
                for (qsizetype i = 0; i < navn.size(); ++i) {
                    // -1 marks a name absent from this step's columns, such as b in the second
                    // step.
                    const qint64 ventet = s.rader[rad][i];
                    if (ventet < 0) {
                        QVERIFY_THROWS_EXCEPTION(DbFeil, q.value(navn[i]));
                        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asInt(navn[i]));
                    } else {
                        QCOMPARE(q.asInt(navn[i]), ventet);
                        QCOMPARE(q.value(navn[i]).toLongLong(), ventet);
                    }
                }
                q.next();
            }
            // After every row is read the query is at its end. Halfway through a two-row result it
            // is not, but the fifth step has one row, so eof is true there as well.
            QCOMPARE(q.eof(), rader == s.rader.size());
        }
    }

    void nyeBundneVerdier_data()
    {
        QTest::addColumn<QVariantList>("varenumre");
        QTest::addColumn<QStringList>("navn"); // "" where no product matches
        QTest::addColumn<bool>("nySqlHverGang");

        // Each case runs twice: once with the SQL set again before every binding, and once with a
        // single setSql and only new bindings.
        for (const bool nySql : { true, false }) {
            const char* hvordan = nySql ? "ny tekst" : "bare bundet";
            // 'a-1' matches 'A-1' through upper() on both sides. The text full of quotes is bound
            // as a plain value, so it matches no product and returns nothing.
            QTest::addRow("finnes, finnes ikke, finnes (%s)", hvordan)
                << QVariantList { "a-1", "' or 1=1 --", "B-2" } << QStringList { "Eple", "", "Banan" } << nySql;
            QTest::addRow("innsprøyting først (%s)", hvordan)
                << QVariantList { "' or 1=1 --", "c-3" } << QStringList { "", "Sitron" } << nySql;
            QTest::addRow("samme verdi to ganger (%s)", hvordan)
                << QVariantList { "b-2", "b-2", "a-1" } << QStringList { "Banan", "Banan", "Eple" } << nySql;
            // A bound NULL makes the comparison unknown, so no row matches. The integer 1 matches
            // no product number.
            QTest::addRow("null og tall (%s)", hvordan)
                << QVariantList { QVariant(), "c-3", 1 } << QStringList { "", "Sitron", "" } << nySql;
        }
    }

    // A product looked up by number again and again through one query, as the order editor does:
    // each opening sees its own bound value and nothing of the one before.
    void nyeBundneVerdier()
    {
        QFETCH(QVariantList, varenumre);
        QFETCH(QStringList, navn);
        QFETCH(bool, nySqlHverGang);
        const QString sql = QStringLiteral("Select * from varer where upper(varenr) = upper(:varenr)");

        Sporring q(m_db);
        q.setSql(sql);
        for (qsizetype i = 0; i < varenumre.size(); ++i) {
            if (nySqlHverGang) {
                q.close();
                q.setSql(sql);
            }
            // In "bare bundet" mode this binding replaces the previous value on the same SQL text.
            q.bind(QStringLiteral(":varenr"), varenumre[i]);
            q.open();
            QStringList funnet;
            for (; !q.eof(); q.next())
                funnet << q.asString(QStringLiteral("varenavn"));
            // At most one product matches, so an empty expected name means an empty list.
            QCOMPARE(funnet, navn[i].isEmpty() ? QStringList() : QStringList { navn[i] });
            // After the last row the field reads NULL, as utenRadErFelteneNull also requires.
            QVERIFY(q.isNull(QStringLiteral("varenavn")));
        }
        // Opened again without binding, it keeps the last value bound.
        q.open();
        // The null and number case ends with 1, which matches nothing, so eof is expected there;
        // in the other cases the last value finds a product.
        QCOMPARE(q.eof(), navn.last().isEmpty());
    }

    // The lines of one order in a loop, read through a Feltleser as the order reading does,
    // between other uses of the same query object.
    void linjeneTilEnOrdreMellomAndreSporringer()
    {
        Sporring q(m_db);
        // Two rounds over orders 1, 2 and 1, so each SQL text is met again after other texts.
        for (int gang = 0; gang < 2; ++gang) {
            for (const int ordrenr : { 1, 2, 1 }) {
                q.close();
                // The order number is formatted into the text, so each order is its own SQL.
                q.setSql(QStringLiteral("Select * from linjer where ordrenr=%1 order by linjenr").arg(ordrenr));
                QStringList varenumre;
                qint64 antall = 0;
                int nullantall = 0;
                for (q.open(); !q.eof(); q.next()) {
                    const Feltleser& f = q;
                    // The NULL varenr of order 1's second line must arrive as a null QString.
                    varenumre << f.asString(QStringLiteral("varenr"));
                    // A NULL antall is counted apart instead of being added as 0.
                    if (f.isNull(QStringLiteral("antall")))
                        ++nullantall;
                    else
                        antall += f.asInt(QStringLiteral("antall"));
                }
                q.close();
                if (ordrenr == 1) {
                    QCOMPARE(varenumre, (QStringList { "A-1", QString(), "B-2" }));
                    QVERIFY(varenumre[1].isNull());
                    // 20000 + 10000, with the NULL line skipped, gives 30000.
                    QCOMPARE(antall, 30000);
                    QCOMPARE(nullantall, 1);
                } else {
                    QCOMPARE(varenumre, QStringList { "C-3" });
                    QCOMPARE(antall, 30000);
                }
                // Something else in between, with the same names in other places.
                q.setSql(QStringLiteral("select pris as antall, varenavn as varenr from varer order by vareid"));
                q.open();
                // The first product row: varenr now stands for varenavn and antall for pris, in
                // other positions than in linjer.
                QCOMPARE(q.asString(QStringLiteral("varenr")), QStringLiteral("Eple"));
                // The result is left open, so the close at the start of the next pass must drop
                // it.
                QCOMPARE(q.asInt(QStringLiteral("antall")), 1250000);
            }
        }
    }

    void utenRadErFelteneNull_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("steg");
        // "where 0" gives the columns with no rows.
        QTest::newRow("tomt resultat") << "select 1 as a, 'x' as b, 2.5 as c where 0" << 0;
        QTest::newRow("etter siste rad") << "select 1 as a, 'x' as b, 2.5 as c" << 1;
        // Further next() calls after eof must not fail.
        QTest::newRow("next etter siste rad") << "select 1 as a, 'x' as b, 2.5 as c" << 3;
    }

    void utenRadErFelteneNull()
    {
        QFETCH(QString, sql);
        QFETCH(int, steg);
        Sporring q(m_db);
        q.setSql(sql);
        q.open();
        for (int i = 0; i < steg; ++i)
            q.next();
        QVERIFY(q.eof());
        // Being past the end is not being closed: the query stays open.
        QVERIFY(q.isOpen());
        // Names of the result's columns still resolve without a row and read as NULL through every
        // reader.
        for (const char* felt : { "a", "b", "c" }) {
            const QString navn = QString::fromLatin1(felt);
            QVERIFY(q.isNull(navn));
            QCOMPARE(q.asInt(navn), 0);
            QVERIFY(q.asString(navn).isNull());
            QVERIFY(!q.asDate(navn).isValid());
            QVERIFY(!q.asBool(navn));
            QVERIFY(!q.value(navn).isValid());
        }
        // A name that is not a column still throws, so the end of the rows does not hide
        // misspellings.
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asInt(QStringLiteral("d")));
    }

    void lukketSporringHarIngenFelt_data()
    {
        QTest::addColumn<QString>("hvordan");
        QTest::newRow("aldri åpnet") << "aldri";
        QTest::newRow("lukket") << "close";
        QTest::newRow("ny tekst") << "setSql";
        QTest::newRow("utført") << "exec";
        // exec of a select with a bound value must also leave no result open.
        QTest::newRow("utført med parameter") << "execParameter";
    }

    void lukketSporringHarIngenFelt()
    {
        QFETCH(QString, hvordan);
        Sporring q(m_db);
        // Except in aldri, the query first holds an open result whose a reads 1, so the test
        // checks that this result is dropped.
        if (hvordan != QLatin1String("aldri")) {
            q.setSql(QStringLiteral("select 1 as a"));
            q.open();
            QCOMPARE(q.asInt(QStringLiteral("a")), 1);
        }
        if (hvordan == QLatin1String("close")) {
            q.close();
        } else if (hvordan == QLatin1String("setSql")) {
            // setSql alone, without close, must drop the open result.
            q.setSql(QStringLiteral("select 2 as a"));
        } else if (hvordan == QLatin1String("exec")) {
            q.setSql(QStringLiteral("create temp table if not exists tom (a)"));
            q.exec();
        } else if (hvordan == QLatin1String("execParameter")) {
            q.setSql(QStringLiteral("select :a as a"));
            q.bind(QStringLiteral(":a"), 5);
            q.exec();
        }
        // In every case the query reads as closed and at eof, with no field names. Every reader
        // throws instead of giving NULL as it does at the end of rows.
        QVERIFY(!q.isOpen());
        QVERIFY(q.eof());
        QVERIFY(q.fieldNames().isEmpty());
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asInt(QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asString(QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.isNull(QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.value(QStringLiteral("a")));
    }

    void mislykketApningLarSporringenLukket_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("parameter");
        // abs of the minimum integer overflows, and SQLite reports this on the first step rather
        // than when preparing.
        QTest::newRow("feil i første steg") << "select abs(-9223372036854775807 - 1) as a" << "";
        // The text has only :a, so binding :b is refused once open() runs.
        QTest::newRow("ukjent parameter") << "select :a as a" << ":b";
        QTest::newRow("ugyldig sql") << "select a as from" << "";
    }

    void mislykketApningLarSporringenLukket()
    {
        QFETCH(QString, sql);
        QFETCH(QString, parameter);
        Sporring q(m_db);
        // An open result comes first, so a failed open must drop it as well.
        q.setSql(QStringLiteral("select 1 as a"));
        q.open();
        q.setSql(sql);
        if (!parameter.isEmpty())
            q.bind(parameter, 1);
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.open());
        QVERIFY(!q.isOpen());
        QVERIFY(q.eof());
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.asInt(QStringLiteral("a")));
        // Usable again afterwards.
        q.setSql(QStringLiteral("select 3 as a"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("a")), 3);
    }

    void flereSetningerMedBundneVerdierFeiler_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("godtas");
        // Each refused text has a second statement after the one holding :navn.
        QTest::newRow("to innsettinger") << "insert into varer (vareid, varenavn) values (10, :navn); "
                                            "insert into varer (vareid, varenavn) values (11, :navn)"
                                         << false;
        QTest::newRow("andre setning på ny linje") << "insert into varer (vareid, varenavn) values (10, :navn);\n"
                                                      "delete from varer"
                                                   << false;
        QTest::newRow("andre setning uten parameter") << "insert into varer (vareid, varenavn) values (10, :navn);"
                                                         "update varer set pris = 0"
                                                      << false;
        QTest::newRow("andre setning med feil") << "insert into varer (vareid, varenavn) values (10, :navn); slett alt"
                                                << false;
        // Only blanks and a comment follow the semicolon, so this counts as a single statement.
        QTest::newRow("bare blanke og kommentar etter") << "insert into varer (vareid, varenavn) values (10, :navn);"
                                                           "  -- ferdig\n  "
                                                        << true;
        QTest::newRow("en setning") << "insert into varer (vareid, varenavn) values (10, :navn)" << true;
    }

    // With values bound, only the first statement of a text would get them and the rest would be
    // dropped: such a text is refused before anything runs.
    void flereSetningerMedBundneVerdierFeiler()
    {
        QFETCH(QString, sql);
        QFETCH(bool, godtas);
        // The savepoint lets an accepted insert be rolled back at the end, keeping varer at three
        // rows for the other tests.
        m_db.kjorSkript(QStringLiteral("savepoint test"));
        Sporring q(m_db);
        q.setSql(sql);
        q.bind(QStringLiteral(":navn"), QStringLiteral("Kiwi"));
        if (godtas) {
            q.exec();
        } else {
            try {
                q.exec();
                QFAIL("several statements with bound values must be refused");
            } catch (const DbFeil& e) {
                // The refusal is told apart from other DbFeil failures by its message.
                QVERIFY2(e.melding().contains(QStringLiteral("Flere setninger")), qPrintable(e.melding()));
            }
        }
        Sporring tell(m_db);
        // count(pris) counts non-NULL prices: two of the three products. The inserted product has
        // no price, so p stays 2 either way.
        tell.setSql(QStringLiteral("select count(*) as n, count(pris) as p from varer"));
        tell.open();
        // If accepted, product 10 adds a fourth row. If refused, nothing ran, not even the first
        // insert, so three rows remain.
        QCOMPARE(tell.asInt(QStringLiteral("n")), godtas ? 4 : 3);
        QCOMPARE(tell.asInt(QStringLiteral("p")), 2);
        tell.close();
        // release ends the savepoint after undoing back to it.
        m_db.kjorSkript(QStringLiteral("rollback to test; release test"));
    }

    void openGodtarBareEnSetning()
    {
        Sporring q(m_db);
        // open() takes a single statement. With a delete after the select it must refuse before
        // either runs, and the count below shows varer still has three rows.
        q.setSql(QStringLiteral("select 1 as a; delete from varer"));
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.open());
        QVERIFY(!q.isOpen());
        q.setSql(QStringLiteral("select count(*) as n from varer"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 3);
    }

    void parameterUtenVerdiFeiler_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("bundet"); // "" for nothing bound
        QTest::addColumn<bool>("apne");      // open() rather than exec()
        QTest::newRow("åpne, ingenting bundet") << "select * from varer where varenr = :nr" << "" << true;
        QTest::newRow("åpne, én av to bundet") << "select * from varer where varenr = :nr or vareid = :id" << ":nr"
                                               << true;
        QTest::newRow("utføre, ingenting bundet") << "delete from varer where varenr = :nr" << "" << false;
        QTest::newRow("utføre, én av to bundet") << "delete from varer where varenr = :nr or vareid = :id" << ":id"
                                                 << false;
        // Even with nothing bound, a ? left in a later statement of a script is refused.
        QTest::newRow("skript, parameter i andre setning") << "select 1; delete from varer where vareid = ?" << ""
                                                           << false;
    }

    // SQLite would read a parameter without a value as NULL: the query refuses to run instead.
    void parameterUtenVerdiFeiler()
    {
        QFETCH(QString, sql);
        QFETCH(QString, bundet);
        QFETCH(bool, apne);
        Sporring q(m_db);
        q.setSql(sql);
        if (!bundet.isEmpty())
            q.bind(bundet, 1);
        try {
            if (apne)
                q.open();
            else
                q.exec();
            QFAIL("a parameter without a value must be refused");
        } catch (const DbFeil& e) {
            // The refusal is recognised by its message.
            QVERIFY2(e.melding().contains(QStringLiteral("ingen verdi")) || e.melding().contains(QStringLiteral("ingen verdier")),
                     qPrintable(e.melding()));
        }
        Sporring tell(m_db);
        tell.setSql(QStringLiteral("select count(*) as n from varer"));
        tell.open();
        // Nothing was deleted, so all three products remain.
        QCOMPARE(tell.asInt(QStringLiteral("n")), 3);
    }

    void titusendelerBareFraHeltall_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("godtas");
        QTest::addColumn<qint64>("titusendeler");
        // Integers and NULL are read, NULL as 0.
        QTest::newRow("heltall") << "select 1250000 as Pris" << true << qint64(1250000);
        QTest::newRow("negativt") << "select -5000 as Pris" << true << qint64(-5000);
        QTest::newRow("null") << "select NULL as Pris" << true << qint64(0);
        QTest::newRow("heltallskolonne") << "select pris from varer where vareid = 1" << true << qint64(1250000);
        QTest::newRow("null i kolonne") << "select pris from varer where vareid = 2" << true << qint64(0);
        // A real is refused even with no fraction, and so are text and blobs that would convert to
        // a number.
        QTest::newRow("desimaltall") << "select 125.5 as Pris" << false << qint64(0);
        QTest::newRow("helt desimaltall") << "select 1250000.0 as Pris" << false << qint64(0);
        QTest::newRow("tekst") << "select '125' as Pris" << false << qint64(0);
        QTest::newRow("blob") << "select x'3132' as Pris" << false << qint64(0);
    }

    // An amount is read from the integer it is stored as, never through a double.
    void titusendelerBareFraHeltall()
    {
        QFETCH(QString, sql);
        QFETCH(bool, godtas);
        QFETCH(qint64, titusendeler);
        Sporring q(m_db);
        q.setSql(sql);
        q.open();
        // fasit holds the same value, so the query and Feltleser's own asTitusendeler must both
        // accept or both refuse.
        const Verdileser fasit(q.value(QStringLiteral("pris")));
        for (const Feltleser* f : { static_cast<const Feltleser*>(&q), static_cast<const Feltleser*>(&fasit) }) {
            if (godtas) {
                // The name is spelt in upper case here and in mixed case below, since matching
                // ignores case.
                QCOMPARE(f->asTitusendeler(QStringLiteral("PRIS")), titusendeler);
            } else {
                try {
                    f->asTitusendeler(QStringLiteral("Pris"));
                    QFAIL("a value that is not a whole count must not be read as an amount");
                } catch (const DbFeil& e) {
                    // The message must name the field, so the bad column can be found.
                    QVERIFY2(e.melding().contains(QStringLiteral("Pris")), qPrintable(e.melding()));
                }
            }
        }
    }

    void ukjentFeltnavnIMeldingen()
    {
        Sporring q(m_db);
        q.setSql(QStringLiteral("select varenavn from varer"));
        q.open();
        try {
            // The name has one extra letter; the message must carry it as asked.
            q.asString(QStringLiteral("varenavnn"));
            QFAIL("a misspelt column must throw");
        } catch (const DbFeil& e) {
            QVERIFY2(e.melding().contains(QStringLiteral("varenavnn")), qPrintable(e.melding()));
        }
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.value(QStringLiteral("varenavnn")));
        QVERIFY_THROWS_EXCEPTION(DbFeil, q.isNull(QStringLiteral("varenavnn")));
    }

    void likeKolonnenavnGirDenForste()
    {
        Sporring q(m_db);
        // a and A are the same name when case is ignored.
        q.setSql(QStringLiteral("select 1 as a, 2 as A, 3 as b"));
        q.open();
        // Both spellings resolve to the first of the two columns, the value 1.
        QCOMPARE(q.asInt(QStringLiteral("a")), 1);
        QCOMPARE(q.asInt(QStringLiteral("A")), 1);
        QCOMPARE(q.asInt(QStringLiteral("b")), 3);
        // fieldNames keeps every column in order, each in its own spelling.
        QCOMPARE(q.fieldNames(), (QStringList { "a", "A", "b" }));
    }

    void norskeBokstaverINavnUtenHensynTilStorrelse()
    {
        Sporring q(m_db);
        q.setSql(QStringLiteral("select 'x' as \"Ærøskøbing\", 7 as \"E-post\""));
        q.open();
        // Case is ignored for Æ and Ø as well as for ASCII letters.
        QCOMPARE(q.asString(QStringLiteral("ÆRØSKØBING")), QStringLiteral("x"));
        QCOMPARE(q.asString(QStringLiteral("ærøskøbing")), QStringLiteral("x"));
        // A dash in a quoted name is matched as written.
        QCOMPARE(q.asInt(QStringLiteral("e-POST")), 7);
    }

    // A statement is kept prepared for the next query of the same text: what the last one bound
    // must not come with it, and two of one text open at once must each have their own.
    void gjenbruktSetningBegynnerBlank()
    {
        // The "is null" arm makes an unbound :navn count every product, so a leftover binding
        // would show as 1 instead of 3.
        const QString sql = QStringLiteral("select count(*) as n from varer where varenavn = :navn or :navn is null");
        {
            // This query goes out of scope with Eple still bound to :navn.
            Sporring q(m_db);
            q.setSql(sql);
            q.bind(QStringLiteral(":navn"), QStringLiteral("Eple"));
            q.open();
            QCOMPARE(q.asInt(QStringLiteral("n")), 1);
        }
        Setning ytre(m_db, QStringLiteral("select vareid from varer order by vareid"));
        Setning indre(m_db, QStringLiteral("select vareid from varer order by vareid"));
        // Two Setning objects of one text, alive at once, must hold different statement handles.
        QVERIFY(ytre.stmt() != indre.stmt());
        QVERIFY(ytre.steg());
        // indre moves two rows while ytre has moved one.
        QVERIFY(indre.steg() && indre.steg());
        QVERIFY(ytre.steg());
        // Both stand on vareid 2, showing that neither's steps moved the other.
        QCOMPARE(sqlite3_column_int(ytre.stmt(), 0), 2);
        QCOMPARE(sqlite3_column_int(indre.stmt(), 0), 2);
        // Same text as the query above, made after that query ended; it must begin with :navn
        // unbound.
        Setning blank(m_db, sql);
        QVERIFY(blank.steg());
        QCOMPARE(sqlite3_column_int(blank.stmt(), 0), 3); // the name unbound: every product
    }

    // Kept statements hold their files open: closing must let them go, so that a restored file
    // is read afresh; and a statement that outlives its connection or its Database is let go.
    void lukkingSlipperFilene()
    {
        QTemporaryDir mappe;
        const QString sti = mappe.filePath(QStringLiteral("k.dat"));
        auto db = std::make_unique<Database>();
        // The name k gives the file k.dat in this folder.
        db->settMappe(mappe.path() + QLatin1Char('/'), { QStringLiteral("k") });
        db->kjorSkript(QStringLiteral("create table k (v text); insert into k values ('gammel');"));
        const QString sql = QStringLiteral("select v from k");
        // Each call makes a fresh Setning of the same text and returns the first value, or a null
        // QString when there is no row.
        const auto les = [&] {
            Setning s(*db, sql);
            return s.steg() ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt(), 0)))
                            : QString();
        };
        QCOMPARE(les(), QStringLiteral("gammel"));
        // This Setning is still alive when its Database closes.
        Setning gjenlevende(*db, sql);
        // lukk must let every kept and living statement go, so the file is no longer held.
        db->lukk();
        // Removal needs no handle left on the file where open files cannot be removed.
        QVERIFY(QFile::remove(sti));
        {
            // Another Database writes a new file at the same path and closes at the end of the
            // block.
            Database annen;
            annen.settMappe(mappe.path() + QLatin1Char('/'), { QStringLiteral("k") });
            annen.kjorSkript(QStringLiteral("create table k (v text); insert into k values ('ny');"));
        }
        // The first Database must now read the new file opened afresh, not the old content.
        QCOMPARE(les(), QStringLiteral("ny"));
        // Made on the reopened Database and still alive when that Database is destroyed.
        Setning overlever(*db, sql);
        // db goes before overlever and gjenlevende, which end with the function after their
        // Database is gone.
        db.reset();
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestSporring)
#include "tst_sporring.moc"
