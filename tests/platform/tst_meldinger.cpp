/*
 * Tests the Meldinger message functions in two modes. While a SkriptetSvar exists, vis, sporJaNei,
 * advarsel, info, feil, inputBox and pip take answers from its queue. They record each request in
 * meldinger(), inndata() or antallPip(), and the tests check both the returned values and the
 * recorded fields. They also check the std::logic_error thrown when the script is empty or an
 * answer does not fit. The ekte tests run with no script, so a real QMessageBox or QInputDialog
 * opens; vedNesteModal is armed first and operates that dialog from inside its event loop. The
 * toString overloads make QCOMPARE failures print enum names.
 */
#include "platform/meldinger.h"

#include "platform/dbfeil.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace Meldinger;

Q_DECLARE_METATYPE(Meldinger::Knapper)
Q_DECLARE_METATYPE(Meldinger::Svar)
Q_DECLARE_METATYPE(Meldinger::Ikon)
Q_DECLARE_METATYPE(std::function<void()>)

namespace Meldinger {

// Readable values in failure reports; found by QCOMPARE through argument-dependent lookup.
char* toString(Svar svar)
{
    // Indexed by the enum's numeric value, so the names must stay in Svar's value order; qstrdup
    // because QTest frees the returned string with delete[].
    static const char* const navn[] = {"Ok", "Avbryt", "Ja", "Nei"};
    return qstrdup(navn[static_cast<int>(svar)]);
}

char* toString(Ikon ikon)
{
    // Same order rule as above, for Ikon.
    static const char* const navn[] = {"Ingen", "Informasjon", "Advarsel", "Feil", "Sporsmal"};
    return qstrdup(navn[static_cast<int>(ikon)]);
}

char* toString(Knapper knapper)
{
    // Same order rule, for Knapper.
    static const char* const navn[] = {"Ok", "OkAvbryt", "JaNei", "JaNeiAvbryt"};
    return qstrdup(navn[static_cast<int>(knapper)]);
}

} // namespace Meldinger

namespace {

// Runs handling on the next modal window that opens, inside its event loop. Whatever the handling
// leaves open is closed, and the watch gives up after a while, so a test can never hang.
void vedNesteModal(std::function<void(QWidget*)> handling)
{
    // Parented to the application so the timer outlives this call and keeps polling after the
    // caller blocks in the dialog.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    // Shared, because the lambda is copied into the connection and the count must persist between
    // timeouts.
    auto forsok = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, forsok, handling]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // Gives up after 1000 empty polls, about 10 seconds at 10 ms each, so a dialog that
            // never opens cannot leave the timer running.
            if (++*forsok > 1000) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        // Stopped before handling runs, so a dialog opened by handling is not caught by this same
        // watch.
        timer->stop();
        timer->deleteLater();
        handling(modal);
        // If handling left the same dialog open, a QDialog is rejected so the blocked call
        // returns.
        if (QApplication::activeModalWidget() == modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
        }
    });
    timer->start();
}

QStringList knappetekster(QWidget* boks)
{
    QStringList tekster;
    const auto knapper = boks->findChildren<QPushButton*>();
    for (const QPushButton* knapp : knapper)
        tekster.append(knapp->text());
    // Sorted so the comparison does not depend on the platform's button order.
    tekster.sort();
    return tekster;
}

QPushButton* knappMedTekst(QWidget* boks, const QString& tekst)
{
    const auto knapper = boks->findChildren<QPushButton*>();
    // Returns the first button whose text matches exactly, mnemonic ampersand included, or
    // nullptr.
    for (QPushButton* knapp : knapper) {
        if (knapp->text() == tekst)
            return knapp;
    }
    return nullptr;
}

} // namespace

class TestMeldinger : public QObject {
    Q_OBJECT

private slots:
    void sporJaNeiGirSvaret_data();
    void sporJaNeiGirSvaret();
    void enkleMeldingerHarIkonOgOk_data();
    void enkleMeldingerHarIkonOgOk();
    void visGirSkriptetSvar();
    void visUnntakViserMeldingenSomFeil_data();
    void visUnntakViserMeldingenSomFeil();
    void inputBoxGirSkriptetTekst();
    void tomtSkriptFeilerIStedetForAVente();
    void tomtSkriptForInputBoxFeiler();
    void svarSomIkkeErEnKnappFeiler();
    void pipTellesIkkeLyd();
    void bareEttSkriptOmGangen();
    void ubrukteSvarOgNullstill();

    void ekteBoks_data();
    void ekteBoks();
    void ekteBoksViserRenTekstMedLinjeskift();
    void detaljerBakDetaljknappen();
    void ekteInputBox_data();
    void ekteInputBox();
};

void TestMeldinger::sporJaNeiGirSvaret_data()
{
    QTest::addColumn<Svar>("svar");
    QTest::addColumn<bool>("forventet");
    QTest::newRow("ja") << Svar::Ja << true;
    QTest::newRow("nei") << Svar::Nei << false;
}

void TestMeldinger::sporJaNeiGirSvaret()
{
    QFETCH(Svar, svar);
    QFETCH(bool, forventet);
    SkriptetSvar skript;
    skript.svar(svar);
    // The scripted answer, not the default, decides the result: Ja gives true and Nei gives false.
    QCOMPARE(sporJaNei(nullptr, QStringLiteral("Slette kunde"),
                       QStringLiteral("Er du sikker på at du vil slette denne kunden?")),
             forventet);
    QCOMPARE(skript.meldinger().size(), 1);
    const Melding m = skript.meldinger().first();
    QCOMPARE(m.tittel, QStringLiteral("Slette kunde"));
    QCOMPARE(m.tekst, QStringLiteral("Er du sikker på at du vil slette denne kunden?"));
    QCOMPARE(m.ikon, Ikon::Sporsmal);
    QCOMPARE(m.knapper, Knapper::JaNei);
    // The recorded default is Nei for both rows.
    QCOMPARE(m.standard, Svar::Nei);
}

void TestMeldinger::enkleMeldingerHarIkonOgOk_data()
{
    QTest::addColumn<int>("hvilken");
    QTest::addColumn<Ikon>("ikon");
    QTest::newRow("advarsel") << 0 << Ikon::Advarsel;
    QTest::newRow("info") << 1 << Ikon::Informasjon;
    QTest::newRow("feil") << 2 << Ikon::Feil;
}

void TestMeldinger::enkleMeldingerHarIkonOgOk()
{
    QFETCH(int, hvilken);
    QFETCH(Ikon, ikon);
    // Indexed by hvilken, so data rows 0, 1 and 2 must match the order advarsel, info, feil.
    const std::function<void(QWidget*, const QString&, const QString&)> funksjoner[] = {
        advarsel, info, feil};
    SkriptetSvar skript;
    skript.svar(Svar::Ok);
    funksjoner[hvilken](nullptr, QStringLiteral("Feil"), QStringLiteral("Kundenummeret finnes."));
    QCOMPARE(skript.meldinger().size(), 1);
    const Melding m = skript.meldinger().first();
    QCOMPARE(m.tittel, QStringLiteral("Feil"));
    QCOMPARE(m.tekst, QStringLiteral("Kundenummeret finnes."));
    QCOMPARE(m.ikon, ikon);
    QCOMPARE(m.knapper, Knapper::Ok);
    QCOMPARE(m.standard, Svar::Ok);
    // The single queued Ok was used by the box.
    QCOMPARE(skript.ubrukteSvar(), 0);
}

void TestMeldinger::visGirSkriptetSvar()
{
    SkriptetSvar skript;
    skript.svar(Svar::Avbryt);
    skript.svar(Svar::Ja);
    // Answers come out in queue order regardless of the default: the first box gets Avbryt
    // although its default is Ja.
    QCOMPARE(vis(nullptr, QStringLiteral("A"), QStringLiteral("a"), Ikon::Ingen,
                 Knapper::JaNeiAvbryt, Svar::Ja),
             Svar::Avbryt);
    QCOMPARE(vis(nullptr, QStringLiteral("B"), QStringLiteral("b"), Ikon::Sporsmal,
                 Knapper::JaNeiAvbryt, Svar::Avbryt),
             Svar::Ja);
    QCOMPARE(skript.meldinger().size(), 2);
    QCOMPARE(skript.meldinger().at(0).tittel, QStringLiteral("A"));
    QCOMPARE(skript.meldinger().at(1).standard, Svar::Avbryt);
}

void TestMeldinger::visUnntakViserMeldingenSomFeil_data()
{
    QTest::addColumn<std::function<void()>>("kast");
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QString>("detaljer");
    // A plain std::exception's message becomes the text, with no details.
    QTest::newRow("egen melding") << std::function<void()>([] { throw std::runtime_error("Finner ikke skriveren PDF."); })
                                  << "Finner ikke skriveren PDF." << QString();
    // The engine's English words never stand alone in the box.
    QTest::newRow("motorfeil") << std::function<void()>([] { throw DbFeil(QStringLiteral("disk I/O error"), 10); })
                               << "Kommandoen ble avbrutt av en feil i tabellene." << "disk I/O error";
    QTest::newRow("tabell i bruk")
        << std::function<void()>([] { throw DbFeil(QStringLiteral("database is locked"), 5); })
        << "Tabellene er i bruk av et annet program. Lukk det andre programmet og prøv igjen."
        << "database is locked";
}

void TestMeldinger::visUnntakViserMeldingenSomFeil()
{
    QFETCH(std::function<void()>, kast);
    QFETCH(QString, tekst);
    QFETCH(QString, detaljer);
    SkriptetSvar skript;
    skript.svar(Svar::Ok);
    try {
        // Thrown and caught here, so visUnntak receives the exception through a std::exception
        // reference as a catch site would pass it.
        kast();
    } catch (const std::exception& e) {
        visUnntak(nullptr, e);
    }
    QCOMPARE(skript.meldinger().size(), 1);
    const Melding m = skript.meldinger().first();
    QCOMPARE(m.tittel, QStringLiteral("Feil"));
    QCOMPARE(m.tekst, tekst);
    QCOMPARE(m.detaljer, detaljer);
    QCOMPARE(m.ikon, Ikon::Feil);
    QCOMPARE(m.knapper, Knapper::Ok);
}

void TestMeldinger::inputBoxGirSkriptetTekst()
{
    SkriptetSvar skript;
    skript.tekst(QStringLiteral(" 1001 "));
    // nullopt scripts a cancelled input box.
    skript.tekst(std::nullopt);
    const auto forste = inputBox(nullptr, QStringLiteral("Fakturanummer"),
                                 QStringLiteral("Sett fakturanr for første faktura"), QStringLiteral("1"));
    QVERIFY(forste.has_value());
    // The scripted text comes back unchanged, spaces included.
    QCOMPARE(*forste, QStringLiteral(" 1001 "));
    QCOMPARE(inputBox(nullptr, QStringLiteral("Gå til side"), QStringLiteral("Side"), QStringLiteral("3")),
             std::nullopt);
    QCOMPARE(skript.inndata().size(), 2);
    QCOMPARE(skript.inndata().at(0).tittel, QStringLiteral("Fakturanummer"));
    QCOMPARE(skript.inndata().at(0).ledetekst, QStringLiteral("Sett fakturanr for første faktura"));
    QCOMPARE(skript.inndata().at(0).standard, QStringLiteral("1"));
    QCOMPARE(skript.inndata().at(1).standard, QStringLiteral("3"));
    // Input boxes are recorded only in inndata, not among the messages.
    QVERIFY(skript.meldinger().isEmpty());
}

void TestMeldinger::tomtSkriptFeilerIStedetForAVente()
{
    SkriptetSvar skript;
    // With nothing queued the call throws instead of blocking, yet the request is still recorded.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             sporJaNei(nullptr, QStringLiteral("Avbryte"), QStringLiteral("Sikker?")));
    QCOMPARE(skript.meldinger().size(), 1);
}

void TestMeldinger::tomtSkriptForInputBoxFeiler()
{
    SkriptetSvar skript;
    skript.svar(Svar::Ok);
    // A queued button answer cannot serve an input box, so the call throws.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, inputBox(nullptr, QStringLiteral("Fakturanummer"),
                                                        QStringLiteral("Sett"), QStringLiteral("1")));
}

void TestMeldinger::svarSomIkkeErEnKnappFeiler()
{
    SkriptetSvar skript;
    skript.svar(Svar::Ja);
    // Ja is not one of an Ok-only box's buttons, so the call throws.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             advarsel(nullptr, QStringLiteral("Feil"), QStringLiteral("Mangler kunde")));
}

void TestMeldinger::pipTellesIkkeLyd()
{
    SkriptetSvar skript;
    pip();
    pip();
    // Each pip is counted; no answer needs to be queued for it.
    QCOMPARE(skript.antallPip(), 2);
}

void TestMeldinger::bareEttSkriptOmGangen()
{
    {
        SkriptetSvar forste;
        QVERIFY(SkriptetSvar::aktiv() == &forste);
        // Creating a second script while one is active throws, and the first stays active.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, SkriptetSvar{});
        QVERIFY(SkriptetSvar::aktiv() == &forste);
    }
    // Destroying the script clears the active one, so a new one can be created.
    QVERIFY(SkriptetSvar::aktiv() == nullptr);
    SkriptetSvar andre;
    QVERIFY(SkriptetSvar::aktiv() == &andre);
}

void TestMeldinger::ubrukteSvarOgNullstill()
{
    SkriptetSvar skript;
    skript.svar(Svar::Ok);
    skript.svar(Svar::Ja);
    skript.tekst(QStringLiteral("x"));
    QCOMPARE(skript.ubrukteSvar(), 3);
    info(nullptr, QStringLiteral("T"), QStringLiteral("t"));
    pip();
    // info used the Ok, and pip uses nothing, so Ja and the text remain: 3 becomes 2.
    QCOMPARE(skript.ubrukteSvar(), 2);
    skript.nullstill();
    QVERIFY(skript.meldinger().isEmpty());
    QCOMPARE(skript.antallPip(), 0);
    // nullstill clears the records but keeps the answers still queued.
    QCOMPARE(skript.ubrukteSvar(), 2);
}

void TestMeldinger::ekteBoks_data()
{
    QTest::addColumn<Knapper>("knapper");
    QTest::addColumn<Svar>("standard");
    QTest::addColumn<QString>("handling"); // "esc", "enter" or the text of a button to click
    QTest::addColumn<QStringList>("forventedeKnapper");
    QTest::addColumn<QString>("forventetStandard");
    QTest::addColumn<Svar>("forventetSvar");

    const QStringList jaNei{QStringLiteral("&Ja"), QStringLiteral("&Nei")};
    const QStringList jaNeiAvbryt{QStringLiteral("&Ja"), QStringLiteral("&Nei"), QStringLiteral("Avbryt")};
    const QStringList okAvbryt{QStringLiteral("&OK"), QStringLiteral("Avbryt")};
    const QStringList ok{QStringLiteral("&OK")};

    // Escape gives Nei with Ja/Nei, Avbryt when Avbryt is present and OK in an Ok-only box; a
    // default that is not among the buttons falls back to OK, as the last row checks.
    QTest::newRow("ja/nei, enter gir standard nei") << Knapper::JaNei << Svar::Nei << "enter" << jaNei << "&Nei" << Svar::Nei;
    QTest::newRow("ja/nei, esc gir nei") << Knapper::JaNei << Svar::Ja << "esc" << jaNei << "&Ja" << Svar::Nei;
    QTest::newRow("ja/nei, standard ja") << Knapper::JaNei << Svar::Ja << "enter" << jaNei << "&Ja" << Svar::Ja;
    QTest::newRow("ja/nei, klikk ja") << Knapper::JaNei << Svar::Nei << "&Ja" << jaNei << "&Nei" << Svar::Ja;
    QTest::newRow("ja/nei/avbryt, esc gir avbryt") << Knapper::JaNeiAvbryt << Svar::Ja << "esc" << jaNeiAvbryt << "&Ja" << Svar::Avbryt;
    QTest::newRow("ja/nei/avbryt, klikk nei") << Knapper::JaNeiAvbryt << Svar::Ja << "&Nei" << jaNeiAvbryt << "&Ja" << Svar::Nei;
    QTest::newRow("ok/avbryt, esc gir avbryt") << Knapper::OkAvbryt << Svar::Ok << "esc" << okAvbryt << "&OK" << Svar::Avbryt;
    QTest::newRow("ok/avbryt, enter gir ok") << Knapper::OkAvbryt << Svar::Ok << "enter" << okAvbryt << "&OK" << Svar::Ok;
    QTest::newRow("ok, esc gir ok") << Knapper::Ok << Svar::Ok << "esc" << ok << "&OK" << Svar::Ok;
    QTest::newRow("ok, ukjent standard blir ok") << Knapper::Ok << Svar::Nei << "enter" << ok << "&OK" << Svar::Ok;
}

void TestMeldinger::ekteBoks()
{
    QFETCH(Knapper, knapper);
    QFETCH(Svar, standard);
    QFETCH(QString, handling);
    QFETCH(QStringList, forventedeKnapper);
    QFETCH(QString, forventetStandard);
    QFETCH(Svar, forventetSvar);

    QStringList sett;
    QString settStandard;
    QString tittel;
    QMessageBox::Icon ikon = QMessageBox::NoIcon;
    // Armed before vis, which blocks until the box closes; the handler then runs inside the box's
    // event loop.
    vedNesteModal([&](QWidget* modal) {
        auto* boks = qobject_cast<QMessageBox*>(modal);
        // Anything other than a message box is left open, for vedNesteModal to reject if it is a
        // QDialog.
        if (!boks)
            return;
        tittel = boks->windowTitle();
        ikon = boks->icon();
        sett = knappetekster(boks);
        // settStandard stays empty when the box has no default button, which fails the comparison
        // below.
        if (boks->defaultButton())
            settStandard = boks->defaultButton()->text();
        if (handling == QLatin1String("esc"))
            QTest::keyClick(boks, Qt::Key_Escape);
        else if (handling == QLatin1String("enter"))
            QTest::keyClick(boks, Qt::Key_Return);
        else if (QPushButton* knapp = knappMedTekst(boks, handling))
            knapp->click();
    });

    const Svar svar = vis(nullptr, QStringLiteral("Sikkerhetskopi"), QStringLiteral("Er du sikker?"),
                          Ikon::Sporsmal, knapper, standard);
    QCOMPARE(tittel, QStringLiteral("Sikkerhetskopi"));
    QCOMPARE(ikon, QMessageBox::Question);
    QCOMPARE(sett, forventedeKnapper);
    QCOMPARE(settStandard, forventetStandard);
    QCOMPARE(svar, forventetSvar);
}

void TestMeldinger::ekteBoksViserRenTekstMedLinjeskift()
{
    QString vistTekst;
    Qt::TextFormat format = Qt::AutoText;
    vedNesteModal([&](QWidget* modal) {
        if (auto* boks = qobject_cast<QMessageBox*>(modal)) {
            vistTekst = boks->text();
            format = boks->textFormat();
            QTest::keyClick(boks, Qt::Key_Escape);
        }
    });
    // The \r must become \n, and plain-text format keeps <b> as literal characters.
    feil(nullptr, QStringLiteral("Feil"),
         QStringLiteral("Kunne ikke opprette datakatalog.\rSjekk <b>rettigheter</b>"));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(vistTekst, QStringLiteral("Kunne ikke opprette datakatalog.\nSjekk <b>rettigheter</b>"));
}

// The engine's own text goes behind the details button, the Norwegian message in front.
void TestMeldinger::detaljerBakDetaljknappen()
{
    {
        // Scripted, the details are recorded separately from the text.
        SkriptetSvar skript;
        skript.svar(Svar::Ok);
        feilMedDetaljer(nullptr, QStringLiteral("Feil"), QStringLiteral("Tabellene er i bruk."),
                        QStringLiteral("database is locked"));
        QCOMPARE(skript.meldinger().size(), 1);
        const Melding m = skript.meldinger().first();
        QCOMPARE(m.tekst, QStringLiteral("Tabellene er i bruk."));
        QCOMPARE(m.detaljer, QStringLiteral("database is locked"));
        QCOMPARE(m.ikon, Ikon::Feil);
        QCOMPARE(m.knapper, Knapper::Ok);
    }
    QString vistTekst;
    // Starts non-empty, so a handler that never ran is told apart from empty details.
    QString vistDetalj = QStringLiteral("ikke vist");
    QStringList knapper;
    vedNesteModal([&](QWidget* modal) {
        if (auto* boks = qobject_cast<QMessageBox*>(modal)) {
            vistTekst = boks->text();
            vistDetalj = boks->detailedText();
            for (QAbstractButton* b : boks->findChildren<QAbstractButton*>())
                knapper << b->text();
            QTest::keyClick(boks, Qt::Key_Escape);
        }
    });
    // Unscripted, a real box shows the Norwegian text and puts the engine text, with \r turned
    // into \n, behind the details button.
    feilMedDetaljer(nullptr, QStringLiteral("Feil"), QStringLiteral("Tabellene er i bruk."),
                    QStringLiteral("database is locked\r(ordre.dat)"));
    QCOMPARE(vistTekst, QStringLiteral("Tabellene er i bruk."));
    QCOMPARE(vistDetalj, QStringLiteral("database is locked\n(ordre.dat)"));
    knapper.sort();
    // The details button appears among the box's buttons with its Norwegian label.
    QCOMPARE(knapper, (QStringList { QStringLiteral("&OK"), QStringLiteral("Vis detaljer...") }));
}

void TestMeldinger::ekteInputBox_data()
{
    QTest::addColumn<bool>("godta");
    QTest::addColumn<QString>("skrevet");
    QTest::addColumn<std::optional<QString>>("forventet");
    QTest::newRow("ok med ny tekst") << true << QStringLiteral("42") << std::optional<QString>(QStringLiteral("42"));
    // An empty skrevet leaves the default "7" in place, so OK returns it.
    QTest::newRow("ok med standard") << true << QString() << std::optional<QString>(QStringLiteral("7"));
    // Avbryt gives nullopt even after text was typed.
    QTest::newRow("avbryt") << false << QStringLiteral("42") << std::optional<QString>();
}

void TestMeldinger::ekteInputBox()
{
    QFETCH(bool, godta);
    QFETCH(QString, skrevet);
    QFETCH(std::optional<QString>, forventet);

    QStringList sett;
    QString tittel;
    QString ledetekst;
    QString standardtekst;
    vedNesteModal([&](QWidget* modal) {
        auto* boks = qobject_cast<QInputDialog*>(modal);
        if (!boks)
            return;
        tittel = boks->windowTitle();
        ledetekst = boks->labelText();
        // Read before any typing, so standardtekst holds the default that inputBox supplied.
        standardtekst = boks->textValue();
        sett = knappetekster(boks);
        if (!skrevet.isEmpty())
            boks->setTextValue(skrevet);
        if (QPushButton* knapp = knappMedTekst(boks, godta ? QStringLiteral("&OK") : QStringLiteral("Avbryt")))
            knapp->click();
    });

    const auto svar = inputBox(nullptr, QStringLiteral("Gå til side"), QStringLiteral("Side"), QStringLiteral("7"));
    QCOMPARE(tittel, QStringLiteral("Gå til side"));
    QCOMPARE(ledetekst, QStringLiteral("Side"));
    QCOMPARE(standardtekst, QStringLiteral("7"));
    QCOMPARE(sett, (QStringList{QStringLiteral("&OK"), QStringLiteral("Avbryt")}));
    QCOMPARE(svar, forventet);
}

QTEST_MAIN(TestMeldinger)
#include "tst_meldinger.moc"
