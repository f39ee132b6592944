#include "common/annetprogram.h"
#include "common/skrivesperre.h"
#include "core/ehfdata.h"
#include "core/oppstart.h"
#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/database.h"
#include "platform/dbfeil.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {

// Every file of a folder with its time of change and a hash of its contents.
using Filbilde = QMap<QString, QPair<QDateTime, QByteArray>>;

Filbilde avbild(const QString& mappe)
{
    Filbilde bilde;
    for (const QFileInfo& f : QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile fil(f.absoluteFilePath());
        if (!fil.open(QIODevice::ReadOnly))
            continue;
        bilde.insert(f.fileName(), { f.lastModified(), QCryptographicHash::hash(fil.readAll(), QCryptographicHash::Sha256) });
    }
    return bilde;
}

} // namespace

// The data steps of the first showing: where the data folder is, when it is a first run.
class TestOppstart : public QObject {
    Q_OBJECT

    // A data folder that has been started in once, with a customer and an order in it.
    void lagInstallasjon()
    {
        TData data;
        QVERIFY(KjorOppstart(data, {}).ok);
        data.db().kjorSkript(QStringLiteral("insert into adresser (Kontonr, Navn) values (10001, 'Kunde');"
                                            "insert into ordre (Ordrenr, Kundenr) values (1, 10001);"
                                            "insert into ordrelinjer (Ordrenr, Beskrivelse) "
                                            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                            "select 1, 'Linje nummer ' || i from n;"));
    }

    static QString hentTilbakeMelding(const QString& hva)
    {
        return hva + QStringLiteral(" Hent tilbake en sikkerhetskopi (System › Hent tilbake sikkerhetskopi...).");
    }

    std::unique_ptr<QTemporaryDir> m_hjem;
    std::unique_ptr<QTemporaryDir> m_arbeid;
    QString m_forrigeArbeid;

    QString dokumenter() const { return m_hjem->path() + QStringLiteral("/Documents"); }
    QString standardmappe() const { return dokumenter() + QStringLiteral("/Hovan Software/Kornavik/"); }

private slots:
    void init()
    {
        m_hjem = std::make_unique<QTemporaryDir>();
        m_arbeid = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_hjem->path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        m_forrigeArbeid = QDir::currentPath();
        QDir::setCurrent(m_arbeid->path());
    }
    void cleanup()
    {
        QDir::setCurrent(m_forrigeArbeid);
        m_arbeid.reset();
        m_hjem.reset();
    }

    void forsteStartOppretterAltOgSporOmFirma()
    {
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY(r.ok);
        QCOMPARE(veivisere, 1);
        QCOMPARE(data.tilstand().Datakatalog, standardmappe());
        for (const QString& t : Skjema::tabellnavn())
            QVERIFY(QFile::exists(data.tilstand().Datakatalog + t + QStringLiteral(".dat")));
        QCOMPARE(data.tilstand().Mvakodeliste.size(), 3);
        QVERIFY(data.tilstand().Selgerliste.isEmpty());
        QVERIFY(data.Adresser.isOpen() && data.Selgere.isOpen());
    }

    void andreStartErIkkeForsteKjoring()
    {
        {
            TData data;
            KjorOppstart(data, {});
        }
        TData data;
        int veivisere = 0;
        QVERIFY(KjorOppstart(data, [&] { ++veivisere; }).ok);
        QCOMPARE(veivisere, 0);
        Sporring q(data.db());
        q.setSql(QStringLiteral("select count(*) from mvakoder"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("count(*)")), 3);
    }

    void hovanFinnesMenIkkeKornavik()
    {
        QVERIFY(QDir().mkpath(dokumenter() + QStringLiteral("/Hovan Software")));
        TData data;
        QVERIFY(KjorOppstart(data, {}).ok);
        QVERIFY(QFile::exists(standardmappe() + QStringLiteral("adresser.dat")));
    }

    void mappeMedAndreFilerMenUtenKunderErForsteKjoring()
    {
        QVERIFY(QDir().mkpath(standardmappe()));
        QFile annen(standardmappe() + QStringLiteral("notat.txt"));
        QVERIFY(annen.open(QIODevice::WriteOnly));
        annen.close();
        TData data;
        int veivisere = 0;
        QVERIFY(KjorOppstart(data, [&] { ++veivisere; }).ok);
        QCOMPARE(veivisere, 1);
    }

    // A first run killed while it made the tables leaves table files with nothing in them; the
    // next start is a first run again, not a folder to restore or one without tables.
    void avbruttForsteKjoringGjentas_data()
    {
        QTest::addColumn<int>("tommeFiler");
        QTest::newRow("alle tomme") << 7;
        QTest::newRow("noen tomme, resten borte") << 3;
    }
    void avbruttForsteKjoringGjentas()
    {
        QFETCH(int, tommeFiler);
        QVERIFY(QDir().mkpath(standardmappe()));
        for (const QString& tabell : Skjema::hovedtabellnavn().mid(0, tommeFiler)) {
            QFile fil(standardmappe() + tabell + QStringLiteral(".dat"));
            QVERIFY(fil.open(QIODevice::WriteOnly));
        }
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY2(r.ok, qPrintable(r.melding));
        QCOMPARE(veivisere, 1);
        QCOMPARE(data.tilstand().Mvakodeliste.size(), 3);
        QVERIFY(data.Adresser.isOpen());
    }

    // Beside tables that hold data, an empty table file is a lost table, named like a damaged one.
    void tomTabellfilBlantDataNevnes()
    {
        lagInstallasjon();
        QFile fil(standardmappe() + QStringLiteral("ordrelinjer.dat"));
        QVERIFY(fil.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fil.close();
        const Filbilde for_ = avbild(standardmappe());
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY(!r.ok);
        QCOMPARE(veivisere, 0);
        QVERIFY2(r.melding.contains(QStringLiteral("ordrelinjer.dat")), qPrintable(r.melding));
        QCOMPARE(avbild(standardmappe()), for_);
    }

    void dataIArbeidsmappenBrukesUtenVeiviser()
    {
        QVERIFY(QDir().mkpath(QStringLiteral("data")));
        OpprettTabeller(QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
        QFile ini(QStringLiteral("data/oppsett.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Bruker]\r\nNavn=Lokal AS\r\n[Faktura]\r\nLogo=logo.png\r\n");
        ini.close();
        TData data;
        int veivisere = 0;
        QVERIFY(KjorOppstart(data, [&] { ++veivisere; }).ok);
        QCOMPARE(veivisere, 0);
        const Tilstand& t = data.tilstand();
        QCOMPARE(t.Datakatalog, QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
        QCOMPARE(t.Rklientdata.navn, QStringLiteral("Lokal AS"));
        QCOMPARE(t.Rklientdata.logo, QStringLiteral("logo.png"));
        QVERIFY(!QFile::exists(dokumenter() + QStringLiteral("/Hovan Software")));
    }

    void foreldedeJournalerFjernesVedStart()
    {
        lagInstallasjon();
        const QString mappe = standardmappe();
        const auto skriv = [&](const char* navn) {
            QFile f(mappe + QString::fromLatin1(navn));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("rest etter et avbrutt program");
        };
        skriv("adresser.dat-mj0F1E2D93C");
        skriv("notat.txt-journal");
        TData data;
        QVERIFY(KjorOppstart(data, {}).ok);
        QVERIFY(!QFile::exists(mappe + QStringLiteral("adresser.dat-mj0F1E2D93C")));
        QVERIFY(QFile::exists(mappe + QStringLiteral("notat.txt-journal")));
        Sporring q(data.db());
        q.setSql(QStringLiteral("select count(*) from ordre"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("count(*)")), 1);
    }

    void tabellIBrukAvAnnetProgram_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::newRow("ordre.dat") << "ordre.dat";
        QTest::newRow("adresser.dat, kundetabellen") << "adresser.dat";
        QTest::newRow("selgere.dat") << "selgere.dat";
    }

    // Another program holds a table file: after the busy timeout start-up says which file and
    // what to do, with the engine's text as the details, and changes no file.
    void tabellIBrukAvAnnetProgram()
    {
        QFETCH(QString, fil);
        lagInstallasjon();
        const Filbilde for_ = avbild(standardmappe());
        TData data;
        Oppstartsresultat r;
        {
            AnnetProgram annet(standardmappe() + fil);
            QVERIFY2(annet.holderLas(), "the sqlite3 tool (package sqlite3) must hold the file");
            int veivisere = 0;
            r = KjorOppstart(data, [&] { ++veivisere; });
            QCOMPARE(veivisere, 0);
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.melding, QStringLiteral("Kan ikke åpne %1: filen er i bruk av et annet program. Lukk det andre "
                                           "programmet og start Kornavik på nytt.")
                                .arg(fil));
        QVERIFY2(r.detaljer.contains(QStringLiteral("locked")), qPrintable(r.detaljer));
        QVERIFY(!data.Adresser.isOpen());
        QCOMPARE(avbild(standardmappe()), for_);
    }

    void skadetTabellfil_data()
    {
        QTest::addColumn<QString>("fil");
        QTest::addColumn<QByteArray>("innhold"); // replaces the file
        QTest::addColumn<int>("fraByte");        // where it is written; -1 for the whole file, -2 cuts it there
        QTest::addColumn<QString>("detalj");     // part of the engine's text in the details
        QTest::newRow("ordre.dat er tekst") << "ordre.dat" << QByteArray("Dette er ingen tabell.\n") << -1 << "not a database";
        QTest::newRow("ordre.dat med ødelagt hode") << "ordre.dat" << QByteArray(100, '\xA5') << 0 << "not a database";
        QTest::newRow("ordre.dat er tom") << "ordre.dat" << QByteArray() << -1 << "ingen tabell ordre";
        QTest::newRow("adresser.dat med ødelagt hode") << "adresser.dat" << QByteArray(100, '\x00') << 0 << "not a database";
        QTest::newRow("varedata.dat med ødelagt tabelliste") << "varedata.dat" << QByteArray(200, '\xFF') << 100 << "";
        QTest::newRow("ordrelinjer.dat avkortet") << "ordrelinjer.dat" << QByteArray() << -2 << "";
        QByteArray tilfeldig(40000, '\0');
        quint32 x = 2463534242u;
        for (char& c : tilfeldig) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        QTest::newRow("ordrelinjer.dat er tilfeldige byte") << "ordrelinjer.dat" << tilfeldig << -1 << "not a database";
        QTest::newRow("ordrelinjer.dat: SQLite-hode og så søppel")
            << "ordrelinjer.dat" << tilfeldig.left(20000) << 100 << "";
        QTest::newRow("ordre.dat: sidene etter den første overskrevet") << "ordre.dat" << tilfeldig << 4096 << "";
        QTest::newRow("selgere.dat holder en annen tabell") << "selgere.dat" << QByteArray("annen") << -3
                                                            << "ingen tabell selgere";
    }

    // A damaged table file at start: a message naming the file and the way out (the restore),
    // no file changed, and the connection kept shut so that nothing is made in the meantime.
    void skadetTabellfil()
    {
        QFETCH(QString, fil);
        QFETCH(QByteArray, innhold);
        QFETCH(int, fraByte);
        QFETCH(QString, detalj);
        lagInstallasjon();
        const QString sti = standardmappe() + fil;
        if (fraByte == -3) {
            QVERIFY(QFile::remove(sti));
            Database annen;
            annen.settMappe(standardmappe(), { fil.chopped(4) });
            annen.kjorSkript(QStringLiteral("create table ") + innhold + QStringLiteral(" (a integer)"));
        } else if (fraByte == -2) {
            QFile f(sti);
            QVERIFY(f.size() > 3 * 4096);
            QVERIFY(f.resize(f.size() / 2));
        } else {
            QFile f(sti);
            QVERIFY(f.open(fraByte < 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite));
            if (fraByte >= 0)
                f.seek(fraByte);
            f.write(innhold);
        }
        const Filbilde for_ = avbild(standardmappe());
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY(!r.ok);
        QVERIFY(r.hentTilbake);
        QCOMPARE(veivisere, 0);
        QCOMPARE(r.melding, hentTilbakeMelding(QStringLiteral("Tabellfilen %1 er skadet.").arg(fil)));
        QVERIFY2(r.detaljer.startsWith(fil + QStringLiteral(": ")), qPrintable(r.detaljer));
        QVERIFY2(r.detaljer.contains(detalj), qPrintable(r.detaljer));
        QCOMPARE(data.tilstand().Datakatalog, standardmappe());
        QVERIFY(!data.Adresser.isOpen());
        data.OpenTables();
        QVERIFY(!data.Adresser.isOpen());
        QVERIFY_THROWS_EXCEPTION(DbFeil, data.db().handle());
        QCOMPARE(avbild(standardmappe()), for_);
    }

    // A table file too large for the full check at every start still has its length, the
    // pages its trees start and end on and every page between a root and the leaves checked:
    // cut short, a tree's root overwritten or a page inside it zeroed, it is named as damaged;
    // whole, it opens.
    void storTabellfil_data()
    {
        QTest::addColumn<QString>("skade");
        QTest::newRow("hel") << "";
        QTest::newRow("avkortet") << "avkortet";
        QTest::newRow("tabellens rot overskrevet") << "tabellrot";
        QTest::newRow("indeksens rot overskrevet") << "indeksrot";
        QTest::newRow("en indre side midt i filen nullet") << "indre";
    }
    void storTabellfil()
    {
        QFETCH(QString, skade);
        lagInstallasjon();
        const QString sti = standardmappe() + QStringLiteral("ordrelinjer.dat");
        qint64 tabellrot = 0, indeksrot = 0, indreSide = 0, sidestorrelse = 0;
        {
            TData data;
            QVERIFY(KjorOppstart(data, {}).ok);
            data.db().kjorSkript(QStringLiteral(
                "insert into ordrelinjer (Ordrenr, Beskrivelse) "
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300000) "
                "select 2 + i % 5000, printf('Linje %d med en beskrivelse som fyller godt opp i filen', i) from n;"));
            Sporring q(data.db());
            q.setSql(QStringLiteral("select (select rootpage from ordrelinjer.sqlite_master where name = 'ordrelinjer') "
                                    "as t, (select rootpage from ordrelinjer.sqlite_master where name = "
                                    "'ordrelinjer_ordrenr') as i"));
            q.open();
            tabellrot = q.asInt(QStringLiteral("t"));
            indeksrot = q.asInt(QStringLiteral("i"));
            q.close();
            // A page between the root and the leaves, half-way through the table's such pages.
            q.setSql(QStringLiteral("select pageno from dbstat('ordrelinjer') where name = 'ordrelinjer' and "
                                    "pagetype = 'internal' and pageno <> :rot order by pageno limit 1 offset "
                                    "(select count(*) / 2 from dbstat('ordrelinjer') where name = 'ordrelinjer' and "
                                    "pagetype = 'internal' and pageno <> :rot)"));
            q.bind(QStringLiteral(":rot"), tabellrot);
            q.open();
            indreSide = q.eof() ? 0 : q.asInt(QStringLiteral("pageno"));
            q.close();
            data.CloseTables();
        }
        {
            QFile hode(sti);
            QVERIFY(hode.open(QIODevice::ReadOnly));
            const QByteArray h = hode.read(18);
            sidestorrelse = (quint8(h.at(16)) << 8) | quint8(h.at(17));
        }
        QVERIFY(tabellrot > 1 && indeksrot > 1 && sidestorrelse >= 512);
        QVERIFY(QFileInfo(sti).size() > Database::StorTabellfil);
        QFile f(sti);
        if (skade == QLatin1String("avkortet")) {
            QVERIFY(f.resize(f.size() - 3 * sidestorrelse));
        } else if (!skade.isEmpty()) {
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (skade == QLatin1String("indre")) {
                QVERIFY(indreSide > 1);
                f.seek((indreSide - 1) * sidestorrelse);
                f.write(QByteArray(static_cast<int>(sidestorrelse), '\0'));
            } else {
                f.seek(((skade == QLatin1String("tabellrot") ? tabellrot : indeksrot) - 1) * sidestorrelse);
                f.write(QByteArray(static_cast<int>(sidestorrelse), '\xA5'));
            }
            f.close();
        }
        TData data;
        const Oppstartsresultat r = KjorOppstart(data, {});
        QCOMPARE(r.ok, skade.isEmpty());
        if (!skade.isEmpty())
            QCOMPARE(r.melding, hentTilbakeMelding(QStringLiteral("Tabellfilen ordrelinjer.dat er skadet.")));
        data.CloseTables();
    }

    void manglendeTabellfiler_data()
    {
        QTest::addColumn<QStringList>("borte");
        QTest::addColumn<QString>("melding");
        QTest::newRow("kundetabellen") << QStringList { "adresser.dat" } << "Tabellfilen adresser.dat mangler.";
        QTest::newRow("ordrelinjene") << QStringList { "ordrelinjer.dat" } << "Tabellfilen ordrelinjer.dat mangler.";
        QTest::newRow("to") << QStringList { "ordrelinjer.dat", "adresser.dat" }
                            << "Tabellfilene adresser.dat og ordrelinjer.dat mangler.";
        QTest::newRow("tre") << QStringList { "selgere.dat", "mvakoder.dat", "betaling.dat" }
                             << "Tabellfilene betaling.dat, mvakoder.dat og selgere.dat mangler.";
    }

    // A folder that lost some of its table files is no new folder: no empty table is made in
    // their place, no wizard runs, and the message names the files and the restore.
    void manglendeTabellfiler()
    {
        QFETCH(QStringList, borte);
        QFETCH(QString, melding);
        lagInstallasjon();
        for (const QString& fil : borte)
            QVERIFY(QFile::remove(standardmappe() + fil));
        const Filbilde for_ = avbild(standardmappe());
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY(!r.ok);
        QVERIFY(r.hentTilbake);
        QCOMPARE(veivisere, 0);
        QCOMPARE(r.melding, hentTilbakeMelding(melding));
        data.OpenTables();
        QVERIFY(!data.Adresser.isOpen());
        QCOMPARE(avbild(standardmappe()), for_);
    }

    // Our own tables beside the seven: one that is lost is named as a lost table is, whether
    // or not the folder still has others of them; only a folder kept by a version before them
    // (all three missing, and no mark that they were ever made) gets them made empty.
    void egneTabellerBorte_data()
    {
        QTest::addColumn<QStringList>("borte");
        QTest::addColumn<bool>("tom");   // the first of them left as an empty file instead
        QTest::addColumn<bool>("merket"); // the folder's mark that they were made
        QTest::addColumn<QString>("melding"); // empty: start-up goes on and makes them
        QTest::newRow("kundenes organisasjonsnumre") << QStringList { "kundeorgnr.dat" } << false << true
                                                     << "Tabellfilen kundeorgnr.dat mangler.";
        QTest::newRow("krediteringene") << QStringList { "kreditering.dat" } << false << true
                                        << "Tabellfilen kreditering.dat mangler.";
        QTest::newRow("alle tre") << QStringList { "kundeorgnr.dat", "firmamva.dat", "kreditering.dat" } << false
                                  << true << "Tabellfilene kundeorgnr.dat, firmamva.dat og kreditering.dat mangler.";
        QTest::newRow("to, uten merket") << QStringList { "firmamva.dat", "kreditering.dat" } << false << false
                                         << "Tabellfilene firmamva.dat og kreditering.dat mangler.";
        QTest::newRow("tom fil") << QStringList { "firmamva.dat" } << true << true
                                 << "Tabellfilen firmamva.dat er skadet.";
        QTest::newRow("eldre versjon") << QStringList { "kundeorgnr.dat", "firmamva.dat", "kreditering.dat" }
                                       << false << false << QString();
    }
    void egneTabellerBorte()
    {
        QFETCH(QStringList, borte);
        QFETCH(bool, tom);
        QFETCH(bool, merket);
        QFETCH(QString, melding);
        lagInstallasjon();
        for (const QString& fil : borte) {
            QVERIFY(QFile::remove(standardmappe() + fil));
            if (tom) {
                QFile f(standardmappe() + fil);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        if (!merket) {
            Database db;
            db.settMappe(standardmappe(), { Skjema::adresser().navn });
            SettDatamerker(db, 0);
        }
        const Filbilde for_ = avbild(standardmappe());
        TData data;
        const Oppstartsresultat r = KjorOppstart(data, {});
        if (!melding.isEmpty()) {
            QVERIFY(!r.ok);
            QVERIFY(r.hentTilbake);
            QCOMPARE(r.melding, hentTilbakeMelding(melding));
            QVERIFY(!data.Adresser.isOpen());
            QCOMPARE(avbild(standardmappe()), for_);
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.melding));
        for (const QString& fil : borte)
            QVERIFY(QFile::exists(standardmappe() + fil));
        QCOMPARE(LesDatamerker(data.db()), Skjema::egneMerker());
        QCOMPARE(LesKundeOrgnr(data, 10001), QString());
        data.CloseTables();
        // Made once, they are required from then on.
        QVERIFY(QFile::remove(standardmappe() + borte.first()));
        TData igjen;
        QCOMPARE(KjorOppstart(igjen, {}).melding, hentTilbakeMelding(QStringLiteral("Tabellfilen %1 mangler.").arg(borte.first())));
    }

    // A later step of our own tables: a folder from the version before it (the first step's
    // tables and mark, not this one's) starts and gets the new table empty; once made, it is
    // required, while the older step's tables stay required all along.
    void senereStegAvEgneTabeller()
    {
        lagInstallasjon();
        const QString fil = QStringLiteral("utsendelse.dat");
        QVERIFY(QFile::remove(standardmappe() + fil));
        {
            Database db;
            db.settMappe(standardmappe(), { Skjema::adresser().navn });
            SettDatamerker(db, Datamerke::EgneTabeller);
        }
        {
            TData data;
            const Oppstartsresultat r = KjorOppstart(data, {});
            QVERIFY2(r.ok, qPrintable(r.melding));
            QVERIFY(QFile::exists(standardmappe() + fil));
            QCOMPARE(LesDatamerker(data.db()), Skjema::egneMerker());
        }
        QVERIFY(QFile::remove(standardmappe() + fil));
        TData igjen;
        QCOMPARE(KjorOppstart(igjen, {}).melding, hentTilbakeMelding(QStringLiteral("Tabellfilen %1 mangler.").arg(fil)));
    }

    // The indexes an upgraded folder lacks are built by the work handed out for it, on a thread
    // of its own, and are there once start-up is done.
    void indekseneByggesSomLangtArbeid()
    {
        lagInstallasjon();
        {
            Database db;
            db.settMappe(standardmappe(), Skjema::tabellnavn());
            db.kjorSkript(QStringLiteral("DROP INDEX ordre.ordre_fakturanr; DROP INDEX ordre.ordre_kundenr;"));
        }
        QVERIFY(ManglerIndekser(standardmappe()));
        std::thread::id arbeidstrad;
        TData data;
        const Oppstartsresultat r = KjorOppstart(data, {}, [&](const std::function<void()>& arbeid) {
            std::thread t([&] {
                arbeidstrad = std::this_thread::get_id();
                arbeid();
            });
            t.join();
        });
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(arbeidstrad != std::thread::id() && arbeidstrad != std::this_thread::get_id());
        Sporring q(data.db());
        q.setSql(QStringLiteral("Select count(*) as n from ordre.sqlite_master where type = 'index' and name in "
                                "('ordre_fakturanr', 'ordre_kundenr')"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 2);
        q.close();

        // With every index there, no start is long work.
        QVERIFY(!ManglerIndekser(standardmappe()));
        bool lang = false;
        QVERIFY(KjorOppstart(data, {}, [&](const std::function<void()>& arbeid) {
                    lang = true;
                    arbeid();
                }).ok);
        QVERIFY(!lang);
    }

    // Once the files are back, start-up opens the folder as usual.
    void hentetTilbakeStarterIgjen()
    {
        lagInstallasjon();
        const QString fil = standardmappe() + QStringLiteral("ordre.dat");
        QVERIFY(QFile::copy(fil, fil + QStringLiteral(".kopi")));
        QVERIFY(QFile::remove(fil));
        TData data;
        QVERIFY(KjorOppstart(data, {}).hentTilbake);
        QVERIFY(QFile::rename(fil + QStringLiteral(".kopi"), fil));
        const Oppstartsresultat r = KjorOppstart(data, {});
        QVERIFY(r.ok);
        QVERIFY(data.Ordre.isOpen());
        Sporring q(data.db());
        q.setSql(QStringLiteral("select count(*) as n from ordrelinjer"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 3000);
    }

    // A data folder that may not be written: start-up says so, the tables are open for
    // reading, a write fails with the engine's readonly error, and no file changes. A folder
    // kept by an older version lacks the files of our own tables, which cannot be made there;
    // it opens all the same, and what they would hold reads as empty.
    void skrivebeskyttetDatakatalog_data()
    {
        QTest::addColumn<bool>("utenEgneTabeller");
        QTest::addColumn<bool>("eldreFirmamva"); // the company's row without Foretaksregisteret
        QTest::newRow("denne versjonen") << false << false;
        QTest::newRow("fra en eldre versjon") << true << false;
        QTest::newRow("firmamva fra en eldre versjon") << false << true;
    }
    void skrivebeskyttetDatakatalog()
    {
        QFETCH(bool, utenEgneTabeller);
        QFETCH(bool, eldreFirmamva);
        lagInstallasjon();
        if (utenEgneTabeller) {
            for (const QString& fil : Skjema::egneTabellfiler())
                QVERIFY(QFile::remove(standardmappe() + fil));
            // An older version made neither our tables nor the mark that they were made.
            Database db;
            db.settMappe(standardmappe(), { Skjema::adresser().navn });
            SettDatamerker(db, 0);
        }
        if (eldreFirmamva) {
            TData data;
            data.SetTablePaths(standardmappe());
            data.db().kjorSkript(QStringLiteral("alter table firmamva.firmamva drop column Foretaksregisteret;"
                                                "insert into firmamva.firmamva (ID, MvaRegistrert) values (1, 1);"));
            data.CloseTables();
        }
        const Filbilde for_ = avbild(standardmappe());
        Skrivesperre sperre(standardmappe());
        QVERIFY2(sperre.virker(), "neither chattr +i nor chmod made the folder read-only");
        TData data;
        const Oppstartsresultat r = KjorOppstart(data, {});
        QVERIFY(r.ok);
        QVERIFY(r.skrivebeskyttet);
        QCOMPARE(SkrivebeskyttetMelding(), QStringLiteral("Datakatalogen er skrivebeskyttet: endringer kan ikke lagres."));
        QVERIFY(data.Adresser.isOpen());
        QVERIFY(data.Adresser.locate(10001));
        QCOMPARE(LesKundeOrgnr(data, 10001), QString());
        // The older company row is read as it is: its VAT flag, and no Foretaksregisteret.
        QCOMPARE(LesMvaRegistrert(data), eldreFirmamva);
        QVERIFY(!LesForetaksregisteret(data));
        try {
            data.db().kjorSkript(QStringLiteral("insert into adresser (Kontonr, Navn) values (10002, 'Ny')"));
            QFAIL("the write went through");
        } catch (const DbFeil& feil) {
            QVERIFY2(feil.erSkrivebeskyttet(), qPrintable(feil.melding()));
        }
        data.CloseTables();
        QCOMPARE(avbild(standardmappe()), for_);
    }

    // Any other error of the upgrade step (here one injected into its write) ends start-up with
    // a clear message instead of passing unseen.
    void feilIOppgraderingenNarOppstarten()
    {
        QVERIFY(QDir().mkpath(standardmappe()));
        OpprettTabeller(standardmappe()); // as creation leaves it: ordre without Kundeadresse2
        TData data;
        data.db().settSkriveKrok([](const QString&) { throw DbFeil(QStringLiteral("disk I/O error")); });
        const Oppstartsresultat r = KjorOppstart(data, {});
        QVERIFY(!r.ok);
        QCOMPARE(r.melding, QStringLiteral("Tabellene i datakatalogen %1 kunne ikke leses eller oppgraderes. Kornavik "
                                           "kan ikke starte.")
                                .arg(QDir::toNativeSeparators(standardmappe())));
        QCOMPARE(r.detaljer, QStringLiteral("disk I/O error"));
        data.db().settSkriveKrok({});
    }

    // ForventetDatakatalog names the folder start-up takes, and creates nothing.
    void forventetDatakatalogOppretterIngenting()
    {
        QCOMPARE(ForventetDatakatalog(), standardmappe());
        QVERIFY(!QFile::exists(dokumenter()));
        QVERIFY(QDir().mkpath(QStringLiteral("data")));
        QCOMPARE(ForventetDatakatalog(), standardmappe());
        OpprettTabeller(QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
        QCOMPARE(ForventetDatakatalog(), QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'));
    }

    // Every start gives the lines an index on the order number, so that one document's lines
    // are found without reading all of them.
    void linjeneFarIndeksPaOrdrenummer()
    {
        TData data;
        QVERIFY(KjorOppstart(data, {}).ok);
        Sporring& q = data.Query1;
        q.setSql(QStringLiteral("explain query plan Select * from ordrelinjer where ordrenr=:n order by linjenr"));
        q.bind(QStringLiteral(":n"), 1);
        QString plan;
        for (q.open(); !q.eof(); q.next())
            plan += q.asString(QStringLiteral("detail")) + QLatin1Char('\n');
        q.close();
        QVERIFY2(plan.contains(QStringLiteral("USING INDEX ordrelinjer_ordrenr")), qPrintable(plan));
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
        // A second start finds it there.
        QVERIFY(KjorOppstart(data, {}).ok);
    }

    // A folder from before the program made its own indexes has none of them; the first start
    // on it makes every one, in the file of its table, over the columns as they were.
    void mappeUtenIndekserFarDemVedStart_data()
    {
        QTest::addColumn<QString>("tabell");
        QTest::addColumn<QString>("indeks");
        QTest::addColumn<QString>("kolonner");
        QTest::newRow("linjer per dokument") << "ordrelinjer" << "ordrelinjer_ordrenr" << "Ordrenr,Linjenr";
        QTest::newRow("fakturanummer") << "ordre" << "ordre_fakturanr" << "Fakturanr";
        QTest::newRow("kunde") << "ordre" << "ordre_kundenr" << "Kundenr";
        QTest::newRow("vare") << "ordrelinjer" << "ordrelinjer_vareid" << "Vareid";
        QTest::newRow("selger") << "ordre" << "ordre_selger" << "Selger";
        QTest::newRow("kundenavn") << "adresser" << "Navn" << "Navn";
    }
    void mappeUtenIndekserFarDemVedStart()
    {
        QFETCH(QString, tabell);
        QFETCH(QString, indeks);
        QFETCH(QString, kolonner);
        // The customer table is the connection's main file.
        const QString skjema = tabell == QLatin1String("adresser") ? QStringLiteral("main") : tabell;
        QVERIFY(QDir().mkpath(standardmappe()));
        OpprettTabeller(standardmappe());
        const auto indekskolonner = [&](TData& data) {
            Sporring q(data.db());
            q.setSql(QStringLiteral("select name from pragma_index_info('%2', '%1') order by seqno").arg(skjema, indeks));
            QStringList navn;
            for (q.open(); !q.eof(); q.next())
                navn << q.asString(QStringLiteral("name"));
            return navn.join(QLatin1Char(','));
        };
        {
            TData data;
            data.SetTablePaths(standardmappe());
            // The names' index comes with the table; a folder may still lack it.
            data.db().kjorSkript(QStringLiteral("drop index if exists \"%1\".\"%2\"").arg(skjema, indeks));
            QCOMPARE(indekskolonner(data), QString());
            data.CloseTables();
        }
        TData data;
        QVERIFY(KjorOppstart(data, {}).ok);
        QCOMPARE(indekskolonner(data), kolonner);
        Sporring q(data.db());
        q.setSql(QStringLiteral("select count(*) as n from \"%1\".sqlite_master where type='index' and name='%2'")
                     .arg(skjema, indeks));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 1);
    }

    // A read-only folder without the indexes still starts, and reads its documents without them.
    void skrivebeskyttetMappeUtenIndekserStarter()
    {
        lagInstallasjon();
        {
            TData data;
            data.SetTablePaths(standardmappe());
            data.db().kjorSkript(QStringLiteral("drop index ordre.ordre_fakturanr; drop index ordre.ordre_kundenr;"
                                                "drop index ordrelinjer.ordrelinjer_ordrenr;"));
            data.CloseTables();
        }
        const Filbilde for_ = avbild(standardmappe());
        Skrivesperre sperre(standardmappe());
        QVERIFY2(sperre.virker(), "neither chattr +i nor chmod made the folder read-only");
        TData data;
        const Oppstartsresultat r = KjorOppstart(data, {});
        QVERIFY(r.ok);
        QVERIFY(r.skrivebeskyttet);
        Sporring q(data.db());
        q.setSql(QStringLiteral("select count(*) as n from ordrelinjer where ordrenr=1"));
        q.open();
        QCOMPARE(q.asInt(QStringLiteral("n")), 3000);
        q.close();
        data.CloseTables();
        QCOMPARE(avbild(standardmappe()), for_);
    }

    void mappeSomIkkeKanOpprettesGirMeldingen()
    {
        QVERIFY(QDir().mkpath(dokumenter()));
        QFile hindring(dokumenter() + QStringLiteral("/Hovan Software")); // a file where the folder should be
        QVERIFY(hindring.open(QIODevice::WriteOnly));
        hindring.close();
        TData data;
        int veivisere = 0;
        const Oppstartsresultat r = KjorOppstart(data, [&] { ++veivisere; });
        QVERIFY(!r.ok);
        QCOMPARE(veivisere, 0);
        QVERIFY(r.melding.startsWith(QStringLiteral("Kunne ikke opprette datakatalog.\rSjekk at du har rettigheter til å skrive til katalogen ")));
        QVERIFY(r.melding.endsWith(QStringLiteral("Kornavik/")));
        // The backup reminder on the way out names that folder.
        QCOMPARE(data.tilstand().Datakatalog, standardmappe());
    }
};

QTEST_GUILESS_MAIN(TestOppstart)
#include "tst_oppstart.moc"
