// Loading the main window's customer and invoice lists from a large data folder, beside the
// bare SQLite query of the same rows, and the memory the loaded invoice list holds.
//
//   bench_lister [N]   N customers (default 20 000) and 5 N documents.

#include "core/skjema.h"
#include "core/tdata.h"
#include "mainwindow/listeuthenting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

void fyll(TData& data, int kunder)
{
    sqlite3* db = data.db().handle();
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* k = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into adresser (Kontonr, Navn, Adresse, Poststed, Telefon, \"E-post\", Betbet) "
                       "values (?, ?, 'Storgata 1', '0150 Oslo', '22 33 44 55', 'post@firma.no', 14)",
                       -1, &k, nullptr);
    for (int i = 0; i < kunder; ++i) {
        const QByteArray navn = QStringLiteral("Kunde %1 AS").arg((i * 7919) % kunder).toUtf8();
        sqlite3_bind_int(k, 1, 10000 + i);
        sqlite3_bind_text(k, 2, navn.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(k);
        sqlite3_reset(k);
    }
    sqlite3_finalize(k);
    sqlite3_stmt* o = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into ordre (Ordrenr, Ordredato, Kundenr, Kundenavn, Netto, Mva, Brutto, Fakturanr, "
                       "Fakturadato, Betalt, BetBet) values (?, '2024-03-01', ?, 'Kunde AS', ?, ?, ?, ?, "
                       "'2024-03-01', ?, 14)",
                       -1, &o, nullptr);
    for (int i = 0; i < 5 * kunder; ++i) {
        const qint64 netto = qint64(i % 100000) * 10000 + 5000;
        sqlite3_bind_int(o, 1, i + 1);
        sqlite3_bind_int(o, 2, 10000 + i % kunder);
        sqlite3_bind_int64(o, 3, netto);
        sqlite3_bind_int64(o, 4, netto / 4);
        sqlite3_bind_int64(o, 5, netto + netto / 4);
        sqlite3_bind_int(o, 6, i + 1);
        sqlite3_bind_int(o, 7, i % 2);
        sqlite3_step(o);
        sqlite3_reset(o);
    }
    sqlite3_finalize(o);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

// The same statement stepped through with every column read as text: what any list costs at least.
double bar(TData& data, const QString& sql, int& rader)
{
    sqlite3* db = data.db().handle();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    rader = 0;
    qint64 sum = 0;
    const int kolonner = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < kolonner; ++c)
            sum += sqlite3_column_bytes(s, c) + (sqlite3_column_text(s, c) ? 1 : 0);
        ++rader;
    }
    sqlite3_finalize(s);
    const double ms = t.nsecsElapsed() / 1e6;
    return sum < 0 ? -ms : ms;
}

template <typename F>
double beste(F f)
{
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = qMin(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir mappe;
    const QString sti = mappe.path() + QStringLiteral("/");
    OpprettTabeller(sti);
    TData data;
    data.SetTablePaths(sti);
    fyll(data, n);

    int rader = 0;
    double barOrdre = 1e18;
    for (int i = 0; i < 3; ++i)
        barOrdre = qMin(barOrdre, bar(data, Ordrelistesql(true, Fakturafilter::Alle), rader));
    Listeutvalg utvalg;
    const double ordre = beste([&] { utvalg = HentOrdrerader(data, true, Fakturafilter::Alle, 0, QDate(2024, 6, 1)); });
    std::printf("Fakturaliste \"Alle\": %d rader, %.1f ms, bar sporring %.1f ms, forhold %.2f\n", rader, ordre,
                barOrdre, ordre / barOrdre);
    std::printf("  minne utover tekstene: %.1f byte per rad (tekster %.1f byte per rad)\n",
                double(utvalg.rader.overhead()) / utvalg.rader.antall(),
                2.0 * utvalg.rader.teksttegn() / utvalg.rader.antall());

    double barKunder = 1e18;
    for (int i = 0; i < 3; ++i)
        barKunder = qMin(barKunder, bar(data, QStringLiteral("Select * from adresser\norder by navn collate nb"), rader));
    const double kunder = beste([&] { utvalg = HentKunderader(data, 0); });
    std::printf("Kundeliste: %d rader, %.1f ms, bar sporring %.1f ms, forhold %.2f\n", rader, kunder, barKunder,
                kunder / barKunder);
    return 0;
}
