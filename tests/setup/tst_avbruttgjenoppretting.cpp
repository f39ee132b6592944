#include "common/datafikstur.h"

#include "core/oppstart.h"
#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "platform/arkiv.h"
#include "platform/database.h"
#include "platform/filsett.h"
#include "platform/transaksjon.h"
#include "setup/sikkerhetskopi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The restore of the child process, stopped by SIGKILL before its step number `stopp` (0: not
// stopped). Prints how many steps it went through.
int barn(const QString& datakatalog, const QString& arkiv, int stopp)
{
    int steg = 0;
    const auto vakt = [&] {
        if (++steg == stopp)
            std::raise(SIGKILL);
    };
    const Sikkerhetskopi::Resultat r =
        Sikkerhetskopi::hentTilbake(datakatalog, arkiv, {}, QDateTime::currentDateTime(), vakt);
    std::printf("%d %d\n", steg, r.ok && r.hentet ? 1 : 0);
    return r.ok ? 0 : 1;
}

QString sjekksum(const QString& fil)
{
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

// Every regular file directly in the folder with its checksum.
QMap<QString, QString> sjekksummer(const QString& mappe)
{
    QMap<QString, QString> ut;
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        ut.insert(f.fileName(), sjekksum(f.filePath()));
    return ut;
}

void kopierMappe(const QString& fra, const QString& til)
{
    QDir().mkpath(til);
    for (const QFileInfo& f : QDir(fra).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        QFile::copy(f.filePath(), QDir(til).filePath(f.fileName()));
}

QString integritet(const QString& fil)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fil).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("kan ikke åpnes");
    }
    sqlite3_stmt* s = nullptr;
    QString svar = QStringLiteral("ingen svar");
    if (sqlite3_prepare_v2(db, "pragma integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        svar = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return svar;
}

void leggInnKunde(TData& data, int kontonr, const QString& navn)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("insert into adresser (Kontonr, Navn) values (:nr, :navn)"));
    q.bind(QStringLiteral(":nr"), kontonr);
    q.bind(QStringLiteral(":navn"), navn);
    q.exec();
}

void leggInnOrdre(TData& data, int ordrenr, int linjer)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("insert into ordre (Ordrenr, Kundenr, Kundenavn) values (:nr, 10000, 'Kunde')"));
    q.bind(QStringLiteral(":nr"), ordrenr);
    q.exec();
    for (int i = 0; i < linjer; ++i) {
        Sporring l(data.db());
        l.setSql(QStringLiteral("insert into ordrelinjer (Ordrenr, Beskrivelse) values (:nr, :tekst)"));
        l.bind(QStringLiteral(":nr"), ordrenr);
        l.bind(QStringLiteral(":tekst"), QStringLiteral("Linje %1 av ordre %2").arg(i).arg(ordrenr));
        l.exec();
    }
}

// What the data folder must hold after a restore was killed and the next start ran: every file
// either as it was before (`gammel`) or as the restore leaves it (`ny`), all the same one.
struct Sett {
    QMap<QString, QString> gammel;
    QMap<QString, QString> ny; // absent names: the restore removes them
};

} // namespace

// A restore killed at every step it takes, then started again: the data folder holds the whole
// old set or the whole new set, never a mixture, each table whole, and nothing left behind.
class TestAvbruttGjenoppretting : public QObject {
    Q_OBJECT

    QTemporaryDir m_katalog;
    QString m_gammel; // the data folder before the restore, kept closed
    QString m_arkiv;  // a backup of a different state
    QString m_arkivUtenEgne; // the same without our own tables, as an older version made it
    Sett m_sett;
    Sett m_settUtenEgne;

    Sett forventet(const QString& arkiv)
    {
        QTemporaryDir ut;
        QStringList navn;
        [&] { QVERIFY(Arkiv::pakkUt(arkiv, ut.path(), &navn).ok); }();
        Sett s;
        s.gammel = sjekksummer(m_gammel);
        s.ny = s.gammel;
        for (const QString& egen : Skjema::egneTabellfiler())
            s.ny.remove(egen);
        const QMap<QString, QString> fraArkiv = sjekksummer(ut.path());
        for (auto it = fraArkiv.cbegin(); it != fraArkiv.cend(); ++it)
            s.ny.insert(it.key(), it.value());
        return s;
    }

    void kjorTil(const QString& arkiv, int stopp, const QString& mappe, int* steg = nullptr, bool* drept = nullptr)
    {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--barn"), mappe, arkiv, QString::number(stopp)});
        QVERIFY(p.waitForFinished(60000));
        if (drept)
            *drept = p.exitStatus() == QProcess::CrashExit;
        if (steg)
            *steg = QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toInt();
    }

    void kontroller(const Sett& sett, const QString& mappe, const QString& hva)
    {
        const QMap<QString, QString> na = sjekksummer(mappe);
        const bool somFor = na == sett.gammel;
        const bool somNy = na == sett.ny;
        QVERIFY2(somFor || somNy, qPrintable(hva + QStringLiteral(": blandet sett: ") + QStringList(na.keys()).join(' ')));
        for (auto it = na.cbegin(); it != na.cend(); ++it) {
            if (it.key().endsWith(QStringLiteral(".dat")))
                QVERIFY2(integritet(QDir(mappe).filePath(it.key())) == QLatin1String("ok"), qPrintable(hva + ' ' + it.key()));
        }
        const QStringList rester = QDir(mappe).entryList({QStringLiteral(".kornavik*")},
                                                          QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(rester.isEmpty(), qPrintable(hva + QStringLiteral(": igjen: ") + rester.join(' ')));
        const QDir for_(QDir(mappe).filePath(QString::fromUtf8(ForGjenopprettingMappe)));
        for (const QString& f : for_.entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(f.endsWith(QStringLiteral(".bkp")), qPrintable(hva + QStringLiteral(": igjen: ") + f));
    }

    void drepVedHvertSteg(const QString& arkiv, const Sett& sett)
    {
        int antall = 0;
        {
            const QString mappe = m_katalog.filePath(QStringLiteral("telling/"));
            kopierMappe(m_gammel, mappe);
            kjorTil(arkiv, 0, mappe, &antall);
            kontroller(sett, mappe, QStringLiteral("uten avbrudd"));
            QCOMPARE(sjekksummer(mappe), sett.ny);
        }
        QVERIFY2(antall >= 20, qPrintable(QString::number(antall)));
        for (int stopp = 1; stopp <= antall; ++stopp) {
            const QString mappe = m_katalog.filePath(QStringLiteral("stopp-%1-%2/").arg(QFileInfo(arkiv).baseName()).arg(stopp));
            kopierMappe(m_gammel, mappe);
            bool drept = false;
            kjorTil(arkiv, stopp, mappe, nullptr, &drept);
            QVERIFY2(drept, qPrintable(QStringLiteral("steg %1 ble ikke nådd").arg(stopp)));
            Filsett::fullforAvbrutt(mappe, QString::fromUtf8(ForGjenopprettingMappe));
            kontroller(sett, mappe, QStringLiteral("drept ved steg %1").arg(stopp));
            QDir(mappe).removeRecursively();
        }
    }

private slots:
    void initTestCase()
    {
        // The new set: a backup of a folder with a few documents and our own tables.
        {
            Datafikstur ny;
            Transaksjon t(ny.data.db());
            leggInnKunde(ny.data, 10000, QStringLiteral("Ny kunde"));
            for (int i = 1; i <= 20; ++i)
                leggInnOrdre(ny.data, i, 5);
            t.commit();
            m_arkiv = m_katalog.filePath(QStringLiteral("ny.bkp"));
            QVERIFY(Sikkerhetskopi::lag(ny.data, ny.mappe, m_arkiv).ok);
            ny.data.CloseTables();
            QTemporaryDir uten;
            for (const QFileInfo& f : QDir(ny.mappe).entryInfoList(QDir::Files)) {
                if (!Skjema::egneTabellfiler().contains(f.fileName()) && !f.fileName().endsWith(QStringLiteral(".log")))
                    QFile::copy(f.filePath(), uten.filePath(f.fileName()));
            }
            // An older version made no mark that our tables were made either.
            {
                Database db;
                db.settMappe(uten.path() + QLatin1Char('/'), { Skjema::adresser().navn });
                SettDatamerker(db, 0);
            }
            m_arkivUtenEgne = m_katalog.filePath(QStringLiteral("utenegne.bkp"));
            QVERIFY(Arkiv::pakkInn(uten.path(), m_arkivUtenEgne).ok);
        }
        // The old set: another state of the books, closed as the restore expects it.
        Datafikstur gammel;
        {
            Transaksjon t(gammel.data.db());
            leggInnKunde(gammel.data, 10000, QStringLiteral("Gammel kunde"));
            for (int i = 1; i <= 30; ++i)
                leggInnOrdre(gammel.data, i, 3);
            t.commit();
        }
        gammel.data.CloseTables();
        m_gammel = m_katalog.filePath(QStringLiteral("gammel/"));
        kopierMappe(gammel.mappe, m_gammel);
        m_sett = forventet(m_arkiv);
        m_settUtenEgne = forventet(m_arkivUtenEgne);
        QVERIFY(m_sett.gammel != m_sett.ny);
    }

    void drepesVedHvertSteg() { drepVedHvertSteg(m_arkiv, m_sett); }

    // Killed from outside at moments spread over the whole restore, reading and checking the
    // archive and taking the copy of the data as they were included, not only at the steps.
    void drepesUtenfraGjennomHeleGjenopprettingen()
    {
        const QString telling = m_katalog.filePath(QStringLiteral("tid/"));
        kopierMappe(m_gammel, telling);
        QElapsedTimer klokke;
        klokke.start();
        kjorTil(m_arkiv, 0, telling, nullptr);
        const qint64 varighetUs = klokke.nsecsElapsed() / 1000;
        constexpr int Antall = 60;
        for (int i = 0; i < Antall; ++i) {
            const QString mappe = m_katalog.filePath(QStringLiteral("tid-%1/").arg(i));
            kopierMappe(m_gammel, mappe);
            QProcess p;
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--barn"), mappe, m_arkiv, QStringLiteral("0")});
            QVERIFY(p.waitForStarted());
            QThread::usleep(static_cast<unsigned long>(varighetUs * i / Antall));
            p.kill();
            QVERIFY(p.waitForFinished(60000));
            Filsett::fullforAvbrutt(mappe, QString::fromUtf8(ForGjenopprettingMappe));
            kontroller(m_sett, mappe, QStringLiteral("drept etter %1 µs").arg(varighetUs * i / Antall));
            QDir(mappe).removeRecursively();
        }
    }
    void drepesVedHvertStegArkivUtenEgneTabeller() { drepVedHvertSteg(m_arkivUtenEgne, m_settUtenEgne); }

    // A marker whose new set lost a file cannot be finished: the old set comes back whole.
    void ufullstendigNyttSettGirDetGamleTilbake()
    {
        int antall = 0;
        const QString telling = m_katalog.filePath(QStringLiteral("telling2/"));
        kopierMappe(m_gammel, telling);
        kjorTil(m_arkiv, 0, telling, &antall);
        // Some way into the moves, with files both still waiting and already in place.
        const int stopp = antall - 8;
        const QString mappe = m_katalog.filePath(QStringLiteral("ufullstendig/"));
        kopierMappe(m_gammel, mappe);
        bool drept = false;
        kjorTil(m_arkiv, stopp, mappe, nullptr, &drept);
        QVERIFY(drept);
        const QStringList nye = QDir(mappe).entryList({QStringLiteral(".kornavik-ny-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(nye.size(), 1);
        const QStringList venter = QDir(QDir(mappe).filePath(nye.first())).entryList(QDir::Files);
        QVERIFY(!venter.isEmpty());
        QVERIFY(QFile::remove(QDir(QDir(mappe).filePath(nye.first())).filePath(venter.first())));
        QCOMPARE(Filsett::fullforAvbrutt(mappe, QString::fromUtf8(ForGjenopprettingMappe)), Filsett::Utfall::Tilbakestilt);
        kontroller(m_sett, mappe, QStringLiteral("ufullstendig"));
        QCOMPARE(sjekksummer(mappe), m_sett.gammel);
    }

    // Start-up tells the user what became of the restore it found cut off.
    void oppstartenSierHvaSomSkjedde()
    {
        QTemporaryDir arbeid;
        const QString forrige = QDir::currentPath();
        QDir::setCurrent(arbeid.path());
        const QString mappe = arbeid.filePath(QStringLiteral("data/"));
        kopierMappe(m_gammel, mappe);
        bool drept = false;
        kjorTil(m_arkiv, 12, mappe, nullptr, &drept);
        QVERIFY(drept);
        bool opptatt = true;
        const QString melding = FullforAvbruttGjenoppretting(&opptatt);
        QDir::setCurrent(forrige);
        QVERIFY(!opptatt);
        QVERIFY2(melding.startsWith(QStringLiteral("En tilbakehenting av en sikkerhetskopi ble avbrutt.")), qPrintable(melding));
        kontroller(m_sett, mappe, QStringLiteral("oppstart"));
    }
};

int main(int argc, char* argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--barn") == 0) {
        QCoreApplication app(argc, argv);
        return barn(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
    }
    QCoreApplication app(argc, argv);
    TestAvbruttGjenoppretting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_avbruttgjenoppretting.moc"
