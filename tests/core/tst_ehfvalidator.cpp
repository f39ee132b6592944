/*
 * Runs every case in the EHF table through the external validator script named by
 * KV_EHF_VALIDATOR, in a single process. initTestCase first requires that each case passes
 * EhfMangler. It then writes each case's XML to a temporary directory and keeps the merged output
 * and exit code. The data-driven slot picks out the lines for one file and requires a PASS with no
 * fatal, XSD or XML findings. main skips with code 77, or fails if EhfValidatorenKreves says so,
 * when the script file is absent.
 */
#include "common/ehftilfeller.h"
#include "common/ehfvalidatorkrav.h"

#include "core/ehfdokument.h"
#include "core/ehfxml.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

using namespace Ehftest;

namespace {

// CTest counts a test that ends with this code as skipped (SKIP_RETURN_CODE).
constexpr int HoppetOver = 77;

} // namespace

// Every case of the EHF table written and checked by the official rules (PEPPOL BIS Billing
// 3.0) in one call of the offline validator.
class TestEhfValidator : public QObject {
    Q_OBJECT

    QTemporaryDir m_mappe;
    // Shared by all later slots, so they rely on initTestCase having completed the run.
    QString m_utdata;
    // Stays -1 if initTestCase fails before the process finishes, which makes
    // validatorenAvsluttesMedNull fail too.
    int m_status = -1;

private slots:
    void initTestCase()
    {
        const QString validator = QStringLiteral(KV_EHF_VALIDATOR);
        QStringList filer;
        for (const EhfTilfelle& t : tilfeller()) {
            // A case the program itself would refuse is reported with its name and every defect
            // before anything is written.
            QVERIFY2(EhfMangler(t.dokument, t.firma, t.tillegg).isEmpty(), qPrintable(t.navn + QLatin1Char(' ') + EhfMangler(t.dokument, t.firma, t.tillegg).join(QLatin1Char(' '))));
            const QString fil = m_mappe.filePath(t.navn + QStringLiteral(".xml"));
            QVERIFY(SkrivEhfFil(fil, EhfXml(LagEhfDokument(t.dokument, t.firma, t.tillegg))));
            filer << fil;
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // All file paths go to one bash call, so the validator starts once for the whole table.
        p.start(QStringLiteral("bash"), QStringList { validator } + filer);
        QVERIFY(p.waitForStarted());
        // 600000 ms is ten minutes for the whole batch.
        QVERIFY(p.waitForFinished(600000));
        m_utdata = QString::fromUtf8(p.readAll());
        m_status = p.exitCode();
    }

    void validatorenGodtarHvertTilfelle_data()
    {
        QTest::addColumn<QString>("navn");
        for (const EhfTilfelle& t : tilfeller())
            QTest::newRow(qPrintable(t.navn)) << t.navn;
    }
    void validatorenGodtarHvertTilfelle()
    {
        QFETCH(QString, navn);
        const QString fil = m_mappe.filePath(navn + QStringLiteral(".xml"));
        QStringList funn;
        // A finding line starts with the file path and a tab, and a summary line starts with "# "
        // and the path and a colon.
        for (const QString& linje : m_utdata.split(QLatin1Char('\n')))
            if (linje.startsWith(fil + QLatin1Char('\t')) || linje.startsWith(QStringLiteral("# ") + fil + QLatin1Char(':')))
                funn << linje;
        QVERIFY2(!funn.isEmpty(), qPrintable(m_utdata));
        for (const QString& linje : funn)
            QVERIFY2(!linje.contains(QStringLiteral("\tfatal\t")) && !linje.contains(QStringLiteral("\tXSD\t"))
                         && !linje.contains(QStringLiteral("\tXML\t")),
                     qPrintable(linje));
        // The file's last matching line must be its summary.
        QVERIFY2(funn.last().contains(QStringLiteral(": PASS (0 fatal")), qPrintable(funn.last()));
        QVERIFY2(funn.last().contains(QStringLiteral("XSD: ok")), qPrintable(funn.last()));
    }
    void validatorenAvsluttesMedNull() { QVERIFY2(m_status == 0, qPrintable(m_utdata)); }
};

int main(int argc, char* argv[])
{
    const QString validator = QStringLiteral(KV_EHF_VALIDATOR);
    // Checked before QCoreApplication exists, so a missing script never starts the test framework.
    if (!QFile::exists(validator)) {
        if (EhfValidatorenKreves()) {
            std::fprintf(stderr, "EHF-validatoren finnes ikke: %s ; testen krever den og feiler\n", qPrintable(validator));
            return EXIT_FAILURE;
        }
        std::printf("EHF-validatoren finnes ikke: %s ; testen hoppes over\n", qPrintable(validator));
        return HoppetOver;
    }
    QCoreApplication app(argc, argv);
    TestEhfValidator test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ehfvalidator.moc"
