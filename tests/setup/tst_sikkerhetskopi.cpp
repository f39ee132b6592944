/*
 * Tests making and restoring backups of a data folder. Each test builds a Datamappe, writes rows
 * through Sporring and takes a snapshot of the folder's files with filer(). Tables are closed
 * before every snapshot so the table files are complete on disk. The archives are made by the
 * program, by the external zip tool, or by hand through libzip and then patched byte by byte.
 * hentTilbake drives the restore dialog with scripted answers, and the test compares the folder
 * before and after. On refusal the folder must be unchanged; on success it must hold only the
 * program's own files from the archive.
 */
#include "setup/datamappe.h"

#include "core/skjema.h"
#include "core/tilstandlesing.h"
#include "platform/arkiv.h"
#include "platform/fildialog.h"
#include "platform/meldinger.h"
#include "setup/sikkerhetskopi.h"
#include "setup/stiforkorting.h"
#include "setup/systemkommandoer.h"
#include "setup/thentsikkerhetskopiskjerm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>
#include <zip.h>

using Meldinger::Ikon;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

namespace {

// Adds one row to adresser with only Kontonr and Navn set; the tables must be open.
void leggInnKunde(TData& data, int kontonr, const QString& navn)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("insert into adresser (Kontonr, Navn) values (:nr, :navn)"));
    q.bind(QStringLiteral(":nr"), kontonr);
    q.bind(QStringLiteral(":navn"), navn);
    q.exec();
}

// Every file directly in the folder with its contents.
QMap<QString, QByteArray> filer(const QString& mappe)
{
    QMap<QString, QByteArray> ut;
    // Not recursive, so subfolders such as the one keeping earlier data are left out of every
    // comparison. Hidden files are included, and a file that cannot be opened is skipped. The QMap
    // sorts by name, so two snapshots compare equal however the folder lists them.
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile fil(f.filePath());
        if (fil.open(QIODevice::ReadOnly))
            ut.insert(f.fileName(), fil.readAll());
    }
    return ut;
}

QByteArray lesFil(const QString& sti)
{
    QFile f(sti);
    // A missing or unreadable file reads as empty, so callers comparing contents cannot tell it
    // from an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void skrivFil(const QString& sti, const QByteArray& data)
{
    QFile f(sti);
    // QVERIFY only returns from this helper, so the caller carries on and must check
    // QTest::currentTestFailed itself.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// One archive member: its raw name, its bytes, and, when unixModus is not zero, a Unix file mode
// such as 0120777 for a symbolic link.
struct Post {
    QByteArray navn;
    QByteArray data;
    quint32 unixModus = 0;
};

void lagMedLibzip(const QString& sti, const QList<Post>& poster)
{
    int kode = 0;
    // ZIP_TRUNCATE replaces any existing file at the path, so one path can be reused for each
    // crafted archive.
    zip_t* arkiv = zip_open(QFile::encodeName(sti).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kode);
    QVERIFY(arkiv);
    for (const Post& p : poster) {
        // With freep 0 libzip neither copies nor frees the bytes, and it reads them only at
        // zip_close, so the poster list must live until then, as it does here.
        zip_source_t* kilde = zip_source_buffer(arkiv, p.data.constData(), static_cast<zip_uint64_t>(p.data.size()), 0);
        // ZIP_FL_ENC_RAW stores the name bytes as given, so names such as "../oppsett.ini" or
        // "adresser.dat " with a trailing blank reach the archive unchanged.
        const zip_int64_t i = zip_file_add(arkiv, p.navn.constData(), kilde, ZIP_FL_ENC_RAW);
        QVERIFY(i >= 0);
        if (p.unixModus)
            QCOMPARE(zip_file_set_external_attributes(arkiv, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                                      p.unixModus << 16),
                     0);
    }
    QCOMPARE(zip_close(arkiv), 0);
}

// Runs the restore command as a user would: Ja to the first question, the file chosen, OK,
// Ja to the second question, then `etter` to the boxes that follow (the result or the error).
// Returns what the command returned.
bool hentTilbake(TData& data, const QString& arkiv, SkriptetSvar& skript, const QList<Svar>& etter = {},
                 const Sikkerhetskopi::Grenser& grenser = {}, Sikkerhetskopi::Resultat* resultat = nullptr,
                 bool* lukket = nullptr)
{
    // Answers are used in order: the first question, then the second question that comes after OK,
    // then whatever `etter` adds.
    skript.svar(Svar::Ja);
    skript.svar(Svar::Ja);
    for (Svar svar : etter)
        skript.svar(svar);
    return Systemkommandoer::hentTilbakeSikkerhetskopi(nullptr, data, [&](QDialog& d) {
        auto& s = static_cast<THentSikkerhetskopiSkjerm&>(d);
        s.settGrenser(grenser);
        // An empty path skips the file button, so OK is pressed with no archive chosen.
        if (!arkiv.isEmpty()) {
            s.settFilvelger([&](QWidget*) { return arkiv; });
            s.Button1Click();
        }
        s.Button3Click();
        if (resultat)
            *resultat = s.resultat();
        if (lukket)
            *lukket = s.result() == QDialog::Accepted;
        return s.result();
    });
}

// Runs SQL on a table file of its own, as a tool outside the program would.
void kjorSql(const QString& fil, const char* sql)
{
    sqlite3* db = nullptr;
    // Opens read-write without create, so a path that does not exist fails instead of making an
    // empty database.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(fil).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* feil = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &feil);
    // The error text is copied before sqlite3_free, because the check that prints it comes after
    // the handle is closed.
    const QString tekst = QString::fromUtf8(feil ? feil : "");
    sqlite3_free(feil);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(tekst));
}

// The data set that the crafted archives are made from: a data folder of its own with a
// customer, an order with a line and its settings, read with its tables closed.
struct Kildesett {
    Datamappe m;
    QMap<QString, QByteArray> filer;

    // Tables are closed before the snapshot, so the copied table files hold the inserted rows.
    Kildesett()
    {
        leggInnKunde(m.data, 20000, QStringLiteral("Gjenopprettet kunde"));
        Sporring q(m.data.db());
        // One order for customer 20000 with one line; the restored folder is later expected to
        // hold exactly that one order line.
        q.setSql(QStringLiteral("insert into ordre (Ordrenr, Kundenr, Kundenavn) values (1, 20000, 'Gjenopprettet kunde')"));
        q.exec();
        q.setSql(QStringLiteral("insert into ordrelinjer (Ordrenr, Varenr, Beskrivelse, Antall, Pris) "
                                "values (1, 'V1', 'Vare', 10000, 1000000)"));
        q.exec();
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Gjenopprettet AS\n");
        m.data.CloseTables();
        filer = ::filer(m.mappe);
    }

    // Every file of the set as a member of an archive.
    QList<Post> poster(const QStringList& utenom = {}) const
    {
        QList<Post> ut;
        for (auto it = filer.cbegin(); it != filer.cend(); ++it)
            if (!utenom.contains(it.key()))
                ut.append(Post { it.key().toUtf8(), it.value() });
        return ut;
    }
};

// What the start-up procedure does after a restore, as far as the data goes.
void apneIgjen(TData& data)
{
    // Opening the tables alone does not load settings; LesOppsett reads oppsett.ini into tilstand,
    // which the checks on Rklientdata need.
    data.OpenTables();
    LesOppsett(data);
}

} // namespace

// Making backups, restoring them, and refusing archives that would harm the data folder.
class TestSikkerhetskopi : public QObject {
    Q_OBJECT

private slots:
    // A backup of a large folder runs beside the window: the window's events keep coming (it
    // repaints), the progress moves, and Avbryt leaves no archive, with the tables open again.
    void stortArkivKanAvbrytes()
    {
        Datamappe m;
        // 48 MiB of pseudo-random bytes from a linear congruential step, so compression cannot
        // shrink it and packing takes long enough to be stopped.
        QByteArray stor(48 * 1024 * 1024, Qt::Uninitialized);
        quint32 x = 12345;
        for (qsizetype i = 0; i < stor.size(); ++i) {
            x = x * 1103515245u + 12345u;
            // The top byte of the 32-bit state is taken because the low bits of this step repeat
            // with short periods.
            stor[i] = char(x >> 24);
        }
        QFile vedlegg(m.fil(QStringLiteral("vedlegg.bin")));
        QVERIFY(vedlegg.open(QIODevice::WriteOnly));
        vedlegg.write(stor);
        vedlegg.close();
        stor.clear();
        QTemporaryDir ut;
        const QString arkiv = ut.filePath(QStringLiteral("kopi.bkp"));

        QElapsedTimer klokke;
        klokke.start();
        qint64 sist = 0;
        qint64 lengstePause = 0;
        QList<int> verdier;
        bool avbrutt = false;
        // The timer fires only while the event loop runs, so the longest gap between its ticks
        // shows how long the window stopped getting events.
        QTimer puls;
        puls.setInterval(20);
        connect(&puls, &QTimer::timeout, this, [&] {
            const qint64 na = klokke.elapsed();
            lengstePause = std::max(lengstePause, na - sist);
            sist = na;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                verdier << dialog->value();
                auto* avbryt = dialog->findChild<QPushButton*>();
                // Cancels once, when progress has reached 5 and the button is usable; `avbrutt`
                // keeps later ticks from clicking again.
                if (dialog->value() >= 5 && avbryt && avbryt->isEnabled() && !avbrutt) {
                    avbrutt = true;
                    avbryt->click();
                }
            }
        });
        SkriptetSvar skript;
        skript.svar(Svar::Ok);
        sist = klokke.elapsed();
        puls.start();
        Systemkommandoer::taSikkerhetskopi(nullptr, m.data, [&](QWidget*) { return arkiv; });
        puls.stop();
        // 200 ms against a 20 ms interval allows some scheduling delay but not a loop that stops
        // for the whole backup.
        QVERIFY2(lengstePause < 200, qPrintable(QString::number(lengstePause)));
        QVERIFY(std::any_of(verdier.cbegin(), verdier.cend(), [](int v) { return v > 0; }));
        QCOMPARE(skript.meldinger().last().tekst, QStringLiteral("Sikkerhetskopieringen ble avbrutt; ingen fil er laget."));
        QCOMPARE(skript.meldinger().last().ikon, Ikon::Informasjon);
        // Checked with hidden entries, so a leftover temporary file from the cancelled archive
        // would also fail the test.
        QVERIFY(QDir(ut.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        QVERIFY(m.data.Adresser.isOpen());
        // A cancelled backup writes no log line, so the reminder does not report it as taken.
        QVERIFY(!Sikkerhetskopi::sisteLoggpost(m.mappe));
    }

    void standardFilnavn()
    {
        // The date is written as yyyy-MM-dd, so 5 March 2024 gives 2024-03-05.
        QCOMPARE(Sikkerhetskopi::standardFilnavn(QDate(2024, 3, 5)), QStringLiteral("Kornavik-2024-03-05.bkp"));
    }

    void neiTilForsteSporsmalApnerIngenDialog()
    {
        Datamappe m;
        SkriptetSvar skript;
        skript.svar(Svar::Nei);
        bool vist = false;
        // Nei to the first question must end the command with false before any dialog is shown.
        QVERIFY(!Systemkommandoer::hentTilbakeSikkerhetskopi(nullptr, m.data, [&](QDialog&) {
            vist = true;
            return int(QDialog::Accepted);
        }));
        QVERIFY(!vist);
        const Meldinger::Melding& mld = skript.meldinger().front();
        QCOMPARE(mld.tittel, QStringLiteral("Sikkerhetskopi"));
        // Messages use \r between lines, and every text in this file is compared exactly.
        QCOMPARE(mld.tekst, QStringLiteral("Alle dine data vil bli skrevet over av sikkerhetskopien.\r"
                                           "Er du sikker på at du vil hente tilbake en sikkerhetskopi?"));
        QCOMPARE(mld.ikon, Ikon::Sporsmal);
        QCOMPARE(mld.standard, Svar::Nei);
    }

    void neiTilAndreSporsmalLarDialogenSta()
    {
        Datamappe m;
        THentSikkerhetskopiSkjerm s(m.data);
        SkriptetSvar skript;
        skript.svar(Svar::Nei);
        // Nei to the second question leaves the dialog as it was: the result stays Rejected, the
        // tables stay open and OK stays enabled.
        s.Button3Click();
        QCOMPARE(s.result(), int(QDialog::Rejected));
        QVERIFY(m.data.Adresser.isOpen());
        QVERIFY(s.Button3->isEnabled());
        QCOMPARE(skript.meldinger().front().tekst,
                 QStringLiteral("Alle dine lagrede data vil bli skrevet over av sikkerhetskopien.\r"
                                "Er du helt sikker på at du vil hente tilbake sikkerhetskopien?"));
    }

    void okUtenArkivEndrerIngenting()
    {
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Kunde"));
        const QStringList for_ = m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr"));
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        m.data.OpenTables();
        SkriptetSvar skript;
        // With no archive chosen the command still returns true and only closes the tables, so the
        // folder is unchanged byte for byte.
        QVERIFY(hentTilbake(m.data, {}, skript));
        QVERIFY(!m.data.Adresser.isOpen()); // closed, for the start-up procedure to reopen
        QCOMPARE(filer(m.mappe), filerFor);
        QCOMPARE(skript.meldinger().size(), 2); // the two questions, nothing else
        apneIgjen(m.data);
        QCOMPARE(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")), for_);
    }

    void arkivFraInfoZipErstatterFilene()
    {
        // The archive: another data folder with its own customer and settings, packed by zip.
        Datamappe kilde;
        leggInnKunde(kilde.data, 20000, QStringLiteral("Gjenopprettet kunde"));
        kilde.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Gjenopprettet AS\n");
        kilde.data.CloseTables();
        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/kopi.bkp");
        QProcess zip;
        // The external zip tool runs in the source folder, so the members carry bare file names as
        // a user's own zip would give them.
        zip.setWorkingDirectory(kilde.katalog.path());
        QStringList medlemmer;
        for (const QString& tabell : Skjema::tabellnavn())
            medlemmer << tabell + QStringLiteral(".dat");
        // -X leaves out the extra file attributes, and the member list names each table file and
        // oppsett.ini.
        zip.start(QStringLiteral("zip"), QStringList { QStringLiteral("-q"), QStringLiteral("-X"), arkiv } + medlemmer
                                             + QStringList { QStringLiteral("oppsett.ini") });
        QVERIFY(zip.waitForFinished());
        QCOMPARE(zip.exitCode(), 0);

        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Original"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Original AS\n");
        // A file that is not the program's own must survive a restore untouched.
        m.skriv(QStringLiteral("egen.txt"), "blir stående\n");
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        m.data.OpenTables();

        SkriptetSvar skript;
        Sikkerhetskopi::Resultat r;
        // Ok: the message that says where the earlier data went.
        QVERIFY(hentTilbake(m.data, arkiv, skript, { Svar::Ok }, {}, &r));
        QVERIFY(r.ok && r.hentet);
        QCOMPARE(lesFil(m.fil(QStringLiteral("adresser.dat"))), lesFil(kilde.fil(QStringLiteral("adresser.dat"))));
        QCOMPARE(lesFil(m.fil(QStringLiteral("egen.txt"))), QByteArray("blir stående\n"));
        QCOMPARE(lesFil(m.fil(QStringLiteral("ordre.dat"))), lesFil(kilde.fil(QStringLiteral("ordre.dat"))));
        QVERIFY(r.utelatt.isEmpty());
        apneIgjen(m.data);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Gjenopprettet AS"));
        QCOMPARE(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")).size(), 1);
        QVERIFY(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")).front().contains(
            QStringLiteral("Gjenopprettet kunde")));

        // The copy taken first exists, the user was told where, and it restores the state before.
        QVERIFY(QFile::exists(r.forrigeKopi));
        // The copy of the data taken before the restore lies in the folder named by
        // forrigeMappenavn inside the data folder.
        QVERIFY(r.forrigeKopi.startsWith(m.mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn) + QLatin1Char('/')));
        const Meldinger::Melding& info = skript.meldinger().last();
        QCOMPARE(info.ikon, Ikon::Informasjon);
        QVERIFY(info.tekst.contains(QDir::toNativeSeparators(r.forrigeKopi)));

        // Restoring that copy must give back the exact snapshot from before, which includes
        // egen.txt.
        QVERIFY(hentTilbake(m.data, r.forrigeKopi, skript, { Svar::Ok }));
        m.data.CloseTables();
        // filer is not recursive, so the folder of earlier copies does not spoil this comparison.
        QCOMPARE(filer(m.mappe), filerFor);
        apneIgjen(m.data);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Original AS"));
    }

    void fiendtligeArkivEndrerIngenting_data()
    {
        QTest::addColumn<QString>("type");
        for (const char* t : { "opp og ut", "absolutt", "symlenke", "snudd byte", "avkortet", "for stor", "ikke zip" })
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void fiendtligeArkivEndrerIngenting()
    {
        QFETCH(QString, type);
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Original"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Original AS\n");
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        const QByteArray tabell = lesFil(m.fil(QStringLiteral("adresser.dat")));
        m.data.OpenTables();

        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/ond.bkp");
        // A valid member placed beside the harmful one, so refusal must come from the bad member
        // and not from the archive being empty.
        const Post god { "adresser.dat", tabell };
        Sikkerhetskopi::Grenser grenser;
        if (type == QLatin1String("opp og ut"))
            lagMedLibzip(arkiv, { god, { "../oppsett.ini", "[Bruker]\nNavn=Ond\n" } });
        else if (type == QLatin1String("absolutt"))
            lagMedLibzip(arkiv, { god, { "/tmp/oppsett.ini", "[Bruker]\nNavn=Ond\n" } });
        else if (type == QLatin1String("symlenke"))
            lagMedLibzip(arkiv, { god, { "oppsett.ini", "/etc/passwd", 0120777 } });
        else if (type == QLatin1String("snudd byte") || type == QLatin1String("avkortet")) {
            // oppsett.ini goes first, so the damaged member comes after a good one and any early
            // write would be caught.
            lagMedLibzip(arkiv, { { "oppsett.ini", "[Bruker]\nNavn=Ond\n" }, god });
            QByteArray data = lesFil(arkiv);
            if (type == QLatin1String("avkortet"))
                data.truncate(data.size() * 2 / 3);
            else {
                // 12 is the length of "adresser.dat". A member's data follows its name in the
                // local header when there is no extra field, so this flips a byte 100 bytes into
                // the table's stored data and its CRC no longer matches.
                const qsizetype pos = data.indexOf("adresser.dat") + 12 + 100;
                data[pos] = static_cast<char>(data.at(pos) ^ 0x5a);
            }
            skrivFil(arkiv, data);
        } else if (type == QLatin1String("for stor")) {
            lagMedLibzip(arkiv, { { "oppsett.ini", "[Bruker]\nNavn=Ond\n" }, god });
            // One byte under the table's size, so the valid table member is the one over the
            // limit.
            grenser.maksBytePerFil = tabell.size() - 1;
        } else {
            skrivFil(arkiv, "Dette er ingen sikkerhetskopi.\n");
        }

        SkriptetSvar skript;
        Sikkerhetskopi::Resultat r;
        // Starts true so that a callback that never ran fails the !lukket check.
        bool lukket = true;
        // Ok: the error message; the dialog stays open and the test's stand-in returns its result.
        const bool ok = hentTilbake(m.data, arkiv, skript, { Svar::Ok }, grenser, &r, &lukket);
        QVERIFY(!ok);
        QVERIFY(!lukket);
        QVERIFY(!r.ok);
        QVERIFY(m.data.Adresser.isOpen()); // reopened after the failure
        const Meldinger::Melding& feil = skript.meldinger().last();
        QCOMPARE(feil.tittel, QStringLiteral("Sikkerhetskopi"));
        QCOMPARE(feil.ikon, Ikon::Feil);
        // "Kan ikke lese arkiv" for the archive as a whole, "Kan ikke lese fil" for one damaged member.
        QVERIFY2(feil.tekst.startsWith(QStringLiteral("Kan ikke lese ")), qPrintable(feil.tekst));
        QVERIFY2(feil.tekst.endsWith(QStringLiteral("\nIngenting er endret.")), qPrintable(feil.tekst));
        m.data.CloseTables();
        QCOMPARE(filer(m.mappe), filerFor);
        QVERIFY(!QFile::exists(m.mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn)));
        // Nothing may be written one level above the data folder by the "../" member.
        QVERIFY(!QFile::exists(m.katalog.path() + QStringLiteral("/../oppsett.ini")));
    }

    // Archives made to look like backups. Those the restore refuses leave every file of the data
    // folder as it was and say in Norwegian what is missing or damaged; those it takes bring
    // exactly the program's own files of the archive and name the others, which stay out.
    void konstruerteArkiv_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("melding");     // refused: the whole message; %1 is the archive
        // Rows with a message expect refusal; rows without one expect success with exactly these
        // names left out.
        QTest::addColumn<QStringList>("utelatt"); // taken: the files left out, in archive order

        const QString ingenting = QStringLiteral(" Ingenting er endret.");
        const QStringList tatt;
        // Only adresser and ordre are present, so every other table must be named as missing, in
        // alphabetical order and joined by "og".
        QTest::newRow("ufullstendig") << "ufullstendig"
                                      << "Sikkerhetskopien mangler betaling.dat, mvakoder.dat, ordrelinjer.dat, "
                                         "selgere.dat og varedata.dat." + ingenting
                                      << tatt;
        QTest::newRow("uten ordrelinjer") << "uten ordrelinjer"
                                          << "Sikkerhetskopien mangler ordrelinjer.dat." + ingenting << tatt;
        QTest::newRow("søppel etter gyldig hode") << "søppel etter hodet"
                                                  << "Tabellfilen ordre.dat i sikkerhetskopien er skadet." + ingenting
                                                  << tatt;
        // The valid adresser.dat is removed and a text file named ADRESSER.DAT added; the message
        // calls adresser.dat damaged, so names match without regard to case.
        QTest::newRow("tekst som tabell") << "tekst som tabell"
                                          << "Tabellfilen adresser.dat i sikkerhetskopien er skadet." + ingenting
                                          << tatt;
        QTest::newRow("feil tabell") << "feil tabell"
                                     << "Tabellfilen ordre.dat i sikkerhetskopien har ikke tabellen ordre." + ingenting
                                     << tatt;
        QTest::newRow("felt mangler") << "felt mangler"
                                      << "Tabellen ordrelinjer i sikkerhetskopien mangler feltene Pris og Rabatt."
                                             + ingenting
                                      << tatt;
        // A name with a trailing blank does not count as adresser.dat, so the table is reported
        // missing.
        QTest::newRow("blank bak navnet") << "blank bak navnet"
                                          << "Sikkerhetskopien mangler adresser.dat." + ingenting << tatt;
        QTest::newRow("to filer med samme navn") << "samme navn"
                                                 << "Kan ikke lese arkiv «%1».\nArkivet har to filer med navnet "
                                                    "ordre.dat.\nIngenting er endret."
                                                 << tatt;
        // 3·1024·1024 = 3145728 bytes against the limit of 2·1024·1024 = 2097152 set below.
        QTest::newRow("stor søppel som tabellfil") << "stor tabellfil"
                                                   << "Kan ikke lese arkiv «%1».\nFilen «ordrelinjer.dat» i arkivet er "
                                                      "for stor (3145728 byte; grensen er 2097152 byte).\nIngenting er "
                                                      "endret."
                                                   << tatt;
        QTest::newRow("bare fremmede filer") << "bare fremmede"
                                             << "Arkivet inneholder ingen data fra Kornavik." + ingenting << tatt;
        // The member inside the subfolder is listed by its file name alone, x.bkp.
        QTest::newRow("fremmede filer") << "fremmede filer" << QString()
                                        << QStringList { "evil.sh", ".hidden", "x.bkp" };
        QTest::newRow("journalfil") << "journalfil" << QString() << QStringList { "ordre.dat-journal" };
        QTest::newRow("stor søppelfil") << "stor søppelfil" << QString() << QStringList { "big.dat" };
        QTest::newRow("blank bak et navn ved siden av") << "blank ved siden av" << QString()
                                                        << QStringList { "adresser.dat " };
    }
    void konstruerteArkiv()
    {
        QFETCH(QString, type);
        QFETCH(QString, melding);
        QFETCH(QStringList, utelatt);

        const Kildesett kilde;
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Original"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Original AS\n");
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        m.data.OpenTables();

        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/laget.bkp");
        Sikkerhetskopi::Grenser grenser;
        grenser.maksBytePerFil = 2 * 1024 * 1024;
        const QByteArray stor = QByteArray(3 * 1024 * 1024, 'x');
        QList<Post> poster = kilde.poster();
        const auto bytt = [&](const char* navn, const QByteArray& data) {
            for (Post& p : poster)
                if (p.navn == navn)
                    p.data = data;
        };
        if (type == QStringLiteral("ufullstendig")) {
            poster = { { "adresser.dat", kilde.filer.value(QStringLiteral("adresser.dat")) },
                       { "ordre.dat", kilde.filer.value(QStringLiteral("ordre.dat")) } };
        } else if (type == QStringLiteral("uten ordrelinjer")) {
            poster = kilde.poster({ QStringLiteral("ordrelinjer.dat") });
        } else if (type == QStringLiteral("søppel etter hodet")) {
            // Keeps the first 100 bytes of a real table and fills the rest with 0x5a, so the start
            // looks valid and the rest is damaged.
            bytt("ordre.dat", kilde.filer.value(QStringLiteral("ordre.dat")).left(100) + QByteArray(8192, '\x5a'));
        } else if (type == QStringLiteral("tekst som tabell")) {
            poster = kilde.poster({ QStringLiteral("adresser.dat") });
            poster.append(Post { "ADRESSER.DAT", "ikke en tabell, bare tekst som er lengre enn et SQLite-hode\n" });
        } else if (type == QStringLiteral("feil tabell")) {
            // The content of another table under the name ordre.dat must be found by which table
            // the file holds, not by its name.
            bytt("ordre.dat", kilde.filer.value(QStringLiteral("varedata.dat")));
        } else if (type == QStringLiteral("felt mangler")) {
            QTemporaryDir arbeid;
            const QString fil = arbeid.path() + QStringLiteral("/ordrelinjer.dat");
            skrivFil(fil, kilde.filer.value(QStringLiteral("ordrelinjer.dat")));
            // Both columns are dropped from a copy of the table, so the message must name both
            // missing fields, Pris before Rabatt.
            kjorSql(fil, "ALTER TABLE ordrelinjer DROP COLUMN Rabatt; ALTER TABLE ordrelinjer DROP COLUMN Pris;");
            bytt("ordrelinjer.dat", lesFil(fil));
        } else if (type == QStringLiteral("blank bak navnet")) {
            poster = kilde.poster({ QStringLiteral("adresser.dat") });
            poster.append(Post { "adresser.dat ", kilde.filer.value(QStringLiteral("adresser.dat")) });
        } else if (type == QStringLiteral("samme navn")) {
            // "ordre.da2" has as many bytes as "ordre.dat", so replacing it below keeps every
            // offset in the archive valid and leaves two members with the same name.
            poster.append(Post { "ordre.da2", "en annen ordretabell" });
        } else if (type == QStringLiteral("stor tabellfil")) {
            bytt("ordrelinjer.dat", stor);
        } else if (type == QStringLiteral("bare fremmede")) {
            poster = { { "bilde.png", "x" }, { "evil.sh", "rm -rf ~\n" } };
        } else if (type == QStringLiteral("fremmede filer")) {
            poster.append(Post { "evil.sh", "rm -rf ~\n" });
            poster.append(Post { ".hidden", "skjult\n" });
            // A member inside a subfolder must not create that folder or its file in the data
            // folder.
            poster.append(Post { "Før gjenoppretting/x.bkp", "en gammel kopi" });
        } else if (type == QStringLiteral("journalfil")) {
            poster.append(Post { "ordre.dat-journal", QByteArray(4096, '\x7f') });
        } else if (type == QStringLiteral("stor søppelfil")) {
            poster.append(Post { "big.dat", stor });
        } else {
            poster.append(Post { "adresser.dat ", "ikke en tabell" });
        }
        lagMedLibzip(arkiv, poster);
        if (type == QStringLiteral("samme navn")) {
            QByteArray data = lesFil(arkiv);
            // Replaces the name in both the local header and the central directory, since
            // QByteArray::replace changes every occurrence.
            data.replace("ordre.da2", "ordre.dat");
            skrivFil(arkiv, data);
        }
        // The helpers' QVERIFY only return from themselves, so a failed archive build is caught
        // here before the restore runs.
        if (QTest::currentTestFailed())
            return;

        SkriptetSvar skript;
        Sikkerhetskopi::Resultat r;
        bool lukket = false;
        hentTilbake(m.data, arkiv, skript, { Svar::Ok }, grenser, &r, &lukket);
        const Meldinger::Melding& sist = skript.meldinger().last();
        QCOMPARE(sist.tittel, QStringLiteral("Sikkerhetskopi"));
        // After a refusal the tables are open again; after success the dialog has closed and left
        // them closed for the start-up procedure.
        QVERIFY(m.data.Adresser.isOpen() || lukket);
        m.data.CloseTables();
        const auto filerEtter = filer(m.mappe);

        if (!melding.isEmpty()) {
            QVERIFY(!r.ok);
            QVERIFY(!lukket);
            QCOMPARE(sist.ikon, Ikon::Feil);
            // %1 is filled with the archive path as given, with no separator conversion.
            QCOMPARE(sist.tekst, melding.contains(QStringLiteral("%1")) ? melding.arg(arkiv) : melding);
            QCOMPARE(filerEtter, filerFor);
            QVERIFY(!QFile::exists(m.mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn)));
            return;
        }
        QVERIFY(r.ok && r.hentet && lukket);
        QCOMPARE(r.utelatt, utelatt);
        QCOMPARE(sist.ikon, Ikon::Informasjon);
        QVERIFY2(sist.tekst.endsWith(QStringLiteral("\rFiler i arkivet som ikke hører til Kornavik, er ikke hentet: ")
                                     + Sikkerhetskopi::oppramsing(utelatt) + QLatin1Char('.')),
                 qPrintable(sist.tekst));
        // Exactly the program's own files, as the archive held them; nothing else came in.
        QCOMPARE(filerEtter.keys(), filerFor.keys());
        for (auto it = filerEtter.cbegin(); it != filerEtter.cend(); ++it)
            QCOMPARE(it.value(), kilde.filer.value(it.key()));
        apneIgjen(m.data);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Gjenopprettet AS"));
        QCOMPARE(m.rader(QStringLiteral("ordrelinjer"), QStringLiteral("Linjenr")).size(), 1);
    }

    // A restore stopped while it reads, checks or copies changes nothing.
    void avbruttGjenopprettingEndrerIngenting_data()
    {
        QTest::addColumn<int>("ved");
        // The thresholds 30, 50 and 55 are where the row names place the end of reading, the end
        // of checking and a point inside the copy.
        QTest::newRow("etter lesingen") << 30;
        QTest::newRow("etter kontrollen") << 50;
        QTest::newRow("under kopien av dataene") << 55;
    }
    void avbruttGjenopprettingEndrerIngenting()
    {
        QFETCH(int, ved);
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Bente"));
        QTemporaryDir ut;
        const QString arkiv = ut.filePath(QStringLiteral("kopi.bkp"));
        QVERIFY(Sikkerhetskopi::lag(m.data, m.mappe, arkiv).ok);
        leggInnKunde(m.data, 10001, QStringLiteral("Etter kopien"));
        m.data.CloseTables();
        const auto for_ = filer(m.mappe);
        std::atomic_bool avbryt(false);
        Fremdrift fremdrift;
        // The restore calls meld with its progress, and from the threshold on the shared flag
        // tells it to stop.
        fremdrift.meld = [&](int p) {
            if (p >= ved)
                avbryt = true;
        };
        fremdrift.avbryt = &avbryt;
        // Called directly rather than through the dialog, with the tables closed, so the folder
        // can be compared to its snapshot.
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m.mappe, arkiv, {}, QDateTime::currentDateTime(), {}, fremdrift);
        QVERIFY(!r.ok);
        QVERIFY(r.avbrutt);
        QCOMPARE(r.melding, QStringLiteral("Gjenopprettingen ble avbrutt; ingenting er endret."));
        QCOMPARE(filer(m.mappe), for_);
        const QString mappe = m.mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn);
        // The folder for earlier copies may exist, but no copy may be left in it.
        QVERIFY(QDir(mappe).entryList(QDir::Files).isEmpty());
    }

    // Each restore keeps the data as they were in a copy; only the three newest stay, and the
    // dialog says so.
    void deTreSisteKopieneBeholdes()
    {
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Bente"));
        QTemporaryDir ut;
        const QString arkiv = ut.filePath(QStringLiteral("kopi.bkp"));
        QVERIFY(Sikkerhetskopi::lag(m.data, m.mappe, arkiv).ok);
        m.data.CloseTables();
        QStringList laget;
        for (int i = 0; i < 5; ++i) {
            const Sikkerhetskopi::Resultat r
                = Sikkerhetskopi::hentTilbake(m.mappe, arkiv, {}, QDateTime(QDate(2026, 12, 17), QTime(10, 0, i)));
            QVERIFY2(r.ok && r.hentet, qPrintable(r.melding));
            laget << QFileInfo(r.forrigeKopi).fileName();
        }
        const QString mappe = m.mappe + QString::fromUtf8(Sikkerhetskopi::forrigeMappenavn);
        QStringList igjen = QDir(mappe).entryList(QDir::Files);
        igjen.sort();
        // After five restores only the last three names stay, the ones made at seconds 2, 3 and 4;
        // the sorted file names must match that order.
        QCOMPARE(igjen, laget.mid(2));

        SkriptetSvar skript;
        Sikkerhetskopi::Resultat r;
        QVERIFY(hentTilbake(m.data, arkiv, skript, { Svar::Ok }, {}, &r));
        QVERIFY2(skript.meldinger().last().tekst.endsWith(
                     QStringLiteral("\rKornavik beholder de 3 siste slike kopiene i den mappen.")),
                 qPrintable(skript.meldinger().last().tekst));
        // A sixth restore through the dialog still leaves three copies, and the one it just made
        // is among them.
        QCOMPARE(QDir(mappe).entryList(QDir::Files).size(), 3);
        QVERIFY(QFile::exists(r.forrigeKopi));
    }

    void sikkerhetskopiGjenopprettesIdentisk()
    {
        Datamappe m;
        // Letters outside ASCII in a name check that table contents survive the round trip byte
        // for byte.
        leggInnKunde(m.data, 10000, QStringLiteral("Ærlig Øyvind Åsen"));
        leggInnKunde(m.data, 10001, QStringLiteral("Bente"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Firma AS\n");
        const QStringList kunder = m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr"));
        const QStringList mva = m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID"));

        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/") + Sikkerhetskopi::standardFilnavn(QDate::currentDate());
        SkriptetSvar skript;
        skript.svar(Svar::Ok);
        Systemkommandoer::taSikkerhetskopi(nullptr, m.data, [&](QWidget*) { return arkiv; });
        QCOMPARE(skript.meldinger().last().ikon, Ikon::Informasjon);
        QVERIFY(m.data.Adresser.isOpen());
        m.data.CloseTables();
        const auto filerFor = filer(m.mappe);
        m.data.OpenTables();

        // The log line: date and time, size, SHA-256, file.
        const std::optional<Sikkerhetskopi::Loggpost> post = Sikkerhetskopi::sisteLoggpost(m.mappe);
        QVERIFY(post.has_value());
        QCOMPARE(post->fil, arkiv);
        QCOMPARE(post->storrelse, QFileInfo(arkiv).size());
        // The log holds the SHA-256 of the archive file as lowercase hex, as QByteArray::toHex
        // gives it.
        QCOMPARE(post->sha256,
                 QString::fromLatin1(QCryptographicHash::hash(lesFil(arkiv), QCryptographicHash::Sha256).toHex()));
        // An hour's tolerance keeps the check about the log's time, not about how long the test
        // ran.
        QVERIFY(qAbs(post->tidspunkt.secsTo(QDateTime::currentDateTime())) < 3600);
        QVERIFY(SisteSikkerhetskopiTekst(m.mappe).contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));

        // Empty the folder (the log stays with the folder), then restore.
        m.data.CloseTables();
        // The log file is kept, and because filerFor includes it, the comparison after restore
        // also shows that restoring leaves the log as it was.
        for (const QString& navn : filerFor.keys())
            if (navn != QString::fromUtf8(Sikkerhetskopi::loggfilnavn))
                QVERIFY(QFile::remove(m.fil(navn)));
        Sikkerhetskopi::Resultat r;
        QVERIFY(hentTilbake(m.data, arkiv, skript, { Svar::Ok }, {}, &r));
        QVERIFY(r.hentet);
        // Nothing was left in the folder to keep, so no earlier copy is made and its path stays
        // empty.
        QVERIFY(r.forrigeKopi.isEmpty()); // nothing to keep in an empty folder
        QCOMPARE(filer(m.mappe), filerFor);
        apneIgjen(m.data);
        QCOMPARE(m.rader(QStringLiteral("adresser"), QStringLiteral("Kontonr")), kunder);
        QCOMPARE(m.rader(QStringLiteral("mvakoder"), QStringLiteral("ID")), mva);
        QCOMPARE(m.data.tilstand().Rklientdata.navn, QStringLiteral("Firma AS"));
    }

    void symbolskLenke_data()
    {
        QTest::addColumn<QString>("fil");
        // "fil" moves the file elsewhere and links to it, "ingenting" links to a file that was
        // then removed, and "borte" removes the file with no link.
        QTest::addColumn<QString>("lenke"); // "fil": to the file moved elsewhere; "ingenting"; "borte": no file at all
        QTest::addColumn<QString>("feil");  // empty: the backup is made
        // Empty expected text means the backup must succeed with the linked file's content inside.
        QTest::newRow("tabell på en annen disk") << "ordre.dat" << "fil" << "";
        QTest::newRow("en av våre egne tabeller") << "kreditering.dat" << "fil" << "";
        QTest::newRow("oppsett.ini") << "oppsett.ini" << "fil" << "";
        QTest::newRow("lenke til ingenting") << "ordrelinjer.dat" << "ingenting"
                                             << "Filen «ordrelinjer.dat» er en lenke til «%1», som ikke er en fil som "
                                                "kan leses.";
        QTest::newRow("tabellen borte") << "varedata.dat" << "borte" << "Filen «varedata.dat» finnes ikke i «%2».";
    }

    // A file of the program kept as a symbolic link goes into the backup with what it points
    // at, and comes back from it; one that cannot be read stops the backup with its name, and
    // no archive and no log line claim a backup that is not whole.
    void symbolskLenke()
    {
        QFETCH(QString, fil);
        QFETCH(QString, lenke);
        QFETCH(QString, feil);
        Datamappe m;
        leggInnKunde(m.data, 10000, QStringLiteral("Kunde"));
        m.skriv(QStringLiteral("oppsett.ini"), "[Bruker]\nNavn=Firma AS\n");
        m.data.CloseTables();
        QTemporaryDir annenDisk;
        const QString mal = annenDisk.filePath(fil);
        const QByteArray innhold = lesFil(m.fil(fil));
        if (lenke == QLatin1String("borte")) {
            QVERIFY(QFile::remove(m.fil(fil)));
        } else {
            QVERIFY(QFile::rename(m.fil(fil), mal));
            if (lenke == QLatin1String("ingenting"))
                QVERIFY(QFile::remove(mal));
            // QFile::link makes a symbolic link at the data folder's name pointing to the moved
            // file.
            QVERIFY(QFile::link(mal, m.fil(fil)));
        }
        const QString arkiv = annenDisk.filePath(QStringLiteral("kopi.bkp"));
        // An older archive already at the path must survive a failed backup unchanged.
        skrivFil(arkiv, "en eldre kopi");
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::lag(m.data, m.mappe, arkiv);
        m.data.CloseTables();
        if (!feil.isEmpty()) {
            QVERIFY(!r.ok);
            // %1 in the expected text is the link's target and %2 the data folder with native
            // separators.
            QCOMPARE(r.melding, QStringLiteral("Kan ikke skrive arkiv «%1».\n").arg(arkiv)
                                    + QString(feil).replace(QLatin1String("%1"), mal)
                                          .replace(QLatin1String("%2"), QDir::toNativeSeparators(m.mappe)));
            QCOMPARE(lesFil(arkiv), QByteArray("en eldre kopi"));
            QVERIFY(!Sikkerhetskopi::sisteLoggpost(m.mappe).has_value());
            return;
        }
        QVERIFY2(r.ok && r.melding.isEmpty(), qPrintable(r.melding));
        QTemporaryDir ut;
        QStringList navn;
        QVERIFY(Arkiv::pakkUt(arkiv, ut.path(), &navn).ok);
        QVERIFY(navn.contains(fil));
        QCOMPARE(lesFil(ut.filePath(fil)), innhold);
        // Restored, the file is a file of the data folder again, whole.
        QVERIFY(Sikkerhetskopi::hentTilbake(m.mappe, arkiv).hentet);
        // The restore writes a real file in the folder; the file the link pointed to keeps its
        // content.
        QVERIFY(!QFileInfo(m.fil(fil)).isSymLink());
        QCOMPARE(lesFil(m.fil(fil)), innhold);
        QCOMPARE(lesFil(mal), innhold);
    }

    void loggenOgArkiverHoldesUtenforKopien()
    {
        Datamappe m;
        m.skriv(QString::fromUtf8(Sikkerhetskopi::loggfilnavn), "");
        m.skriv(QStringLiteral("gammel.bkp"), "x");
        m.skriv(QStringLiteral("ordre.dat-journal"), "j");
        // Files with the journal suffix or a suffix starting "-mj" must be left out of the backup
        // along with the log and .bkp files.
        m.skriv(QStringLiteral("adresser.dat-mjA1B2C39D4"), "mj");
        // The new archive is made inside the data folder itself, so it must not pack itself.
        const QString arkiv = m.fil(QStringLiteral("ny.bkp"));
        QVERIFY(Sikkerhetskopi::lag(m.data, m.mappe, arkiv).ok);
        int kode = 0;
        zip_t* z = zip_open(QFile::encodeName(arkiv).constData(), ZIP_RDONLY, &kode);
        QVERIFY(z);
        QStringList navn;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
            navn << QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
        zip_discard(z);
        QVERIFY(navn.contains(QStringLiteral("adresser.dat")));
        QVERIFY(!navn.contains(QString::fromUtf8(Sikkerhetskopi::loggfilnavn)));
        QVERIFY(!navn.contains(QStringLiteral("gammel.bkp")));
        QVERIFY(!navn.contains(QStringLiteral("ny.bkp")));
        QVERIFY(!navn.contains(QStringLiteral("ordre.dat-journal")));
        QVERIFY(!navn.contains(QStringLiteral("adresser.dat-mjA1B2C39D4")));
        // Exactly one member per table, so oppsett.ini is absent here and no other file slipped
        // in.
        QCOMPARE(navn.size(), Skjema::tabellnavn().size());
    }

    void paminnelsestekst()
    {
        QTemporaryDir mappe;
        const QString sti = mappe.path() + QLatin1Char('/');
        QCOMPARE(SisteSikkerhetskopiTekst(sti),
                 QStringLiteral("Det er ikke tatt noen sikkerhetskopi med Kornavik fra denne katalogen ennå."));
        // Fields are split by tabs: time, size, SHA-256, then the path, which may itself hold a
        // tab, as in the second line. The damaged third line is skipped.
        skrivFil(sti + QString::fromUtf8(Sikkerhetskopi::loggfilnavn),
                 "2024-03-05 14:22:33\t100\tabc\t/media/minnepenn/Kornavik-2024-03-05.bkp\n"
                 "2024-04-06 09:05:00\t200\tdef\t/media/minnepenn/med\ttab.bkp\n"
                 "skadet linje\n");
        // The later valid line is reported, with the date as dd.MM.yyyy and the time without
        // seconds.
        QCOMPARE(SisteSikkerhetskopiTekst(sti),
                 QStringLiteral("Siste sikkerhetskopi ble tatt 06.04.2024 kl. 09:05 til «/media/minnepenn/med\ttab.bkp»."));
    }

    void kortetSti()
    {
        const QFontMetrics fm(QApplication::font());
        const QString lang = QStringLiteral("/home/bruker/Dokumenter/Kopier/Kornavik/2024/mars/Kornavik-2024-03-05.bkp");
        // At the full width the path comes back unchanged.
        QCOMPARE(KortetSti(lang, fm, fm.horizontalAdvance(lang)), lang);
        const QString forventet = QStringLiteral("/home/.../mars/Kornavik-2024-03-05.bkp");
        // Narrower, the middle folders give way to "..." while the first folder, the last folder
        // and the file name stay.
        QCOMPARE(KortetSti(lang, fm, fm.horizontalAdvance(forventet)), forventet);
        const QString bareFil = QStringLiteral(".../Kornavik-2024-03-05.bkp");
        QCOMPARE(KortetSti(lang, fm, fm.horizontalAdvance(bareFil)), bareFil);
        const int smal = fm.horizontalAdvance(QStringLiteral("Kornavik"));
        // At a width below even the file name, the result still fits the width.
        QVERIFY(fm.horizontalAdvance(KortetSti(lang, fm, smal)) <= smal);
    }

    // The program's own dialogs: the archive to restore may be named without existing, and an
    // archive that exists is replaced only after a question in Norwegian.
    void fildialogeneSporPaNorsk()
    {
        Datamappe m;
        QTemporaryDir ut;
        const QString arkiv = ut.path() + QStringLiteral("/kopi.bkp");
        skrivFil(arkiv, "et gammelt arkiv");

        // SkriptetFil gives the paths that the file dialogs return and records how each dialog was
        // asked for.
        Fildialog::SkriptetFil filer;
        SkriptetSvar skript;
        filer.svar(arkiv);
        // The archive exists already, so the command asks before replacing it, and Nei leaves the
        // old file as it was.
        skript.svar(Svar::Nei);
        Systemkommandoer::taSikkerhetskopi(nullptr, m.data);
        QCOMPARE(lesFil(arkiv), QByteArray("et gammelt arkiv"));
        QCOMPARE(filer.lagringer().front().tittel, QStringLiteral("Sikkerhetskopi"));
        QCOMPARE(filer.lagringer().front().endelse, QStringLiteral("bkp"));
        QCOMPARE(filer.lagringer().front().filter, QStringLiteral("Sikkerhetskopi (*.bkp)"));
        QCOMPARE(skript.meldinger().front().tekst,
                 QStringLiteral("Filen %1 finnes allerede.\rVil du erstatte den?").arg(QDir::toNativeSeparators(arkiv)));
        QCOMPARE(skript.meldinger().front().ikon, Ikon::Sporsmal);

        filer.svar(arkiv);
        skript.svar(Svar::Ja);
        skript.svar(Svar::Ok);
        Systemkommandoer::taSikkerhetskopi(nullptr, m.data);
        // After Ja the file is a zip archive, which starts with the bytes "PK".
        QVERIFY(lesFil(arkiv).startsWith("PK"));

        THentSikkerhetskopiSkjerm s(m.data);
        // A path that does not exist is accepted in the open dialog and kept as the file name,
        // since maFinnes is false.
        filer.svar(ut.path() + QStringLiteral("/finnes-ikke.bkp"));
        s.Button1Click();
        QCOMPARE(s.filnavn(), ut.path() + QStringLiteral("/finnes-ikke.bkp"));
        const Fildialog::Apning a = filer.apninger().front();
        QCOMPARE(a.tittel, QStringLiteral("Sikkerhetskopi"));
        QCOMPARE(a.filter, QStringLiteral("Sikkerhetskopi (*.bkp)"));
        QCOMPARE(a.forslag, QStringLiteral("*.bkp"));
        QVERIFY(!a.maFinnes);
    }

    void avbruttLagringGirMelding()
    {
        Datamappe m;
        SkriptetSvar skript;
        skript.svar(Svar::Ok);
        Systemkommandoer::taSikkerhetskopi(nullptr, m.data,
                                           [](QWidget*) { return QStringLiteral("/finnes/ikke/kopi.bkp"); });
        QCOMPARE(skript.meldinger().last().ikon, Ikon::Feil);
        QVERIFY(!Sikkerhetskopi::sisteLoggpost(m.mappe).has_value());
        QVERIFY(m.data.Adresser.isOpen());
    }
};

QTEST_MAIN(TestSikkerhetskopi)
#include "tst_sikkerhetskopi.moc"
