// The main window's invoice list "Alle" and customer list on a lagdata folder, in the program's
// own main window, from the user's choice until the list is painted on the screen; beside the
// bare SQLite C API reading the same columns in the same order into plain structs. The two take
// turns, and each pair gives its ratio (processor time of the thread; wall time beside it); the
// median of the pairs counts. Also the memory the loaded invoice list holds beyond its texts.
//
//   build/bench_lister <folder> [runs]     (9 runs by default)
//
// In the real window when a display is there (DISPLAY; Xvfb with a window manager will do):
// the main window maximized as the program shows it, "Alle" chosen in the invoice view's box,
// and the time taken until the list's rows have been painted and the X server has taken the
// picture. Without a display it runs offscreen, which leaves the screen out.

#include "maling.h"
#include "programvindu.h"

#include "mainwindow/hovedskjerm.h"
#include "mainwindow/listemodell.h"
#include "mainwindow/listeuthenting.h"
#include "platform/database.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QTreeView>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One row of the invoice list as a program on the bare API would hold it.
struct Fakturarad {
    sqlite3_int64 fakturanr;
    std::string fakturadato;
    sqlite3_int64 kundenr;
    std::string kundenavn;
    sqlite3_int64 netto, mva, brutto, ordrenr, betalt, betbet;
};

struct Kunderad {
    std::string navn;
    sqlite3_int64 kontonr;
};

std::string tekst(sqlite3_stmt* s, int c)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, c))) : std::string();
}

template <typename Rad, typename Les>
std::vector<Rad> barSporring(sqlite3* db, const QString& sql, Les les)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        std::abort();
    std::vector<Rad> rader;
    while (sqlite3_step(s) == SQLITE_ROW)
        rader.push_back(les(s));
    sqlite3_finalize(s);
    return rader;
}

void skrivPar(const char* hva, std::size_t rader, const Parmaling& cpu, const Parmaling& vegg)
{
    std::printf("%s, %zu rader, til den er tegnet:\n", hva, rader);
    std::printf("  programmet %.1f ms, bar spørring %.1f ms (prosessortid, median)\n", median(cpu.program),
                median(cpu.bar));
    std::printf("  forhold per par, prosessortid: %s\n", cpu.tekst().c_str());
    std::printf("  forhold per par, veggtid:      %s   (programmet %.1f ms, bart %.1f ms)\n", vegg.tekst().c_str(),
                median(vegg.program), median(vegg.bar));
}

} // namespace

int main(int argc, char** argv)
{
    velgPlattform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kornavik"));
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    if (argc < 2) {
        std::fprintf(stderr, "bruk: bench_lister <datamappe> [runder]\n");
        return 2;
    }
    const int runder = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
    std::printf("Plattform: %s\n", qPrintable(QGuiApplication::platformName()));
    Programvindu program(QString::fromLocal8Bit(argv[1]));
    if (!program.ok())
        return 1;
    THovedSkjerm& vindu = program.vindu;
    sqlite3* db = program.data.db().handle();
    auto* fakturaliste = vindu.findChild<QTreeView*>(QStringLiteral("OrdreListe"));
    auto* kundeliste = vindu.findChild<QTreeView*>(QStringLiteral("Kundeliste"));
    auto* filter = vindu.findChild<QComboBox*>(QStringLiteral("FakturaVisning"));
    if (!fakturaliste || !kundeliste || !filter) {
        std::fprintf(stderr, "fant ikke listene i vinduet\n");
        return 1;
    }
    const auto velg = [filter](int valg) {
        filter->setCurrentIndex(valg);
        emit filter->activated(valg);
    };

    const QString fakturasql = Ordrelistesporring(true, Fakturafilter::Alle);
    // The customer list reads names and numbers up front and the rest of the rows it shows when
    // it paints them: the bare side reads the same names and numbers in the same order.
    const QString kundesql = QStringLiteral("Select Navn, Kontonr from adresser order by navn collate nb, kontonr");
    Parmaling fakturaCpu, fakturaVegg, kundeCpu, kundeVegg;
    std::size_t fakturarader = 0, kunderader = 0;
    for (int i = 0; i < runder; ++i) {
        // The invoice view with its first choice, "Ubetalte", as the user finds it.
        vindu.Faktura1Click();
        ventLitt(200);
        const auto [program, bar] = taPar(
            i,
            [&] {
                velg(static_cast<int>(Fakturafilter::Alle));
                tilMalt(fakturaliste);
            },
            [&] {
                fakturarader = barSporring<Fakturarad>(db, fakturasql, [](sqlite3_stmt* s) {
                                   return Fakturarad { sqlite3_column_int64(s, 0), tekst(s, 1), sqlite3_column_int64(s, 2),
                                                       tekst(s, 3), sqlite3_column_int64(s, 4), sqlite3_column_int64(s, 5),
                                                       sqlite3_column_int64(s, 6), sqlite3_column_int64(s, 7),
                                                       sqlite3_column_int64(s, 8), sqlite3_column_int64(s, 9) };
                               }).size();
            });
        fakturaCpu.legg(program.cpu, bar.cpu);
        fakturaVegg.legg(program.vegg, bar.vegg);

        // The customer view after the list was emptied, as after a restore: read again.
        vindu.TomKundeliste();
        ventLitt(200);
        const auto [kprogram, kbar] = taPar(
            i,
            [&] {
                vindu.KundeKnappClick();
                tilMalt(kundeliste);
            },
            [&] {
                kunderader = barSporring<Kunderad>(db, kundesql, [](sqlite3_stmt* s) {
                                 return Kunderad { tekst(s, 0), sqlite3_column_int64(s, 1) };
                             }).size();
            });
        kundeCpu.legg(kprogram.cpu, kbar.cpu);
        kundeVegg.legg(kprogram.vegg, kbar.vegg);
    }
    vindu.Faktura1Click();
    velg(static_cast<int>(Fakturafilter::Alle));
    const auto* modell = qobject_cast<const Listemodell*>(fakturaliste->model());
    if (!modell || fakturarader != std::size_t(modell->rowCount())
        || kunderader != std::size_t(kundeliste->model()->rowCount())) {
        std::fprintf(stderr, "ulikt antall rader\n");
        return 1;
    }
    const Listerader& rader = modell->rader();
    std::printf("Median av %d par, laveste-høyeste i parentes:\n", runder);
    skrivPar("Fakturaliste \"Alle\"", fakturarader, fakturaCpu, fakturaVegg);
    std::printf("  mål: forhold høyst 1,3\n");
    std::printf("  minne utover tekstene: %.1f byte per rad (mål under 100; tekstene %.1f byte per rad)\n",
                double(rader.overhead()) / rader.antall(), double(rader.tekstbyte()) / rader.antall());
    skrivPar("Kundeliste", kunderader, kundeCpu, kundeVegg);
    return 0;
}
