#include "common/datafikstur.h"
#include "mainwindow/listeuthenting.h"

#include <QRegularExpression>
#include <QtTest>

// What the engine plans for the statements that run with every document and every list: each
// finds its rows through an index, never by reading the whole of a large table.
class TestSporringsplaner : public QObject {
    Q_OBJECT

    std::unique_ptr<Datafikstur> m_mappe;

    QString plan(const QString& sql)
    {
        Sporring q(m_mappe->data.db());
        q.setSql(QStringLiteral("explain query plan ") + sql);
        static const QRegularExpression parameter(QStringLiteral(":[A-Za-z]+"));
        for (auto treff = parameter.globalMatch(sql); treff.hasNext();) {
            const QString navn = treff.next().captured();
            q.bind(navn, 1);
        }
        QStringList linjer;
        for (q.open(); !q.eof(); q.next())
            linjer << q.asString(QStringLiteral("detail"));
        return linjer.join(QLatin1Char('\n'));
    }

private slots:
    void init()
    {
        m_mappe = std::make_unique<Datafikstur>();
    }
    void cleanup()
    {
        m_mappe.reset();
    }

    void planene_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("forventet"); // a line the plan must have

        // Reading a document.
        QTest::newRow("hode") << "Select * from ordre where ordrenr=:ordrenr"
                              << "SEARCH ordre USING INTEGER PRIMARY KEY (rowid=?)";
        QTest::newRow("linjer") << "Select * from ordrelinjer where ordrenr=:ordrenr order by linjenr"
                                << "SEARCH ordrelinjer USING INDEX ordrelinjer_ordrenr (Ordrenr=?)";
        QTest::newRow("linjetelling") << "Select count(*) as antall from ordrelinjer where ordrenr=:ordrenr"
                                      << "SEARCH ordrelinjer USING COVERING INDEX ordrelinjer_ordrenr (Ordrenr=?)";
        // Storing a document: its row found, the next numbers, the old lines replaced.
        QTest::newRow("finn rad") << "SELECT * FROM \"ordre\" WHERE \"Ordrenr\" = :ordrenr"
                                  << "SEARCH ordre USING INTEGER PRIMARY KEY (rowid=?)";
        QTest::newRow("neste fakturanr") << "Select max(fakturanr) as nr from ordre"
                                         << "SEARCH ordre USING COVERING INDEX ordre_fakturanr";
        QTest::newRow("neste ordrenr") << "Select max(ordrenr) as nr from ordre" << "SEARCH ordre";
        QTest::newRow("slett linjer") << "Delete from ordrelinjer where ordrenr=:ordrenr"
                                      << "SEARCH ordrelinjer USING INDEX ordrelinjer_ordrenr (Ordrenr=?)";
        // Crediting: the invoice's mark, and the invoice found by its number.
        QTest::newRow("kreditert") << "Select kreditert from ordre where ordrenr=:ordrenr"
                                   << "SEARCH ordre USING INTEGER PRIMARY KEY (rowid=?)";
        QTest::newRow("faktura etter nummer")
            << "Select ordrenr from ordre where fakturanr=:fakturanr order by ordrenr"
            << "SEARCH ordre USING COVERING INDEX ordre_fakturanr (Fakturanr=?)";
        // Deleting an order.
        QTest::newRow("slett ordrens linjer")
            << "Delete from ordrelinjer where ordrenr=:ordrenr and exists "
               "(select 1 from ordre where ordre.ordrenr=:ordrenr and (fakturanr IS NULL OR fakturanr < 1))"
            << "SEARCH ordrelinjer USING INDEX ordrelinjer_ordrenr (Ordrenr=?)";
        QTest::newRow("slett ordre") << "Delete from ordre where ordrenr=:ordrenr and (fakturanr IS NULL OR fakturanr < 1)"
                                     << "SEARCH ordre USING INTEGER PRIMARY KEY (rowid=?)";
        // A customer's documents, before the customer may go.
        QTest::newRow("kundens dokumenter") << "Select count(kundenr) from ordre where kundenr=10001"
                                            << "SEARCH ordre USING COVERING INDEX ordre_kundenr (Kundenr=?)";
        // A product's and a seller's documents, before either may go.
        QTest::newRow("varens linjer") << "Select count(vareid) from ordrelinjer where vareid=7"
                                       << "SEARCH ordrelinjer USING COVERING INDEX ordrelinjer_vareid (Vareid=?)";
        QTest::newRow("selgerens dokumenter") << "Select count(selger) from ordre where selger=3"
                                              << "SEARCH ordre USING COVERING INDEX ordre_selger (Selger=?)";
        // The lists of the invoice view come in invoice-number order from the index, unsorted.
        const char* const filtre[] = { "Ubetalte", "Betalte", "Krediterte", "Kreditnota", "Alle" };
        for (int f = 0; f < 5; ++f)
            QTest::newRow(filtre[f]) << Ordrelistesporring(true, static_cast<Fakturafilter>(f))
                                     << "SEARCH ordre USING INDEX ordre_fakturanr (Fakturanr>?)";
        // The order view: the orders through the index (invoice number below 1, then NULL), sorted.
        QTest::newRow("Ordreliste") << Ordrelistesporring(false, Fakturafilter::Ubetalte)
                                    << "SEARCH ordre USING INDEX ordre_fakturanr (Fakturanr<?)";
    }
    void planene()
    {
        QFETCH(QString, sql);
        QFETCH(QString, forventet);
        const QString p = plan(sql);
        QVERIFY2(p.split(QLatin1Char('\n')).contains(forventet), qPrintable(p));
        static const QRegularExpression helTabell(QStringLiteral("^SCAN (ordre|ordrelinjer|adresser)\\b"),
                                                  QRegularExpression::MultilineOption);
        QVERIFY2(!helTabell.match(p).hasMatch(), qPrintable(p));
    }

    // Sorting the invoice lists would mean the engine reading every row before the first.
    void fakturalisteneSorteresIkke()
    {
        for (int f = 0; f < 5; ++f) {
            const QString p = plan(Ordrelistesporring(true, static_cast<Fakturafilter>(f)));
            QVERIFY2(!p.contains(QStringLiteral("TEMP B-TREE")), qPrintable(p));
        }
    }

    // The customer list, read at every start, takes names and numbers from the index on the
    // names alone, without reading or sorting the rows.
    void kundelistenLesesFraNavneindeksen()
    {
        const QString p = plan(Kundelistesporring());
        QVERIFY2(p.split(QLatin1Char('\n')).contains(QStringLiteral("SCAN adresser USING COVERING INDEX Navn")),
                 qPrintable(p));
        QVERIFY2(!p.contains(QStringLiteral("TEMP B-TREE")), qPrintable(p));
    }
};

QTEST_GUILESS_MAIN(TestSporringsplaner)
#include "tst_sporringsplaner.moc"
