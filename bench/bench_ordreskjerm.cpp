// The order editor with long documents: storing a document of 200 lines and reading it back,
// opening a stored document of 1 000 lines in the editor, and rebuilding the line list and the
// totals (VisOrdreLinjer) over 1 000 lines, which the editor does after every line change.
//
//   build/bench_ordreskjerm [runs]      (5 runs by default; the best run counts)
//
// Runs offscreen unless a platform is chosen with QT_QPA_PLATFORM.

#include "core/ordrelagring.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "orders/ordrekommandoer.h"
#include "orders/ordreskjerm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

QVector<ROlinje> lagLinjer(int antall)
{
    QVector<ROlinje> linjer;
    linjer.reserve(antall);
    for (int i = 0; i < antall; ++i) {
        if (i % 20 == 19) {
            linjer << Tekstlinje(QStringLiteral("Tekstlinje nr. %1 med en merknad til kunden").arg(i));
            continue;
        }
        ROlinje l;
        l.vareid = 1 + i % 50;
        l.varenr = QStringLiteral("V%1").arg(l.vareid, 5, 10, QLatin1Char('0'));
        l.beskrivelse = QStringLiteral("Vare nummer %1, blå og grønn").arg(l.vareid);
        l.antall = Belop::fraDouble(1 + i % 7 + 0.5 * (i % 2));
        l.enhet = QStringLiteral("stk");
        l.pris = Belop::fraDouble(19.99 + i % 300);
        l.rabatt = Belop::fraDouble((i % 4) * 0.05);
        l.mva = Belop::fraDouble(i % 9 == 0 ? 15 : 25);
        l.kostpris = Belop::fraDouble(10 + i % 100);
        l.netto = LinjeNetto(l.antall, l.pris, l.rabatt);
        linjer << l;
    }
    return linjer;
}

Ordrehode lagHode()
{
    Ordrehode h;
    h.ordredato = QDate(2024, 5, 2);
    h.levdato = h.ordredato;
    h.kundenr = 10001;
    h.kundenavn = QStringLiteral("Fjellheim Bygg AS");
    h.kundeadresse = QStringLiteral("Storgata 1");
    h.kundepoststed = QStringLiteral("9990 Båtsfjord");
    h.betbet = 14;
    return h;
}

// Best of `runs` in milliseconds.
double best(int runs, const std::function<void()>& arbeid)
{
    double beste = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        arbeid();
        beste = std::min(beste, t.nsecsElapsed() / 1e6);
    }
    return beste;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QTemporaryDir mappe;
    const QString sti = mappe.path() + QLatin1Char('/');
    OpprettTabeller(sti);
    TData data;
    data.SetTablePaths(sti);
    LeggInnMvakoder(data);
    OppgraderTabeller(data);
    data.OpenTables();
    HentMvakoder(data);
    HentSelgere(data);

    Ordredokument dokument(lagHode(), lagLinjer(200));
    dokument.settLagret(LagreOrdre(data, dokument).ordrenr, 0, {}, {});
    const double lagre200 = best(runs, [&] { LagreOrdre(data, dokument); });
    const double les200 = best(runs, [&] {
        if (LesOrdre(data, dokument.hode().ordrenr)->antallLinjer() != 200)
            std::abort();
    });

    const int ordrenr1000 = LagreOrdre(data, Ordredokument(lagHode(), lagLinjer(1000))).ordrenr;
    const double apne1000 = best(runs, [&] {
        const auto skjerm = LagDokumentskjerm(nullptr, data, ordrenr1000, false, {});
        if (!skjerm || skjerm->dokument().antallLinjer() != 1000)
            std::abort();
    });

    const auto skjerm = LagDokumentskjerm(nullptr, data, ordrenr1000, false, {});
    skjerm->show();
    QApplication::processEvents();
    const double vis1000 = best(runs, [&] {
        skjerm->VisOrdreLinjer(500);
        QApplication::processEvents();
    });

    std::printf("Lagre et dokument med 200 linjer:          %8.1f ms\n", lagre200);
    std::printf("Lese det tilbake (LesOrdre):               %8.1f ms\n", les200);
    std::printf("Åpne et dokument med 1 000 linjer:         %8.1f ms\n", apne1000);
    std::printf("VisOrdreLinjer over 1 000 linjer (vist):   %8.1f ms\n", vis1000);
    return 0;
}
