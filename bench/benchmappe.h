#pragma once

// A lagdata folder opened as start-up leaves it, for the benchmarks that measure what the
// program does on it afterwards: upgraded, with the program's indexes, the settings read and
// the tables open.

#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

inline void apneSomVedOppstart(TData& data, const QString& mappe)
{
    data.SetTablePaths(mappe);
    data.tilstand().Datakatalog = mappe;
    OppgraderTabeller(data);
    LagIndekser(data);
    LesOppsett(data);
    data.OpenTables();
}

// The folder named on the command line, or else a new one that lagdata (beside the benchmark)
// builds with `n` customers under `tmp`. Ends in "/"; empty when lagdata failed.
inline QString benchmappe(const QStringList& argumenter, const QTemporaryDir& tmp, const QString& n = {})
{
    QString mappe;
    if (argumenter.size() > 1) {
        mappe = QDir(argumenter[1]).absolutePath();
    } else {
        mappe = tmp.path() + QStringLiteral("/data");
        std::printf("Lager datamappe i %s ...\n", qPrintable(mappe));
        QProcess lagdata;
        lagdata.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList lagdataArgumenter { mappe };
        if (!n.isEmpty())
            lagdataArgumenter << n;
        lagdata.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lagdata"), lagdataArgumenter);
        if (!lagdata.waitForFinished(-1) || lagdata.exitCode() != 0) {
            std::fprintf(stderr, "lagdata feilet\n");
            return {};
        }
    }
    return mappe.endsWith(QLatin1Char('/')) ? mappe : mappe + QLatin1Char('/');
}
