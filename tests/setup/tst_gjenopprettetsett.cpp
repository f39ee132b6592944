/*
 * Tests restoring a backup archive into a data folder through Sikkerhetskopi::hentTilbake. init
 * builds a source data set with its own rows and oppsett.ini, keeps its files as bytes in m_kilde,
 * and then makes a separate data folder holding one "Original" customer. Each test changes a copy
 * of those bytes, packs it with arkivAv, restores it, and checks the result, the folder's files
 * and start-up. The raw sqlite3 helpers edit, read and lock table files outside the program's own
 * database layer, the way a separate tool would.
 */
#include "common/annetprogram.h"
#include "common/datafikstur.h"

#include "core/ehfdata.h"
#include "core/oppstart.h"
#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "platform/arkiv.h"
#include "platform/database.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"
#include "setup/sikkerhetskopi.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Every file directly in the folder with its contents.
QMap<QString, QByteArray> filer(const QString& mappe)
{
    // Keyed by file name only: QDir::Files leaves out subfolders, and QDir::Hidden brings in dot
    // files, so a leftover hidden file also shows up in comparisons; a file that cannot be opened
    // is simply absent from the map.
    QMap<QString, QByteArray> ut;
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile fil(f.filePath());
        if (fil.open(QIODevice::ReadOnly))
            ut.insert(f.fileName(), fil.readAll());
    }
    return ut;
}

// Runs SQL on one file, as a tool outside the program would; empty on success, else the error.
QString kjorSql(const QString& fil, const QString& sql)
{
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE lets this helper make a new file, which lagTabellPaNytt needs for its
    // ".ny" copy.
    sqlite3_open_v2(QFile::encodeName(fil).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* feil = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &feil);
    // sqlite3_exec may fail without giving a message, so a fixed word is used then; otherwise a
    // failure would come back empty and read as success.
    const QString tekst = rc == SQLITE_OK ? QString() : QString::fromUtf8(feil ? feil : "feil");
    // sqlite3_free on a null pointer does nothing, so it is called whether or not there was an
    // error.
    sqlite3_free(feil);
    sqlite3_close(db);
    return tekst;
}

// Returns the first column of the first row as text, with the file opened read-only. It is empty
// when the statement fails to prepare or yields no row, so callers cannot tell an empty value from
// a failure.
QString enVerdi(const QString& fil, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(fil).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    QString svar;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        svar = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return svar;
}

// Makes the table of `fil` anew from its own CREATE statement with `endring` applied to it
// (old text, new text), rows and indexes kept: a table file another tool made differently.
QString lagTabellPaNytt(const QString& fil, const QString& tabell, const QString& fra, const QString& til,
                        const QString& koding = QStringLiteral("UTF-8"))
{
    // The table's own CREATE text, as SQLite stored it in sqlite_master.
    const QString sql
        = enVerdi(fil, QStringLiteral("select sql from sqlite_master where name = '%1'").arg(tabell).toUtf8().constData());
    // If the text to replace is not in the schema, the test fails with the schema shown instead of
    // quietly copying an unchanged table.
    if (!sql.contains(fra))
        return QStringLiteral("«%1» finnes ikke i %2").arg(fra, sql);
    const QString ny = fil + QStringLiteral(".ny");
    QFile::remove(ny);
    const QString feil = kjorSql(ny, QStringLiteral("PRAGMA encoding = '%1'; %2;").arg(koding, QString(sql).replace(fra, til)));
    if (!feil.isEmpty())
        return feil;
    // The rows copied value by value: files in two encodings cannot be attached to each other.
    sqlite3* fra_ = nullptr;
    sqlite3* til_ = nullptr;
    sqlite3_open_v2(QFile::encodeName(fil).constData(), &fra_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(QFile::encodeName(ny).constData(), &til_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* les = nullptr;
    sqlite3_stmt* skriv = nullptr;
    sqlite3_prepare_v2(fra_, QStringLiteral("select * from \"%1\"").arg(tabell).toUtf8().constData(), -1, &les, nullptr);
    // With "select *", this equals the number of columns in the old table.
    const int kolonner = sqlite3_column_count(les);
    // When the new text adds the Hemmelig column, the insert gets one placeholder more than the
    // columns read. For example, 8 columns read give 9 placeholders, and the last one always gets
    // "x" so the NOT NULL column is filled.
    const bool ekstra = til.contains(QLatin1String("Hemmelig"));
    QStringList plasser;
    for (int i = 0; i < kolonner + (ekstra ? 1 : 0); ++i)
        plasser << QStringLiteral("?");
    sqlite3_prepare_v2(til_, QStringLiteral("insert into \"%1\" values (%2)").arg(tabell, plasser.join(',')).toUtf8().constData(),
                       -1, &skriv, nullptr);
    int rc = SQLITE_DONE;
    while (sqlite3_step(les) == SQLITE_ROW) {
        for (int i = 0; i < kolonner; ++i)
            sqlite3_bind_value(skriv, i + 1, sqlite3_column_value(les, i));
        if (ekstra)
            sqlite3_bind_text(skriv, kolonner + 1, "x", 1, SQLITE_STATIC);
        rc = sqlite3_step(skriv);
        // Reset lets the same insert run for the next row; the bindings stay until they are
        // overwritten.
        sqlite3_reset(skriv);
        if (rc != SQLITE_DONE)
            break;
    }
    sqlite3_finalize(les);
    sqlite3_finalize(skriv);
    sqlite3_close(fra_);
    sqlite3_close(til_);
    // On failure the original file is left as it was and the ".ny" file stays behind.
    if (rc != SQLITE_DONE)
        return QStringLiteral("radene kunne ikke kopieres");
    // QFile::rename does not overwrite an existing file, so the old file is removed first.
    QFile::remove(fil);
    return QFile::rename(ny, fil) ? QString() : QStringLiteral("kan ikke gi nytt navn");
}

// The leading blank matters: every refusal message is compared as the message itself followed
// directly by this sentence.
const QString ingenting = QStringLiteral(" Ingenting er endret.");

} // namespace

// Archives whose every file is whole, but whose set the program cannot work with, refused
// before anything is replaced; and a restore while another program holds the tables.
class TestGjenopprettetSett : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_hjem;
    // The data folder, "data/" under a working directory of its own, as start-up finds it.
    std::unique_ptr<Datafikstur> m_mappe;
    // The files a backup of another data set holds.
    QMap<QString, QByteArray> m_kilde;

    // Writes each name and byte pair into a freshly emptied folder and packs it into laget.bkp.
    // The folder is cleared first so a file removed from innhold cannot linger from an earlier
    // call. QVERIFY returns from its function, which must be void, so it is wrapped in a lambda; a
    // failure marks the test failed, but the path is still returned.
    QString arkivAv(const QMap<QString, QByteArray>& innhold)
    {
        const QString mappe = m_mappe->katalog.filePath(QStringLiteral("arkivinnhold"));
        QDir(mappe).removeRecursively();
        QDir().mkpath(mappe);
        for (auto it = innhold.cbegin(); it != innhold.cend(); ++it) {
            QFile f(mappe + QLatin1Char('/') + it.key());
            if (f.open(QIODevice::WriteOnly))
                f.write(it.value());
        }
        const QString arkiv = m_mappe->katalog.filePath(QStringLiteral("laget.bkp"));
        [&] { QVERIFY(Arkiv::pakkInn(mappe, arkiv).ok); }();
        return arkiv;
    }

    // Start-up on the data folder as the program runs it: it must open the folder.
    void oppstartenLykkes()
    {
        // Start-up with default options on the data folder as the current test left it.
        TData data;
        const Oppstartsresultat r = KjorOppstart(data, {});
        QVERIFY2(r.ok, qPrintable(r.melding + QLatin1Char(' ') + r.detaljer));
        // Customer 10000 was written into the data folder by init, so finding it with its name
        // shows the old set is the one in use.
        QVERIFY(data.Adresser.locate(10000));
        QCOMPARE(data.Adresser.asString(QStringLiteral("Navn")), QStringLiteral("Original"));
    }

private slots:
    void init()
    {
        // A fresh temporary home for each test; HOME is pointed at it so anything written under
        // the home folder stays out of the real one.
        m_hjem = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_hjem->path().toUtf8());
        {
            // The source set lives only in this scope, so its fixture is destroyed before the data
            // folder's fixture is made.
            Datafikstur kilde;
            kilde.data.db().kjorSkript(QStringLiteral(
                "insert into adresser (Kontonr, Navn) values (20000, 'Gjenopprettet kunde');"
                "insert into ordre (Ordrenr, Kundenr, Kundenavn, Fakturanr) values (1, 20000, 'Gjenopprettet kunde', 1001);"
                "insert into ordrelinjer (Ordrenr, Varenr, Beskrivelse, Antall, Pris) values (1, 'V1', 'Vare', 10000, 1000000);"));
            kilde.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Gjenopprettet AS\n");
            // The tables are closed before the bytes are read, so m_kilde holds the files as they
            // stand on disk.
            kilde.data.CloseTables();
            m_kilde = filer(kilde.mappe);
        }
        // This placement puts the data folder under a working directory, which start-up finds.
        m_mappe = std::make_unique<Datafikstur>(Datafikstur::Plassering::Arbeidskatalog);
        m_mappe->data.SetTablePaths(m_mappe->mappe);
        m_mappe->data.db().kjorSkript(QStringLiteral("insert into adresser (Kontonr, Navn) values (10000, 'Original')"));
        m_mappe->skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Original AS\n");
        // Closed so that neither the restore nor the tests' own sqlite3 handles meet a connection
        // held open by the fixture.
        m_mappe->data.CloseTables();
    }
    void cleanup()
    {
        m_mappe.reset();
        m_hjem.reset();
    }

    // The "sql" column has five readings, chosen in settSomIkkeVirkerAvvises: "borte" drops the
    // file from the archive; for an ".ini" file it is a size in bytes; a value starting "UTF-16"
    // is an encoding; "old|new" rebuilds the table with that text replaced; anything else is run
    // as SQL.
    void settSomIkkeVirkerAvvises_data()
    {
        QTest::addColumn<QString>("fil");   // the file of the set that is made otherwise
        QTest::addColumn<QString>("sql");   // run on it, or how it is made anew
        QTest::addColumn<QString>("melding");

        // adresser.dat gets a second table that has the same name as the table kept in ordre.dat.
        QTest::newRow("en tabell ordre i adresser.dat")
            << "adresser.dat"
            << "create table ordre (Ordrenr integer primary key, Kundenavn text, Fakturanr integer, Brutto integer);"
               "insert into ordre values (1, 'Falsk kunde', 1001, 990000000);"
            << "Tabellfilen adresser.dat i sikkerhetskopien har en tabell ordre, som ville skjult tabellen i ordre.dat.";
        // The name differs from the kundeorgnr table only in letter case, and is still refused.
        QTest::newRow("en av våre egne tabeller i varedata.dat, med store bokstaver")
            << "varedata.dat" << "create table KUNDEORGNR (Kontonr integer, Orgnr text);"
            << "Tabellfilen varedata.dat i sikkerhetskopien har en tabell KUNDEORGNR, som ville skjult tabellen i "
               "kundeorgnr.dat.";
        QTest::newRow("ordre.dat i UTF-16") << "ordre.dat" << "UTF-16le"
                                           << "Tabellfilen ordre.dat i sikkerhetskopien har teksten sin i UTF-16le; "
                                              "Kornavik bruker bare UTF-8.";
        QTest::newRow("adresser.dat, hovedfilen, i UTF-16") << "adresser.dat" << "UTF-16be"
                                                           << "Tabellfilen adresser.dat i sikkerhetskopien har teksten "
                                                              "sin i UTF-16be; Kornavik bruker bare UTF-8.";
        QTest::newRow("utløser") << "ordre.dat"
                                 << "create trigger slett_alt after insert on ordre begin delete from ordre; end;"
                                 << "Tabellfilen ordre.dat i sikkerhetskopien har utløseren (trigger) slett_alt, som "
                                    "ikke hører til Kornavik.";
        QTest::newRow("utløser i en av våre egne") << "kreditering.dat"
                                                   << "create trigger t before insert on kreditering begin "
                                                      "select raise(abort, 'nei'); end;"
                                                   << "Tabellfilen kreditering.dat i sikkerhetskopien har utløseren "
                                                      "(trigger) t, som ikke hører til Kornavik.";
        QTest::newRow("visning") << "ordrelinjer.dat" << "create view alle as select * from ordrelinjer;"
                                 << "Tabellfilen ordrelinjer.dat i sikkerhetskopien har visningen (view) alle, som "
                                    "ikke hører til Kornavik.";
        // The last column's definition and the closing bracket are replaced, so Hemmelig becomes a
        // new last column that must have a value.
        QTest::newRow("ukjent felt som må fylles ut") << "ordrelinjer.dat" << "\"Mva\" INTEGER)|\"Mva\" INTEGER, Hemmelig TEXT NOT NULL)"
                                                      << "Tabellen ordrelinjer i sikkerhetskopien har feltet Hemmelig, "
                                                         "som Kornavik ikke kjenner og som må ha en verdi (NOT NULL).";
        // Only NOT NULL is added to an existing column.
        QTest::newRow("kjent felt som må fylles ut") << "adresser.dat" << "\"Navn\" TEXT,|\"Navn\" TEXT NOT NULL,"
                                                     << "Feltet Navn i tabellen adresser i sikkerhetskopien må ha en "
                                                        "verdi (NOT NULL), men Kornavik lar feltene stå tomme.";
        // One byte over the limit named in the message.
        QTest::newRow("stor oppsett.ini") << "oppsett.ini" << "1048577"
                                          << "Filen oppsett.ini i sikkerhetskopien er for stor (1048577 byte; grensen "
                                             "er 1048576 byte).";
        QTest::newRow("stor Faktura.ini") << "Faktura.ini" << "52428800"
                                          << "Filen Faktura.ini i sikkerhetskopien er for stor (52428800 byte; "
                                             "grensen er 1048576 byte).";
        QTest::newRow("ordre.dat med WAL-logg") << "ordre.dat" << "pragma journal_mode = wal;"
                                                << "Tabellfilen ordre.dat i sikkerhetskopien er lagret med en WAL-logg, "
                                                   "som ikke er med i sikkerhetskopien.";
        // firmamva.dat is one of the program's own table files, left out while the others stay in
        // the archive.
        QTest::newRow("bare noen av våre egne tabeller") << "firmamva.dat" << "borte"
                                                         << "Sikkerhetskopien mangler firmamva.dat.";
    }

    // Each refused with its message, every file of the data folder as it was, and the program
    // starts on it afterwards.
    void settSomIkkeVirkerAvvises()
    {
        QFETCH(QString, fil);
        QFETCH(QString, sql);
        QFETCH(QString, melding);
        // A copy, so m_kilde stays the same for the next data row.
        QMap<QString, QByteArray> innhold = m_kilde;
        // The file is edited in a separate temporary folder, never in the data folder.
        QTemporaryDir arbeid;
        const QString sti = arbeid.filePath(fil);
        {
            QFile f(sti);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(innhold.value(fil));
        }
        // completeBaseName turns "ordre.dat" into "ordre", the table's name.
        const QString tabell = QFileInfo(fil).completeBaseName();
        if (sql == QLatin1String("borte")) {
            innhold.remove(fil);
        } else if (fil.endsWith(QLatin1String(".ini"))) {
            // "[Faktura]\n" is 10 bytes, so subtracting 10 makes the file exactly the given size.
            // For example, 1048577 gives 10 + 1048567 = 1048577 bytes.
            innhold.insert(fil, "[Faktura]\n" + QByteArray(sql.toLongLong() - 10, ';'));
        } else {
            QString feil;
            if (sql.startsWith(QLatin1String("UTF-16")))
                feil = lagTabellPaNytt(sti, tabell, QStringLiteral("CREATE"), QStringLiteral("CREATE"), sql);
            else if (sql.contains(QLatin1Char('|')))
                feil = lagTabellPaNytt(sti, tabell, sql.section(QLatin1Char('|'), 0, 0), sql.section(QLatin1Char('|'), 1));
            else
                feil = kjorSql(sti, sql);
            // A failed edit stops the row here, before any archive is made.
            QVERIFY2(feil.isEmpty(), qPrintable(feil));
            QFile f(sti);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The edited bytes replace that file's entry in the archive contents.
            innhold.insert(fil, f.readAll());
        }
        // Each file whole on its own: the per-file checks have nothing to say.
        if (fil.endsWith(QLatin1String(".dat")) && sql != QLatin1String("borte"))
            QCOMPARE(enVerdi(sti, "pragma quick_check"), QStringLiteral("ok"));
        // Both the archive and the snapshot are made before the restore, so the comparison
        // afterwards covers every byte of every file.
        const QString arkiv = arkivAv(innhold);
        const QMap<QString, QByteArray> for_ = filer(m_mappe->mappe);

        // The restore under test, pointed at the data folder and the archive.
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m_mappe->mappe, arkiv);
        QVERIFY(!r.ok);
        QVERIFY(!r.hentet);
        QCOMPARE(r.melding, melding + ingenting);
        QCOMPARE(filer(m_mappe->mappe), for_);
        // No folder for the previous set was made, so nothing was moved aside before the refusal.
        QVERIFY(!QFile::exists(m_mappe->mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn)));
        // Subfolders and hidden entries are counted too, so any extra file or folder left behind
        // fails the comparison.
        QCOMPARE(QDir(m_mappe->mappe).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(for_.keys()));
        oppstartenLykkes();
    }

    // An archive with the seven tables alone is one from before our own tables, even when its
    // customer table's file carries the mark that they were made: restored, start-up makes them
    // anew, empty.
    void arkivUtenEgneTabellerMedMerket()
    {
        // The archive keeps only the tables that are not on the program's own list.
        QMap<QString, QByteArray> innhold = m_kilde;
        for (const QString& egen : Skjema::egneTabellfiler())
            innhold.remove(egen);
        {
            // The organisation number is written into the data folder before the restore; it must
            // not survive it.
            TData data;
            data.SetTablePaths(m_mappe->mappe);
            Transaksjon t(data.db());
            SkrivKundeOrgnr(data, 10000, QStringLiteral("974760673"));
            t.commit();
        }
        // The restore must succeed and actually bring the archive in, not just report success.
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m_mappe->mappe, arkivAv(innhold));
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(r.hentet);
        TData data;
        const Oppstartsresultat start = KjorOppstart(data, {});
        QVERIFY2(start.ok, qPrintable(start.melding));
        for (const QString& egen : Skjema::egneTabellfiler())
            QVERIFY(QFile::exists(m_mappe->fil(egen)));
        // Empty because kundeorgnr was made anew during start-up, not carried over from the old
        // folder.
        QCOMPARE(LesKundeOrgnr(data, 10000), QString());
        // The mask keeps only the EgneTabeller bit, which must be set after start-up.
        QCOMPARE(LesDatamerker(data.db()) & Datamerke::EgneTabeller, Datamerke::EgneTabeller);
    }

    // An archive from the version before the record of e-mails (the first step of our own
    // tables, not the record's) restores, and start-up makes the record anew, empty.
    void arkivFraVersjonenForUtsendelser()
    {
        // QMap::remove returns how many entries it removed, so this also checks that the source
        // set had utsendelse.dat.
        QMap<QString, QByteArray> innhold = m_kilde;
        QVERIFY(innhold.remove(QStringLiteral("utsendelse.dat")));
        {
            TData data;
            data.SetTablePaths(m_mappe->mappe);
            // A row in the current folder's utsendelse; the count of 0 after the restore shows
            // that it did not survive.
            data.db().kjorSkript(QStringLiteral("INSERT INTO utsendelse (Fakturanr, Tidspunkt, Til) VALUES (1001, '2026-12-01T10:00:00', 'a@b.no')"));
        }
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m_mappe->mappe, arkivAv(innhold));
        QVERIFY2(r.ok, qPrintable(r.melding));
        TData data;
        const Oppstartsresultat start = KjorOppstart(data, {});
        QVERIFY2(start.ok, qPrintable(start.melding));
        QVERIFY(QFile::exists(m_mappe->fil(QStringLiteral("utsendelse.dat"))));
        Sporring q(data.db());
        q.setSql(QStringLiteral("Select count(*) as n from utsendelse"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 0);
        // Every mark in Skjema::egneMerker must be set after start-up.
        QCOMPARE(LesDatamerker(data.db()) & Skjema::egneMerker(), Skjema::egneMerker());
    }

    void annetProgramHolderEnTabell_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QByteArray>("begynn");
        // An exclusive transaction locks the file against readers and writers alike.
        QTest::newRow("skriver i ordre.dat") << "ordre.dat" << QByteArray("begin exclusive;");
        // A deferred transaction that reads holds a shared lock while it stays open.
        QTest::newRow("leser adresser.dat") << "adresser.dat"
                                            << QByteArray("begin; select count(*) from adresser;");
        // BEGIN IMMEDIATE takes the reserved lock of a writer that has not yet written.
        QTest::newRow("har begynt å skrive i en av våre egne") << "kundeorgnr.dat"
                                                               << QByteArray("begin immediate;");
    }

    // Another program (the sqlite3 tool, a process of its own) holds a table file: the restore
    // says which and changes nothing; once it has let go, the same restore goes through.
    void annetProgramHolderEnTabell()
    {
        QFETCH(QString, fil);
        QFETCH(QByteArray, begynn);
        // Archive and snapshot are made before the other program takes its lock.
        const QString arkiv = arkivAv(m_kilde);
        const QMap<QString, QByteArray> for_ = filer(m_mappe->mappe);
        {
            // Scoped so that annet is destroyed at the closing brace, releasing its lock before
            // the second restore.
            AnnetProgram annet(m_mappe->fil(fil), begynn);
            QVERIFY2(annet.holderLas(), "the sqlite3 tool (package sqlite3) must hold the file");
            const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m_mappe->mappe, arkiv);
            QVERIFY(!r.ok);
            QCOMPARE(r.melding, QStringLiteral("Tabellfilen %1 er i bruk av et annet program. Lukk det andre "
                                               "programmet og prøv igjen.")
                                        .arg(fil)
                         + ingenting);
            QCOMPARE(filer(m_mappe->mappe), for_);
            QVERIFY(!QFile::exists(m_mappe->mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn)));
        }
        // The same archive again, now with no other holder.
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m_mappe->mappe, arkiv);
        QVERIFY2(r.ok && r.hentet, qPrintable(r.melding));
        // ordre.dat is now byte for byte the source set's file.
        QCOMPARE(m_mappe->les(QStringLiteral("ordre.dat")), m_kilde.value(QStringLiteral("ordre.dat")));
    }

    // From the moment the archive has been read until the last file has moved, no file of the
    // old set can be taken by anyone else: every step of the restore that changes the disk
    // finds each of them, wherever the switch has put it, held.
    void tabelleneHoldesTilByttetErGjort()
    {
        // A rename within the same file system keeps the inode, so an old table file can be
        // recognised in any folder the switch moves it to.
        QMap<quint64, QString> gamle; // the old table files by their inode
        for (const QString& tabell : Skjema::tabellnavn()) {
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(m_mappe->fil(tabell + QStringLiteral(".dat"))).constData(), &st) == 0);
            gamle.insert(st.st_ino, tabell + QStringLiteral(".dat"));
        }
        // steg counts the calls of vakt, provd counts the files it tried, and ledige lists every
        // old file it managed to lock.
        int steg = 0;
        int provd = 0;
        QStringList ledige;
        // Passed to hentTilbake as its last argument, and run by it at each step.
        const auto vakt = [&] {
            // The first step comes before the archive is read, and before anything is locked.
            if (++steg == 1)
                return;
            // Subdirectories are included, so old files moved into a folder inside the data folder
            // are also found.
            QDirIterator alle(m_mappe->mappe, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (alle.hasNext()) {
                const QString sti = alle.next();
                struct stat st {};
                // Skipped: anything not among the old files, such as files that came from the
                // archive.
                if (::stat(QFile::encodeName(sti).constData(), &st) != 0 || !gamle.contains(st.st_ino))
                    continue;
                sqlite3* db = nullptr;
                sqlite3_open_v2(QFile::encodeName(sti).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
                // BEGIN IMMEDIATE succeeds only when nobody else holds the file for writing or
                // more.
                const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                if (rc == SQLITE_OK) {
                    ledige << QStringLiteral("steg %1: %2").arg(steg).arg(sti);
                    // The lock is given back at once so the probe itself never keeps a file held.
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                }
                sqlite3_close(db);
                ++provd;
            }
        };
        const Sikkerhetskopi::Resultat r
            = Sikkerhetskopi::hentTilbake(m_mappe->mappe, arkivAv(m_kilde), {}, QDateTime::currentDateTime(), vakt);
        QVERIFY2(r.ok && r.hentet, qPrintable(r.melding));
        QVERIFY2(ledige.isEmpty(), qPrintable(ledige.join(QLatin1Char('\n'))));
        // Each old file must have been probed at least three times over. For example, 12 tables
        // require at least 36 probes, so the guard really ran on several steps.
        QVERIFY2(provd >= gamle.size() * 3, qPrintable(QString::number(provd)));
        // And free once it is done.
        AnnetProgram annet(m_mappe->fil(QStringLiteral("ordre.dat")));
        QVERIFY(annet.holderLas());
    }
};

QTEST_GUILESS_MAIN(TestGjenopprettetSett)
#include "tst_gjenopprettetsett.moc"
