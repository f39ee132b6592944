#pragma once

// Header-only: the platform tests link no data module.
// A fresh data folder and a fresh data module with a state of its own, for one test; every test
// makes its own, so none sees what another left behind. The folder is made as the start-up
// procedure makes it on a first run (every table, the VAT codes seeded, the columns upgraded,
// the indexes), and the data module's state (data folder, company record, caches) is read from
// it.
//
// Two kinds of folder: a temporary folder of its own, opened as start-up leaves it; or, for
// tests that run the start-up procedure themselves, "data/" under a temporary working
// directory, left closed so that the start-up finds an existing installation and opens it. The
// working directory is restored when the fixture goes.

#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/sporring.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class Datafikstur {
public:
    enum class Plassering { EgenMappe, Arbeidskatalog };

    explicit Datafikstur(Plassering plassering = Plassering::EgenMappe)
        : m_forrige(QDir::currentPath())
        , m_plassering(plassering)
        , mappe(plassering == Plassering::Arbeidskatalog ? katalog.path() + QStringLiteral("/data/")
                                                          : katalog.path() + QLatin1Char('/'))
    {
        if (m_plassering == Plassering::Arbeidskatalog) {
            QDir::setCurrent(katalog.path());
            QDir().mkpath(mappe);
        }
        OpprettTabeller(mappe);
        data.SetTablePaths(mappe);
        LeggInnMvakoder(data);
        OppgraderTabeller(data);
        LagIndekser(data);
        apne();
    }
    ~Datafikstur()
    {
        data.CloseTables();
        if (m_plassering == Plassering::Arbeidskatalog)
            QDir::setCurrent(m_forrige);
    }
    Datafikstur(const Datafikstur&) = delete;
    Datafikstur& operator=(const Datafikstur&) = delete;

    // As a restart of the program: the connection and the tables closed, the state forgotten,
    // then the same folder opened and read again.
    void startPaNytt()
    {
        data.CloseTables();
        data.tilstand() = Tilstand{};
        data.SetTablePaths(mappe);
        apne();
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

private:
    void apne()
    {
        data.tilstand().Datakatalog = mappe;
        LesOppsett(data);
        if (m_plassering == Plassering::Arbeidskatalog)
            data.CloseTables();
        else
            data.OpenTables();
    }

    QString m_forrige;
    Plassering m_plassering;

public:
    QTemporaryDir katalog;
    // Ends in "/".
    const QString mappe;
    TData data;
};
