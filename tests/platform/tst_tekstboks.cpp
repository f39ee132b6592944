/*
 * Tests the single-line text boxes made by Tekstboks and the counting in Tegntelling, driving real
 * QLineEdit widgets with typed keys, clipboard pastes, insert and setText. Line breaks and tabs
 * become blanks, other control and invisible format characters are dropped, and joiners stay. The
 * limit is counted in code points, so an emoji is one, and text is cut only where a whole sign
 * ends. The tests also set a limit on an existing box and check one-line display text in item
 * views.
 */
#include "platform/tegntelling.h"
#include "platform/tekstboks.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QtTest>

namespace {

const QString emoji = QStringLiteral("\U0001F600");                                 // one character, two UTF-16 units
const QString familie = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // five characters, one sign
const QString aksent = QStringLiteral("e\u0301");                                   // two characters, one sign

// Letters a to z repeating, one UTF-16 unit each, so the length equals the count asked for.
QString bokstaver(int antall)
{
    QString tekst;
    for (int i = 0; i < antall; ++i)
        tekst += QChar(u'a' + i % 26);
    return tekst;
}

} // namespace

// Single-line text boxes: what is kept of what is typed, pasted or set.
class TestTekstboks : public QObject {
    Q_OBJECT

private slots:
    void inntasting_data();
    void inntasting();
    void limInnMidtI();
    void tekstSattUtenfraHoldesTilGrensen();
    void nyGrenseGjelderEksisterendeBoks();
    void forsteTegn_data();
    void forsteTegn();
    void listerViserEnLinje();
};

// A limit of 0 means no limit; control characters are removed before counting, and a sign that
// does not fit whole is dropped whole.
void TestTekstboks::inntasting_data()
{
    QTest::addColumn<int>("maks");
    QTest::addColumn<QString>("forhand");  // what the box holds first
    QTest::addColumn<bool>("limes");       // pasted from the clipboard; otherwise typed key by key
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("holdt");

    // A pasted tab becomes a blank, and CR LF becomes one blank rather than two.
    QTest::newRow("tab limt inn") << 0 << "" << true << "Ola\tNordmann" << "Ola Nordmann";
    QTest::newRow("linjeskift limt inn") << 60 << "" << true << "Storgata 1\n0155 Oslo" << "Storgata 1 0155 Oslo";
    QTest::newRow("CR LF blir én blank") << 60 << "" << true << "Storgata 1\r\n0155 Oslo\r\n" << "Storgata 1 0155 Oslo ";
    // Only the ESC character itself goes, so the text of the escape sequence stays.
    QTest::newRow("ESC og DEL limt inn") << 60 << "" << true << "A\x1b[31mB\x7f" << "A[31mB";
    // The length is given because the NUL would otherwise end the literal.
    QTest::newRow("NUL og BEL limt inn") << 60 << "" << true << QString::fromUtf16(u"A\u0000B\u0007C", 5) << "ABC";
    // Invisible format characters would make a name print otherwise than it reads ("Acme
    // \u202eSA" prints "Acme AS"); the joiners that scripts and emoji need stay.
    QTest::newRow("retningsoverstyring limt inn") << 60 << "" << true << QString::fromUtf16(u"Acme \u202eSA") << "Acme SA";
    QTest::newRow("isolater og nullbredde") << 60 << "" << true
                                           << QString::fromUtf16(u"\u2066Ola\u2069\u200b \u00adNord\ufeffmann")
                                           << "Ola Nordmann";
    QTest::newRow("språkmerke utenfor BMP") << 60 << "" << true << QString::fromUtf16(u"A\U000E0001B") << "AB";
    QTest::newRow("sammenføyere blir") << 60 << "" << true << QString::fromUtf16(u"\U0001F469\u200D\U0001F4BB a\u200Cb")
                                       << QString::fromUtf16(u"\U0001F469\u200D\U0001F4BB a\u200Cb");
    QTest::newRow("retningsoverstyring tastet") << 60 << "" << false << QString::fromUtf16(u"Acme \u202eSA") << "Acme SA";
    QTest::newRow("U+0085 limt inn") << 60 << "" << true << "Ola\u0085Nordmann" << "Ola Nordmann";
    QTest::newRow("U+2028 limt inn") << 60 << "" << true << "Ola\u2028Nordmann" << "Ola Nordmann";
    QTest::newRow("U+2029 limt inn") << 60 << "" << true << "Ola\u2029Nordmann" << "Ola Nordmann";
    QTest::newRow("U+2028 tastet") << 60 << "" << false << "Ola\u2028Nordmann" << "Ola Nordmann";
    // Typed U+0085 is dropped, while pasted it becomes a blank.
    QTest::newRow("U+0085 tastet") << 60 << "" << false << "Ola\u0085Nordmann" << "OlaNordmann";
    // A lone high surrogate is dropped.
    QTest::newRow("halvt tegnpar limt inn") << 60 << "" << true << QString(QChar(0xD83D)) + "x" << "x";
    QTest::newRow("norske bokstaver") << 60 << "" << false << "Ærlig Øyvind Åsen" << "Ærlig Øyvind Åsen";
    QTest::newRow("59 bokstaver og emoji limt inn") << 60 << "" << true << bokstaver(59) + emoji << bokstaver(59) + emoji;
    QTest::newRow("emoji tastet som tegn 60") << 60 << bokstaver(59) << false << emoji << bokstaver(59) + emoji;
    QTest::newRow("60 bokstaver og emoji limt inn") << 60 << "" << true << bokstaver(60) + emoji << bokstaver(60);
    QTest::newRow("emoji tastet som tegn 61") << 60 << bokstaver(60) << false << emoji << bokstaver(60);
    // 31 emoji with a limit of 30 keep 30, which is 60 UTF-16 units, so the limit is not in UTF-16
    // units.
    QTest::newRow("30 emoji i 30 tegn") << 30 << "" << true << emoji.repeated(31) << emoji.repeated(30);
    // The family sequence is five code points; after 57 letters only three fit, so none of it is
    // kept, while after 55 it fits whole.
    QTest::newRow("emojisekvens får ikke plass") << 60 << bokstaver(57) << true << familie << bokstaver(57);
    QTest::newRow("emojisekvens får plass") << 60 << bokstaver(55) << true << familie << bokstaver(55) + familie;
    QTest::newRow("aksent som ikke får plass") << 60 << bokstaver(59) << true << aksent << bokstaver(59);
    QTest::newRow("kontrolltegn teller ikke") << 10 << "" << true << "a\x1b\x1b\x1b\x1b" + bokstaver(9) << "a" + bokstaver(9);
}

void TestTekstboks::inntasting()
{
    QFETCH(int, maks);
    QFETCH(QString, forhand);
    QFETCH(bool, limes);
    QFETCH(QString, inn);
    QFETCH(QString, holdt);

    QWidget vindu;
    QLineEdit* boks = Tekstboks::ny(&vindu, maks);
    QCOMPARE(Tekstboks::grense(boks), maks);
    boks->setText(forhand);
    vindu.show();
    // The window must be shown and exposed before focus and key events reach the box.
    QVERIFY(QTest::qWaitForWindowExposed(&vindu));
    boks->setFocus();
    // Moves the cursor past the existing text without selecting it.
    boks->end(false);
    if (limes) {
        QApplication::clipboard()->setText(inn);
        // Ctrl+V pastes from the clipboard through the box's own paste path.
        QTest::keyClick(boks, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Key by key, each with its text as a keyboard or input method delivers it.
        for (qsizetype i = 0; i < inn.size(); ++i) {
            const qsizetype lengde = inn.at(i).isHighSurrogate() ? 2 : 1;
            // A surrogate pair goes as one key event so the box never receives half an emoji.
            QTest::sendKeyEvent(QTest::Click, boks, Qt::Key_unknown, inn.mid(i, lengde), Qt::NoModifier);
            i += lengde - 1;
        }
    }
    QCOMPARE(boks->text(), holdt);
    // Tegntelling's count must stay within the limit.
    QVERIFY(maks == 0 || Tegntelling::antall(boks->text()) <= maks);
    // Whatever the box holds survives the trip through UTF-8 that storing it takes.
    QCOMPARE(QString::fromUtf8(boks->text().toUtf8()), holdt);
    QVERIFY(!boks->text().toUtf8().contains('?'));
}

void TestTekstboks::limInnMidtI()
{
    // No parent, so the box is deleted by hand at the end.
    QLineEdit* boks = Tekstboks::ny(nullptr, 8);
    boks->setText(QStringLiteral("abcdef"));
    boks->setCursorPosition(3);
    // Six letters leave room for two: X and the blank from the newline, so YZ is dropped, and the
    // cursor ends at 5, after what went in.
    boks->insert(QStringLiteral("X\nYZ"));
    // What was there stays whole; of what came in, what fits.
    QCOMPARE(boks->text(), QStringLiteral("abcX def"));
    QCOMPARE(boks->cursorPosition(), 5);
    delete boks;
}

void TestTekstboks::tekstSattUtenfraHoldesTilGrensen()
{
    QLineEdit* boks = Tekstboks::ny(nullptr, 30);
    // setText is filtered and limited too: the newline becomes a blank, giving 19 characters plus
    // 25 letters, cut to 30, so the emoji is dropped.
    boks->setText(QStringLiteral("Kundenavn\nlinje to ") + bokstaver(25) + emoji);
    QCOMPARE(boks->text(), (QStringLiteral("Kundenavn linje to ") + bokstaver(25)).left(30));
    // 29 letters and the emoji make 30 code points, so only the z is dropped.
    boks->setText(bokstaver(29) + emoji + QStringLiteral("z"));
    QCOMPARE(boks->text(), bokstaver(29) + emoji);
    delete boks;
}

void TestTekstboks::nyGrenseGjelderEksisterendeBoks()
{
    // Made with no limit; gjorEnLinje then sets 40, cuts the existing 45 letters and must leave
    // exactly one validator on the box.
    QLineEdit* boks = Tekstboks::ny(nullptr);
    boks->setText(bokstaver(45));
    Tekstboks::gjorEnLinje(boks, 40);
    QCOMPARE(Tekstboks::grense(boks), 40);
    QCOMPARE(boks->text(), bokstaver(40));
    QCOMPARE(boks->findChildren<QValidator*>().size(), 1);
    delete boks;
}

// antall counts code points (emoji 1, family 5, accented letter 2), while forste cuts to at most
// maks without splitting a pair or a sign; a maks of 0 gives empty text.
void TestTekstboks::forsteTegn_data()
{
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<int>("maks");
    QTest::addColumn<QString>("forste");
    QTest::addColumn<int>("antall");

    QTest::newRow("kortere") << "abc" << 60 << "abc" << 3;
    QTest::newRow("kuttes") << bokstaver(70) << 60 << bokstaver(60) << 70;
    QTest::newRow("emoji teller én") << bokstaver(59) + emoji << 60 << bokstaver(59) + emoji << 60;
    QTest::newRow("emoji halveres aldri") << bokstaver(60) + emoji << 60 << bokstaver(60) << 61;
    QTest::newRow("emojisekvens går hel") << "ab" + familie << 5 << "ab" << 7;
    QTest::newRow("aksent går med bokstaven") << "ab" + aksent << 3 << "ab" << 4;
    QTest::newRow("null") << "abc" << 0 << "" << 3;
}

void TestTekstboks::forsteTegn()
{
    QFETCH(QString, tekst);
    QFETCH(int, maks);
    QFETCH(QString, forste);
    QFETCH(int, antall);
    QCOMPARE(Tegntelling::antall(tekst), antall);
    QCOMPARE(Tegntelling::forste(tekst, maks), forste);
}

void TestTekstboks::listerViserEnLinje()
{
    QStandardItemModel modell(1, 1);
    modell.setItem(0, 0, new QStandardItem(QStringLiteral("Ola\nNordmann\tAS\u2028avd.\x1b")));
    QTreeView liste;
    liste.setModel(&modell);
    // Newline, tab and U+2028 show as blanks and ESC is dropped in the delegate's display text.
    Tekstboks::visPaEnLinje(&liste);
    auto* delegat = qobject_cast<QStyledItemDelegate*>(liste.itemDelegate());
    QVERIFY(delegat);
    QCOMPARE(delegat->displayText(modell.index(0, 0).data(), QLocale()), QStringLiteral("Ola Nordmann AS avd."));
    // What the row holds is not changed.
    QCOMPARE(modell.item(0, 0)->text(), QStringLiteral("Ola\nNordmann\tAS\u2028avd.\x1b"));
}

// Creates a QApplication, needed for the widgets and the clipboard.
QTEST_MAIN(TestTekstboks)
#include "tst_tekstboks.moc"
