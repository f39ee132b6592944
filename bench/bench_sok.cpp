// The document search ("Hente en faktura") on a large data folder, against the bare SQLite query
// of the same rows.
//
//   build/bench_sok <folder> [runs] [term ...]   (a lagdata folder; 3 runs by default, the best
//                                                 counts; the terms "AS" and "a" by default)
//
// For each term, taking turns run by run:
//   1. The program: a new search window, shown (offscreen), the term typed, "&Søk" clicked, and
//      the window painted with its hits; then End pressed in the list and the window painted
//      again (the last hits). Processor time of the thread, wall time beside it; the resident
//      size the shown result holds, and the process's peak.
//   2. The bare query: the same rows (every hit) and the same columns in the same order, through
//      the SQLite C API on the same connection, each field read with its own type; and beside it
//      the bare query of what the search itself asks for up front, every hit's order number.
// Both sides must find the same number of documents with the same first one, or the benchmark
// fails.

#include "benchmappe.h"
#include "maling.h"

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/tfakturahentskjerm.h"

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

namespace {

struct Setning {
    sqlite3_stmt* s = nullptr;
    ~Setning() { sqlite3_finalize(s); }
};

struct Resultat {
    long rader = 0;
    qint64 forsteOrdre = 0;
};

// The search's query as a program without our layer would write it: every hit, the eight shown
// columns and the two the mark needs, by invoice number.
Resultat bar(sqlite3* db, const QString& term)
{
    Setning s;
    if (sqlite3_prepare_v2(db,
                           "select fakturanr, fakturadato, kundenr, kundenavn, ordrenr, netto, mva, brutto, betalt, betbet "
                           "from ordre where upper(kundenavn) like ?1 escape '\\' order by fakturanr, ordrenr",
                           -1, &s.s, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    const QByteArray monster = (QLatin1Char('%') + term.trimmed().toUpper() + QLatin1Char('%')).toUtf8();
    sqlite3_bind_text(s.s, 1, monster.constData(), int(monster.size()), SQLITE_TRANSIENT);
    Resultat r;
    qint64 sum = 0;
    while (sqlite3_step(s.s) == SQLITE_ROW) {
        sum += sqlite3_column_int64(s.s, 0);
        sum += sqlite3_column_bytes(s.s, 1) + (sqlite3_column_text(s.s, 1) ? 1 : 0);
        sum += sqlite3_column_int64(s.s, 2);
        sum += sqlite3_column_bytes(s.s, 3) + (sqlite3_column_text(s.s, 3) ? 1 : 0);
        const qint64 ordrenr = sqlite3_column_int64(s.s, 4);
        sum += sqlite3_column_int64(s.s, 5) + sqlite3_column_int64(s.s, 6) + sqlite3_column_int64(s.s, 7);
        sum += sqlite3_column_int64(s.s, 8) + sqlite3_column_int64(s.s, 9);
        if (r.rader++ == 0)
            r.forsteOrdre = ordrenr;
    }
    if (sum == 42)
        std::printf(" ");
    return r;
}

// What the search itself asks of the engine: the order numbers of every hit, in the list's order.
long barNumre(sqlite3* db, const QString& term)
{
    Setning s;
    sqlite3_prepare_v2(db,
                       "select ordrenr from ordre where upper(kundenavn) like ?1 escape '\\' order by fakturanr, ordrenr",
                       -1, &s.s, nullptr);
    const QByteArray monster = (QLatin1Char('%') + term.trimmed().toUpper() + QLatin1Char('%')).toUtf8();
    sqlite3_bind_text(s.s, 1, monster.constData(), int(monster.size()), SQLITE_TRANSIENT);
    long rader = 0;
    qint64 sum = 0;
    while (sqlite3_step(s.s) == SQLITE_ROW) {
        sum += sqlite3_column_int64(s.s, 0);
        ++rader;
    }
    return sum == 42 ? -rader : rader;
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
        Maling program, slutt, bare, numre;
        double holdtMb = 0;
        double toppForMb = toppMb();
        double toppEtterMb = 0;
        long treff = 0;
        Resultat b;
        for (int runde = 0; runde < runder; ++runde) {
            {
                const double for_ = minneMb();
                TFakturaHentSkjerm skjerm(nullptr, data);
                skjerm.show();
                QApplication::processEvents();
                skjerm.keyword()->setText(term);
                program.ta([&] {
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
                bare.ta([&] { b = bar(db, term); });
                long antallNumre = 0;
                numre.ta([&] { antallNumre = barNumre(db, term); });
                if (antallNumre != treff)
                    b.rader = -1;
                if (b.rader != treff || b.forsteOrdre != forste) {
                    std::fprintf(stderr, "ulikt resultat for \"%s\": %ld/%lld mot %ld/%lld\n", qPrintable(term), treff,
                                 forste, b.rader, b.forsteOrdre);
                    return 1;
                }
            }
        }
        std::printf("\"%s\": %ld treff\n", qPrintable(term), treff);
        std::printf("  sok til treffene er tegnet: %8.1f ms prosessor (%8.1f ms vegg)\n", program.cpu, program.vegg);
        std::printf("  bar sporring, alle treff:   %8.1f ms prosessor (%8.1f ms vegg)\n", bare.cpu, bare.vegg);
        std::printf("  forhold:                    %8.2f\n", program.cpu / bare.cpu);
        std::printf("  bar sporring, ordrenumrene: %8.1f ms prosessor (%8.1f ms vegg)\n", numre.cpu, numre.vegg);
        std::printf("  End, siste treff tegnet:    %8.1f ms prosessor (%8.1f ms vegg)\n", slutt.cpu, slutt.vegg);
        std::printf("  minne holdt av resultatet:  %8.1f MB; toppen steg med %.1f MB\n", holdtMb,
                    toppEtterMb - toppForMb);
    }
    return 0;
}
