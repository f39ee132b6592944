/*
 * Checks the look supplied by Stil and GradientPanel. One test walks every PNG under the :/icons
 * resource. It checks each against the size forventetStorrelse derives from its path and requires
 * visible, many-coloured content. Others check that Stil::ikon pairs a drawn 16 pixel picture with
 * the 32 pixel one and returns a null icon for unknown names. The rest build a toolbar, panel or
 * label, apply the style and read back properties or grabbed pixels, using naer where a gradient
 * blends.
 */
#include "platform/gradientpanel.h"
#include "platform/stil.h"

#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Expected size from the resource path, first match wins: a path containing "/16/" or "/dot-" is
// 16x16, e.g. ":/icons/16/ny.png"; the two named logo files have fixed sizes; anything else is
// 32x32.
QSize forventetStorrelse(const QString& sti)
{
    if (sti.contains(QStringLiteral("/16/")) || sti.contains(QStringLiteral("/dot-")))
        return {16, 16};
    if (sti.endsWith(QStringLiteral("/om-kornavik.png")))
        return {300, 78};
    if (sti.endsWith(QStringLiteral("/kornavik.png")))
        return {64, 64};
    return {32, 32};
}

// True when red, green and blue each differ by at most slingring, so a blended or rounded pixel
// still matches; alpha is not compared.
bool naer(const QColor& a, const QColor& b, int slingring = 6)
{
    return qAbs(a.red() - b.red()) <= slingring && qAbs(a.green() - b.green()) <= slingring
        && qAbs(a.blue() - b.blue()) <= slingring;
}

} // namespace

class TestLook : public QObject
{
    Q_OBJECT

private slots:
    void alleBilderHarRiktigStorrelseOgInnhold();
    void ikonHarMenystorrelse();
    void ukjentIkonErTomt();

    void verktoylinjenErFastMedStoreKnapper();

    void gradientenFolgerRetningen_data();
    void gradientenFolgerRetningen();
    void kantenTegnesRundt();
    void lenkeSerUtSomLenke();
};

void TestLook::alleBilderHarRiktigStorrelseOgInnhold()
{
    int antall = 0;
    QDirIterator filer(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (filer.hasNext()) {
        const QString sti = filer.next();
        ++antall;
        // Converted so pixel() returns unpremultiplied ARGB whatever the file's own format, and
        // alpha can be read directly.
        const QImage bilde = QImage(sti).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!bilde.isNull(), qPrintable(sti));
        QCOMPARE(bilde.size(), forventetStorrelse(sti));
        QVERIFY2(!QIcon(sti).isNull(), qPrintable(sti));

        // A real picture: something visible, in more than a couple of colours.
        QSet<QRgb> farger;
        int synlige = 0;
        for (int y = 0; y < bilde.height(); ++y)
            for (int x = 0; x < bilde.width(); ++x) {
                const QRgb punkt = bilde.pixel(x, y);
                // Pixels with alpha of 32 or less count as transparent.
                if (qAlpha(punkt) > 32) {
                    ++synlige;
                    farger.insert(punkt);
                }
            }
        // At least a tenth must be visible; for a 32x32 icon that is 1024 / 10 = 102 pixels in
        // integer division.
        QVERIFY2(synlige >= bilde.width() * bilde.height() / 10, qPrintable(sti));
        // At least eight distinct ARGB values, so a flat or two-colour image fails.
        QVERIFY2(farger.size() >= 8, qPrintable(sti));
    }
    // A floor on the count, so an empty or misplaced resource tree cannot pass by running the loop
    // zero times.
    QVERIFY(antall >= 70);
}

void TestLook::ikonHarMenystorrelse()
{
    const QIcon ikon = Stil::ikon(QStringLiteral("ny"));
    const QList<QSize> storrelser = ikon.availableSizes();
    QVERIFY(storrelser.contains(QSize(16, 16)));
    QVERIFY(storrelser.contains(QSize(32, 32)));
    // The 16 pixel picture is the drawn one, not the large one scaled down.
    const auto format = QImage::Format_ARGB32_Premultiplied;
    const QImage liten = ikon.pixmap(QSize(16, 16)).toImage().convertToFormat(format);
    // Both sides go to the same format, so QImage equality compares pixels rather than failing on
    // format alone.
    QCOMPARE(liten, QImage(QStringLiteral(":/icons/16/ny.png")).convertToFormat(format));
}

void TestLook::ukjentIkonErTomt()
{
    QVERIFY(Stil::ikon(QStringLiteral("finnes-ikke")).isNull());
    // A null name behaves like an unknown one.
    QVERIFY(Stil::ikon(QString()).isNull());
}

void TestLook::verktoylinjenErFastMedStoreKnapper()
{
    QMainWindow vindu;
    auto* linje = new QToolBar(&vindu);
    vindu.addToolBar(linje);
    Stil::brukVerktoylinjeStil(linje);
    QAction* ny = linje->addAction(Stil::ikon(QStringLiteral("ny")), QStringLiteral("Ny kunde (CTRL+N)"));
    linje->addSeparator();
    QAction* sok = linje->addAction(Stil::ikon(QStringLiteral("sok")), QStringLiteral("Søk etter bilag"));
    vindu.resize(600, 400);
    vindu.show();
    // Waits until the window is shown, so the buttons have their laid-out size before it is read.
    QVERIFY(QTest::qWaitForWindowExposed(&vindu));

    QVERIFY(!linje->isMovable());
    QVERIFY(!linje->isFloatable());
    QCOMPARE(linje->contextMenuPolicy(), Qt::PreventContextMenu);
    QCOMPARE(linje->iconSize(), QSize(32, 32));
    for (QAction* handling : {ny, sok}) {
        auto* knapp = qobject_cast<QToolButton*>(linje->widgetForAction(handling));
        QVERIFY(knapp);
        // Each button is 40x40 around its 32 pixel icon.
        QCOMPARE(knapp->size(), QSize(40, 40));
        QCOMPARE(knapp->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Icon-only buttons must show their action text as the tooltip.
        QCOMPARE(knapp->toolTip(), handling->text());
    }
}

void TestLook::gradientenFolgerRetningen_data()
{
    QTest::addColumn<int>("retning");
    QTest::newRow("loddrett") << int(Qt::Vertical);
    QTest::newRow("vannrett") << int(Qt::Horizontal);
}

void TestLook::gradientenFolgerRetningen()
{
    QFETCH(int, retning);
    GradientPanel panel;
    // With 169 pixels the last index is 168 and the middle is 84, the coordinates used below.
    panel.resize(169, 169);
    panel.setFarger(Stil::SidestolpeFra, Stil::SidestolpeTil);
    panel.setRetning(Qt::Orientation(retning));
    QCOMPARE(panel.retning(), Qt::Orientation(retning));
    const QImage bilde = panel.grab().toImage();

    // Top-left holds the start colour and bottom-right the end colour, in both orientations.
    QVERIFY(naer(bilde.pixelColor(0, 0), Stil::SidestolpeFra));
    QVERIFY(naer(bilde.pixelColor(168, 168), Stil::SidestolpeTil));
    // Along the gradient the colour changes; across it, it stays.
    const QPoint langs = retning == Qt::Vertical ? QPoint(84, 168) : QPoint(168, 84);
    const QPoint tvers = retning == Qt::Vertical ? QPoint(168, 0) : QPoint(0, 168);
    QVERIFY(naer(bilde.pixelColor(langs), Stil::SidestolpeTil));
    QVERIFY(naer(bilde.pixelColor(tvers), Stil::SidestolpeFra));
}

void TestLook::kantenTegnesRundt()
{
    GradientPanel panel;
    panel.resize(162, 41);
    panel.setFarger(Stil::MerkeNedreFra, Stil::MerkeNedreTil);
    panel.setKantfarge(Stil::MerkeKant);
    QCOMPARE(panel.kantfarge(), Stil::MerkeKant);
    const QImage bilde = panel.grab().toImage();
    // The four corners and the middle of the bottom edge must be exactly the border colour.
    for (const QPoint& punkt : {QPoint(0, 0), QPoint(161, 0), QPoint(0, 40), QPoint(161, 40), QPoint(80, 40)})
        QCOMPARE(bilde.pixelColor(punkt), Stil::MerkeKant);
    // One pixel inside the top border is the gradient's start colour, with a looser tolerance of
    // 10.
    QVERIFY(naer(bilde.pixelColor(80, 1), Stil::MerkeNedreFra, 10));
}

void TestLook::lenkeSerUtSomLenke()
{
    QLabel etikett(QStringLiteral("/home/bruker/Kornavik/"));
    // gjorTilLenke must make the text bold and underlined, colour it Lenkefarge and give it a
    // pointing hand cursor.
    Stil::gjorTilLenke(&etikett);
    QVERIFY(etikett.font().bold());
    QVERIFY(etikett.font().underline());
    QCOMPARE(etikett.palette().color(QPalette::WindowText), Stil::Lenkefarge);
    QCOMPARE(etikett.cursor().shape(), Qt::PointingHandCursor);
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
