#include "platform/enkeltkopi.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// A first copy in a process of its own: takes the folder, says so, and ends when asked to show
// its window (or after a minute).
int forsteKopi(const QString& mappe)
{
    Enkeltkopi kopi(mappe);
    if (!kopi.ta())
        return 2;
    QObject::connect(&kopi, &Enkeltkopi::vekket, [] {
        std::printf("vekket\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    std::printf("holder\n");
    std::fflush(stdout);
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}

} // namespace

// One copy of the program per data folder: a second start is told who holds it and can wake
// the first; a lock left by a killed copy is taken over.
class TestEnkeltkopi : public QObject {
    Q_OBJECT

    QTemporaryDir m_mappe;

    void startForste(QProcess& p)
    {
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--forste"), m_mappe.path()});
        QVERIFY(p.waitForReadyRead(30000));
        QCOMPARE(p.readLine().trimmed(), QByteArrayLiteral("holder"));
    }

private slots:
    void andreKopiFarHvemSomHolder()
    {
        QProcess forste;
        startForste(forste);
        Enkeltkopi andre(m_mappe.path());
        QVERIFY(!andre.ta());
        QCOMPARE(andre.holderPid(), forste.processId());
        QCOMPARE(andre.opptattMelding(),
                 QStringLiteral("Kornavik er allerede åpen på denne datamappen (prosess %1 på maskin %2).")
                     .arg(forste.processId())
                     .arg(QSysInfo::machineHostName()));
        // The second asks the first to show its window; the first hears it.
        QVERIFY(andre.vekkDenAndre());
        QVERIFY(forste.waitForFinished(30000));
        QCOMPARE(forste.readAll().trimmed(), QByteArrayLiteral("vekket"));
        QCOMPARE(forste.exitCode(), 0);
        // Its lock went with it: the folder is free.
        Enkeltkopi tredje(m_mappe.path());
        QVERIFY(tredje.ta());
    }

    void dreptKopisLasTasOver()
    {
        QProcess forste;
        startForste(forste);
        forste.kill();
        QVERIFY(forste.waitForFinished(30000));
        QVERIFY(QFile::exists(m_mappe.filePath(Enkeltkopi::lasfilnavn())));
        Enkeltkopi ny(m_mappe.path());
        QVERIFY(ny.ta());
        // And the new holder can be reached as the first could.
        Enkeltkopi andre(m_mappe.path());
        QVERIFY(!andre.ta());
        QCOMPARE(andre.holderPid(), qint64(QCoreApplication::applicationPid()));
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--forste") == 0)
        return forsteKopi(QString::fromLocal8Bit(argv[2]));
    TestEnkeltkopi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_enkeltkopi.moc"
