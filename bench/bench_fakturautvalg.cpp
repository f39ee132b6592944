// Range printing of invoices to a real printer on a large data folder (lagdata, N = 20 000).
//
//   build/bench_fakturautvalg [runs] [N] [antall]   (2 runs, N = 20000 and 500 invoices by default)
//
// Needs the CUPS queue KornavikTest (scripts/testskriver.sh), which writes every job as a PDF
// file into ~/PDF through cups-pdf. lagdata builds the data folder in a temporary folder; the
// last `antall` invoice numbers of it (invoices and credit notes) are printed, each as a job of
// its own, in two ways that take turns:
//   1. the program's way: SkrivUtFakturautvalg with the selection dialog set to the number range
//      and the printing dialog to KornavikTest and "Standard gul giro", then "&Til skriver":
//      Faktura.ini written, the range looked up, and for each invoice SkrivFaktura: the form
//      filled from the tables, laid out and printed through a QPrinter of its own;
//   2. a bare QPrinter program printing the same texts and rules (taken from the laid-out forms
//      beforehand, as a program that knew them would draw them) with QPainter, one QPrinter per
//      invoice, under the same job names.
// Per side: the processor time of the thread and the wall time until the last job is handed to
// CUPS, and the wall time until cups-pdf has written the last file. Each side waits for the
// queue to empty before the other begins and removes its own files, so neither pays for the
// other's jobs. Runs offscreen unless a platform is chosen with QT_QPA_PLATFORM.

#include "benchmappe.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/meldinger.h"
#include "platform/millimeter.h"
#include "platform/rapportskrift.h"
#include "platform/sporring.h"
#include "platform/tnumedit.h"
#include "printing/fakturautskrift.h"
#include "printing/skrivfaktura.h"
#include "printing/tfakturautskriftskjerm.h"
#include "printing/tfakturautvalgskjerm.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

namespace {

const QString Ko = QStringLiteral("KornavikTest");

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Maling {
    double cpu = std::numeric_limits<double>::max();      // handing the jobs over, processor time
    double levert = std::numeric_limits<double>::max();   // handing the jobs over, wall time
    double skrevet = std::numeric_limits<double>::max();  // until the last file is written, wall time
};

// What a hand-written program would hold for one page of a form: each text with its font,
// alignment and place, each rule.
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
struct BarFaktura {
    QString jobbnavn;
    QList<BarSide> sider;
};

BarFaktura barFaktura(const TRep_FakturaBlankett& blankett, const Rapportsider& sider)
{
    BarFaktura ut{blankett.dokumentnavn(), {}};
    for (const Side& s : sider.sider) {
        BarSide b;
        for (const Sideelement& e : s.elementer) {
            if (e.type == Sideelement::Type::Tekst)
                b.tekster.append({Rapportskrift::qfont(e.skrift), e.justering == Justering::Hoyre, e.ankerX(),
                                  e.rect.top(), e.tekst});
            else if (e.type == Sideelement::Type::Strek)
                b.streker.append({e.rect.left(), e.rect.center().y(), e.rect.width(), e.strekbredde});
        }
        ut.sider.append(b);
    }
    return ut;
}

// One invoice as one job, drawn straight onto the printer.
void skrivBart(const BarFaktura& faktura, const QPrinterInfo& skriverinfo)
{
    QPrinter skriver(skriverinfo, QPrinter::HighResolution);
    skriver.setDocName(faktura.jobbnavn);
    skriver.setFullPage(true);
    QPageLayout oppsett(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    oppsett.setMode(QPageLayout::FullPageMode);
    skriver.setPageLayout(oppsett);
    QPainter p;
    if (!p.begin(&skriver))
        qFatal("Kan ikke skrive ut på %s", qPrintable(Ko));
    const qreal s = skriver.resolution() / MmPerTomme;
    bool forste = true;
    for (const BarSide& side : faktura.sider) {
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

// The files cups-pdf has written for jobs named after invoice numbers `fra` to `til` ("Faktura
// 95001" becomes "Faktura_95001_...pdf"). Other users of the queue print other numbers.
QStringList egneFiler(int fra, int til)
{
    static const QRegularExpression navn(QStringLiteral("^[A-Za-z]+_(\\d+)_.*\\.pdf$"));
    QStringList ut;
    const QDir mappe(QDir::homePath() + QStringLiteral("/PDF"));
    for (const QString& f : mappe.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        const QRegularExpressionMatch m = navn.match(f);
        if (m.hasMatch() && m.captured(1).toInt() >= fra && m.captured(1).toInt() <= til)
            ut << mappe.filePath(f);
    }
    return ut;
}

void fjern(const QStringList& filer)
{
    for (const QString& f : filer)
        QFile::remove(f);
}

// Waits until `antall` files of ours are written, and for a moment more in case cups-pdf is
// still writing the last of them; returns false after `grenseMs` without them.
bool ventPaFiler(int fra, int til, int antall, qint64 grenseMs, QElapsedTimer& klokke, double& ferdigMs)
{
    while (egneFiler(fra, til).size() < antall) {
        if (klokke.elapsed() > grenseMs)
            return false;
        QThread::msleep(50);
    }
    ferdigMs = static_cast<double>(klokke.nsecsElapsed()) / 1e6;
    QThread::msleep(500);
    return true;
}

void skrivLinje(const char* hva, double ms, int antall)
{
    std::printf("  %-56s %10.0f ms  %8.1f ms per faktura\n", hva, ms, ms / antall);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runder = argc > 1 ? std::max(1, atoi(argv[1])) : 2;
    const QString n = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("20000");
    const int antall = argc > 3 ? std::max(1, atoi(argv[3])) : 500;

    const QPrinterInfo skriverinfo = QPrinterInfo::printerInfo(Ko);
    if (skriverinfo.isNull()) {
        std::fprintf(stderr, "Skriverkøen %s finnes ikke: kjør scripts/testskriver.sh\n", qPrintable(Ko));
        return 1;
    }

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

    const int sist = hentTall(data, QStringLiteral("select max(fakturanr) as n from ordre"), QStringLiteral("n")).value(0);
    const int forst = sist - antall + 1;
    const QList<int> ordrenumre = hentTall(
        data,
        QStringLiteral("select ordrenr from ordre where fakturanr between %1 and %2 order by fakturanr").arg(forst).arg(sist),
        QStringLiteral("ordrenr"));
    if (forst < 1 || ordrenumre.size() != antall) {
        std::fprintf(stderr, "Datamappen har ikke %d fakturanumre etter hverandre\n", antall);
        return 1;
    }
    const int linjer = hentTall(data,
                                QStringLiteral("select count(*) as n from ordrelinjer where ordrenr in (select ordrenr "
                                               "from ordre where fakturanr between %1 and %2)")
                                    .arg(forst)
                                    .arg(sist),
                                QStringLiteral("n"))
                           .value(0);

    // The bare program's texts, from the same forms.
    Utskriftsvalg giro;
    giro.blankett = 0;
    QList<BarFaktura> bare;
    int sider = 0;
    for (const int ordrenr : ordrenumre) {
        const std::unique_ptr<TRep_FakturaBlankett> b = LagFakturablankett(data, ordrenr, giro);
        bare.append(barFaktura(*b, b->generer()));
        sider += static_cast<int>(bare.last().sider.size());
    }

    fjern(egneFiler(forst, sist));

    // Any message box (an error, "Fant ingen fakturaer i utvalget.") ends the run instead of
    // waiting for a user who is not there.
    Meldinger::SkriptetSvar ingenSvar;
    int utskrevet = 0;
    const SkrivFakturaFunksjon skrivFaktura = [&](QWidget* forelder, int ordrenr, bool forhandsvis,
                                                  const Utskriftsvalg& valg) {
        ++utskrevet;
        SkrivFaktura(forelder, data, ordrenr, forhandsvis, valg);
    };
    const Modalvisning vis = [&](QDialog& dialog) {
        if (auto* u = qobject_cast<TFakturaUtvalgSkjerm*>(&dialog)) {
            u->RadioButton1->click();
            u->Franr->setText(QString::number(forst));
            u->Tilnr->setText(QString::number(sist));
            u->OKClick();
        } else if (auto* p = qobject_cast<TFakturaUtskriftSkjerm*>(&dialog)) {
            const int i = p->SkriverListe->findText(Ko);
            if (i < 0)
                qFatal("Utskriftsdialogen viser ikke %s", qPrintable(Ko));
            p->SkriverListe->setCurrentIndex(i);
            p->Blankett->setCurrentIndex(0);
            p->TilSkriver->click();
        }
        return dialog.result();
    };

    constexpr qint64 GrenseMs = 60 * 60 * 1000;
    Maling lag, bar;
    for (int runde = 0; runde < runder; ++runde) {
        for (const bool bart : {false, true}) {
            Maling& m = bart ? bar : lag;
            utskrevet = 0;
            QElapsedTimer klokke;
            const double c0 = cpuMs();
            klokke.start();
            if (bart) {
                for (const BarFaktura& f : bare)
                    skrivBart(f, skriverinfo);
            } else {
                SkrivUtFakturautvalg(nullptr, data, skrivFaktura, vis);
                if (utskrevet != antall)
                    qFatal("Utvalget skrev ut %d fakturaer, ikke %d", utskrevet, antall);
            }
            const double cpu = cpuMs() - c0;
            const double levert = static_cast<double>(klokke.nsecsElapsed()) / 1e6;
            double skrevet = 0;
            if (!ventPaFiler(forst, sist, antall, GrenseMs, klokke, skrevet))
                qFatal("cups-pdf skrev ikke alle %d filene innen en time", antall);
            m.cpu = std::min(m.cpu, cpu);
            m.levert = std::min(m.levert, levert);
            m.skrevet = std::min(m.skrevet, skrevet);
            const QStringList filer = egneFiler(forst, sist);
            qint64 byte = 0;
            for (const QString& f : filer)
                byte += QFileInfo(f).size();
            std::printf("  runde %d, %-10s levert %6.0f ms (prosessortid %5.0f ms), skrevet %7.0f ms, %lld byte PDF fra "
                        "cups-pdf\n",
                        runde + 1, bart ? "bar:" : "programmet:", levert, cpu, skrevet, byte);
            std::fflush(stdout);
            fjern(filer);
        }
    }

    std::printf("\nDatamappe N = %s; fakturanr %d-%d: %d dokumenter, %d linjer, %d sider; beste av %d runder\n\n",
                qPrintable(n), forst, sist, antall, linjer, sider, runder);
    std::printf("Programmet (SkrivUtFakturautvalg, SkrivFaktura per faktura):\n");
    skrivLinje("levert til CUPS, prosessortid", lag.cpu, antall);
    skrivLinje("levert til CUPS, vegg", lag.levert, antall);
    skrivLinje("til siste fil er skrevet av cups-pdf, vegg", lag.skrevet, antall);
    std::printf("Bar QPrinter, samme tekster og streker:\n");
    skrivLinje("levert til CUPS, prosessortid", bar.cpu, antall);
    skrivLinje("levert til CUPS, vegg", bar.levert, antall);
    skrivLinje("til siste fil er skrevet av cups-pdf, vegg", bar.skrevet, antall);
    std::printf("Forhold programmet / bart: prosessortid %.2f, levert %.2f, skrevet %.2f\n", lag.cpu / bar.cpu,
                lag.levert / bar.levert, lag.skrevet / bar.skrevet);
    return 0;
}
