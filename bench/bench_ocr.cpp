// Reading the bank's OCR file and booking its payments on a large data folder (lagdata,
// N = 100 000), beside the bare SQLite C API inserting the same rows into betaling.
//
//   build/bench_ocr [folder] [runs]   (without a folder, lagdata first builds one of N = 100 000)
//
// The file holds one payment for each of the first 100 000 invoices that are neither credited
// nor credit notes, of the invoice's whole sum, with its KID (MOD10, 8 digits). The sides take
// turns; before each run betaling.dat and ordre.dat are put back as they were, so every run books
// the whole file:
//   1. the program's way: LesOcrFil over the file's bytes, then BokforOcrFil (invoices and booked
//      references read, every payment matched and inserted, the paid marks set, one transaction
//      across the table files);
//   2. the bare C API doing the same writes: one prepared INSERT of the same five columns per
//      payment into betaling.dat and one UPDATE of the invoice's paid mark in ordre.dat (every
//      invoice of the file is paid in full), in one transaction over the two files; the file
//      already read and the invoice numbers known, so that only the writes are timed.
// The reading of the file alone is timed as well, to show how the program's time divides.
// Processor time of the thread, best of the runs, with wall time beside it.

#include "../tests/common/ocrfilbygger.h"
#include "benchmappe.h"
#include "core/innbetaling.h"
#include "core/kid.h"
#include "maling.h"
#include "platform/sporring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

const KidOppsett kid { true, KidInnhold::Fakturanr, 8, KidKontroll::Mod10 };

struct Rad {
    int fakturanr;
    qint64 ore;
};

QList<Rad> velgFakturaer(TData& data, int antall)
{
    QList<Rad> rader;
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select fakturanr, brutto from ordre where fakturanr > 0 and coalesce(kreditert, 0) = 0 and "
                            "coalesce(kreditnota, 0) = 0 and brutto > 0 order by fakturanr limit %1").arg(antall));
    q.open();
    for (; !q.eof(); q.next())
        rader.append({ static_cast<int>(q.asInt(QStringLiteral("fakturanr"))), q.asTitusendeler(QStringLiteral("brutto")) / 100 });
    return rader;
}

void kopier(const QString& fra, const QString& til)
{
    QFile::remove(til);
    if (!QFile::copy(fra, til))
        qFatal("Kan ikke kopiere %s", qPrintable(fra));
}

// The same work on the bare C API: each payment inserted into betaling, and each invoice whose
// payments now reach its sum marked paid in ordre, in one transaction over the two files.
void bart(const QString& mappe, const QList<Rad>& rader, const OcrFil& fil)
{
    sqlite3* db = nullptr;
    if (sqlite3_open((mappe + QStringLiteral("betaling.dat")).toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("sqlite3_open");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> eier(db, &sqlite3_close);
    const QByteArray attach = "ATTACH '" + (mappe + QStringLiteral("ordre.dat")).toUtf8() + "' AS ordre";
    sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO betaling (Fakturanr, Dato, Kroner, Betaltpr, Serienr) VALUES (?, ?, ?, 2, ?)", -1, &s, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> inn(s, &sqlite3_finalize);
    sqlite3_prepare_v2(db, "UPDATE ordre SET Betalt = 1 WHERE Fakturanr = ?", -1, &s, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> merk(s, &sqlite3_finalize);
    qsizetype i = 0;
    for (const OcrOppdrag& o : fil.oppdrag)
        for (const OcrBetaling& b : o.betalinger) {
            const QByteArray dato = b.oppgjorsdato.toString(Qt::ISODate).toUtf8();
            const QByteArray serienr = OcrSerienr(b).toUtf8();
            const int fakturanr = rader.at(i++).fakturanr;
            sqlite3_bind_int64(inn.get(), 1, fakturanr);
            sqlite3_bind_text(inn.get(), 2, dato.constData(), static_cast<int>(dato.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(inn.get(), 3, b.ore * 100);
            sqlite3_bind_text(inn.get(), 4, serienr.constData(), static_cast<int>(serienr.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(inn.get()) != SQLITE_DONE)
                qFatal("%s", sqlite3_errmsg(db));
            sqlite3_reset(inn.get());
            sqlite3_bind_int64(merk.get(), 1, fakturanr);
            if (sqlite3_step(merk.get()) != SQLITE_DONE)
                qFatal("%s", sqlite3_errmsg(db));
            sqlite3_reset(merk.get());
        }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumenter = app.arguments();
    QTemporaryDir tmp;
    const QString mappe = benchmappe(argumenter, tmp, QStringLiteral("100000"));
    if (mappe.isEmpty())
        return 1;
    const int runder = argumenter.size() > 2 ? std::max(1, argumenter[2].toInt()) : 3;

    TData data;
    apneSomVedOppstart(data, mappe);
    const QList<Rad> rader = velgFakturaer(data, 100000);
    OcrFilbygger bygger;
    OcrFilbygger::Oppdrag oppdrag;
    for (const Rad& r : rader) {
        OcrFilbygger::Betaling b;
        b.ore = r.ore;
        b.kid = LagKid(kid, 0, r.fakturanr).kid;
        oppdrag.betalinger.append(b);
    }
    bygger.oppdrag << oppdrag;
    const QByteArray fil = bygger.fil();
    std::printf("%lld betalinger, fil %lld byte\n", static_cast<long long>(rader.size()), static_cast<long long>(fil.size()));
    data.CloseTables();

    const QString lager = tmp.path() + QStringLiteral("/uberort-");
    for (const QString& t : { QStringLiteral("betaling.dat"), QStringLiteral("ordre.dat") })
        kopier(mappe + t, lager + t);
    const auto tilbake = [&] {
        for (const QString& t : { QStringLiteral("betaling.dat"), QStringLiteral("ordre.dat") })
            kopier(lager + t, mappe + t);
    };

    Maling program;
    Maling bar;
    Maling lesing;
    int bokfort = 0;
    for (int i = 0; i < runder; ++i) {
        tilbake();
        {
            TData d;
            apneSomVedOppstart(d, mappe);
            program.ta([&] {
                const OcrLesning l = LesOcrFil(fil);
                if (!l.ok)
                    qFatal("%s", qPrintable(l.feil));
                bokfort = BokforOcrFil(d, l.fil, kid, QStringLiteral("86011117947")).antallBokfort;
            });
        }
        tilbake();
        const OcrLesning l = LesOcrFil(fil);
        bar.ta([&] { bart(mappe, rader, l.fil); });
        lesing.ta([&] { LesOcrFil(fil); });
    }
    tilbake();
    std::printf("bokført: %d\n", bokfort);
    std::printf("programmet (les + bokfør): %.0f ms prosessor, %.0f ms vegg\n", program.cpu, program.vegg);
    std::printf("bart C-API (innsetting og betalt-merke): %.0f ms prosessor, %.0f ms vegg\n", bar.cpu, bar.vegg);
    std::printf("  av programmets tid, lesing av filen: %.0f ms prosessor\n", lesing.cpu);
    std::printf("forhold: %.2f\n", program.cpu / bar.cpu);
    return 0;
}
