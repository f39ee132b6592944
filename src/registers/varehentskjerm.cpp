/*
 * Search dialog for products. TSokeskjerm calls fyllListe with the search text, which lists
 * SokVarer's matches in three columns. valgtVarenr then reads column 0 of the chosen row.
 */
#include "registers/varehentskjerm.h"

#include "platform/beloptekst.h"
#include "registers/vareregister.h"

#include <QTreeWidget>

TVareHentSkjerm::TVareHentSkjerm(TData& data, QWidget* forelder)
    : TSokeskjerm(forelder, QStringLiteral("Søke etter vare"), "Vareliste",
                  { { QStringLiteral("Varenr"), 100 },
                    { QStringLiteral("Varenavn"), 240 },
                    { QStringLiteral("Pris"), 70, true } })
    , Vareliste(liste())
    , m_data(data)
{
    setObjectName(QStringLiteral("VareHentSkjerm"));
    setWindowTitle(QStringLiteral("Hente en vare"));
    resize(640, 452);
}

int TVareHentSkjerm::fyllListe(QTreeWidget* liste, const QString& sokeord)
{
    const QVector<Varetreff> treff = SokVarer(m_data, sokeord);
    for (const Varetreff& vare : treff) {
        auto* rad = new QTreeWidgetItem(liste);
        rad->setText(0, vare.varenr);
        rad->setText(1, vare.varenavn);
        // The price column has two decimals and is right-aligned so the amounts line up.
        rad->setText(2, BelopTilTekst(vare.utpris, 2));
        rad->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Gives back the number of rows added; QVector's size is qsizetype, hence the cast.
    return static_cast<int>(treff.size());
}

QString TVareHentSkjerm::valgtVarenr() const
{
    return valgtTekst(0);
}
