#include "printing/skrivfaktura.h"

#include "common/pdford.h"
#include "platform/rapportutskrift.h"
#include "printing/blankettmappe.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using D = Blankettmappe;

// Millimetres on the page: the band's place plus the element's, margins of 10 mm.
constexpr qreal V(qreal x) { return 10 + x; }
constexpr qreal T(qreal y) { return 10 + y; }
constexpr qreal Rad1 = 10 + 64.29;
constexpr qreal Fot = 297 - 10 - 128.85;

struct Plass {
    QString tekst;
    qreal x;        // the left edge, or the right edge when hoyre
    qreal y;        // the top of the text's line
    bool hoyre = false;
};

} // namespace

// One real PDF per form kind, read back with pdftotext: the title, the number, a line and the
// total stand where the form's tables put them.
class TestFakturaPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext (poppler-utils) mangler");
    }
    void plasser_data();
    void plasser();
};

void TestFakturaPdf::plasser_data()
{
    QTest::addColumn<int>("ordrenr");
    QTest::addColumn<bool>("ordre");
    QTest::addColumn<int>("blankett");
    QTest::addColumn<QList<Plass>>("plasser");

    const QList<Plass> felles{
        {QStringLiteral("1001"), V(154.52), T(25.40)},
        {QStringLiteral("Brød"), V(21.17), Rad1},
        {QStringLiteral("53,97"), V(174.89), Rad1, true},
        {QStringLiteral("10%"), V(153.19), Rad1, true},
    };
    const qreal S = Rad1 + 4.5;
    QTest::newRow("0 Standard gul giro")
        << int(D::EnLinje) << false << 0
        << (felles + QList<Plass>{{QStringLiteral("Faktura"), V(153.46), T(2.12)},
                                  {QStringLiteral("67,47"), V(186.53), Fot + 8.47, true},
                                  {QStringLiteral("67"), V(91.01), Fot + 116.42, true},
                                  {QStringLiteral("47"), V(96.31), Fot + 116.42}});
    QTest::newRow("1 Faktura, blankt ark")
        << int(D::EnLinje) << false << 1
        << (felles + QList<Plass>{{QStringLiteral("Faktura"), V(153.46), T(2.12)},
                                  {QStringLiteral("67,47"), V(174.89), S + 26.19, true}});
    QTest::newRow("2 Kvittering, blankt ark")
        << int(D::EnLinje) << false << 2
        << (felles + QList<Plass>{{QStringLiteral("Kvittering"), V(153.46), T(2.12)},
                                  {QStringLiteral("67,47"), V(174.89), S + 26.19, true}});
    QTest::newRow("ordre") << int(D::Ordre) << true << 1
                           << QList<Plass>{{QStringLiteral("Ordre"), V(153.46), T(2.12)},
                                           {QStringLiteral("11"), V(154.52), T(25.40)},
                                           {QStringLiteral("Brød"), V(21.17), Rad1},
                                           {QStringLiteral("25,00"), V(174.89), S + 26.19, true}};
}

void TestFakturaPdf::plasser()
{
    QFETCH(int, ordrenr);
    QFETCH(bool, ordre);
    QFETCH(int, blankett);
    QFETCH(QList<Plass>, plasser);

    Blankettmappe mappe;
    Utskriftsvalg valg;
    valg.blankett = blankett;
    valg.ordre = ordre;
    const auto form = LagFakturablankett(mappe.data, ordrenr, valg);
    const QString fil = mappe.fil(QStringLiteral("faktura.pdf"));
    Rapportutskrift::skrivPdf(form->generer(), fil);

    int sider = 0;
    const QList<PdfOrd> ord = lesPdfOrd(fil, &sider);
    QCOMPARE(sider, 1);
    for (const Plass& p : plasser) {
        // The same text may stand in several places (a line's net and the net total): one of
        // them must be at the place asked for, within 0.3 mm.
        qreal naermest = 1e9;
        for (const PdfOrd& o : ord) {
            if (o.tekst != p.tekst)
                continue;
            const qreal x = p.hoyre ? o.rect.right() : o.rect.left();
            naermest = qMin(naermest, qMax(qAbs(x - p.x), qAbs(o.rect.top() - p.y)));
        }
        QVERIFY2(naermest < 0.3, qPrintable(QStringLiteral("%1 ved (%2, %3): avvik %4 mm")
                                                .arg(p.tekst).arg(p.x).arg(p.y).arg(naermest)));
    }
}

QTEST_MAIN(TestFakturaPdf)
#include "tst_fakturapdf.moc"
