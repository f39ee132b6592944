/*
 * Stores order documents with LagreOrdre and LagreBetalt, then reads them back with LesOrdre or
 * counts rows with SQL. The checks cover numbering, the stored totals, all-or-nothing writes and
 * the refusal of stale copies. A new Ordretestdata is made in init and dropped in cleanup, so each
 * test begins with empty ordre and ordrelinjer tables. A write hook on the database can throw at
 * chosen writes, which shows that a failed store leaves the previous version in place. The same
 * executable also serves as a second copy of the program: main runs fakturerSomAnnenKopi when
 * given --fakturer, and utdatertKopiAvvises starts it that way as a child process.
 */
#include "orders/ordretestdata.h"

#include "core/ordrelagring.h"
#include "core/tilstandlesing.h"
#include "platform/beloptekst.h"
#include "platform/dbfeil.h"

#include <QProcess>
#include <QtTest>

namespace {

// The second copy of the program: opens the data folder on its own connection and invoices
// order `ordrenr` as its editor would.
int fakturerSomAnnenKopi(const QString& mappe, int ordrenr)
{
    // Sets the table paths and data folder, reads the settings and then opens the tables, all
    // before the first read, on a connection separate from the parent's.
    TData data;
    data.SetTablePaths(mappe);
    data.tilstand().Datakatalog = mappe;
    LesOppsett(data);
    data.OpenTables();
    const std::optional<Ordredokument> d = LesOrdre(data, ordrenr);
    // Exit code 2 means the order was not found, 3 that the invoice did not get number 1005, and 0
    // that it did. The parent requires 0.
    if (!d)
        return 2;
    const Lagringsresultat r = LagreOrdre(data, *d, {true, 1005, QDate(2011, 3, 14)});
    return r.fakturanr == 1005 ? 0 : 3;
}

} // namespace

// Storing, reading back and invoicing a document, without a window.
class TestOrdrelagring : public QObject {
    Q_OBJECT

    std::unique_ptr<Ordretestdata> m_t;

    // A line at 25 % with cost 1,5. Unlike the document tests, netto is filled in here through
    // LinjeNetto.
    static ROlinje linje(int vareid, const QString& varenr, double antall, double pris)
    {
        ROlinje l;
        l.vareid = vareid;
        l.varenr = varenr;
        l.beskrivelse = QStringLiteral("Vare ") + varenr;
        l.antall = kr(antall);
        l.pris = kr(pris);
        l.mva = kr(25);
        l.kostpris = kr(1.5);
        l.enhet = QStringLiteral("stk.");
        l.netto = LinjeNetto(l.antall, l.pris, l.rabatt);
        return l;
    }

    // Built through the head-and-lines constructor, so the document starts unchanged.
    static Ordredokument dok(const Ordrehode& h, const QVector<ROlinje>& linjer)
    {
        return Ordredokument(h, linjer);
    }

    // The head has no order or invoice number, so each store of it creates a new order.
    static Ordrehode hode()
    {
        Ordrehode h;
        h.ordredato = QDate(2011, 3, 1);
        h.levdato = QDate(2011, 3, 2);
        h.selger = 1;
        h.kundenr = 10001;
        h.kundenavn = QStringLiteral("Fiskeriet AS");
        h.betbet = 14;
        return h;
    }

private slots:
    void init() { m_t = std::make_unique<Ordretestdata>(); }
    void cleanup() { m_t.reset(); }

    void nyttDokumentFarNummerOgLesesTilbake()
    {
        Ordrehode h = hode();
        h.deresref = QStringLiteral("Øyvind");
        // A goods line, a blank line with vareid 0 and a line priced 0. All three are stored and
        // read back in order.
        const QVector<ROlinje> linjer = { linje(1, "A", 2, 10), linje(0, "", 0, 0), linje(2, "B", 1, 0) };
        const Lagringsresultat r = LagreOrdre(m_t->data(), dok(h, linjer));
        // Numbering starts at 1 in an empty table. A store without invoicing leaves fakturanr at 0
        // and no due date.
        QCOMPARE(r.ordrenr, 1);
        QCOMPARE(r.fakturanr, 0);
        QVERIFY(r.forfall.isNull());
        const auto d = LesOrdre(m_t->data(), 1);
        QVERIFY(d);
        QVERIFY(!d->endret());
        QCOMPARE(d->hode().ordrenr, 1);
        QCOMPARE(d->hode().deresref, QStringLiteral("Øyvind"));
        // 2 x 10 = 20 at 25 % gives mva 5 and brutto 25. tell returns the column in titusendeler.
        QCOMPARE(d->lagredeSummer().brutto, kr(25));
        QCOMPARE(m_t->tell("select brutto from ordre where ordrenr=1"), kr(25).titusendeler());
        QCOMPARE(m_t->tell("select mva from ordre where ordrenr=1"), kr(5).titusendeler());
        QVERIFY(d->hode().fakturadato.isEmpty());
        QVERIFY(d->hode().forfall.isNull());
        QCOMPARE(d->antallLinjer(), 3);
        QCOMPARE(d->linjer()[0].netto, kr(20));
        QCOMPARE(d->linjer()[2].varenr, QStringLiteral("B"));
        // Dates that were never set are stored as NULL.
        QCOMPARE(m_t->tell("select count(*) from ordre where forfall is null and fakturadato is null"), 1);
        // A second new document takes the next number, 2.
        QCOMPARE(LagreOrdre(m_t->data(), dok(hode(), linjer)).ordrenr, 2);
    }

    // The totals the order row stores are the shown ones with every digit, whatever their size.
    void lagredeSummerHarAlleSifre_data()
    {
        QTest::addColumn<QStringList>("priser");
        QTest::addColumn<qint64>("netto");
        QTest::addColumn<qint64>("mva");
        QTest::addColumn<qint64>("brutto");
        // 123 606,78 at 25 % gives mva 30 901,695 and total 154 508,475, stored as 30 901,70 and
        // 154 508,48 with every digit of the whole part kept.
        QTest::newRow("123 456,78 + 150,00") << QStringList { "123456,78", "150" } << qint64(1'236'067'800)
                                             << qint64(309'017'000) << qint64(1'545'084'800);
        QTest::newRow("over ti millioner") << QStringList { "12345678,90" } << qint64(123'456'789'000)
                                           << qint64(30'864'197'300) << qint64(154'320'986'300);
        // 10,004 is stored as 10,00 and mva 2,501 as 2,50, while brutto comes from the total
        // 12,505 and is stored as 12,51. Stored brutto is therefore not stored netto plus stored
        // mva.
        QTest::newRow("10,0040") << QStringList { "10,004" } << qint64(100'000) << qint64(25'000) << qint64(125'100);
    }
    void lagredeSummerHarAlleSifre()
    {
        QFETCH(QStringList, priser);
        QFETCH(qint64, netto);
        QFETCH(qint64, mva);
        QFETCH(qint64, brutto);
        QVector<ROlinje> linjer;
        for (const QString& p : priser) {
            // One unit per price, with the price taken from text instead of through kr.
            ROlinje l = linje(1, "A", 1, 0);
            l.pris = TekstTilBelop(p);
            linjer << l;
        }
        const int nr = LagreOrdre(m_t->data(), dok(hode(), linjer)).ordrenr;
        const QString hvor = QStringLiteral(" from ordre where ordrenr=%1").arg(nr);
        QCOMPARE(m_t->tell("select netto" + hvor), netto);
        QCOMPARE(m_t->tell("select mvafri" + hvor), 0);
        QCOMPARE(m_t->tell("select mva" + hvor), mva);
        QCOMPARE(m_t->tell("select brutto" + hvor), brutto);
    }

    void lagringToGangerGirEttSettLinjer()
    {
        Ordrehode h = hode();
        const QVector<ROlinje> linjer = { linje(1, "A", 1, 1), linje(2, "B", 1, 1) };
        // A store under the number from the first store updates that order. The result is one
        // ordre row and two lines, so the lines are replaced, not added to.
        h.ordrenr = LagreOrdre(m_t->data(), dok(h, linjer)).ordrenr;
        QCOMPARE(LagreOrdre(m_t->data(), dok(h, linjer)).ordrenr, h.ordrenr);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 2);
        QCOMPARE(m_t->tell("select count(*) from ordre"), 1);
    }

    void fakturanummerForsteOgNeste()
    {
        const QVector<ROlinje> linjer = { linje(1, "A", 1, 1) };
        // The first invoice number is 1 when no invoices exist.
        QCOMPARE(NesteFakturanr(m_t->data()), 1);
        // A requested number of 1001 is used as given. The due date is the invoice date plus
        // betbet, 14 days.
        const Lagringsresultat a = LagreOrdre(m_t->data(), dok(hode(), linjer), { true, 1001, QDate(2011, 3, 14) });
        QCOMPARE(a.fakturanr, 1001);
        QCOMPARE(a.forfall, QDate(2011, 3, 28));
        QCOMPARE(a.fakturadato, QStringLiteral("14.03.2011"));
        // A requested number of 5 is below the next free number, so it is raised to 1002.
        const Lagringsresultat b = LagreOrdre(m_t->data(), dok(hode(), linjer), { true, 5, QDate(2011, 3, 14) });
        QCOMPARE(b.fakturanr, 1002);
        const auto d = LesOrdre(m_t->data(), a.ordrenr);
        QCOMPARE(d->hode().fakturadato, QStringLiteral("14.03.2011"));
        QCOMPARE(d->hode().forfall, QDate(2011, 3, 28));
        QVERIFY(d->erFaktura());
    }

    void nesteFakturanrEtterKreditnotaer()
    {
        // Rows written straight into the table, out of order, with a credit note at 57. The next
        // numbers must follow the highest value, not the last row written, and credit notes are
        // not skipped.
        Tabell& o = m_t->data().Ordre;
        for (int n : { 12, 57, 3 }) {
            o.append();
            o.setValue(QStringLiteral("Ordrenr"), n);
            o.setValue(QStringLiteral("Fakturanr"), n);
            o.setValue(QStringLiteral("Kreditnota"), n == 57);
            o.post();
        }
        // Both next numbers are one past the highest, 57, even though that row is a credit note.
        QCOMPARE(NesteFakturanr(m_t->data()), 58);
        QCOMPARE(NesteOrdrenr(m_t->data()), 58);
    }

    void ugyldigFakturadatoSkriverIngenting()
    {
        Ordrehode h = hode();
        // This day does not exist in that month. LagreOrdre must throw UgyldigFakturadato with
        // neither the head nor any line written.
        h.fakturadato = QStringLiteral("31.02.2011");
        QVERIFY_THROWS_EXCEPTION(UgyldigFakturadato, LagreOrdre(m_t->data(), dok(h, { linje(1, "A", 1, 1) })));
        QCOMPARE(m_t->tell("select count(*) from ordre"), 0);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 0);
    }

    void feilHalvveisLarForrigeUtgaveSta_data()
    {
        // feilendeSkriving is the zero-based index of the write that fails. The row names tie 0 to
        // the head, 1 to deleting the old lines and 3 to the second new line.
        QTest::addColumn<int>("feilendeSkriving");
        QTest::newRow("ved hodet") << 0;
        QTest::newRow("ved sletting av linjer") << 1;
        QTest::newRow("ved andre nye linje") << 3;
    }
    void feilHalvveisLarForrigeUtgaveSta()
    {
        QFETCH(int, feilendeSkriving);
        Ordrehode h = hode();
        // The version that must survive: lines A and B under the original customer name.
        h.ordrenr = LagreOrdre(m_t->data(), dok(h, { linje(1, "A", 1, 10), linje(2, "B", 2, 10) })).ordrenr;

        Ordrehode ny = h;
        ny.kundenavn = QStringLiteral("Endret");
        int skrivinger = 0;
        // Runs on every write and throws DbFeil once its count reaches the chosen index.
        m_t->data().db().settSkriveKrok([&](const QString&) {
            if (skrivinger++ == feilendeSkriving)
                throw DbFeil(QStringLiteral("disk full"));
        });
        QVERIFY_THROWS_EXCEPTION(DbFeil, LagreOrdre(m_t->data(), dok(ny, { linje(3, "C", 1, 1), linje(4, "D", 1, 1), linje(5, "E", 1, 1) })));
        // Cleared so the later store in this test can succeed.
        m_t->data().db().settSkriveKrok({});

        const auto d = LesOrdre(m_t->data(), h.ordrenr);
        // Whichever write failed, the old head and both old lines are back.
        QCOMPARE(d->hode().kundenavn, QStringLiteral("Fiskeriet AS"));
        QCOMPARE(d->antallLinjer(), 2);
        QCOMPARE(d->linjer()[1].varenr, QStringLiteral("B"));
        // The layer is usable again afterwards.
        QCOMPARE(LagreOrdre(m_t->data(), dok(ny, { linje(3, "C", 1, 1) })).ordrenr, h.ordrenr);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 1);
    }

    void nyttDokumentSomFeilerFarIkkeNummer()
    {
        // Every write named ordrelinjer fails, so the store breaks at the lines.
        m_t->data().db().settSkriveKrok([](const QString& hva) {
            if (hva == QStringLiteral("ordrelinjer"))
                throw DbFeil(QStringLiteral("feil"));
        });
        const Ordredokument d = dok(hode(), { linje(1, "A", 1, 1) });
        const Fakturering fakturering { true, 7, QDate(2011, 1, 1) };
        QVERIFY_THROWS_EXCEPTION(DbFeil, LagreOrdre(m_t->data(), d, fakturering));
        m_t->data().db().settSkriveKrok({});
        // The failed store leaves no order row and takes neither the order number nor the
        // requested invoice number 7.
        QCOMPARE(m_t->tell("select count(*) from ordre"), 0);
        QCOMPARE(NesteOrdrenr(m_t->data()), 1);
        QCOMPARE(NesteFakturanr(m_t->data()), 1);
        // The same document is stored right after, under the numbers the failed store did not take.
        const Lagringsresultat r = LagreOrdre(m_t->data(), d, fakturering);
        QCOMPARE(r.ordrenr, 1);
        QCOMPARE(r.fakturanr, 7);
        QCOMPARE(m_t->tell("select count(*) from ordrelinjer"), 1);
    }

    // One function reads the documents while another reads each one's lines: each has its own
    // query, so neither disturbs the other.
    // Copy A has the order open while copy B, another process, invoices it. A's store would
    // turn the invoice back into an order and let its number be issued twice: it is refused,
    // and the invoice stays as B stored it.
    // Marking an issued invoice paid writes the mark and nothing else: whatever else the
    // document in memory holds, the stored row and lines stay as issued. An order, a document
    // whose row has gone and a stale copy are refused without a write.
    void betaltLagresAleneForUtstedtFaktura()
    {
        // Issued as invoice 1001. Its stored fingerprint is kept so it can be compared at the end.
        const QVector<ROlinje> linjer = {linje(1, "A", 2, 10), linje(2, "B", 1, 5)};
        const int ordrenr = LagreOrdre(m_t->data(), dok(hode(), linjer), {true, 1001, QDate(2011, 3, 14)}).ordrenr;
        const QByteArray utstedt = LagretAvtrykk(m_t->data(), ordrenr);
        std::optional<Ordredokument> d = LesOrdre(m_t->data(), ordrenr);
        QVERIFY(d);
        // Apart from betalt, the copy in memory also gets a new customer name, invoice date and
        // terms, and loses a line. None of that may reach the stored invoice.
        Ordrehode h = d->hode();
        h.betalt = true;
        h.kundenavn = QStringLiteral("Et annet navn");
        h.fakturadato = QStringLiteral("01.12.2010");
        h.betbet = 60;
        d->settHode(h);
        d->slettLinje(0);
        // The result carries the stored invoice's number and dates and the new fingerprint.
        const Lagringsresultat r = LagreBetalt(m_t->data(), *d);
        QCOMPARE(r.fakturanr, 1001);
        QCOMPARE(r.fakturadato, QStringLiteral("14.03.2011"));
        QCOMPARE(r.forfall, QDate(2011, 3, 28));
        QCOMPARE(r.avtrykk, LagretAvtrykk(m_t->data(), ordrenr));
        const std::optional<Ordredokument> lagret = LesOrdre(m_t->data(), ordrenr);
        QVERIFY(lagret->hode().betalt);
        QCOMPARE(lagret->hode().kundenavn, QStringLiteral("Fiskeriet AS"));
        QCOMPARE(lagret->hode().fakturadato, QStringLiteral("14.03.2011"));
        QCOMPARE(lagret->hode().betbet, 14);
        QCOMPARE(lagret->antallLinjer(), 2);
        // The copy read before this store is stale now.
        QVERIFY_THROWS_EXCEPTION(EndretAvAndre, LagreBetalt(m_t->data(), *d));

        // Taken back, the stored document is the issued one again, to the last field.
        std::optional<Ordredokument> igjen = LesOrdre(m_t->data(), ordrenr);
        Ordrehode g = igjen->hode();
        g.betalt = false;
        igjen->settHode(g);
        // Stored from a fresh read, so this copy's fingerprint is current.
        LagreBetalt(m_t->data(), *igjen);
        QCOMPARE(LagretAvtrykk(m_t->data(), ordrenr), utstedt);

        // A plain order that was never invoiced, so LagreBetalt refuses it with invalid_argument.
        const int ordre = LagreOrdre(m_t->data(), dok(hode(), linjer)).ordrenr;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LagreBetalt(m_t->data(), *LesOrdre(m_t->data(), ordre)));
        // An invoice head whose order number, 99, has no row.
        Ordrehode borte = hode();
        borte.ordrenr = 99;
        borte.fakturanr = 1099;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LagreBetalt(m_t->data(), dok(borte, linjer)));
        // Neither refusal wrote anything: no row is marked paid, and the issued invoice is
        // unchanged.
        QCOMPARE(m_t->tell("select count(*) from ordre where betalt=1"), 0);
        QCOMPARE(LagretAvtrykk(m_t->data(), ordrenr), utstedt);
    }

    void utdatertKopiAvvises()
    {
        const QVector<ROlinje> linjer = {linje(1, "A", 2, 10)};
        const int ordrenr = LagreOrdre(m_t->data(), dok(hode(), linjer)).ordrenr;
        std::optional<Ordredokument> a = LesOrdre(m_t->data(), ordrenr);
        QVERIFY(a);

        // Starts this same executable with --fakturer, the data folder and the order number, so B
        // works on its own connection. It gets a minute to finish.
        QProcess b;
        b.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--fakturer"), m_t->mappe(), QString::number(ordrenr)});
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        // Exit code 0 means B stored the invoice as 1005.
        QCOMPARE(b.exitCode(), 0);

        Ordrehode h = a->hode();
        h.deresref = QStringLiteral("Endret i den gamle kopien");
        a->settHode(h);
        // A's copy was read before B's store, so this store is refused.
        QVERIFY_THROWS_EXCEPTION(EndretAvAndre, LagreOrdre(m_t->data(), *a));
        const std::optional<Ordredokument> lagret = LesOrdre(m_t->data(), ordrenr);
        QCOMPARE(lagret->hode().fakturanr, 1005);
        // The row is still B's invoice, and A's reference never reached it.
        QVERIFY(lagret->hode().deresref.isEmpty());

        // Read again, the same change stores, and the next store from that copy too.
        std::optional<Ordredokument> ny = LesOrdre(m_t->data(), ordrenr);
        Ordrehode n = ny->hode();
        n.deresref = QStringLiteral("Endret etter ny lesing");
        ny->settHode(n);
        const Lagringsresultat r = LagreOrdre(m_t->data(), *ny);
        // The fingerprint from this store goes back into the copy, so its next store is not taken
        // for a stale one.
        ny->settLagretAvtrykk(r.avtrykk);
        // The invoice number B assigned stays on the row.
        QCOMPARE(LagreOrdre(m_t->data(), *ny).fakturanr, 1005);
    }

    void lesingInniEnAnnenLesing()
    {
        // Three orders whose first lines have antall 1, 2 and 3.
        for (int i = 0; i < 3; ++i)
            LagreOrdre(m_t->data(), dok(hode(), { linje(1, "A", i + 1, 10), linje(2, "B", 1, 1) }));
        Sporring q(m_t->data().db());
        q.setSql(QStringLiteral("select ordrenr from ordre order by ordrenr"));
        QList<Belop> antall;
        // LesOrdre runs while this query is open. The order numbers must still arrive in order,
        // each document with its own lines.
        for (q.open(); !q.eof(); q.next()) {
            const auto d = LesOrdre(m_t->data(), static_cast<int>(q.asInt(QStringLiteral("ordrenr"))));
            antall << d->linjer()[0].antall;
        }
        QCOMPARE(antall, (QList<Belop> { kr(1), kr(2), kr(3) }));
        // A number with no row gives an empty result.
        QVERIFY(!LesOrdre(m_t->data(), 99));
    }
};

int main(int argc, char* argv[])
{
    // Made first, because the child process is started from the application file path.
    QCoreApplication app(argc, argv);
    // With exactly --fakturer, a folder and a number, the program acts as the second copy and
    // returns its exit code. Otherwise it runs the tests.
    if (argc == 4 && qstrcmp(argv[1], "--fakturer") == 0)
        return fakturerSomAnnenKopi(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestOrdrelagring test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ordrelagring.moc"
