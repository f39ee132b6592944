#pragma once

// A fresh data folder with every table, the three VAT codes and the caches loaded, for the
// register tests. Each test makes its own.

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"

#include <QTemporaryDir>
#include <memory>

class Registerfixtur {
public:
    Registerfixtur()
        : mappe(m_dir.path() + QLatin1Char('/'))
    {
        OpprettTabeller(mappe);
        data = std::make_unique<TData>();
        data->SetTablePaths(mappe);
        LeggInnMvakoder(*data);
        OppgraderTabeller(*data);
        data->OpenTables();
        HentMvakoder(*data);
        Datakatalog = mappe;
    }

    void kunde(int kontonr, const QString& navn)
    {
        Tabell& t = data->Adresser;
        t.append();
        t.setValue(QStringLiteral("Kontonr"), kontonr);
        t.setValue(QStringLiteral("Navn"), navn);
        t.post();
    }

    void ordre(int ordrenr, int kundenr, const QVariant& fakturanr = {})
    {
        Tabell& t = data->Ordre;
        t.append();
        t.setValue(QStringLiteral("Ordrenr"), ordrenr);
        t.setValue(QStringLiteral("Kundenr"), kundenr);
        t.setValue(QStringLiteral("Fakturanr"), fakturanr);
        t.post();
    }

    void linje(int ordrenr, int vareid)
    {
        Tabell& t = data->Ordrelinjer;
        t.append();
        t.setValue(QStringLiteral("Ordrenr"), ordrenr);
        t.setValue(QStringLiteral("Vareid"), vareid);
        t.post();
    }

    // `sql` gives its one value the name n.
    qint64 tall(const QString& sql)
    {
        Sporring q(data->db());
        q.setSql(sql);
        q.open();
        return q.asInt(QStringLiteral("n"));
    }

private:
    QTemporaryDir m_dir;

public:
    const QString mappe;
    std::unique_ptr<TData> data;
};
