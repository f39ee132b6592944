#include "platform/qtoversettelse.h"
#include "platform/tnumedit.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

namespace {

// The entries of a menu as it shows them, without the key written after a tab; separators
// left out. The menu belongs to its box, which deletes it.
QStringList valgene(const QMenu* meny)
{
    QStringList tekster;
    for (const QAction* a : meny->actions())
        if (!a->isSeparator())
            tekster << a->text().section(QLatin1Char('\t'), 0, 0);
    return tekster;
}

// The entries of the right button's menu of a box of that kind; over the link when the box
// shows one.
QStringList menyvalgFor(const QString& boks)
{
    if (boks == QLatin1String("tekstboks")) {
        QLineEdit b;
        return valgene(b.createStandardContextMenu());
    }
    if (boks == QLatin1String("tallboks")) {
        TNumEdit b;
        return valgene(b.createStandardContextMenu());
    }
    if (boks == QLatin1String("flerlinjet")) {
        QTextEdit b;
        return valgene(b.createStandardContextMenu());
    }
    QTextBrowser side;
    side.setHtml(QStringLiteral("<p><a href=\"index.html\">Innholdet i hjelpen</a></p>"));
    const QRect lenke = side.cursorRect(QTextCursor(side.document()->firstBlock()));
    return valgene(side.createStandardContextMenu(lenke.center() + QPoint(6, 0)));
}

} // namespace

// Qt's own texts in Norwegian through the translation carried inside the program.
class TestQtoversettelse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Qtoversettelse::installer()); }

    // The menu of a text box's right button, in every kind of box the program types into or
    // reads from.
    void tekstboksenesMeny_data()
    {
        QTest::addColumn<QString>("boks");
        QTest::addColumn<QStringList>("valg");
        const QStringList redigerbar{ QStringLiteral("&Angre"),   QStringLiteral("&Gjør om"),
                                      QStringLiteral("Klipp u&t"), QStringLiteral("&Kopier"),
                                      QStringLiteral("&Lim inn"), QStringLiteral("Slett"),
                                      QStringLiteral("Merk &alt") };
        QTest::newRow("tekstboks") << "tekstboks" << redigerbar;
        QTest::newRow("tallboks") << "tallboks" << redigerbar;
        QTest::newRow("flerlinjet tekst") << "flerlinjet" << redigerbar;
        QTest::newRow("lenke på hjelpesiden")
            << "hjelpeside"
            << QStringList{ QStringLiteral("&Kopier"), QStringLiteral("Kopier l&enkeadresse"), QStringLiteral("Merk &alt") };
    }
    void tekstboksenesMeny()
    {
        QFETCH(QString, boks);
        QFETCH(QStringList, valg);
        QCOMPARE(menyvalgFor(boks), valg);
    }
};

QTEST_MAIN(TestQtoversettelse)
#include "tst_qtoversettelse.moc"
