// Start-up until the main window is shown with its first list, on a lagdata folder, beside a
// bare Qt program that shows an empty main window. Each run is a process of its own (this
// program started again in one of its two roles), the two roles taking turns; the figure is the
// processor time of the whole process from its start until the window has been painted.
//
//   build/bench_oppstart <folder> [runs]     (5 runs of each by default; the best counts)
//
// Runs offscreen unless a platform is chosen with QT_QPA_PLATFORM. The folder is used as the
// "data/" of a temporary working directory, as the program finds it there.

#include "core/tdata.h"
#include "mainwindow/hovedskjerm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

double prosesstidMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double veggtidMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Once the window has been shown and the events its showing caused are handled: the figures
// of this process, then out without tearing anything down.
void meldOgAvslutt(double veggStart)
{
    QTimer::singleShot(0, [veggStart] {
        QApplication::processEvents();
        std::printf("%.2f %.2f\n", prosesstidMs(), veggtidMs() - veggStart);
        std::fflush(stdout);
        std::_Exit(0);
    });
}

int bar(int argc, char** argv)
{
    const double start = veggtidMs();
    QApplication app(argc, argv);
    QMainWindow vindu;
    vindu.setCentralWidget(new QLabel(QStringLiteral("Kornavik")));
    vindu.showMaximized();
    meldOgAvslutt(start);
    return QApplication::exec();
}

int program(int argc, char** argv)
{
    const double start = veggtidMs();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kornavik"));
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    TData data;
    THovedSkjerm hovedskjerm(data);
    hovedskjerm.showMaximized();
    meldOgAvslutt(start);
    return QApplication::exec();
}

struct Maling {
    double cpu = std::numeric_limits<double>::max();
    double vegg = std::numeric_limits<double>::max();
};

bool kjor(const QString& rolle, const QString& arbeidsmappe, Maling& beste)
{
    QProcess p;
    p.setWorkingDirectory(arbeidsmappe);
    p.start(QCoreApplication::applicationFilePath(), { rolle });
    if (!p.waitForFinished(120000))
        return false;
    const QList<QByteArray> tall = p.readAllStandardOutput().trimmed().split(' ');
    if (tall.size() != 2)
        return false;
    beste.cpu = std::min(beste.cpu, tall[0].toDouble());
    beste.vegg = std::min(beste.vegg, tall[1].toDouble());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]) == "--bar")
        return bar(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--program")
        return program(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bruk: bench_oppstart <datamappe> [runder]\n");
        return 2;
    }

    QCoreApplication app(argc, argv);
    const QString mappe = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int runder = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    QTemporaryDir arbeid;
    if (!QFile::link(mappe, arbeid.path() + QStringLiteral("/data"))) {
        std::fprintf(stderr, "kunne ikke lenke til %s\n", qPrintable(mappe));
        return 1;
    }
    // One start first, which makes the indexes of an older folder and warms the file cache.
    Maling forste;
    if (!kjor(QStringLiteral("--program"), arbeid.path(), forste)) {
        std::fprintf(stderr, "programmet startet ikke\n");
        return 1;
    }
    Maling program, bar;
    for (int i = 0; i < runder; ++i) {
        if (!kjor(QStringLiteral("--bar"), arbeid.path(), bar) || !kjor(QStringLiteral("--program"), arbeid.path(), program))
            return 1;
    }
    std::printf("Oppstart til hovedvinduet er vist (prosessortid, beste av %d):\n", runder);
    std::printf("  Kornavik:        %8.1f ms   (veggtid %.1f ms)\n", program.cpu, program.vegg);
    std::printf("  bart Qt-program: %8.1f ms   (veggtid %.1f ms)\n", bar.cpu, bar.vegg);
    std::printf("  forskjell:       %8.1f ms   (mål: under 150 ms)\n", program.cpu - bar.cpu);
    return 0;
}
