// The report layer with a long invoice-like report: 1 000 lines on plain paper (about 22 pages
// of an A4 form with a 64 mm header and 4.5 mm rows, then the summary).
//
//   build/bench_rapport [runs]      (5 runs by default; the best run counts)
//
// Figures:
//   1. layout: Rapport::generer over the 1 000 rows, and the memory the page list holds;
//   2. PDF: the page list written with Rapportutskrift::skrivPdf, against a bare QPdfWriter
//      program that places and draws the same texts and rules itself (same fonts, same
//      places, same page breaks), layout and writing together on both sides, and also a
//      one-page invoice of 10 lines the same way;
//   3. the preview: painting one page at 100 % (the whole page, 794 x 1123 pixels at 96 dpi),
//      and at 500 % the part a 1280 x 900 window shows, as the preview paints it, against
//      the whole page at 500 % (what a preview that painted everything would do).
// Layer and bare runs take turns. Processor time of the thread is the figure to compare; wall
// time is printed beside it. Runs offscreen unless a platform is chosen with QT_QPA_PLATFORM.

#include "platform/millimeter.h"
#include "platform/rapport.h"
#include "platform/rapportskrift.h"
#include "platform/rapportutskrift.h"
#include "platform/sidetegning.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

namespace {

// One text of the form: place in millimetres from the band's corner, font, alignment.
struct Felt {
    qreal x;       // left edge, or right edge when right-aligned
    qreal y;
    Skrift skrift;
    Justering justering;
    QString tekst;
};

const Skrift A10{QStringLiteral("Arial"), 10};
const Skrift A10F{QStringLiteral("Arial"), 10, true};
const Skrift A9{QStringLiteral("Arial"), 9};
const Skrift A14F{QStringLiteral("Arial"), 14, true};

QList<Felt> hodefelter()
{
    const auto V = Justering::Venstre;
    const auto H = Justering::Hoyre;
    return {
        {7.41, 4.23, A10F, V, QStringLiteral("Fjellheim Handel AS")},
        {7.41, 8.47, A10, V, QStringLiteral("Storgata 12")},
        {7.41, 12.70, A10, V, QStringLiteral("9990 Båtsfjord")},
        {98.95, 4.23, A10, H, QStringLiteral("Telefon :")},
        {102.66, 4.23, A10, V, QStringLiteral("78 98 12 34")},
        {98.95, 8.47, A10, H, QStringLiteral("Telefaks :")},
        {102.66, 8.47, A10, V, QStringLiteral("78 98 12 35")},
        {98.95, 12.70, A10, H, QStringLiteral("Org.nr :")},
        {102.66, 12.70, A10, V, QStringLiteral("987 654 321")},
        {98.95, 16.93, A10, H, QStringLiteral("Kontonr :")},
        {102.66, 16.93, A10, V, QStringLiteral("4321.12.34567")},
        {153.46, 2.12, A14F, V, QStringLiteral("Faktura")},
        {7.41, 32.81, A10F, V, QStringLiteral("Østre Byggevarer AS")},
        {7.41, 37.04, A10, V, QStringLiteral("Postboks 77")},
        {7.41, 41.27, A10, V, QStringLiteral("Industriveien 3")},
        {7.41, 45.51, A10, V, QStringLiteral("9900 Kirkenes")},
        {151.35, 25.40, A10, H, QStringLiteral("Fakturanr :")},
        {154.52, 25.40, A10, V, QStringLiteral("10042")},
        {151.35, 29.63, A10, H, QStringLiteral("Dato :")},
        {154.52, 29.63, A10, V, QStringLiteral("02.05.2024")},
        {151.35, 33.87, A10, H, QStringLiteral("Forfall :")},
        {154.52, 33.87, A10, V, QStringLiteral("16.05.2024")},
        {151.35, 38.10, A10, H, QStringLiteral("Selger :")},
        {154.52, 38.10, A10, V, QStringLiteral("Kari Nordmann")},
        {151.35, 42.33, A10, H, QStringLiteral("Kundenr :")},
        {154.52, 42.33, A10, V, QStringLiteral("10001")},
        {151.35, 46.57, A10, H, QStringLiteral("Deres ref :")},
        {154.52, 46.57, A10, V, QStringLiteral("Ola")},
        {0.00, 59.27, A10, V, QStringLiteral("Varenr.")},
        {21.17, 59.27, A10, V, QStringLiteral("Beskrivelse")},
        {101.60, 59.27, A10, V, QStringLiteral("Antall")},
        {132.29, 59.27, A10, V, QStringLiteral("Pris")},
        {142.88, 59.27, A10, V, QStringLiteral("Rabatt")},
        {166.16, 59.27, A10, V, QStringLiteral("Netto")},
        {180.97, 59.27, A10, V, QStringLiteral("Mva")},
    };
}

// The columns of a row: x and alignment; the texts come from the row.
QList<Felt> radfelter(int i)
{
    const auto V = Justering::Venstre;
    const auto H = Justering::Hoyre;
    return {
        {0.00, 0, A9, V, QStringLiteral("V%1").arg(1 + i % 500, 5, 10, QLatin1Char('0'))},
        {21.17, 0, A9, V, QStringLiteral("Vare nummer %1, blå og grønn").arg(1 + i % 500)},
        {110.86, 0, A9, H, QStringLiteral("%1,0").arg(1 + i % 7)},
        {111.65, 0, A9, V, QStringLiteral("stk")},
        {141.29, 0, A9, H, QStringLiteral("%1,99").arg(19 + i % 300)},
        {150.00, 0, A9, H, i % 4 ? QStringLiteral("%1%").arg((i % 4) * 5) : QString()},
        {174.89, 0, A9, H, QStringLiteral("%1,97").arg(53 + i % 900)},
        {187.06, 0, A9, H, QStringLiteral("25")},
    };
}

QList<Felt> sumfelter()
{
    const auto H = Justering::Hoyre;
    return {
        {151.87, 3.17, A9, H, QStringLiteral("Netto :")},
        {174.89, 3.17, A9, H, QStringLiteral("123.456,78")},
        {151.87, 11.64, A9, H, QStringLiteral("Mva gr.lag :")},
        {174.89, 11.64, A9, H, QStringLiteral("123.456,78")},
        {151.87, 15.88, A9, H, QStringLiteral("Mva:")},
        {174.89, 15.88, A9, H, QStringLiteral("30.864,20")},
        {151.87, 26.19, Skrift{QStringLiteral("Arial"), 9, true}, H, QStringLiteral("Sum :")},
        {174.89, 26.19, Skrift{QStringLiteral("Arial"), 9, true}, H, QStringLiteral("154.320,98")},
    };
}

constexpr qreal Marg = 10;
constexpr qreal Hodehoyde = 64.29;
constexpr qreal Radhoyde = 4.5;
constexpr qreal Sumhoyde = 42.86;

Element& leggTil(Band& band, const Felt& f)
{
    if (f.justering == Justering::Hoyre)
        return band.tekstHoyre(QString(), f.x, f.y, f.skrift, f.tekst);
    return band.tekst(QString(), f.x, f.y, f.skrift, f.tekst);
}

// The form through the report layer.
struct Lagrapport {
    Rapport r;
    QList<Element*> kolonner;
    int rad = -1;
    int rader;

    explicit Lagrapport(int antall)
        : rader(antall)
    {
        r.sidehode.hoyde = Hodehoyde;
        for (const Felt& f : hodefelter())
            leggTil(r.sidehode, f);
        r.sidehode.strek(QString(), 0, 63.50, 189.71);
        r.detalj.hoyde = Radhoyde;
        for (const Felt& f : radfelter(0))
            kolonner << &leggTil(r.detalj, f);
        r.sum.hoyde = Sumhoyde;
        r.sum.strek(QString(), 0, 1.85, 189.71);
        for (const Felt& f : sumfelter())
            leggTil(r.sum, f);
        r.vedStart = [this] { rad = -1; };
        r.nesteRad = [this] { return ++rad < rader; };
        r.antallRader = [this] { return rader; };
        r.detalj.forUtskrift = [this](Band&, Bandutskrift&) {
            const QList<Felt> felter = radfelter(rad);
            for (qsizetype k = 0; k < kolonner.size(); ++k)
                kolonner[k]->tekst = felter[k].tekst;
        };
    }
};

// The same form drawn straight onto a QPdfWriter, placing everything itself.
void skrivBart(int rader, const QString& filnavn)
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
    auto tegn = [&](const Felt& f, qreal y0) {
        if (f.tekst.isEmpty())
            return;
        p.setFont(Rapportskrift::qfont(f.skrift));
        const qreal y = (y0 + f.y) * s;
        if (f.justering == Justering::Hoyre)
            p.drawText(QRectF((Marg + f.x - 100) * s, y, 100 * s, 20 * s), Qt::AlignRight | Qt::AlignTop, f.tekst);
        else
            p.drawText(QRectF((Marg + f.x) * s, y, 200 * s, 20 * s), Qt::AlignLeft | Qt::AlignTop, f.tekst);
    };
    auto strek = [&](qreal x, qreal y, qreal b) {
        p.setPen(QPen(Qt::black, 0.2 * s));
        p.drawLine(QPointF((Marg + x) * s, (y + 0.13) * s), QPointF((Marg + x + b) * s, (y + 0.13) * s));
    };
    const QList<Felt> hode = hodefelter();
    auto sidehode = [&]() {
        for (const Felt& f : hode)
            tegn(f, Marg);
        strek(0, Marg + 63.50, 189.71);
        return Marg + Hodehoyde;
    };
    const qreal bunn = 297 - Marg;
    qreal y = sidehode();
    for (int i = 0; i < rader; ++i) {
        if (y + Radhoyde > bunn) {
            skriver.newPage();
            y = sidehode();
        }
        for (const Felt& f : radfelter(i))
            tegn(f, y);
        y += Radhoyde;
    }
    if (y + Sumhoyde > bunn) {
        skriver.newPage();
        y = sidehode();
    }
    strek(0, y + 1.85, 189.71);
    for (const Felt& f : sumfelter())
        tegn(f, y);
    p.end();
    fil.commit();
}

struct Tid {
    double cpu = std::numeric_limits<double>::max();
    double vegg = std::numeric_limits<double>::max();
};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void mal(Tid& tid, const std::function<void()>& arbeid)
{
    QElapsedTimer vegg;
    const double c0 = cpuMs();
    vegg.start();
    arbeid();
    tid.cpu = std::min(tid.cpu, cpuMs() - c0);
    tid.vegg = std::min(tid.vegg, vegg.nsecsElapsed() / 1e6);
}

void skriv(const char* hva, const Tid& t)
{
    std::printf("  %-58s %9.2f ms  (vegg %.2f ms)\n", hva, t.cpu, t.vegg);
}

void skrivForhold(const char* hva, const Tid& lag, const Tid& bar)
{
    std::printf("  %-58s %9.2f\n", hva, lag.cpu / bar.cpu);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runder = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir mappe;
    const QString lagPdf = mappe.filePath(QStringLiteral("lag.pdf"));
    const QString barPdf = mappe.filePath(QStringLiteral("bar.pdf"));

    Lagrapport lang(1000);
    Lagrapport kort(10);
    Rapportsider sider = lang.r.generer();
    // Warm the font caches on both sides before anything is timed.
    Rapportutskrift::skrivPdf(sider, lagPdf);
    skrivBart(1000, barPdf);

    Tid oppsett, lagPdfTid, barPdfTid, helLag, helBar, kortLag, kortBar;
    for (int i = 0; i < runder; ++i) {
        mal(oppsett, [&] { sider = lang.r.generer(); });
        mal(lagPdfTid, [&] { Rapportutskrift::skrivPdf(sider, lagPdf); });
        mal(helBar, [&] { skrivBart(1000, barPdf); });
        mal(helLag, [&] { Rapportutskrift::skrivPdf(lang.r.generer(), lagPdf); });
        mal(kortBar, [&] { skrivBart(10, barPdf); });
        mal(kortLag, [&] { Rapportutskrift::skrivPdf(kort.r.generer(), lagPdf); });
    }
    barPdfTid = helBar;

    // The preview at 96 dpi: 100 % paints the whole page, 500 % what the window shows of it.
    const qreal dpi = 96;
    Tid side100, side500vindu, side500hel;
    const Side& side = sider.sider[1];
    QImage hundre(qCeil(210 * dpi / MmPerTomme), qCeil(297 * dpi / MmPerTomme), QImage::Format_ARGB32_Premultiplied);
    QImage vindu(1280, 900, QImage::Format_ARGB32_Premultiplied);
    QImage hel(qCeil(210 * 5 * dpi / MmPerTomme), qCeil(297 * 5 * dpi / MmPerTomme), QImage::Format_ARGB32_Premultiplied);
    for (QImage* b : {&hundre, &vindu, &hel}) {
        b->setDotsPerMeterX(qRound(dpi / MmPerTomme * 1000));
        b->setDotsPerMeterY(qRound(dpi / MmPerTomme * 1000));
    }
    const qreal px100 = dpi / MmPerTomme;
    const qreal px500 = 5 * px100;
    // The window shows the middle of the page, over the rows.
    const QPointF vindusHjorne(-(hel.width() - vindu.width()) / 2.0, -(hel.height() - vindu.height()) / 2.0);
    const QRectF vindusMm(-vindusHjorne / px500, QSizeF(vindu.size()) / px500);
    for (int i = 0; i < runder; ++i) {
        mal(side100, [&] {
            hundre.fill(Qt::white);
            QPainter p(&hundre);
            Sidetegning::tegnSide(p, side, {px100, QPointF()});
        });
        mal(side500vindu, [&] {
            vindu.fill(Qt::white);
            QPainter p(&vindu);
            Sidetegning::tegnSide(p, side, {px500, vindusHjorne}, vindusMm);
        });
        mal(side500hel, [&] {
            hel.fill(Qt::white);
            QPainter p(&hel);
            Sidetegning::tegnSide(p, side, {px500, QPointF()});
        });
    }

    std::printf("Rapportlaget, %d runder (beste teller), prosessortid for tråden:\n", runder);
    std::printf("  1 000 linjer: %d sider, sidelisten holder ca. %.1f KB\n", sider.antall(),
                minnebruk(sider) / 1024.0);
    skriv("oppsett (generer) av 1 000 linjer", oppsett);
    skriv("PDF av sidelisten", lagPdfTid);
    skriv("oppsett + PDF, laget", helLag);
    skriv("oppsett + PDF, bar QPdfWriter", barPdfTid);
    skrivForhold("forhold laget / bart, 1 000 linjer", helLag, barPdfTid);
    skriv("faktura på én side (10 linjer), laget", kortLag);
    skriv("faktura på én side (10 linjer), bar QPdfWriter", kortBar);
    skrivForhold("forhold laget / bart, én side", kortLag, kortBar);
    skriv("tegne én side ved 100 % (hele siden)", side100);
    skriv("tegne én side ved 500 % (vinduet, 1280 x 900)", side500vindu);
    skriv("tegne én side ved 500 % (hele siden, til sammenligning)", side500hel);
    std::printf("  PDF-filer: laget %lld byte, bart %lld byte\n", QFileInfo(lagPdf).size(), QFileInfo(barPdf).size());
    return 0;
}
