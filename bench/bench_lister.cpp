// The main window's invoice list "Alle" and customer list on a lagdata folder, until painted,
// beside the bare SQLite C API reading the same columns in the same order into plain structs;
// and the memory the loaded invoice list holds beyond its texts.
//
//   build/bench_lister <folder> [runs]     (5 runs by default; the best counts)
//
// Runs offscreen unless a platform is chosen with QT_QPA_PLATFORM. The two sides take turns;
// the figure to compare is the processor time of the thread, wall time beside it.

#include "maling.h"

#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "mainwindow/listemodell.h"
#include "mainwindow/listeuthenting.h"
#include "platform/database.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTreeView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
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

// A list view as the main window has it, over a model of the same columns.
struct Visning {
    Listemodell modell;
    QTreeView liste;
    Visning(const QStringList& overskrifter, const QVector<Qt::Alignment>& justering)
        : modell(overskrifter, justering)
    {
        liste.setRootIsDecorated(false);
        liste.setItemsExpandable(false);
        liste.setUniformRowHeights(true);
        liste.setAllColumnsShowFocus(true);
        liste.setSelectionBehavior(QAbstractItemView::SelectRows);
        liste.setSelectionMode(QAbstractItemView::SingleSelection);
        liste.setIconSize(QSize(16, 16));
        liste.setModel(&modell);
        liste.resize(1280, 900);
        liste.show();
        QApplication::processEvents();
    }
    void vis(Listeutvalg utvalg)
    {
        modell.settRader(std::move(utvalg.rader), std::move(utvalg.etterleser));
        if (utvalg.valgt >= 0)
            liste.selectionModel()->setCurrentIndex(modell.index(utvalg.valgt, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        liste.viewport()->repaint();
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bruk: bench_lister <datamappe> [runder]\n");
        return 2;
    }
    const QString mappe = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const int runder = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    TData data;
    data.SetTablePaths(mappe);
    OppgraderTabeller(data);
    LagIndekser(data);
    sqlite3* db = data.db().handle();
    const QDate idag(2024, 6, 30);

    const QVector<Qt::Alignment> ordrejustering { Qt::AlignLeft, Qt::AlignLeft,  Qt::AlignLeft, Qt::AlignLeft,
                                                  Qt::AlignRight, Qt::AlignRight, Qt::AlignRight };
    Visning faktura({ "Fakturanr", "Dato", "Kundenr.", "Kunde", "Netto", "Mva", "Totalt" }, ordrejustering);
    for (const auto& [merke, farge] : { std::pair { Radmerke::Betalt, Qt::green }, std::pair { Radmerke::Forfalt, Qt::red } }) {
        QPixmap prikk(16, 16);
        prikk.fill(farge);
        faktura.modell.settMerkeikon(merke, QIcon(prikk));
    }
    Visning kunder({ "Navn", "Kundenr.", "Adresse", "Poststed", "Telefon", "E-post" }, {});

    const QString fakturasql = Ordrelistesporring(true, Fakturafilter::Alle);
    // The customer list reads names and numbers up front and the rest of the rows it shows when
    // it paints them: the bare side reads the same names and numbers in the same order.
    const QString kundesql = QStringLiteral("Select Navn, Kontonr from adresser order by navn collate nb, kontonr");
    Maling lagFaktura, barFaktura, lagKunder, barKunder;
    std::size_t fakturarader = 0, kunderader = 0;
    for (int i = 0; i < runder; ++i) {
        lagFaktura.ta([&] { faktura.vis(HentOrdrerader(data, true, Fakturafilter::Alle, 0, idag)); });
        barFaktura.ta([&] {
            fakturarader = barSporring<Fakturarad>(db, fakturasql, [](sqlite3_stmt* s) {
                               return Fakturarad { sqlite3_column_int64(s, 0), tekst(s, 1), sqlite3_column_int64(s, 2),
                                                   tekst(s, 3), sqlite3_column_int64(s, 4), sqlite3_column_int64(s, 5),
                                                   sqlite3_column_int64(s, 6), sqlite3_column_int64(s, 7),
                                                   sqlite3_column_int64(s, 8), sqlite3_column_int64(s, 9) };
                           }).size();
        });
        lagKunder.ta([&] { kunder.vis(HentKunderader(data, 0)); });
        barKunder.ta([&] {
            kunderader = barSporring<Kunderad>(db, kundesql, [](sqlite3_stmt* s) {
                             return Kunderad { tekst(s, 0), sqlite3_column_int64(s, 1) };
                         }).size();
        });
    }
    if (fakturarader != std::size_t(faktura.modell.rowCount()) || kunderader != std::size_t(kunder.modell.rowCount())) {
        std::fprintf(stderr, "ulikt antall rader\n");
        return 1;
    }
    const Listerader& rader = faktura.modell.rader();
    std::printf("Prosessortid (veggtid), beste av %d:\n", runder);
    std::printf("Fakturaliste \"Alle\", %zu rader, til den er tegnet: %.1f ms (%.1f), bar spørring %.1f ms (%.1f), "
                "forhold %.2f (mål 1,3)\n",
                fakturarader, lagFaktura.cpu, lagFaktura.vegg, barFaktura.cpu, barFaktura.vegg,
                lagFaktura.cpu / barFaktura.cpu);
    std::printf("  minne utover tekstene: %.1f byte per rad (mål under 100; tekstene %.1f byte per rad)\n",
                double(rader.overhead()) / rader.antall(), 2.0 * rader.teksttegn() / rader.antall());
    std::printf("Kundeliste, %zu rader, til den er tegnet: %.1f ms (%.1f), bar spørring %.1f ms (%.1f), forhold %.2f\n",
                kunderader, lagKunder.cpu, lagKunder.vegg, barKunder.cpu, barKunder.vegg, lagKunder.cpu / barKunder.cpu);
    return 0;
}
