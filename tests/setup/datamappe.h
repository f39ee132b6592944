#pragma once

// A fresh data folder for one test: tables created and seeded, the data module pointed at it and
// opened, the program-wide folder and caches set as start-up sets them.

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"

#include <QFile>
#include <QTemporaryDir>

struct Datamappe {
    QTemporaryDir katalog;
    TData data;
    QString mappe;

    Datamappe()
        : mappe(katalog.path() + QLatin1Char('/'))
    {
        OpprettTabeller(mappe);
        data.SetTablePaths(mappe);
        LeggInnMvakoder(data);
        data.OpenTables();
        Datakatalog = mappe;
        Rklientdata = {};
        LesOppsett(data);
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

    // Every row of a table as text, in key order, for comparing states.
    QStringList rader(const QString& tabell, const QString& rekkefolge)
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("select * from ") + tabell + QStringLiteral(" order by ") + rekkefolge);
        q.open();
        QStringList ut;
        const QStringList felt = q.fieldNames();
        for (; !q.eof(); q.next()) {
            QStringList verdier;
            for (const QString& f : felt)
                verdier << (q.isNull(f) ? QStringLiteral("NULL") : q.value(f).toString());
            ut << verdier.join(QLatin1Char('|'));
        }
        return ut;
    }
};
