// The invoice form on generator data: one invoice to PDF against a bare QPdfWriter program,
// 100 invoices in a row, and an invoice of 1 000 lines.
//
//   build/bench_faktura [runs] [N]   (5 runs and lagdata N = 2000 by default; the best run counts)
//
// lagdata first builds a data folder of N customers (5 N documents) in a temporary folder; a
// document of 1 000 lines is added to it. Figures:
//   1. one invoice of about ten lines on the giro form (kind 0): the whole way of the command
//      line (fill the form from the tables, lay it out, write the PDF) against a bare QPdfWriter
//      program that draws the same texts and rules at the same places, with the same fonts,
//      measuring its right-aligned texts itself; and the three steps of the form apart;
//   2. 100 different invoices in a row, each filled, laid out and written as a PDF file;
//   3. the invoice of 1 000 lines on plain paper: fill, layout, PDF, the memory of its page
//      list, and painting one of its pages as the preview does at 100 % and at 500 %.
// Processor time of the thread is the figure to compare; wall time is printed beside it. Runs
// offscreen unless a platform is chosen with QT_QPA_PLATFORM.

#include "benchmappe.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/millimeter.h"
#include "platform/rapportskrift.h"
#include "platform/rapportutskrift.h"
#include "platform/sidetegning.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"
#include "printing/skrivfaktura.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

namespace {

struct Tid {
    double cpu = std::numeric_limits<double>::max();
    double vegg = std::numeric_limits<double>::max();
};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void mal(Tid& tid, const std::function<void()>& arbeid)
{
    QElapsedTimer vegg;
    const double c0 = cpuMs();
    vegg.start();
    arbeid();
    tid.cpu = std::min(tid.cpu, cpuMs() - c0);
    tid.vegg = std::min(tid.vegg, static_cast<double>(vegg.nsecsElapsed()) / 1e6);
}

void skriv(const char* hva, const Tid& t)
{
    std::printf("  %-62s %9.2f ms  (vegg %.2f ms)\n", hva, t.cpu, t.vegg);
}

// What a hand-written program would hold for one page: each text with its font, alignment and
// place, each rule.
struct BarTekst {
    QFont font;
    bool hoyre;
    qreal x; // mm: left edge, or right edge when right-aligned
    qreal y; // mm: top of the line
    QString tekst;
};
struct BarStrek {
    qreal x, y, bredde, penn;
};
struct BarSide {
    QList<BarTekst> tekster;
    QList<BarStrek> streker;
};

QList<BarSide> barSider(const Rapportsider& sider)
{
    QList<BarSide> ut;
    for (const Side& s : sider.sider) {
        BarSide b;
        for (const Sideelement& e : s.elementer) {
            if (e.type == Sideelement::Type::Tekst)
                b.tekster.append({Rapportskrift::qfont(e.skrift), e.justering == Justering::Hoyre, e.ankerX(),
                                  e.rect.top(), e.tekst});
            else if (e.type == Sideelement::Type::Strek)
                b.streker.append({e.rect.left(), e.rect.center().y(), e.rect.width(), e.strekbredde});
        }
        ut.append(b);
    }
    return ut;
}

// The same pages drawn straight onto a QPdfWriter.
void skrivBart(const QList<BarSide>& sider, const QString& filnavn)
{
    QSaveFile fil(filnavn);
    fil.open(QIODevice::WriteOnly);
    QPdfWriter skriver(&fil);
    skriver.setResolution(Rapportskrift::Opplosning);
    QPageLayout oppsett(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    oppsett.setMode(QPageLayout::FullPageMode);
    skriver.setPageLayout(oppsett);
    QPainter p(&skriver);
    const qreal s = Rapportskrift::Opplosning / MmPerTomme;
    bool forste = true;
    for (const BarSide& side : sider) {
        if (!forste)
            skriver.newPage();
        forste = false;
        for (const BarStrek& st : side.streker) {
            p.setPen(QPen(Qt::black, st.penn * s));
            p.drawLine(QPointF(st.x * s, st.y * s), QPointF((st.x + st.bredde) * s, st.y * s));
        }
        for (const BarTekst& t : side.tekster) {
            p.setFont(t.font);
            const QFontMetricsF fm(t.font, &skriver);
            const qreal x = t.hoyre ? t.x * s - fm.horizontalAdvance(t.tekst) : t.x * s;
            p.drawText(QPointF(x, t.y * s + fm.ascent()), t.tekst);
        }
    }
    p.end();
    fil.commit();
}

QList<int> hentTall(TData& data, const QString& sql, const QString& felt)
{
    QList<int> ut;
    Sporring q(data.db());
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next())
        ut.append(static_cast<int>(q.asInt(felt)));
    return ut;
}

// An invoice of `linjer` lines copied from the products, numbered after the last document.
int leggInnLangFaktura(TData& data, int linjer)
{
    const int ordrenr = hentTall(data, QStringLiteral("select max(ordrenr) as n from ordre"), QStringLiteral("n")).value(0) + 1;
    const int fakturanr =
        hentTall(data, QStringLiteral("select max(fakturanr) as n from ordre"), QStringLiteral("n")).value(0) + 1;
    Transaksjon t(data.db());
    Sporring q(data.db());
    q.setSql(QStringLiteral("insert into ordre (ordrenr, ordredato, selger, kundenr, kundenavn, kundeadresse, "
                            "kundepoststed, netto, fakturanr, fakturadato, betbet) select :ordrenr, '2024-06-01', 1, "
                            "kontonr, navn, adresse, poststed, 1, :fakturanr, '2024-06-01', 14 from adresser limit 1"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.exec();
    Sporring l(data.db());
    l.setSql(QStringLiteral("insert into ordrelinjer (ordrenr, vareid, varenr, beskrivelse, antall, enhet, pris, rabatt, "
                            "mva, kostpris) select :ordrenr, vareid, varenr, varenavn, 30000, enhet, utpris, "
                            "(vareid % 4) * 500, 250000, 0 from varedata limit :antall"));
    l.bind(QStringLiteral(":ordrenr"), ordrenr);
    l.bind(QStringLiteral(":antall"), linjer);
    l.exec();
    t.commit();
    return ordrenr;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runder = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString n = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("2000");

    QTemporaryDir tmp;
    const QString mappe = tmp.path() + QStringLiteral("/data/");
    std::printf("lagdata %s ...\n", qPrintable(n));
    std::fflush(stdout);
    QProcess lagdata;
    lagdata.setProcessChannelMode(QProcess::ForwardedChannels);
    lagdata.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lagdata"), {mappe, n});
    if (!lagdata.waitForFinished(-1) || lagdata.exitStatus() != QProcess::NormalExit || lagdata.exitCode() != 0) {
        std::fprintf(stderr, "lagdata feilet\n");
        return 1;
    }

    TData data;
    apneSomVedOppstart(data, mappe);

    // Invoices (not credit notes) of 9 to 12 lines, in number order.
    const QList<int> fakturaer = hentTall(
        data,
        QStringLiteral("select o.ordrenr from ordre o where o.fakturanr > 0 and o.netto > 0 and (select count(*) from "
                       "ordrelinjer l where l.ordrenr = o.ordrenr) between 9 and 12 order by o.fakturanr limit 100"),
        QStringLiteral("ordrenr"));
    if (fakturaer.size() < 100) {
        std::fprintf(stderr, "for få fakturaer i datamappen\n");
        return 1;
    }
    const int lang = leggInnLangFaktura(data, 1000);

    const QString lagPdf = tmp.filePath(QStringLiteral("lag.pdf"));
    const QString barPdf = tmp.filePath(QStringLiteral("bar.pdf"));
    Utskriftsvalg giro;
    giro.blankett = 0;
    Utskriftsvalg blankt;
    blankt.blankett = 1;

    // 1. One invoice.
    const int en = fakturaer.first();
    const QList<BarSide> bar = barSider(LagFakturablankett(data, en, giro)->generer());
    Rapportutskrift::skrivPdf(LagFakturablankett(data, en, giro)->generer(), lagPdf);
    skrivBart(bar, barPdf);
    Tid helt, bart, fyll, oppsett, pdf;
    for (int i = 0; i < runder; ++i) {
        mal(helt, [&] { Rapportutskrift::skrivPdf(LagFakturablankett(data, en, giro)->generer(), lagPdf); });
        mal(bart, [&] { skrivBart(bar, barPdf); });
        std::unique_ptr<TRep_FakturaBlankett> b;
        mal(fyll, [&] { b = LagFakturablankett(data, en, giro); });
        Rapportsider sider;
        mal(oppsett, [&] { sider = b->generer(); });
        mal(pdf, [&] { Rapportutskrift::skrivPdf(sider, lagPdf); });
    }
    std::printf("\nDatamappe N = %s, beste av %d runder\n\n", qPrintable(n), runder);
    std::printf("1. Én faktura (ordre %d, %d linjer, giro):\n", en,
                static_cast<int>(hentTall(data, QStringLiteral("select count(*) as n from ordrelinjer where ordrenr = %1").arg(en),
                                          QStringLiteral("n"))
                                     .value(0)));
    skriv("skjemaet: fylle + oppsett + PDF", helt);
    skriv("bar QPdfWriter, samme tekster og streker", bart);
    std::printf("  %-62s %9.2f\n", "forhold", helt.cpu / bart.cpu);
    skriv("  herav fylle (hode, linjeantall, oppsett.ini)", fyll);
    skriv("  herav oppsett (generer)", oppsett);
    skriv("  herav PDF (skrivPdf)", pdf);
    std::printf("  PDF-filer: skjemaet %lld byte, bar %lld byte\n", QFileInfo(lagPdf).size(), QFileInfo(barPdf).size());

    // 2. 100 invoices in a row.
    Tid hundre;
    for (int i = 0; i < std::max(1, runder / 2); ++i) {
        mal(hundre, [&] {
            for (const int ordrenr : fakturaer)
                Rapportutskrift::skrivPdf(LagFakturablankett(data, ordrenr, giro)->generer(), lagPdf);
        });
    }
    std::printf("\n2. 100 fakturaer etter hverandre (fylle + oppsett + PDF hver):\n");
    skriv("i alt", hundre);
    std::printf("  %-62s %9.2f ms\n", "per faktura", hundre.cpu / 100);

    // 3. 1 000 lines.
    Tid langFyll, langOppsett, langPdf;
    Rapportsider langeSider;
    for (int i = 0; i < runder; ++i) {
        std::unique_ptr<TRep_FakturaBlankett> b;
        mal(langFyll, [&] { b = LagFakturablankett(data, lang, blankt); });
        mal(langOppsett, [&] { langeSider = b->generer(); });
        mal(langPdf, [&] { Rapportutskrift::skrivPdf(langeSider, lagPdf); });
    }
    const qreal dpi = 96;
    QImage side100(qCeil(210 * dpi / MmPerTomme), qCeil(297 * dpi / MmPerTomme), QImage::Format_ARGB32_Premultiplied);
    QImage vindu(1280, 900, QImage::Format_ARGB32_Premultiplied);
    Tid maling100, maling500;
    const Side& side = langeSider.sider[langeSider.antall() / 2];
    for (int i = 0; i < runder; ++i) {
        mal(maling100, [&] {
            side100.fill(Qt::white);
            QPainter p(&side100);
            Sidetegning::tegnSide(p, side, {dpi / MmPerTomme, QPointF(0, 0)});
        });
        mal(maling500, [&] {
            vindu.fill(Qt::white);
            QPainter p(&vindu);
            const qreal ppm = 5 * dpi / MmPerTomme;
            const QPointF origo(-40 * ppm, -100 * ppm);
            Sidetegning::tegnSide(p, side, {ppm, origo}, QRectF(40, 100, 1280 / ppm, 900 / ppm));
        });
    }
    std::printf("\n3. Faktura med 1 000 linjer (blankt ark, %d sider):\n", langeSider.antall());
    skriv("fylle", langFyll);
    skriv("oppsett (generer)", langOppsett);
    skriv("PDF (skrivPdf)", langPdf);
    std::printf("  %-62s %9.2f MB  (%lld byte PDF)\n", "sidelistens minne", minnebruk(langeSider) / 1e6,
                QFileInfo(lagPdf).size());
    skriv("male én side i forhåndsvisningen, 100 %", maling100);
    skriv("male det et 1280 x 900-vindu viser, 500 %", maling500);
    return 0;
}
