#include "core/belop.h"
#include "core/beloptekst.h"
#include "orders/ordretestdata.h"
#include "core/tdata.h"
#include "orders/kreditnota.h"
#include "platform/dbfeil.h"
#include "platform/meldinger.h"

#include <QtTest>

using Meldinger::Ikon;
using Meldinger::Knapper;
using Meldinger::Svar;

namespace {
const QDate Idag(2024, 3, 5);

// "19.99" as an exact amount
Belop kr(const char* tekst)
{
    return TekstTilBelop(QString::fromLatin1(tekst).replace(QLatin1Char('.'), QLatin1Char(',')));
}
} // namespace

// Credit notes: numbering, the row and lines written, the mark on the invoice, refusals, and that
// an interrupted credit leaves nothing behind.
class TestKreditnota : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

    TData& data() { return m_t->data(); }

    void dokument(int ordrenr, const QVariant& fakturanr, const QString& navn = QStringLiteral("Kunde"))
    {
        Tabell& o = data().Ordre;
        o.append();
        o.setValue(QStringLiteral("Ordrenr"), ordrenr);
        o.setValue(QStringLiteral("Fakturanr"), fakturanr);
        o.setValue(QStringLiteral("Kundenavn"), navn);
        o.setValue(QStringLiteral("Netto"), kr("1000").titusendeler());
        o.post();
    }

    void linje(int ordrenr, const QString& tekst, Belop antall, Belop pris, Belop rabatt, Belop mva)
    {
        Tabell& l = data().Ordrelinjer;
        l.append();
        l.setValue(QStringLiteral("Ordrenr"), ordrenr);
        l.setValue(QStringLiteral("Vareid"), tekst.isEmpty() ? 0 : 7);
        l.setValue(QStringLiteral("Varenr"), tekst.isEmpty() ? QString() : QStringLiteral("V7"));
        l.setValue(QStringLiteral("Beskrivelse"), tekst);
        l.setValue(QStringLiteral("enhet"), QStringLiteral("stk"));
        l.setValue(QStringLiteral("Antall"), antall.titusendeler());
        l.setValue(QStringLiteral("Kostpris"), kr("12.5").titusendeler());
        l.setValue(QStringLiteral("Pris"), pris.titusendeler());
        l.setValue(QStringLiteral("Rabatt"), rabatt.titusendeler());
        l.setValue(QStringLiteral("Mva"), mva.titusendeler());
        l.post();
    }

    QList<int> liste(const QString& vilkar)
    {
        Sporring& q = data().Query1;
        q.setSql(QStringLiteral("select ordrenr from ordre where (fakturanr>0) %1 order by fakturanr").arg(vilkar));
        QList<int> nr;
        for (q.open(); !q.eof(); q.next())
            nr << static_cast<int>(q.asInt(QStringLiteral("ordrenr")));
        q.close();
        return nr;
    }

    static Kreditgrunnlag grunnlag()
    {
        Kreditgrunnlag g;
        g.selgerid = 3;
        g.levdato = QDate(2024, 2, 20);
        g.pakkenr = QStringLiteral("PK-9");
        g.kundenr = 10042;
        g.kundenavn = QStringLiteral("Ærlig Åse");
        g.kundeadresse = QStringLiteral("Storgata 1");
        g.kundeadresse2 = QStringLiteral("Bakgården");
        g.kundepoststed = QStringLiteral("0150 Oslo");
        g.deresRef = QStringLiteral("Per");
        g.netto = kr("1000");
        g.mvagrunnlag = kr("600");
        g.mva = kr("150");
        g.totalt = kr("1150");
        g.betalt = false;
        g.betbet = 14;
        g.idag = Idag;
        return g;
    }

    int antallRader() { return static_cast<int>(m_t->tell(QStringLiteral("select count(*) from ordre"))); }
    int antallLinjer() { return static_cast<int>(m_t->tell(QStringLiteral("select count(*) from ordrelinjer"))); }

private slots:
    void init()
    {
        m_t = std::make_unique<Ordretestdata>();
        // Invoice 12 on order 30; the highest invoice is 15, the highest order 41 (an order).
        dokument(30, 12);
        dokument(35, 15);
        dokument(41, QVariant());
        linje(30, QStringLiteral("Skruer"), kr("3"), kr("19.99"), kr("0.1"), kr("25"));
        linje(30, QString(), Belop(0), Belop(0), Belop(0), Belop(0));
        linje(41, QStringLiteral("Annen ordre"), kr("1"), kr("5"), Belop(0), kr("25"));
        linje(30, QStringLiteral("Bolter"), kr("2.5"), kr("100"), Belop(0), Belop(0));
    }
    void cleanup()
    {
        m_t.reset();
    }

    void nummereringOgMerke()
    {
        const KreditResultat r = LagKreditnota(data(), 30, grunnlag());
        QCOMPARE(r.status, KreditStatus::Laget);
        QCOMPARE(r.ordrenr, 42);
        QCOMPARE(r.fakturanr, 16);

        Tabell& o = data().Ordre;
        QVERIFY(o.locate(30));
        QCOMPARE(o.value(QStringLiteral("kreditert")).toLongLong(), 1);
        QVERIFY(o.isNull(QStringLiteral("kreditnota")));
        QCOMPARE(o.asInt(QStringLiteral("Fakturanr")), 12);
        QCOMPARE(o.asInt(QStringLiteral("Netto")), kr("1000").titusendeler());
    }

    void kreditnotaensRad()
    {
        LagKreditnota(data(), 30, grunnlag());
        Tabell& o = data().Ordre;
        QVERIFY(o.locate(42));
        QCOMPARE(o.asDate(QStringLiteral("ordredato")), Idag);
        QCOMPARE(o.asInt(QStringLiteral("Selger")), 3);
        QCOMPARE(o.asDate(QStringLiteral("Levdato")), QDate(2024, 2, 20));
        QCOMPARE(o.asString(QStringLiteral("Pakkenr")), QStringLiteral("PK-9"));
        QCOMPARE(o.asInt(QStringLiteral("kundenr")), 10042);
        QCOMPARE(o.asString(QStringLiteral("Kundenavn")), QStringLiteral("Ærlig Åse"));
        QCOMPARE(o.asString(QStringLiteral("KundeAdresse")), QStringLiteral("Storgata 1"));
        QCOMPARE(o.asString(QStringLiteral("Kundeadresse2")), QStringLiteral("Bakgården"));
        QCOMPARE(o.asString(QStringLiteral("Kundepoststed")), QStringLiteral("0150 Oslo"));
        QCOMPARE(o.asString(QStringLiteral("DeresRef")), QStringLiteral("Per"));
        QCOMPARE(o.asInt(QStringLiteral("mvafri")), kr("-400").titusendeler());
        QCOMPARE(o.asInt(QStringLiteral("Netto")), kr("-1000").titusendeler());
        QCOMPARE(o.asInt(QStringLiteral("Mva")), kr("-150").titusendeler());
        QCOMPARE(o.asInt(QStringLiteral("Brutto")), kr("-1150").titusendeler());
        QCOMPARE(o.asInt(QStringLiteral("fakturanr")), 16);
        QCOMPARE(o.asDate(QStringLiteral("fakturadato")), Idag);
        QCOMPARE(o.value(QStringLiteral("betalt")).toLongLong(), 0);
        QCOMPARE(o.asInt(QStringLiteral("betbet")), 14);
        QCOMPARE(o.asDate(QStringLiteral("forfall")), Idag);
        QCOMPARE(o.value(QStringLiteral("kreditnota")).toLongLong(), 1);
        QVERIFY(o.isNull(QStringLiteral("kreditert")));
    }

    void linjerMedNegertAntall()
    {
        LagKreditnota(data(), 30, grunnlag());
        Sporring& q = data().Query1;
        q.setSql(QStringLiteral("select * from ordrelinjer where ordrenr=42 order by linjenr"));
        struct Forventet { const char* tekst; Belop antall; Belop pris; Belop rabatt; Belop mva; qint64 vareid; };
        const QList<Forventet> forventet = {
            { "Skruer", kr("-3"), kr("19.99"), kr("0.1"), kr("25"), 7 },
            { "", Belop(0), Belop(0), Belop(0), Belop(0), 0 },
            { "Bolter", kr("-2.5"), kr("100"), Belop(0), Belop(0), 7 },
        };
        int i = 0;
        for (q.open(); !q.eof(); q.next(), ++i) {
            QVERIFY(i < forventet.size());
            const Forventet& f = forventet[i];
            QCOMPARE(q.asString(QStringLiteral("Beskrivelse")), QString::fromUtf8(f.tekst));
            QCOMPARE(q.asInt(QStringLiteral("Antall")), f.antall.titusendeler());
            QCOMPARE(q.asInt(QStringLiteral("Pris")), f.pris.titusendeler());
            QCOMPARE(q.asInt(QStringLiteral("Rabatt")), f.rabatt.titusendeler());
            QCOMPARE(q.asInt(QStringLiteral("Mva")), f.mva.titusendeler());
            QCOMPARE(q.asInt(QStringLiteral("Vareid")), f.vareid);
            QCOMPARE(q.asInt(QStringLiteral("Kostpris")), kr("12.5").titusendeler());
            QCOMPARE(q.asString(QStringLiteral("enhet")), QStringLiteral("stk"));
            if (i == 0) {
                // The line's net amount: quantity × price × (1 − discount), rounded once.
                const qint64 a = q.asInt(QStringLiteral("Antall"));
                const qint64 p = q.asInt(QStringLiteral("Pris"));
                const qint64 r = q.asInt(QStringLiteral("Rabatt"));
                const Belop netto = Belop::fraBrok(Belop::ganger(Belop::ganger(a, p), 10000 - __int128(r)), 100'000'000);
                QCOMPARE(netto, kr("-53.973"));
            }
        }
        q.close();
        QCOMPARE(i, forventet.size());
        // The invoice's own lines and the other order's line are untouched.
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordrelinjer where ordrenr=30")), 3);
        QCOMPARE(m_t->tell(QStringLiteral("select antall from ordrelinjer where ordrenr=30 and beskrivelse='Skruer'")), kr("3").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordrelinjer where ordrenr=41")), 1);
    }

    void andreForsokAvvisesOgsaEtterOmstart()
    {
        QCOMPARE(LagKreditnota(data(), 30, grunnlag()).status, KreditStatus::Laget);
        QCOMPARE(LagKreditnota(data(), 30, grunnlag()).status, KreditStatus::AlleredeKreditert);

        m_t->startPaNytt();
        const int rader = antallRader();
        const int linjer = antallLinjer();
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Ok);
        int nytt = -1;
        QVERIFY(!KrediterFaktura(nullptr, data(), 30, grunnlag(), &nytt));
        QCOMPARE(nytt, -1);
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().front();
        QCOMPARE(m.tekst, QStringLiteral("Kan ikke kreditere denne fakturaen. Det er opprettet en kreditnota på denne fakturaen fra før."));
        QCOMPARE(m.ikon, Ikon::Ingen);
        QCOMPARE(m.knapper, Knapper::Ok);
        QCOMPARE(antallRader(), rader);
        QCOMPARE(antallLinjer(), linjer);
    }

    void kommandoenSporForst()
    {
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Ja);
        int nytt = 0;
        QVERIFY(KrediterFaktura(nullptr, data(), 30, grunnlag(), &nytt));
        QCOMPARE(nytt, 42);
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding& m = svar.meldinger().front();
        QCOMPARE(m.tittel, QStringLiteral("Kreditere faktura"));
        QCOMPARE(m.tekst, QStringLiteral("Er du sikker på at du vil kreditere hele denne fakturaen?"));
        QCOMPARE(m.ikon, Ikon::Sporsmal);
        QCOMPARE(m.knapper, Knapper::JaNei);
        QCOMPARE(m.standard, Svar::Nei);
    }

    void neiSkriverIngenting()
    {
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Nei);
        QVERIFY(!KrediterFaktura(nullptr, data(), 30, grunnlag(), nullptr));
        QCOMPARE(antallRader(), 3);
        QCOMPARE(antallLinjer(), 4);
        QVERIFY(!ErKreditert(data(), 30));
    }

    void filtreneIFakturalisten_data()
    {
        QTest::addColumn<QString>("vilkar");
        QTest::addColumn<QList<int>>("forventet");
        QTest::newRow("Ubetalte") << QStringLiteral("and (betalt IS NOT 1) and (kreditert IS NOT 1) and (kreditnota IS NOT 1)") << QList<int> { 35 };
        QTest::newRow("Betalte") << QStringLiteral("and (betalt IS 1) and (kreditert IS NOT 1) and (kreditnota IS NOT 1)") << QList<int> {};
        QTest::newRow("Krediterte") << QStringLiteral("and (kreditert IS 1)") << QList<int> { 30 };
        QTest::newRow("Kreditnota") << QStringLiteral("and (kreditnota IS 1)") << QList<int> { 42 };
        QTest::newRow("Alle") << QString() << QList<int> { 30, 35, 42 };
    }
    void filtreneIFakturalisten()
    {
        QFETCH(QString, vilkar);
        QFETCH(QList<int>, forventet);
        Kreditgrunnlag g = grunnlag();
        g.betalt = true; // a paid mark shown in the editor still keeps the credit note out of "Betalte"
        QCOMPARE(LagKreditnota(data(), 30, g).status, KreditStatus::Laget);
        QCOMPARE(liste(vilkar), forventet);
        // The credit note is not an order either.
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordre where (fakturanr<1) or (fakturanr IS NULL)")), 1);
    }

    void kreditnotaKanKrediteres()
    {
        QCOMPARE(LagKreditnota(data(), 30, grunnlag()).status, KreditStatus::Laget);
        Kreditgrunnlag g = grunnlag();
        g.netto = kr("-1000");
        g.mvagrunnlag = kr("-600");
        g.mva = kr("-150");
        g.totalt = kr("-1150");
        const KreditResultat r = LagKreditnota(data(), 42, g);
        QCOMPARE(r.status, KreditStatus::Laget);
        QCOMPARE(r.ordrenr, 43);
        QCOMPARE(r.fakturanr, 17);
        QCOMPARE(m_t->tell(QStringLiteral("select netto from ordre where ordrenr=43")), kr("1000").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select mvafri from ordre where ordrenr=43")), kr("400").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select kreditnota from ordre where ordrenr=43")), 1);
        QCOMPARE(m_t->tell(QStringLiteral("select kreditert from ordre where ordrenr=42")), 1);
        QCOMPARE(m_t->tell(QStringLiteral("select antall from ordrelinjer where ordrenr=43 and beskrivelse='Skruer'")), kr("3").titusendeler());
    }

    void ordreOgUkjentDokumentKrediteresIkke()
    {
        QCOMPARE(LagKreditnota(data(), 41, grunnlag()).status, KreditStatus::IkkeFaktura);
        QCOMPARE(LagKreditnota(data(), 99, grunnlag()).status, KreditStatus::FinnesIkke);
        QCOMPARE(antallRader(), 3);
        QCOMPARE(antallLinjer(), 4);
        QVERIFY(!ErKreditert(data(), 41));
    }

    void avbruttKrediteringEtterlaterIngenSpor_data()
    {
        QTest::addColumn<int>("feilVedSkriving");
        // Writes in order: the mark, the credit note's row, then its three lines.
        for (int n = 1; n <= 5; ++n)
            QTest::addRow("skriving %d", n) << n;
    }
    void avbruttKrediteringEtterlaterIngenSpor()
    {
        QFETCH(int, feilVedSkriving);
        int skrivinger = 0;
        data().db().settSkriveKrok([&](const QString&) {
            if (++skrivinger == feilVedSkriving)
                throw DbFeil(QStringLiteral("Disken er full"));
        });
        Meldinger::SkriptetSvar svar;
        svar.svar(Svar::Ja);
        svar.svar(Svar::Ok);
        QVERIFY(!KrediterFaktura(nullptr, data(), 30, grunnlag(), nullptr));
        data().db().settSkriveKrok({});
        QCOMPARE(svar.meldinger().size(), 2);
        QCOMPARE(svar.meldinger().last().ikon, Ikon::Feil);
        QVERIFY(svar.meldinger().last().tekst.contains(QStringLiteral("Disken er full")));

        QCOMPARE(antallRader(), 3);
        QCOMPARE(antallLinjer(), 4);
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordre where kreditert IS 1 or kreditnota IS 1")), 0);

        // Nothing is half done: the next attempt goes through with the same numbers.
        const KreditResultat r = LagKreditnota(data(), 30, grunnlag());
        QCOMPARE(r.status, KreditStatus::Laget);
        QCOMPARE(r.ordrenr, 42);
        QCOMPARE(r.fakturanr, 16);
    }
};

QTEST_MAIN(TestKreditnota)
#include "tst_kreditnota.moc"
