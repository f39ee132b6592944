#include "common/pdfutentid.h"
#include "platform/rapport.h"
#include "platform/rapportutskrift.h"
#include "platform/sidelager.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A list of `antall` rows with a running total in the footer, a page number in the header and a
// picture on every page: what a long journal is made of.
struct Liste {
    Rapport r;
    int rad = 0;
    int antall;
    qint64 sum = 0;

    explicit Liste(int n) : antall(n)
    {
        r.tittel = QStringLiteral("Liste");
        r.utskriftsdato = QDate(2026, 12, 17);
        Skrift skrift;
        QImage bilde(20, 10, QImage::Format_RGB32);
        bilde.fill(Qt::darkBlue);
        r.sidehode.hoyde = 20;
        r.sidehode.tekst(QStringLiteral("tittel"), 0, 0, skrift, QStringLiteral("Liste over æøå"));
        r.sidehode.tekst(QStringLiteral("side"), 150, 0, skrift).systemfelt = Element::Systemfelt::Sidenummer;
        r.sidehode.bilde(QStringLiteral("logo"), 100, 0, 20, 10).bilde = bilde;
        r.detalj.hoyde = 5;
        r.detalj.tekst(QStringLiteral("nr"), 0, 0, skrift);
        r.detalj.tekstboks(QStringLiteral("navn"), 20, 0, 30, Justering::Venstre, skrift);
        r.detalj.strek(QStringLiteral("strek"), 0, 4.5, 180);
        r.sidefot.hoyde = 10;
        r.sidefot.tekstHoyre(QStringLiteral("sum"), 180, 0, skrift);
        r.vedStart = [this] {
            rad = 0;
            sum = 0;
        };
        r.nesteRad = [this] {
            if (rad >= antall)
                return false;
            ++rad;
            r.detalj.element(QStringLiteral("nr")).tekst = QString::number(rad);
            r.detalj.element(QStringLiteral("navn")).tekst = QStringLiteral("Kunde nummer %1 med et langt navn").arg(rad);
            return true;
        };
        r.antallRader = [this] { return antall; };
        r.detalj.etterUtskrift = [this](Band&, const Bandutskrift&) { sum += rad; };
        r.sidefot.forUtskrift = [this](Band& b, Bandutskrift&) { b.element(QStringLiteral("sum")).tekst = QString::number(sum); };
    }
};

} // namespace

// A report taken a page at a time gives the pages a whole generation gives, in the same order
// with the same running totals; packed pages come back as they were laid out; and a report
// streamed to a PDF writes the bytes the whole page list writes.
class TestSidestrom : public QObject {
    Q_OBJECT

private slots:
    void sideForSideErSomHele_data()
    {
        QTest::addColumn<int>("rader");
        QTest::newRow("ingen rader") << 0;
        QTest::newRow("en side") << 10;
        QTest::newRow("mange sider") << 500;
    }
    void sideForSideErSomHele()
    {
        QFETCH(int, rader);
        Liste hel(rader);
        const Rapportsider alle = hel.r.generer();

        Liste liste(rader);
        QList<int> meldt;
        Sidestrom strom(liste.r, [&](int p) { meldt << p; });
        Rapportsider enAvGangen;
        enAvGangen.papir = alle.papir;
        enAvGangen.tittel = alle.tittel;
        enAvGangen.kopier = alle.kopier;
        enAvGangen.ferdig = true;
        Side side;
        while (strom.nesteSide(side)) {
            QCOMPARE(strom.antallSider(), enAvGangen.antall() + 1);
            enAvGangen.sider.append(side);
        }
        QVERIFY(strom.ferdig());
        QVERIFY(!strom.nesteSide(side));
        QCOMPARE(sidedump(enAvGangen), sidedump(alle));
        QCOMPARE(meldt.first(), 0);
        QCOMPARE(meldt.last(), 100);
    }

    void pakkedeSiderKommerTilbakeSomDeVar()
    {
        Liste liste(300);
        const Rapportsider alle = liste.r.generer();
        Sidelager lager(alle);
        QCOMPARE(lager.antall(), alle.antall());
        QCOMPARE(sidedump(lager.alle()), sidedump(alle));
        // Asked out of order, beyond what is kept whole, still the same pages.
        for (int nr : { alle.antall(), 1, 3, alle.antall() - 1, 1 })
            QCOMPARE(lager.side(nr).elementer.size(), alle.sider.at(nr - 1).elementer.size());
        QVERIFY(lager.bytes() < minnebruk(alle) / 4);
    }

    void pdfAvStrommenErSomAvListen()
    {
        QTemporaryDir mappe;
        Liste hel(400);
        Rapportutskrift::skrivPdf(hel.r.generer(), mappe.filePath(QStringLiteral("hel.pdf")));
        Liste strom(400);
        Rapportutskrift::skrivPdf(strom.r, mappe.filePath(QStringLiteral("strom.pdf")));
        QFile a(mappe.filePath(QStringLiteral("hel.pdf")));
        QFile b(mappe.filePath(QStringLiteral("strom.pdf")));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(PdfUtenTidspunkt(b.readAll()), PdfUtenTidspunkt(a.readAll()));
    }

    // A generation that fails half-way writes no file and leaves the old one.
    void feilHalvveisLaterFilenVare()
    {
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("rapport.pdf"));
        QFile gammel(fil);
        QVERIFY(gammel.open(QIODevice::WriteOnly));
        gammel.write("gammel");
        gammel.close();
        Liste liste(400);
        liste.r.detalj.forUtskrift = [&liste](Band&, Bandutskrift&) {
            if (liste.rad == 300)
                throw std::runtime_error("Databasen svarer ikke");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Rapportutskrift::skrivPdf(liste.r, fil));
        QVERIFY(gammel.open(QIODevice::ReadOnly));
        QCOMPARE(gammel.readAll(), QByteArray("gammel"));
    }
};

QTEST_MAIN(TestSidestrom)
#include "tst_sidestrom.moc"
