/*
 * Tests the table-file helpers in Tabellfiler: the check that classifies a file by its table and
 * fields, the recognition of SQLite journal names, the clean-up of stale and hot journals, and the
 * light page check. Each test builds its SQLite files in a temporary directory through the C API
 * or the sqlite3 shell, and many then spoil bytes on disk directly. Most tests snapshot the file
 * bytes and the directory listing before the call and compare them afterwards. This proves a check
 * only reads and leaves nothing beside the table.
 */
#include "platform/tabellfiler.h"

#include "common/annetprogram.h"
#include "platform/sideprove.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Returns the marker "<mangler>" when the file cannot be opened, so a missing file never compares
// equal to an empty one.
QByteArray les(const QString& sti)
{
    QFile fil(sti);
    return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray("<mangler>");
}

void skriv(const QString& sti, const QByteArray& data)
{
    // A failing QVERIFY or QCOMPARE here only returns from this helper, so callers that must stop
    // afterwards check QTest::currentTestFailed.
    QFile fil(sti);
    QVERIFY(fil.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(fil.write(data), data.size());
}

// Runs SQL on a file of its own with the C API, as a tool outside the program would.
void kjor(const QString& sti, const QString& sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(sti.toUtf8().constData(), &db), SQLITE_OK);
    char* feil = nullptr;
    // The error text is copied and freed, and the handle is closed, before the verdict, so a
    // failing QVERIFY2 does not return with the database still open.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &feil);
    const QString tekst = QString::fromUtf8(feil ? feil : "");
    sqlite3_free(feil);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(tekst));
}

QString enVerdi(const QString& sti, const QString& sql)
{
    sqlite3* db = nullptr;
    // Read-write without SQLITE_OPEN_CREATE, so asking about a missing path never creates the
    // file; any failure to prepare or to get a row yields "<feil>".
    sqlite3_open_v2(sti.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    QString svar = QStringLiteral("<feil>");
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        svar = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return svar;
}

QStringList alt(const QString& mappe)
{
    // Hidden and system entries are included so journal files are seen, and name order lets two
    // listings be compared directly.
    return QDir(mappe).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// 300 orders with long names spread the table over several pages; for each row Brutto equals Netto
// plus Mva, e.g. row 2 gives 200 + 50 = 250.
const QString ordre = QStringLiteral(
    "CREATE TABLE ordre (Ordrenr INTEGER PRIMARY KEY, Kundenavn TEXT, Netto INTEGER, Mva INTEGER, Brutto INTEGER);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
    "INSERT INTO ordre SELECT i, printf('Kunde %d med et langt navn', i), i * 100, i * 25, i * 125 FROM n;");

} // namespace

using Utfall = Tabellfiler::Kontroll::Utfall;
// Needed so Utfall can serve as a QTest data column.
Q_DECLARE_METATYPE(Utfall)

class TestTabellfiler : public QObject {
    Q_OBJECT

private slots:
    void kontroll_data();
    void kontroll();
    void erJournalfil_data();
    void erJournalfil();
    void foreldedeJournalerFjernes();
    void varmJournalRullesTilbakeForst();
    void ingentingFjernesNarEtAnnetProgramSkriver();
    void provSider_data();
    void provSider();
};

// Extra fields and other letter case still count as whole; missing fields are listed in the order
// asked for; an empty file counts as lacking the table, while a missing file counts as damaged.
void TestTabellfiler::kontroll_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<Utfall>("utfall");
    QTest::addColumn<QStringList>("mangler");

    QTest::newRow("hel") << "hel" << Utfall::Hel << QStringList{};
    QTest::newRow("flere felt enn krevd") << "ekstra felt" << Utfall::Hel << QStringList{};
    QTest::newRow("navn med andre bokstaver") << "store bokstaver" << Utfall::Hel << QStringList{};
    QTest::newRow("to felt mangler") << "mangler felt" << Utfall::ManglerFelt << QStringList{"Mva", "Brutto"};
    QTest::newRow("en annen tabell") << "annen tabell" << Utfall::ManglerTabell << QStringList{};
    QTest::newRow("tom fil") << "tom" << Utfall::ManglerTabell << QStringList{};
    QTest::newRow("søppel etter et gyldig hode") << "søppel" << Utfall::Skadet << QStringList{};
    QTest::newRow("ikke sqlite") << "tekst" << Utfall::Skadet << QStringList{};
    QTest::newRow("avkortet") << "avkortet" << Utfall::Skadet << QStringList{};
    QTest::newRow("ødelagt side") << "ødelagt side" << Utfall::Skadet << QStringList{};
    QTest::newRow("finnes ikke") << "finnes ikke" << Utfall::Skadet << QStringList{};
}

void TestTabellfiler::kontroll()
{
    QFETCH(QString, type);
    QFETCH(Utfall, utfall);
    QFETCH(QStringList, mangler);

    QTemporaryDir mappe;
    const QString sti = mappe.filePath("ordre.dat");
    // The damaged cases start from a whole table and are spoilt below; "finnes ikke" writes
    // nothing at all.
    if (type == "hel" || type == "søppel" || type == "avkortet" || type == "ødelagt side")
        kjor(sti, ordre);
    else if (type == "ekstra felt")
        kjor(sti, ordre + "ALTER TABLE ordre ADD COLUMN Kundeadresse2 TEXT;");
    else if (type == "store bokstaver")
        kjor(sti, "CREATE TABLE ORDRE (ORDRENR INTEGER, kundenavn TEXT, netto INTEGER, MVA INTEGER, bRUTTO INTEGER)");
    else if (type == "mangler felt")
        kjor(sti, "CREATE TABLE ordre (Ordrenr INTEGER, Kundenavn TEXT, Netto INTEGER)");
    else if (type == "annen tabell")
        kjor(sti, "CREATE TABLE varedata (Vareid INTEGER, Varenr TEXT)");
    else if (type == "tom")
        skriv(sti, {});
    else if (type == "tekst")
        skriv(sti, "Dette er ingen tabell, men tekst som er lengre enn et SQLite-hode.\n");
    // A failed kjor or skriv only returned from the helper, so the test stops here.
    if (QTest::currentTestFailed())
        return;
    QByteArray data = les(sti);
    if (type == "søppel") {
        // Keeps the first 100 bytes, the SQLite header, and replaces every page after it with
        // filler.
        data = data.left(100) + QByteArray(8192, 'x');
        skriv(sti, data);
    } else if (type == "avkortet") {
        // Halving leaves fewer pages than the header promises.
        data.truncate(data.size() / 2);
        skriv(sti, data);
    } else if (type == "ødelagt side") {
        // The last page, a leaf of the table, filled with noise.
        for (qsizetype i = data.size() - 4096 + 8; i < data.size(); ++i)
            data[i] = static_cast<char>(i * 7919);
        skriv(sti, data);
    }
    // The listing before the check, to show no journal or other file is left beside the table.
    const QStringList for_ = alt(mappe.path());

    const Tabellfiler::Kontroll k
        = Tabellfiler::kontroller(sti, "ordre", {"Ordrenr", "Kundenavn", "Netto", "Mva", "Brutto"});
    QCOMPARE(k.utfall, utfall);
    QCOMPARE(k.manglendeFelt, mangler);
    // A damaged verdict must carry a reason.
    if (utfall == Utfall::Skadet)
        QVERIFY(!k.detaljer.isEmpty());
    // Looked at, never changed, and nothing left beside it.
    QCOMPARE(les(sti), type == "finnes ikke" ? QByteArray("<mangler>") : data);
    // The directory listing must be unchanged.
    QCOMPARE(alt(mappe.path()), for_);
}

// Accepted names are a table name followed by -journal, -wal, -shm, or a super-journal tail of -mj
// and hex digits; a bare suffix with no table name, or a too short -mj tail, is not taken.
void TestTabellfiler::erJournalfil_data()
{
    QTest::addColumn<QString>("navn");
    QTest::addColumn<bool>("journal");
    QTest::newRow("tilbakerullingsjournal") << "ordre.dat-journal" << true;
    QTest::newRow("superjournal") << "adresser.dat-mj3F2A1C9B0" << true;
    QTest::newRow("wal") << "ordre.dat-wal" << true;
    QTest::newRow("shm") << "ordre.dat-shm" << true;
    QTest::newRow("tabellen selv") << "ordre.dat" << false;
    QTest::newRow("innstillinger") << "oppsett.ini" << false;
    QTest::newRow("bare endelsen") << "-journal" << false;
    QTest::newRow("for kort superjournal") << "adresser.dat-mj3F" << false;
}

void TestTabellfiler::erJournalfil()
{
    QFETCH(QString, navn);
    QFETCH(bool, journal);
    QCOMPARE(Tabellfiler::erJournalfil(navn), journal);
}

void TestTabellfiler::foreldedeJournalerFjernes()
{
    QTemporaryDir mappe;
    kjor(mappe.filePath("adresser.dat"), "CREATE TABLE adresser (Kontonr INTEGER)");
    kjor(mappe.filePath("ordre.dat"), ordre);
    const QByteArray tabell = les(mappe.filePath("ordre.dat"));
    // A super-journal that no table's journal names any more, a journal that is no longer hot
    // (empty), and files that are not journals of our tables.
    skriv(mappe.filePath("adresser.dat-mjA1B2C39D4"), "ordre.dat\0adresser.dat\0");
    // An empty journal is not hot, so it can go without being played back.
    skriv(mappe.filePath("ordre.dat-journal"), {});
    // These names look like journals but belong to no listed table, so they must stay.
    skriv(mappe.filePath("annet.dat-journal"), "ikke vår\n");
    skriv(mappe.filePath("notat-mjA1B2C39D4"), "ikke vår\n");
    skriv(mappe.filePath("oppsett.ini"), "[Bruker]\n");

    const QStringList fjernet
        = Tabellfiler::fjernForeldedeJournaler(mappe.path(), {"adresser.dat", "ordre.dat", "varedata.dat"});
    QVERIFY(!fjernet.contains("annet.dat-journal"));
    QVERIFY(fjernet.contains("adresser.dat-mjA1B2C39D4"));
    QCOMPARE(alt(mappe.path()),
             (QStringList{"adresser.dat", "annet.dat-journal", "notat-mjA1B2C39D4", "oppsett.ini", "ordre.dat"}));
    // Removing a cold journal leaves the table's bytes as they were.
    QCOMPARE(les(mappe.filePath("ordre.dat")), tabell);
    QVERIFY(!QFile::exists(mappe.filePath("varedata.dat"))); // a missing table is not made
}

void TestTabellfiler::varmJournalRullesTilbakeForst()
{
    // A program killed in the middle of a transaction whose changes already reached the table
    // file: only the journal can undo them, so it must be played back, never just removed.
    QTemporaryDir mappe;
    const QString sti = mappe.filePath("ordre.dat");
    kjor(sti, ordre);
    QProcess verktoy;
    // Needs the sqlite3 shell on the PATH; a separate process so it can be killed mid-transaction.
    verktoy.start(QStringLiteral("sqlite3"), {sti});
    QVERIFY(verktoy.waitForStarted(5000));
    // A two-page cache forces the changed pages out to the file before any commit; the final
    // SELECT prints a marker once the UPDATE has run.
    verktoy.write("PRAGMA cache_size = 2;\nBEGIN;\nUPDATE ordre SET Kundenavn = printf('%.60c', 'x');\nSELECT 'klar';\n");
    QByteArray svar;
    // Reads output until the marker shows, giving up after ten seconds with nothing new.
    while (!svar.contains("klar") && verktoy.waitForReadyRead(10000))
        svar += verktoy.readAllStandardOutput();
    QVERIFY(svar.contains("klar"));
    // Killed without a commit, which leaves a hot journal.
    verktoy.kill();
    QVERIFY(verktoy.waitForFinished(5000));
    QVERIFY(QFile::exists(sti + "-journal"));
    // Without its journal the file would show the half-done change.
    QTemporaryDir kopi;
    QVERIFY(QFile::copy(sti, kopi.filePath("ordre.dat")));
    QVERIFY(enVerdi(kopi.filePath("ordre.dat"), "SELECT count(*) FROM ordre WHERE Kundenavn LIKE 'x%'").toInt() > 0);

    // After playback the journal is gone, no changed name remains, all 300 rows are there and the
    // integrity check passes.
    Tabellfiler::fjernForeldedeJournaler(mappe.path(), {"ordre.dat"});
    QVERIFY(!QFile::exists(sti + "-journal"));
    QCOMPARE(enVerdi(sti, "SELECT count(*) FROM ordre WHERE Kundenavn LIKE 'x%'"), QStringLiteral("0"));
    QCOMPARE(enVerdi(sti, "SELECT count(*) FROM ordre"), QStringLiteral("300"));
    QCOMPARE(enVerdi(sti, "PRAGMA quick_check"), QStringLiteral("ok"));
}

void TestTabellfiler::ingentingFjernesNarEtAnnetProgramSkriver()
{
    QTemporaryDir mappe;
    kjor(mappe.filePath("adresser.dat"), "CREATE TABLE adresser (Kontonr INTEGER)");
    kjor(mappe.filePath("ordre.dat"), ordre);
    skriv(mappe.filePath("adresser.dat-mjA1B2C39D4"), "ordre.dat\0");
    const QStringList for_ = alt(mappe.path());
    // While AnnetProgram holds its lock on ordre.dat, the clean-up must remove nothing, not even
    // the super-journal that foreldedeJournalerFjernes shows being removed.
    AnnetProgram annet(mappe.filePath("ordre.dat"));
    QVERIFY(annet.holderLas());
    QCOMPARE(Tabellfiler::fjernForeldedeJournaler(mappe.path(), {"adresser.dat", "ordre.dat"}), QStringList{});
    QCOMPARE(alt(mappe.path()), for_);
}

// A damaged interior page is found even when no leaves are read; a zeroed leaf is found only when
// leaves are read.
void TestTabellfiler::provSider_data()
{
    QTest::addColumn<QString>("side");  // which page is spoilt: the dbstat name and page type, or none
    QTest::addColumn<QString>("skade"); // "null": zeroed; "annen type": a page of another tree copied over it
    QTest::addColumn<int>("blader");    // how many leaves the check reads
    QTest::addColumn<bool>("funnet");
    // Far more leaves than the file has, so every leaf is read.
    const int alle = 1000000;
    // A whole file must pass both with a sample of leaves and with all of them.
    QTest::newRow("hel, et utvalg av bladene") << "" << "" << 256 << false;
    QTest::newRow("hel, alle bladene") << "" << "" << alle << false;
    QTest::newRow("indre side i tabellen nullet, ingen blader lest") << "ordre internal" << "null" << 0 << true;
    QTest::newRow("indre side i indeksen nullet") << "ordre_navn internal" << "null" << 0 << true;
    QTest::newRow("blad i tabellen nullet, alle lest") << "ordre leaf" << "null" << alle << true;
    QTest::newRow("blad i indeksen nullet, alle lest") << "ordre_navn leaf" << "null" << alle << true;
    QTest::newRow("blad i tabellen nullet, ingen lest") << "ordre leaf" << "null" << 0 << false;
    // An index leaf copied over a table leaf is found because its page type differs from what the
    // parent expects.
    QTest::newRow("indeksblad over et tabellblad") << "ordre leaf" << "annen type" << alle << true;
}

// The light check of a large file: every interior page of every tree, and the number of leaves
// asked for, spread over the file; each must be the kind of page its parent says it is.
void TestTabellfiler::provSider()
{
    QFETCH(QString, side);
    QFETCH(QString, skade);
    QFETCH(int, blader);
    QFETCH(bool, funnet);
    QTemporaryDir mappe;
    const QString sti = mappe.filePath("ordre.dat");
    kjor(sti, "CREATE TABLE ordre (Ordrenr INTEGER PRIMARY KEY, Kundenavn TEXT);"
              "CREATE INDEX ordre_navn ON ordre (Kundenavn);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
              "INSERT INTO ordre SELECT i, printf('Kunde %d med et navn som tar plass', i) FROM n;");
    const int sidestorrelse = enVerdi(sti, "PRAGMA page_size").toInt();
    if (!side.isEmpty()) {
        // Picks the middle page, by page number, of the named tree and page type through the
        // dbstat virtual table, which SQLite must be built with.
        const QString sql = QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = '%2' ORDER BY pageno "
                                           "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE name = '%1' AND pagetype = '%2')")
                                .arg(side.section(' ', 0, 0), side.section(' ', 1, 1));
        const qint64 nr = enVerdi(sti, sql).toLongLong();
        // Page 1 holds the header and schema, so the chosen page must lie beyond it.
        QVERIFY(nr > 1);
        QByteArray data = les(sti);
        QByteArray ny(sidestorrelse, '\0');
        if (skade == "annen type") {
            const qint64 annen = enVerdi(sti, "SELECT pageno FROM dbstat WHERE name = 'ordre_navn' AND pagetype = 'leaf' "
                                              "ORDER BY pageno LIMIT 1").toLongLong();
            // The first leaf of the index, copied whole over the target.
            ny = data.mid((annen - 1) * sidestorrelse, sidestorrelse);
        }
        // Pages are numbered from 1, so page n begins at byte (n - 1) times the page size.
        data.replace((nr - 1) * sidestorrelse, sidestorrelse, ny);
        skriv(sti, data);
    }
    const QByteArray for_ = les(sti);
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(sti.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    int rc = SQLITE_OK;
    // A fault is reported in the returned text, not as an error code, so rc stays SQLITE_OK even
    // when damage is found.
    const QString svar = Tabellfiler::provSider(db, blader, rc);
    sqlite3_close(db);
    QCOMPARE(rc, SQLITE_OK);
    QVERIFY2((svar != QLatin1String("ok")) == funnet, qPrintable(svar));
    // The check must not write to the file.
    QCOMPARE(les(sti), for_);
}

// The tests need no GUI, so no widget application is made.
QTEST_GUILESS_MAIN(TestTabellfiler)
#include "tst_tabellfiler.moc"
