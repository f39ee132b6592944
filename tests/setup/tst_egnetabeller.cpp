/*
 * Tests the company's VAT and Foretaksregisteret flags and our own extra tables through several
 * routes: the setup dialog, direct writes, folders in an older layout, and backup restores. Each
 * test makes a fresh Datamappe and drives Systemkommandoer::oppsett with a callback. The callback
 * gets the dialog, casts it to TOppsettSkjerm, sets its boxes and returns the dialog result. The
 * flags are then read back with LesMvaRegistrert and LesForetaksregisteret. Writes run inside a
 * Transaksjon that is committed before any read. A restore needs the tables closed first with
 * CloseTables and reopened afterwards with SetTablePaths, and an upgrade runs OppgraderTabeller
 * before OpprettEgneTabeller.
 */
#include "datamappe.h"

#include "core/ehfdata.h"
#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "platform/arkiv.h"
#include "platform/meldinger.h"
#include "platform/transaksjon.h"
#include "setup/sikkerhetskopi.h"
#include "setup/systemkommandoer.h"
#include "setup/toppsettskjerm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <QtTest>

// Our own tables in the setup folder's work: the VAT and Foretaksregisteret flags of the setup
// dialog, folders and backups from before the second flag, and backups that carry the tables and
// restores that take them back.
class TestEgnetabeller : public QObject {
    Q_OBJECT

private slots:
    void mvaRegistreringIOppsettet_data()
    {
        // Each row gives whether the box is ticked, which result the dialog returns, and whether
        // the flag then reads as stored; only a ticked box with Accepted stores it.
        QTest::addColumn<bool>("kryss");
        QTest::addColumn<int>("svar");
        QTest::addColumn<bool>("lagret");
        QTest::newRow("kryss, OK") << true << int(QDialog::Accepted) << true;
        QTest::newRow("kryss, avbryt") << true << int(QDialog::Rejected) << false;
        QTest::newRow("uten kryss, OK") << false << int(QDialog::Accepted) << false;
    }
    void mvaRegistreringIOppsettet()
    {
        QFETCH(bool, kryss);
        QFETCH(int, svar);
        QFETCH(bool, lagret);
        Datamappe m;
        // The callback plays the user's part: it sets the box, and the test treats its return
        // value as the dialog's result.
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = dynamic_cast<TOppsettSkjerm&>(d);
            // QVERIFY returns from the enclosing function on failure, so it is wrapped in a lambda
            // that returns void and is called at once; a bare QVERIFY inside this int-returning
            // callback would be a plain return with no value.
            [&] { QVERIFY(!s.MvaRegistrert->isChecked()); }();
            s.MvaRegistrert->setChecked(kryss);
            return svar;
        });
        // A fresh folder starts with the flag unset. So the "kryss, avbryt" row reads false
        // because Rejected stores nothing, and "uten kryss, OK" reads false because nothing was
        // ticked.
        QCOMPARE(LesMvaRegistrert(m.data), lagret);
        if (lagret) {
            // Only when the flag was stored, a second opening checks that the box shows it;
            // returning Rejected keeps this visit from writing anything.
            Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
                [&] { QVERIFY(dynamic_cast<TOppsettSkjerm&>(d).MvaRegistrert->isChecked()); }();
                return int(QDialog::Rejected);
            });
        }
    }

    // The Foretaksregisteret box beside the VAT box: shown as stored, stored only on OK, each flag
    // as ticked whatever the other.
    void foretaksregisteretIOppsettet_data()
    {
        QTest::addColumn<bool>("mva");
        QTest::addColumn<bool>("foretak");
        QTest::addColumn<int>("svar");
        QTest::newRow("begge, OK") << true << true << int(QDialog::Accepted);
        QTest::newRow("bare foretaksregisteret, OK") << false << true << int(QDialog::Accepted);
        QTest::newRow("bare mva, OK") << true << false << int(QDialog::Accepted);
        QTest::newRow("begge, avbryt") << true << true << int(QDialog::Rejected);
    }
    void foretaksregisteretIOppsettet()
    {
        QFETCH(bool, mva);
        QFETCH(bool, foretak);
        QFETCH(int, svar);
        Datamappe m;
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = dynamic_cast<TOppsettSkjerm&>(d);
            [&] { QVERIFY(!s.Foretaksregisteret->isChecked()); }();
            s.MvaRegistrert->setChecked(mva);
            s.Foretaksregisteret->setChecked(foretak);
            return svar;
        });
        // Both expectations follow one rule: a flag is stored as ticked only on Accepted. For
        // example, "bare mva, OK" expects VAT true and Foretaksregisteret false, and "begge,
        // avbryt" expects both false.
        const bool lagret = svar == int(QDialog::Accepted);
        QCOMPARE(LesMvaRegistrert(m.data), lagret && mva);
        QCOMPARE(LesForetaksregisteret(m.data), lagret && foretak);
        // The second dialog opens after m.startPaNytt(), and each box must show its flag as it was
        // stored.
        m.startPaNytt();
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = dynamic_cast<TOppsettSkjerm&>(d);
            [&] { QCOMPARE(s.MvaRegistrert->isChecked(), lagret && mva); }();
            [&] { QCOMPARE(s.Foretaksregisteret->isChecked(), lagret && foretak); }();
            return int(QDialog::Rejected);
        });
    }

    // Each of the two flags of the company's row is written without touching the other.
    void firmaflaggSkrivesHverForSeg()
    {
        Datamappe m;
        // Each write runs in its own committed Transaksjon, so every read that follows sees the
        // committed row.
        auto skriv = [&](const std::function<void()>& hva) {
            Transaksjon t(m.data.db());
            hva();
            t.commit();
        };
        skriv([&] { SkrivForetaksregisteret(m.data, true); });
        QVERIFY(LesForetaksregisteret(m.data));
        QVERIFY(!LesMvaRegistrert(m.data));
        skriv([&] { SkrivMvaRegistrert(m.data, true); });
        QVERIFY(LesForetaksregisteret(m.data));
        QVERIFY(LesMvaRegistrert(m.data));
        skriv([&] { SkrivForetaksregisteret(m.data, false); });
        QVERIFY(!LesForetaksregisteret(m.data));
        QVERIFY(LesMvaRegistrert(m.data));
        // The single row lists ID, MvaRegistrert and Foretaksregisteret in that order, so 1|1|0
        // shows that the last write cleared only the second flag.
        QCOMPARE(m.rader(QStringLiteral("firmamva"), QStringLiteral("ID")), QStringList { QStringLiteral("1|1|0") });
    }

    // A folder kept by an older version: its company row lacks the column (or the whole table),
    // which reads as not registered; start-up adds it and keeps the VAT flag, and the box is
    // stored from then on.
    void eldreMappeFarForetaksregisteret_data()
    {
        // True deletes the whole firmamva.dat file; false keeps the table but drops its
        // Foretaksregisteret column.
        QTest::addColumn<bool>("utenTabell");
        QTest::newRow("firmamva uten kolonnen") << false;
        QTest::newRow("uten firmamva") << true;
    }
    void eldreMappeFarForetaksregisteret()
    {
        QFETCH(bool, utenTabell);
        Datamappe m;
        if (utenTabell) {
            // The tables are closed before the file is deleted and reopened from the folder
            // afterwards, so the reopened set has no firmamva.
            m.data.CloseTables();
            QVERIFY(QFile::remove(m.fil(QStringLiteral("firmamva.dat"))));
            m.data.SetTablePaths(m.mappe);
        } else {
            // Rebuilds the older layout: the column is dropped and a row with only the VAT flag
            // set is inserted, and the checks below confirm it reads 1|1 and as not registered.
            m.data.db().kjorSkript(QStringLiteral("alter table firmamva.firmamva drop column Foretaksregisteret;"
                                                  "insert into firmamva.firmamva (ID, MvaRegistrert) values (1, 1);"));
            QCOMPARE(m.rader(QStringLiteral("firmamva"), QStringLiteral("ID")), QStringList { QStringLiteral("1|1") });
            QVERIFY(!LesForetaksregisteret(m.data));
        }
        // As start-up runs them.
        OppgraderTabeller(m.data);
        OpprettEgneTabeller(m.data);
        // The new flag reads false in both cases. The VAT flag survives only where the old row
        // did; with no table there is no row to keep it.
        QVERIFY(!LesForetaksregisteret(m.data));
        QCOMPARE(LesMvaRegistrert(m.data), !utenTabell);
        m.startPaNytt();
        // After the restart the kept row shows the added column as NULL, and the newly created
        // table has no rows at all.
        QCOMPARE(m.rader(QStringLiteral("firmamva"), QStringLiteral("ID")),
                 utenTabell ? QStringList {} : QStringList { QStringLiteral("1|1|NULL") });
        // The callback ticks only Foretaksregisteret and accepts; the VAT box is left as shown, so
        // the VAT flag read after the restart stays as it was.
        Systemkommandoer::oppsett(nullptr, m.data, [](QDialog& d) {
            auto& s = dynamic_cast<TOppsettSkjerm&>(d);
            s.Foretaksregisteret->setChecked(true);
            return int(QDialog::Accepted);
        });
        m.startPaNytt();
        QVERIFY(LesForetaksregisteret(m.data));
        QCOMPARE(LesMvaRegistrert(m.data), !utenTabell);
    }

    // A backup from before the column existed restores, and the column comes with the next start.
    void sikkerhetskopiUtenForetaksregisteret()
    {
        Datamappe m;
        m.data.db().kjorSkript(QStringLiteral("alter table firmamva.firmamva drop column Foretaksregisteret;"
                                              "insert into firmamva.firmamva (ID, MvaRegistrert) values (1, 1);"));
        QTemporaryDir ut;
        const QString arkiv = ut.filePath(QStringLiteral("eldre.bkp"));
        // The backup is taken while VAT is 1. The flag is then cleared, so a successful restore
        // shows up as the 1 coming back.
        QVERIFY(Sikkerhetskopi::lag(m.data, m.mappe, arkiv).ok);
        {
            Transaksjon t(m.data.db());
            SkrivMvaRegistrert(m.data, false);
            t.commit();
        }
        // The tables are closed before hentTilbake replaces the files, and reopened from the
        // folder before the upgrade runs.
        m.data.CloseTables();
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m.mappe, arkiv);
        QVERIFY2(r.ok, qPrintable(r.melding));
        m.data.SetTablePaths(m.mappe);
        OppgraderTabeller(m.data);
        OpprettEgneTabeller(m.data);
        QVERIFY(LesMvaRegistrert(m.data));
        QVERIFY(!LesForetaksregisteret(m.data));
        // NULL in the last column shows that the upgrade added the column without giving it a
        // value.
        QCOMPARE(m.rader(QStringLiteral("firmamva"), QStringLiteral("ID")), QStringList { QStringLiteral("1|1|NULL") });
    }

    // Writes a row to each of our tables, backs them up, deletes every file listed by
    // Skjema::egneTabellfiler and restores. Every value must come back and r.hentet must be set.
    void sikkerhetskopiTarMedEgneTabeller()
    {
        Datamappe m;
        {
            Transaksjon t(m.data.db());
            SkrivKundeOrgnr(m.data, 10001, QStringLiteral("974760673"));
            SkrivMvaRegistrert(m.data, true);
            SkrivForetaksregisteret(m.data, true);
            SkrivKreditering(m.data, 7, 1003, 1001);
            t.commit();
        }
        QTemporaryDir ut;
        const QString arkiv = ut.filePath(QStringLiteral("kopi.bkp"));
        QVERIFY(Sikkerhetskopi::lag(m.data, m.mappe, arkiv).ok);
        m.data.CloseTables();
        // Only our own table files are removed, so the restore has to bring them back from the
        // archive rather than find them in place.
        for (const QString& fil : Skjema::egneTabellfiler())
            QVERIFY2(QFile::remove(m.fil(fil)), qPrintable(fil));
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m.mappe, arkiv);
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(r.hentet);
        m.data.SetTablePaths(m.mappe);
        QCOMPARE(LesKundeOrgnr(m.data, 10001), QStringLiteral("974760673"));
        QVERIFY(LesMvaRegistrert(m.data));
        QVERIFY(LesForetaksregisteret(m.data));
        QCOMPARE(LesKreditertFaktura(m.data, 7, 1003), std::optional<int>(1001));
        // The invoice number of the credit note must match, or the row names no invoice.
        QCOMPARE(LesKreditertFaktura(m.data, 7, 1004), std::nullopt);
    }

    // A backup from before our tables existed: restoring it leaves none of the newer rows.
    void eldreSikkerhetskopiUtenEgneTabeller()
    {
        Datamappe m;
        m.data.CloseTables();
        QTemporaryDir ut;
        const QString kilde = ut.filePath(QStringLiteral("kilde"));
        QVERIFY(QDir().mkpath(kilde));
        // The archive holds only the files named by Skjema::alle(), copied from a fresh folder.
        // Rows written to our tables after it was packed must be gone once it is restored.
        for (const TabellDef& t : Skjema::alle())
            QVERIFY(QFile::copy(m.fil(t.navn + QStringLiteral(".dat")), kilde + QLatin1Char('/') + t.navn + QStringLiteral(".dat")));
        const QString arkiv = ut.filePath(QStringLiteral("gammel.bkp"));
        QVERIFY(Arkiv::pakkInn(kilde + QLatin1Char('/'), arkiv, {}).ok);
        m.data.SetTablePaths(m.mappe);
        {
            Transaksjon t(m.data.db());
            SkrivKundeOrgnr(m.data, 10001, QStringLiteral("974760673"));
            SkrivKreditering(m.data, 7, 1003, 1001);
            t.commit();
        }
        m.data.CloseTables();
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m.mappe, arkiv);
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(!r.forrigeKopi.isEmpty());
        m.data.SetTablePaths(m.mappe);
        // OpprettEgneTabeller runs after the tables are reopened. The reads then find no rows: an
        // empty string, and no credited invoice.
        OpprettEgneTabeller(m.data);
        QCOMPARE(LesKundeOrgnr(m.data, 10001), QString());
        QCOMPARE(LesKreditertFaktura(m.data, 7, 1003), std::nullopt);
    }

    // Our own table in an archive is checked as the seven are: a file that is no table file, or
    // one that holds another table, stops the restore with nothing changed.
    void egenTabellSomIkkeErHelAvvises_data()
    {
        // sqlitefil picks the bad file: either a copy of selgere.dat, which is a table file that
        // holds another table, or plain text. melding is the exact message expected.
        QTest::addColumn<bool>("sqlitefil");
        QTest::addColumn<QString>("melding");
        QTest::newRow("ikke sqlite") << false
                                     << QStringLiteral("Tabellfilen kundeorgnr.dat i sikkerhetskopien er skadet. Ingenting er endret.");
        QTest::newRow("annen tabell") << true
                                      << QStringLiteral("Tabellfilen kundeorgnr.dat i sikkerhetskopien har ikke tabellen "
                                                        "kundeorgnr. Ingenting er endret.");
    }
    void egenTabellSomIkkeErHelAvvises()
    {
        QFETCH(bool, sqlitefil);
        QFETCH(QString, melding);
        Datamappe m;
        m.data.CloseTables();
        QTemporaryDir ut;
        const QString kilde = ut.filePath(QStringLiteral("kilde"));
        QVERIFY(QDir().mkpath(kilde));
        for (const TabellDef& t : Skjema::alle())
            QVERIFY(QFile::copy(m.fil(t.navn + QStringLiteral(".dat")), kilde + QLatin1Char('/') + t.navn + QStringLiteral(".dat")));
        // The bad file is named KUNDEORGNR.DAT in capitals, yet the expected messages name
        // kundeorgnr.dat, so the check must match the name without regard to case.
        const QString falsk = kilde + QStringLiteral("/KUNDEORGNR.DAT");
        if (sqlitefil) {
            QVERIFY(QFile::copy(m.fil(QStringLiteral("selgere.dat")), falsk));
        } else {
            QFile fil(falsk);
            QVERIFY(fil.open(QIODevice::WriteOnly));
            fil.write("ikke sqlite");
        }
        // The live kundeorgnr.dat is read before the restore so that it can be compared byte for
        // byte after the refused restore.
        const QByteArray for_ = m.les(QStringLiteral("kundeorgnr.dat"));
        const QString arkiv = ut.filePath(QStringLiteral("ond.bkp"));
        QVERIFY(Arkiv::pakkInn(kilde + QLatin1Char('/'), arkiv, {}).ok);
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m.mappe, arkiv);
        QVERIFY(!r.ok);
        QCOMPARE(r.melding, melding);
        QCOMPARE(m.les(QStringLiteral("kundeorgnr.dat")), for_);
    }
};

QTEST_MAIN(TestEgnetabeller)
#include "tst_egnetabeller.moc"
