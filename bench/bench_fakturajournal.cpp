// "Fakturajournal" over all years on a large data folder (lagdata, N = 20 000: about 95 000
// invoices and credit notes).
//
//   build/bench_fakturajournal [folder] [runs]   (without a folder, lagdata first builds one of
//                                                  N = 20 000; 3 runs by default, the best counts;
//                                                  0 runs leaves out the PDF figures)
//
// Figures:
//   1. From the call to the first page shown: the report built by its catalogue name, laid out
//      (query, every row, every page), and the preview window made and shown with page 1
//      painted; then paging to the last page and back, each painted. Wall time.
//   2. Memory: the process's peak resident size before and after, and what the page list holds.
//   3. The journal to PDF (built, laid out and written, as the command line does) against a bare
//      program that reads the same rows through the SQLite C API and draws the same texts and
//      rules at the same places straight onto a QPdfWriter. The two take turns; processor time
//      of the thread is the figure to compare, wall time is printed beside it.

#include "maling.h"

#include "benchmappe.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/beloptekst.h"
#include "platform/millimeter.h"
#include "platform/rapport.h"
#include "platform/rapportskrift.h"
#include "platform/rapportutskrift.h"
#include "printing/listerapporter.h"
#include "printing/tcustpreview.h"
#include "printing/tsideflate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>

namespace {

const QDate Fra(2000, 1, 1);
const QDate Til(2099, 12, 31);
const QDate Idag(2024, 7, 1);

// ---- the bare side: SQLite C API and QPdfWriter ----

struct Setning {
    sqlite3_stmt* s = nullptr;
    ~Setning() { sqlite3_finalize(s); }
};

int kolonne(sqlite3_stmt* s, const char* navn)
{
    for (int k = 0; k < sqlite3_column_count(s); ++k)
        if (qstricmp(sqlite3_column_name(s, k), navn) == 0)
            return k;
    return -1;
}

QString tekstAv(sqlite3_stmt* s, int k)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(s, k)) : QString();
}

// "yyyy-MM-dd" as "dd.MM.yyyy".
QString datoAv(const QString& iso)
{
    if (iso.size() < 10)
        return {};
    return iso.mid(8, 2) + QLatin1Char('.') + iso.mid(5, 2) + QLatin1Char('.') + iso.left(4);
}

class BarTegner {
public:
    explicit BarTegner(QPainter& p)
        : m_p(p)
        , m_s(Rapportskrift::Opplosning / MmPerTomme)
    {
    }
    // A text in the box from x (mm from the paper's edge) `bredde` wide, aligned left or right.
    void tekst(qreal x, qreal y, qreal bredde, bool hoyre, const Skrift& skrift, const QString& t)
    {
        if (t.isEmpty())
            return;
        if (!(skrift == m_skrift)) {
            m_p.setFont(Rapportskrift::qfont(skrift));
            m_skrift = skrift;
        }
        m_p.drawText(QRectF(x * m_s, y * m_s, bredde * m_s, 10 * m_s), (hoyre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, t);
    }
    void strek(qreal x, qreal y, qreal bredde, qreal hoyde)
    {
        m_p.setPen(QPen(Qt::black, 0.2 * m_s));
        const qreal midt = (y + hoyde / 2) * m_s;
        m_p.drawLine(QPointF(x * m_s, midt), QPointF((x + bredde) * m_s, midt));
    }

private:
    QPainter& m_p;
    qreal m_s;
    Skrift m_skrift{QString(), 0};
};

void skrivBart(const QString& mappe, const QString& filnavn)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2((mappe + QStringLiteral("ordre.dat")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> eier(db, sqlite3_close);
    Setning q;
    const char* sql = "Select fakturanr,ordrenr,selger,kundenr,kundenavn,fakturadato,forfall,betbet,mvafri,netto,mva,brutto\n"
                      "from ordre\nwhere (fakturanr>0)\nand (fakturadato>=?)\nand (fakturadato<=?)\norder by fakturanr, ordrenr";
    if (sqlite3_prepare_v2(db, sql, -1, &q.s, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    const QByteArray fra = Fra.toString(Qt::ISODate).toUtf8();
    const QByteArray til = Til.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(q.s, 1, fra.constData(), static_cast<int>(fra.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(q.s, 2, til.constData(), static_cast<int>(til.size()), SQLITE_TRANSIENT);
    const int kNr = kolonne(q.s, "fakturanr"), kDato = kolonne(q.s, "fakturadato"), kKunde = kolonne(q.s, "kundenr"),
              kNavn = kolonne(q.s, "kundenavn");
    const int kBelop[4] = {kolonne(q.s, "mvafri"), kolonne(q.s, "netto"), kolonne(q.s, "mva"), kolonne(q.s, "brutto")};

    QSaveFile fil(filnavn);
    fil.open(QIODevice::WriteOnly);
    QPdfWriter skriver(&fil);
    skriver.setResolution(Rapportskrift::Opplosning);
    QPageLayout oppsett(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    oppsett.setMode(QPageLayout::FullPageMode);
    skriver.setPageLayout(oppsett);
    QPainter p(&skriver);
    BarTegner t(p);

    const Skrift tittel{QStringLiteral("Arial"), 14, true};
    const Skrift t10{QStringLiteral("Times New Roman"), 10};
    const Skrift kursiv{QStringLiteral("Arial"), 10, false, true};
    const Skrift overskrift{QStringLiteral("Times New Roman"), 8, true, false, true};
    const Skrift t8{QStringLiteral("Times New Roman"), 8};
    const Skrift t8f{QStringLiteral("Times New Roman"), 8, true};
    const qreal hoyrekant[4] = {126.20, 147.37, 168.54, 189.70};
    const qreal venstre[4] = {105.83, 127.00, 148.17, 169.33};
    const QString dagens = Idag.toString(QStringLiteral("dd.MM.yyyy"));
    const QString periode = QStringLiteral("Periode: ") + Fra.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                            + Til.toString(QStringLiteral("dd.MM.yyyy"));
    const QString overskrifter[4] = {QStringLiteral("Mva-fri:"), QStringLiteral("Mva-pliktig:"), QStringLiteral("Mva:"),
                                     QStringLiteral("Brutto:")};
    int side = 0;
    auto sidehode = [&] {
        ++side;
        const qreal x = 10, y = 10;
        t.tekst(x + 6.35, y + 2.12, 97.63, false, tittel, QStringLiteral("Fakturajournal"));
        t.strek(x + 6.35, y + 8.47, 183.36, 2.38);
        t.tekst(x + 144.99, y, 24.87, true, t10, QStringLiteral("Side:"));
        t.tekst(x + 170.39, y, 19.31, false, t10, QString::number(side));
        t.tekst(x + 144.99, y + 4.23, 24.87, true, t10, QStringLiteral("Utskriftsdato:"));
        t.tekst(x + 170.39, y + 4.23, 19.31, true, t10, dagens);
        t.tekst(x + 6.35, y + 10.58, 190, false, kursiv, periode);
        t.tekst(x + 6.35, y + 17.99, 19.31, false, overskrift, QStringLiteral("Fakturanr:"));
        t.tekst(x + 26.46, y + 17.99, 17.20, false, overskrift, QStringLiteral("Dato:"));
        t.tekst(x + 44.45, y + 17.99, 41.54, false, overskrift, QStringLiteral("Kundenr - Navn:"));
        for (int i = 0; i < 4; ++i)
            t.tekst(x + venstre[i], y + 17.99, hoyrekant[i] - venstre[i], true, overskrift, overskrifter[i]);
        return y + 23.02;
    };
    const qreal bunn = 297 - 10;
    qreal y = sidehode();
    Belop summer[4];
    while (sqlite3_step(q.s) == SQLITE_ROW) {
        if (y + 4.5 > bunn) {
            skriver.newPage();
            y = sidehode();
        }
        t.tekst(16.35, y, 19.31, false, t8, tekstAv(q.s, kNr));
        t.tekst(36.46, y, 17.20, false, t8, datoAv(tekstAv(q.s, kDato)));
        t.tekst(54.45, y, 59.53, false, t8, tekstAv(q.s, kKunde) + QStringLiteral(" - ") + tekstAv(q.s, kNavn));
        for (int i = 0; i < 4; ++i) {
            const Belop b(sqlite3_column_int64(q.s, kBelop[i]));
            summer[i] += b;
            t.tekst(10 + venstre[i], y, hoyrekant[i] - venstre[i], true, t8, BelopTilTekst(b, 2));
        }
        y += 4.5;
    }
    if (y + 20.11 > bunn) {
        skriver.newPage();
        y = sidehode();
    }
    t.strek(93.61, y + 0.53, 106.10, 1.32);
    t.tekst(93.61, y + 2.12, 20.37, false, t8f, QStringLiteral("Sum totalt:"));
    for (int i = 0; i < 4; ++i)
        t.tekst(10 + venstre[i], y + 2.12, hoyrekant[i] - venstre[i], true, t8f, BelopTilTekst(summer[i], 2));
    p.end();
    fil.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumenter = app.arguments();
    QTemporaryDir tmp;
    const QString mappe = benchmappe(argumenter, tmp);
    if (mappe.isEmpty())
        return 1;
    if (!QFileInfo::exists(mappe + QStringLiteral("adresser.dat"))) {
        std::fprintf(stderr, "Ingen datamappe i %s\n", qPrintable(mappe));
        return 1;
    }
    const int runder = argumenter.size() > 2 ? std::max(0, argumenter[2].toInt()) : 3;

    TData data;
    data.tilstand().Datakatalog = mappe;
    data.SetTablePaths(mappe);
    OppgraderTabeller(data);
    LesOppsett(data);
    data.OpenTables();
    const double forMb = minneMb();

    // 1. To the first page shown, then paging to the end and back.
    QElapsedTimer klokke;
    klokke.start();
    const double cpu0 = prosessortidMs();
    std::unique_ptr<Rapport> rapport = LagListerapport(data, QStringLiteral("Fakturajournal"), Fra, Til, Idag);
    Rapportsider sider = rapport->generer();
    const double generert = klokke.nsecsElapsed() / 1e6;
    const double generertCpu = prosessortidMs() - cpu0;
    const int antallSider = sider.antall();
    const qint64 sidelisteByte = minnebruk(sider);
    const double etterGenereringMb = minneMb();
    double vist = 0;
    double tilSiste = 0;
    double tilbake = 0;
    int maling = 0; // grab() paints the page area as the screen would
    {
        TCustPreview vindu(nullptr, std::move(sider), {});
        vindu.showMaximized();
        maling += vindu.QRPreview->grab().isNull() ? 0 : 1;
        vist = klokke.nsecsElapsed() / 1e6;
        QElapsedTimer bla;
        bla.start();
        vindu.LastPageClick();
        maling += vindu.QRPreview->grab().isNull() ? 0 : 1;
        tilSiste = bla.nsecsElapsed() / 1e6;
        bla.restart();
        vindu.FirstPageClick();
        maling += vindu.QRPreview->grab().isNull() ? 0 : 1;
        tilbake = bla.nsecsElapsed() / 1e6;
        if (vindu.QRPreview->side() != 1 || maling != 3)
            qFatal("Forhåndsvisningen kom ikke tilbake til side 1");
        vindu.close();
    }
    const double toppEtterVisning = toppMb();

    // 3. To PDF, layer against bare.
    const QString lagPdf = tmp.filePath(QStringLiteral("lag.pdf"));
    const QString barPdf = tmp.filePath(QStringLiteral("bar.pdf"));
    Maling lag, bar;
    for (int i = 0; i < runder; ++i) {
        lag.ta([&] {
            const std::unique_ptr<Rapport> r = LagListerapport(data, QStringLiteral("Fakturajournal"), Fra, Til, Idag);
            Rapportutskrift::skrivPdf(r->generer(), lagPdf);
        });
        bar.ta([&] { skrivBart(mappe, barPdf); });
    }

    std::printf("Fakturajournal over alle år, %s\n", qPrintable(mappe));
    std::printf("  %d sider, sidelisten holder ca. %.1f MB\n", antallSider, sidelisteByte / 1048576.0);
    std::printf("  bygget og lagt ut (spørring, alle rader, alle sider)      %9.0f ms (prosessortid %.0f ms)\n", generert,
                generertCpu);
    std::printf("  til første side vist i forhåndsvisningen                 %9.0f ms (vegg)\n", vist);
    std::printf("  bla til siste side, vist                                 %9.1f ms (vegg)\n", tilSiste);
    std::printf("  tilbake til første side, vist                            %9.1f ms (vegg)\n", tilbake);
    std::printf("  minne: %.0f MB før, %.0f MB etter oppsettet, topp %.0f MB med forhåndsvisningen\n", forMb,
                etterGenereringMb, toppEtterVisning);
    if (runder == 0)
        return 0;
    std::printf("  PDF, laget (bygget, lagt ut, skrevet)    %9.0f ms prosessortid (vegg %.0f ms)\n", lag.cpu, lag.vegg);
    std::printf("  PDF, bar SQLite + QPdfWriter             %9.0f ms prosessortid (vegg %.0f ms)\n", bar.cpu, bar.vegg);
    std::printf("  forhold laget / bart                     %9.2f\n", lag.cpu / bar.cpu);
    std::printf("  PDF-filer: laget %lld byte, bart %lld byte; topp %.0f MB til slutt\n", QFileInfo(lagPdf).size(),
                QFileInfo(barPdf).size(), toppMb());
    return 0;
}
