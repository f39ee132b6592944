/*
 * Table-driven checks of Norwegian account and organisation numbers, IBANs and BICs, together with
 * the question text shown when a check digit is wrong. Each test feeds text as a user might type
 * it, with separators, blanks and lower case, and compares the result with `true` or `false`. For
 * IBANs it also checks `ErIbanform` and `ElektroniskForm`, so a number can look like an IBAN and
 * still fail its check digits.
 */
#include "core/kontrollsiffer.h"

#include <QtTest>

// Account and organisation numbers with their MOD11 check digit, and international account
// numbers (IBAN) with their MOD97 check digits and the banks' identifiers (BIC).
class TestKontrollsiffer : public QObject {
    Q_OBJECT

private slots:
    // Account numbers have eleven digits. Dots or single blanks may separate the groups, and
    // blanks around the number are ignored.
    void kontonummer_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        QTest::newRow("med punktum") << "1503.12.34562" << true;
        QTest::newRow("med blanke") << "1503 12 34562" << true;
        QTest::newRow("bare sifre") << "15031234562" << true;
        QTest::newRow("blanke rundt") << " 8601.11.17947 " << true;
        // MOD11 remainder 0 gives check digit 0.
        QTest::newRow("rest 0 gir kontrollsiffer 0") << "1000.00.00030" << true;
        QTest::newRow("feil kontrollsiffer") << "1503.12.34567" << false;
        QTest::newRow("to sifre byttet") << "1503.12.34652" << false;
        // Remainder 1 has no valid check digit, so such a number is always refused.
        QTest::newRow("rest 1 gis aldri ut") << "1503.12.34040" << false;
        QTest::newRow("ti sifre") << "1503.12.3456" << false;
        QTest::newRow("tolv sifre") << "1503.12.345620" << false;
        // Only dots and blanks are accepted as separators.
        QTest::newRow("bindestrek") << "1503-12-34562" << false;
        // The last character is the letter O, not a zero.
        QTest::newRow("bokstav") << "1503.12.3456O" << false;
        QTest::newRow("tom") << "" << false;
    }
    void kontonummer()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QCOMPARE(GyldigKontonummer(tekst), gyldig);
    }

    void organisasjonsnummer_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        // Organisation numbers have nine digits with a MOD11 check digit, and the same separators
        // are allowed.
        QTest::newRow("bare sifre") << "974760673" << true;
        QTest::newRow("med blanke") << "923 609 016" << true;
        QTest::newRow("med punktum") << "987.654.325" << true;
        QTest::newRow("feil kontrollsiffer") << "987 654 321" << false;
        QTest::newRow("rest 1 gis aldri ut") << "987600080" << false;
        QTest::newRow("åtte sifre") << "97476067" << false;
        QTest::newRow("ti sifre") << "9747606731" << false;
        QTest::newRow("MVA bak") << "974760673MVA" << false;
        // A valid eleven-digit account number is still not an organisation number.
        QTest::newRow("kontonummer") << "15031234562" << false;
        QTest::newRow("tom") << "" << false;
    }
    void organisasjonsnummer()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QCOMPARE(GyldigOrganisasjonsnummer(tekst), gyldig);
    }

    // `ElektroniskForm` drops blanks and upper-cases letters but keeps any other character, as the
    // hyphen and dot rows show.
    void iban_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("ibanform");
        QTest::addColumn<bool>("gyldig");
        QTest::addColumn<QString>("elektronisk");
        QTest::newRow("norsk i grupper") << "NO93 8601 1117 947" << true << true << "NO9386011117947";
        QTest::newRow("norsk i ett") << "NO9386011117947" << true << true << "NO9386011117947";
        QTest::newRow("små bokstaver, blanke rundt") << " no93 8601 1117 947 " << true << true << "NO9386011117947";
        QTest::newRow("tysk") << "DE89 3704 0044 0532 0130 00" << true << true << "DE89370400440532013000";
        QTest::newRow("britisk, bokstaver i kontoen") << "GB82 WEST 1234 5698 7654 32" << true << true << "GB82WEST12345698765432";
        QTest::newRow("fransk, bokstav sist i kontoen") << "FR14 2004 1010 0505 0001 3M02 606" << true << true
                                                        << "FR1420041010050500013M02606";
        QTest::newRow("feil kontrollsifre") << "NO94 8601 1117 947" << true << false << "NO9486011117947";
        QTest::newRow("to sifre byttet") << "NO93 8601 1117 974" << true << false << "NO9386011117974";
        QTest::newRow("for kort") << "NO93 8601" << true << false << "NO938601";
        QTest::newRow("for langt") << "NO93 8601 1117 9470 0000 0000 0000 0000 000" << true << false
                                   << "NO938601111794700000000000000000000";
        // A letter among the check digits still has IBAN form but fails the check.
        QTest::newRow("bokstav i kontrollsifrene") << "NO9A 8601 1117 947" << true << false << "NO9A86011117947";
        QTest::newRow("bindestrek") << "NO93-8601-1117-947" << true << false << "NO93-8601-1117-947";
        // A Norwegian account number is not in IBAN form, so it is refused and left unchanged.
        QTest::newRow("norsk kontonummer") << "8601.11.17947" << false << false << "8601.11.17947";
        // A single leading letter is not enough for IBAN form.
        QTest::newRow("en bokstav først") << "N 8601.11.17947" << false << false << "N8601.11.17947";
        QTest::newRow("tom") << "" << false << false << "";
    }
    void iban()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, ibanform);
        QFETCH(bool, gyldig);
        QFETCH(QString, elektronisk);
        QCOMPARE(ErIbanform(tekst), ibanform);
        QCOMPARE(GyldigIban(tekst), gyldig);
        QCOMPARE(ElektroniskForm(tekst), elektronisk);
    }

    // A BIC has 8 or 11 characters once blanks are removed and letters are upper-cased.
    void bic_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("gyldig");
        QTest::newRow("åtte tegn") << "DNBANOKK" << true;
        QTest::newRow("elleve tegn") << "DNBANOKKXXX" << true;
        // A digit is allowed in the location part, but not in the bank or country letters.
        QTest::newRow("sifre i stedet") << "COBADE2F" << true;
        QTest::newRow("små bokstaver og blanke") << " dnba no kk " << true;
        QTest::newRow("seks tegn") << "DNBANO" << false;
        QTest::newRow("ni tegn") << "DNBANOKKX" << false;
        QTest::newRow("sifre i banken") << "DN8ANOKK" << false;
        QTest::newRow("sifre i landet") << "DNBAN0KK" << false;
        QTest::newRow("tom") << "" << false;
    }
    void bic()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, gyldig);
        QCOMPARE(GyldigBic(tekst), gyldig);
    }

    // The question quotes the number as the user typed it, with the surrounding blanks trimmed.
    void sporsmal()
    {
        QCOMPARE(KontonummerSporsmal(QStringLiteral(" 1503.12.34567 ")),
                 QStringLiteral("Kontonummeret 1503.12.34567 har feil kontrollsiffer. Vil du bruke det likevel?"));
        QCOMPARE(OrganisasjonsnummerSporsmal(QStringLiteral("987 654 321")),
                 QStringLiteral("Organisasjonsnummeret 987 654 321 har feil kontrollsiffer. Vil du bruke det likevel?"));
    }
};

QTEST_APPLESS_MAIN(TestKontrollsiffer)
#include "tst_kontrollsiffer.moc"
