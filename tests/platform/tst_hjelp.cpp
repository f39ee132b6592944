/*
 * Tests the help functions in Hjelp and the help window Hjelpevindu. Before each test, init
 * installs an opener that records every URL in m_apnet and returns m_apnerSvar. It also removes
 * any Hjelp.chm and makes the temporary work folder current, so each test decides whether a CHM
 * file is present. cleanup clears the opener and restores the folder and PATH. With a Hjelp.chm
 * file, help opens that file. Without one, it opens the qrc:/help page for the context, or
 * index.html for an unknown context. With no opener set, the pages show in the program's own
 * window. The calculator tests put small shell scripts on a temporary PATH.
 */
#include "platform/hjelp.h"
#include "platform/hjelpevindu.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFragment>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing page fails the later size
// and content checks.
QByteArray lesFil(const QString& sti)
{
    QFile fil(sti);
    return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
}

// Writes the script and makes it readable, writable and executable by its owner only. Returns
// false if the open, the full write or the permission change fails.
bool lagKjorbar(const QString& sti, const QByteArray& innhold)
{
    QFile fil(sti);
    if (!fil.open(QIODevice::WriteOnly) || fil.write(innhold) != innhold.size())
        return false;
    fil.close();
    return fil.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestHjelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void kontekstene();
    void hjelpsidenFinnes_data();
    void hjelpsidenFinnes();
    void lenkeneGarTilSiderSomFinnes();

    void utenChmApnesSidenForKonteksten_data();
    void utenChmApnesSidenForKonteksten();
    void utenChmApnerHjelpFilInnholdet();
    void medChmApnesChmFilen_data();
    void medChmApnesChmFilen();
    void chmSomErEnMappeTellerIkke();
    void mislyktApningMeldesTilbake();

    void hjelpevinduetViserSiden_data();
    void hjelpevinduetViserSiden();
    void hjelpevinduetGjenbrukes();
    void hjelpevinduetBlarMellomSidene();
    void hjelpevinduetHorerTilDialogen();
    void sikkerhetskopiForklares();

    void mappeOgNettsted();

    void kalkulatorVelgesIFastRekkefolge();
    void utenKalkulatorFinnesIngen();
    void kalkulatorenStartes();

private:
    // Every URL handed to the recording opener during the current test, in order.
    QList<QUrl> m_apnet;
    // The value the recording opener returns; set to false to act out a failed open.
    bool m_apnerSvar = true;
    // Current folder and PATH from before the tests, put back after each one because tests change
    // both.
    QString m_opprinneligMappe;
    QByteArray m_opprinneligSti;
    // The work folder, made current before each test; a Hjelp.chm placed here is found by the help
    // calls.
    QTemporaryDir m_arbeid;
};

void TestHjelp::initTestCase()
{
    // Test mode points QStandardPaths at test locations instead of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    m_opprinneligMappe = QDir::currentPath();
    m_opprinneligSti = qgetenv("PATH");
    QVERIFY(m_arbeid.isValid());
}

void TestHjelp::cleanupTestCase()
{
}

void TestHjelp::init()
{
    m_apnet.clear();
    m_apnerSvar = true;
    Hjelp::settApner([this](const QUrl& adresse) {
        m_apnet.append(adresse);
        return m_apnerSvar;
    });
    // Removes a Hjelp.chm left by a previous test, so each test starts without one.
    QFile::remove(QDir(m_arbeid.path()).absoluteFilePath(QStringLiteral("Hjelp.chm")));
    QVERIFY(QDir::setCurrent(m_arbeid.path()));
}

void TestHjelp::cleanup()
{
    Hjelp::settApner({});
    QDir::setCurrent(m_opprinneligMappe);
    qputenv("PATH", m_opprinneligSti);
}

void TestHjelp::kontekstene()
{
    // The exact set of contexts. The list is sorted first, so the order from kontekster() does not
    // matter.
    const QList<int> forventet{1020, 1036, 1060, 1070, 1080, 1090, 1100, 1140, 1150, 1160, 1170, 1180};
    QList<int> faktisk = Hjelp::kontekster();
    std::sort(faktisk.begin(), faktisk.end());
    QCOMPARE(faktisk, forventet);
}

void TestHjelp::hjelpsidenFinnes_data()
{
    QTest::addColumn<QString>("side");
    // One row per context, each naming its own resource page, plus the contents page.
    for (int kontekst : Hjelp::kontekster())
        QTest::newRow(qPrintable(QString::number(kontekst)))
            << QStringLiteral(":/help/%1.html").arg(kontekst);
    QTest::newRow("innhold") << QStringLiteral(":/help/index.html");
}

void TestHjelp::hjelpsidenFinnes()
{
    QFETCH(QString, side);
    const QString tekst = QString::fromUtf8(lesFil(side));
    // A page shorter than 500 characters, including an unreadable one read as empty, fails here
    // with its name.
    QVERIFY2(tekst.size() > 500, qPrintable(side));
    QVERIFY(tekst.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(tekst.contains(QStringLiteral("lang=\"nb\"")));
    QVERIFY(tekst.contains(QStringLiteral("</html>")));
    // Read straight from the cache folder: nothing may come from outside.
    QVERIFY(!tekst.contains(QStringLiteral("http:")));
    QVERIFY(!tekst.contains(QStringLiteral("https:")));
    QVERIFY(!tekst.contains(QStringLiteral("src=")));
    // fromUtf8 puts U+FFFD where bytes are not valid UTF-8, so this also catches a page saved in
    // another encoding.
    QVERIFY(!tekst.contains(QChar::ReplacementCharacter));
}

void TestHjelp::lenkeneGarTilSiderSomFinnes()
{
    // Every href value must be the bare file name of a page in :/help. A path, an anchor or an
    // outside link would not match the list.
    const QRegularExpression lenke(QStringLiteral("href=\"([^\"]*)\""));
    const QStringList sider = QDir(QStringLiteral(":/help")).entryList(QDir::Files);
    // At least nine pages are required, so an empty or wrong resource folder cannot pass with no
    // links to check.
    QVERIFY(sider.size() >= 9);
    for (const QString& side : sider) {
        const QString tekst = QString::fromUtf8(lesFil(QStringLiteral(":/help/") + side));
        auto treff = lenke.globalMatch(tekst);
        while (treff.hasNext()) {
            const QString mal = treff.next().captured(1);
            QVERIFY2(sider.contains(mal), qPrintable(side + QStringLiteral(" -> ") + mal));
        }
    }
}

void TestHjelp::utenChmApnesSidenForKonteksten_data()
{
    QTest::addColumn<int>("kontekst");
    QTest::addColumn<QString>("side");
    for (int kontekst : Hjelp::kontekster())
        QTest::newRow(qPrintable(QString::number(kontekst)))
            << kontekst << QStringLiteral("%1.html").arg(kontekst);
    // An unknown context and zero both fall back to the contents page.
    QTest::newRow("ukjent") << 4711 << QStringLiteral("index.html");
    QTest::newRow("null") << 0 << QStringLiteral("index.html");
}

void TestHjelp::utenChmApnesSidenForKonteksten()
{
    QFETCH(int, kontekst);
    QFETCH(QString, side);

    QVERIFY(Hjelp::visHjelp(kontekst));
    QCOMPARE(m_apnet.size(), 1);
    // The page inside the program: nothing is written out, nothing outside is needed.
    const QUrl adresse = m_apnet.first();
    QCOMPARE(adresse, QUrl(QStringLiteral("qrc:/help/") + side));
    QVERIFY(QFile::exists(QStringLiteral(":/help/") + side));
    // hjelpAdresse gives the same URL that visHjelp opened, without opening anything.
    QCOMPARE(Hjelp::hjelpAdresse(kontekst), adresse);
}

void TestHjelp::utenChmApnerHjelpFilInnholdet()
{
    QVERIFY(Hjelp::visHjelpFil());
    QCOMPARE(m_apnet, QList<QUrl>{QUrl(QStringLiteral("qrc:/help/index.html"))});
}

void TestHjelp::medChmApnesChmFilen_data()
{
    QTest::addColumn<int>("kontekst");
    QTest::newRow("hovedvindu") << 1070;
    QTest::newRow("ordre") << 1100;
    QTest::newRow("ukjent") << 4711;
    QTest::newRow("hjelpefilen") << -1;
}

void TestHjelp::medChmApnesChmFilen()
{
    QFETCH(int, kontekst);
    const QString chm = QDir(m_arbeid.path()).absoluteFilePath(QStringLiteral("Hjelp.chm"));
    QFile fil(chm);
    QVERIFY(fil.open(QIODevice::WriteOnly));
    fil.write("ITSF");
    fil.close();

    // The value -1 in the data selects visHjelpFil. Every case, including an unknown context,
    // opens the CHM file itself as a local-file URL.
    QVERIFY(kontekst < 0 ? Hjelp::visHjelpFil() : Hjelp::visHjelp(kontekst));
    QCOMPARE(m_apnet, QList<QUrl>{QUrl::fromLocalFile(chm)});
}

void TestHjelp::chmSomErEnMappeTellerIkke()
{
    QDir arbeid(m_arbeid.path());
    QVERIFY(arbeid.mkdir(QStringLiteral("Hjelp.chm")));
    // The result is kept before rmdir, so the folder is removed even when the check that follows
    // fails.
    const bool apnet = Hjelp::visHjelp(1080);
    QVERIFY(arbeid.rmdir(QStringLiteral("Hjelp.chm")));
    QVERIFY(apnet);
    QCOMPARE(m_apnet, QList<QUrl>{QUrl(QStringLiteral("qrc:/help/1080.html"))});
}

void TestHjelp::mislyktApningMeldesTilbake()
{
    m_apnerSvar = false;
    QVERIFY(!Hjelp::visHjelp(1070));
    QVERIFY(!Hjelp::visHjelpFil());
    QVERIFY(!Hjelp::apneMappe(m_arbeid.path()));
    // All three calls still reached the opener; each returns the opener's false answer.
    QCOMPARE(m_apnet.size(), 3);
}

void TestHjelp::mappeOgNettsted()
{
    // The path has spaces and a trailing slash; the opened URL below has the slash removed.
    const QString mappe = m_arbeid.path() + QStringLiteral("/data med mellomrom/");
    QVERIFY(Hjelp::apneMappe(mappe));
    // An empty path and an empty URL return false before reaching the opener, which is why only
    // two URLs are recorded.
    QVERIFY(!Hjelp::apneMappe(QString()));
    const QUrl nettsted(QStringLiteral("https://www.example.no/kornavik"));
    QVERIFY(Hjelp::apneNettsted(nettsted));
    QVERIFY(!Hjelp::apneNettsted(QUrl()));

    QCOMPARE(m_apnet.size(), 2);
    QCOMPARE(m_apnet.at(0), QUrl::fromLocalFile(m_arbeid.path() + QStringLiteral("/data med mellomrom")));
    QCOMPARE(m_apnet.at(1), nettsted);
}

void TestHjelp::kalkulatorVelgesIFastRekkefolge()
{
    QTemporaryDir forst;
    QTemporaryDir sist;
    QVERIFY(forst.isValid() && sist.isValid());
    // Earlier in the PATH does not win over a calculator earlier in the list of preference.
    QVERIFY(lagKjorbar(forst.filePath(QStringLiteral("xcalc")), "#!/bin/sh\nexit 0\n"));
    QVERIFY(lagKjorbar(forst.filePath(QStringLiteral("galculator")), "#!/bin/sh\nexit 0\n"));
    QVERIFY(lagKjorbar(sist.filePath(QStringLiteral("kcalc")), "#!/bin/sh\nexit 0\n"));
    // Not executable: passed over.
    QFile ikkeKjorbar(sist.filePath(QStringLiteral("gnome-calculator")));
    QVERIFY(ikkeKjorbar.open(QIODevice::WriteOnly));
    ikkeKjorbar.close();

    // forst comes first on PATH. Even so, kcalc in sist wins. Once it is removed, galculator is
    // chosen over xcalc, which is in the same folder.
    qputenv("PATH", QFile::encodeName(forst.path() + QLatin1Char(':') + sist.path()));
    QCOMPARE(Hjelp::finnKalkulator(), sist.filePath(QStringLiteral("kcalc")));

    QVERIFY(QFile::remove(sist.filePath(QStringLiteral("kcalc"))));
    QCOMPARE(Hjelp::finnKalkulator(), forst.filePath(QStringLiteral("galculator")));
}

void TestHjelp::utenKalkulatorFinnesIngen()
{
    QTemporaryDir tom;
    QVERIFY(tom.isValid());
    qputenv("PATH", QFile::encodeName(tom.path()));
    // With no calculator on PATH, the result is an empty string and starting one fails.
    QCOMPARE(Hjelp::finnKalkulator(), QString());
    QVERIFY(!Hjelp::startKalkulator());
}

void TestHjelp::kalkulatorenStartes()
{
    QTemporaryDir mappe;
    QVERIFY(mappe.isValid());
    const QString merke = mappe.filePath(QStringLiteral("startet"));
    // The fake calculator writes a marker file. Its existence proves that startKalkulator ran the
    // program found on PATH.
    QVERIFY(lagKjorbar(mappe.filePath(QStringLiteral("mate-calc")),
                       "#!/bin/sh\necho startet > '" + QFile::encodeName(merke) + "'\n"));
    qputenv("PATH", QFile::encodeName(mappe.path()));

    QVERIFY(Hjelp::startKalkulator());
    // The check polls for up to 30 s because the marker appears only once the started process has
    // run.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(merke), 30000);
}

namespace {

// The help windows on the screen now, whoever owns them.
QList<Hjelpevindu*> hjelpevinduer()
{
    QList<Hjelpevindu*> vinduer;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<Hjelpevindu*>(w); h && h->isVisible())
            vinduer << h;
    return vinduer;
}

// A point on the first link to `mal` of the page shown, in the viewport's coordinates.
QPoint lenkepunkt(const QTextBrowser* sider, const QString& mal)
{
    for (QTextBlock blokk = sider->document()->begin(); blokk.isValid(); blokk = blokk.next()) {
        for (auto del = blokk.begin(); !del.atEnd(); ++del) {
            const QTextFragment f = del.fragment();
            // Fragments shorter than three characters are skipped, so the position one character
            // in still lies inside the link.
            if (f.charFormat().anchorHref() != mal || f.length() < 3)
                continue;
            QTextCursor c(sider->document());
            // The point is one character into the link and 2 px right of that cursor's rectangle,
            // so it falls on the link text and not on its edge.
            c.setPosition(f.position() + 1);
            const QRect r = sider->cursorRect(c);
            return QPoint(r.right() + 2, r.center().y());
        }
    }
    // A null point means no such link was found; the anchorAt check that follows then fails.
    return {};
}

void lukkHjelpevinduer()
{
    for (Hjelpevindu* h : hjelpevinduer())
        h->close();
    // Pending deferred deletions run at once instead of waiting for a later event loop pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void TestHjelp::hjelpevinduetViserSiden_data()
{
    QTest::addColumn<int>("kontekst");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("tittel");
    for (int kontekst : Hjelp::kontekster()) {
        const QString side = QStringLiteral("%1.html").arg(kontekst);
        const QString tekst = QString::fromUtf8(lesFil(QStringLiteral(":/help/") + side));
        // The expected caption is the page's <title> text, read from the same resource.
        const QRegularExpression tittel(QStringLiteral("<title>(.*)</title>"));
        QTest::newRow(qPrintable(side)) << kontekst << side << tittel.match(tekst).captured(1);
    }
    // An unknown context shows the contents page with the contents title.
    QTest::newRow("ukjent") << 4711 << QStringLiteral("index.html") << QStringLiteral("Kornavik – hjelp");
}

// Without a viewer of the desktop's: the page shows in the program's own window, as text with
// its title in the window's caption, and every link on it leads to a page of the help.
void TestHjelp::hjelpevinduetViserSiden()
{
    QFETCH(int, kontekst);
    QFETCH(QString, side);
    QFETCH(QString, tittel);
    Hjelp::settApner({});
    QVERIFY(Hjelp::visHjelp(kontekst));
    const QList<Hjelpevindu*> vinduer = hjelpevinduer();
    QCOMPARE(vinduer.size(), 1);
    Hjelpevindu* v = vinduer.first();
    QCOMPARE(v->side(), QUrl(QStringLiteral("qrc:/help/") + side));
    QCOMPARE(v->windowTitle(), tittel);
    // Sider is the window's text browser. Plain text with no '<' shows that the HTML was rendered
    // and not shown as source.
    const QString tekst = v->Sider->toPlainText();
    QVERIFY2(tekst.size() > 300, qPrintable(tekst));
    QVERIFY(!tekst.contains(QStringLiteral("<")));
    // With openExternalLinks off, QTextBrowser does not hand clicked links to the desktop.
    QVERIFY(!v->Sider->openExternalLinks());
    lukkHjelpevinduer();
    QVERIFY(hjelpevinduer().isEmpty());
}

void TestHjelp::hjelpevinduetGjenbrukes()
{
    Hjelp::settApner({});
    // The two calls in a row reuse one window, which ends on the last context's page.
    QVERIFY(Hjelp::visHjelp(Hjelp::KontekstKunde));
    QVERIFY(Hjelp::visHjelp(Hjelp::KontekstVare));
    QCOMPARE(hjelpevinduer().size(), 1);
    QCOMPARE(hjelpevinduer().first()->side(), QUrl(QStringLiteral("qrc:/help/1090.html")));
    // A closed window is never taken up again: the next help opens a new one.
    lukkHjelpevinduer();
    QVERIFY(Hjelp::visHjelpFil());
    QCOMPARE(hjelpevinduer().size(), 1);
    QCOMPARE(hjelpevinduer().first()->side(), QUrl(QStringLiteral("qrc:/help/index.html")));
    lukkHjelpevinduer();
}

void TestHjelp::hjelpevinduetBlarMellomSidene()
{
    Hjelpevindu v;
    // The & in each label marks its Alt mnemonic.
    QCOMPARE(v.Tilbake->text(), QStringLiteral("<  &Tilbake"));
    QCOMPARE(v.Fremover->text(), QStringLiteral("&Fremover  >"));
    QCOMPARE(v.Innhold->text(), QStringLiteral("&Innhold"));
    QCOMPARE(v.Lukk->text(), QStringLiteral("&Lukk"));
    // adresse turns a page name into its qrc:/help URL. The first page leaves both navigation
    // buttons disabled.
    v.visSide(Hjelpevindu::adresse(QStringLiteral("index.html")));
    QVERIFY(!v.Tilbake->isEnabled());
    QVERIFY(!v.Fremover->isEnabled());

    // A click on a link follows it, relative to the page: inside the help.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // The click lands on the rendered link, so the browser's own link handling is tested.
    const QPoint lenke = lenkepunkt(v.Sider, QStringLiteral("1080.html"));
    QCOMPARE(v.Sider->anchorAt(lenke), QStringLiteral("1080.html"));
    QTest::mouseClick(v.Sider->viewport(), Qt::LeftButton, {}, lenke);
    QCOMPARE(v.side(), QUrl(QStringLiteral("qrc:/help/1080.html")));
    QVERIFY(v.Sider->toPlainText().contains(QStringLiteral("Kundenr")));
    // The history is now index, 1080, index. Two steps back reach the first page and disable
    // Tilbake, and one step forward returns to 1080.
    v.Innhold->click();
    QCOMPARE(v.side(), QUrl(QStringLiteral("qrc:/help/index.html")));
    QVERIFY(v.Tilbake->isEnabled());
    v.Tilbake->click();
    QCOMPARE(v.side(), QUrl(QStringLiteral("qrc:/help/1080.html")));
    QVERIFY(v.Fremover->isEnabled());
    v.Tilbake->click();
    QCOMPARE(v.side(), QUrl(QStringLiteral("qrc:/help/index.html")));
    QVERIFY(!v.Tilbake->isEnabled());
    v.Fremover->click();
    QCOMPARE(v.side(), QUrl(QStringLiteral("qrc:/help/1080.html")));
}

// F1 in a modal dialog: the help window belongs to the dialog, so the dialog's modality leaves
// it to be read and scrolled, and it goes when the dialog goes.
void TestHjelp::hjelpevinduetHorerTilDialogen()
{
    Hjelp::settApner({});
    auto dialog = std::make_unique<QDialog>();
    dialog->setModal(true);
    dialog->show();
    // With the dialog as the active modal widget, the help window takes it as parent yet stays a
    // separate top-level window.
    QCOMPARE(QApplication::activeModalWidget(), dialog.get());
    QVERIFY(Hjelp::visHjelp(Hjelp::KontekstKunde));
    QCOMPARE(hjelpevinduer().size(), 1);
    QPointer<Hjelpevindu> v = hjelpevinduer().first();
    QCOMPARE(v->parentWidget(), dialog.get());
    QVERIFY(v->isWindow());
    // A second F1 in the same dialog reuses that window.
    QVERIFY(Hjelp::visHjelp(Hjelp::KontekstKunde));
    QCOMPARE(hjelpevinduer().size(), 1);
    // Destroying the dialog also deletes its child help window, so the QPointer becomes null.
    dialog.reset();
    QVERIFY(v.isNull());
}

void TestHjelp::sikkerhetskopiForklares()
{
    const QString tekst = QString::fromUtf8(lesFil(QStringLiteral(":/help/1150.html")));
    // The backup page must contain every listed fragment. Both the contents page and page 1070
    // must link to it.
    for (const char* del : {"Ta sikkerhetskopi...", "Hent tilbake sikkerhetskopi...", ".bkp", "Hent...",
                            "Før gjenoppretting", "minnepenn"})
        QVERIFY2(tekst.contains(QString::fromUtf8(del)), del);
    for (const char* side : {":/help/index.html", ":/help/1070.html"})
        QVERIFY2(QString::fromUtf8(lesFil(QString::fromLatin1(side))).contains(QStringLiteral("href=\"1150.html\"")),
                 side);
}

QTEST_MAIN(TestHjelp)
#include "tst_hjelp.moc"
