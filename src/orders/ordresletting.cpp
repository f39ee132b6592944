/*
 * Deletes orders while refusing invoices and credit notes. sjekk classifies the stored row by its
 * invoice number. SlettOrdreRad repeats that check inside one transaction, then deletes the lines
 * before the header, and each DELETE carries the same order-only condition. SlettOrdre checks
 * first, so that no one is asked to confirm deleting an invoice. It then asks for confirmation,
 * deletes through SlettOrdreRad and turns the result into a message and a bool.
 */
#include "orders/ordresletting.h"

#include "core/tdata.h"
#include "platform/meldinger.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"

namespace {

// Only an order may go: its invoice number is NULL or below 1.
const char ErOrdre[] = "(fakturanr IS NULL OR fakturanr < 1)";

// A row found with fakturanr above 0 is an invoice or credit note; any other row found may be
// deleted and reports Slettet.
SlettStatus sjekk(TData& data, int ordrenr)
{
    Tabell& ordre = data.Ordre;
    if (!ordre.locate(ordrenr))
        return SlettStatus::FinnesIkke;
    return ordre.asInt(QStringLiteral("fakturanr")) > 0 ? SlettStatus::ErFaktura : SlettStatus::Slettet;
}

void visFaktura(QWidget* forelder)
{
    Meldinger::advarsel(forelder, QStringLiteral("Feil"),
                        QStringLiteral("Fakturaer og kreditnotaer kan ikke slettes. Bare ordrer kan slettes."));
}

} // namespace

SlettStatus SlettOrdreRad(TData& data, int ordrenr)
{
    // The transaction is opened before the check, so the check and both deletes see the same
    // state; commit is reached only after both DELETE statements.
    Transaksjon transaksjon(data.db());
    const SlettStatus status = sjekk(data, ordrenr);
    if (status != SlettStatus::Slettet)
        return status;

    Sporring q(data.db());
    // The lines go first, and only while their header row still meets ErOrdre.
    q.setSql(QStringLiteral("Delete from ordrelinjer where ordrenr=:ordrenr and exists "
                            "(select 1 from ordre where ordre.ordrenr=:ordrenr and %1)")
                 .arg(QLatin1String(ErOrdre)));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.exec();
    q.close();
    q.setSql(QStringLiteral("Delete from ordre where ordrenr=:ordrenr and %1").arg(QLatin1String(ErOrdre)));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.exec();

    transaksjon.commit();
    return SlettStatus::Slettet;
}

bool SlettOrdre(QWidget* forelder, TData& data, int ordrenr)
{
    try {
        // The row is checked before the question, and SlettOrdreRad checks it again, because the
        // row can change while the question is open.
        switch (sjekk(data, ordrenr)) {
        case SlettStatus::FinnesIkke:
            return false;
        case SlettStatus::ErFaktura:
            visFaktura(forelder);
            return false;
        case SlettStatus::Slettet:
            break;
        }
        if (!Meldinger::sporJaNei(forelder, QStringLiteral("Slette ordre"),
                                  QStringLiteral("Er du sikker på at du vil slette denne ordren?")))
            return false;
        switch (SlettOrdreRad(data, ordrenr)) {
        case SlettStatus::Slettet:
            return true;
        case SlettStatus::ErFaktura:
            visFaktura(forelder);
            return false;
        case SlettStatus::FinnesIkke:
            return false;
        }
    } catch (const std::exception& e) {
        Meldinger::visUnntak(forelder, e);
    }
    return false;
}
