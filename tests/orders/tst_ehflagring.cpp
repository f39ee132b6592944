/*
 * Tests LagreSomEhf, which writes a stored invoice or credit note as an EHF XML file through a
 * save dialog, or refuses with a warning. Before each test, init builds invoice 1 (order 1) for
 * customer 10001 and gives the company and that customer the organisation numbers, account number
 * and VAT registration the export checks. cleanup drops both the data and the temporary output
 * folder, so no test sees another's files or rows. Dialogs are scripted: Meldinger::SkriptetSvar
 * holds queued answers to warnings and text prompts and records what was shown, and
 * Fildialog::SkriptetFil holds file names and records each save dialog. The tests then read the
 * written XML back from the temporary folder and match fragments of it, whitespace included.
 */
#include "orders/ordretestdata.h"

#include "core/ehfdata.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "orders/ehflagring.h"
#include "platform/fildialog.h"
#include "platform/meldinger.h"
#include "platform/transaksjon.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Meldinger::Ikon;
using Meldinger::Svar;

// "Lagre som EHF...": what is missing is said field by field and nothing is written; otherwise
// the save dialog and the file; an older credit note asks which invoice it credits.
class TestEhflagring : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;
    // A fresh folder per test: scripted save answers point into it, and an empty listing proves
    // that a refused save wrote nothing.
    std::unique_ptr<QTemporaryDir> m_ut;

    TData& data() { return m_t->data(); }

    // Two at 45 is 90, and 15 on top as a percentage gives 103.50, which is the PayableAmount the
    // tests expect for invoice 1 and for the invoice that credits its credit note.
    static ROlinje linje()
    {
        ROlinje l;
        l.vareid = 1;
        l.varenr = QStringLiteral("100");
        l.beskrivelse = QStringLiteral("Brød");
        l.antall = kr(2);
        l.pris = kr(45);
        l.mva = kr(15);
        l.enhet = QStringLiteral("stk");
        return l;
    }

    // An invoice of one line to the customer, stored as the editor stores it; its invoice number.
    int lagFaktura(int kundenr = 10001, const QString& kundenavn = QStringLiteral("Aune Bakeri"))
    {
        Ordrehode h;
        h.kundenr = kundenr;
        h.kundenavn = kundenavn;
        h.kundeadresse = QStringLiteral("Gata 1");
        h.kundepoststed = QStringLiteral("7010 Trondheim");
        h.deresref = QStringLiteral("Ola");
        h.betbet = 14;
        h.ordredato = QDate(2024, 3, 1);
        // With fakturer set, the save also invoices the order dated 4 March, so LagreOrdre hands
        // back an invoice number. Invoices and credit notes share one run of numbers, as the 1 to
        // 6 in the later tests show.
        Fakturering f;
        f.fakturer = true;
        f.fakturadato = QDate(2024, 3, 4);
        return LagreOrdre(data(), Ordredokument(h, { linje() }), f).fakturanr;
    }

    // Gives a path inside this test's temporary folder, for a scripted save answer or for reading
    // the written file back.
    QString fil(const char* navn) const { return m_ut->filePath(QString::fromLatin1(navn)); }

private slots:
    // The company's name, organisation number and account number go into the client settings held
    // in memory. The customer's organisation number and VAT registration are written to the
    // database.
    void init()
    {
        m_t = std::make_unique<Ordretestdata>();
        m_ut = std::make_unique<QTemporaryDir>();
        RKlientdata& k = data().tilstand().Rklientdata;
        k.navn = QStringLiteral("Bakeriet AS");
        k.orgnr = QStringLiteral("987654325");
        k.kontonummer = QStringLiteral("1503.12.34567");
        // Each test relies on this being invoice 1 on order 1, so LagreSomEhf(…, 1) and
        // LesOrdre(…, 1) both reach it.
        QCOMPARE(lagFaktura(), 1); // invoice 1, order 1
        // Both database writes are made inside one transaction and only take effect through the
        // commit below.
        Transaksjon t(data().db());
        SkrivKundeOrgnr(data(), 10001, QStringLiteral("974760673"));
        SkrivMvaRegistrert(data(), true);
        t.commit();
    }
    void cleanup()
    {
        m_t.reset();
        m_ut.reset();
    }

    void manglerGirMeldingOgIngenFil_data()
    {
        // hva picks what to blank: 0 the company's organisation number, 1 the customer's, 2 the
        // account number, 3 all three. With all three the expected lines list the company's items
        // before the customer's.
        QTest::addColumn<int>("hva");
        QTest::addColumn<QString>("linjer");
        QTest::newRow("firmaets orgnr") << 0 << "Firmaet mangler organisasjonsnummer.";
        QTest::newRow("kundens orgnr") << 1 << "Kunden mangler organisasjonsnummer.";
        QTest::newRow("kontonummer") << 2 << "Firmaet mangler kontonummer.";
        QTest::newRow("alle tre") << 3
                                  << "Firmaet mangler organisasjonsnummer.\nFirmaet mangler kontonummer.\n"
                                     "Kunden mangler organisasjonsnummer.";
    }
    void manglerGirMeldingOgIngenFil()
    {
        QFETCH(int, hva);
        QFETCH(QString, linjer);
        RKlientdata& k = data().tilstand().Rklientdata;
        if (hva == 0 || hva == 3)
            k.orgnr.clear();
        if (hva == 2 || hva == 3)
            k.kontonummer.clear();
        if (hva == 1 || hva == 3) {
            Transaksjon t(data().db());
            // Writing an empty string in place of 974760673 removes the customer's organisation
            // number.
            SkrivKundeOrgnr(data(), 10001, QString());
            t.commit();
        }
        Meldinger::SkriptetSvar svar;
        // One Ok answers the single warning the refusal shows.
        svar.svar(Svar::Ok);
        Fildialog::SkriptetFil filer; // no answer: a save dialog would fail the test
        // The argument is the order number, here also invoice 1. A false result means nothing was
        // saved.
        QVERIFY(!LagreSomEhf(nullptr, data(), 1));
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Lagre som EHF"));
        QCOMPARE(m.ikon, Ikon::Advarsel);
        // The warning is a fixed heading naming the invoice, a blank line, then one line per
        // missing item.
        QCOMPARE(m.tekst, QStringLiteral("Faktura nr. 1 kan ikke lagres som EHF før dette er rettet:\n\n") + linjer);
        QVERIFY(filer.lagringer().isEmpty());
        QCOMPARE(QDir(m_ut->path()).entryList(QDir::Files), QStringList());
    }

    void lagrerFakturaen()
    {
        Meldinger::SkriptetSvar svar;
        Fildialog::SkriptetFil filer;
        // The answer is given without an extension. The file is then read back as faktura.xml, so
        // the xml extension recorded for the dialog ends up on the name.
        filer.svar(fil("faktura"));
        QVERIFY(LagreSomEhf(nullptr, data(), 1));
        QCOMPARE(filer.lagringer().size(), 1);
        const Fildialog::Lagring& l = filer.lagringer().first();
        QCOMPARE(l.tittel, QStringLiteral("Lagre som EHF"));
        QCOMPARE(l.filter, QStringLiteral("EHF-faktura (*.xml)"));
        // The suggested name is Faktura-<invoice number>.xml, so Faktura-1.xml here.
        QCOMPARE(l.forslag, QStringLiteral("Faktura-1.xml"));
        QCOMPARE(l.endelse, QStringLiteral("xml"));
        QFile f(fil("faktura.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QVERIFY(xml.contains("<Invoice "));
        QVERIFY(xml.contains("<cbc:PayableAmount currencyID=\"NOK\">103.50</cbc:PayableAmount>"));
        // A successful save shows no message at all.
        QVERIFY(svar.meldinger().isEmpty());
    }

    void kreditnotaLagetNaSporIkke()
    {
        const std::optional<Ordredokument> faktura = LesOrdre(data(), 1);
        // Crediting invoice 1 on 5 March gives credit note 2, with its link to invoice 1 kept.
        // That link is why no question is asked below.
        QCOMPARE(LagKreditnota(data(), *faktura, QDate(2024, 3, 5)).status, KreditStatus::Laget);
        Meldinger::SkriptetSvar svar;
        Fildialog::SkriptetFil filer;
        filer.svar(fil("k.xml"));
        QVERIFY(LagreSomEhf(nullptr, data(), 2));
        QCOMPARE(filer.lagringer().first().forslag, QStringLiteral("Kreditnota-2.xml"));
        // The number of text prompts is zero: the kept link supplies the credited invoice.
        QVERIFY(svar.inndata().isEmpty());
        QFile f(fil("k.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QVERIFY(xml.contains("<CreditNote "));
        // The reference is matched with its exact indentation and line break, so any change to the
        // XML layout fails this check.
        QVERIFY(xml.contains("<cac:InvoiceDocumentReference>\n      <cbc:ID>1</cbc:ID>"));
    }

    // A credit note from before the link was kept: the user names the invoice. Only an invoice of
    // the same customer that this credit note can have credited is taken (marked credited, and
    // not by another credit note whose link is kept); anything else is refused with why, and
    // the question comes again until an answer holds or the user cancels, which writes nothing.
    void eldreKreditnotaSporOmFakturaen_data()
    {
        QTest::addColumn<QVariantList>("svar"); // an invalid entry cancels
        // Each refusal text the user should see, in order. The test adds the common closing line
        // to each.
        QTest::addColumn<QStringList>("avvist");
        QTest::addColumn<bool>("lagret");
        // Spaces around the number are trimmed before it is checked, so " 1 " is taken as 1.
        QTest::newRow("riktig") << QVariantList { QStringLiteral(" 1 ") } << QStringList {} << true;
        QTest::newRow("avbrutt") << QVariantList { QVariant() } << QStringList {} << false;
        // An unknown number is refused, and the question returns until the right one is typed.
        QTest::newRow("ukjent, så riktig") << QVariantList { QStringLiteral("99"), QStringLiteral("1") }
                                           << QStringList { QStringLiteral("Finner ingen faktura med nummer 99.") } << true;
        QTest::newRow("ikke et tall") << QVariantList { QStringLiteral("første"), QVariant() }
                                      << QStringList { QStringLiteral("«første» er ikke et nummer på en faktura.") } << false;
        QTest::newRow("seg selv") << QVariantList { QStringLiteral("2"), QVariant() }
                                  << QStringList { QStringLiteral("Nr. 2 er nummeret på denne kreditnotaen selv.") } << false;
        QTest::newRow("annen kundes faktura")
            << QVariantList { QStringLiteral("3"), QVariant() }
            << QStringList { QStringLiteral("Faktura nr. 3 er skrevet til kunde nr. 10002 (Berg Bakeri), ikke til kunde "
                                            "nr. 10001 (Aune Bakeri).") }
            << false;
        QTest::newRow("faktura som ikke er kreditert")
            << QVariantList { QStringLiteral("4"), QVariant() }
            << QStringList { QStringLiteral("Faktura nr. 4 er ikke merket som kreditert, så det er ikke den denne "
                                            "kreditnotaen krediterer.") }
            << false;
        QTest::newRow("kreditert av en annen kreditnota")
            << QVariantList { QStringLiteral("5"), QVariant() }
            << QStringList { QStringLiteral("Faktura nr. 5 er allerede kreditert, med nr. 6.") } << false;
        QTest::newRow("en kreditnota")
            << QVariantList { QStringLiteral("6"), QVariant() }
            << QStringList { QStringLiteral("Nr. 6 er en kreditnota, ikke en faktura.") } << false;
        // Three different refusals in a row are followed by an accepted answer. The answers queued
        // and the warnings shown must pair up one to one.
        QTest::newRow("tre feil, så riktig")
            << QVariantList { QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("1") }
            << QStringList { QStringLiteral("Faktura nr. 3 er skrevet til kunde nr. 10002 (Berg Bakeri), ikke til kunde "
                                            "nr. 10001 (Aune Bakeri)."),
                             QStringLiteral("Faktura nr. 5 er allerede kreditert, med nr. 6."),
                             QStringLiteral("Faktura nr. 4 er ikke merket som kreditert, så det er ikke den denne "
                                            "kreditnotaen krediterer.") }
            << true;
    }
    void eldreKreditnotaSporOmFakturaen()
    {
        QFETCH(QVariantList, svar);
        QFETCH(QStringList, avvist);
        QFETCH(bool, lagret);
        // Credit note 2 of invoice 1, its link lost; invoice 3 of another customer; invoice 4 not
        // credited; invoice 5 credited by credit note 6, whose link is kept.
        const std::optional<Ordredokument> faktura = LesOrdre(data(), 1);
        QCOMPARE(LagKreditnota(data(), *faktura, QDate(2024, 3, 5)).status, KreditStatus::Laget);
        QCOMPARE(lagFaktura(10002, QStringLiteral("Berg Bakeri")), 3);
        QCOMPARE(lagFaktura(10001, QStringLiteral("Aune Bakeri")), 4);
        QCOMPARE(lagFaktura(10001, QStringLiteral("Aune Bakeri")), 5);
        // Credit note 6 credits invoice 5 on 6 March and keeps its link, so invoice 5 counts as
        // credited by another credit note.
        const KreditResultat seks = LagKreditnota(data(), *LesOrdre(data(), 5), QDate(2024, 3, 6));
        QCOMPARE(seks.fakturanr, 6);
        // Removing the kreditering row for number 2 leaves credit note 2 without its link, as an
        // older credit note would be.
        Sporring slett(data().db());
        slett.setSql(QStringLiteral("delete from kreditering where Fakturanr = 2"));
        slett.exec();

        Meldinger::SkriptetSvar s;
        // Queues one text answer per entry. An invalid QVariant becomes nullopt, which acts as
        // Avbryt at that prompt.
        for (const QVariant& v : svar)
            s.tekst(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt);
        // Queues one Ok per expected refusal, so each warning is closed and the prompt comes back.
        for (qsizetype i = 0; i < avvist.size(); ++i)
            s.svar(Svar::Ok);
        Fildialog::SkriptetFil filer;
        // A file name is queued only when a save should happen. An unexpected save dialog would
        // then find no answer.
        if (lagret)
            filer.svar(fil("k.xml"));
        QCOMPARE(LagreSomEhf(nullptr, data(), 2), lagret);
        // Every queued answer was used: no fewer prompts or warnings than scripted.
        QCOMPARE(s.ubrukteSvar(), 0);
        // The prompt count equals the answer count, one question per typed or cancelled answer.
        QCOMPARE(s.inndata().size(), svar.size());
        for (qsizetype i = 0; i < s.inndata().size(); ++i) {
            const Meldinger::Inndata& sporsmal = s.inndata()[i];
            QVERIFY(sporsmal.ledetekst.startsWith(QStringLiteral("Kreditnota nr. 2 ble laget før")));
            // Asked again with what was typed, to be corrected.
            QCOMPARE(sporsmal.standard, i == 0 ? QString() : svar[i - 1].toString().trimmed());
        }
        QStringList meldinger;
        for (const Meldinger::Melding& m : s.meldinger()) {
            QCOMPARE(m.tittel, QStringLiteral("Lagre som EHF"));
            QCOMPARE(m.ikon, Ikon::Advarsel);
            meldinger << m.tekst;
        }
        QStringList forventet;
        // Every refusal ends with the same closing line, after a blank line.
        for (const QString& a : avvist)
            forventet << a + QStringLiteral("\n\nSkriv inn et annet nummer, eller velg Avbryt.");
        QCOMPARE(meldinger, forventet);
        QCOMPARE(QFile::exists(fil("k.xml")), lagret);
        if (lagret) {
            QFile f(fil("k.xml"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray xml = f.readAll();
            // The reference carries invoice 1's invoice date, 4 March from lagFaktura, not the
            // credit note's date.
            QVERIFY(xml.contains("<cac:InvoiceDocumentReference>\n      <cbc:ID>1</cbc:ID>\n"
                                 "      <cbc:IssueDate>2024-03-04</cbc:IssueDate>"));
        }
        // Nothing of the answer is stored: the next save asks again.
        QCOMPARE(LesKreditertFaktura(data(), 2, 2), std::nullopt);
    }

    // Crediting a credit note gives an invoice again, as on paper: "Faktura-3.xml", an Invoice
    // whose reference names credit note 2 with its date (found whatever its sign). An older one
    // asks for the credit note it credits, and refuses an invoice.
    void krediteringAvKreditnotaLagresSomFaktura_data()
    {
        QTest::addColumn<bool>("eldre");
        // With the link kept no question is asked. Without it the user must name the credit note
        // being credited.
        QTest::newRow("med lenke") << false;
        QTest::newRow("eldre, uten lenke") << true;
    }
    void krediteringAvKreditnotaLagresSomFaktura()
    {
        QFETCH(bool, eldre);
        // Credit note 2 of invoice 1 is dated 5 March.
        const KreditResultat kreditnota = LagKreditnota(data(), *LesOrdre(data(), 1), QDate(2024, 3, 5));
        QCOMPARE(kreditnota.fakturanr, 2);
        // Crediting credit note 2, read through its order number, gives number 3 on 8 March. The
        // next save expects that number to be an invoice.
        const KreditResultat tilbake = LagKreditnota(data(), *LesOrdre(data(), kreditnota.ordrenr), QDate(2024, 3, 8));
        QCOMPARE(tilbake.fakturanr, 3);
        Meldinger::SkriptetSvar s;
        // The older case removes the link for number 3 and scripts three steps: "1" is refused as
        // an invoice, Ok closes that warning, and "2" is accepted.
        if (eldre) {
            Sporring slett(data().db());
            slett.setSql(QStringLiteral("delete from kreditering where Fakturanr = 3"));
            slett.exec();
            s.tekst(QStringLiteral("1"));
            s.svar(Svar::Ok);
            s.tekst(QStringLiteral("2"));
        }
        Fildialog::SkriptetFil filer;
        filer.svar(fil("f.xml"));
        QVERIFY(LagreSomEhf(nullptr, data(), tilbake.ordrenr));
        QCOMPARE(s.ubrukteSvar(), 0);
        // The suggestion follows what the document is: Faktura-3.xml, not Kreditnota-3.xml.
        QCOMPARE(filer.lagringer().first().forslag, QStringLiteral("Faktura-3.xml"));
        if (eldre) {
            QCOMPARE(s.inndata().size(), 2);
            // The prompt for this case asks for a credit note, unlike the one for a credit note,
            // which asks for an invoice.
            QVERIFY(s.inndata().first().ledetekst.startsWith(QStringLiteral("Faktura nr. 3 krediterer en kreditnota")));
            QCOMPARE(s.meldinger().first().tekst,
                     QStringLiteral("Nr. 1 er en faktura, ikke en kreditnota.\n\nSkriv inn et annet nummer, eller velg Avbryt."));
        } else {
            QVERIFY(s.inndata().isEmpty());
        }
        QFile f(fil("f.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QVERIFY(xml.contains("<Invoice "));
        QVERIFY(!xml.contains("CreditNote"));
        // The reference names credit note 2 with its own date, 5 March.
        QVERIFY(xml.contains("<cac:InvoiceDocumentReference>\n      <cbc:ID>2</cbc:ID>\n"
                             "      <cbc:IssueDate>2024-03-05</cbc:IssueDate>"));
        // The payable amount is 103.50, the same as on invoice 1.
        QVERIFY(xml.contains("<cbc:PayableAmount currencyID=\"NOK\">103.50</cbc:PayableAmount>"));
    }
};

QTEST_MAIN(TestEhflagring)
#include "tst_ehflagring.moc"
