#include "registers/varehentskjerm.h"

#include "core/beloptekst.h"
#include "platform/stil.h"
#include "registers/sokeliste.h"
#include "registers/vareregister.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TVareHentSkjerm::TVareHentSkjerm(TData& data, QWidget* forelder)
    : QDialog(forelder)
    , m_data(data)
{
    setObjectName(QStringLiteral("VareHentSkjerm"));
    setWindowTitle(QStringLiteral("Hente en vare"));
    Stil::settHvitBakgrunn(this);

    auto* sok = new QGroupBox(QStringLiteral("Søke etter vare"), this);
    keyword = new QLineEdit(sok);
    keyword->setObjectName(QStringLiteral("keyword"));
    keyword->setMaxLength(50);
    Button1 = new QPushButton(QStringLiteral("&Søk"), sok);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* sokLayout = new QVBoxLayout(sok);
    sokLayout->addWidget(new QLabel(QStringLiteral("Søkeord:"), sok));
    sokLayout->addWidget(keyword);
    sokLayout->addWidget(Button1, 0, Qt::AlignRight);

    auto* velg = new QGroupBox(QStringLiteral("Søke etter konto"), this);
    Button2 = new QPushButton(QStringLiteral("&OK"), velg);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setEnabled(false);
    Button3 = new QPushButton(QStringLiteral("&Avbryt"), velg);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto* velgLayout = new QVBoxLayout(velg);
    velgLayout->addWidget(Button2);
    velgLayout->addWidget(Button3);

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(sok);
    venstre->addWidget(velg);
    venstre->addStretch();

    Vareliste = Sokeliste::lagListe(this, "Vareliste",
                                    { { QStringLiteral("Varenr"), 100 },
                                      { QStringLiteral("Varenavn"), 240 },
                                      { QStringLiteral("Pris"), 70, true } });

    auto* hoved = new QHBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setFixedWidth(170);
    panel->setLayout(venstre);
    hoved->addWidget(panel);
    hoved->addWidget(Vareliste, 1);
    resize(640, 452);

    for (QPushButton* knapp : { Button1, Button2, Button3 })
        knapp->setAutoDefault(false);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &TVareHentSkjerm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TVareHentSkjerm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Vareliste, &QTreeWidget::itemSelectionChanged, this, &TVareHentSkjerm::valgEndret);
    connect(Vareliste, &QTreeWidget::itemDoubleClicked, this, &TVareHentSkjerm::Button2Click);
    keyword->installEventFilter(this);
    keyword->setFocus();
}

bool TVareHentSkjerm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt == keyword && hendelse->type() == QEvent::FocusIn) {
        Button2->setDefault(false);
        Button1->setDefault(true);
    }
    return QDialog::eventFilter(objekt, hendelse);
}

void TVareHentSkjerm::Button1Click()
{
    Vareliste->clear();
    const QVector<Varetreff> treff = SokVarer(m_data, keyword->text());
    for (const Varetreff& vare : treff) {
        auto* rad = new QTreeWidgetItem(Vareliste);
        rad->setText(0, vare.varenr);
        rad->setText(1, vare.varenavn);
        rad->setText(2, BelopTilTekst(vare.utpris, 2));
        rad->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (treff.isEmpty()) {
        keyword->setFocus();
        keyword->selectAll();
        return;
    }
    Vareliste->show();
    Vareliste->setCurrentItem(Vareliste->topLevelItem(0));
    Vareliste->setFocus();
}

void TVareHentSkjerm::Button2Click()
{
    if (harValg())
        accept();
}

void TVareHentSkjerm::valgEndret()
{
    const bool valgt = harValg();
    Button2->setEnabled(valgt);
    Button1->setDefault(!valgt);
    Button2->setDefault(valgt);
}

bool TVareHentSkjerm::harValg() const
{
    return !Vareliste->selectedItems().isEmpty();
}

QString TVareHentSkjerm::valgtVarenr() const
{
    return harValg() ? Vareliste->selectedItems().first()->text(0) : QString();
}
