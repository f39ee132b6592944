/*
 * Builds the about dialog: a fixed-size window on a white background that stacks the picture, a
 * bold version line, the notice, a link and an OK button. The link shows only the host of
 * nettsted(), and clicking it opens the full address through Hjelp. OK accepts the dialog.
 */
#include "mainwindow/tomskjerm.h"

#include "core/versjon.h"
#include "platform/hjelp.h"
#include "platform/kommando.h"
#include "platform/lenkeetikett.h"
#include "platform/stil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TomSkjerm::TomSkjerm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Om..."));
    Stil::settHvitBakgrunn(this);

    auto* bilde = new QLabel(this);
    bilde->setPixmap(QPixmap(QStringLiteral(":/icons/om-kornavik.png")));
    bilde->setFixedSize(300, 78);
    bilde->setAlignment(Qt::AlignCenter);

    m_versjon = new QLabel(QStringLiteral("Versjon ") + QLatin1String(Versjon::Nummer), this);
    QFont fet = m_versjon->font();
    fet.setBold(true);
    m_versjon->setFont(fet);

    auto* merknad = new QLabel(QStringLiteral("Kornavik er laget av Hovan Software. Alle rettigheter forbeholdt."), this);
    merknad->setWordWrap(true);

    m_lenke = new Lenkeetikett(nettsted().host(), this);
    connect(m_lenke, &Lenkeetikett::klikket, this, Kommando(this, &TomSkjerm::LenkeClick));

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    // Made the default button, so Enter closes the box.
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(88);
    connect(m_ok, &QPushButton::clicked, this, Kommando(this, &QDialog::accept));

    auto* knapperad = new QHBoxLayout;
    knapperad->addStretch();
    knapperad->addWidget(m_ok);

    auto* oppsett = new QVBoxLayout(this);
    oppsett->setContentsMargins(14, 10, 14, 10);
    oppsett->setSpacing(4);
    oppsett->addWidget(bilde, 0, Qt::AlignHCenter);
    oppsett->addWidget(m_versjon);
    oppsett->addWidget(merknad);
    oppsett->addWidget(m_lenke, 0, Qt::AlignLeft);
    oppsett->addStretch();
    oppsett->addLayout(knapperad);

    // The size is fixed only after all widgets are laid out. It is at least 378 by 205, and larger
    // only when the layout asks for more, for instance when a longer version text widens it.
    setFixedSize(qMax(378, oppsett->sizeHint().width()), qMax(205, oppsett->sizeHint().height()));
}

QUrl TomSkjerm::nettsted()
{
    return QUrl(QStringLiteral("https://www.hovan.no"));
}

void TomSkjerm::LenkeClick()
{
    Hjelp::apneNettsted(nettsted());
}
