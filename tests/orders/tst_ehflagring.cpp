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
    std::unique_ptr<QTemporaryDir> m_ut;

    TData& data() { return m_t->data(); }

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

    // Invoice 1 (order 1), stored as the editor stores it.
    void lagFaktura()
    {
        Ordrehode h;
        h.kundenr = 10001;
        h.kundenavn = QStringLiteral("Aune Bakeri");
        h.kundeadresse = QStringLiteral("Gata 1");
        h.kundepoststed = QStringLiteral("7010 Trondheim");
        h.deresref = QStringLiteral("Ola");
        h.betbet = 14;
        h.ordredato = QDate(2024, 3, 1);
        Fakturering f;
        f.fakturer = true;
        f.fakturadato = QDate(2024, 3, 4);
        LagreOrdre(data(), Ordredokument(h, { linje() }), f);
    }

    QString fil(const char* navn) const { return m_ut->filePath(QString::fromLatin1(navn)); }

private slots:
    void init()
    {
        m_t = std::make_unique<Ordretestdata>();
        m_ut = std::make_unique<QTemporaryDir>();
        RKlientdata& k = data().tilstand().Rklientdata;
        k.navn = QStringLiteral("Bakeriet AS");
        k.orgnr = QStringLiteral("987654325");
        k.kontonummer = QStringLiteral("1503.12.34567");
        lagFaktura();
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
            SkrivKundeOrgnr(data(), 10001, QString());
            t.commit();
        }
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Ok);
        Fildialog::SkriptetFil filer; // no answer: a save dialog would fail the test
        QVERIFY(!LagreSomEhf(nullptr, data(), 1));
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Lagre som EHF"));
        QCOMPARE(m.ikon, Ikon::Advarsel);
        QCOMPARE(m.tekst, QStringLiteral("Faktura nr. 1 kan ikke lagres som EHF før dette er rettet:\n\n") + linjer);
        QVERIFY(filer.lagringer().isEmpty());
        QCOMPARE(QDir(m_ut->path()).entryList(QDir::Files), QStringList());
    }

    void lagrerFakturaen()
    {
        Meldinger::SkriptetSvar svar;
        Fildialog::SkriptetFil filer;
        filer.svar(fil("faktura"));
        QVERIFY(LagreSomEhf(nullptr, data(), 1));
        QCOMPARE(filer.lagringer().size(), 1);
        const Fildialog::Lagring& l = filer.lagringer().first();
        QCOMPARE(l.tittel, QStringLiteral("Lagre som EHF"));
        QCOMPARE(l.filter, QStringLiteral("EHF-faktura (*.xml)"));
        QCOMPARE(l.forslag, QStringLiteral("Faktura-1.xml"));
        QCOMPARE(l.endelse, QStringLiteral("xml"));
        QFile f(fil("faktura.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QVERIFY(xml.contains("<Invoice "));
        QVERIFY(xml.contains("<cbc:PayableAmount currencyID=\"NOK\">103.50</cbc:PayableAmount>"));
        QVERIFY(svar.meldinger().isEmpty());
    }

    void kreditnotaLagetNaSporIkke()
    {
        const std::optional<Ordredokument> faktura = LesOrdre(data(), 1);
        QCOMPARE(LagKreditnota(data(), *faktura, QDate(2024, 3, 5)).status, KreditStatus::Laget);
        Meldinger::SkriptetSvar svar;
        Fildialog::SkriptetFil filer;
        filer.svar(fil("k.xml"));
        QVERIFY(LagreSomEhf(nullptr, data(), 2));
        QCOMPARE(filer.lagringer().first().forslag, QStringLiteral("Kreditnota-2.xml"));
        QVERIFY(svar.inndata().isEmpty());
        QFile f(fil("k.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        QVERIFY(xml.contains("<CreditNote "));
        QVERIFY(xml.contains("<cac:InvoiceDocumentReference>\n      <cbc:ID>1</cbc:ID>"));
    }

    // A credit note from before the link was kept: the user names the invoice, or nothing is
    // written.
    void eldreKreditnotaSporOmFakturaen_data()
    {
        QTest::addColumn<QVariant>("svar");
        QTest::addColumn<bool>("lagret");
        QTest::addColumn<QString>("melding");
        QTest::newRow("riktig") << QVariant(QStringLiteral(" 1 ")) << true << "";
        QTest::newRow("ukjent") << QVariant(QStringLiteral("99")) << false
                                << "Finner ingen faktura med nummer «99». Ingenting er lagret.";
        QTest::newRow("seg selv") << QVariant(QStringLiteral("2")) << false
                                  << "Finner ingen faktura med nummer «2». Ingenting er lagret.";
        QTest::newRow("avbrutt") << QVariant() << false << "";
    }
    void eldreKreditnotaSporOmFakturaen()
    {
        QFETCH(QVariant, svar);
        QFETCH(bool, lagret);
        QFETCH(QString, melding);
        const std::optional<Ordredokument> faktura = LesOrdre(data(), 1);
        QCOMPARE(LagKreditnota(data(), *faktura, QDate(2024, 3, 5)).status, KreditStatus::Laget);
        Sporring slett(data().db());
        slett.setSql(QStringLiteral("delete from kreditering"));
        slett.exec();
        Meldinger::SkriptetSvar s;
        s.tekst(svar.isValid() ? std::optional<QString>(svar.toString()) : std::nullopt);
        if (!melding.isEmpty())
            s.svar(Svar::Ok);
        Fildialog::SkriptetFil filer;
        if (lagret)
            filer.svar(fil("k.xml"));
        QCOMPARE(LagreSomEhf(nullptr, data(), 2), lagret);
        QCOMPARE(s.inndata().size(), 1);
        QVERIFY(s.inndata().first().ledetekst.startsWith(QStringLiteral("Kreditnota nr. 2 ble laget før")));
        QCOMPARE(s.meldinger().size(), melding.isEmpty() ? 0 : 1);
        if (!melding.isEmpty())
            QCOMPARE(s.meldinger().first().tekst, melding);
        QCOMPARE(QFile::exists(fil("k.xml")), lagret);
        if (lagret) {
            QFile f(fil("k.xml"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().contains("<cbc:IssueDate>2024-03-04</cbc:IssueDate>"));
        }
    }
};

QTEST_MAIN(TestEhflagring)
#include "tst_ehflagring.moc"
