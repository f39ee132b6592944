/*
 * Tests the --ehf option for electronic invoices in two ways: TolkKommandolinje is checked
 * directly on argument lists, and the built program is run as a child process on a fixture data
 * folder that init makes fresh for each test. kjor starts that process with a private HOME and no
 * display variables, waits for it, and returns its exit code and standard error. les reads
 * whatever the process wrote in the working directory. On success the run tests check the XML
 * content; on failure they check for exit status 1, a single prefixed error line and no output
 * file.
 */
#include "fikstur.h"

#include "core/ehfdata.h"
#include "core/ordrelagring.h"
#include "mainwindow/kommandolinje.h"
#include "platform/transaksjon.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifndef KV_PROGRAM
#error "KV_PROGRAM must name the program's executable"
#endif

using Oppgave = Kommandolinje::Oppgave;

// "--ehf FIL.xml --faktura NR": read as the other options are, and the program run as a script
// runs it, writing the electronic invoice whole or nothing, with the exit status of --pdf.
class TestEhfKommandolinje : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    // Private home directory given to every child run, so anything the program reads or writes
    // under HOME stays inside it; init fails the test if it could not be made.
    QTemporaryDir m_hjem;

    // Outcome of one child run: status is -1 unless the process exited normally, and feil holds
    // all of standard error decoded as UTF-8.
    struct Resultat {
        int status = -1;
        QString feil;
    };

    // Runs the program with the given arguments in the test's working directory, with the display
    // variables removed. A process still running after 60 seconds is killed and waited for. Since
    // it then did not exit normally, the status comes back as -1 rather than a misleading exit
    // code.
    Resultat kjor(const QStringList& argumenter) const
    {
        QProcess p;
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        for (const char* navn : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            miljo.remove(QString::fromLatin1(navn));
        miljo.insert(QStringLiteral("HOME"), m_hjem.path());
        p.setProcessEnvironment(miljo);
        p.setWorkingDirectory(QDir::currentPath());
        p.start(QStringLiteral(KV_PROGRAM), argumenter);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

    // Reads a file relative to the working directory and gives an empty array when the file cannot
    // be opened, so a file that was never written makes the content checks fail.
    QByteArray les(const QString& fil) const
    {
        QFile f(QDir::current().filePath(fil));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Each test gets a new fixture folder: a company settings file, one customer, order 6 as
    // invoice 1001 with one line, and order 7 as invoice 1002, whose negative line makes it the
    // credit note with no recorded credited invoice that the "eldre kreditnota" row relies on.
    void init()
    {
        QVERIFY(m_hjem.isValid());
        m_mappe = std::make_unique<Fiksturmappe>();
        Fiksturmappe& m = *m_mappe;
        // The Orgnr written here is what the expected CompanyID in skriverFakturaen wraps in its
        // NO prefix and MVA suffix.
        m.skriv(QStringLiteral("oppsett.ini"),
                "[Bruker]\r\nNavn=Bakeriet AS\r\nAdresse=Storgata 1\r\nPoststed=0150 Oslo\r\nOrgnr=987654325\r\n"
                "Kontonummer=1503.12.34567\r\n");
        m.kunde(10001, QStringLiteral("Aune Bakeri"));
        m.dokument({6, 1001, QStringLiteral("2024-03-04"), QVariant(), QVariant(), QVariant()});
        m.dokument({7, 1002, QStringLiteral("2024-03-05"), QVariant(), QVariant(), 1, 14, qint64(-900000)});
        m.kjor(QStringLiteral("update ordre set DeresRef='Ola', Kundepoststed='7010 Trondheim'"));
        m.kjor(QStringLiteral("insert into ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, Antall, Pris, Rabatt, Mva, "
                              "Kostpris) values (6, 1, '100', 'Brød', 20000, 450000, 0, 250000, 0),"
                              "(7, 1, '100', 'Brød', -20000, 450000, 0, 250000, 0)"));
        // The customer's organisation number and the VAT registration are committed together. The
        // number is stored with spaces, while skriverFakturaen expects the endpoint ID without
        // them.
        Transaksjon t(m.data.db());
        SkrivKundeOrgnr(m.data, 10001, QStringLiteral("974 760 673"));
        SkrivMvaRegistrert(m.data, true);
        t.commit();
        // The fixture's own tables are closed before any child run opens the same files.
        m.data.CloseTables();
    }
    void cleanup() { m_mappe.reset(); }

    // Each row gives an argument list and either the file name it should yield or the exact error.
    // The "med =" row shows that the option=value form works, that option order does not matter
    // and that a file name may contain a space.
    void tolk_data()
    {
        QTest::addColumn<QStringList>("argumenter");
        QTest::addColumn<QString>("ehf");
        QTest::addColumn<QString>("feil");
        QTest::newRow("faktura") << QStringList{"--ehf", "f.xml", "--faktura", "1001"} << "f.xml" << "";
        QTest::newRow("med =") << QStringList{"--faktura=7", "--ehf=a b.xml"} << "a b.xml" << "";
        QTest::newRow("ordre") << QStringList{"--ehf", "f.xml", "--ordre", "5"} << ""
                               << "--ehf gjelder bare --faktura.";
        QTest::newRow("rapport") << QStringList{"--ehf", "f.xml", "--rapport", "Kundeliste"} << ""
                                 << "--ehf gjelder bare --faktura.";
        QTest::newRow("med pdf") << QStringList{"--ehf", "f.xml", "--pdf", "f.pdf", "--faktura", "1"} << ""
                                 << "Bruk enten --pdf eller --ehf, ikke begge.";
        QTest::newRow("med blankett") << QStringList{"--ehf", "f.xml", "--faktura", "1", "--blankett", "1"} << ""
                                      << "--blankett gjelder bare --pdf; en EHF-faktura har ingen blankett.";
        QTest::newRow("tomt filnavn") << QStringList{"--ehf", "", "--faktura", "1"} << ""
                                      << "Valget --ehf mangler et filnavn.";
        QTest::newRow("to ganger") << QStringList{"--ehf", "a.xml", "--ehf", "b.xml", "--faktura", "1"} << ""
                                   << "Valget --ehf er gitt to ganger.";
    }
    // An empty error means the task must be Faktura with the parsed file name; any error must set
    // the task to Feil, and the file name is then not compared.
    void tolk()
    {
        QFETCH(QStringList, argumenter);
        QFETCH(QString, ehf);
        QFETCH(QString, feil);
        const Kommandolinje k = TolkKommandolinje(argumenter);
        QCOMPARE(k.feil, feil);
        QCOMPARE(k.oppgave, feil.isEmpty() ? Oppgave::Faktura : Oppgave::Feil);
        if (feil.isEmpty())
            QCOMPARE(k.ehf, ehf);
    }

    void skriverFakturaen()
    {
        const Resultat r = kjor({"--ehf", "f.xml", "--faktura", "1001"});
        QCOMPARE(r.feil, QString());
        QCOMPARE(r.status, 0);
        const QByteArray xml = les(QStringLiteral("f.xml"));
        QVERIFY(xml.startsWith("<?xml"));
        QVERIFY(xml.contains("<cbc:ID>1001</cbc:ID>"));
        QVERIFY(xml.contains("<cbc:CompanyID>NO987654325MVA</cbc:CompanyID>"));
        QVERIFY(xml.contains("<cbc:EndpointID schemeID=\"0192\">974760673</cbc:EndpointID>"));
        QVERIFY(xml.contains("<cbc:PayableAmount currencyID=\"NOK\">112.50</cbc:PayableAmount>"));
    }

    // Makes a credit note for invoice 1001 through the library itself, then checks that the
    // program's EHF output for it is a CreditNote that refers to the credited invoice by number
    // and date.
    void kreditnotaLagetNaNavnerFakturaen()
    {
        {
            Fiksturmappe& m = *m_mappe;
            // The fixture's tables are reopened for the library calls and closed again before the
            // child run.
            m.data.SetTablePaths(m.mappe);
            const std::optional<Ordredokument> faktura = LesOrdre(m.data, 6);
            QVERIFY(faktura);
            QCOMPARE(LagKreditnota(m.data, *faktura, QDate(2024, 3, 10)).status, KreditStatus::Laget);
            // The new credit note is order 8 with number 1003, recorded as crediting invoice 1001;
            // the run below asks for that number.
            QCOMPARE(LesKreditertFaktura(m.data, 8, 1003), std::optional<int>(1001));
            m.data.CloseTables();
        }
        const Resultat r = kjor({"--ehf", "k.xml", "--faktura", "1003"});
        QCOMPARE(r.feil, QString());
        QCOMPARE(r.status, 0);
        const QByteArray xml = les(QStringLiteral("k.xml"));
        QVERIFY(xml.contains("<CreditNote "));
        // Matched with its exact newlines and indentation, so the reference must hold the credited
        // number followed directly by its issue date.
        QVERIFY(xml.contains("<cac:InvoiceDocumentReference>\n      <cbc:ID>1001</cbc:ID>\n      <cbc:IssueDate>2024-03-04</cbc:IssueDate>"));
        QVERIFY(xml.contains("<cbc:PayableAmount currencyID=\"NOK\">112.50</cbc:PayableAmount>"));
    }

    // Rows where the invoice itself cannot be exported: an optional SQL step breaks the data
    // first, and feil is the exact message that follows the program-name prefix.
    void feilGirStatusEnOgIngenFil_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("faktura");
        QTest::addColumn<QString>("feil");
        QTest::newRow("kunden uten orgnr") << "delete from kundeorgnr" << 1001
                                           << "Faktura nr. 1001 kan ikke lagres som EHF: Kunden mangler organisasjonsnummer.";
        QTest::newRow("eldre kreditnota") << "" << 1002
                                          << "Faktura nr. 1002 kan ikke lagres som EHF: Kreditnotaen mangler nummeret på fakturaen den krediterer.";
        QTest::newRow("finnes ikke") << "" << 999 << "Finner ikke faktura nr. 999.";
    }
    // The SQL runs with the fixture's tables opened and then closed, so the child sees the change.
    // On each failure the program must exit with 1, write exactly one prefixed line ending in a
    // newline, and leave no f.xml behind.
    void feilGirStatusEnOgIngenFil()
    {
        QFETCH(QString, sql);
        QFETCH(int, faktura);
        QFETCH(QString, feil);
        if (!sql.isEmpty()) {
            m_mappe->data.SetTablePaths(m_mappe->mappe);
            m_mappe->kjor(sql);
            m_mappe->data.CloseTables();
        }
        const Resultat r = kjor({"--ehf", "f.xml", "--faktura", QString::number(faktura)});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.feil, QStringLiteral("kornavik: ") + feil + QLatin1Char('\n'));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("f.xml"))));
    }

    // borte names a table file deleted before the run. The %1 in the expected message is replaced
    // by the working directory, because the message names the missing directory by its full path.
    void filenEllerDatakatalogen_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QString>("borte"); // a table file taken away first
        QTest::addColumn<QString>("feil");  // %1: the working directory
        QTest::newRow("mappen finnes ikke") << "finnes-ikke/f.xml" << ""
                                            << "Kan ikke skrive filen finnes-ikke/f.xml: katalogen %1/finnes-ikke finnes ikke.";
        QTest::newRow("kundenes organisasjonsnumre mangler")
            << "f.xml" << "kundeorgnr.dat"
            << "Tabellfilen kundeorgnr.dat mangler. Hent tilbake en sikkerhetskopi (System › Hent tilbake sikkerhetskopi...).";
    }
    // What keeps the file from being written, in Norwegian, and nothing made in its place.
    void filenEllerDatakatalogen()
    {
        QFETCH(QString, fil);
        QFETCH(QString, borte);
        QFETCH(QString, feil);
        // The removal must succeed, so a table name absent from the fixture fails here rather than
        // in a later check.
        if (!borte.isEmpty())
            QVERIFY(QFile::remove(m_mappe->fil(borte)));
        const Resultat r = kjor({"--ehf", fil, "--faktura", "1001"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.feil, QStringLiteral("kornavik: ") + QString(feil).replace(QLatin1String("%1"), QDir::currentPath())
                             + QLatin1Char('\n'));
        // Neither the requested XML file nor the removed table file may exist after the failed
        // run.
        QVERIFY(!QFile::exists(QDir::current().filePath(fil)));
        if (!borte.isEmpty())
            QVERIFY(!QFile::exists(m_mappe->fil(borte)));
    }

    // With settings that hold only a company name, both company faults are reported in one error
    // line, and no file is written.
    void firmaUtenOrgnrOgKontonummer()
    {
        m_mappe->skriv(QStringLiteral("oppsett.ini"), "[Bruker]\r\nNavn=Bakeriet AS\r\n");
        const Resultat r = kjor({"--ehf", "f.xml", "--faktura", "1001"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.feil, QStringLiteral("kornavik: Faktura nr. 1001 kan ikke lagres som EHF: Firmaet mangler "
                                        "organisasjonsnummer. Firmaet mangler kontonummer.\n"));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("f.xml"))));
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, which is enough because this test opens no window.
QTEST_GUILESS_MAIN(TestEhfKommandolinje)
#include "tst_ehfkommandolinje.moc"
