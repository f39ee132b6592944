#pragma once

// The common fresh data folder and data module for one test, with a way to compare the
// tables' rows.

#include "common/datafikstur.h"

struct Datamappe : Datafikstur {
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
