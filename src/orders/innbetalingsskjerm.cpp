/*
 * The payment dialog and the ways into it. RegistrerInnbetalingFor turns an order number into its
 * invoice number, lets KanRegistrereInnbetaling refuse it, and only then builds
 * TInnbetalingsskjerm. The constructor reads the invoice's Betalingsstatus once, shows sum, paid
 * and rest, and proposes the rest as the amount. OKClick rounds the typed amount, passes it to
 * RegistrerInnbetaling and keeps the returned status in m_status, so status() tells what was
 * stored.
 */
#include "orders/innbetalingsskjerm.h"

#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "platform/kommando.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "platform/hjelp.h"
#include "platform/meldinger.h"
#include "platform/stil.h"
#include "platform/tnumedit.h"
#include "printing/datovelger.h"
#include "printing/ikonstolpe.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <stdexcept>

QString KanRegistrereInnbetaling(TData& data, int fakturanr)
{
    // A number below 1 is taken as an order without an invoice, so InnbetalingFeil is only asked
    // about a real invoice number.
    if (fakturanr < 1)
        return QStringLiteral("Ordren er ikke fakturert; en innbetaling føres på en faktura.");
    // InnbetalingFeil is asked with an amount of 1, so the answer turns on the invoice itself and
    // not on an amount the user has yet to type.
    return InnbetalingFeil(data, fakturanr, 1);
}

bool RegistrerInnbetalingFor(QWidget* eier, TData& data, int ordrenr, const QDate& idag)
{
    const int fakturanr = FakturanrFor(data, ordrenr);
    // A refusal is only shown for information; no dialog opens and nothing is stored.
    if (const QString hvorfor = KanRegistrereInnbetaling(data, fakturanr); !hvorfor.isEmpty()) {
        Meldinger::info(eier, QStringLiteral("Registrer innbetaling"), hvorfor);
        return false;
    }
    TInnbetalingsskjerm skjerm(eier, data, fakturanr, idag);
    // Accepted only comes from OKClick after a payment was stored, so true means a payment exists.
    return skjerm.exec() == QDialog::Accepted;
}

TInnbetalingsskjerm::TInnbetalingsskjerm(QWidget* forelder, TData& data, int fakturanr, const QDate& idag)
    : QDialog(forelder)
    , Fakturainfo(new QLabel(this))
    , Dato(LagDatovelger(this, "Dato", idag))
    , BelopBoks(new TNumEdit(this))
    , OK(new QPushButton(QStringLiteral("&OK"), this))
    , Avbryt(new QPushButton(QStringLiteral("Avbryt"), this))
    , m_data(data)
    , m_fakturanr(fakturanr)
    , m_status(LesBetalingsstatus(data, fakturanr))
{
    setObjectName(QStringLiteral("InnbetalingsSkjerm"));
    setWindowTitle(QStringLiteral("Registrer innbetaling"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Stil::settHvitBakgrunn(this);
    OK->setObjectName(QStringLiteral("OK"));
    Avbryt->setObjectName(QStringLiteral("Avbryt"));
    BelopBoks->setObjectName(QStringLiteral("Belop"));
    // Because Avbryt is not auto-default, Enter triggers OK even while Avbryt has focus.
    OK->setDefault(true);
    Avbryt->setAutoDefault(false);

    Fakturainfo->setObjectName(QStringLiteral("Fakturainfo"));
    Fakturainfo->setText(QStringLiteral("Faktura %1\nSum: %2   Innbetalt: %3   Rest: %4")
                             .arg(fakturanr)
                             .arg(BelopTilTekst(Belop(m_status.brutto), 2), BelopTilTekst(Belop(m_status.innbetalt), 2),
                                  BelopTilTekst(Belop(m_status.rest()), 2)));
    BelopBoks->setDecimals(2);
    BelopBoks->setDisplayMask(QStringLiteral("#,##0.00"));
    // A negative rest (an overpaid invoice) is proposed as 0: with a sum of 1 000,00 and 1 200,00
    // paid, the rest is -200,00 and the box shows 0,00.
    BelopBoks->setValueText(BelopTilTekst(Belop(std::max<qint64>(m_status.rest(), 0)), 2));

    auto* skjema = new QGridLayout;
    skjema->setHorizontalSpacing(8);
    skjema->setVerticalSpacing(10);
    auto* dato = new QLabel(QStringLiteral("&Dato:"), this);
    dato->setBuddy(Dato);
    auto* belop = new QLabel(QStringLiteral("&Beløp:"), this);
    belop->setBuddy(BelopBoks);
    skjema->addWidget(Fakturainfo, 0, 0, 1, 2);
    skjema->addWidget(dato, 1, 0);
    skjema->addWidget(Dato, 1, 1);
    skjema->addWidget(belop, 2, 0);
    skjema->addWidget(BelopBoks, 2, 1);
    skjema->setColumnMinimumWidth(1, 150);

    auto* knapper = new QHBoxLayout;
    knapper->addStretch();
    knapper->addWidget(OK);
    knapper->addWidget(Avbryt);
    auto* innhold = new QVBoxLayout;
    innhold->setContentsMargins(16, 16, 16, 12);
    innhold->addLayout(skjema);
    innhold->addSpacing(12);
    innhold->addStretch();
    innhold->addLayout(knapper);
    auto* hoved = new QHBoxLayout(this);
    hoved->setContentsMargins(0, 0, 0, 0);
    hoved->setSpacing(0);
    hoved->addWidget(new Ikonstolpe(QStringLiteral("faktura"), this));
    hoved->addLayout(innhold);
    // The dialog takes its size from the layout and cannot be resized.
    hoved->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Dato, BelopBoks);
    setTabOrder(BelopBoks, OK);
    setTabOrder(OK, Avbryt);
    connect(OK, &QPushButton::clicked, this, Kommando(this, &TInnbetalingsskjerm::OKClick));
    connect(Avbryt, &QPushButton::clicked, this, Kommando(this, &QDialog::reject));
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            Kommando(this, [] { Hjelp::visHjelp(Hjelp::KontekstInnbetalinger); }));
    // Focus and selection on the amount let a typed value replace the proposed rest at once.
    BelopBoks->setFocus();
    BelopBoks->selectAll();
}

void TInnbetalingsskjerm::OKClick()
{
    if (!BelopBoks->commit())
        return; // the box has said what is wrong with the text
    // The text is rounded to two decimals, half away from zero, and then given in ten-thousandths:
    // 1 234,50 becomes 12 345 000.
    const qint64 belop = TekstTilBelop(BelopBoks->valueText()).avrundet(2, Avrunding::HalvtBortFraNull).titusendeler();
    try {
        // m_status changes only when the call returns. A std::invalid_argument is shown in a box
        // and the dialog stays open; any other exception is not caught here.
        m_status = RegistrerInnbetaling(m_data, m_fakturanr, Dato->date(), belop);
    } catch (const std::invalid_argument& e) {
        Meldinger::feil(this, windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    // Accepting only after the store succeeds is what makes exec() report Accepted to
    // RegistrerInnbetalingFor.
    accept();
}
