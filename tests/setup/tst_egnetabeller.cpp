#include "datamappe.h"

#include "core/ehfdata.h"
#include "core/skjema.h"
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
#include <QtTest>

// Our own tables in the setup folder's work: the VAT flag of the setup dialog, and backups that
// carry the tables and restores that take them back.
class TestEgnetabeller : public QObject {
    Q_OBJECT

private slots:
    void mvaRegistreringIOppsettet_data()
    {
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
        Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
            auto& s = dynamic_cast<TOppsettSkjerm&>(d);
            [&] { QVERIFY(!s.MvaRegistrert->isChecked()); }();
            s.MvaRegistrert->setChecked(kryss);
            return svar;
        });
        QCOMPARE(LesMvaRegistrert(m.data), lagret);
        if (lagret) {
            Systemkommandoer::oppsett(nullptr, m.data, [&](QDialog& d) {
                [&] { QVERIFY(dynamic_cast<TOppsettSkjerm&>(d).MvaRegistrert->isChecked()); }();
                return int(QDialog::Rejected);
            });
        }
    }

    void sikkerhetskopiTarMedEgneTabeller()
    {
        Datamappe m;
        {
            Transaksjon t(m.data.db());
            SkrivKundeOrgnr(m.data, 10001, QStringLiteral("974760673"));
            SkrivMvaRegistrert(m.data, true);
            SkrivKreditering(m.data, 7, 1003, 1001);
            t.commit();
        }
        QTemporaryDir ut;
        const QString arkiv = ut.filePath(QStringLiteral("kopi.bkp"));
        QVERIFY(Sikkerhetskopi::lag(m.data, m.mappe, arkiv).ok);
        m.data.CloseTables();
        for (const QString& fil : Skjema::egneTabellfiler())
            QVERIFY2(QFile::remove(m.fil(fil)), qPrintable(fil));
        const Sikkerhetskopi::Resultat r = Sikkerhetskopi::hentTilbake(m.mappe, arkiv);
        QVERIFY2(r.ok, qPrintable(r.melding));
        QVERIFY(r.hentet);
        m.data.SetTablePaths(m.mappe);
        QCOMPARE(LesKundeOrgnr(m.data, 10001), QStringLiteral("974760673"));
        QVERIFY(LesMvaRegistrert(m.data));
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
        OpprettEgneTabeller(m.data);
        QCOMPARE(LesKundeOrgnr(m.data, 10001), QString());
        QCOMPARE(LesKreditertFaktura(m.data, 7, 1003), std::nullopt);
    }

    // Our own table in an archive is checked as the seven are: a file that is no table file, or
    // one that holds another table, stops the restore with nothing changed.
    void egenTabellSomIkkeErHelAvvises_data()
    {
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
        const QString falsk = kilde + QStringLiteral("/KUNDEORGNR.DAT");
        if (sqlitefil) {
            QVERIFY(QFile::copy(m.fil(QStringLiteral("selgere.dat")), falsk));
        } else {
            QFile fil(falsk);
            QVERIFY(fil.open(QIODevice::WriteOnly));
            fil.write("ikke sqlite");
        }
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
