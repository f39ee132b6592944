// Long reports: the invoice journal over every year and the customer list to PDF on a lagdata
// folder, the program (its report classes, laid out a page at a time straight into the PDF)
// beside a bare program that reads the same rows through the SQLite C API and draws the same
// texts at the same places onto a QPdfWriter (bartegning.h); and the preview's first page.
//
//   build/bench_langrapport FOLDER [runs]
//
// Each side runs in a process of its own, so that its peak resident size (getrusage) is its own;
// the sides take turns, `runs` times each (3 by default), and the best processor time and the
// highest peak count. The preview figure is the time from the call until the first page is
// painted in the window, with the process's peak beside it, and the peak once every page has been
// laid out in the window.

#include "bartegning.h"
#include "benchmappe.h"
#include "maling.h"

#include "platform/rapport.h"
#include "platform/rapportutskrift.h"
#include "printing/listerapporter.h"
#include "printing/tcustpreview.h"
#include "printing/tsideflate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString katalognavn(const QString& rapport)
{
    return rapport == QLatin1String("journal") ? QStringLiteral("Fakturajournal") : QStringLiteral("Kundeliste");
}

// One side, in this process: prints "cpu-ms vegg-ms topp-MB [sider]".
int kjorSide(const QString& side, const QString& rapport, const QString& mappe, const QString& ut)
{
    if (side == QLatin1String("bar")) {
        Maling m;
        m.ta([&] {
            if (rapport == QLatin1String("journal"))
                Bart::skrivJournal(mappe, ut);
            else
                Bart::skrivKundeliste(mappe, ut);
        });
        std::printf("%.0f %.0f %.1f\n", m.cpu, m.vegg, toppMb());
        return 0;
    }
    TData data;
    apneSomVedOppstart(data, mappe);
    if (side == QLatin1String("program")) {
        Maling m;
        m.ta([&] {
            const std::unique_ptr<Rapport> r = LagListerapport(data, katalognavn(rapport), Bart::Fra, Bart::Til, Bart::Idag);
            Rapportutskrift::skrivPdf(*r, ut);
        });
        std::printf("%.0f %.0f %.1f\n", m.cpu, m.vegg, toppMb());
        return 0;
    }
    // The preview: the first page painted, then every page laid out.
    QElapsedTimer klokke;
    klokke.start();
    const std::unique_ptr<Rapport> r = LagListerapport(data, katalognavn(rapport), Bart::Fra, Bart::Til, Bart::Idag);
    TCustPreview vindu(nullptr, *r);
    vindu.showMaximized();
    if (vindu.QRPreview->grab().isNull())
        qFatal("Forhåndsvisningen viste ingen side");
    const double forste = klokke.nsecsElapsed() / 1e6;
    const double toppForste = toppMb();
    vindu.lagResten();
    const double alle = klokke.nsecsElapsed() / 1e6;
    std::printf("%.0f %.0f %.1f %d %.1f %.1f\n", forste, alle, toppForste, vindu.lager().antall(), toppMb(),
                vindu.lager().bytes() / 1048576.0);
    return 0;
}

QList<double> barn(const QStringList& argumenter)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), argumenter);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        qFatal("%s", p.readAllStandardError().constData());
    QList<double> tall;
    for (const QByteArray& t : p.readAllStandardOutput().trimmed().split(' '))
        tall << t.toDouble();
    return tall;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 6 && a[1] == QLatin1String("--side"))
        return kjorSide(a[2], a[3], a[4], a[5]);
    if (a.size() < 2) {
        std::fprintf(stderr, "Bruk: bench_langrapport MAPPE [runder]\n");
        return 1;
    }
    const QString mappe = QDir(a[1]).absolutePath() + QLatin1Char('/');
    const int runder = a.size() > 2 ? std::max(1, a[2].toInt()) : 3;
    QTemporaryDir tmp;
    std::printf("%s\n", qPrintable(mappe));
    for (const QString& rapport : { QStringLiteral("journal"), QStringLiteral("kunder") }) {
        double cpu[2] = { 1e18, 1e18 }, vegg[2] = { 1e18, 1e18 }, topp[2] = { 0, 0 };
        for (int i = 0; i < runder; ++i) {
            const QString sider[2] = { QStringLiteral("program"), QStringLiteral("bar") };
            for (int s = 0; s < 2; ++s) {
                const QList<double> t = barn({ QStringLiteral("--side"), sider[s], rapport, mappe, tmp.filePath(sider[s] + QStringLiteral(".pdf")) });
                cpu[s] = std::min(cpu[s], t.value(0));
                vegg[s] = std::min(vegg[s], t.value(1));
                topp[s] = std::max(topp[s], t.value(2));
            }
        }
        const QList<double> f = barn({ QStringLiteral("--side"), QStringLiteral("forhandsvisning"), rapport, mappe, QString() });
        std::printf("%s (%d sider)\n", qPrintable(katalognavn(rapport)), static_cast<int>(f.value(3)));
        std::printf("  PDF, programmet: %6.0f ms prosessor (vegg %6.0f), topp %5.0f MB\n", cpu[0], vegg[0], topp[0]);
        std::printf("  PDF, bart:       %6.0f ms prosessor (vegg %6.0f), topp %5.0f MB\n", cpu[1], vegg[1], topp[1]);
        std::printf("  forhold tid %.2f, filer %lld / %lld byte\n", cpu[0] / cpu[1],
                    QFileInfo(tmp.filePath(QStringLiteral("program.pdf"))).size(), QFileInfo(tmp.filePath(QStringLiteral("bar.pdf"))).size());
        std::printf("  forhåndsvisning: første side vist etter %.0f ms (topp %.0f MB); alle sider lagt ut etter %.0f ms, "
                    "topp %.0f MB, sidene pakket %.1f MB\n",
                    f.value(0), f.value(2), f.value(1), f.value(4), f.value(5));
    }
    return 0;
}
