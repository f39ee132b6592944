// The document search ("Hente en faktura") on a large data folder, against a program on the bare
// SQLite C API doing the same work.
//
//   build/bench_sok <folder> [runs] [term ...]   (a lagdata folder; 3 runs by default, the best
//                                                 counts; the terms "AS" and "a" by default)
//
// For each term, in pairs run by run (the median of the pairs' ratios counts):
//   1. The program: a new search window, shown (offscreen), the term typed, "&Søk" clicked, and
//      the window painted with its hits; then End pressed in the list and the window painted
//      again (the last hits). Processor time of the thread, wall time beside it; the resident
//      size the shown result holds, and the process's peak.
//   2. The same work on the bare API, on the same connection: every hit's order number in the
//      list's order, then the columns of the first block of rows the list shows, by number, each
//      field read with its own type.
// Both sides must find the same number of documents with the same first one, or the benchmark
// fails.

#include "benchmappe.h"
#include "maling.h"

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/tfakturahentskjerm.h"
#include "platform/blokkmodell.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Setning {
    sqlite3_stmt* s = nullptr;
    ~Setning() { sqlite3_finalize(s); }
};

struct Resultat {
    long rader = 0;
    qint64 forsteOrdre = 0;
};

// What the search itself does, done by a program on the bare API: the order number of every hit
// in the list's order (the count and the scroll bar cover every hit at once), then the columns
// of the first block of rows the list shows (the shown columns and what the marks need), by
// their numbers, each field read with its own type, and set in the list's order.
struct Bartreff {
    qint64 fakturanr = 0;
    std::string fakturadato;
    qint64 ordrenr = 0, kundenr = 0;
    std::string kundenavn;
    qint64 netto = 0, mva = 0, brutto = 0, betalt = 0, betbet = 0, kreditert = 0, kreditnota = 0;
};

std::string tekst(sqlite3_stmt* s, int c)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, c))) : std::string();
}

Resultat bar(sqlite3* db, const QString& term, int forsteRader)
{
    std::vector<qint64> numre;
    {
        Setning s;
        if (sqlite3_prepare_v2(db,
                               "select ordrenr from ordre where upper(kundenavn) like ?1 escape '\\' "
                               "order by fakturanr, ordrenr",
                               -1, &s.s, nullptr)
            != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            std::exit(1);
        }
        const QByteArray monster = (QLatin1Char('%') + term.trimmed().toUpper() + QLatin1Char('%')).toUtf8();
        sqlite3_bind_text(s.s, 1, monster.constData(), int(monster.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s.s) == SQLITE_ROW)
            numre.push_back(sqlite3_column_int64(s.s, 0));
    }
    const std::size_t vist = std::min<std::size_t>(numre.size(), static_cast<std::size_t>(forsteRader));
    std::vector<Bartreff> rader(vist);
    if (vist > 0) {
        std::string sql = "select fakturanr, fakturadato, ordrenr, kundenr, kundenavn, netto, mva, brutto, betalt, "
                          "betbet, kreditert, kreditnota from ordre where ordrenr in (";
        for (std::size_t i = 0; i < vist; ++i)
            sql += (i ? "," : "") + std::to_string(numre[i]);
        sql += ")";
        std::vector<std::pair<qint64, std::size_t>> plass;
        for (std::size_t i = 0; i < vist; ++i)
            plass.emplace_back(numre[i], i);
        std::sort(plass.begin(), plass.end());
        Setning s;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s.s, nullptr);
        while (sqlite3_step(s.s) == SQLITE_ROW) {
            Bartreff t { sqlite3_column_int64(s.s, 0), tekst(s.s, 1), sqlite3_column_int64(s.s, 2),
                         sqlite3_column_int64(s.s, 3), tekst(s.s, 4), sqlite3_column_int64(s.s, 5),
                         sqlite3_column_int64(s.s, 6), sqlite3_column_int64(s.s, 7), sqlite3_column_int64(s.s, 8),
                         sqlite3_column_int64(s.s, 9), sqlite3_column_int64(s.s, 10), sqlite3_column_int64(s.s, 11) };
            auto p = std::lower_bound(plass.begin(), plass.end(), std::pair<qint64, std::size_t>(t.ordrenr, 0));
            for (; p != plass.end() && p->first == t.ordrenr; ++p)
                rader[p->second] = t;
        }
    }
    Resultat r;
    r.rader = static_cast<long>(numre.size());
    r.forsteOrdre = vist > 0 ? rader[0].ordrenr : 0;
    return r;
}

void trykk(QWidget* mottaker, int tast)
{
    QKeyEvent ned(QEvent::KeyPress, tast, Qt::NoModifier);
    QApplication::sendEvent(mottaker, &ned);
    QKeyEvent opp(QEvent::KeyRelease, tast, Qt::NoModifier);
    QApplication::sendEvent(mottaker, &opp);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bruk: bench_sok <mappe> [runder] [sokeord ...]\n");
        return 2;
    }
    QString mappe = QString::fromLocal8Bit(argv[1]);
    if (!mappe.endsWith(QLatin1Char('/')))
        mappe += QLatin1Char('/');
    const int runder = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    QStringList terms;
    for (int i = 3; i < argc; ++i)
        terms << QString::fromLocal8Bit(argv[i]);
    if (terms.isEmpty())
        terms = QStringList { QStringLiteral("AS"), QStringLiteral("a") };

    TData data;
    apneSomVedOppstart(data, mappe);
    sqlite3* db = data.db().handle();

    // A first window costs fonts, styles and the backing store once: not part of any search.
    {
        TFakturaHentSkjerm skjerm(nullptr, data);
        skjerm.show();
        skjerm.keyword()->setText(QStringLiteral("ingen slike kunder"));
        skjerm.Button1Click();
        QApplication::processEvents();
        skjerm.repaint();
    }

    for (const QString& term : terms) {
        Maling slutt;
        Parmaling cpu, vegg;
        double holdtMb = 0;
        double toppForMb = toppMb();
        double toppEtterMb = 0;
        long treff = 0;
        Resultat b;
        for (int runde = 0; runde < runder; ++runde) {
            {
                // The bare side first in every other pair, so that neither side always finds the
                // caches as the other left them.
                Tid bare;
                if (runde % 2)
                    bare = taTid([&] { b = bar(db, term, Blokkmodell::RaderPerBlokk); });
                const double for_ = minneMb();
                TFakturaHentSkjerm skjerm(nullptr, data);
                skjerm.show();
                QApplication::processEvents();
                skjerm.keyword()->setText(term);
                const Tid program = taTid([&] {
                    skjerm.Button1Click();
                    QApplication::processEvents();
                    skjerm.repaint();
                });
                holdtMb = std::max(holdtMb, minneMb() - for_);
                toppEtterMb = toppMb();
                QAbstractItemView* liste = skjerm.OrdreListe();
                treff = liste->model()->rowCount();
                const qint64 forste = treff > 0 ? liste->model()->index(0, 4).data().toLongLong() : 0;
                slutt.ta([&] {
                    trykk(liste, Qt::Key_End);
                    QApplication::processEvents();
                    skjerm.repaint();
                });
                if (runde % 2 == 0)
                    bare = taTid([&] { b = bar(db, term, Blokkmodell::RaderPerBlokk); });
                cpu.legg(program.cpu, bare.cpu);
                vegg.legg(program.vegg, bare.vegg);
                if (b.rader != treff || b.forsteOrdre != forste) {
                    std::fprintf(stderr, "ulikt resultat for \"%s\": %ld/%lld mot %ld/%lld\n", qPrintable(term), treff,
                                 forste, b.rader, b.forsteOrdre);
                    return 1;
                }
            }
        }
        std::printf("\"%s\": %ld treff\n", qPrintable(term), treff);
        std::printf("  sok til treffene er tegnet: %8.1f ms prosessor (%8.1f ms vegg), median\n", median(cpu.program),
                    median(vegg.program));
        std::printf("  bart, samme arbeid:         %8.1f ms prosessor (%8.1f ms vegg), median\n", median(cpu.bar),
                    median(vegg.bar));
        std::printf("  forhold per par, prosessor: %s\n", cpu.tekst().c_str());
        std::printf("  forhold per par, vegg:      %s\n", vegg.tekst().c_str());
        std::printf("  End, siste treff tegnet:    %8.1f ms prosessor (%8.1f ms vegg)\n", slutt.cpu, slutt.vegg);
        std::printf("  minne holdt av resultatet:  %8.1f MB; toppen steg med %.1f MB\n", holdtMb,
                    toppEtterMb - toppForMb);
    }
    return 0;
}
