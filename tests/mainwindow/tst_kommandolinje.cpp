/*
 * Checks the command-line front end in two ways. TolkKommandolinje is called directly on argument
 * lists and its Kommandolinje result is compared field by field. The executable named by
 * KV_PROGRAM is started as a child process through kjor, and its exit status, standard output,
 * standard error and written files are compared. init builds a fresh data folder with orders,
 * invoices, customers and products before every test function; cleanup drops it afterwards. Each
 * data-driven check pairs a _data table of arguments and expectations with one checking body. PDF
 * output is judged by reading its words back with lesPdfOrd and finnPdfOrd.
 */
#include "fikstur.h"

#include "common/annetprogram.h"
#include "common/ocrfilbygger.h"
#include "common/pdford.h"
#include "common/skrivesperre.h"
#include "core/kid.h"
#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "mainwindow/kommandolinje.h"
#include "platform/enkeltkopi.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#ifndef KV_PROGRAM
#error "KV_PROGRAM must name the program's executable"
#endif

using Oppgave = Kommandolinje::Oppgave;

// The command line: its reading as a table, and the program itself run the way a script runs
// it, with no display and no platform chosen.
class TestKommandolinje : public QObject {
    Q_OBJECT

    std::unique_ptr<Fiksturmappe> m_mappe;
    // Serves as HOME for every child process and lives as long as the test object. This lets
    // versjon and ingenDatakatalog check afterwards that no documents folder was created under it.
    QTemporaryDir m_hjem;

    // What one run of the program gives back. status stays -1 whenever the process did not end
    // with a normal exit, for instance after kjor had to kill it.
    struct Resultat {
        int status = -1;
        QString ut;
        QString feil;
    };

    // Runs the program in the fixture's working directory.
    Resultat kjor(const QStringList& argumenter, const QString& arbeidsmappe = QString()) const
    {
        // Each call starts a new process with its own environment, so one run's settings cannot
        // reach the next.
        QProcess p;
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        // All three names are dropped whether or not they are set, because removing an absent
        // variable from a QProcessEnvironment does nothing.
        for (const char* navn : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            miljo.remove(QString::fromLatin1(navn));
        // The documents folder the program would fall back on lies in a home of the test's own.
        miljo.insert(QStringLiteral("HOME"), m_hjem.path());
        // With XDG_CONFIG_HOME inside the private home, settings read or written through the
        // standard configuration location stay out of the real user's folders.
        miljo.insert(QStringLiteral("XDG_CONFIG_HOME"), m_hjem.filePath(QStringLiteral(".config")));
        // The environment must be set before start; changing it afterwards has no effect on the
        // running child.
        p.setProcessEnvironment(miljo);
        // An empty argument means the current directory. That is also where sti resolves names, so
        // relative --pdf names end up where the checks look for them.
        p.setWorkingDirectory(arbeidsmappe.isEmpty() ? QDir::currentPath() : arbeidsmappe);
        // The arguments go to the program unquoted and unsplit, so a value such as "c d.pdf" or an
        // empty report name arrives as exactly one argument.
        p.start(QStringLiteral(KV_PROGRAM), argumenter);
        // The program gets sixty seconds. A process that hangs is killed and waited for again. A
        // killed process does not end with NormalExit, so its status comes back as -1 rather than
        // as a stale exit code.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
        }
        // Both streams are read only after the process has ended and are decoded as UTF-8, which
        // the Norwegian letters in the messages need.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Gives the absolute path of a name in the current directory, which is the program's working
    // directory unless a test passes another one.
    QString sti(const QString& navn) const { return QDir::current().filePath(navn); }

private slots:
    // Runs before each test function, so every function starts from the same rows, whatever an
    // earlier function booked or deleted.
    void init()
    {
        QVERIFY(m_hjem.isValid());
        m_mappe = std::make_unique<Fiksturmappe>();
        // Order 5 gets no invoice number, so it stays a plain order. The ordre and ordrejournal
        // runs rely on this.
        m_mappe->dokument({5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        // Order 6 becomes invoice 1001, dated 4 March. Its due date is set below.
        m_mappe->dokument({6, 1001, QStringLiteral("2024-03-04"), QVariant(), QVariant(), QVariant()});
        // Order 8 becomes invoice 1002, which the runs print as a credit note of -90,00. The
        // trailing values are passed to the fixture exactly as written.
        m_mappe->dokument({8, 1002, QStringLiteral("2024-03-05"), QVariant(), QVariant(), 1, 14, qint64(-900000)});
        // The figures fit a scale of four decimals. For order 6, 20000 × 450000 reads as 2 × 45,00
        // = 90,00, and with 25,00 % VAT the invoice total becomes 112,50. Order 5 with 10000 comes
        // to 56,25. Order 8 with -20000 and no VAT comes to -90,00.
        m_mappe->kjor(QStringLiteral("insert into ordrelinjer (Ordrenr, Vareid, Varenr, Beskrivelse, Antall, Pris, "
                                     "Rabatt, Mva, Kostpris) values (6, 1, '100', 'Brød', 20000, 450000, 0, 250000, 0),"
                                     "(8, 1, '100', 'Brød', -20000, 450000, 0, 0, 0),"
                                     "(5, 1, '100', 'Brød', 10000, 450000, 0, 250000, 0)"));
        // For the list reports: invoice 1001 unpaid and overdue, invoice 1003 paid and dated
        // after March, two customers and a product no longer sold.
        m_mappe->kjor(QStringLiteral("update ordre set forfall='2024-03-18' where ordrenr=6"));
        // Order 9 becomes invoice 1003, dated 2 April, which is outside the March period of the
        // journal runs.
        m_mappe->dokument({9, 1003, QStringLiteral("2024-04-02"), 1, QVariant(), QVariant()});
        m_mappe->kunde(10001, QStringLiteral("Aune Bakeri"));
        m_mappe->kunde(10002, QStringLiteral("Øvre Bryggeri"));
        // A price of 1000000 shows as 100,00 on the price list, and as 125,00 with VAT.
        m_mappe->vare(1, QStringLiteral("100"), QStringLiteral("Grovbrød"), qint64(1000000));
        // The trailing 1 is what keeps this product and its 50,00 off the price list run in
        // kjor_data.
        m_mappe->vare(2, QStringLiteral("200"), QStringLiteral("Utgått kake"), qint64(500000), 1);
        // The fixture's own tables are closed before any run. ocrFil opens them again at its end
        // to count payments.
        m_mappe->data.CloseTables();
    }
    void cleanup()
    {
        // Dropping the fixture object lets init build a new folder for the next function.
        m_mappe.reset();
    }

    void tolk_data();
    void tolk();
    void tolkRapport_data();
    void tolkRapport();
    void kjor_data();
    void kjor();
    void journalRaderOgSummerIPdf();
    void blankettFraFakturaIni();
    void hjelp();
    void versjon();
    void ingenDatakatalog();
    void feilIArgumentene();
    void datakatalogenOgFilen_data();
    void datakatalogenOgFilen();
    void ocrFil();
};

// Each row gives the parsed task, number, file, form kind and error. The rows cover precedence
// between --help, --version and errors, both the "--name value" and "--name=value" forms, and the
// message for each kind of mistake.
void TestKommandolinje::tolk_data()
{
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<int>("oppgave");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<int>("blankett"); // -1: none given
    QTest::addColumn<QString>("feil");

    // Shorthand for the failure task, used by every row that expects an error message.
    const int F = int(Oppgave::Feil);
    QTest::newRow("ingen valg") << QStringList{} << int(Oppgave::Vindu) << 0 << "" << -1 << "";
    QTest::newRow("faktura") << QStringList{"--pdf", "a.pdf", "--faktura", "1001"} << int(Oppgave::Faktura) << 1001
                             << "a.pdf" << -1 << "";
    QTest::newRow("faktura med blankett") << QStringList{"--faktura", "7", "--blankett", "2", "--pdf", "b.pdf"}
                                          << int(Oppgave::Faktura) << 7 << "b.pdf" << 2 << "";
    QTest::newRow("med =") << QStringList{"--pdf=c d.pdf", "--ordre=12"} << int(Oppgave::Ordre) << 12 << "c d.pdf"
                           << -1 << "";
    // --help wins even when an earlier option carries a value that is not a number.
    QTest::newRow("hjelp vinner") << QStringList{"--ordre", "x", "--help"} << int(Oppgave::Hjelp) << 0 << "" << -1
                                  << "";
    QTest::newRow("-h") << QStringList{"-h"} << int(Oppgave::Hjelp) << 0 << "" << -1 << "";
    QTest::newRow("versjon") << QStringList{"--version"} << int(Oppgave::Versjon) << 0 << "" << -1 << "";
    // --version wins over an unknown option, but in the next row it loses to --help whichever
    // comes first.
    QTest::newRow("versjon vinner over feil") << QStringList{"--fakture", "1", "--version"} << int(Oppgave::Versjon)
                                              << 0 << "" << -1 << "";
    QTest::newRow("hjelp vinner over versjon") << QStringList{"--version", "--help"} << int(Oppgave::Hjelp) << 0
                                               << "" << -1 << "";
    // --help and --version take no value, so their = forms count as unknown options.
    QTest::newRow("versjon med verdi") << QStringList{"--version=2"} << F << 0 << "" << -1
                                       << "Ukjent valg: --version=2.";
    QTest::newRow("ukjent valg") << QStringList{"--pdf", "a.pdf", "--fakture", "1"} << F << 0 << "" << -1
                                 << "Ukjent valg: --fakture.";
    QTest::newRow("mangler verdi") << QStringList{"--pdf", "a.pdf", "--faktura"} << F << 0 << "" << -1
                                   << "Valget --faktura mangler en verdi.";
    // Zero is rejected as a number, as are digits followed by letters in the row after.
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
                                   << "Oppgi hva som skal skrives: --faktura NR, --ordre NR eller --rapport NAVN.";
    QTest::newRow("uten fil") << QStringList{"--faktura", "1"} << F << 0 << "" << -1
                              << "Oppgi filen som skal skrives med --pdf FIL.pdf.";
    QTest::newRow("blankett på ordre") << QStringList{"--pdf", "a.pdf", "--ordre", "1", "--blankett", "0"} << F << 0
                                       << "" << -1
                                       << "--blankett gjelder bare --faktura; en ordre skrives alltid som ordre.";
    QTest::newRow("ukjent valg med =") << QStringList{"--fakture=1", "--pdf", "a.pdf"} << F << 0 << "" << -1
                                       << "Ukjent valg: --fakture=1.";
    // Only the two-dash form is an option; "-h" is the one single-dash name accepted, shown in an
    // earlier row.
    QTest::newRow("én strek") << QStringList{"--faktura", "1", "-pdf", "a.pdf"} << F << 0 << "" << -1
                              << "Ukjent valg: -pdf.";
    QTest::newRow("ord som ikke er et valg") << QStringList{"--pdf", "a.pdf", "ord", "--faktura", "1"} << F << 0
                                             << "" << -1 << "Ukjent valg: ord.";
    QTest::newRow("hjelp med verdi") << QStringList{"--help=ja"} << F << 0 << "" << -1 << "Ukjent valg: --help=ja.";
    QTest::newRow("tomt filnavn med =") << QStringList{"--pdf=", "--faktura", "1"} << F << 0 << "" << -1
                                        << "Valget --pdf mangler et filnavn.";
    // The word after --pdf is taken as its value even when it starts with dashes. "--ordre"
    // therefore becomes the file name here and is not read as a second document.
    QTest::newRow("verdi som ser ut som et valg") << QStringList{"--pdf", "--ordre", "--faktura", "3"}
                                                  << int(Oppgave::Faktura) << 3 << "--ordre" << -1 << "";
    // Only the first mistake in argument order is reported. The duplicate --pdf after the bad
    // number goes unmentioned.
    QTest::newRow("første feil nevnes") << QStringList{"--faktura", "0", "--pdf", "a.pdf", "--pdf", "b.pdf"} << F << 0
                                        << "" << -1 << "0 er ikke et gyldig nummer for --faktura.";
}

// The number, file and form kind are compared only when parsing succeeded, since a failed parse
// makes no promise about them.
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
    // An unset optional form kind maps to -1, matching the column's convention.
    QTEST(k.blankett.value_or(-1), "blankett");
}

// Each row gives the report name, the period and the error for --rapport. An empty expected name
// means the arguments must be rejected.
void TestKommandolinje::tolkRapport_data()
{
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<QString>("rapport"); // empty: the arguments are wrong
    QTest::addColumn<QDate>("fra");
    QTest::addColumn<QDate>("til");
    QTest::addColumn<QString>("feil");

    const QString j = QStringLiteral("Fakturajournal");
    const QDate mars1(2024, 3, 1);
    const QDate mars31(2024, 3, 31);
    // The full list of report names that every unknown-report message ends with.
    const QString navn = QStringLiteral("Rapportene er \"Fakturajournal\", \"Kundeliste\", \"Ordrejournal\", "
                                        "\"Prisliste\", \"Utestående fordringer, alle\", \"Utestående fordringer, "
                                        "forfalte\" og \"Innbetalinger\".");
    QTest::newRow("journal") << QStringList{"--pdf", "j.pdf", "--rapport", j, "--fra", "01.03.2024", "--til", "31.03.2024"}
                             << j << mars1 << mars31 << "";
    // Options may come in any order, in the = form, and with day and month written without leading
    // zeros.
    QTest::newRow("journal med = og korte tall")
        << QStringList{"--til=31.3.2024", "--rapport=Fakturajournal", "--fra=1.3.2024", "--pdf=j.pdf"} << j << mars1
        << mars31 << "";
    QTest::newRow("innbetalinger") << QStringList{"--pdf", "i.pdf", "--rapport", "Innbetalinger", "--fra", "01.03.2024",
                                                  "--til", "31.03.2024"}
                                   << "Innbetalinger" << mars1 << mars31 << "";
    QTest::newRow("innbetalinger uten datoer") << QStringList{"--pdf", "i.pdf", "--rapport", "Innbetalinger"} << "" << QDate()
                                               << QDate() << "Innbetalinger trenger perioden: --fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ.";
    // 29 February 2024 exists because 2024 is a leap year. A period of a single day has equal
    // start and end.
    QTest::newRow("én dag") << QStringList{"--pdf", "j.pdf", "--rapport", j, "--fra", "29.02.2024", "--til", "29.02.2024"}
                            << j << QDate(2024, 2, 29) << QDate(2024, 2, 29) << "";
    // These five reports take no period, so their dates stay invalid QDate values.
    for (const char* r : {"Ordrejournal", "Utestående fordringer, alle", "Utestående fordringer, forfalte", "Kundeliste",
                          "Prisliste"})
        QTest::newRow(r) << QStringList{"--rapport", QString::fromUtf8(r), "--pdf", "r.pdf"} << QString::fromUtf8(r)
                         << QDate() << QDate() << "";
    QTest::newRow("ukjent rapport") << QStringList{"--pdf", "r.pdf", "--rapport", "Fakturautskrift"} << "" << QDate()
                                    << QDate() << "Ukjent rapport: \"Fakturautskrift\". " + navn;
    // Report names are matched case-sensitively.
    QTest::newRow("små bokstaver") << QStringList{"--pdf", "r.pdf", "--rapport", "kundeliste"} << "" << QDate() << QDate()
                                   << "Ukjent rapport: \"kundeliste\". " + navn;
    QTest::newRow("tomt navn") << QStringList{"--pdf", "r.pdf", "--rapport", ""} << "" << QDate() << QDate()
                               << "Ukjent rapport: \"\". " + navn;
    // Dates are checked as real calendar days and not just by pattern. 30 February fails, and so
    // do ISO dates and two-digit years in the rows after it.
    QTest::newRow("dag som ikke finnes") << QStringList{"--pdf", "j.pdf", "--rapport", j, "--fra", "30.02.2024", "--til",
                                                        "31.03.2024"}
                                         << "" << QDate() << QDate()
                                         << "30.02.2024 er ingen gyldig dato for --fra; skriv DD.MM.ÅÅÅÅ.";
    QTest::newRow("ISO-dato") << QStringList{"--pdf", "j.pdf", "--rapport", j, "--fra", "01.03.2024", "--til", "2024-03-31"}
                              << "" << QDate() << QDate() << "2024-03-31 er ingen gyldig dato for --til; skriv DD.MM.ÅÅÅÅ.";
    QTest::newRow("tosifret år") << QStringList{"--pdf", "j.pdf", "--rapport", j, "--fra", "01.03.24", "--til", "31.03.2024"}
                                 << "" << QDate() << QDate() << "01.03.24 er ingen gyldig dato for --fra; skriv DD.MM.ÅÅÅÅ.";
    QTest::newRow("uten til") << QStringList{"--pdf", "j.pdf", "--rapport", j, "--fra", "01.03.2024"} << "" << QDate()
                              << QDate() << "Fakturajournal trenger perioden: --fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ.";
    QTest::newRow("uten datoer") << QStringList{"--pdf", "j.pdf", "--rapport", j} << "" << QDate() << QDate()
                                 << "Fakturajournal trenger perioden: --fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ.";
    QTest::newRow("fra etter til") << QStringList{"--pdf", "j.pdf", "--rapport", j, "--fra", "01.04.2024", "--til",
                                                  "31.03.2024"}
                                   << "" << QDate() << QDate()
                                   << "Perioden begynner etter at den slutter: --fra 01.04.2024 er etter --til 31.03.2024.";
    // A period is allowed only with the two reports that need one. Giving dates with any other
    // report, or with an invoice, is an error.
    QTest::newRow("datoer til kundeliste") << QStringList{"--pdf", "k.pdf", "--rapport", "Kundeliste", "--fra",
                                                          "01.03.2024", "--til", "31.03.2024"}
                                           << "" << QDate() << QDate() << "--fra og --til gjelder bare --rapport Fakturajournal og --rapport Innbetalinger.";
    QTest::newRow("datoer til faktura") << QStringList{"--pdf", "f.pdf", "--faktura", "1001", "--til", "31.03.2024"} << ""
                                        << QDate() << QDate() << "--fra og --til gjelder bare --rapport Fakturajournal og --rapport Innbetalinger.";
    QTest::newRow("uten fil") << QStringList{"--rapport", "Prisliste"} << "" << QDate() << QDate()
                              << "Oppgi filen som skal skrives med --pdf FIL.pdf.";
    QTest::newRow("blankett") << QStringList{"--pdf", "p.pdf", "--rapport", "Prisliste", "--blankett", "1"} << ""
                              << QDate() << QDate() << "--blankett gjelder bare --faktura.";
    // Only one of invoice, order and report may be chosen. The message is the same whichever comes
    // first.
    QTest::newRow("rapport og faktura") << QStringList{"--pdf", "p.pdf", "--rapport", "Prisliste", "--faktura", "1001"}
                                        << "" << QDate() << QDate() << "Bruk bare én av --faktura, --ordre og --rapport.";
    QTest::newRow("ordre og rapport") << QStringList{"--pdf", "p.pdf", "--ordre", "5", "--rapport", "Prisliste"} << ""
                                      << QDate() << QDate() << "Bruk bare én av --faktura, --ordre og --rapport.";
    QTest::newRow("to rapporter") << QStringList{"--pdf", "p.pdf", "--rapport", "Prisliste", "--rapport", "Kundeliste"}
                                  << "" << QDate() << QDate() << "Valget --rapport er gitt to ganger.";
    // Dates without any document are reported as a missing document, not as misplaced dates.
    QTest::newRow("datoer uten rapport") << QStringList{"--pdf", "j.pdf", "--fra", "01.03.2024"} << "" << QDate()
                                         << QDate()
                                         << "Oppgi hva som skal skrives: --faktura NR, --ordre NR eller --rapport NAVN.";
}

// The expected task is derived from the row: an empty report name means failure, anything else
// means a list report with the given period.
void TestKommandolinje::tolkRapport()
{
    QFETCH(QStringList, argumenter);
    QFETCH(QString, rapport);
    const Kommandolinje k = TolkKommandolinje(argumenter);
    QTEST(k.feil, "feil");
    QCOMPARE(int(k.oppgave), int(rapport.isEmpty() ? Oppgave::Feil : Oppgave::Listerapport));
    if (rapport.isEmpty())
        return;
    QCOMPARE(k.rapport, rapport);
    QTEST(k.fra, "fra");
    QTEST(k.til, "til");
    QVERIFY(!k.pdf.isEmpty());
    // A list report never carries a form kind, even when parsing succeeded.
    QVERIFY(!k.blankett);
}

// Each row runs the real program. It gives the expected status, the error line, the words the PDF
// must hold and the words it must not hold. An error ending in a newline is compared exactly; one
// without is only a prefix.
void TestKommandolinje::kjor_data()
{
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<QString>("fil");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("feil");
    QTest::addColumn<QStringList>("ord"); // in the PDF; empty: no file may be left
    QTest::addColumn<QStringList>("ikke"); // words the PDF must not hold

    // Form kind 1 prints the plain invoice with its total of 112,50 traced in init.
    QTest::newRow("faktura") << QStringList{"--pdf", "ut.pdf", "--faktura", "1001", "--blankett", "1"} << "ut.pdf" << 0
                             << "" << QStringList{"Faktura", "1001", "Brød", "112,50"} << QStringList{};
    // On the giro the amount is looked for as the separate words 112 and 50.
    QTest::newRow("faktura på giro") << QStringList{"--pdf", "giro.pdf", "--faktura", "1001", "--blankett", "0"}
                                     << "giro.pdf" << 0 << "" << QStringList{"Faktura", "112", "50"} << QStringList{};
    QTest::newRow("kreditnota") << QStringList{"--pdf", "kreditnota.pdf", "--faktura", "1002"} << "kreditnota.pdf" << 0
                                << "" << QStringList{"Kreditnota", "1002", "-90,00"} << QStringList{};
    QTest::newRow("ordre") << QStringList{"--pdf", "ordre.pdf", "--ordre", "5"} << "ordre.pdf" << 0 << ""
                           << QStringList{"Ordre", "Ordrenr:", "56,25"} << QStringList{};
    // Errors found while running carry no help hint; only argument mistakes do, as the rows after
    // the hint below show.
    QTest::newRow("ukjent faktura") << QStringList{"--pdf", "ingen.pdf", "--faktura", "999"} << "ingen.pdf" << 1
                                    << "kornavik: Finner ikke faktura nr. 999.\n" << QStringList{} << QStringList{};
    QTest::newRow("ukjent ordre") << QStringList{"--pdf", "ingen.pdf", "--ordre", "999"} << "ingen.pdf" << 1
                                  << "kornavik: Finner ikke ordre nr. 999.\n" << QStringList{} << QStringList{};
    // Order 6 already has invoice 1001, so the message points to --faktura 1001 instead of
    // printing the order.
    QTest::newRow("ordre som er fakturert") << QStringList{"--pdf", "ingen.pdf", "--ordre", "6"} << "ingen.pdf" << 1
                                            << "kornavik: Ordre nr. 6 er fakturert; skriv ut faktura nr. 1001 med "
                                               "--faktura 1001.\n"
                                            << QStringList{} << QStringList{};
    // Only the start of this message is fixed, because the rest depends on the path.
    QTest::newRow("mappe som ikke finnes") << QStringList{"--pdf", "finnes-ikke/ut.pdf", "--faktura", "1001"}
                                           << "finnes-ikke/ut.pdf" << 1 << "kornavik: Kan ikke skrive filen " << QStringList{} << QStringList{};

    // The hint appended to every argument error reported by the running program.
    const QString hjelp = QStringLiteral(" Se kornavik --help.\n");
    // The March journal holds invoices 1001 and 1002 with the credit note's -90,00. Invoice 1003
    // of 2 April must be absent.
    QTest::newRow("fakturajournal") << QStringList{"--pdf", "mars.pdf", "--rapport", "Fakturajournal", "--fra",
                                                   "01.03.2024", "--til", "31.03.2024"}
                                    << "mars.pdf" << 0 << ""
                                    << QStringList{"Fakturajournal", "Periode:", "01.03.2024", "1001", "04.03.2024",
                                                   "1002", "-90,00", "Sum"}
                                    << QStringList{"1003", "02.04.2024"};
    // A single-day period of 2 April shows only invoice 1003.
    QTest::newRow("fakturajournal, én dag") << QStringList{"--pdf", "dag.pdf", "--rapport", "Fakturajournal", "--fra",
                                                           "2.4.2024", "--til", "2.4.2024"}
                                            << "dag.pdf" << 0 << "" << QStringList{"1003", "02.04.2024"}
                                            << QStringList{"1001", "1002"};
    // The order journal lists order 5. The orders that have invoices, and invoice number 1001
    // itself, are expected absent.
    QTest::newRow("ordrejournal") << QStringList{"--pdf", "ordrer.pdf", "--rapport", "Ordrejournal"} << "ordrer.pdf" << 0
                                  << "" << QStringList{"Ordrejournal", "Ordrenr:", "5", "125,00"}
                                  << QStringList{"6", "8", "9", "1001"};
    // Invoice 1001 is unpaid and due on 18 March. Credit note 1002 and paid invoice 1003 are
    // expected absent.
    QTest::newRow("utestående, alle") << QStringList{"--pdf", "alle.pdf", "--rapport", "Utestående fordringer, alle"}
                                      << "alle.pdf" << 0 << ""
                                      << QStringList{"Utestående", "alle", "Forfall:", "1001", "18.03.2024"}
                                      << QStringList{"1002", "1003"};
    QTest::newRow("utestående, forfalte")
        << QStringList{"--rapport", "Utestående fordringer, forfalte", "--pdf", "forfalte.pdf"} << "forfalte.pdf" << 0
        << "" << QStringList{"forfalte", "1001", "18.03.2024"} << QStringList{"1002", "1003"};
    QTest::newRow("kundeliste") << QStringList{"--pdf", "kunder.pdf", "--rapport", "Kundeliste"} << "kunder.pdf" << 0
                                << "" << QStringList{"Kundeliste", "Aune", "Øvre", "Bryggeri", "10002"} << QStringList{};
    // The price list shows the sold product at 100,00 and 125,00. The product marked in init and
    // its 50,00 are expected absent.
    QTest::newRow("prisliste") << QStringList{"--pdf", "priser.pdf", "--rapport=Prisliste"} << "priser.pdf" << 0 << ""
                               << QStringList{"Prisliste", "Grovbrød", "100,00", "125,00"}
                               << QStringList{"Utgått", "50,00"};
    QTest::newRow("ukjent rapport") << QStringList{"--pdf", "ingen.pdf", "--rapport", "Fakturautskrift"} << "ingen.pdf"
                                    << 1 << "kornavik: Ukjent rapport: \"Fakturautskrift\". Rapportene er " << QStringList{}
                                    << QStringList{};
    QTest::newRow("ugyldig dato") << QStringList{"--pdf", "ingen.pdf", "--rapport", "Fakturajournal", "--fra",
                                                 "32.03.2024", "--til", "31.03.2024"}
                                  << "ingen.pdf" << 1
                                  << "kornavik: 32.03.2024 er ingen gyldig dato for --fra; skriv DD.MM.ÅÅÅÅ." + hjelp
                                  << QStringList{} << QStringList{};
    QTest::newRow("uten datoer") << QStringList{"--pdf", "ingen.pdf", "--rapport", "Fakturajournal"} << "ingen.pdf" << 1
                                 << "kornavik: Fakturajournal trenger perioden: --fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ."
                                        + hjelp
                                 << QStringList{} << QStringList{};
    QTest::newRow("fra etter til") << QStringList{"--pdf", "ingen.pdf", "--rapport", "Fakturajournal", "--fra",
                                                  "01.04.2024", "--til", "31.03.2024"}
                                   << "ingen.pdf" << 1
                                   << "kornavik: Perioden begynner etter at den slutter: --fra 01.04.2024 er etter --til "
                                      "31.03.2024."
                                          + hjelp
                                   << QStringList{} << QStringList{};
    // No --pdf, so the file column is empty and no file may appear.
    QTest::newRow("rapport uten fil") << QStringList{"--rapport", "Kundeliste"} << "" << 1
                                      << "kornavik: Oppgi filen som skal skrives med --pdf FIL.pdf." + hjelp
                                      << QStringList{} << QStringList{};
    QTest::newRow("rapport i mappe som ikke finnes")
        << QStringList{"--pdf", "finnes-ikke/k.pdf", "--rapport", "Kundeliste"} << "finnes-ikke/k.pdf" << 1
        << "kornavik: Kan ikke skrive filen " << QStringList{} << QStringList{};
}

// The same checks apply to every kjor_data row. Nothing goes to standard output, the error text
// matches, and a file exists only when words are expected.
void TestKommandolinje::kjor()
{
    QFETCH(QStringList, argumenter);
    QFETCH(QString, fil);
    QFETCH(QString, feil);
    QFETCH(QStringList, ord);
    QFETCH(QStringList, ikke);
    const Resultat r = kjor(argumenter);
    QTEST(r.status, "status");
    QCOMPARE(r.ut, QString());
    // An expectation ending in a newline is the whole message. Otherwise it is a prefix, and the
    // output must still be a single line.
    if (feil.isEmpty() || feil.endsWith(QLatin1Char('\n')))
        QCOMPARE(r.feil, feil);
    else
        QVERIFY2(r.feil.startsWith(feil) && r.feil.count(QLatin1Char('\n')) == 1, qPrintable(r.feil));
    // An output file is required when words are expected and forbidden when they are not, so a
    // failed run may not leave a partial PDF.
    QCOMPARE(!fil.isEmpty() && QFileInfo::exists(sti(fil)), !ord.isEmpty());
    // Nothing half-written beside it either.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden).size(), ord.isEmpty() ? 0 : 1);
    if (ord.isEmpty())
        return;
    int sider = 0;
    const QList<PdfOrd> lest = lesPdfOrd(sti(fil), &sider);
    // Every document and report in these rows fits on one page.
    QCOMPARE(sider, 1);
    for (const QString& o : ord)
        QVERIFY2(finnPdfOrd(lest, o), qPrintable(o));
    for (const QString& o : ikke)
        QVERIFY2(!finnPdfOrd(lest, o), qPrintable(o));
}

// A month's journal as the accountant gets it: the rows of the period in number order, each
// with its amounts on its own line, and the sums under them, read back from the PDF's words and
// their places.
void TestKommandolinje::journalRaderOgSummerIPdf()
{
    // The credit note of invoice 1001's order, with amounts that add up.
    {
        // The connection lives only inside this scope, so it is closed before the program is
        // started.
        TData data;
        data.SetTablePaths(m_mappe->mappe);
        Sporring q(data.db());
        // These amounts make the credit note add up: 10,00 free of VAT, -22,50 VAT and -102,50
        // gross. Adding invoice 1001's 0,00, 100,00, 25,00 and 125,00 gives the sums 10,00, 10,00,
        // 2,50 and 22,50 expected below.
        q.setSql(QStringLiteral("update ordre set mvafri=100000, mva=-225000, brutto=-1025000 where ordrenr=8"));
        q.exec();
    }
    const Resultat r = kjor({QStringLiteral("--pdf"), QStringLiteral("mars.pdf"), QStringLiteral("--rapport"),
                             QStringLiteral("Fakturajournal"), QStringLiteral("--fra"), QStringLiteral("01.03.2024"),
                             QStringLiteral("--til"), QStringLiteral("31.03.2024")});
    QCOMPARE(r.feil, QString());
    QCOMPARE(r.status, 0);
    int sider = 0;
    const QList<PdfOrd> ord = lesPdfOrd(sti(QStringLiteral("mars.pdf")), &sider);
    QCOMPARE(sider, 1);

    // The words of each line, left to right; a line is the words whose tops lie within 1 mm.
    QList<PdfOrd> sortert = ord;
    // Sorting by top first groups all words of a printed line next to each other.
    std::sort(sortert.begin(), sortert.end(), [](const PdfOrd& a, const PdfOrd& b) { return a.rect.top() < b.rect.top(); });
    QStringList linjer;
    // Each line starts at the first word not yet used. Words are added while their top lies less
    // than 1.0 below that first word's top, so a line never drifts further down than that.
    for (qsizetype i = 0; i < sortert.size();) {
        QList<PdfOrd> linje;
        const qreal topp = sortert[i].rect.top();
        while (i < sortert.size() && sortert[i].rect.top() - topp < 1.0)
            linje << sortert[i++];
        // Within a line, words are put in left-to-right order before joining, because sorting by
        // top leaves their horizontal order undefined.
        std::sort(linje.begin(), linje.end(), [](const PdfOrd& a, const PdfOrd& b) { return a.rect.left() < b.rect.left(); });
        QStringList tekst;
        for (const PdfOrd& o : linje)
            tekst << o.tekst;
        linjer << tekst.join(QLatin1Char(' '));
    }
    // The first data row anchors the comparison. The failure message lists every line to show what
    // was read instead.
    const qsizetype forste = linjer.indexOf(QStringLiteral("1001 04.03.2024 10001 - Kunde 0,00 100,00 25,00 125,00"));
    QVERIFY2(forste >= 0, qPrintable(linjer.join(QLatin1Char('\n'))));
    // Comparing everything from the first row onward checks both the row order and that the sum
    // line is the last line on the page.
    QCOMPARE(linjer.mid(forste), QStringList({
        QStringLiteral("1001 04.03.2024 10001 - Kunde 0,00 100,00 25,00 125,00"),
        QStringLiteral("1002 05.03.2024 10001 - Kunde 10,00 -90,00 -22,50 -102,50"),
        QStringLiteral("Sum totalt: 10,00 10,00 2,50 22,50"),
    }));
    // The period heading is checked separately, because it lies above the rows.
    QVERIFY(linjer.contains(QStringLiteral("Periode: 01.03.2024 - 31.03.2024")));
}

// Without --blankett the form kind last chosen in the printing dialog decides.
void TestKommandolinje::blankettFraFakturaIni()
{
    // Until a form kind is chosen, plain paper, whose summary asks for the payment in words; a
    // giro asks for it on its slip.
    const QString betalingsbeskjed = QStringLiteral("Vennligst");
    // No Faktura.ini exists yet in the data folder.
    QCOMPARE(kjor({QStringLiteral("--pdf"), QStringLiteral("s.pdf"), QStringLiteral("--faktura"), QStringLiteral("1001")})
                 .status,
             0);
    QVERIFY(finnPdfOrd(lesPdfOrd(sti(QStringLiteral("s.pdf"))), betalingsbeskjed));
    // Printing from the command line does not create the settings file.
    QVERIFY(!QFile::exists(m_mappe->mappe + QStringLiteral("Faktura.ini")));

    QFile ini(m_mappe->mappe + QStringLiteral("Faktura.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Written as a group and key in INI form, the same form the printing dialog's choice is read
    // from.
    ini.write("[Faktura]\r\nBlankett=0\r\n");
    ini.close();
    QCOMPARE(kjor({QStringLiteral("--pdf"), QStringLiteral("g.pdf"), QStringLiteral("--faktura"), QStringLiteral("1001")})
                 .status,
             0);
    const QList<PdfOrd> giro = lesPdfOrd(sti(QStringLiteral("g.pdf")));
    QVERIFY(!giro.isEmpty());
    // Form kind 0, the giro, has no such sentence in its summary.
    QVERIFY(!finnPdfOrd(giro, betalingsbeskjed));

    // Truncate replaces the earlier setting instead of appending a second line.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Faktura]\r\nBlankett=2\r\n");
    ini.close();
    QCOMPARE(kjor({QStringLiteral("--pdf"), QStringLiteral("k.pdf"), QStringLiteral("--faktura"), QStringLiteral("1001")})
                 .status,
             0);
    QVERIFY(finnPdfOrd(lesPdfOrd(sti(QStringLiteral("k.pdf"))), QStringLiteral("Kvittering")));
    // An explicit --blankett overrides the file, which still says 2 at this point.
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
    // The help text on standard output is exactly Hjelpetekst(). The loop then checks that it
    // names all five usage forms.
    QCOMPARE(r.ut, Hjelpetekst());
    for (const char* valg : {"--pdf FIL.pdf --faktura NR [--blankett 0|1|2]", "--pdf FIL.pdf --ordre NR",
                             "--pdf FIL.pdf --rapport NAVN [--fra DD.MM.ÅÅÅÅ --til DD.MM.ÅÅÅÅ]", "--help", "--version"})
        QVERIFY2(r.ut.contains(QString::fromUtf8(valg)), valg);
}

// The name and the project's version on one line, and nothing else: no data folder is looked for.
void TestKommandolinje::versjon()
{
    // An empty working directory with no data in it, so no data folder could be found even if the
    // program looked.
    QTemporaryDir tom;
    const Resultat r = kjor({QStringLiteral("--version")}, tom.path());
    QCOMPARE(r.status, 0);
    QCOMPARE(r.feil, QString());
    QCOMPARE(r.ut, QStringLiteral("Kornavik 1.8\n"));
    // The expected line is both a fixed literal and Versjonstekst(), tying the printed text to the
    // function.
    QCOMPARE(r.ut, Versjonstekst());
    // Neither the working directory nor the private home gains any entry.
    QVERIFY(QDir(tom.path()).isEmpty());
    QVERIFY(!QFileInfo::exists(m_hjem.filePath(QStringLiteral("Documents/Hovan Software"))));
}

// A working directory without data, and no data in the documents folder either: nothing is
// created, one line says where the program looked.
void TestKommandolinje::ingenDatakatalog()
{
    // A fresh empty working directory, away from the fixture's data folder.
    QTemporaryDir tom;
    const Resultat r = kjor({QStringLiteral("--pdf"), QStringLiteral("ut.pdf"), QStringLiteral("--faktura"),
                             QStringLiteral("1001")},
                            tom.path());
    QCOMPARE(r.status, 1);
    // Only the start and the end of the message are fixed; the folder named in between comes from
    // the private home.
    QVERIFY2(r.feil.startsWith(QStringLiteral("kornavik: Finner ingen Kornavik-data i ")) && r.feil.endsWith(QStringLiteral("Kornavik/.\n")),
             qPrintable(r.feil));
    // A failed lookup creates nothing, neither in the working directory nor in the home's
    // documents folder.
    QVERIFY(QDir(tom.path()).isEmpty());
    QVERIFY(!QFileInfo::exists(m_hjem.filePath(QStringLiteral("Documents/Hovan Software"))));
}

void TestKommandolinje::feilIArgumentene()
{
    // A missing value is caught before any data folder is opened. The exact line carries the help
    // hint and nothing goes to standard output.
    const Resultat r = kjor({QStringLiteral("--pdf"), QStringLiteral("ut.pdf"), QStringLiteral("--faktura")});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.ut, QString());
    QCOMPARE(r.feil, QStringLiteral("kornavik: Valget --faktura mangler en verdi. Se kornavik --help.\n"));
}

namespace {

// Every file of a folder with a hash of its contents.
QMap<QString, QByteArray> sjekksummer(const QString& mappe)
{
    // Keyed by file name, so two snapshots compare equal only when the same files hold the same
    // bytes.
    QMap<QString, QByteArray> summer;
    // Plain and hidden files are included; subfolders are not.
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile fil(f.absoluteFilePath());
        // A file that cannot be opened is left out of the map instead of failing the test.
        if (fil.open(QIODevice::ReadOnly))
            summer.insert(f.fileName(), QCryptographicHash::hash(fil.readAll(), QCryptographicHash::Sha256));
    }
    return summer;
}

// The restore advice appended to messages about missing or damaged tables. It is absent when a
// table is only in use.
const QString hentTilbake = QStringLiteral(" Hent tilbake en sikkerhetskopi (System › Hent tilbake sikkerhetskopi...).");

} // namespace

// Each row names a state of the data folder or working directory, the arguments, and the expected
// error. An empty error means the PDF must be written anyway.
void TestKommandolinje::datakatalogenOgFilen_data()
{
    QTest::addColumn<QString>("tilstand"); // what is done to the data folder or the working directory
    QTest::addColumn<QStringList>("argumenter");
    QTest::addColumn<QString>("feil");     // the line on standard error (%1: the working directory); empty: the file is written

    const QStringList faktura {"--pdf", "ut.pdf", "--faktura", "1001"};
    // The state words are read by datakatalogenOgFilen. "borte" removes files, "skadet" overwrites
    // one, "i bruk" has another program hold one, "mappe" makes a folder, "sperret" locks a
    // folder, and "eldre" removes the program's own tables.
    QTest::newRow("ordre.dat mangler") << "borte ordre.dat" << faktura
                                       << "Tabellfilen ordre.dat mangler." + hentTilbake;
    // Several missing tables are named in one sentence, with "og" before the last.
    QTest::newRow("bare kundetabellen er igjen")
        << "borte betaling.dat mvakoder.dat ordre.dat ordrelinjer.dat selgere.dat varedata.dat"
        << QStringList{"--pdf", "k.pdf", "--rapport", "Kundeliste"}
        << "Tabellfilene betaling.dat, mvakoder.dat, ordre.dat, ordrelinjer.dat, selgere.dat og varedata.dat mangler."
               + hentTilbake;
    // A missing table of the program's own is an error on its own. The "eldre" row below shows
    // that a folder marked as older is accepted without these tables.
    QTest::newRow("en av våre egne tabeller mangler") << "borte kreditering.dat" << faktura
                                                      << "Tabellfilen kreditering.dat mangler." + hentTilbake;
    QTest::newRow("ordre.dat er skadet") << "skadet ordre.dat" << faktura
                                         << "Tabellfilen ordre.dat er skadet." + hentTilbake;
    QTest::newRow("ordre.dat er i bruk") << "i bruk ordre.dat" << faktura
                                         << "Tabellfilen ordre.dat er i bruk av et annet program. Lukk det andre "
                                            "programmet og prøv igjen.";
    // %1 becomes the working directory when the line is compared.
    QTest::newRow("mappen til PDF-en finnes ikke") << "" << QStringList{"--pdf", "finnes-ikke/ut.pdf", "--ordre", "5"}
                                                   << "Kan ikke skrive filen finnes-ikke/ut.pdf: katalogen %1/finnes-ikke "
                                                      "finnes ikke.";
    QTest::newRow("en mappe har PDF-ens navn") << "mappe ut.pdf" << faktura
                                               << "Kan ikke skrive filen ut.pdf: det finnes en katalog med det navnet.";
    QTest::newRow("arbeidsmappen er skrivebeskyttet") << "sperret arbeidsmappe" << faktura
                                                      << "Kan ikke skrive filen ut.pdf: det er ikke lov å skrive i "
                                                         "katalogen %1.";
    QTest::newRow("eldre versjon uten våre egne tabeller") << "eldre" << faktura << "";
    // A folder that cannot be written to can still be read, so the PDF is written.
    QTest::newRow("skrivebeskyttet datakatalog") << "sperret datakatalog" << faktura << "";
}

// The data folder and the file to write as a script meets them: the same table checks as the
// window's start, one Norwegian line for what is wrong, and no file made in the data folder,
// whatever happens there; a folder that can be read gives its PDF.
void TestKommandolinje::datakatalogenOgFilen()
{
    // The folder is changed to the row's state, snapshots are taken, and the program runs once.
    // The checks then cover the error line, the status, and that neither the working directory nor
    // the data folder changed.
    QFETCH(QString, tilstand);
    QFETCH(QStringList, argumenter);
    QFETCH(QString, feil);
    const QString mappe = m_mappe->mappe;
    // The last space-separated word names the file; for example "i bruk ordre.dat" gives
    // ordre.dat.
    const QString fil = tilstand.section(QLatin1Char(' '), -1); // the one file a state names
    if (tilstand.startsWith(QLatin1String("borte ")) || tilstand == QLatin1String("eldre")) {
        // For "borte", everything after the six characters of "borte " is split into names. "borte
        // ordre.dat kreditering.dat" would give both files.
        const QStringList borte = tilstand == QLatin1String("eldre") ? Skjema::egneTabellfiler()
                                                                     : tilstand.mid(6).split(QLatin1Char(' '));
        for (const QString& navn : borte)
            QVERIFY(QFile::remove(mappe + navn));
        if (tilstand == QLatin1String("eldre")) {
            // The folder is reopened with the address table's name, and its marks are set back to
            // 0, so it looks like a folder from before the program's own tables existed.
            Database db;
            db.settMappe(mappe, { Skjema::adresser().navn });
            SettDatamerker(db, 0);
        }
    } else if (tilstand.startsWith(QLatin1String("skadet "))) {
        QFile f(mappe + fil);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes are plain text that is longer than a SQLite header, so the file is not read as
        // a valid table.
        f.write("Dette er ingen tabell, men tekst som er lengre enn et SQLite-hode.\n");
    } else if (tilstand.startsWith(QLatin1String("mappe "))) {
        // A folder named ut.pdf in the working directory blocks the output file.
        QVERIFY(QDir().mkdir(sti(fil)));
    }
    // Both snapshots are taken after the state is prepared and before the run, so only changes
    // made by the program are detected.
    const QMap<QString, QByteArray> for_ = sjekksummer(mappe);
    const QStringList arbeidFor = QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    std::unique_ptr<AnnetProgram> annet;
    std::unique_ptr<Skrivesperre> sperre;
    if (tilstand.startsWith(QLatin1String("i bruk "))) {
        annet = std::make_unique<AnnetProgram>(mappe + fil);
        // The other holder is the sqlite3 tool. Without it, the test fails here instead of
        // silently passing.
        QVERIFY2(annet->holderLas(), "the sqlite3 tool (package sqlite3) must hold the file");
    } else if (tilstand == QLatin1String("sperret arbeidsmappe") || tilstand == QLatin1String("sperret datakatalog")) {
        // The working directory holds the data folder; only its own entry is locked.
        sperre = std::make_unique<Skrivesperre>(tilstand.endsWith(QLatin1String("datakatalog")) ? mappe : QDir::currentPath());
        // When neither way of locking works on this system, the case is skipped instead of being
        // wrongly reported as passing.
        if (!sperre->virker())
            QSKIP("neither chattr +i nor chmod made the folder read-only");
    }
    const Resultat r = kjor(argumenter);
    // The holder and the lock are released right after the run, so the checks below read a folder
    // that is no longer held or locked.
    annet.reset();
    sperre.reset();

    QCOMPARE(r.ut, QString());
    if (feil.isEmpty()) {
        QVERIFY2(r.status == 0 && r.feil.isEmpty(), qPrintable(r.feil));
        // Every row that expects success puts the output file right after --pdf, as the second
        // argument.
        QVERIFY(QFileInfo(sti(argumenter.at(1))).size() > 0);
    } else {
        // One line prefixed with the program name, with %1 replaced by the working directory.
        QCOMPARE(r.feil, QStringLiteral("kornavik: ") + QString(feil).replace(QLatin1String("%1"), QDir::currentPath())
                             + QLatin1Char('\n'));
        QCOMPARE(r.status, 1);
        // A failed run leaves the working directory exactly as it was, including no partial PDF.
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), arbeidFor);
    }
    // Not a file made, changed or removed in the data folder: a missing table stays missing.
    QCOMPARE(sjekksummer(mappe), for_);
}

// --ocr books the bank's file under the folder's lock and says what it booked on standard out;
// the same file again books nothing; a spoiled file books nothing and names its line.
void TestKommandolinje::ocrFil()
{
    // The data folder's KID settings, with the invoice number as content and a mod-10 check.
    const KidOppsett kid {true, KidInnhold::Fakturanr, 8, KidKontroll::Mod10};
    QVERIFY(SkrivKidOppsett(m_mappe->fil(QStringLiteral("oppsett.ini")), kid));
    OcrFilbygger bygger;
    OcrFilbygger::Oppdrag oppdrag;
    OcrFilbygger::Betaling betaling;
    // 12500 øre is booked as kr 125,00 in the summary below.
    betaling.ore = 12500;
    // A KID built for invoice 1001, so the payment can be matched to that invoice.
    betaling.kid = LagKid(kid, 0, 1001).kid;
    oppdrag.betalinger << betaling;
    bygger.oppdrag << oppdrag;
    QFile fil(sti(QStringLiteral("bank.txt")));
    QVERIFY(fil.open(QIODevice::WriteOnly));
    fil.write(bygger.fil());
    fil.close();

    // The first run books the one payment and reports it on standard output with nothing on
    // standard error.
    Resultat r = kjor({QStringLiteral("--ocr"), fil.fileName()});
    QCOMPARE(r.feil, QString());
    QCOMPARE(r.ut, QStringLiteral("1 innbetalinger bokført, til sammen kr 125,00; 0 ikke bokført.\n"));
    QCOMPARE(r.status, 0);
    // The same file run again books nothing and counts its payment as not booked, while still
    // exiting with 0.
    r = kjor({QStringLiteral("--ocr"), fil.fileName()});
    QCOMPARE(r.ut, QStringLiteral("0 innbetalinger bokført, til sammen kr 0,00; 1 ikke bokført.\n"));
    QCOMPARE(r.status, 0);

    QFile odelagt(sti(QStringLiteral("odelagt.txt")));
    QVERIFY(odelagt.open(QIODevice::WriteOnly));
    // Only the first 200 bytes are kept, which cuts the file off in the middle.
    odelagt.write(bygger.fil().left(200));
    odelagt.close();
    r = kjor({QStringLiteral("--ocr"), odelagt.fileName()});
    // A broken file fails as a whole with status 1 and no summary, and the error names the line
    // where reading stopped.
    QCOMPARE(r.status, 1);
    QVERIFY(r.ut.isEmpty());
    QVERIFY2(r.feil.startsWith(QStringLiteral("kornavik: OCR-filen er ikke lest inn, ingenting er bokført. Linje 3:")), qPrintable(r.feil));

    // A window open on the folder holds it: the command line books nothing.
    Enkeltkopi vindu(m_mappe->mappe);
    QVERIFY(vindu.ta());
    r = kjor({QStringLiteral("--ocr"), fil.fileName()});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.feil.contains(QStringLiteral("Kornavik er allerede åpen på denne datamappen")), qPrintable(r.feil));

    // The fixture's own tables were closed in init and are opened again here, so the payments can
    // be counted.
    m_mappe->data.SetTablePaths(m_mappe->mappe);
    m_mappe->data.OpenTables();
    Sporring q(m_mappe->data.db());
    q.setSql(QStringLiteral("Select count(*) as n from betaling"));
    q.open();
    // After all four runs the payment table holds one row.
    QCOMPARE(q.asInt(QStringLiteral("n")), 1);
}

// Builds the test runner's main function. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestKommandolinje)
#include "tst_kommandolinje.moc"
