#include "common/ehftilfeller.h"

#include "core/blankettbelop.h"
#include "core/ehfdokument.h"
#include "core/ehfxml.h"

#include <QMap>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Ehftest;

namespace {

// Every element's text by its path of local names ("Invoice/LegalMonetaryTotal/PayableAmount").
QMultiMap<QString, QString> elementer(const QByteArray& xml)
{
    QMultiMap<QString, QString> ut;
    QXmlStreamReader r(xml);
    QStringList sti;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            sti << r.name().toString();
        } else if (r.isEndElement()) {
            sti.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            ut.insert(sti.join(QLatin1Char('/')), r.text().toString());
        }
    }
    return ut;
}

// A test's own rounding: half away from zero to whole øre of `ore × sats / 100`, where `ore`
// counts øre and `sats` ten-thousandths of a percent.
qint64 mvaIOre(qint64 ore, qint64 sats)
{
    const __int128 teller = __int128(ore) * sats;
    const __int128 nevner = 100 * 10000;
    const __int128 a = teller < 0 ? -teller : teller;
    const __int128 rundet = (2 * a + nevner) / (2 * nevner);
    return static_cast<qint64>(teller < 0 ? -rundet : rundet);
}

// The case of the table with that name.
EhfTilfelle tilfelle(const QString& navn)
{
    for (const EhfTilfelle& t : tilfeller())
        if (t.navn == navn)
            return t;
    qFatal("Intet EHF-tilfelle heter %s", qPrintable(navn));
}

} // namespace

// The electronic invoice (EHF): our own checks where the official rules are blind; the rules
// themselves are run over the same table of cases by tst_ehfvalidator.
class TestEhf : public QObject {
    Q_OBJECT

private slots:
    // The rules allow a VAT amount up to 0.99 off; ours is the taxable amount times the rate,
    // rounded once, and the breakdown adds up to the totals exactly.
    void mvaPerSatsErGrunnlagGangerSatsRundetEnGang_data()
    {
        QTest::addColumn<QString>("navn");
        for (const EhfTilfelle& t : tilfeller())
            QTest::newRow(qPrintable(t.navn)) << t.navn;
    }
    void mvaPerSatsErGrunnlagGangerSatsRundetEnGang()
    {
        QFETCH(QString, navn);
        for (const EhfTilfelle& t : tilfeller()) {
            if (t.navn != navn)
                continue;
            const EhfDokument d = LagEhfDokument(t.dokument, t.firma, t.tillegg);
            Belop grunnlag, mva, linjer;
            for (const EhfLinje& l : d.linjer)
                linjer += l.netto;
            for (const EhfMvaGruppe& g : d.mva) {
                QCOMPARE(g.grunnlag.titusendeler() % 100, 0);
                const qint64 forventet = g.kategori == QLatin1Char('S') ? mvaIOre(g.grunnlag.titusendeler() / 100, g.sats.titusendeler()) : 0;
                QCOMPARE(g.mva.titusendeler(), forventet * 100);
                grunnlag += g.grunnlag;
                mva += g.mva;
            }
            QCOMPARE(grunnlag, linjer);
            QCOMPARE(d.linjesum, linjer);
            QCOMPARE(d.mvasum, mva);
            QCOMPARE(d.medMva, d.linjesum + d.mvasum);
            QCOMPARE(d.aBetale, d.medMva + d.avrunding);
        }
    }

    // Worked by hand: three lines of 0,3350 at 0 % are 0,34 each in the file (the form's
    // "Netto" column), 1,02 in all; three of 0,1250 at 25 % are 0,13 each, 0,39 with
    // 0,39 × 25 % = 0,0975 → 0,10 VAT. The form taxes each row at four decimals, 0,0312 (a tie
    // to even), and sums 1,005 + 0,375 + 0,0936 = 1,4736 → "Sum" 1,47: the file's 1,51 is
    // brought to it by a rounding amount of −0,04.
    void utregnetForHand()
    {
        const QVector<EhfTilfelle> alle = tilfeller();
        const auto it = std::find_if(alle.begin(), alle.end(), [](const EhfTilfelle& t) { return t.navn == QLatin1String("avrunding"); });
        QVERIFY(it != alle.end());
        const EhfDokument d = LagEhfDokument(it->dokument, it->firma, it->tillegg);
        QCOMPARE(d.linjesum, b("1.41"));
        QCOMPARE(d.mva.size(), 2);
        QCOMPARE(d.mva[0].kategori, QLatin1Char('S'));
        QCOMPARE(d.mva[0].grunnlag, b("0.39"));
        QCOMPARE(d.mva[0].mva, b("0.10"));
        QCOMPARE(d.mva[1].kategori, QLatin1Char('Z'));
        QCOMPARE(d.mva[1].grunnlag, b("1.02"));
        QCOMPARE(d.aBetale, b("1.47"));
        QCOMPARE(d.avrunding, b("-0.04"));
    }

    // The file asks for the amount the printed form's "Sum" shows (its own arithmetic, rounded
    // as printed), with the credit note's sign turned.
    void aBetaleErBlankettensSum_data() { mvaPerSatsErGrunnlagGangerSatsRundetEnGang_data(); }
    void aBetaleErBlankettensSum()
    {
        QFETCH(QString, navn);
        for (const EhfTilfelle& t : tilfeller()) {
            if (t.navn != navn)
                continue;
            const EhfDokument d = LagEhfDokument(t.dokument, t.firma, t.tillegg);
            const Belop sum = BlankettSum(t.dokument.linjer()).avrundet(2, Avrunding::HalvtBortFraNull);
            QCOMPARE(d.aBetale, d.kreditnota ? -sum : sum);
            const QMultiMap<QString, QString> e = elementer(EhfXml(d));
            const QString rot = d.kreditnota ? QStringLiteral("CreditNote") : QStringLiteral("Invoice");
            QCOMPARE(e.values(rot + QStringLiteral("/LegalMonetaryTotal/PayableAmount")),
                     QStringList { QString::number(d.aBetale.titusendeler() / 10000.0, 'f', 2) });
        }
    }

    // No rule asks a credit note to name the invoice it credits; ours always does.
    void kreditnotaHarFakturareferanse()
    {
        for (const EhfTilfelle& t : tilfeller()) {
            const EhfDokument d = LagEhfDokument(t.dokument, t.firma, t.tillegg);
            const QMultiMap<QString, QString> e = elementer(EhfXml(d));
            if (!d.kreditnota) {
                QVERIFY(e.contains(QStringLiteral("Invoice/ID")));
                continue;
            }
            QCOMPARE(e.values(QStringLiteral("CreditNote/BillingReference/InvoiceDocumentReference/ID")), QStringList { QStringLiteral("1001") });
            QCOMPARE(e.values(QStringLiteral("CreditNote/BillingReference/InvoiceDocumentReference/IssueDate")), QStringList { QStringLiteral("2026-12-01") });
        }
        EhfTilfelle uten = tilfeller()[6];
        QVERIFY(ErEhfKreditnota(uten.dokument));
        uten.tillegg.kreditertFaktura.reset();
        QCOMPARE(EhfMangler(uten.dokument, uten.firma, uten.tillegg),
                 QStringList { QStringLiteral("Kreditnotaen mangler nummeret på fakturaen den krediterer.") });
    }

    void manglerFeltForFelt_data()
    {
        QTest::addColumn<int>("hva");
        QTest::addColumn<QStringList>("meldinger");
        QTest::newRow("firmaets orgnr") << 0 << QStringList { QStringLiteral("Firmaet mangler organisasjonsnummer.") };
        QTest::newRow("kundens orgnr") << 1 << QStringList { QStringLiteral("Kunden mangler organisasjonsnummer.") };
        QTest::newRow("kontonummer") << 2 << QStringList { QStringLiteral("Firmaet mangler kontonummer.") };
        QTest::newRow("alle tre") << 3
                                  << QStringList { QStringLiteral("Firmaet mangler organisasjonsnummer."),
                                                   QStringLiteral("Firmaet mangler kontonummer."),
                                                   QStringLiteral("Kunden mangler organisasjonsnummer.") };
        QTest::newRow("ugyldig kundeorgnr") << 4
                                            << QStringList { QStringLiteral("Kundens organisasjonsnummer 974760674 har feil kontrollsiffer.") };
        QTest::newRow("orgnr med MVA") << 6 << QStringList {};
        QTest::newRow("deres ref og mva") << 5
                                          << QStringList { QStringLiteral("Fakturaen mangler «Deres ref» (kundens referanse)."),
                                                           QStringLiteral("Firmaet er ikke merket som registrert i Merverdiavgiftsregisteret (Oppsett), men fakturaen har linjer med mva.") };
    }
    void manglerFeltForFelt()
    {
        QFETCH(int, hva);
        QFETCH(QStringList, meldinger);
        EhfTilfelle t = tilfeller()[0];
        if (hva == 0 || hva == 3)
            t.firma.orgnr.clear();
        if (hva == 1 || hva == 3)
            t.tillegg.kundeOrgnr = QStringLiteral("  ");
        if (hva == 2 || hva == 3)
            t.firma.kontonummer.clear();
        if (hva == 4)
            t.tillegg.kundeOrgnr = QStringLiteral("974760674");
        if (hva == 6)
            t.firma.orgnr = QStringLiteral("NO 987 654 325 MVA");
        if (hva == 5) {
            Ordrehode h = t.dokument.hode();
            h.deresref.clear();
            t.dokument.settHode(h);
            t.tillegg.mvaRegistrert = false;
        }
        QCOMPARE(EhfMangler(t.dokument, t.firma, t.tillegg), meldinger);
        if (meldinger.isEmpty())
            QCOMPARE(LagEhfDokument(t.dokument, t.firma, t.tillegg).selgerOrgnr, QStringLiteral("987654325"));
    }

    void poststedDeles_data()
    {
        QTest::addColumn<QString>("poststed");
        QTest::addColumn<QString>("postnr");
        QTest::addColumn<QString>("sted");
        QTest::newRow("vanlig") << "0150 Oslo" << "0150" << "Oslo";
        QTest::newRow("blanke") << "  9990   Båtsfjord " << "9990" << "Båtsfjord";
        QTest::newRow("uten postnr") << "Båtsfjord" << "" << "Båtsfjord";
        QTest::newRow("tom") << "" << "" << "";
    }
    void poststedDeles()
    {
        QFETCH(QString, poststed);
        QFETCH(QString, postnr);
        QFETCH(QString, sted);
        const Poststed p = DelPoststed(poststed);
        QCOMPARE(p.postnr, postnr);
        QCOMPARE(p.sted, sted);
    }

    // Every amount has two decimals, also above 10 million and below zero; no exponent, no
    // grouping.
    void belopHarToDesimaler()
    {
        const EhfTilfelle t = tilfeller()[5];
        const QMultiMap<QString, QString> e = elementer(EhfXml(LagEhfDokument(t.dokument, t.firma, t.tillegg)));
        QCOMPARE(e.values(QStringLiteral("Invoice/LegalMonetaryTotal/LineExtensionAmount")), QStringList { QStringLiteral("12482715.87") });
        QCOMPARE(e.values(QStringLiteral("Invoice/LegalMonetaryTotal/PayableAmount")), QStringList { QStringLiteral("15603394.84") });
        static const QRegularExpression toDesimaler(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
        for (const EhfTilfelle& c : tilfeller()) {
            const QByteArray xml = EhfXml(LagEhfDokument(c.dokument, c.firma, c.tillegg));
            QXmlStreamReader r(xml);
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.attributes().hasAttribute(QStringLiteral("currencyID"))) {
                    const QString verdi = r.readElementText();
                    QVERIFY2(toDesimaler.match(verdi).hasMatch(), qPrintable(c.navn + QLatin1Char(' ') + verdi));
                }
            }
        }
    }

    // Crediting a credit note gives the first invoice's signs back: the file is an invoice, as
    // the paper is, that names the credit note it credits with that credit note's date, is due
    // on its own date and asks for the first invoice's amount.
    void krediteringAvKreditnotaErFaktura()
    {
        const EhfTilfelle t = tilfelle(QStringLiteral("kreditering_av_kreditnota"));
        QVERIFY(t.dokument.hode().kreditnota);
        QVERIFY(!ErEhfKreditnota(t.dokument));
        QVERIFY(KrediterEtAnnet(t.dokument));
        const EhfDokument d = LagEhfDokument(t.dokument, t.firma, t.tillegg);
        QVERIFY(!d.kreditnota);
        const QByteArray xml = EhfXml(d);
        QVERIFY(xml.contains("<Invoice xmlns="));
        QVERIFY(!xml.contains("CreditNote"));
        const QMultiMap<QString, QString> e = elementer(xml);
        QCOMPARE(e.values(QStringLiteral("Invoice/InvoiceTypeCode")), QStringList { QStringLiteral("380") });
        QCOMPARE(e.values(QStringLiteral("Invoice/BillingReference/InvoiceDocumentReference/ID")), QStringList { QStringLiteral("1007") });
        QCOMPARE(e.values(QStringLiteral("Invoice/BillingReference/InvoiceDocumentReference/IssueDate")),
                 QStringList { QStringLiteral("2026-12-03") });
        QCOMPARE(e.values(QStringLiteral("Invoice/IssueDate")), QStringList { QStringLiteral("2026-12-05") });
        QCOMPARE(e.values(QStringLiteral("Invoice/DueDate")), QStringList { QStringLiteral("2026-12-05") });
        QVERIFY(!e.contains(QStringLiteral("Invoice/PaymentTerms/Note")));
        const QStringList antall = e.values(QStringLiteral("Invoice/InvoiceLine/InvoicedQuantity"));
        QCOMPARE(antall.size(), 2);
        for (const QString& a : antall)
            QVERIFY2(!a.startsWith(QLatin1Char('-')), qPrintable(a));
        // What the first invoice asked for, to the øre.
        const EhfTilfelle kreditnota = tilfelle(QStringLiteral("kreditnota"));
        QCOMPARE(d.aBetale, LagEhfDokument(kreditnota.dokument, kreditnota.firma, kreditnota.tillegg).aBetale);
        QVERIFY(d.aBetale > Belop(0));
    }

    // Every document that credits another names it, and says which kind of number is missing.
    void krediteringUtenReferanse_data()
    {
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("melding");
        QTest::newRow("kreditnota") << "kreditnota" << "Kreditnotaen mangler nummeret på fakturaen den krediterer.";
        QTest::newRow("kreditering av kreditnota") << "kreditering_av_kreditnota"
                                                   << "Fakturaen mangler nummeret på kreditnotaen den krediterer.";
    }
    void krediteringUtenReferanse()
    {
        QFETCH(QString, navn);
        QFETCH(QString, melding);
        EhfTilfelle t = tilfelle(navn);
        t.tillegg.kreditertFaktura.reset();
        QCOMPARE(EhfMangler(t.dokument, t.firma, t.tillegg), QStringList { melding });
    }

    // "Foretaksregisteret" is written exactly when the company is registered there, whatever its
    // VAT registration.
    void foretaksregisteretBareNarFirmaetErRegistrert_data()
    {
        QTest::addColumn<bool>("mva");
        QTest::addColumn<bool>("foretaksregisteret");
        QTest::addColumn<QStringList>("skattesystemer"); // CompanyID/TaxScheme ID of the seller
        QTest::newRow("mva og foretaksregisteret") << true << true
                                                   << QStringList { "NO987654325MVA/VAT", "Foretaksregisteret/TAX" };
        QTest::newRow("bare mva") << true << false << QStringList { "NO987654325MVA/VAT" };
        QTest::newRow("bare foretaksregisteret") << false << true << QStringList { "Foretaksregisteret/TAX" };
        QTest::newRow("ingen") << false << false << QStringList {};
    }
    void foretaksregisteretBareNarFirmaetErRegistrert()
    {
        QFETCH(bool, mva);
        QFETCH(bool, foretaksregisteret);
        QFETCH(QStringList, skattesystemer);
        EhfTilfelle t = tilfelle(QStringLiteral("uten_mva_registrering"));
        t.tillegg.mvaRegistrert = mva;
        t.tillegg.foretaksregisteret = foretaksregisteret;
        QVERIFY(EhfMangler(t.dokument, t.firma, t.tillegg).isEmpty());
        const QMultiMap<QString, QString> e = elementer(EhfXml(LagEhfDokument(t.dokument, t.firma, t.tillegg)));
        const QString part = QStringLiteral("Invoice/AccountingSupplierParty/Party/PartyTaxScheme/");
        QStringList funnet;
        const QStringList id = e.values(part + QStringLiteral("CompanyID"));
        const QStringList system = e.values(part + QStringLiteral("TaxScheme/ID"));
        QCOMPARE(id.size(), system.size());
        // QMultiMap gives the values of one key last-in first.
        for (qsizetype i = id.size() - 1; i >= 0; --i)
            funnet << id[i] + QLatin1Char('/') + system[i];
        QCOMPARE(funnet, skattesystemer);
    }

    // The payer quotes the KID when the invoice has one, otherwise the invoice number.
    void betalingsIdErKidNarDenFinnes()
    {
        EhfTilfelle t = tilfelle(QStringLiteral("uten_mva_registrering"));
        const QString sti = QStringLiteral("Invoice/PaymentMeans/PaymentID");
        QCOMPARE(elementer(EhfXml(LagEhfDokument(t.dokument, t.firma, t.tillegg))).value(sti),
                 QString::number(t.dokument.hode().fakturanr));
        t.tillegg.kid = { QStringLiteral("0000010017"), KidMangel::Ingen };
        QCOMPARE(elementer(EhfXml(LagEhfDokument(t.dokument, t.firma, t.tillegg))).value(sti), QStringLiteral("0000010017"));
    }

    // An account typed as an IBAN, in whatever spacing and case, is written as the IBAN with its
    // bank's BIC; a Norwegian account stays its eleven digits and names no bank.
    void kontoSkrivesSomTastet_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("bank"); // FinancialInstitutionBranch/ID, empty for none
        QTest::newRow("norsk IBAN") << "NO93 8601 1117 947" << "DNBANOKK" << "NO9386011117947" << "DNBANOKK";
        QTest::newRow("små bokstaver og blanke") << " no9386011117947 " << " dnba nokk " << "NO9386011117947" << "DNBANOKK";
        QTest::newRow("tysk IBAN, BIC med filial") << "DE89 3704 0044 0532 0130 00" << "COBADEFFXXX"
                                                   << "DE89370400440532013000" << "COBADEFFXXX";
        QTest::newRow("norsk kontonummer") << "1503.12.34567" << "DNBANOKK" << "15031234567" << "";
        QTest::newRow("norsk kontonummer uten BIC") << "1503 12 34567" << "" << "15031234567" << "";
    }
    void kontoSkrivesSomTastet()
    {
        QFETCH(QString, konto);
        QFETCH(QString, bic);
        QFETCH(QString, id);
        QFETCH(QString, bank);
        EhfTilfelle t = tilfeller()[0];
        t.firma.kontonummer = konto;
        t.firma.bic = bic;
        QCOMPARE(EhfMangler(t.dokument, t.firma, t.tillegg), QStringList {});
        const QMultiMap<QString, QString> e = elementer(EhfXml(LagEhfDokument(t.dokument, t.firma, t.tillegg)));
        const QString konti = QStringLiteral("Invoice/PaymentMeans/PayeeFinancialAccount/");
        QCOMPARE(e.values(QStringLiteral("Invoice/PaymentMeans/PaymentMeansCode")), QStringList { QStringLiteral("30") });
        QCOMPARE(e.values(konti + QStringLiteral("ID")), QStringList { id });
        QCOMPARE(e.values(konti + QStringLiteral("FinancialInstitutionBranch/ID")),
                 bank.isEmpty() ? QStringList {} : QStringList { bank });
    }

    // An IBAN is written whole or not at all: wrong check digits, a wrong length or a missing or
    // malformed BIC refuse the file with what to correct.
    void ibanAvvises_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("bic");
        QTest::addColumn<QStringList>("meldinger");
        const QString feilIban = QStringLiteral("Firmaets kontonummer %1 er et IBAN med feil kontrollsiffer eller feil lengde.");
        const QString utenBic = QStringLiteral("Firmaet mangler BIC (bankens SWIFT-adresse), som trengs når kontonummeret er et IBAN.");
        const QString feilBic = QStringLiteral("Firmaets BIC %1 er ikke gyldig: den har 8 eller 11 bokstaver og sifre, som DNBANOKK.");
        QTest::newRow("feil kontrollsifre") << "NO94 8601 1117 947" << "DNBANOKK" << QStringList { feilIban.arg("NO94 8601 1117 947") };
        QTest::newRow("to sifre byttet") << "NO93 8601 1117 974" << "DNBANOKK" << QStringList { feilIban.arg("NO93 8601 1117 974") };
        QTest::newRow("for kort") << "NO93 8601" << "DNBANOKK" << QStringList { feilIban.arg("NO93 8601") };
        QTest::newRow("mangler BIC") << "NO93 8601 1117 947" << "  " << QStringList { utenBic };
        QTest::newRow("feil og uten BIC") << "NO94 8601 1117 947" << "" << QStringList { feilIban.arg("NO94 8601 1117 947"), utenBic };
        QTest::newRow("ugyldig BIC") << "NO93 8601 1117 947" << "DNBANO" << QStringList { feilBic.arg("DNBANO") };
    }
    void ibanAvvises()
    {
        QFETCH(QString, konto);
        QFETCH(QString, bic);
        QFETCH(QStringList, meldinger);
        EhfTilfelle t = tilfeller()[0];
        t.firma.kontonummer = konto;
        t.firma.bic = bic;
        QCOMPARE(EhfMangler(t.dokument, t.firma, t.tillegg), meldinger);
    }
};

QTEST_GUILESS_MAIN(TestEhf)
#include "tst_ehf.moc"
