/*
 * Builds three ordre rows and four lines in a fresh Ordretestdata before each test, then credits
 * invoice 30. It does so through LagKreditnota, which returns a status and the new numbers, or
 * through KrediterFaktura, which first asks through Meldinger and shows refusals and table errors
 * there. SkriptetSvar supplies the queued answers and records each message shown, so the tests can
 * check both the texts and that a refused or declined command asks nothing more. The credit note
 * takes the next order and invoice numbers, copies the header from the document passed in rather
 * than from the stored row, and negates each line's quantity. A write hook on the database throws
 * at a chosen write to show that a failed credit leaves the tables as they were.
 */
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "orders/kreditnota.h"
#include "orders/ordretestdata.h"
#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "platform/dbfeil.h"
#include "platform/meldinger.h"

#include <QtTest>

using Meldinger::Ikon;
using Meldinger::Knapper;
using Meldinger::Svar;

namespace {
// Fixed credit date; the credit note's ordredato, fakturadato and forfall are all expected to
// equal it.
const QDate Idag(2024, 3, 5);

// "19.99" as an exact amount
Belop kr(const char* tekst)
{
    // TekstTilBelop reads a comma as the decimal mark, so the dot in the literal is swapped first:
    // kr("2.5") parses "2,5".
    return TekstTilBelop(QString::fromLatin1(tekst).replace(QLatin1Char('.'), QLatin1Char(',')));
}
} // namespace

// Credit notes: numbering, the row and lines written, the mark on the invoice, refusals, and that
// an interrupted credit leaves nothing behind.
class TestKreditnota : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

    // The data set of the running test, replaced in init.
    TData& data() { return m_t->data(); }

    // Appends an ordre row straight into the table, with no lines and a stored Netto of 1 000. A
    // null fakturanr makes the row an order rather than an invoice, as for 41.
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

    // Appends a line straight into the table. An empty text gives a line with Vareid 0 and no
    // Varenr, otherwise product 7/V7. Every line gets Kostpris 12,5 and unit stk, which the credit
    // note's lines must keep.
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

    // Runs the invoice list's query with the filter appended after (fakturanr>0), which leaves out
    // orders whose fakturanr is null. It returns the order numbers sorted by invoice number,
    // reusing the shared Query1 and closing it afterwards.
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

    // The invoice as the editor holds it: its stored lines, with the header as shown there.
    Ordredokument faktura(int ordrenr = 30)
    {
        const std::optional<Ordredokument> lest = LesOrdre(data(), ordrenr);
        Q_ASSERT(lest);
        Ordredokument d = *lest;
        // The stored row holds only number, invoice number, the name "Kunde" and Netto, so every
        // header value set below shows in the credit note only if it is taken from the document
        // passed in.
        Ordrehode h = d.hode();
        h.selger = 3;
        h.levdato = QDate(2024, 2, 20);
        h.pakkenr = QStringLiteral("PK-9");
        h.kundenr = 10042;
        h.kundenavn = QStringLiteral("Ærlig Åse");
        h.kundeadresse = QStringLiteral("Storgata 1");
        h.kundeadresse2 = QStringLiteral("Bakgården");
        h.kundepoststed = QStringLiteral("0150 Oslo");
        h.deresref = QStringLiteral("Per");
        h.betalt = false;
        h.betbet = 14;
        d.settHode(h);
        return d;
    }

    // Counts over whole tables; right after init they are 3 rows and 4 lines.
    int antallRader() { return static_cast<int>(m_t->tell(QStringLiteral("select count(*) from ordre"))); }
    int antallLinjer() { return static_cast<int>(m_t->tell(QStringLiteral("select count(*) from ordrelinjer"))); }

private slots:
    void init()
    {
        // A new data set per test, so numbering starts from the rows added here.
        m_t = std::make_unique<Ordretestdata>();
        // Invoice 12 on order 30; the highest invoice is 15, the highest order 41 (an order).
        dokument(30, 12);
        dokument(35, 15);
        dokument(41, QVariant());
        linje(30, QStringLiteral("Skruer"), kr("3"), kr("19.99"), kr("0.1"), kr("25"));
        // A text-free line with all amounts zero among the invoice's lines; the credit note must
        // copy it too.
        linje(30, QString(), Belop(0), Belop(0), Belop(0), Belop(0));
        // A line of order 41 between the invoice's lines, so the copy must select by ordrenr and
        // keep linjenr order.
        linje(41, QStringLiteral("Annen ordre"), kr("1"), kr("5"), Belop(0), kr("25"));
        linje(30, QStringLiteral("Bolter"), kr("2.5"), kr("100"), Belop(0), Belop(0));
    }
    void cleanup()
    {
        // Drops the data set so no table state reaches the next test.
        m_t.reset();
    }

    void nummereringOgMerke()
    {
        const KreditResultat r = LagKreditnota(data(), faktura(), Idag);
        QCOMPARE(r.status, KreditStatus::Laget);
        // The next numbers after the highest existing ones: order 41 + 1 and invoice 15 + 1.
        QCOMPARE(r.ordrenr, 42);
        QCOMPARE(r.fakturanr, 16);

        Tabell& o = data().Ordre;
        QVERIFY(o.locate(30));
        // Only the credited mark is written on the invoice. Its number and its stored Netto of 1
        // 000 stay, though its lines add up to 303,97.
        QCOMPARE(o.value(QStringLiteral("kreditert")).toLongLong(), 1);
        QVERIFY(o.isNull(QStringLiteral("kreditnota")));
        QCOMPARE(o.asInt(QStringLiteral("Fakturanr")), 12);
        QCOMPARE(o.asInt(QStringLiteral("Netto")), kr("1000").titusendeler());
    }

    void kreditnotaensRad()
    {
        LagKreditnota(data(), faktura(), Idag);
        Tabell& o = data().Ordre;
        QVERIFY(o.locate(42));
        // Header fields come from faktura(), not from the stored row whose name is "Kunde".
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
        // The invoice's lines: 3 × 19,99 less 10 % at 25 % and 2,5 × 100 without VAT.
        QCOMPARE(o.asInt(QStringLiteral("mvafri")), kr("-250").titusendeler());
        // Skruer nets 3 × 19,99 × 0,9 = 53,973; with Bolter's 250 that is 303,973, stored negated
        // as −303,97.
        QCOMPARE(o.asInt(QStringLiteral("Netto")), kr("-303.97").titusendeler());
        // 25 % of 53,973 is 13,49325; only that line carries VAT.
        QCOMPARE(o.asInt(QStringLiteral("Mva")), kr("-13.49").titusendeler());
        // −303,973 − 13,49325 = −317,46625, which rounds to −317,47, a cent away from −317,46, the
        // sum of the rounded net and VAT.
        QCOMPARE(o.asInt(QStringLiteral("Brutto")), kr("-317.47").titusendeler());
        QCOMPARE(o.asInt(QStringLiteral("fakturanr")), 16);
        QCOMPARE(o.asDate(QStringLiteral("fakturadato")), Idag);
        QCOMPARE(o.value(QStringLiteral("betalt")).toLongLong(), 0);
        // The payment terms are copied, yet forfall below is the credit date itself, not 14 days
        // later.
        QCOMPARE(o.asInt(QStringLiteral("betbet")), 14);
        QCOMPARE(o.asDate(QStringLiteral("forfall")), Idag);
        // The new row is marked as a credit note and not as credited.
        QCOMPARE(o.value(QStringLiteral("kreditnota")).toLongLong(), 1);
        QVERIFY(o.isNull(QStringLiteral("kreditert")));
    }

    void linjerMedNegertAntall()
    {
        LagKreditnota(data(), faktura(), Idag);
        Sporring& q = data().Query1;
        q.setSql(QStringLiteral("select * from ordrelinjer where ordrenr=42 order by linjenr"));
        struct Forventet { const char* tekst; Belop antall; Belop pris; Belop rabatt; Belop mva; qint64 vareid; };
        const QList<Forventet> forventet = {
            { "Skruer", kr("-3"), kr("19.99"), kr("0.1"), kr("25"), 7 },
            { "", Belop(0), Belop(0), Belop(0), Belop(0), 0 },
            { "Bolter", kr("-2.5"), kr("100"), Belop(0), Belop(0), 7 },
        };
        int i = 0;
        // Rows are compared in linjenr order with the expected list. The bound check stops an
        // extra line from indexing past it, and the count after the loop catches a missing one.
        for (q.open(); !q.eof(); q.next(), ++i) {
            QVERIFY(i < forventet.size());
            const Forventet& f = forventet[i];
            QCOMPARE(q.asString(QStringLiteral("Beskrivelse")), QString::fromUtf8(f.tekst));
            // Quantity negated, while price, discount, VAT rate, product, cost price and unit are
            // copied unchanged.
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
                // Quantity, price and discount are stored scaled by 10 000 (3 as 30 000, 0,1 as 1
                // 000). So 10 000 − r stands for 1 − discount, and dividing by 10 000 twice leaves
                // −53,973 at the same scale.
                const Belop netto = Belop::fraBrok(Belop::ganger(Belop::ganger(a, p), 10000 - __int128(r)), 100'000'000);
                QCOMPARE(netto, kr("-53.973"));
            }
        }
        q.close();
        QCOMPARE(i, forventet.size());
        // The invoice's own lines and the other order's line are untouched.
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordrelinjer where ordrenr=30")), 3);
        // The invoice's own quantity is still the positive 3.
        QCOMPARE(m_t->tell(QStringLiteral("select antall from ordrelinjer where ordrenr=30 and beskrivelse='Skruer'")), kr("3").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordrelinjer where ordrenr=41")), 1);
    }

    void andreForsokAvvisesOgsaEtterOmstart()
    {
        // The first credit is made; the second of the same invoice is refused as already credited.
        QCOMPARE(LagKreditnota(data(), faktura(), Idag).status, KreditStatus::Laget);
        QCOMPARE(LagKreditnota(data(), faktura(), Idag).status, KreditStatus::AlleredeKreditert);

        // After startPaNytt the command must still refuse, and the counts taken next show it
        // writes nothing.
        m_t->startPaNytt();
        const int rader = antallRader();
        const int linjer = antallLinjer();
        Meldinger::SkriptetSvar svar;
        // Only Ok is queued. The refusal is the single message, so the confirm question is not
        // asked for an invoice already credited.
        svar.svar(Svar::Ok);
        int nytt = -1;
        QVERIFY(!KrediterFaktura(nullptr, data(), faktura(), Idag, &nytt));
        // The out parameter keeps its value when the command refuses.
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
        QVERIFY(KrediterFaktura(nullptr, data(), faktura(), Idag, &nytt));
        // The out parameter receives the credit note's order number.
        QCOMPARE(nytt, 42);
        // The question is the only message; a successful credit shows none.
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
        // Declining returns false, and a null out parameter is accepted.
        QVERIFY(!KrediterFaktura(nullptr, data(), faktura(), Idag, nullptr));
        // The counts left by init.
        QCOMPARE(antallRader(), 3);
        QCOMPARE(antallLinjer(), 4);
        QVERIFY(!ErKreditert(data(), 30));
    }

    void filtreneIFakturalisten_data()
    {
        QTest::addColumn<QString>("vilkar");
        QTest::addColumn<QList<int>>("forventet");
        // IS NOT 1 also matches NULL, so invoice 35, with no marks set, is listed as unpaid. 30,
        // now credited, and 42, the credit note, are not.
        QTest::newRow("Ubetalte") << QStringLiteral("and (betalt IS NOT 1) and (kreditert IS NOT 1) and (kreditnota IS NOT 1)") << QList<int> { 35 };
        QTest::newRow("Betalte") << QStringLiteral("and (betalt IS 1) and (kreditert IS NOT 1) and (kreditnota IS NOT 1)") << QList<int> {};
        QTest::newRow("Krediterte") << QStringLiteral("and (kreditert IS 1)") << QList<int> { 30 };
        QTest::newRow("Kreditnota") << QStringLiteral("and (kreditnota IS 1)") << QList<int> { 42 };
        // Without a filter every invoice and credit note is listed in invoice order 12, 15, 16;
        // order 41 is left out by fakturanr>0.
        QTest::newRow("Alle") << QString() << QList<int> { 30, 35, 42 };
    }
    void filtreneIFakturalisten()
    {
        QFETCH(QString, vilkar);
        QFETCH(QList<int>, forventet);
        Ordredokument f = faktura();
        Ordrehode h = f.hode();
        h.betalt = true; // a paid mark shown in the editor still keeps the credit note out of "Betalte"
        f.settHode(h);
        QCOMPARE(LagKreditnota(data(), f, Idag).status, KreditStatus::Laget);
        QCOMPARE(liste(vilkar), forventet);
        // The credit note is not an order either.
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordre where (fakturanr<1) or (fakturanr IS NULL)")), 1);
    }

    // The example of net 1 000,00, of which 400,00 without VAT: the credit note negates every
    // total, and a credit note credited again gives them back with the invoice's signs.
    void kreditnotaKanKrediteres()
    {
        // Invoice 50 with number 20 becomes the highest order and invoice, so its credit note
        // takes 51 and 21.
        dokument(50, 20);
        linje(50, QStringLiteral("Med mva"), kr("1"), kr("600"), Belop(0), kr("25"));
        linje(50, QStringLiteral("Uten mva"), kr("4"), kr("100"), Belop(0), Belop(0));
        const KreditResultat r = LagKreditnota(data(), faktura(50), Idag);
        QCOMPARE(r.status, KreditStatus::Laget);
        QCOMPARE(r.ordrenr, 51);
        QCOMPARE(r.fakturanr, 21);
        // 600 + 4 × 100 is 1 000 net, 400 of it without VAT. 25 % of 600 gives 150 VAT and 1 150
        // gross, all negated.
        QCOMPARE(m_t->tell(QStringLiteral("select netto from ordre where ordrenr=51")), kr("-1000").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select mvafri from ordre where ordrenr=51")), kr("-400").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select mva from ordre where ordrenr=51")), kr("-150").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select brutto from ordre where ordrenr=51")), kr("-1150").titusendeler());

        // faktura(51) reads the credit note back with its negated lines, so crediting it negates
        // them again.
        const KreditResultat igjen = LagKreditnota(data(), faktura(51), Idag);
        QCOMPARE(igjen.status, KreditStatus::Laget);
        QCOMPARE(igjen.ordrenr, 52);
        QCOMPARE(igjen.fakturanr, 22);
        QCOMPARE(m_t->tell(QStringLiteral("select netto from ordre where ordrenr=52")), kr("1000").titusendeler());
        QCOMPARE(m_t->tell(QStringLiteral("select mvafri from ordre where ordrenr=52")), kr("400").titusendeler());
        // A credit of a credit note is itself marked as a credit note, and the first credit note
        // gets the credited mark.
        QCOMPARE(m_t->tell(QStringLiteral("select kreditnota from ordre where ordrenr=52")), 1);
        QCOMPARE(m_t->tell(QStringLiteral("select kreditert from ordre where ordrenr=51")), 1);
        // Negated twice, the quantity is back to the invoice's 4.
        QCOMPARE(m_t->tell(QStringLiteral("select antall from ordrelinjer where ordrenr=52 and beskrivelse='Uten mva'")), kr("4").titusendeler());
    }

    void ordreOgUkjentDokumentKrediteresIkke()
    {
        // Order 41 has no invoice number and is refused as not an invoice.
        QCOMPARE(LagKreditnota(data(), faktura(41), Idag).status, KreditStatus::IkkeFaktura);
        Ordredokument borte = faktura();
        Ordrehode h = borte.hode();
        // No row 99 exists, so this document is refused as not found.
        h.ordrenr = 99;
        borte.settHode(h);
        QCOMPARE(LagKreditnota(data(), borte, Idag).status, KreditStatus::FinnesIkke);
        // Neither refusal writes anything.
        QCOMPARE(antallRader(), 3);
        QCOMPARE(antallLinjer(), 4);
        QVERIFY(!ErKreditert(data(), 41));
    }

    void avbruttKrediteringEtterlaterIngenSpor_data()
    {
        // One data row per write, failing at write 1 through 6.
        QTest::addColumn<int>("feilVedSkriving");
        // Writes in order: the mark, the credit note's row, clearing any old lines of its
        // number, then its three lines.
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("skriving %d", n) << n;
    }
    void avbruttKrediteringEtterlaterIngenSpor()
    {
        QFETCH(int, feilVedSkriving);
        int skrivinger = 0;
        data().db().settSkriveKrok([&](const QString&) {
            // Pre-increment, so feilVedSkriving 1 throws on the very first write.
            if (++skrivinger == feilVedSkriving)
                throw DbFeil(QStringLiteral("Disken er full"));
        });
        Meldinger::SkriptetSvar svar;
        // Ja answers the question, and Ok answers the error message that follows.
        svar.svar(Svar::Ja);
        svar.svar(Svar::Ok);
        QVERIFY(!KrediterFaktura(nullptr, data(), faktura(), Idag, nullptr));
        // Cleared before the checks, so the retry below runs without injected failures.
        data().db().settSkriveKrok({});
        QCOMPARE(svar.meldinger().size(), 2);
        QCOMPARE(svar.meldinger().last().ikon, Ikon::Feil);
        QCOMPARE(svar.meldinger().last().tekst, QStringLiteral("Kommandoen ble avbrutt av en feil i tabellene."));
        // The DbFeil text is shown as the message's details.
        QCOMPARE(svar.meldinger().last().detaljer, QStringLiteral("Disken er full"));

        QCOMPARE(antallRader(), 3);
        QCOMPARE(antallLinjer(), 4);
        // Whichever write failed, neither the invoice's credited mark nor a credit note row is
        // left.
        QCOMPARE(m_t->tell(QStringLiteral("select count(*) from ordre where kreditert IS 1 or kreditnota IS 1")), 0);

        // Nothing is half done: the next attempt goes through with the same numbers.
        const KreditResultat r = LagKreditnota(data(), faktura(), Idag);
        QCOMPARE(r.status, KreditStatus::Laget);
        QCOMPARE(r.ordrenr, 42);
        QCOMPARE(r.fakturanr, 16);
    }
};

QTEST_MAIN(TestKreditnota)
#include "tst_kreditnota.moc"
