/*
 * Builds the KID settings page: a checkbox for using KID at all, the choice of contents, the
 * number of digits, the check-digit method, and a label showing what LagKid gives for a fixed
 * example customer and invoice. Every control's change signal calls oppdater, which enables the
 * three choices only while the checkbox is ticked and rewrites the example text. settKid and kid
 * translate between KidOppsett and the combo boxes, where index 1 is always the second item added.
 */
#include "setup/kidside.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// What the example shows: a customer and an invoice number of ordinary length.
constexpr qint64 Eksempelkunde = 10012;
// These fixed numbers feed only the example label, never a real invoice.
constexpr qint64 Eksempelfaktura = 1001;

} // namespace

TKidside::TKidside(QWidget* forelder)
    : QWidget(forelder)
    , BrukKid(new QCheckBox(QStringLiteral("&Bruk KID på fakturaene"), this))
    , Innhold(new QComboBox(this))
    , Lengde(new QSpinBox(this))
    , Kontroll(new QComboBox(this))
    , Eksempel(new QLabel(this))
{
    BrukKid->setObjectName(QStringLiteral("BrukKid"));
    Innhold->setObjectName(QStringLiteral("KidInnhold"));
    Lengde->setObjectName(QStringLiteral("KidLengde"));
    Kontroll->setObjectName(QStringLiteral("KidKontroll"));
    Eksempel->setObjectName(QStringLiteral("KidEksempel"));
    Innhold->addItems({ QStringLiteral("Fakturanummer"), QStringLiteral("Kundenummer og fakturanummer") });
    // The spin box cannot leave the range set by the KID constants, so kid() always returns a
    // length in that range.
    Lengde->setRange(KidMinsteLengde, KidStorsteLengde);
    Lengde->setSuffix(QStringLiteral(" siffer"));
    Kontroll->addItems({ QStringLiteral("MOD10"), QStringLiteral("MOD11") });

    auto* forklaring = new QLabel(
        QStringLiteral("KID krever en avtale om OCR-giro med banken. Antall siffer regnes med kontrollsifferet. "
                       "Med kundenummer har fakturanummeret alltid 7 siffer. MOD10 gir alltid et kontrollsiffer; "
                       "med MOD11 får en faktura der kontrollsifferet ville bli 10, ingen KID. "
                       "Endringer gjelder fakturaer som skrives ut etterpå."),
        this);
    forklaring->setWordWrap(true);

    auto* skjema = new QFormLayout;
    auto* innhold = new QLabel(QStringLiteral("&Innhold:"), this);
    innhold->setBuddy(Innhold);
    auto* lengde = new QLabel(QStringLiteral("&Lengde:"), this);
    lengde->setBuddy(Lengde);
    auto* kontroll = new QLabel(QStringLiteral("&Kontrollsiffer:"), this);
    kontroll->setBuddy(Kontroll);
    skjema->addRow(innhold, Innhold);
    skjema->addRow(lengde, Lengde);
    skjema->addRow(kontroll, Kontroll);
    skjema->addRow(QStringLiteral("Eksempel:"), Eksempel);

    auto* oppsett = new QVBoxLayout(this);
    oppsett->addWidget(BrukKid);
    oppsett->addLayout(skjema);
    oppsett->addWidget(forklaring);
    oppsett->addStretch();

    // All four controls lead to the same refresh, so the example always reflects the current
    // combination of choices.
    connect(BrukKid, &QCheckBox::toggled, this, [this] { oppdater(); });
    connect(Innhold, &QComboBox::currentIndexChanged, this, [this] { oppdater(); });
    connect(Lengde, &QSpinBox::valueChanged, this, [this] { oppdater(); });
    connect(Kontroll, &QComboBox::currentIndexChanged, this, [this] { oppdater(); });
    // Fills the controls and the example from a default KidOppsett, so the page is consistent even
    // if settKid is never called.
    settKid(KidOppsett());
}

void TKidside::settKid(const KidOppsett& oppsett)
{
    BrukKid->setChecked(oppsett.bruk);
    // The index mapping must match the order given to addItems above; any contents other than
    // customer-plus-invoice select index 0.
    Innhold->setCurrentIndex(oppsett.innhold == KidInnhold::KundenrOgFakturanr ? 1 : 0);
    Lengde->setValue(oppsett.lengde);
    Kontroll->setCurrentIndex(oppsett.kontroll == KidKontroll::Mod11 ? 1 : 0);
    // Called directly because Qt emits the change signals only when a value actually changes;
    // setting the values the page already shows would otherwise leave a stale example.
    oppdater();
}

KidOppsett TKidside::kid() const
{
    KidOppsett o;
    o.bruk = BrukKid->isChecked();
    o.innhold = Innhold->currentIndex() == 1 ? KidInnhold::KundenrOgFakturanr : KidInnhold::Fakturanr;
    o.lengde = Lengde->value();
    o.kontroll = Kontroll->currentIndex() == 1 ? KidKontroll::Mod11 : KidKontroll::Mod10;
    return o;
}

void TKidside::oppdater()
{
    const bool bruk = BrukKid->isChecked();
    // The three choices are greyed out, not cleared, so turning KID back on restores them.
    for (QWidget* w : std::initializer_list<QWidget*> { Innhold, Lengde, Kontroll })
        w->setEnabled(bruk);
    if (!bruk) {
        Eksempel->setText(QStringLiteral("Fakturaene skrives uten KID."));
        return;
    }
    KidOppsett o = kid();
    // The example is computed from the same KidOppsett that kid() would hand back, so it shows
    // exactly what will be stored.
    const KidResultat r = LagKid(o, Eksempelkunde, Eksempelfaktura);
    const QString hvem = o.innhold == KidInnhold::KundenrOgFakturanr
        ? QStringLiteral("Kunde %1, faktura %2").arg(Eksempelkunde).arg(Eksempelfaktura)
        : QStringLiteral("Faktura %1").arg(Eksempelfaktura);
    // Any shortcoming other than none or a MOD11 check digit of 10 is reported as too few digits.
    if (r.mangel == KidMangel::Ingen)
        Eksempel->setText(QStringLiteral("%1 får KID %2").arg(hvem, r.kid));
    else if (r.mangel == KidMangel::Mod11Gir10)
        Eksempel->setText(QStringLiteral("%1 får ingen KID: kontrollsifferet ville bli 10.").arg(hvem));
    else
        Eksempel->setText(QStringLiteral("%1 får ingen KID: for få siffer.").arg(hvem));
}
