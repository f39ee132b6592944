#include "platform/rapportutskrift.h"

#include "platform/lagrefil.h"

#include "platform/millimeter.h"
#include "platform/rapport.h"
#include "platform/rapportside.h"
#include "platform/rapportskrift.h"
#include "platform/sidetegning.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "platform/cupsbibliotek.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace Rapportutskrift {

namespace {

QPageLayout sideoppsett(const QSizeF& papirMm)
{
    const bool liggende = papirMm.width() > papirMm.height();
    const QSizeF papir = liggende ? papirMm.transposed() : papirMm;
    QPageLayout oppsett(QPageSize(papir, QPageSize::Millimeter), liggende ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    oppsett.setMode(QPageLayout::FullPageMode);
    return oppsett;
}

// The pages of a report as they come: from a list already laid out, or from a generation.
using Sidekilde = std::function<bool(Side& side)>;

Sidekilde fraListe(const Rapportsider& sider)
{
    return [&sider, i = qsizetype(0)](Side& side) mutable {
        if (i >= sider.sider.size())
            return false;
        side = sider.sider.at(i++);
        return true;
    };
}

Sidekilde fraStrom(Sidestrom& strom)
{
    return [&strom](Side& side) { return strom.nesteSide(side); };
}

[[noreturn]] void feil(const QString& tekst)
{
    throw std::runtime_error(tekst.toStdString());
}

// The pages as PDF into `enhet`, each painted as it comes and then let go; false when the
// painter could not begin.
bool tegnPdf(const QSizeF& papir, const QString& tittel, const Sidekilde& neste, QIODevice& enhet)
{
    // The writer finishes the file when it goes, at the end of this function.
    QPdfWriter skriver(&enhet);
    skriver.setResolution(Rapportskrift::Opplosning);
    skriver.setPageLayout(sideoppsett(papir));
    skriver.setCreator(QStringLiteral("Kornavik"));
    skriver.setTitle(tittel);
    QPainter maler;
    if (!maler.begin(&skriver))
        return false;
    const Sidetegning::Avbildning avbildning{Rapportskrift::Opplosning / MmPerTomme, QPointF(0, 0)};
    Side side;
    for (int i = 0; neste(side); ++i) {
        if (i > 0)
            skriver.newPage();
        Sidetegning::tegnSide(maler, side, avbildning);
    }
    maler.end();
    return true;
}

void skrivPdf(const QSizeF& papir, const QString& tittel, const Sidekilde& neste, const QString& filnavn)
{
    const QString visningsnavn = QDir::toNativeSeparators(filnavn);
    QSaveFile fil(filnavn);
    if (!fil.open(QIODevice::WriteOnly))
        feil(QStringLiteral("Kan ikke skrive filen %1: %2.").arg(visningsnavn, Lagrefil::grunn(filnavn, fil.error())));
    if (!tegnPdf(papir, tittel, neste, fil))
        feil(QStringLiteral("Kan ikke lage PDF-filen %1.").arg(visningsnavn));
    if (!Lagrefil::fullfor(fil))
        feil(QStringLiteral("Kan ikke skrive filen %1: %2.").arg(visningsnavn, Lagrefil::grunn(filnavn, fil.error())));
}

QByteArray pdf(const QSizeF& papir, const QString& tittel, const Sidekilde& neste)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!tegnPdf(papir, tittel, neste, buffer))
        feil(QStringLiteral("Kan ikke lage PDF-dokumentet."));
    return buffer.data();
}

// Pages outside the printer's range are laid out and let go unpainted: the numbering of those
// that print must be the report's own.
// Qt hands a print job to CUPS when the painter ends, and does not say whether CUPS took it; the
// scheduler's answer is CUPS's last status on this thread. It is set to a success first, so that
// an answer from before cannot stand in for this job's.
bool tilCups(const QPrinter& skriver)
{
    return skriver.outputFileName().isEmpty() && skriver.outputFormat() == QPrinter::NativeFormat;
}

// Before the job: a job whose answer cannot be read is not started.
const Cupsbibliotek& cupsbibliotek()
{
    QString grunn;
    const Cupsbibliotek* b = Cupsbibliotek::hent(&grunn);
    if (!b)
        feil(grunn);
    return *b;
}

void nullstillCupssvar(const Cupsbibliotek& cups)
{
    cups_job_t* jobber = nullptr;
    cups.freeJobs(cups.getJobs2(CUPS_HTTP_DEFAULT, &jobber, nullptr, 1, CUPS_WHICHJOBS_ACTIVE), jobber);
}

void sjekkCupssvar(const Cupsbibliotek& cups, const QPrinter& skriver)
{
    if (cups.lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    feil(QStringLiteral("Skriveren %1 tok ikke imot utskriften (%2).")
             .arg(skriver.printerName(), QString::fromUtf8(cups.lastErrorString())));
}

void skrivUt(const QSizeF& papir, const QString& tittel, const Sidekilde& neste, QPrinter& skriver)
{
    skriver.setFullPage(true);
    skriver.setPageLayout(sideoppsett(papir));
    if (skriver.docName().isEmpty())
        skriver.setDocName(tittel.isEmpty() ? QStringLiteral("Kornavik") : tittel);

    int fra = 1;
    int til = std::numeric_limits<int>::max();
    if (skriver.printRange() == QPrinter::PageRange && skriver.fromPage() > 0) {
        fra = qMax(1, skriver.fromPage());
        til = skriver.toPage() > 0 ? skriver.toPage() : til;
    }

    const Cupsbibliotek* cups = tilCups(skriver) ? &cupsbibliotek() : nullptr;
    if (cups)
        nullstillCupssvar(*cups);
    QPainter maler;
    if (!maler.begin(&skriver)) {
        if (skriver.printerName().isEmpty() && skriver.outputFileName().isEmpty())
            feil(QStringLiteral("Kan ikke skrive ut: ingen skriver er valgt."));
        feil(QStringLiteral("Kan ikke skrive ut på %1.")
                 .arg(skriver.printerName().isEmpty() ? QDir::toNativeSeparators(skriver.outputFileName())
                                                      : skriver.printerName()));
    }
    const Sidetegning::Avbildning avbildning{skriver.resolution() / MmPerTomme, QPointF(0, 0)};
    Side side;
    for (int nr = 1; nr <= til && neste(side); ++nr) {
        if (nr < fra)
            continue;
        if (nr > fra)
            skriver.newPage();
        Sidetegning::tegnSide(maler, side, avbildning);
    }
    maler.end();
    if (cups)
        sjekkCupssvar(*cups, skriver);
}

} // namespace

void skrivPdf(const Rapportsider& sider, const QString& filnavn)
{
    skrivPdf(sider.papir, sider.tittel, fraListe(sider), filnavn);
}

void skrivPdf(Rapport& rapport, const QString& filnavn)
{
    Sidestrom strom(rapport);
    skrivPdf(rapport.side.papir, rapport.tittel, fraStrom(strom), filnavn);
}

QByteArray pdf(const Rapportsider& sider)
{
    return pdf(sider.papir, sider.tittel, fraListe(sider));
}

QByteArray pdf(Rapport& rapport)
{
    Sidestrom strom(rapport);
    return pdf(rapport.side.papir, rapport.tittel, fraStrom(strom));
}

void skrivUt(const Rapportsider& sider, QPrinter& skriver)
{
    skrivUt(sider.papir, sider.tittel, fraListe(sider), skriver);
}

void skrivUt(Rapport& rapport, QPrinter& skriver, const std::function<void(int prosent)>& fremdrift)
{
    Sidestrom strom(rapport, fremdrift);
    skrivUt(rapport.side.papir, rapport.tittel, fraStrom(strom), skriver);
}

} // namespace Rapportutskrift
