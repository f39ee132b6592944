#pragma once

// Header-only, since only the printing tests use it.
// The common fresh data folder and data module, plus a way to put documents in the order table.

#include "common/datafikstur.h"
#include "core/datotekst.h"

#include <QDate>
#include <QVariant>

struct Utskriftsmappe : Datafikstur {
    // A document: an order when `fakturanr` is null or below 1.
    void leggInn(int ordrenr, const QVariant& fakturanr, const QDate& fakturadato = {},
                 bool kreditnota = false)
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("insert into ordre (ordrenr, kundenr, kundenavn, fakturanr, fakturadato, kreditnota) "
                                "values (:ordrenr, 10000, 'Kunde', :fakturanr, :fakturadato, :kreditnota)"));
        q.bind(QStringLiteral(":ordrenr"), ordrenr);
        q.bind(QStringLiteral(":fakturanr"), fakturanr);
        q.bind(QStringLiteral(":fakturadato"), fakturadato.isValid() ? QVariant(DatoTilSql(fakturadato)) : QVariant());
        q.bind(QStringLiteral(":kreditnota"), kreditnota ? QVariant(1) : QVariant());
        q.exec();
    }
};
