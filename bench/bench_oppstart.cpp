// Start-up as the user waits for it: the installed program itself (the `kornavik` built beside
// this benchmark) started on a lagdata folder, watched from outside on the X screen until its
// window is painted with its first list and the screen stands still, beside a bare Qt program
// that shows an empty maximized main window, watched the same way. The two are started in
// turns, and each pair gives the difference (program minus bare), in wall time until painted
// and in processor time of the whole process; the median of the pairs counts.
//
// Then the first start after an upgrade: before each of these runs the program's own indexes
// are dropped from the folder, so that start-up builds them again beside the window; the figures
// are when the window is first painted and when the screen stands still again (the indexes
// built and the list shown).
//
//   build/bench_oppstart <folder> [runs] [runs with the index build]     (9 and 2 by default)
//
// Needs a display with a window manager (DISPLAY; Xvfb with openbox will do) and the DAMAGE
// extension. The folder is used as the "data/" of a temporary working directory, as the
// program finds it there; the index runs change it as an upgrade would (the indexes are built
// again).

#include "maling.h"
#include "skjermvakt.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// The bare side: Qt's own start and an empty main window, shown as the program shows its own.
int bar(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow vindu;
    vindu.setCentralWidget(new QLabel(QStringLiteral("Kornavik")));
    vindu.showMaximized();
    return QApplication::exec();
}

// The indexes the program makes itself, by file (the customer names' index "Navn" is the
// table's own).
const std::pair<const char*, std::vector<const char*>> egneIndekser[] = {
    { "ordrelinjer.dat", { "ordrelinjer_ordrenr", "ordrelinjer_vareid" } },
    { "ordre.dat", { "ordre_fakturanr", "ordre_kundenr", "ordre_selger" } },
};

bool slippIndekser(const QString& mappe)
{
    for (const auto& [fil, navn] : egneIndekser) {
        QByteArray sql;
        for (const char* indeks : navn)
            sql += QByteArray("drop index if exists ") + indeks + ';';
        sqlite3* db = nullptr;
        const QByteArray sti = (mappe + QLatin1Char('/') + QLatin1String(fil)).toLocal8Bit();
        const bool ok = sqlite3_open_v2(sti.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!ok)
            return false;
    }
    return true;
}

bool indekserFinnes(const QString& mappe)
{
    for (const auto& [fil, navn] : egneIndekser) {
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        const QByteArray sti = (mappe + QLatin1Char('/') + QLatin1String(fil)).toLocal8Bit();
        int funnet = 0;
        if (sqlite3_open_v2(sti.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "select 1 from sqlite_master where type = 'index' and name = ?", -1, &s, nullptr)
                == SQLITE_OK) {
            for (const char* indeks : navn) {
                sqlite3_bind_text(s, 1, indeks, -1, SQLITE_STATIC);
                funnet += sqlite3_step(s) == SQLITE_ROW;
                sqlite3_reset(s);
            }
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        if (funnet != static_cast<int>(navn.size()))
            return false;
    }
    return true;
}

void skriv(const char* hva, const std::vector<double>& tall)
{
    if (tall.empty())
        return;
    const auto [lav, hoy] = std::minmax_element(tall.begin(), tall.end());
    std::printf("  %-46s %8.0f ms  (%.0f-%.0f)\n", hva, median(tall), *lav, *hoy);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--bar")
        return bar(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bruk: bench_oppstart <datamappe> [runder] [runder med indeksbygging]\n");
        return 2;
    }
    const QString mappe = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int runder = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
    const int indeksrunder = argc > 3 ? std::max(0, QByteArray(argv[3]).toInt()) : 2;
    const QString selv = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    const QString kornavik = QFileInfo(selv).absolutePath() + QStringLiteral("/kornavik");
    if (!QFileInfo::exists(kornavik)) {
        std::fprintf(stderr, "fant ikke %s\n", qPrintable(kornavik));
        return 1;
    }
    Skjermvakt vakt;
    if (!vakt.ok()) {
        std::fprintf(stderr, "trenger en X-skjerm (DISPLAY) med DAMAGE og en vindusbehandler\n");
        return 1;
    }
    QTemporaryDir arbeid;
    if (!QFile::link(mappe, arbeid.path() + QStringLiteral("/data"))) {
        std::fprintf(stderr, "kunne ikke lenke til %s\n", qPrintable(mappe));
        return 1;
    }
    const auto start = [&](bool program) {
        return program ? vakt.kjor(kornavik, {}, arbeid.path()) : vakt.kjor(selv, { QStringLiteral("--bar") }, arbeid.path());
    };
    // One start first, which makes any missing index and warms the file cache.
    if (!start(true).ok) {
        std::fprintf(stderr, "programmet ble ikke tegnet\n");
        return 1;
    }
    Parmaling vegg, cpu;
    std::vector<double> forsteMaling;
    for (int i = 0; i < runder; ++i) {
        // The bare program first in every other pair.
        Skjermforlop b, p;
        if (i % 2) {
            b = start(false);
            p = start(true);
        } else {
            p = start(true);
            b = start(false);
        }
        if (!b.ok || !p.ok) {
            std::fprintf(stderr, "en start ble ikke tegnet (bart: kart %.0f, maling %.0f, ferdig %.0f; program: kart %.0f, "
                                 "maling %.0f, ferdig %.0f)\n",
                         b.kartlagt, b.forsteMaling, b.ferdig, p.kartlagt, p.forsteMaling, p.ferdig);
            return 1;
        }
        vegg.legg(p.ferdig, b.ferdig);
        cpu.legg(p.cpu, b.cpu);
        forsteMaling.push_back(p.forsteMaling);
    }
    std::printf("Oppstart til vinduet er tegnet og skjermen står stille (median av %d par, laveste-høyeste):\n", runder);
    skriv("Kornavik, veggtid", vegg.program);
    skriv("bart Qt-program, veggtid", vegg.bar);
    std::printf("  %-46s %s   (mål: under 150 ms)\n", "forskjell i veggtid, per par", vegg.tekst(true).c_str());
    skriv("Kornavik, prosessortid", cpu.program);
    skriv("bart Qt-program, prosessortid", cpu.bar);
    std::printf("  %-46s %s\n", "forskjell i prosessortid, per par", cpu.tekst(true).c_str());
    skriv("Kornavik, første maling av vinduet", forsteMaling);

    if (indeksrunder > 0) {
        std::vector<double> tegnet, ferdig, prosessor;
        for (int i = 0; i < indeksrunder; ++i) {
            if (!slippIndekser(mappe)) {
                std::fprintf(stderr, "kunne ikke fjerne indeksene i %s\n", qPrintable(mappe));
                return 1;
            }
            const Skjermforlop p = vakt.kjor(kornavik, {}, arbeid.path(), [&] { return indekserFinnes(mappe); });
            if (!p.ok) {
                std::fprintf(stderr, "programmet ble ikke tegnet mens indeksene ble bygget\n");
                return 1;
            }
            tegnet.push_back(p.forsteMaling);
            ferdig.push_back(p.ferdig);
            prosessor.push_back(p.cpu);
        }
        std::printf("Første start etter en oppgradering, indeksene bygges (median av %d):\n", indeksrunder);
        skriv("vinduet tegnet første gang", tegnet);
        skriv("indeksene bygget, listen tegnet, stille", ferdig);
        skriv("prosessortid", prosessor);
    }
    return 0;
}
