#include "fikstur.h"
#include "modalkjede.h"

#include "common/skrivesperre.h"
#include "mainwindow/hovedskjerm.h"
#include "platform/meldinger.h"
#include "setup/sikkerhetskopi.h"
#include "setup/thentsikkerhetskopiskjerm.h"
#include "setup/tsikkerhetskopiskjerm.h"

#include <QAction>
#include <QCryptographicHash>
#include <QTreeView>
#include <QtTest>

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
