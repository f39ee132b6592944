#include "core/oppstart.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "setup/systemkommandoer.h"
#include "setup/tnyklientskjerm.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

// A file system step of SQLite counted in a child process, which kills itself with SIGKILL at
// the step asked for: a write, a sync, a truncation or a removal of any of its files (table
// files, journals, the super-journal whose removal is the moment a commit over several files
// takes effect).
namespace Stopp {

sqlite3_vfs* ekte = nullptr;
sqlite3_vfs vfs;
int teller = 0;
int ved = 0;
// Each kind of SQLite file has its table of methods; ours is a copy with the counted steps in it.
std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> opprinnelig;
std::map<const sqlite3_io_methods*, sqlite3_io_methods> kopier;

void tell()
{
    if (++teller == ved)
        std::raise(SIGKILL);
}

const sqlite3_io_methods* ekteMetoder(sqlite3_file* fil)
{
    return opprinnelig.at(fil->pMethods);
}

int skriv(sqlite3_file* fil, const void* data, int antall, sqlite3_int64 pos)
{
    tell();
    return ekteMetoder(fil)->xWrite(fil, data, antall, pos);
}

int synk(sqlite3_file* fil, int flagg)
{
    tell();
    return ekteMetoder(fil)->xSync(fil, flagg);
}

int kutt(sqlite3_file* fil, sqlite3_int64 lengde)
{
    tell();
    return ekteMetoder(fil)->xTruncate(fil, lengde);
}

int apne(sqlite3_vfs*, const char* navn, sqlite3_file* fil, int flagg, int* utFlagg)
{
    const int rc = ekte->xOpen(ekte, navn, fil, flagg, utFlagg);
    if (rc != SQLITE_OK || !fil->pMethods)
        return rc;
    const sqlite3_io_methods* metoder = fil->pMethods;
    auto funnet = kopier.find(metoder);
    if (funnet == kopier.end()) {
        sqlite3_io_methods kopi = *metoder;
        kopi.xWrite = skriv;
        kopi.xSync = synk;
        kopi.xTruncate = kutt;
        funnet = kopier.emplace(metoder, kopi).first;
        opprinnelig[&funnet->second] = metoder;
    }
    fil->pMethods = &funnet->second;
    return rc;
}

int slett(sqlite3_vfs*, const char* navn, int synkMappe)
{
    tell();
    return ekte->xDelete(ekte, navn, synkMappe);
}

void installer(int stopp)
{
    ved = stopp;
    ekte = sqlite3_vfs_find(nullptr);
    vfs = *ekte;
    vfs.zName = "stopp";
    vfs.xOpen = apne;
    vfs.xDelete = slett;
    sqlite3_vfs_register(&vfs, 1);
}

} // namespace Stopp

// The child: start-up on a new data folder in its working directory ("data/"), killed at step
// `stopp` of the table engine's file system work, or, when it gets that far, when the company
// wizard opens: "veiviser" on standard output, then the real wizard waits for a user who never
// comes (`ekte`), or the process kills itself there.
int barn(int stopp, bool ekteVeiviser)
{
    Stopp::installer(stopp);
    TData data;
    const auto meld = [] {
        std::printf("veiviser %d\n", Stopp::teller);
        std::fflush(stdout);
    };
    const Oppstartsresultat r = KjorOppstart(data, [&] {
        if (!ekteVeiviser) {
            meld();
            std::raise(SIGKILL);
        }
        // Told once the wizard is up and its modal loop runs.
        QTimer vakt;
        QObject::connect(&vakt, &QTimer::timeout, [&] {
            if (qobject_cast<TNyKlientSkjerm*>(QApplication::activeModalWidget())) {
                vakt.stop();
                meld();
            }
        });
        vakt.start(10);
        Systemkommandoer::opprettKlient(nullptr, data);
    });
    std::printf("ferdig %d\n", r.ok ? 1 : 0);
    return 0;
}

} // namespace

// A first run cut off: killed while its tables are committed, or while its company wizard is
// open. The next start is a whole first run all the same: no damaged folder, the VAT codes in
// place, and the wizard shown until it has once been completed.
class TestAvbruttForsteKjoring : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_arbeid;
    QString m_forrige;

    QString mappe() const { return m_arbeid->filePath(QStringLiteral("data/")); }

    QProcess* startBarn(int stopp, bool ekteVeiviser)
    {
        auto* p = new QProcess(this);
        p->setWorkingDirectory(m_arbeid->path());
        p->start(QCoreApplication::applicationFilePath(),
                 { QStringLiteral("--barn"), QString::number(stopp), ekteVeiviser ? QStringLiteral("1") : QStringLiteral("0") });
        return p;
    }

    // A start after the kill, its wizard answered with a company name; the number of wizards.
    int startIgjen(Oppstartsresultat* resultat = nullptr)
    {
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] {
            ++veivisere;
            Systemkommandoer::opprettKlient(nullptr, data, [](QDialog& d) {
                auto& v = static_cast<TNyKlientSkjerm&>(d);
                v.navn->setText(QStringLiteral("Firma AS"));
                v.Selger1->setText(QStringLiteral("Anne"));
                v.Button1Click();
                return v.result();
            });
        });
        if (resultat)
            *resultat = r;
        if (r.ok) {
            [&] {
                QCOMPARE(data.tilstand().Mvakodeliste.size(), 3);
                Sporring q(data.db());
                q.setSql(QStringLiteral("select count(*) as n from mvakoder"));
                q.open();
                QCOMPARE(q.asInt(QStringLiteral("n")), 3);
            }();
        }
        return veivisere;
    }

    // What the data folder must be after any kill and the start after it.
    void kontrollerEtterStart(const QString& hva)
    {
        Oppstartsresultat r;
        const int veivisere = startIgjen(&r);
        QVERIFY2(r.ok, qPrintable(hva + QStringLiteral(": ") + r.melding + QLatin1Char(' ') + r.detaljer));
        QVERIFY2(veivisere == 1, qPrintable(hva + QStringLiteral(": veivisere ") + QString::number(veivisere)));
        for (const QString& tabell : Skjema::tabellnavn())
            QVERIFY2(QFileInfo(mappe() + tabell + QStringLiteral(".dat")).size() > 0, qPrintable(hva + ' ' + tabell));
        QFile ini(mappe() + QStringLiteral("oppsett.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("Navn=Firma AS"));
        // Completed once, it is not shown again.
        QCOMPARE(startIgjen(), 0);
    }

    // A new data folder, as a first run left it before making anything: "data/" is the data
    // folder when it holds a table file, so the empty customer table's file keeps every start,
    // the child's and the next, in it.
    void nyDatamappe()
    {
        QVERIFY(QDir(mappe()).removeRecursively());
        QVERIFY(QDir().mkpath(mappe()));
        QFile markor(mappe() + QStringLiteral("adresser.dat"));
        QVERIFY(markor.open(QIODevice::WriteOnly));
    }

private slots:
    void init()
    {
        // Every step is a start of its own, and each commits through synced journals: on a
        // file system in memory a sync costs nothing, and the test seconds instead of minutes.
        const QFileInfo minne(QStringLiteral("/dev/shm"));
        m_arbeid = minne.isDir() && minne.isWritable()
            ? std::make_unique<QTemporaryDir>(minne.filePath() + QStringLiteral("/kornavik-XXXXXX"))
            : std::make_unique<QTemporaryDir>();
        m_forrige = QDir::currentPath();
        QDir::setCurrent(m_arbeid->path());
        nyDatamappe();
    }
    void cleanup()
    {
        QDir::setCurrent(m_forrige);
        m_arbeid.reset();
    }

    // The real wizard open in a process of its own, killed from outside with SIGKILL.
    void veiviserenDrepes()
    {
        QProcess* p = startBarn(0, true);
        QVERIFY(p->waitForStarted());
        QByteArray ut;
        while (!ut.contains("veiviser") && p->waitForReadyRead(30000))
            ut += p->readAllStandardOutput();
        QVERIFY2(ut.contains("veiviser"), ut.constData());
        p->kill();
        QVERIFY(p->waitForFinished(30000));
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        kontrollerEtterStart(QStringLiteral("veiviseren drept"));
    }

    // Killed at every step of the first run's file system work up to the wizard: in its first
    // commit over all the table files, or after it.
    void drepesVedHvertStegFramTilVeiviseren()
    {
        int steg = 0;
        for (int stopp = 1;; ++stopp) {
            nyDatamappe();
            QProcess* p = startBarn(stopp, false);
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitStatus(), QProcess::CrashExit);
            const QString ut = QString::fromLatin1(p->readAllStandardOutput());
            kontrollerEtterStart(QStringLiteral("drept ved steg %1").arg(stopp));
            if (QTest::currentTestFailed())
                return;
            // Reaching the wizard means every step before it has been tried.
            if (ut.startsWith(QStringLiteral("veiviser"))) {
                steg = ut.section(QLatin1Char(' '), 1, 1).toInt();
                break;
            }
        }
        // The commit of seven tables and more through journals and a super-journal.
        QVERIFY2(steg >= 20, qPrintable(QString::number(steg)));
    }
};

int main(int argc, char* argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--barn") == 0) {
        QApplication app(argc, argv);
        return barn(QByteArray(argv[2]).toInt(), QByteArray(argv[3]) == "1");
    }
    QApplication app(argc, argv);
    TestAvbruttForsteKjoring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_avbruttforstekjoring.moc"
