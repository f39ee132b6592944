#include "fikstur.h"
#include "modalkjede.h"

#include "common/skrivesperre.h"
#include "mainwindow/hovedskjerm.h"
#include "platform/meldinger.h"
#include "platform/sporring.h"
#include "setup/sikkerhetskopi.h"
#include "setup/thentsikkerhetskopiskjerm.h"
#include "setup/tsikkerhetskopiskjerm.h"

#include <QAction>
#include <QCryptographicHash>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

#include <sqlite3.h>

using Meldinger::Svar;

namespace {

// Every file directly in a folder with a hash of its contents.
QMap<QString, QByteArray> sjekksummer(const QString& mappe)
{
    QMap<QString, QByteArray> summer;
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile fil(f.absoluteFilePath());
        if (fil.open(QIODevice::ReadOnly))
            summer.insert(f.fileName(), QCryptographicHash::hash(fil.readAll(), QCryptographicHash::Sha256));
    }
    return summer;
}

const QString hentTilbakeRad = QStringLiteral(" Hent tilbake en sikkerhetskopi (System › Hent tilbake sikkerhetskopi...).");

// One value of `sql` on the file alone, through the C API; `rc` gets the engine's code.
qint64 enVerdi(const QString& fil, const QByteArray& sql, int& rc)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(fil).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    qint64 verdi = 0;
    rc = sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            verdi = sqlite3_column_int64(s, 0);
        rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return verdi;
}

// Zeroes the leaf page of the table `tabell` in the middle of its file's leaves, as a disk
// that lost a block would; returns the order whose lines the page held (0: none found).
int nullUtBladIMidten(const QString& fil, const QString& tabell)
{
    int rc = SQLITE_OK;
    const qint64 sidestorrelse = enVerdi(fil, "pragma page_size", rc);
    const qint64 blader = enVerdi(fil, "select count(*) from dbstat where name = '" + tabell.toUtf8() + "' and pagetype = 'leaf'", rc);
    const qint64 side = enVerdi(fil, "select pageno from dbstat where name = '" + tabell.toUtf8()
                                        + "' and pagetype = 'leaf' order by pageno limit 1 offset "
                                        + QByteArray::number(blader / 2),
                                rc);
    if (rc != SQLITE_OK || side < 2)
        return 0;
    {
        QFile f(fil);
        if (!f.open(QIODevice::ReadWrite) || !f.seek((side - 1) * sidestorrelse))
            return 0;
        f.write(QByteArray(sidestorrelse, '\0'));
    }
    const qint64 siste = enVerdi(fil, "select max(ordrenr) from ordrelinjer", rc);
    for (int ordrenr = 1; ordrenr <= siste; ++ordrenr) {
        enVerdi(fil, "select sum(length(Beskrivelse)) from ordrelinjer where ordrenr = " + QByteArray::number(ordrenr), rc);
        if ((rc & 0xff) == SQLITE_CORRUPT)
            return ordrenr;
    }
    return 0;
}

} // namespace

// The main window over a data folder whose tables are damaged, missing or read-only.
class TestSkadetData : public QObject {
    Q_OBJECT

    // The documents folder is never the user's own: a start that went there would show.
    std::unique_ptr<QTemporaryDir> m_hjem;
    std::unique_ptr<Fiksturmappe> m_mappe;
    std::unique_ptr<THovedSkjerm> m_vindu;
    QStringList m_paminnelser;
    QString m_arkiv;

    QAction* valg(const char* navn) const { return m_vindu->findChild<QAction*>(QString::fromLatin1(navn)); }
    QStringList synligePaneler() const
    {
        QStringList synlige;
        for (const char* p : { "kundepanel", "ProduktPanel", "OrdrePanel", "RapportPanel" })
            if (m_vindu->findChild<QWidget*>(QString::fromLatin1(p))->isVisible())
                synlige << QString::fromLatin1(p);
        return synlige;
    }
    // `aktiv`: waits until the window has the focus, so its keys reach it.
    void startVindu(TData& data, bool aktiv = true)
    {
        m_vindu = std::make_unique<THovedSkjerm>(data);
        m_vindu->settPaminnelse([this](TSikkerhetskopiSkjerm& s) { m_paminnelser << s.baneTekst(); });
        m_vindu->resize(1000, 700);
        m_vindu->show();
        if (!aktiv)
            return;
        m_vindu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_vindu.get()));
    }

private slots:
    void init()
    {
        m_hjem = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_hjem->path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        m_mappe = std::make_unique<Fiksturmappe>();
        m_mappe->kunde(10001, QStringLiteral("Aune"));
        m_mappe->kunde(10002, QStringLiteral("Berg"));
        m_mappe->kunde(10003, QStringLiteral("Dahl"));
        m_mappe->dokument({ 1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() });
        // A whole backup of the folder, for the restore.
        m_arkiv = m_mappe->katalog.path() + QStringLiteral("/hel.bkp");
        QVERIFY(Sikkerhetskopi::lag(m_mappe->data, m_mappe->mappe, m_arkiv).ok);
        m_mappe->data.CloseTables();
        m_paminnelser.clear();
    }
    void cleanup()
    {
        m_vindu.reset();
        m_mappe.reset();
        QVERIFY(!QFile::exists(m_hjem->path() + QStringLiteral("/Documents")));
        m_hjem.reset();
    }

    void skadetEllerBorte_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QString>("skade");
        QTest::addColumn<QString>("melding");
        QTest::newRow("avkortet") << "ordre.dat" << "avkortet" << "Tabellfilen ordre.dat er skadet.";
        QTest::newRow("tilfeldige byte") << "varedata.dat" << "tilfeldig" << "Tabellfilen varedata.dat er skadet.";
        QTest::newRow("annen tabell") << "ordrelinjer.dat" << "annen tabell" << "Tabellfilen ordrelinjer.dat er skadet.";
        QTest::newRow("fjernet") << "adresser.dat" << "fjernet" << "Tabellfilen adresser.dat mangler.";
    }

    // Start-up over a damaged folder: the message names the file and the restore, the window
    // stays open with empty views and only the restore to use, no file changes; the restore
    // then brings back the data and the window opens it as after any restore.
    void skadetEllerBorte()
    {
        QFETCH(QString, fil);
        QFETCH(QString, skade);
        QFETCH(QString, melding);
        const QString sti = m_mappe->fil(fil);
        if (skade == QLatin1String("avkortet")) {
            QFile f(sti);
            QVERIFY(f.resize(4096));
        } else if (skade == QLatin1String("tilfeldig")) {
            QByteArray tilfeldig(8192, '\0');
            for (qsizetype i = 0; i < tilfeldig.size(); ++i)
                tilfeldig[i] = static_cast<char>((i * 7919 + 13) % 251);
            m_mappe->skriv(fil, tilfeldig);
        } else if (skade == QLatin1String("annen tabell")) {
            QVERIFY(QFile::remove(sti));
            Database annen;
            annen.settMappe(m_mappe->mappe, { QFileInfo(fil).completeBaseName() });
            annen.kjorSkript(QStringLiteral("create table noe (a integer)"));
        } else {
            QVERIFY(QFile::remove(sti));
        }
        const auto for_ = sjekksummer(m_mappe->mappe);

        TData data;
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Ok);
        startVindu(data);
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Kornavik"));
        QCOMPARE(m.tekst, melding + hentTilbakeRad);
        QCOMPARE(m.ikon, Meldinger::Ikon::Feil);
        QTest::qWait(20);
        QVERIFY(m_vindu->isVisible());
        QVERIFY(m_paminnelser.isEmpty());
        QVERIFY(m_vindu->bareGjenoppretting());
        QCOMPARE(synligePaneler(), QStringList {});
        for (const char* navn : { "Henttilbakesikkerhetskopi1", "Avslutt2", "Hjelp2", "Om1" })
            QVERIFY2(valg(navn)->isEnabled(), navn);
        for (const char* navn : { "Kunder1", "Varer1", "OrdreFaktura1", "Faktura1", "Rapporter2", "Oppsett2",
                                  "TaSikkerhetskopi1", "Rediger1" })
            QVERIFY2(!valg(navn)->isEnabled(), navn);
        // The views' keys and the side bar do nothing, and no error comes from them.
        svar.nullstill();
        for (const QKeySequence& tast : { QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::CTRL | Qt::Key_O),
                                          QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F3) })
            QTest::keySequence(m_vindu.get(), tast);
        QTest::mouseClick(m_vindu->findChild<QWidget*>(QStringLiteral("ProduktKnapp")), Qt::LeftButton);
        QVERIFY(svar.meldinger().isEmpty());
        QCOMPARE(synligePaneler(), QStringList {});
        QCOMPARE(sjekksummer(m_mappe->mappe), for_);

        // System › Hent tilbake sikkerhetskopi...: Ja, the archive, OK, Ja, then the result.
        svar.svar(Svar::Ja);
        svar.svar(Svar::Ja);
        svar.svar(Svar::Ok);
        Modalkjede kjede({ [this](QDialog* d) {
            auto* skjerm = qobject_cast<THentSikkerhetskopiSkjerm*>(d);
            QVERIFY(skjerm);
            skjerm->settFilvelger([this](QWidget*) { return m_arkiv; });
            skjerm->Button1Click();
            skjerm->Button3Click();
        } });
        valg("Henttilbakesikkerhetskopi1")->trigger();
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(svar.ubrukteSvar(), 0);
        QCOMPARE(svar.meldinger().last().tekst.section(QLatin1Char('\r'), 0, 0),
                 QStringLiteral("Sikkerhetskopien er hentet tilbake."));
        QVERIFY(!m_vindu->bareGjenoppretting());
        QCOMPARE(synligePaneler(), QStringList { "kundepanel" });
        QCOMPARE(m_vindu->findChild<QTreeView*>(QStringLiteral("Kundeliste"))->model()->rowCount(), 3);
        QVERIFY(valg("Kunder1")->isEnabled() && valg("Oppsett2")->isEnabled());
        m_vindu->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_vindu.get()));
        QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(synligePaneler(), QStringList { "OrdrePanel" });
        QCOMPARE(m_vindu->findChild<QTreeView*>(QStringLiteral("OrdreListe"))->model()->rowCount(), 1);
        QCOMPARE(svar.ubrukteSvar(), 0);
    }

    void skadetSideIStorTabell_data()
    {
        QTest::addColumn<bool>("forStart");
        QTest::newRow("skadet før start") << true;
        QTest::newRow("skadet mens programmet kjører") << false;
    }

    // A page deep inside a table file too large for the full check at start, zeroed: the file
    // is named, at start or when a command first reads the page (the document whose lines it
    // held is opened), and the restore offered as at start. No editor opens on what could be
    // read, nothing is written into the damaged set, and the restore brings the data back.
    void skadetSideIStorTabell()
    {
        QFETCH(bool, forStart);
        m_mappe->kjor(QStringLiteral(
            "insert into ordre (Ordrenr, Ordredato, Kundenr, Kundenavn) "
            "with recursive n(i) as (select 2 union all select i + 1 from n where i < 1501) "
            "select i, '2024-03-01', 10001, 'Aune' from n"));
        m_mappe->kjor(QStringLiteral(
            "insert into ordrelinjer (Ordrenr, Varenr, Beskrivelse, Antall, Pris) "
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 59999) "
            "select 2 + i / 40, 'V1', printf('Linje %d med en beskrivelse som fyller godt opp i tabellfilen', i), "
            "10000, 1000000 from n"));
        m_mappe->data.CloseTables();
        const QString fil = m_mappe->fil(QStringLiteral("ordrelinjer.dat"));
        QVERIFY(QFileInfo(fil).size() > Database::StorTabellfil);

        TData data;
        Meldinger::SkriptetSvar svar;
        int ordrenr = 0;
        if (forStart) {
            ordrenr = nullUtBladIMidten(fil, QStringLiteral("ordrelinjer"));
            QVERIFY(ordrenr > 1);
            svar.svar(Svar::Ok);
        }
        startVindu(data);
        // Start-up reads a sample of a large file's leaves; when this page was not among them,
        // the first read of it names it.
        if (!forStart || svar.meldinger().isEmpty()) {
            QVERIFY(!m_vindu->bareGjenoppretting());
            if (!forStart) {
                ordrenr = nullUtBladIMidten(fil, QStringLiteral("ordrelinjer"));
                QVERIFY(ordrenr > 1);
            }
            const auto for_ = sjekksummer(m_mappe->mappe);
            QTest::keySequence(m_vindu.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
            QCOMPARE(synligePaneler(), QStringList { "OrdrePanel" });
            auto* liste = m_vindu->findChild<QTreeView*>(QStringLiteral("OrdreListe"));
            const qsizetype rad = m_vindu->idindex().indexOf(ordrenr);
            QVERIFY(rad >= 0);
            liste->setCurrentIndex(liste->model()->index(static_cast<int>(rad), 0));
            QCOMPARE(m_vindu->valgtId(), ordrenr);
            svar.svar(Svar::Ok);
            Modalkjede ingen({});
            valg("ordre_RedigerKnapp")->trigger();
            QVERIFY2(ingen.titler().isEmpty(), qPrintable(ingen.titler().join(QLatin1Char(' '))));
            QCOMPARE(sjekksummer(m_mappe->mappe), for_);
        }
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Kornavik"));
        QCOMPARE(m.tekst, QStringLiteral("Tabellfilen ordrelinjer.dat er skadet.") + hentTilbakeRad);
        QCOMPARE(m.ikon, Meldinger::Ikon::Feil);
        QVERIFY2(m.detaljer.startsWith(QStringLiteral("ordrelinjer.dat: ")), qPrintable(m.detaljer));
        QVERIFY(m_vindu->bareGjenoppretting());
        QCOMPARE(synligePaneler(), QStringList {});
        QVERIFY(!valg("Kunder1")->isEnabled());

        svar.nullstill();
        svar.svar(Svar::Ja);
        svar.svar(Svar::Ja);
        svar.svar(Svar::Ok);
        Modalkjede kjede({ [this](QDialog* d) {
            auto* skjerm = qobject_cast<THentSikkerhetskopiSkjerm*>(d);
            QVERIFY(skjerm);
            skjerm->settFilvelger([this](QWidget*) { return m_arkiv; });
            skjerm->Button1Click();
            skjerm->Button3Click();
        } });
        valg("Henttilbakesikkerhetskopi1")->trigger();
        QCOMPARE(kjede.ubrukte(), 0);
        QCOMPARE(svar.meldinger().last().tekst.section(QLatin1Char('\r'), 0, 0),
                 QStringLiteral("Sikkerhetskopien er hentet tilbake."));
        QVERIFY(!m_vindu->bareGjenoppretting());
        QCOMPARE(m_vindu->findChild<QTreeView*>(QStringLiteral("Kundeliste"))->model()->rowCount(), 3);
    }

    // When the data folder cannot be made the program ends, and the backup reminder on the way
    // names the folder that could not be made.
    void mappeSomIkkeKanLagesNevnesIPaminnelsen()
    {
        QDir::setCurrent(m_hjem->path()); // no data/ here
        const QString dokumenter = m_hjem->path() + QStringLiteral("/Documents");
        QVERIFY(QDir().mkpath(dokumenter));
        QFile fil(dokumenter + QStringLiteral("/Hovan Software")); // a file where the folder should be
        QVERIFY(fil.open(QIODevice::WriteOnly));
        fil.close();
        TData data;
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Ok);
        startVindu(data, false);
        QTRY_VERIFY(!m_vindu->isVisible());
        QCOMPARE(svar.meldinger().size(), 1);
        QVERIFY(svar.meldinger().first().tekst.startsWith(QStringLiteral("Kunne ikke opprette datakatalog.")));
        QCOMPARE(m_paminnelser, QStringList { dokumenter + QStringLiteral("/Hovan Software/Kornavik/") });
        m_vindu.reset();
        QVERIFY(QDir(dokumenter).removeRecursively());
    }

    // Start-up runs once the window is on the screen, so that its long work (the indexes an
    // upgraded folder lacks) runs in front of a window that paints; the indexes are made all the
    // same.
    void oppstartenKjorerNarVinduetErPaSkjermen()
    {
        for (const char* fil : { "ordre.dat", "ordrelinjer.dat" }) {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(m_mappe->fil(QString::fromLatin1(fil)).toUtf8().constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db,
                                  "drop index if exists ordre_fakturanr; drop index if exists ordre_kundenr; "
                                  "drop index if exists ordre_selger; drop index if exists ordrelinjer_ordrenr; "
                                  "drop index if exists ordrelinjer_vareid",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        TData data;
        m_vindu = std::make_unique<THovedSkjerm>(data);
        m_vindu->show();
        QVERIFY(m_vindu->windowHandle() && m_vindu->windowHandle()->isVisible());
        QCOMPARE(m_vindu->visning(), THovedSkjerm::Visning::Ingen);
        QTRY_COMPARE(m_vindu->visning(), THovedSkjerm::Visning::Kunder);
        QCOMPARE(m_vindu->windowTitle().left(19), QStringLiteral("Hovan Kornavik ver."));
        Sporring q(data.db());
        q.setSql(QStringLiteral("select count(*) as n from ordre.sqlite_master where type = 'index' and name in "
                                "('ordre_fakturanr', 'ordre_kundenr')"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 2);
    }

    // A folder that may not be written: the warning at start, and the data is shown.
    void skrivebeskyttetMappeGirAdvarsel()
    {
        Skrivesperre sperre(m_mappe->mappe);
        QVERIFY2(sperre.virker(), "neither chattr +i nor chmod made the folder read-only");
        TData data;
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Ok);
        startVindu(data);
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(svar.meldinger().first().tittel, QStringLiteral("Kornavik"));
        QCOMPARE(svar.meldinger().first().tekst,
                 QStringLiteral("Datakatalogen er skrivebeskyttet: endringer kan ikke lagres."));
        QCOMPARE(svar.meldinger().first().ikon, Meldinger::Ikon::Advarsel);
        QCOMPARE(synligePaneler(), QStringList { "kundepanel" });
        QCOMPARE(m_vindu->findChild<QTreeView*>(QStringLiteral("Kundeliste"))->model()->rowCount(), 3);
        m_vindu.reset();
    }
};

QTEST_MAIN(TestSkadetData)
#include "tst_skadetdata.moc"
