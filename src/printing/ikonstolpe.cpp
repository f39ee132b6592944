/*
 * Builds the fixed-width gradient strip with its icon at the top. The stretch under the label
 * pushes the icon up and fills the rest of the height.
 */
#include "printing/ikonstolpe.h"

#include "platform/stil.h"

#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int Bredde = 52;

} // namespace

Ikonstolpe::Ikonstolpe(const QString& ikon, QWidget* forelder)
    : GradientPanel(forelder)
{
    setObjectName(QStringLiteral("Ikonstolpe"));
    setFarger(Stil::SidestolpeFra, Stil::SidestolpeTil);
    setFixedWidth(Bredde);

    auto* bilde = new QLabel(this);
    bilde->setPixmap(Stil::ikon(ikon).pixmap(Stil::IkonStorrelse));
    bilde->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    // 10 px above and below, none at the sides.
    layout->setContentsMargins(0, 10, 0, 10);
    layout->addWidget(bilde);
    layout->addStretch();
}
