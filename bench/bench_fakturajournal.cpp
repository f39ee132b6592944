// "Fakturajournal" over all years on a large data folder (lagdata, N = 20 000: about 95 000
// invoices and credit notes).
//
//   build/bench_fakturajournal [folder] [runs]   (without a folder, lagdata first builds one of
//                                                  N = 20 000; 3 runs by default, the best counts;
//                                                  0 runs leaves out the PDF figures)
//
// Figures:
//   1. From the call to the first page shown: the report built by its catalogue name, laid out
//      (query, every row, every page), and the preview window made and shown with page 1
//      painted; then paging to the last page and back, each painted. Wall time.
//   2. Memory: the process's peak resident size before and after, and what the page list holds.
//   3. The journal to PDF (built, laid out and written, as the command line does) against a bare
//      program that reads the same rows through the SQLite C API and draws the same texts and
//      rules at the same places straight onto a QPdfWriter. The two take turns; processor time
//      of the thread is the figure to compare, wall time is printed beside it.

#include "bartegning.h"
#include "maling.h"

#include "benchmappe.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/beloptekst.h"
#include "platform/millimeter.h"
#include "platform/rapport.h"
#include "platform/rapportskrift.h"
#include "platform/rapportutskrift.h"
#include "printing/listerapporter.h"
#include "printing/tcustpreview.h"
#include "printing/tsideflate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>

namespace {

const QDate Fra(2000, 1, 1);
const QDate Til(2099, 12, 31);
const QDate Idag(2024, 7, 1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumenter = app.arguments();
    QTemporaryDir tmp;
    const QString mappe = benchmappe(argumenter, tmp);
    if (mappe.isEmpty())
        return 1;
    if (!QFileInfo::exists(mappe + QStringLiteral("adresser.dat"))) {
        std::fprintf(stderr, "Ingen datamappe i %s\n", qPrintable(mappe));
        return 1;
    }
    const int runder = argumenter.size() > 2 ? std::max(0, argumenter[2].toInt()) : 3;

    TData data;
    data.tilstand().Datakatalog = mappe;
    data.SetTablePaths(mappe);
    OppgraderTabeller(data);
    LesOppsett(data);
    data.OpenTables();
    const double forMb = minneMb();

    // 1. To the first page shown, then paging to the end and back.
    QElapsedTimer klokke;
    klokke.start();
    const double cpu0 = prosessortidMs();
    std::unique_ptr<Rapport> rapport = LagListerapport(data, QStringLiteral("Fakturajournal"), Fra, Til, Idag);
    Rapportsider sider = rapport->generer();
    const double generert = klokke.nsecsElapsed() / 1e6;
    const double generertCpu = prosessortidMs() - cpu0;
    const int antallSider = sider.antall();
    const qint64 sidelisteByte = minnebruk(sider);
    const double etterGenereringMb = minneMb();
    double vist = 0;
    double tilSiste = 0;
    double tilbake = 0;
    int maling = 0; // grab() paints the page area as the screen would
    {
        TCustPreview vindu(nullptr, std::move(sider), {});
        vindu.showMaximized();
        maling += vindu.QRPreview->grab().isNull() ? 0 : 1;
        vist = klokke.nsecsElapsed() / 1e6;
        QElapsedTimer bla;
        bla.start();
        vindu.LastPageClick();
        maling += vindu.QRPreview->grab().isNull() ? 0 : 1;
        tilSiste = bla.nsecsElapsed() / 1e6;
        bla.restart();
        vindu.FirstPageClick();
        maling += vindu.QRPreview->grab().isNull() ? 0 : 1;
        tilbake = bla.nsecsElapsed() / 1e6;
        if (vindu.QRPreview->side() != 1 || maling != 3)
            qFatal("Forhåndsvisningen kom ikke tilbake til side 1");
        vindu.close();
    }
    const double toppEtterVisning = toppMb();

    // 3. To PDF, layer against bare.
    const QString lagPdf = tmp.filePath(QStringLiteral("lag.pdf"));
    const QString barPdf = tmp.filePath(QStringLiteral("bar.pdf"));
    Maling lag, bar;
    for (int i = 0; i < runder; ++i) {
        lag.ta([&] {
            const std::unique_ptr<Rapport> r = LagListerapport(data, QStringLiteral("Fakturajournal"), Fra, Til, Idag);
            Rapportutskrift::skrivPdf(*r, lagPdf);
        });
        bar.ta([&] { Bart::skrivJournal(mappe, barPdf); });
    }

    std::printf("Fakturajournal over alle år, %s\n", qPrintable(mappe));
    std::printf("  %d sider, sidelisten holder ca. %.1f MB\n", antallSider, sidelisteByte / 1048576.0);
    std::printf("  bygget og lagt ut (spørring, alle rader, alle sider)      %9.0f ms (prosessortid %.0f ms)\n", generert,
                generertCpu);
    std::printf("  til første side vist i forhåndsvisningen                 %9.0f ms (vegg)\n", vist);
    std::printf("  bla til siste side, vist                                 %9.1f ms (vegg)\n", tilSiste);
    std::printf("  tilbake til første side, vist                            %9.1f ms (vegg)\n", tilbake);
    std::printf("  minne: %.0f MB før, %.0f MB etter oppsettet, topp %.0f MB med forhåndsvisningen\n", forMb,
                etterGenereringMb, toppEtterVisning);
    if (runder == 0)
        return 0;
    std::printf("  PDF, laget (bygget, lagt ut, skrevet)    %9.0f ms prosessortid (vegg %.0f ms)\n", lag.cpu, lag.vegg);
    std::printf("  PDF, bar SQLite + QPdfWriter             %9.0f ms prosessortid (vegg %.0f ms)\n", bar.cpu, bar.vegg);
    std::printf("  forhold laget / bart                     %9.2f\n", lag.cpu / bar.cpu);
    std::printf("  PDF-filer: laget %lld byte, bart %lld byte; topp %.0f MB til slutt\n", QFileInfo(lagPdf).size(),
                QFileInfo(barPdf).size(), toppMb());
    return 0;
}
