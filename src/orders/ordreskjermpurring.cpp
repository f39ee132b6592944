// The editor's invoice mode: the record of reminders sent for the invoice shown.
#include "core/purring.h"
#include "orders/ordreskjerm.h"

#include <QLabel>

void TOrdreskjerm::visPurringer()
{
    const int fakturanr = m_dokument.hode().fakturanr;
    const QStringList linjer
        = m_fakturamodus && fakturanr > 0 ? PurringerSomTekst(LesPurringer(m_data, fakturanr)) : QStringList();
    Purringer->setVisible(!linjer.isEmpty());
    // The fee and interest were claimed on the reminder; the invoice keeps its own sum.
    Purringer->setText(linjer.isEmpty() ? QString()
                                        : QStringLiteral("Purret: %1.").arg(linjer.join(QStringLiteral("; "))));
}
