#pragma once

// The common fresh data folder and data module, with helpers for the register tests. Each
// test makes its own.

#include "common/datafikstur.h"

class Registerfixtur : public Datafikstur {
public:
    void kunde(int kontonr, const QString& navn)
    {
        Tabell& t = data.Adresser;
        t.append();
        t.setValue(QStringLiteral("Kontonr"), kontonr);
        t.setValue(QStringLiteral("Navn"), navn);
        t.post();
    }

    void ordre(int ordrenr, int kundenr, const QVariant& fakturanr = {})
    {
        Tabell& t = data.Ordre;
        t.append();
        t.setValue(QStringLiteral("Ordrenr"), ordrenr);
        t.setValue(QStringLiteral("Kundenr"), kundenr);
        t.setValue(QStringLiteral("Fakturanr"), fakturanr);
        t.post();
    }

    void linje(int ordrenr, int vareid)
    {
        Tabell& t = data.Ordrelinjer;
        t.append();
        t.setValue(QStringLiteral("Ordrenr"), ordrenr);
        t.setValue(QStringLiteral("Vareid"), vareid);
        t.post();
    }

    // `sql` gives its one value the name n.
    qint64 tall(const QString& sql)
    {
        Sporring q(data.db());
        q.setSql(sql);
        q.open();
        return q.asInt(QStringLiteral("n"));
    }
};
