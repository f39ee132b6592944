#include "fikstur.h"

#include "common/pdford.h"
#include "mainwindow/kommandolinje.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifndef KV_PROGRAM
#error "KV_PROGRAM must name the program's executable"
#endif

using Oppgave = Kommandolinje::Oppgave;

// The command line: its reading as a table, and the program itself run the way a script runs
// it, with no display and no platform chosen.
class TestKommandolinje : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    QTemporaryDir m_hjem;

    struct Resultat {
        int status = -1;
        QString ut;
        QString feil;
    };

    // Runs the program in the fixture's working directory.
    Resultat kjor(const QStringList& argumenter, const QString& arbeidsmappe = QString()) const
    {
        QProcess p;
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        for (const char* navn : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            miljo.remove(QString::fromLatin1(navn));
        // The documents folder the program would fall back on lies in a home of the test's own.
        miljo.insert(QStringLiteral("HOME"), m_hjem.path());
        miljo.insert(QStringLiteral("XDG_CONFIG_HOME"), m_hjem.filePath(QStringLiteral(".config")));
        p.setProcessEnvironment(miljo);
        p.setWorkingDirectory(arbeidsmappe.isEmpty() ? QDir::currentPath() : arbeidsmappe);
        p.start(QStringLiteral(KV_PROGRAM), argumenter);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString sti(const QString& navn) const { return QDir::current().filePath(navn); }

private slots:
    void init()
    {
        QVERIFY(m_hjem.isValid());
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->dokument({5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        m_mappe->dokument({6, 1001, QStringLiteral("2024-03-04"), QVariant(), QVariant(), QVariant()});
        m_mappe->dokument({8, 1002, QStringLiteral("2024-03-05"), QVariant(), QVariant(), 1, 14, qint64(-900000)});
        m_mappe->kjor(QStringLiteral("insert into ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, Antall, Pris, "
                                     "Rabatt, Mva, Kostpris) values (6, 1, '100', 'Brød', 20000, 450000, 0, 250000, 0),"
                                     "(8, 1, '100', 'Brød', -20000, 450000, 0, 0, 0),"
                                     "(5, 1, '100', 'Brød', 10000, 450000, 0, 250000, 0)"));
        m_mappe->data.CloseTables();
    }
    void cleanup()
    {
        m_mappe.reset();
    }

    void tolk_data();
    void tolk();
    void kjor_data();
    void kjor();
    void blankettFraFakturaIni();
    void hjelp();
    void ingenDatakatalog();
    void feilIArgumentene();
};

void TestKommandolinje::tolk_data()
{
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<int>("oppgave");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<int>("blankett"); // -1: none given
    QTest::addColumn<QString>("feil");

    const int F = int(Oppgave::Feil);
    QTest::newRow("ingen valg") << QStringList{} << int(Oppgave::Vindu) << 0 << "" << -1 << "";
    QTest::newRow("faktura") << QStringList{"--pdf", "a.pdf", "--faktura", "1001"} << int(Oppgave::Faktura) << 1001
                             << "a.pdf" << -1 << "";
    QTest::newRow("faktura med blankett") << QStringList{"--faktura", "7", "--blankett", "2", "--pdf", "b.pdf"}
                                          << int(Oppgave::Faktura) << 7 << "b.pdf" << 2 << "";
    QTest::newRow("med =") << QStringList{"--pdf=c d.pdf", "--ordre=12"} << int(Oppgave::Ordre) << 12 << "c d.pdf"
                           << -1 << "";
    QTest::newRow("hjelp vinner") << QStringList{"--ordre", "x", "--help"} << int(Oppgave::Hjelp) << 0 << "" << -1
                                  << "";
    QTest::newRow("-h") << QStringList{"-h"} << int(Oppgave::Hjelp) << 0 << "" << -1 << "";
    QTest::newRow("ukjent valg") << QStringList{"--pdf", "a.pdf", "--fakture", "1"} << F << 0 << "" << -1
                                 << "Ukjent valg: --fakture.";
    QTest::newRow("mangler verdi") << QStringList{"--pdf", "a.pdf", "--faktura"} << F << 0 << "" << -1
                                   << "Valget --faktura mangler en verdi.";
    QTest::newRow("nummer 0") << QStringList{"--pdf", "a.pdf", "--faktura", "0"} << F << 0 << "" << -1
                              << "0 er ikke et gyldig nummer for --faktura.";
    QTest::newRow("nummer med bokstaver") << QStringList{"--pdf", "a.pdf", "--ordre", "12x"} << F << 0 << "" << -1
                                          << "12x er ikke et gyldig nummer for --ordre.";
    QTest::newRow("blankett 3") << QStringList{"--pdf", "a.pdf", "--faktura", "1", "--blankett", "3"} << F << 0 << ""
                                << -1 << "Blankett må være 0, 1 eller 2, ikke 3.";
    QTest::newRow("begge dokumenter") << QStringList{"--pdf", "a.pdf", "--faktura", "1", "--ordre", "2"} << F << 0
                                      << "" << -1 << "Bruk enten --faktura eller --ordre, ikke begge.";
    QTest::newRow("to ganger") << QStringList{"--pdf", "a.pdf", "--pdf", "b.pdf", "--faktura", "1"} << F << 0 << ""
                               << -1 << "Valget --pdf er gitt to ganger.";
    QTest::newRow("uten dokument") << QStringList{"--pdf", "a.pdf"} << F << 0 << "" << -1
                                   << "Oppgi hva som skal skrives: --faktura NR eller --ordre NR.";
    QTest::newRow("uten fil") << QStringList{"--faktura", "1"} << F << 0 << "" << -1
                              << "Oppgi filen som skal skrives med --pdf FIL.pdf.";
    QTest::newRow("blankett på ordre") << QStringList{"--pdf", "a.pdf", "--ordre", "1", "--blankett", "0"} << F << 0
                                       << "" << -1
                                       << "--blankett gjelder bare --faktura; en ordre skrives alltid som ordre.";
}

void TestKommandolinje::tolk()
{
    QFETCH(QStringList, argumenter);
    QFETCH(int, oppgave);
    const Kommandolinje k = TolkKommandolinje(argumenter);
    QCOMPARE(int(k.oppgave), oppgave);
    QTEST(k.feil, "feil");
    if (k.oppgave == Oppgave::Feil)
        return;
    QTEST(k.nummer, "nummer");
    QTEST(k.pdf, "pdf");
    QTEST(k.blankett.value_or(-1), "blankett");
}

void TestKommandolinje::kjor_data()
{
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<QString>("fil");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("feil");
    QTest::addColumn<QStringList>("ord"); // in the PDF; empty: no file may be left

    QTest::newRow("faktura") << QStringList{"--pdf", "ut.pdf", "--faktura", "1001", "--blankett", "1"} << "ut.pdf" << 0
                             << "" << QStringList{"Faktura", "1001", "Brød", "112,50"};
    QTest::newRow("faktura på giro") << QStringList{"--pdf", "giro.pdf", "--faktura", "1001", "--blankett", "0"}
                                     << "giro.pdf" << 0 << "" << QStringList{"Faktura", "112", "50"};
    QTest::newRow("kreditnota") << QStringList{"--pdf", "kreditnota.pdf", "--faktura", "1002"} << "kreditnota.pdf" << 0
                                << "" << QStringList{"Kreditnota", "1002", "-90,00"};
    QTest::newRow("ordre") << QStringList{"--pdf", "ordre.pdf", "--ordre", "5"} << "ordre.pdf" << 0 << ""
                           << QStringList{"Ordre", "Ordrenr:", "56,25"};
    QTest::newRow("ukjent faktura") << QStringList{"--pdf", "ingen.pdf", "--faktura", "999"} << "ingen.pdf" << 1
                                    << "kornavik: Finner ikke faktura nr. 999.\n" << QStringList{};
    QTest::newRow("ukjent ordre") << QStringList{"--pdf", "ingen.pdf", "--ordre", "999"} << "ingen.pdf" << 1
                                  << "kornavik: Finner ikke ordre nr. 999.\n" << QStringList{};
    QTest::newRow("ordre som er fakturert") << QStringList{"--pdf", "ingen.pdf", "--ordre", "6"} << "ingen.pdf" << 1
                                            << "kornavik: Ordre nr. 6 er fakturert; skriv ut faktura nr. 1001 med "
                                               "--faktura 1001.\n"
                                            << QStringList{};
    QTest::newRow("mappe som ikke finnes") << QStringList{"--pdf", "finnes-ikke/ut.pdf", "--faktura", "1001"}
                                           << "finnes-ikke/ut.pdf" << 1 << "kornavik: Kan ikke skrive filen " << QStringList{};
}

void TestKommandolinje::kjor()
{
    QFETCH(QStringList, argumenter);
    QFETCH(QString, fil);
    QFETCH(QString, feil);
    QFETCH(QStringList, ord);
    const Resultat r = kjor(argumenter);
    QTEST(r.status, "status");
    QCOMPARE(r.ut, QString());
    if (feil.isEmpty() || feil.endsWith(QLatin1Char('\n')))
        QCOMPARE(r.feil, feil);
    else
        QVERIFY2(r.feil.startsWith(feil) && r.feil.count(QLatin1Char('\n')) == 1, qPrintable(r.feil));
    QCOMPARE(QFileInfo::exists(sti(fil)), !ord.isEmpty());
    // Nothing half-written beside it either.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden).size(), ord.isEmpty() ? 0 : 1);
    if (ord.isEmpty())
        return;
    int sider = 0;
    const QList<PdfOrd> lest = lesPdfOrd(sti(fil), &sider);
    QCOMPARE(sider, 1);
    for (const QString& o : ord)
        QVERIFY2(finnPdfOrd(lest, o), qPrintable(o));
}

// Without --blankett the form kind last chosen in the printing dialog decides.
void TestKommandolinje::blankettFraFakturaIni()
{
    QFile ini(m_mappe->mappe + QStringLiteral("Faktura.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Faktura]\r\nBlankett=2\r\n");
    ini.close();
    QCOMPARE(kjor({QStringLiteral("--pdf"), QStringLiteral("k.pdf"), QStringLiteral("--faktura"), QStringLiteral("1001")})
                 .status,
             0);
    QVERIFY(finnPdfOrd(lesPdfOrd(sti(QStringLiteral("k.pdf"))), QStringLiteral("Kvittering")));
    QCOMPARE(kjor({QStringLiteral("--pdf"), QStringLiteral("f.pdf"), QStringLiteral("--faktura"), QStringLiteral("1001"),
                   QStringLiteral("--blankett"), QStringLiteral("1")})
                 .status,
             0);
    QVERIFY(finnPdfOrd(lesPdfOrd(sti(QStringLiteral("f.pdf"))), QStringLiteral("Faktura")));
}

void TestKommandolinje::hjelp()
{
    const Resultat r = kjor({QStringLiteral("--help")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.feil, QString());
    QCOMPARE(r.ut, Hjelpetekst());
    for (const char* valg : {"--pdf FIL.pdf --faktura NR [--blankett 0|1|2]", "--pdf FIL.pdf --ordre NR", "--help"})
        QVERIFY2(r.ut.contains(QString::fromUtf8(valg)), valg);
}

// A working directory without data, and no data in the documents folder either: nothing is
// created, one line says where the program looked.
void TestKommandolinje::ingenDatakatalog()
{
    QTemporaryDir tom;
    const Resultat r = kjor({QStringLiteral("--pdf"), QStringLiteral("ut.pdf"), QStringLiteral("--faktura"),
                             QStringLiteral("1001")},
                            tom.path());
    QCOMPARE(r.status, 1);
    QVERIFY2(r.feil.startsWith(QStringLiteral("kornavik: Finner ingen Kornavik-data i ")) && r.feil.endsWith(QStringLiteral("Kornavik/.\n")),
             qPrintable(r.feil));
    QVERIFY(QDir(tom.path()).isEmpty());
    QVERIFY(!QFileInfo::exists(m_hjem.filePath(QStringLiteral("Documents/Hovan Software"))));
}

void TestKommandolinje::feilIArgumentene()
{
    const Resultat r = kjor({QStringLiteral("--pdf"), QStringLiteral("ut.pdf"), QStringLiteral("--faktura")});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.ut, QString());
    QCOMPARE(r.feil, QStringLiteral("kornavik: Valget --faktura mangler en verdi. Se kornavik --help.\n"));
}

QTEST_MAIN(TestKommandolinje)
#include "tst_kommandolinje.moc"
