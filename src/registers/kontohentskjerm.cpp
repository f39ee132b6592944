/*
 * Fills the shared search dialog with customers: the base class runs the dialog and calls
 * fyllListe on each search, which asks the customer register for hits and writes one row per hit;
 * the two accessors read the chosen row back by column.
 */
#include "registers/kontohentskjerm.h"

#include "registers/kunderegister.h"

#include <QTreeWidget>

TKontoHentSkjerm::TKontoHentSkjerm(TData& data, QWidget* forelder)
    : TSokeskjerm(forelder, QStringLiteral("Søke etter kunde"), "Kontoliste",
                  { { QStringLiteral("Kundenavn"), 200 },
                    { QStringLiteral("Kundenr."), 70 },
                    { QStringLiteral("Adresse"), 150 },
                    { QStringLiteral("Poststed"), 150 },
                    { QStringLiteral("Telefon"), 100 } })
    , Kontoliste(liste())
    , m_data(data)
{
    setObjectName(QStringLiteral("KontoHentSkjerm"));
    setWindowTitle(QStringLiteral("Hente en kunde"));
    resize(738, 420);
}

int TKontoHentSkjerm::fyllListe(QTreeWidget* liste, const QString& sokeord)
{
    const QVector<Kundetreff> treff = SokKunder(m_data, sokeord);
    for (const Kundetreff& kunde : treff) {
        auto* rad = new QTreeWidgetItem(liste);
        rad->setText(0, kunde.navn);
        // Column 1 holds the number as text, and valgtKontonr parses it back, so the order of
        // these columns must match the column list given in the constructor.
        rad->setText(1, QString::number(kunde.kontonr));
        rad->setText(2, kunde.adresse);
        rad->setText(3, kunde.poststed);
        rad->setText(4, kunde.telefon);
    }
    return static_cast<int>(treff.size());
}

QString TKontoHentSkjerm::valgtNavn() const
{
    return valgtTekst(0);
}

int TKontoHentSkjerm::valgtKontonr() const
{
    return valgtTekst(1).toInt();
}
