// The order editor on a lagdata folder, in the program's main window: opening a typical stored
// invoice (beside the bare SQLite C API reading the same rows and columns), opening it in the
// editor; storing a document of 200 lines and the order list read again with it chosen, until
// painted, as the user waits for it after "Lagre" (the commit waits for the disk: wall time is the
// figure), beside the bare API writing the same rows in one transaction on the same connection
// and reading the list's columns; then opening a document of 1 000 lines and rebuilding its line
// list and totals (VisOrdreLinjer), which the editor does after every line change.
//
//   build/bench_ordreskjerm <folder> [runs]      (9 runs by default; paired runs, the median counts)
//
// In the real window when a display is there (DISPLAY), offscreen without one. The documents it
// stores in the folder are deleted again at the end.

#include "maling.h"
#include "programvindu.h"

#include "core/ordrelagring.h"
#include "core/ordresummer.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "orders/ordrekommandoer.h"
#include "orders/ordreskjerm.h"
#include "mainwindow/listeuthenting.h"

#include <QApplication>
#include <QTreeView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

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


struct Setning {
    sqlite3_stmt* s = nullptr;
    Setning(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::abort();
    }
    ~Setning() { sqlite3_finalize(s); }
    Setning(const Setning&) = delete;
    Setning& operator=(const Setning&) = delete;
    void steg(int forventet)
    {
        if (sqlite3_step(s) != forventet)
            std::abort();
        sqlite3_reset(s);
    }
};

// Every field of every row, as a program on the bare API keeps what it read.
using Felt = std::variant<std::monostate, sqlite3_int64, std::string>;
std::vector<std::vector<Felt>> lesAlt(sqlite3* db, const char* sql, int ordrenr)
{
    Setning q(db, sql);
    sqlite3_bind_int(q.s, 1, ordrenr);
    std::vector<std::vector<Felt>> rader;
    const int kolonner = sqlite3_column_count(q.s);
    while (sqlite3_step(q.s) == SQLITE_ROW) {
        std::vector<Felt>& rad = rader.emplace_back();
        rad.reserve(static_cast<size_t>(kolonner));
        for (int c = 0; c < kolonner; ++c) {
            switch (sqlite3_column_type(q.s, c)) {
            case SQLITE_NULL:
                rad.emplace_back();
                break;
            case SQLITE_INTEGER:
                rad.emplace_back(sqlite3_column_int64(q.s, c));
                break;
            default:
                rad.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q.s, c)),
                                             static_cast<size_t>(sqlite3_column_bytes(q.s, c))));
            }
        }
    }
    return rader;
}

void bindTekst(sqlite3_stmt* s, int i, const QString& t)
{
    if (t.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void bindDato(sqlite3_stmt* s, int i, const QDate& d)
{
    if (d.isValid())
        bindTekst(s, i, d.toString(Qt::ISODate));
    else
        sqlite3_bind_null(s, i);
}

// What LagreOrdre writes for a stored order, written straight: the header's fields, the old
// lines deleted and every line inserted, in one transaction.
void barLagring(sqlite3* db, const Ordredokument& dokument)
{
    const Ordrehode& h = dokument.hode();
    const LagredeSummer sum = dokument.lagredeSummer();
    if (sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    {
        Setning finn(db, "select Ordrenr from ordre where Ordrenr=?");
        sqlite3_bind_int(finn.s, 1, h.ordrenr);
        finn.steg(SQLITE_ROW);
        Setning o(db, "update ordre set Ordredato=?, Selger=?, Levdato=?, Pakkenr=?, Kundenr=?, Kundenavn=?, "
                      "KundeAdresse=?, KundeAdresse2=?, Kundepoststed=?, DeresRef=?, mvafri=?, Netto=?, Mva=?, "
                      "Brutto=?, Fakturanr=?, Fakturadato=?, Betalt=?, BetBet=? where Ordrenr=?");
        bindDato(o.s, 1, h.ordredato);
        sqlite3_bind_int(o.s, 2, h.selger);
        bindDato(o.s, 3, h.levdato);
        bindTekst(o.s, 4, h.pakkenr);
        sqlite3_bind_int(o.s, 5, h.kundenr);
        bindTekst(o.s, 6, h.kundenavn);
        bindTekst(o.s, 7, h.kundeadresse);
        bindTekst(o.s, 8, h.kundeadresse2);
        bindTekst(o.s, 9, h.kundepoststed);
        bindTekst(o.s, 10, h.deresref);
        sqlite3_bind_int64(o.s, 11, sum.mvafri.titusendeler());
        sqlite3_bind_int64(o.s, 12, sum.netto.titusendeler());
        sqlite3_bind_int64(o.s, 13, sum.mva.titusendeler());
        sqlite3_bind_int64(o.s, 14, sum.brutto.titusendeler());
        sqlite3_bind_int(o.s, 15, h.fakturanr);
        sqlite3_bind_null(o.s, 16);
        sqlite3_bind_int(o.s, 17, h.betalt);
        sqlite3_bind_int(o.s, 18, h.betbet);
        sqlite3_bind_int(o.s, 19, h.ordrenr);
        o.steg(SQLITE_DONE);
        Setning slett(db, "delete from ordrelinjer where ordrenr=?");
        sqlite3_bind_int(slett.s, 1, h.ordrenr);
        slett.steg(SQLITE_DONE);
        Setning inn(db, "insert into ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, Antall, Enhet, Pris, Rabatt, "
                        "Mva, Kostpris) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const ROlinje& l : dokument.linjer()) {
            sqlite3_bind_int(inn.s, 1, h.ordrenr);
            sqlite3_bind_int(inn.s, 2, l.vareid);
            bindTekst(inn.s, 3, l.varenr);
            bindTekst(inn.s, 4, l.beskrivelse);
            sqlite3_bind_int64(inn.s, 5, l.antall.titusendeler());
            bindTekst(inn.s, 6, l.enhet);
            sqlite3_bind_int64(inn.s, 7, l.pris.titusendeler());
            sqlite3_bind_int64(inn.s, 8, l.rabatt.titusendeler());
            sqlite3_bind_int64(inn.s, 9, l.mva.titusendeler());
            sqlite3_bind_int64(inn.s, 10, l.kostpris.titusendeler());
            inn.steg(SQLITE_DONE);
        }
    }
    if (sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

int enVerdi(sqlite3* db, const char* sql)
{
    Setning q(db, sql);
    return sqlite3_step(q.s) == SQLITE_ROW ? sqlite3_column_int(q.s, 0) : 0;
}

// One row of the order list as a program on the bare API would hold it.
struct Ordrerad {
    sqlite3_int64 ordrenr;
    std::string ordredato;
    sqlite3_int64 kundenr;
    std::string kundenavn;
    sqlite3_int64 netto, mva, brutto;
};

std::string tekstFra(sqlite3_stmt* s, int c)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, c))) : std::string();
}

std::size_t barOrdreliste(sqlite3* db, const QByteArray& sql)
{
    Setning q(db, sql.constData());
    std::vector<Ordrerad> rader;
    while (sqlite3_step(q.s) == SQLITE_ROW)
        rader.push_back({ sqlite3_column_int64(q.s, 0), tekstFra(q.s, 1), sqlite3_column_int64(q.s, 2),
                          tekstFra(q.s, 3), sqlite3_column_int64(q.s, 4), sqlite3_column_int64(q.s, 5),
                          sqlite3_column_int64(q.s, 6) });
    return rader.size();
}

void skrivPar(const char* hva, const Parmaling& cpu, const Parmaling& vegg)
{
    std::printf("%s\n", hva);
    std::printf("  programmet %.2f ms vegg (%.2f prosessor), bart %.2f ms vegg (%.2f prosessor), median\n",
                median(vegg.program), median(cpu.program), median(vegg.bar), median(cpu.bar));
    std::printf("  forhold per par, veggtid:      %s\n", vegg.tekst().c_str());
    std::printf("  forhold per par, prosessortid: %s\n", cpu.tekst().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    velgPlattform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kornavik"));
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    if (argc < 2) {
        std::fprintf(stderr, "bruk: bench_ordreskjerm <datamappe> [runder]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 9;
    Programvindu program(QString::fromLocal8Bit(argv[1]));
    if (!program.ok())
        return 1;
    TData& data = program.data;
    THovedSkjerm& vindu = program.vindu;
    sqlite3* db = data.db().handle();
    auto* ordreliste = vindu.findChild<QTreeView*>(QStringLiteral("OrdreListe"));
    if (!ordreliste)
        return 1;

    // A typical document: the invoice in the middle of the folder, by order number.
    const int antallFakturaer = enVerdi(db, "select count(*) from ordre where fakturanr>0");
    const QByteArray midten = QByteArray("select ordrenr from ordre where fakturanr>0 order by ordrenr limit 1 offset ")
        + QByteArray::number(antallFakturaer / 2);
    const int typisk = enVerdi(db, midten.constData());
    const char* const hodeSql = "select * from ordre where ordrenr=?";
    const char* const linjeSql = "select * from ordrelinjer where ordrenr=? order by linjenr";
    const int typiskeLinjer = static_cast<int>(lesAlt(db, linjeSql, typisk).size());
    const QByteArray ordrelisteSql = Ordrelistesporring(false, Fakturafilter::Alle).toUtf8();

    // The order view, as the user comes back to it from the editor.
    vindu.OrdreFaktura1Click();
    ventLitt(200);
    Parmaling lesCpu, lesVegg, lagreCpu, lagreVegg;
    Maling apne;
    Ordredokument dokument(lagHode(), lagLinjer(200));
    dokument.settLagret(LagreOrdre(data, dokument).ordrenr, 0, {}, {});
    std::size_t ordrerader = 0;
    for (int i = 0; i < runs; ++i) {
        const auto [les, lesBar] = taPar(
            i,
            [&] {
                if (!LesOrdre(data, typisk))
                    std::abort();
            },
            [&] {
                if (lesAlt(db, hodeSql, typisk).size() != 1 || lesAlt(db, linjeSql, typisk).empty())
                    std::abort();
            });
        lesCpu.legg(les.cpu, lesBar.cpu);
        lesVegg.legg(les.vegg, lesBar.vegg);
        apne.ta([&] {
            if (!LagDokumentskjerm(nullptr, data, typisk, false, {}))
                std::abort();
        });
        // Stored (the commit waits for the disk, as the user does) and the order list read again
        // with the document chosen, until painted; the bare side writes the same rows in one
        // transaction on the same connection and reads the list's columns.
        ventLitt(50);
        const auto [lagre, lagreBar] = taPar(
            i,
            [&] {
                LagreOrdre(data, dokument);
                vindu.HentOrdreListe(dokument.hode().ordrenr);
                tilMalt(ordreliste);
            },
            [&] {
                barLagring(db, dokument);
                ordrerader = barOrdreliste(db, ordrelisteSql);
            });
        lagreCpu.legg(lagre.cpu, lagreBar.cpu);
        lagreVegg.legg(lagre.vegg, lagreBar.vegg);
    }
    if (ordrerader != std::size_t(ordreliste->model()->rowCount())) {
        std::fprintf(stderr, "ulikt antall rader i ordrelisten\n");
        return 1;
    }

    const int ordrenr1000 = LagreOrdre(data, Ordredokument(lagHode(), lagLinjer(1000))).ordrenr;
    Maling apne1000;
    for (int i = 0; i < runs; ++i)
        apne1000.ta([&] {
            const auto skjerm = LagDokumentskjerm(nullptr, data, ordrenr1000, false, {});
            if (!skjerm || skjerm->dokument().antallLinjer() != 1000)
                std::abort();
        });
    const auto skjerm = LagDokumentskjerm(nullptr, data, ordrenr1000, false, {});
    skjerm->show();
    QApplication::processEvents();
    Maling vis1000;
    for (int i = 0; i < runs; ++i)
        vis1000.ta([&] {
            skjerm->VisOrdreLinjer(500);
            QApplication::processEvents();
        });

    const QByteArray rydd = "delete from ordrelinjer where ordrenr in (" + QByteArray::number(dokument.hode().ordrenr)
        + "," + QByteArray::number(ordrenr1000) + "); delete from ordre where ordrenr in ("
        + QByteArray::number(dokument.hode().ordrenr) + "," + QByteArray::number(ordrenr1000) + ");";
    sqlite3_exec(db, rydd.constData(), nullptr, nullptr, nullptr);

    std::printf("Plattform %s; %d fakturaer i mappen, %zu ordre i ordrelisten; median av %d par, laveste-høyeste\n",
                qPrintable(QGuiApplication::platformName()), antallFakturaer, ordrerader, runs);
    skrivPar(qPrintable(QStringLiteral("Lese et typisk dokument (%1 linjer)").arg(typiskeLinjer)), lesCpu, lesVegg);
    std::printf("%-44s %8.2f ms (%.2f)   (beste; mål under 10 ms)\n", "Åpne det i redigeringsbildet", apne.cpu, apne.vegg);
    skrivPar("Lagre et dokument med 200 linjer og vise ordrelisten igjen (med fsync)", lagreCpu, lagreVegg);
    std::printf("%-44s %8.2f ms (%.2f)   (beste)\n", "Åpne et dokument med 1 000 linjer", apne1000.cpu, apne1000.vegg);
    std::printf("%-44s %8.2f ms (%.2f)   (beste)\n", "VisOrdreLinjer over 1 000 linjer (vist)", vis1000.cpu, vis1000.vegg);
    return 0;
}
