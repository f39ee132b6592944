#include "platform/rapportutskrift.h"
#include "platform/lagrefil.h"

#include "platform/millimeter.h"
#include "platform/rapportside.h"
#include "platform/rapportskrift.h"
#include "platform/sidetegning.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <stdexcept>

namespace Rapportutskrift {

namespace {

QPageLayout sideoppsett(const Rapportsider& sider)
{
    const QSizeF papir = sider.liggende() ? sider.papir.transposed() : sider.papir;
    QPageLayout oppsett(QPageSize(papir, QPageSize::Millimeter),
                        sider.liggende() ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    oppsett.setMode(QPageLayout::FullPageMode);
    return oppsett;
}

[[noreturn]] void feil(const QString& tekst)
{
    throw std::runtime_error(tekst.toStdString());
}

// The pages as PDF into `enhet`; false when the painter could not begin.
bool tegnPdf(const Rapportsider& sider, QIODevice& enhet)
{
    // The writer finishes the file when it goes, at the end of this function.
    QPdfWriter skriver(&enhet);
    skriver.setResolution(Rapportskrift::Opplosning);
    skriver.setPageLayout(sideoppsett(sider));
    skriver.setCreator(QStringLiteral("Kornavik"));
    skriver.setTitle(sider.tittel);
    QPainter maler;
    if (!maler.begin(&skriver))
        return false;
    const Sidetegning::Avbildning avbildning{Rapportskrift::Opplosning / MmPerTomme, QPointF(0, 0)};
    for (int i = 0; i < sider.antall(); ++i) {
        if (i > 0)
            skriver.newPage();
        Sidetegning::tegnSide(maler, sider.sider[i], avbildning);
    }
    maler.end();
    return true;
}

} // namespace

void skrivPdf(const Rapportsider& sider, const QString& filnavn)
{
    const QString visningsnavn = QDir::toNativeSeparators(filnavn);
    QSaveFile fil(filnavn);
    if (!fil.open(QIODevice::WriteOnly))
        feil(QStringLiteral("Kan ikke skrive filen %1: %2.").arg(visningsnavn, Lagrefil::grunn(filnavn, fil.error())));
    if (!tegnPdf(sider, fil))
        feil(QStringLiteral("Kan ikke lage PDF-filen %1.").arg(visningsnavn));
    if (!Lagrefil::fullfor(fil))
        feil(QStringLiteral("Kan ikke skrive filen %1: %2.").arg(visningsnavn, Lagrefil::grunn(filnavn, fil.error())));
}

QByteArray pdf(const Rapportsider& sider)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!tegnPdf(sider, buffer))
        feil(QStringLiteral("Kan ikke lage PDF-dokumentet."));
    return buffer.data();
}

void skrivUt(const Rapportsider& sider, QPrinter& skriver)
{
    skriver.setFullPage(true);
    skriver.setPageLayout(sideoppsett(sider));
    if (skriver.docName().isEmpty())
        skriver.setDocName(sider.tittel.isEmpty() ? QStringLiteral("Kornavik") : sider.tittel);

    int fra = 1;
    int til = sider.antall();
    if (skriver.printRange() == QPrinter::PageRange && skriver.fromPage() > 0) {
        fra = qMax(1, skriver.fromPage());
        til = qMin(til, skriver.toPage() > 0 ? skriver.toPage() : til);
    }

    QPainter maler;
    if (!maler.begin(&skriver)) {
        if (skriver.printerName().isEmpty() && skriver.outputFileName().isEmpty())
            feil(QStringLiteral("Kan ikke skrive ut: ingen skriver er valgt."));
        feil(QStringLiteral("Kan ikke skrive ut på %1.")
                 .arg(skriver.printerName().isEmpty() ? QDir::toNativeSeparators(skriver.outputFileName())
                                                      : skriver.printerName()));
    }
    const Sidetegning::Avbildning avbildning{skriver.resolution() / MmPerTomme, QPointF(0, 0)};
    for (int side = fra; side <= til; ++side) {
        if (side > fra)
            skriver.newPage();
        Sidetegning::tegnSide(maler, sider.sider[side - 1], avbildning);
    }
    maler.end();
}

} // namespace Rapportutskrift
