/*
 * Tests for making, checking and reading KIDs, and for storing the KID settings.
 * `KidKontrollsiffer` is checked against hand-worked MOD10 and MOD11 sums. `LagKid` is checked for
 * every composition and length limit, and each KID it makes is fed back through `GyldigKid` and
 * `TolkKid` to confirm it leads to the same invoice and customer. Reading and writing the settings
 * file is checked both for keeping other sections intact and for pulling hand-edited values back
 * into range.
 */
#include "core/kid.h"

#include <QTemporaryDir>
#include <QtTest>

// KIDs worked out by hand (the sums are in the row names' comments), both compositions, the
// shortest and longest lengths, and the MOD11 case that has no check digit.
class TestKid : public QObject {
    Q_OBJECT

private slots:
    void kontrollsiffer_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<int>("kontroll");
        // An unset check digit is compared as −1 through `value_or(-1)`.
        QTest::addColumn<int>("siffer"); // -1: none
        // 9→18→9, 8, 7→14→5, 6, 5→10→1, 4, 3→6, 2, 1→2: 43, so 7
        QTest::newRow("MOD10 123456789") << "123456789" << 10 << 7;
        QTest::newRow("MOD10 7992739871") << "7992739871" << 10 << 3;
        // A sum of 0 is already divisible by 10, so the digit is 0 rather than 10.
        QTest::newRow("MOD10 sum delelig med 10") << "0" << 10 << 0;
        // 1·2 = 2, and 10 − 2 = 8.
        QTest::newRow("MOD10 1") << "1" << 10 << 8;
        // a bank account number's own check: 4·2+9·3+7·4+1·5+1·6+1·7+1·2+0·3+6·4+8·5 = 147, rest 4, so 7
        QTest::newRow("MOD11 8601111794") << "8601111794" << 11 << 7;
        // 7·2+6·3+0·4+6·5+7·6+4·7+7·2+9·3 = 173, rest 8, so 3
        QTest::newRow("MOD11 97476067") << "97476067" << 11 << 3;
        // 3·2+9·3 = 33, rest 0, so 0
        QTest::newRow("MOD11 rest 0 gir 0") << "93" << 11 << 0;
        // 6·2 = 12, rest 1: the digit would be 10
        QTest::newRow("MOD11 gir 10") << "6" << 11 << -1;
        // Empty input and input containing a non-digit both give no check digit.
        QTest::newRow("tom") << "" << 10 << -1;
        QTest::newRow("bokstav") << "12a4" << 10 << -1;
    }
    void kontrollsiffer()
    {
        QFETCH(QString, sifre);
        QFETCH(int, kontroll);
        QFETCH(int, siffer);
        const auto s = KidKontrollsiffer(sifre, static_cast<KidKontroll>(kontroll));
        QCOMPARE(s.value_or(-1), siffer);
    }

    void lagKid_data()
    {
        QTest::addColumn<int>("innhold");
        QTest::addColumn<int>("lengde");
        QTest::addColumn<int>("kontroll");
        QTest::addColumn<qint64>("kundenr");
        QTest::addColumn<qint64>("fakturanr");
        QTest::addColumn<QString>("kid");
        QTest::addColumn<int>("mangel");
        // Enum values are carried through the data table as ints and cast back in `lagKid`.
        const int ingen = static_cast<int>(KidMangel::Ingen);
        const int forLang = static_cast<int>(KidMangel::ForLang);
        const int ti = static_cast<int>(KidMangel::Mod11Gir10);
        QTest::newRow("fakturanr, MOD10, 10 sifre") << 0 << 10 << 10 << qint64(5) << qint64(123456789) << "1234567897" << ingen;
        // The invoice number is padded with zeros to fill the digits before the check digit:
        // "0000001" plus 8.
        QTest::newRow("fakturanr fylt ut med nuller") << 0 << 8 << 10 << qint64(5) << qint64(1) << "00000018" << ingen;
        // The length includes the check digit, so length 2 leaves room for a single digit of
        // invoice number.
        QTest::newRow("lengde 2") << 0 << 2 << 10 << qint64(5) << qint64(1) << "18" << ingen;
        // 1·2 + 1·1 (the 1 of 1001 four places from the right): 3, so 7
        QTest::newRow("lengde 25") << 0 << 25 << 10 << qint64(5) << qint64(1001) << "0000000000000000000010017" << ingen;
        QTest::newRow("fakturanr, MOD11") << 0 << 11 << 11 << qint64(5) << qint64(8601111794) << "86011117947" << ingen;
        // 00120000345: 5→10→1, 4, 3→6, 0, 0, 0, 0, 2, 1→2, 0, 0: 15, so 5
        QTest::newRow("kundenr og fakturanr") << 1 << 12 << 10 << qint64(12) << qint64(345) << "001200003455" << ingen;
        // At length 10 the customer takes the two digits left of the seven-digit invoice field:
        // "09", "7476067", then check digit 3.
        QTest::newRow("kundenr og fakturanr, MOD11") << 1 << 10 << 11 << qint64(9) << qint64(7476067) << "0974760673" << ingen;
        // Five digits of invoice number cannot fit in four places before the check digit.
        QTest::newRow("fakturanr for langt") << 0 << 5 << 10 << qint64(5) << qint64(12345) << "" << forLang;
        // Length 8 is used up by the seven invoice digits and the check digit, leaving no place
        // for the customer.
        QTest::newRow("kundenr får ikke plass") << 1 << 8 << 10 << qint64(1) << qint64(1) << "" << forLang;
        // With the customer included, the invoice field stays seven digits even when the length
        // would allow more.
        QTest::newRow("fakturanr over sju sifre med kundenr") << 1 << 25 << 10 << qint64(1) << qint64(12345678) << "" << forLang;
        // "6" gives MOD11 remainder 1, which has no check digit, so no KID is made.
        QTest::newRow("MOD11 ville gi 10") << 0 << 2 << 11 << qint64(5) << qint64(6) << "" << ti;
    }
    void lagKid()
    {
        QFETCH(int, innhold);
        QFETCH(int, lengde);
        QFETCH(int, kontroll);
        QFETCH(qint64, kundenr);
        QFETCH(qint64, fakturanr);
        QFETCH(QString, kid);
        QFETCH(int, mangel);
        const KidOppsett o { true, static_cast<KidInnhold>(innhold), lengde, static_cast<KidKontroll>(kontroll) };
        const KidResultat r = LagKid(o, kundenr, fakturanr);
        QCOMPARE(static_cast<int>(r.mangel), mangel);
        QCOMPARE(r.kid, kid);
        // The round trip is checked only for KIDs that were made; a refused one must instead have
        // a message to show.
        if (!kid.isEmpty()) {
            // What the bank sends back leads to the same invoice and customer.
            QVERIFY(GyldigKid(kid, o.kontroll));
            const auto deler = TolkKid(o, kid);
            QVERIFY(deler);
            QCOMPARE(deler->fakturanr, fakturanr);
            // A customer number comes back only for the composition that includes it (`innhold`
            // 1).
            QCOMPARE(deler->kundenr.has_value(), innhold == 1);
            if (deler->kundenr)
                QCOMPARE(*deler->kundenr, kundenr);
        } else {
            QVERIFY(!KidMangelTekst(r.mangel, fakturanr).isEmpty());
        }
    }

    // Turning KIDs off is not a fault: no KID is made, and the message text is empty.
    void avslattGirIngenKid()
    {
        KidOppsett o;
        o.bruk = false;
        const KidResultat r = LagKid(o, 1, 1001);
        QCOMPARE(r.mangel, KidMangel::Avslatt);
        QVERIFY(r.kid.isEmpty());
        QVERIFY(KidMangelTekst(r.mangel, 1001).isEmpty());
    }

    void tolkAvviser_data()
    {
        QTest::addColumn<QString>("kid");
        // Each row breaks the valid KID "1234567897" in a different way: wrong check digit,
        // transposed digits, wrong length, a letter, a blank, or an empty string.
        QTest::newRow("feil kontrollsiffer") << "1234567890";
        QTest::newRow("to sifre byttet") << "2134567897";
        QTest::newRow("feil lengde") << "123456789";
        QTest::newRow("bokstav") << "12345678a7";
        QTest::newRow("blank") << "12345 6789";
        QTest::newRow("tom") << "";
    }
    void tolkAvviser()
    {
        QFETCH(QString, kid);
        const KidOppsett o { true, KidInnhold::Fakturanr, 10, KidKontroll::Mod10 };
        QVERIFY(!TolkKid(o, kid));
    }

    void oppsettetLagresOgLesesIgjen()
    {
        QTemporaryDir mappe;
        const QString fil = mappe.filePath("oppsett.ini");
        QFile f(fil);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Bruker]\r\nNavn=Firma AS\r\n");
        f.close();
        // A file without a `[KID]` section reads as the default settings.
        QCOMPARE(LesKidOppsett(fil), KidOppsett());
        const KidOppsett o { true, KidInnhold::KundenrOgFakturanr, 15, KidKontroll::Mod11 };
        // Writing adds the `[KID]` section and keeps the `[Bruker]` entries already in the file.
        QVERIFY(SkrivKidOppsett(fil, o));
        QCOMPARE(LesKidOppsett(fil), o);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray innhold = f.readAll();
        QVERIFY(innhold.contains("Navn=Firma AS"));
        QVERIFY(innhold.contains("[KID]"));
        QVERIFY(innhold.contains("Bruk=1"));
        QVERIFY(innhold.contains("Innhold=1"));
        QVERIFY(innhold.contains("Lengde=15"));
        // The control method is stored as its modulus (10 or 11), and the composition as its enum
        // value.
        QVERIFY(innhold.contains("Kontroll=11"));
    }

    void handskrevneVerdierHoldesInnenfor_data()
    {
        QTest::addColumn<QByteArray>("seksjon");
        QTest::addColumn<int>("lengde");
        QTest::addColumn<int>("kontroll");
        // Lengths are pulled into the range 2 to 25.
        QTest::newRow("for kort") << QByteArray("Lengde=1\n") << 2 << 10;
        QTest::newRow("for lang") << QByteArray("Lengde=40\n") << 25 << 10;
        // Values that are not numbers fall back to length 8 and MOD10.
        QTest::newRow("ikke tall") << QByteArray("Lengde=ti\nKontroll=x\n") << 8 << 10;
        // A modulus other than 10 or 11 falls back to MOD10.
        QTest::newRow("ukjent kontroll") << QByteArray("Kontroll=12\n") << 8 << 10;
    }
    void handskrevneVerdierHoldesInnenfor()
    {
        QFETCH(QByteArray, seksjon);
        QFETCH(int, lengde);
        QFETCH(int, kontroll);
        QTemporaryDir mappe;
        QFile f(mappe.filePath("oppsett.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[KID]\nBruk=1\n" + seksjon);
        f.close();
        const KidOppsett o = LesKidOppsett(f.fileName());
        QVERIFY(o.bruk);
        QCOMPARE(o.lengde, lengde);
        QCOMPARE(static_cast<int>(o.kontroll), kontroll);
    }
};

QTEST_GUILESS_MAIN(TestKid)
#include "tst_kid.moc"
