/*
 * Compares a test's text with a reference file under the source tree's tests folder, whose path is
 * fixed when the code is built. With KORNAVIK_NYE_REFERANSER=1 it writes the text as the new
 * reference and still fails. Otherwise it reports a missing file or the first line that differs.
 * feil must point to a string, since every failure writes into it.
 */
#include "common/referansefil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifndef KV_TESTMAPPE
#error "KV_TESTMAPPE must name the tests folder of the source tree"
#endif

bool stemmerMedReferanse(const QString& referanse, const QString& faktisk, QString* feil)
{
    const QString sti = QDir(QStringLiteral(KV_TESTMAPPE)).filePath(referanse);
    // Unset or non-numeric values read as 0, so only the value 1 rewrites.
    if (qEnvironmentVariableIntValue("KORNAVIK_NYE_REFERANSER") == 1) {
        QDir().mkpath(QFileInfo(sti).absolutePath());
        QFile ut(sti);
        if (ut.open(QIODevice::WriteOnly | QIODevice::Truncate))
            ut.write(faktisk.toUtf8());
        *feil = QStringLiteral("referansefilen %1 er skrevet på nytt: se over den og kjør uten "
                               "KORNAVIK_NYE_REFERANSER").arg(sti);
        // Fails even after writing, so a run cannot pass on a reference nobody has looked at.
        return false;
    }
    QFile fil(sti);
    if (!fil.open(QIODevice::ReadOnly)) {
        *feil = QStringLiteral("referansefilen %1 mangler (KORNAVIK_NYE_REFERANSER=1 skriver den)").arg(sti);
        return false;
    }
    const QString forventet = QString::fromUtf8(fil.readAll());
    if (forventet == faktisk)
        return true;
    const QStringList a = forventet.split(QLatin1Char('\n'));
    const QStringList b = faktisk.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString fa = i < a.size() ? a[i] : QStringLiteral("<slutt>");
        const QString fb = i < b.size() ? b[i] : QStringLiteral("<slutt>");
        if (fa != fb) {
            *feil = QStringLiteral("%1, linje %2:\n  forventet: %3\n  faktisk:   %4").arg(sti).arg(i + 1).arg(fa, fb);
            return false;
        }
    }
    *feil = sti + QStringLiteral(": ulik");
    return false;
}
