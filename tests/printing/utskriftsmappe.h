#pragma once

// Header-only, since only the printing tests use it.
// A fresh data folder with the tables made and the program-wide data folder pointed at it,
// plus a way to put documents in the order table.

#include "core/datotekst.h"
#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/sporring.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

struct Utskriftsmappe {
    QTemporaryDir katalog;
    TData data;
    QString mappe;

    Utskriftsmappe()
        : mappe(katalog.path() + QLatin1Char('/'))
    {
        OpprettTabeller(mappe);
        data.SetTablePaths(mappe);
        data.OpenTables();
        Datakatalog = mappe;
    }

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

    QString fil(const QString& navn) const { return mappe + navn; }

    QByteArray les(const QString& navn) const
    {
        QFile f(fil(navn));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void skriv(const QString& navn, const QByteArray& innhold) const
    {
        QFile f(fil(navn));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(innhold);
    }
};
