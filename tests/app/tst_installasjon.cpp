#include "core/skjema.h"
#include "core/versjon.h"
#include "mainwindow/kommandolinje.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

#if !defined(KV_CMAKE) || !defined(KV_CPACK) || !defined(KV_BYGGMAPPE)
#error "KV_CMAKE, KV_CPACK and KV_BYGGMAPPE must name cmake, cpack and the build folder"
#endif

// The program as a user gets it: installed into a folder of its own, away from the source and
// build trees, and made into a Debian package. Both are made once, for all the checks.
class TestInstallasjon : public QObject {
    Q_OBJECT

    QTemporaryDir m_rot;
    QString m_destdir; // what `cmake --install` with DESTDIR wrote, the prefix /usr below it
    QString m_pakke;   // the .deb that cpack made

    struct Resultat {
        int status = -1;
        QString ut;
        QString feil;
    };

    static Resultat kjor(const QString& program, const QStringList& argumenter,
                         const QProcessEnvironment& miljo = QProcessEnvironment::systemEnvironment(),
                         const QString& arbeidsmappe = QString())
    {
        QProcess p;
        p.setProcessEnvironment(miljo);
        if (!arbeidsmappe.isEmpty())
            p.setWorkingDirectory(arbeidsmappe);
        p.start(program, argumenter);
        if (!p.waitForFinished(240000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QString installert(const QString& sti) const { return QDir(m_destdir).filePath(sti); }
    QString program() const { return installert(QStringLiteral("usr/bin/kornavik")); }

    // A user who has never run the program: an empty home, no display, no settings of the
    // account that runs the tests.
    static QProcessEnvironment nyBruker(const QString& hjem)
    {
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        for (const QString& navn : miljo.keys()) {
            if (navn.startsWith(QLatin1String("XDG_")) || navn == QLatin1String("DISPLAY")
                || navn == QLatin1String("WAYLAND_DISPLAY"))
                miljo.remove(navn);
        }
        miljo.insert(QStringLiteral("HOME"), hjem);
        miljo.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return miljo;
    }

    // The fields of a dpkg-deb --info listing, each continuation line joined to its field.
    static QMap<QString, QString> kontrollfelt(const QString& info)
    {
        QMap<QString, QString> felt;
        QString siste;
        for (const QString& linje : info.split(QLatin1Char('\n'))) {
            const QString t = linje.trimmed();
            const qsizetype kolon = t.indexOf(QLatin1Char(':'));
            if (linje.startsWith(QLatin1String(" ")) && !linje.startsWith(QLatin1String("  ")) && kolon > 0
                && !t.left(kolon).contains(QLatin1Char(' '))) {
                siste = t.left(kolon);
                felt[siste] = t.mid(kolon + 1).trimmed();
            } else if (!siste.isEmpty() && linje.startsWith(QLatin1String("  "))) {
                felt[siste] += QLatin1Char('\n') + t;
            }
        }
        return felt;
    }

    // The VAT codes in a table file, read without changing anything; 0 while the file or its
    // table is not there yet. The program waits for the moment this takes a read lock.
    static int mvakoder(const QString& fil)
    {
        if (!QFileInfo::exists(fil))
            return 0;
        sqlite3* handtak = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(fil).constData(), &handtak, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(handtak, &sqlite3_close);
        if (rc != SQLITE_OK)
            return 0;
        sqlite3_busy_timeout(db.get(), 5000);
        sqlite3_stmt* setning = nullptr;
        if (sqlite3_prepare_v2(db.get(), "select count(*) from mvakoder", -1, &setning, nullptr) != SQLITE_OK)
            return 0;
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> sporring(setning, &sqlite3_finalize);
        return sqlite3_step(sporring.get()) == SQLITE_ROW ? sqlite3_column_int(sporring.get(), 0) : 0;
    }

    static QStringList ikonstorrelser() { return {"16", "22", "24", "32", "48", "64", "128", "256"}; }

    // The files a user's desktop needs, below the prefix.
    static void filtabell()
    {
        QTest::addColumn<QString>("sti");
        QTest::newRow("program") << "bin/kornavik";
        QTest::newRow("skrivebordsoppføring") << "share/applications/kornavik.desktop";
        QTest::newRow("metadata") << "share/metainfo/no.hovan.kornavik.metainfo.xml";
        QTest::newRow("opphavsrett") << "share/doc/kornavik/copyright";
        for (const QString& s : ikonstorrelser())
            QTest::newRow(qPrintable(QStringLiteral("ikon %1").arg(s)))
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/kornavik.png").arg(s);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_rot.isValid());
        m_destdir = m_rot.filePath(QStringLiteral("destdir"));
        QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
        miljo.insert(QStringLiteral("DESTDIR"), m_destdir);
        const Resultat installasjon = kjor(QStringLiteral(KV_CMAKE),
                                           {QStringLiteral("--install"), QStringLiteral(KV_BYGGMAPPE),
                                            QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                           miljo);
        QVERIFY2(installasjon.status == 0, qPrintable(installasjon.feil));

        const QString pakkemappe = m_rot.filePath(QStringLiteral("pakke"));
        const Resultat cpack = kjor(QStringLiteral(KV_CPACK),
                                    {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                     QStringLiteral(KV_BYGGMAPPE "/CPackConfig.cmake"), QStringLiteral("-B"),
                                     pakkemappe});
        QVERIFY2(cpack.status == 0, qPrintable(cpack.ut + cpack.feil));
        const QStringList pakker = QDir(pakkemappe).entryList({QStringLiteral("kornavik_*.deb")}, QDir::Files);
        QCOMPARE(pakker.size(), 1);
        m_pakke = QDir(pakkemappe).filePath(pakker.first());
    }

    void installerteFiler_data() { filtabell(); }
    void installerteFiler()
    {
        QFETCH(QString, sti);
        const QFileInfo fil(installert(QStringLiteral("usr/") + sti));
        QVERIFY2(fil.isFile(), qPrintable(fil.filePath()));
        QVERIFY(fil.size() > 0);
        if (sti.startsWith(QLatin1String("bin/")))
            QVERIFY(fil.isExecutable());
    }

    // Everything lies below the prefix: nothing is written beside it or into the build tree.
    void bareUnderPrefikset()
    {
        QCOMPARE(QDir(m_destdir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList {QStringLiteral("usr")});
    }

    void ikoner_data()
    {
        QTest::addColumn<int>("storrelse");
        for (const QString& s : ikonstorrelser())
            QTest::newRow(qPrintable(s)) << s.toInt();
    }
    void ikoner()
    {
        QFETCH(int, storrelse);
        const QImage ikon(installert(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/kornavik.png").arg(storrelse)));
        QVERIFY(!ikon.isNull());
        QCOMPARE(ikon.size(), QSize(storrelse, storrelse));
        QVERIFY(ikon.hasAlphaChannel());
        // A picture, not an empty square: the middle is the white of the letter or the blue.
        QVERIFY(qAlpha(ikon.pixel(storrelse / 2, storrelse / 2)) == 255);
    }

    void skrivebordsoppforingErGyldig()
    {
        const Resultat r = kjor(QStringLiteral("desktop-file-validate"),
                                {installert(QStringLiteral("usr/share/applications/kornavik.desktop"))});
        QVERIFY2(r.status == 0, qPrintable(r.ut + r.feil));
        QCOMPARE(r.ut + r.feil, QString());
    }

    void skrivebordsoppforing_data()
    {
        QTest::addColumn<QString>("nokkel");
        QTest::addColumn<QString>("verdi");
        QTest::newRow("Type") << "Type" << "Application";
        QTest::newRow("Name") << "Name" << "Kornavik";
        QTest::newRow("Categories") << "Categories" << "Office;Finance;";
        QTest::newRow("Icon") << "Icon" << "kornavik";
        QTest::newRow("Exec") << "Exec" << "kornavik";
        QTest::newRow("Terminal") << "Terminal" << "false";
        // The class Qt gives the window (from the application name), so the launcher ties the two.
        QTest::newRow("StartupWMClass") << "StartupWMClass" << "Kornavik";
        QTest::newRow("GenericName") << "GenericName" << "Fakturering og kunderegister";
        QTest::newRow("Comment") << "Comment" << "Kunder, varer, ordre, fakturaer og kreditnotaer for små bedrifter";
    }
    void skrivebordsoppforing()
    {
        QFETCH(QString, nokkel);
        QFile fil(installert(QStringLiteral("usr/share/applications/kornavik.desktop")));
        QVERIFY(fil.open(QIODevice::ReadOnly));
        QStringList verdier;
        for (const QString& linje : QString::fromUtf8(fil.readAll()).split(QLatin1Char('\n'))) {
            if (linje.startsWith(nokkel + QLatin1Char('=')))
                verdier << linje.mid(nokkel.size() + 1);
        }
        QCOMPARE(verdier.size(), 1);
        QTEST(verdier.first(), "verdi");
    }

    void metadataErGyldig()
    {
        const Resultat r = kjor(QStringLiteral("appstreamcli"),
                                {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                 installert(QStringLiteral("usr/share/metainfo/no.hovan.kornavik.metainfo.xml"))});
        QVERIFY2(r.status == 0, qPrintable(r.ut + r.feil));
    }

    void metadata_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("verdi"); // empty: present with some text
        QTest::newRow("id") << "id" << "no.hovan.kornavik";
        QTest::newRow("launchable") << "launchable" << "kornavik.desktop";
        QTest::newRow("binary") << "binary" << "kornavik";
        QTest::newRow("metadata_license") << "metadata_license" << "FSFAP";
        QTest::newRow("project_license") << "project_license" << "LicenseRef-proprietary";
        QTest::newRow("name") << "name" << "Kornavik";
        QTest::newRow("summary") << "summary" << "Kunder, varer, ordre og fakturaer for små bedrifter";
        QTest::newRow("skjermbilde") << "image" << "";
        QTest::newRow("beskrivelse") << "p" << "";
    }
    void metadata()
    {
        QFETCH(QString, element);
        QFETCH(QString, verdi);
        QFile fil(installert(QStringLiteral("usr/share/metainfo/no.hovan.kornavik.metainfo.xml")));
        QVERIFY(fil.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&fil);
        QStringList funnet;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
                funnet << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(funnet.size(), 1);
        if (verdi.isEmpty())
            QVERIFY(!funnet.first().isEmpty());
        else
            QCOMPARE(funnet.first(), verdi);
    }

    // The release the metadata names is the program's own version.
    void metadataVersjon()
    {
        QFile fil(installert(QStringLiteral("usr/share/metainfo/no.hovan.kornavik.metainfo.xml")));
        QVERIFY(fil.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&fil);
        QStringList versjoner;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("release"))
                versjoner << xml.attributes().value(QLatin1String("version")).toString();
        }
        QCOMPARE(versjoner, QStringList {QLatin1String(Versjon::Nummer)});
    }

    // The installed program, started in a folder that has nothing of Kornavik by a user who has
    // never run it, answers --version, makes its data folder in the documents folder, and
    // afterwards writes a report from that folder: nothing it needs comes from the source or
    // build trees or the working directory.
    void installertProgramFraAnnenMappe()
    {
        QTemporaryDir hjem;
        QTemporaryDir annenMappe;
        QVERIFY(hjem.isValid() && annenMappe.isValid());
        const QProcessEnvironment miljo = nyBruker(hjem.path());

        const Resultat versjon = kjor(program(), {QStringLiteral("--version")}, miljo, annenMappe.path());
        QCOMPARE(versjon.status, 0);
        QCOMPARE(versjon.ut, Versjonstekst());

        const QString datamappe = hjem.filePath(QStringLiteral("Documents/Hovan Software/Kornavik"));
        QVERIFY(!QFileInfo::exists(datamappe));
        const auto tabellerLaget = [&datamappe] {
            for (const QString& tabell : Skjema::hovedtabellnavn()) {
                if (!QFileInfo::exists(QDir(datamappe).filePath(tabell + QStringLiteral(".dat"))))
                    return false;
            }
            return mvakoder(QDir(datamappe).filePath(QStringLiteral("mvakoder.dat"))) > 0;
        };
        {
            QProcess vindu;
            vindu.setProcessEnvironment(miljo);
            vindu.setWorkingDirectory(annenMappe.path());
            vindu.setProcessChannelMode(QProcess::MergedChannels);
            vindu.start(program(), {});
            QVERIFY(vindu.waitForStarted());
            // A first run makes the tables, fills in the VAT codes and then stops at the company
            // wizard; the window program has no way to end by itself, so once the codes are
            // there it is stopped as the desktop stops it at log-out.
            QTRY_VERIFY2_WITH_TIMEOUT(tabellerLaget() || vindu.state() == QProcess::NotRunning,
                                      qPrintable(QString::fromUtf8(vindu.readAll())), 120000);
            QVERIFY2(vindu.state() == QProcess::Running, qPrintable(QString::fromUtf8(vindu.readAll())));
            QVERIFY(tabellerLaget());
            vindu.terminate();
            if (!vindu.waitForFinished(30000)) {
                vindu.kill();
                vindu.waitForFinished();
            }
        }

        const QString pdf = annenMappe.filePath(QStringLiteral("kunder.pdf"));
        const Resultat rapport = kjor(program(),
                                      {QStringLiteral("--pdf"), pdf, QStringLiteral("--rapport"),
                                       QStringLiteral("Kundeliste")},
                                      miljo, annenMappe.path());
        QVERIFY2(rapport.status == 0, qPrintable(rapport.feil));
        QVERIFY(QFileInfo(pdf).size() > 0);
        // The working directory got the report and nothing else: no data folder of its own.
        QCOMPARE(QDir(annenMappe.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList {QStringLiteral("kunder.pdf")});
    }

    void pakkeinfo_data()
    {
        QTest::addColumn<QString>("felt");
        QTest::addColumn<QString>("inneholder");
        QTest::newRow("navn") << "Package" << "kornavik";
        QTest::newRow("versjon") << "Version" << QString::fromLatin1(Versjon::Nummer);
        QTest::newRow("vedlikeholder") << "Maintainer" << "Hovan Software <";
        QTest::newRow("seksjon") << "Section" << "misc";
        QTest::newRow("beskrivelse") << "Description" << "Kunder, varer, ordre og fakturaer for små bedrifter\n";
        QTest::newRow("hjemmeside") << "Homepage" << "https://www.hovan.no";
        // Libraries found in the binary, each with the version it was built against.
        QTest::newRow("Qt Widgets") << "Depends" << "libqt6widgets6 (>=";
        QTest::newRow("Qt utskrift") << "Depends" << "libqt6printsupport6 (>=";
        QTest::newRow("SQLite") << "Depends" << "libsqlite3-0 (>=";
        QTest::newRow("libzip") << "Depends" << "libzip4 (>=";
        QTest::newRow("C-biblioteket") << "Depends" << "libc6 (>=";
        QTest::newRow("skriftene") << "Depends" << "fonts-liberation2";
        QTest::newRow("giroens OCR-linje") << "Depends" << "fonts-ocr-b";
        QTest::newRow("mappelenken") << "Depends" << "xdg-utils";
        // Loaded when first used, so named by hand.
        QTest::newRow("e-post") << "Depends" << "libcurl4";
        QTest::newRow("utskriftskøen") << "Depends" << "libcups2";
    }
    void pakkeinfo()
    {
        QFETCH(QString, felt);
        QFETCH(QString, inneholder);
        const Resultat r = kjor(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), m_pakke});
        QVERIFY2(r.status == 0, qPrintable(r.feil));
        const QMap<QString, QString> felter = kontrollfelt(r.ut);
        QVERIFY2(felter.contains(felt), qPrintable(r.ut));
        QVERIFY2(felter.value(felt).startsWith(inneholder) || felter.value(felt).contains(QStringLiteral(", ") + inneholder),
                 qPrintable(felt + QStringLiteral(": ") + felter.value(felt)));
    }

    void pakkeinnhold_data() { filtabell(); }
    void pakkeinnhold()
    {
        QFETCH(QString, sti);
        const Resultat r = kjor(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_pakke});
        QVERIFY2(r.status == 0, qPrintable(r.feil));
        QStringList filer;
        for (const QString& linje : r.ut.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList deler = linje.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // mode owner size date time path: the files belong to root, whoever built the package.
            QCOMPARE(deler.value(1), QStringLiteral("root/root"));
            filer << deler.mid(5).join(QLatin1Char(' '));
        }
        QVERIFY2(filer.contains(QStringLiteral("./usr/") + sti), qPrintable(filer.join(QLatin1Char('\n'))));
        for (const QString& f : filer)
            QVERIFY2(f == QLatin1String("./") || f.startsWith(QLatin1String("./usr/")), qPrintable(f));
    }
};

QTEST_MAIN(TestInstallasjon)
#include "tst_installasjon.moc"
