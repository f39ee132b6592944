/*
 * Tests the program's file and printer dialog wrappers, mostly in scripted mode. While a
 * Fildialog::SkriptetFil or Skriverdialog::SkriptetSkriver object exists, lagreFil, apneFil and
 * velgSkriver take answers queued with svar instead of asking the user, and record each call's
 * arguments for later checks. A queued std::nullopt or a callback that returns false stands for
 * Avbryt. An empty queue, or a second script object alive at the same time, throws
 * std::logic_error. Two tests create no script and run Qt's real QFileDialog. A 50 ms timer
 * inspects the modal dialog from inside its event loop and then closes it.
 */
#include "platform/fildialog.h"
#include "platform/skriverdialog.h"

#include <QApplication>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <stdexcept>

class TestFildialog : public QObject
{
    Q_OBJECT

private slots:
    void endelsenLeggesTil_data();
    void endelsenLeggesTil();
    void dialogenHuskesOgAvbrytGirIngenting();
    void uskriptetDialogKaster();
    void apningHuskesOgAvbrytGirIngenting();
    void qtsEgenDialogErNorsk_data();
    void qtsEgenDialogErNorsk();
    void datoeneSomProgrammetSkriverDem();
    void skriverdialogenFarSkriveren();
};

void TestFildialog::endelsenLeggesTil_data()
{
    // Rows trace the extension rule: a missing one gets .pdf, an existing .pdf or .PDF is kept
    // (case does not matter), another extension gets .pdf appended, and a dot in a folder name
    // does not count as an extension.
    QTest::addColumn<QString>("valgt");
    QTest::addColumn<QString>("fil");
    QTest::newRow("uten endelse") << "/tmp/rapport" << "/tmp/rapport.pdf";
    QTest::newRow("med endelse") << "/tmp/rapport.pdf" << "/tmp/rapport.pdf";
    QTest::newRow("store bokstaver") << "/tmp/rapport.PDF" << "/tmp/rapport.PDF";
    QTest::newRow("annen endelse") << "/tmp/rapport.txt" << "/tmp/rapport.txt.pdf";
    QTest::newRow("punktum i mappen") << "/tmp/mappe.pdf/rapport" << "/tmp/mappe.pdf/rapport.pdf";
}

void TestFildialog::endelsenLeggesTil()
{
    QFETCH(QString, valgt);
    QFETCH(QString, fil);
    // The script lasts to the end of the function, and the call below takes its one queued answer,
    // so no widget and no parent are needed.
    Fildialog::SkriptetFil skript;
    skript.svar(valgt);
    // The arguments are title, filter, suggested name and the extension to add. The expected value
    // is the queued path with the extension rule applied.
    QCOMPARE(Fildialog::lagreFil(nullptr, QStringLiteral("Lagre PDF fil"), QStringLiteral("PDF fil (*.pdf)"), QString(),
                                 QStringLiteral("pdf")),
             std::optional<QString>(fil));
}

void TestFildialog::dialogenHuskesOgAvbrytGirIngenting()
{
    Fildialog::SkriptetFil skript;
    skript.svar(std::nullopt);
    QCOMPARE(Fildialog::lagreFil(nullptr, QStringLiteral("T"), QStringLiteral("F (*.f)"), QStringLiteral("forslag.f"),
                                 QStringLiteral("f")),
             std::optional<QString>());
    // A cancelled call is still recorded in lagringer() with every argument it got.
    QCOMPARE(skript.lagringer().size(), 1);
    const Fildialog::Lagring l = skript.lagringer().first();
    QCOMPARE(l.tittel, QStringLiteral("T"));
    QCOMPARE(l.filter, QStringLiteral("F (*.f)"));
    QCOMPARE(l.forslag, QStringLiteral("forslag.f"));
    QCOMPARE(l.endelse, QStringLiteral("f"));
    // The single queued answer has been used, so none are left over.
    QCOMPARE(skript.ubrukteSvar(), 0);
    // Only one SkriptetFil may exist at a time: constructing another while skript is alive throws.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Fildialog::SkriptetFil{});
}

void TestFildialog::uskriptetDialogKaster()
{
    Fildialog::SkriptetFil skript;
    // With a script active but no answer queued, the call throws std::logic_error. The printer
    // wrapper below behaves the same way.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Fildialog::lagreFil(nullptr, QStringLiteral("T"), QString(), QString(), QString()));
    Skriverdialog::SkriptetSkriver skrivere;
    QPrinter skriver;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Skriverdialog::velgSkriver(nullptr, skriver, QStringLiteral("Skriv ut")));
}

void TestFildialog::apningHuskesOgAvbrytGirIngenting()
{
    Fildialog::SkriptetFil skript;
    // Answers are used in queue order: the first apneFil gets the path and the second gets the
    // cancel.
    skript.svar(QStringLiteral("/tmp/kopi.bkp"));
    skript.svar(std::nullopt);
    QCOMPARE(Fildialog::apneFil(nullptr, QStringLiteral("Sikkerhetskopi"), QStringLiteral("Backup file (*.bkp)"),
                                QStringLiteral("/tmp"), QStringLiteral("*.bkp"), false),
             std::optional<QString>(QStringLiteral("/tmp/kopi.bkp")));
    // This call leaves out the last two arguments. Its recorded maFinnes is true, as checked
    // below, while the explicit false was kept in the first record.
    QCOMPARE(Fildialog::apneFil(nullptr, QStringLiteral("Velg logo"), QStringLiteral("PNG (*.png)"), QStringLiteral("/")),
             std::optional<QString>());
    QCOMPARE(skript.apninger().size(), 2);
    const Fildialog::Apning a = skript.apninger().first();
    QCOMPARE(a.tittel, QStringLiteral("Sikkerhetskopi"));
    QCOMPARE(a.filter, QStringLiteral("Backup file (*.bkp)"));
    QCOMPARE(a.mappe, QStringLiteral("/tmp"));
    QCOMPARE(a.forslag, QStringLiteral("*.bkp"));
    QVERIFY(!a.maFinnes);
    QVERIFY(skript.apninger().last().maFinnes);
    // Open calls are recorded apart from save calls.
    QVERIFY(skript.lagringer().isEmpty());
    // Both queued answers are used, so a third call throws.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Fildialog::apneFil(nullptr, QStringLiteral("T"), QString(), QString()));
}

// Qt's own dialog, as the program shows it: every label and button in Norwegian.
void TestFildialog::qtsEgenDialogErNorsk_data()
{
    QTest::addColumn<bool>("lagring");
    QTest::addColumn<QString>("sokI");
    QTest::addColumn<QString>("godta");
    // Only the look-in label and the accept button differ between open and save mode. The file
    // name, file type and Avbryt texts are shared.
    QTest::newRow("åpne") << false << "Søk i:" << "&Åpne";
    QTest::newRow("lagre") << true << "Lagre i:" << "&Lagre";
}

void TestFildialog::qtsEgenDialogErNorsk()
{
    QFETCH(bool, lagring);
    QFETCH(QString, sokI);
    QFETCH(QString, godta);

    QStringList etiketter;
    QStringList knapper;
    QStringList kolonner;
    // The wrapper blocks until the dialog closes, so the checks run from this timer, which fires
    // inside the dialog's own event loop.
    QTimer vakt;
    QElapsedTimer klokke;
    klokke.start();
    connect(&vakt, &QTimer::timeout, this, [&] {
        // Nothing is read until the QFileDialog is the active modal widget. After 20 s, any other
        // modal widget is closed so the test cannot hang.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (klokke.elapsed() > 20000 && QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        for (auto etikett : { QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                              QFileDialog::Accept, QFileDialog::Reject })
            etiketter << dialog->labelText(etikett);
        // Only visible buttons are collected, so hidden buttons inside the dialog do not enter the
        // comparison.
        for (const QPushButton* knapp : dialog->findChildren<QPushButton*>())
            if (knapp->isVisible())
                knapper << knapp->text();
        // The first four header texts of the detail list are collected. They are compared with
        // name, size, type and modified.
        if (const QTreeView* liste = dialog->findChild<QTreeView*>())
            for (int k = 0; k < 4; ++k)
                kolonner << liste->model()->headerData(k, Qt::Horizontal).toString();
        // Rejecting makes the wrapper return no path, which the QVERIFY after the call expects.
        dialog->reject();
    });
    vakt.start(50);
    // No script object exists here, so the wrappers show Qt's real dialog.
    const std::optional<QString> svar = lagring
        ? Fildialog::lagreFil(nullptr, QStringLiteral("Sikkerhetskopi"), QStringLiteral("Backup file (*.bkp)"),
                              QDir::tempPath() + QStringLiteral("/kopi.bkp"), QStringLiteral("bkp"))
        : Fildialog::apneFil(nullptr, QStringLiteral("Sikkerhetskopi"), QStringLiteral("Backup file (*.bkp)"),
                             QDir::tempPath(), QStringLiteral("*.bkp"), false);
    vakt.stop();
    QVERIFY(!svar);
    QCOMPARE(etiketter, (QStringList{sokI, QStringLiteral("Fil&navn:"), QStringLiteral("Filtype:"), godta,
                                     QStringLiteral("Avbryt")}));
    // The list is sorted because findChildren gives no fixed order. Since & sorts before A, the
    // accept text (&Lagre or &Åpne) comes before Avbryt.
    knapper.sort();
    QCOMPARE(knapper, (QStringList{godta, QStringLiteral("Avbryt")}));
    QCOMPARE(kolonner, (QStringList{QStringLiteral("Navn"), QStringLiteral("Størrelse"), QStringLiteral("Type"),
                                    QStringLiteral("Endret")}));
    // The type column names a folder through the icon provider, which no label setter reaches.
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Mappe"));
}

// A file's date in the dialog's detail list is written as the program writes dates, whatever the
// system's regional settings say.
void TestFildialog::datoeneSomProgrammetSkriverDem()
{
    QTemporaryDir mappe;
    QVERIFY(mappe.isValid());
    QFile fil(mappe.filePath(QStringLiteral("kopi.bkp")));
    QVERIFY(fil.open(QIODevice::WriteOnly));
    // A fixed modification time gives the date column a known value. The check at the end expects
    // day.month.year hour:minute with zero padding.
    QVERIFY(fil.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    fil.close();

    QString dato;
    QTimer vakt;
    QElapsedTimer klokke;
    klokke.start();
    connect(&vakt, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // No modal QFileDialog, or no tree view in it yet, means this tick does nothing.
        const QTreeView* liste = dialog ? dialog->findChild<QTreeView*>() : nullptr;
        if (liste) {
            // The folder is read in the background: the row comes when it has been.
            const QAbstractItemModel* m = liste->model();
            for (int rad = 0; rad < m->rowCount(liste->rootIndex()); ++rad) {
                const QModelIndex navn = m->index(rad, 0, liste->rootIndex());
                if (navn.data().toString() == QLatin1String("kopi.bkp"))
                    dato = m->index(rad, 3, liste->rootIndex()).data().toString();
            }
        }
        // The dialog is closed as soon as the date has been read. After 20 s, any modal widget is
        // closed so the call returns even if the row never appears.
        if (!dato.isEmpty() || klokke.elapsed() > 20000) {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
        }
    });
    vakt.start(50);
    // The result is not used: closing the dialog cancels it, and only the captured date matters.
    Fildialog::apneFil(nullptr, QStringLiteral("Sikkerhetskopi"), QStringLiteral("Sikkerhetskopi (*.bkp)"), mappe.path());
    vakt.stop();
    QCOMPARE(dato, QStringLiteral("05.03.2024 14:07"));
}

void TestFildialog::skriverdialogenFarSkriveren()
{
    Skriverdialog::SkriptetSkriver skript;
    QPrinter skriver;
    // Each queued answer is a callback that gets the caller's QPrinter and returns whether the
    // dialog was accepted. Setting four copies here shows that changes reach the caller's printer.
    skript.svar([](QPrinter& p) {
        p.setCopyCount(4);
        return true;
    });
    skript.svar([](QPrinter&) { return false; });
    QVERIFY(Skriverdialog::velgSkriver(nullptr, skriver, QStringLiteral("Skriveroppsett")));
    QCOMPARE(skriver.copyCount(), 4);
    QVERIFY(!Skriverdialog::velgSkriver(nullptr, skriver, QStringLiteral("Skriv ut")));
    // Every call's title is recorded in call order, whether it was accepted or cancelled.
    QCOMPARE(skript.titler(), (QList<QString>{QStringLiteral("Skriveroppsett"), QStringLiteral("Skriv ut")}));
}

QTEST_MAIN(TestFildialog)
#include "tst_fildialog.moc"
