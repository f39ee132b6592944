/*
 * Reads the bank's OCR giro file, books its payments and shows the outcome. LesOgBokforOcrFil
 * checks and reads the file, parses it with LesOcrFil, and books it with BokforOcrFil under the
 * KID settings from oppsett.ini in the data folder and the company account number. LesInnOcrFil
 * adds the file choice, an error box and the result dialog. TOcrResultatskjerm owns the
 * OcrBokforing and lists one row per post, in the order of poster. A payment with an unknown KID
 * can be booked there by hand, which updates the post and the totals and then redraws the list.
 */
#include "orders/ocrinnlesing.h"

#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "core/datotekst.h"
#include "core/kid.h"
#include "platform/kommando.h"
#include "core/tdata.h"
#include "orders/innbetalingsskjerm.h"
#include "platform/fildialog.h"
#include "platform/hjelp.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "printing/forhandsvisning.h"
#include "printing/trep_innbetalinger.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The size is checked before readAll, so an oversized file is refused without being loaded into
// memory.
constexpr qint64 StorsteOcrFil = 256 * 1024 * 1024; // far beyond a year of payments

bool kanForesForHand(const OcrPost& p)
{
    // Only a payment whose KID matched nothing and that carries a positive amount can be booked by
    // hand. The others have an outcome already or nothing to book.
    return p.utfall == OcrUtfall::UkjentKid && p.betaling.ore > 0;
}

} // namespace

OcrBokforing LesOgBokforOcrFil(TData& data, const QString& sti)
{
    QFile fil(sti);
    if (!fil.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Kan ikke lese OCR-filen %1.").arg(QDir::toNativeSeparators(sti)).toStdString());
    if (fil.size() > StorsteOcrFil)
        throw std::runtime_error(QStringLiteral("%1 er for stor til å være en OCR-fil.").arg(QDir::toNativeSeparators(sti)).toStdString());
    const QByteArray innhold = fil.readAll();
    // readAll can stop partway, so the device error is checked after it.
    if (fil.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("Kan ikke lese OCR-filen %1.").arg(QDir::toNativeSeparators(sti)).toStdString());
    const OcrLesning lest = LesOcrFil(innhold);
    // On a parse failure BokforOcrFil is never called, so nothing is booked.
    if (!lest.ok)
        throw std::runtime_error(QStringLiteral("OCR-filen er ikke lest inn, ingenting er bokført. %1").arg(lest.feil).toStdString());
    // The data folder path is joined to the file name without a separator, so it must already end
    // in one.
    const QString oppsett = data.tilstand().Datakatalog + QStringLiteral("oppsett.ini");
    return BokforOcrFil(data, lest.fil, LesKidOppsett(oppsett), data.tilstand().Rklientdata.kontonummer);
}

bool LesInnOcrFil(QWidget* eier, TData& data)
{
    const std::optional<QString> sti = Fildialog::apneFil(eier, QStringLiteral("Les inn OCR-fil"),
                                                          QStringLiteral("OCR-filer (*.txt *.ocr *.dat);;Alle filer (*)"),
                                                          QDir::homePath());
    // Cancelling the file dialog returns false without any message.
    if (!sti)
        return false;
    OcrBokforing bokforing;
    try {
        bokforing = LesOgBokforOcrFil(data, *sti);
    } catch (const std::runtime_error& e) {
        Meldinger::feil(eier, QStringLiteral("Les inn OCR-fil"), QString::fromStdString(e.what()));
        return false;
    }
    // The count is read before `bokforing` is moved into the dialog.
    const bool bokfort = bokforing.antallBokfort > 0;
    TOcrResultatskjerm resultat(eier, data, std::move(bokforing));
    resultat.exec();
    // Either the file's own bookings or a hand booking in the dialog make the caller reload its
    // lists.
    return bokfort || resultat.nyeInnbetalinger();
}

TOcrResultatskjerm::TOcrResultatskjerm(QWidget* forelder, TData& data, OcrBokforing bokforing)
    : QDialog(forelder)
    , Sammendrag(new QLabel(this))
    , Liste(new QTreeWidget(this))
    , ForPaFaktura(new QPushButton(QStringLiteral("&Før på faktura..."), this))
    , Utskrift(new QPushButton(QStringLiteral("&Skriv ut..."), this))
    , Lukk(new QPushButton(QStringLiteral("&Lukk"), this))
    , m_data(data)
    , m_bokforing(std::move(bokforing))
{
    setObjectName(QStringLiteral("OcrResultatSkjerm"));
    setWindowTitle(QStringLiteral("Innbetalinger fra OCR-fil"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Stil::settHvitBakgrunn(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    ForPaFaktura->setObjectName(QStringLiteral("ForPaFaktura"));
    Utskrift->setObjectName(QStringLiteral("Utskrift"));
    Lukk->setObjectName(QStringLiteral("Lukk"));
    Sammendrag->setObjectName(QStringLiteral("Sammendrag"));
    Sammendrag->setWordWrap(true);
    Lukk->setDefault(true);

    Liste->setRootIsDecorated(false);
    Liste->setUniformRowHeights(true);
    Liste->setAlternatingRowColors(true);
    Liste->setHeaderLabels({ QStringLiteral("Dato"), QStringLiteral("Faktura"), QStringLiteral("Kunde / KID"),
                             QStringLiteral("Utfall"), QStringLiteral("Beløp"), QStringLiteral("Rest") });
    Liste->header()->setStretchLastSection(false);
    Liste->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    Liste->setMinimumSize(720, 300);

    auto* knapper = new QHBoxLayout;
    knapper->addWidget(ForPaFaktura);
    knapper->addStretch();
    knapper->addWidget(Utskrift);
    knapper->addWidget(Lukk);
    auto* innhold = new QVBoxLayout(this);
    innhold->setContentsMargins(16, 16, 16, 12);
    innhold->addWidget(Sammendrag);
    innhold->addWidget(Liste, 1);
    innhold->addLayout(knapper);

    connect(ForPaFaktura, &QPushButton::clicked, this, Kommando(this, &TOcrResultatskjerm::ForPaFakturaClick));
    connect(Utskrift, &QPushButton::clicked, this, Kommando(this, &TOcrResultatskjerm::UtskriftClick));
    connect(Lukk, &QPushButton::clicked, this, Kommando(this, &QDialog::accept));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstInnbetalinger); }));
    // The hand-booking button follows the current row.
    connect(Liste, &QTreeWidget::currentItemChanged, this, [this] { oppdaterKnapper(); });
    fyll();
}

void TOcrResultatskjerm::fyll()
{
    QString tekst = OcrSammendrag(m_bokforing);
    // fremmedeKontoer lists the accounts in the file other than the company's; they only add a
    // line to the summary.
    if (!m_bokforing.fremmedeKontoer.isEmpty())
        tekst += QStringLiteral("\nFilen gjelder også konto %1, som ikke er firmaets kontonummer.")
                     .arg(m_bokforing.fremmedeKontoer.join(QStringLiteral(", ")));
    Sammendrag->setText(tekst);
    // Each call rebuilds every row from poster in order and never sorts, so a row's index is
    // always its post's index in poster.
    Liste->clear();
    for (const OcrPost& p : std::as_const(m_bokforing.poster)) {
        // The column shows the customer when an invoice was matched, otherwise the KID, or the
        // free text when there is no KID.
        const QString kunde = p.fakturanr > 0 ? p.kundenavn
            : p.betaling.kid.isEmpty()        ? p.betaling.fritekst
                                              : QStringLiteral("KID %1").arg(p.betaling.kid);
        auto* rad = new QTreeWidgetItem(Liste, { DatoTilTekst(p.betaling.oppgjorsdato),
                                                 p.fakturanr > 0 ? QString::number(p.fakturanr) : QString(), kunde,
                                                 TRep_ocrinnbetalinger::utfallstekst(p.utfall),
                                                 BelopTilTekst(Belop(p.betaling.ore * 100), 2), p.fakturanr > 0 ? BelopTilTekst(Belop(p.rest), 2) : QString() });
        rad->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        rad->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Column 2 stretches to fill the width, so it is left out of the fit to contents.
    for (int k = 0; k < Liste->columnCount(); ++k)
        if (k != 2)
            Liste->resizeColumnToContents(k);
    // The first row is selected so the button state matches a visible row.
    if (Liste->topLevelItemCount() > 0)
        Liste->setCurrentItem(Liste->topLevelItem(0));
    oppdaterKnapper();
}

void TOcrResultatskjerm::oppdaterKnapper()
{
    // With no current row the index is -1 and the button is disabled.
    const int rad = Liste->currentItem() ? Liste->indexOfTopLevelItem(Liste->currentItem()) : -1;
    ForPaFaktura->setEnabled(rad >= 0 && kanForesForHand(m_bokforing.poster.at(rad)));
}

void TOcrResultatskjerm::UtskriftClick()
{
    TRep_ocrinnbetalinger rapport(m_bokforing);
    forhandsvis(this, rapport);
}

void TOcrResultatskjerm::ForPaFakturaClick()
{
    const int rad = Liste->currentItem() ? Liste->indexOfTopLevelItem(Liste->currentItem()) : -1;
    // The same check is repeated because this public method can be called without the button.
    if (rad < 0 || !kanForesForHand(m_bokforing.poster.at(rad)))
        return;
    // A reference into m_bokforing, so the changes below stay with the post that is listed and
    // printed.
    OcrPost& post = m_bokforing.poster[rad];
    const std::optional<QString> svar = Meldinger::inputBox(this, QStringLiteral("Før på faktura"),
                                                            QStringLiteral("Fakturanr. for innbetalingen på kr %1:")
                                                                .arg(BelopTilTekst(Belop(post.betaling.ore * 100), 2)),
                                                            QString());
    if (!svar)
        return;
    bool ok = false;
    const int fakturanr = svar->trimmed().toInt(&ok);
    if (!ok || fakturanr < 1) {
        Meldinger::feil(this, QStringLiteral("Før på faktura"), QStringLiteral("Ugyldig fakturanummer."));
        return;
    }
    try {
        // The amount goes from øre to ten-thousandths and is dated with the file's settlement
        // date. The post is only changed after the call returns.
        const Betalingsstatus s = RegistrerInnbetaling(m_data, fakturanr, post.betaling.oppgjorsdato, post.betaling.ore * 100);
        post.fakturanr = fakturanr;
        post.rest = s.rest();
        post.kundenavn = s.kundenavn;
        // A negative rest means the invoice's payments now exceed its sum.
        post.utfall = s.rest() < 0 ? OcrUtfall::Overbetalt : OcrUtfall::Bokfort;
        // Both totals are raised so that the summary and the printed report include the hand
        // booking; bokfortOre stays in øre.
        ++m_bokforing.antallBokfort;
        m_bokforing.bokfortOre += post.betaling.ore;
        // This flag makes LesInnOcrFil return true even when the file itself booked nothing.
        m_nye = true;
    } catch (const std::invalid_argument& e) {
        Meldinger::feil(this, QStringLiteral("Før på faktura"), QString::fromStdString(e.what()));
        return;
    }
    // Rebuilding moves the selection back to the first row.
    fyll();
}
