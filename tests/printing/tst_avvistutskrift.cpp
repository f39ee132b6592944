#include "blankettmappe.h"

#include "common/testskriver.h"
#include "platform/meldinger.h"
#include "printing/skrivfaktura.h"
#include "printing/tfakturautskriftskjerm.h"

#include <QComboBox>
#include <QProcess>
#include <QtTest>

namespace {

const QString Ko = QStringLiteral("KornavikAvvis");

bool kjor(const QString& program, const QStringList& argumenter, QByteArray* ut = nullptr)
{
    QProcess p;
    p.start(program, argumenter);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return false;
    if (ut)
        *ut = p.readAllStandardOutput();
    return true;
}

// The jobs the queue has taken, done or not.
int jobberIKoen()
{
    QByteArray ut;
    kjor(QStringLiteral("lpstat"), { QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), Ko }, &ut);
    return static_cast<int>(ut.count('\n'));
}

} // namespace

// A range printed to a real CUPS queue that stops taking jobs half-way: the print system's
// refusal is not lost. The range stops, and the message names the invoices printed and those not.
class TestAvvistUtskrift : public QObject {
    Q_OBJECT

    std::unique_ptr<Blankettmappe> m_mappe;

private slots:
    void initTestCase()
    {
        QVERIFY2(TestskriverFinnes(), TestskriverMangler());
        // A queue of the test's own, like the test printer, so that refusing jobs there leaves
        // the other tests' queue alone.
        kjor(QStringLiteral("lpadmin"), { QStringLiteral("-x"), Ko });
        QVERIFY2(kjor(QStringLiteral("lpadmin"), { QStringLiteral("-p"), Ko, QStringLiteral("-E"), QStringLiteral("-v"),
                                                   QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                                   QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd") }),
                 "lpadmin kunne ikke opprette en skriverkø (trenger root)");
        // Held jobs stay in the queue, so that the test can count what it took.
        QVERIFY(kjor(QStringLiteral("cupsdisable"), { Ko }));
        QTRY_VERIFY_WITH_TIMEOUT(QPrinterInfo::availablePrinterNames().contains(Ko), 10000);
    }
    void cleanupTestCase()
    {
        kjor(QStringLiteral("cancel"), { QStringLiteral("-a"), Ko });
        kjor(QStringLiteral("lpadmin"), { QStringLiteral("-x"), Ko });
    }
    void init() { m_mappe = std::make_unique<Blankettmappe>(); }
    void cleanup() { m_mappe.reset(); }

    void avvistJobbStopperUtvalgetOgNavngisFakturaene()
    {
        const int for_ = jobberIKoen();
        int skrevet = 0;
        const SkrivFakturaFunksjon ekte = Fakturaskriver(m_mappe->data);
        // After two invoices the queue refuses what comes, as a full queue does.
        const SkrivFakturaFunksjon skriver = [&](QWidget* eier, int ordrenr, bool forhandsvis, const Utskriftsvalg& valg) {
            if (skrevet == 2)
                kjor(QStringLiteral("cupsreject"), { Ko });
            ++skrevet;
            return ekte(eier, ordrenr, forhandsvis, valg);
        };
        Meldinger::SkriptetSvar svar;
        svar.svar(Meldinger::Svar::Ok);
        TFakturaUtskriftSkjerm dialog(m_mappe->data, skriver);
        dialog.settNummerutvalg(1001, 1005);
        dialog.SkriverListe->setCurrentText(Ko);
        QCOMPARE(dialog.SkriverListe->currentText(), Ko);
        dialog.SkrivUtClick(false);
        kjor(QStringLiteral("cupsaccept"), { Ko });

        QCOMPARE(skrevet, 3);
        QCOMPARE(svar.meldinger().size(), 1);
        const QString tekst = svar.meldinger().first().tekst;
        QVERIFY2(tekst.startsWith(QStringLiteral("Utskriften stoppet ved faktura 1003: Skriveren KornavikAvvis tok ikke imot "
                                                 "utskriften (")),
                 qPrintable(tekst));
        QVERIFY2(tekst.endsWith(QStringLiteral("\nSkrevet ut: 1001 og 1002.\nIkke skrevet ut: 1003, 1004 og 1005.")),
                 qPrintable(tekst));
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(jobberIKoen() - for_, 2);
    }
};

QTEST_MAIN(TestAvvistUtskrift)
#include "tst_avvistutskrift.moc"
