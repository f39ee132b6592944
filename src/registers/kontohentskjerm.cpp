#include "registers/kontohentskjerm.h"

#include "platform/stil.h"
#include "registers/kunderegister.h"
#include "registers/sokeliste.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TKontoHentSkjerm::TKontoHentSkjerm(TData& data, QWidget* forelder)
    : QDialog(forelder)
    , m_data(data)
{
    setObjectName(QStringLiteral("KontoHentSkjerm"));
    setWindowTitle(QStringLiteral("Hente en kunde"));
    Stil::settHvitBakgrunn(this);

    auto* sok = new QGroupBox(QStringLiteral("Søke etter kunde"), this);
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

    Kontoliste = Sokeliste::lagListe(this, "Kontoliste",
                                     { { QStringLiteral("Kundenavn"), 200 },
                                       { QStringLiteral("Kundenr."), 70 },
                                       { QStringLiteral("Adresse"), 150 },
                                       { QStringLiteral("Poststed"), 150 },
                                       { QStringLiteral("Telefon"), 100 } });

    auto* hoved = new QHBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setFixedWidth(170);
    panel->setLayout(venstre);
    hoved->addWidget(panel);
    hoved->addWidget(Kontoliste, 1);
    resize(738, 420);

    for (QPushButton* knapp : { Button1, Button2, Button3 })
        knapp->setAutoDefault(false);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &TKontoHentSkjerm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TKontoHentSkjerm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Kontoliste, &QTreeWidget::itemSelectionChanged, this, &TKontoHentSkjerm::valgEndret);
    connect(Kontoliste, &QTreeWidget::itemDoubleClicked, this, &TKontoHentSkjerm::Button2Click);
    keyword->installEventFilter(this);
    keyword->setFocus();
}

bool TKontoHentSkjerm::eventFilter(QObject* objekt, QEvent* hendelse)
{
    if (objekt == keyword && hendelse->type() == QEvent::FocusIn) {
        Button2->setDefault(false);
        Button1->setDefault(true);
    }
    return QDialog::eventFilter(objekt, hendelse);
}

void TKontoHentSkjerm::Button1Click()
{
    Kontoliste->clear();
    const QVector<Kundetreff> treff = SokKunder(m_data, keyword->text());
    for (const Kundetreff& kunde : treff) {
        auto* rad = new QTreeWidgetItem(Kontoliste);
        rad->setText(0, kunde.navn);
        rad->setText(1, QString::number(kunde.kontonr));
        rad->setText(2, kunde.adresse);
        rad->setText(3, kunde.poststed);
        rad->setText(4, kunde.telefon);
    }
    if (treff.isEmpty()) {
        keyword->setFocus();
        keyword->selectAll();
        return;
    }
    Kontoliste->show();
    Kontoliste->setCurrentItem(Kontoliste->topLevelItem(0));
    Kontoliste->setFocus();
}

void TKontoHentSkjerm::Button2Click()
{
    if (harValg())
        accept();
}

void TKontoHentSkjerm::valgEndret()
{
    const bool valgt = harValg();
    Button2->setEnabled(valgt);
    Button1->setDefault(!valgt);
    Button2->setDefault(valgt);
}

bool TKontoHentSkjerm::harValg() const
{
    return !Kontoliste->selectedItems().isEmpty();
}

QString TKontoHentSkjerm::valgtNavn() const
{
    return harValg() ? Kontoliste->selectedItems().first()->text(0) : QString();
}

int TKontoHentSkjerm::valgtKontonr() const
{
    return harValg() ? Kontoliste->selectedItems().first()->text(1).toInt() : 0;
}
