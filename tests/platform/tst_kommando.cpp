/*
 * Checks KjorKommando and Kommando, which run a command and turn any exception it throws into one
 * error box. feilBlirMelding runs each data row's lambda through KjorKommando while a SkriptetSvar
 * is active, so the box is recorded instead of shown. It then compares the recorded title, text,
 * details, icon and buttons with the row. kommandoForConnect wires several Kommando slots to one
 * checkable button and uses Vindu::kall to check that the handlers ran in connection order,
 * including the one connected after a throwing handler.
 */
#include "platform/belop.h"
#include "platform/dbfeil.h"
#include "platform/kommando.h"
#include "platform/meldinger.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QtTest>

#include <functional>

using Meldinger::Ikon;
using Meldinger::SkriptetSvar;
using Meldinger::Svar;

// Lets std::function<void()> be a QTest data column, so each row can carry the command to run.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// A window whose handlers note what they were given.
class Vindu : public QWidget {
public:
    // Handlers append here in the order they run, so one comparison checks both which handlers ran
    // and their sequence.
    QStringList kall;
    void utenArgument() { kall << QStringLiteral("uten"); }
    void medArgument(bool avkrysset) { kall << QStringLiteral("med %1").arg(avkrysset); }
    void feiler() { throw DbFeil(QStringLiteral("disk I/O error")); }
};

} // namespace

// The one place where a command's uncaught error ends: which message each error gives, and that
// the slots made for connect() run their handler through it.
class TestKommando : public QObject {
    Q_OBJECT

private slots:
    void feilBlirMelding_data()
    {
        QTest::addColumn<std::function<void()>>("kommando");
        QTest::addColumn<QString>("tekst");   // empty when no box is shown
        QTest::addColumn<QString>("detaljer");
        // A command that returns normally: KjorKommando must report true and record no box.
        QTest::newRow("ingen feil") << std::function<void()>([] {}) << QString() << QString();
        QTest::newRow("motorfeil") << std::function<void()>([] { throw DbFeil(QStringLiteral("disk I/O error"), 10); })
                                   << "Kommandoen ble avbrutt av en feil i tabellene." << "disk I/O error";
        // This row and the next use different codes but expect the same in-use text, with the
        // engine's own words as details.
        QTest::newRow("tabell i bruk")
            << std::function<void()>([] { throw DbFeil(QStringLiteral("database is locked"), 5); })
            << "Tabellene er i bruk av et annet program. Lukk det andre programmet og prøv igjen."
            << "database is locked";
        QTest::newRow("tabell låst i samme forbindelse")
            << std::function<void()>([] { throw DbFeil(QStringLiteral("database table is locked"), 6); })
            << "Tabellene er i bruk av et annet program. Lukk det andre programmet og prøv igjen."
            << "database table is locked";
        // A Belop error expects its own text and no details.
        QTest::newRow("beløpsfeil")
            << std::function<void()>([] { Belop::div(Belop(10000), Belop(0)); }) << "Divisjon med null" << QString();
        // Any other std::exception gets the general text, with its what() as details.
        QTest::newRow("annen feil")
            << std::function<void()>([] { throw std::runtime_error("noe uventet"); })
            << "Kommandoen ble avbrutt av en uventet feil." << "noe uventet";
    }

    void feilBlirMelding()
    {
        QFETCH(std::function<void()>, kommando);
        QFETCH(QString, tekst);
        QFETCH(QString, detaljer);
        SkriptetSvar svar;
        // Only a row that expects a box queues an answer; with an empty script a box throws
        // std::logic_error, as tomtSkriptFeilerIStedetForAVente checks, so an unexpected box fails
        // the success row.
        if (!tekst.isEmpty())
            svar.svar(Svar::Ok);
        // Two cursors are pushed, as nested waiting code would do: after a failure the whole stack
        // must be gone, while after success it must be left untouched.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ferdig = KjorKommando(nullptr, kommando);
        QCOMPARE(ferdig, tekst.isEmpty());
        if (tekst.isEmpty()) {
            QVERIFY(svar.meldinger().isEmpty());
            QVERIFY(QGuiApplication::overrideCursor());
            // Pops what the success case left, so the next data row starts with no override
            // cursor.
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
            return;
        }
        QCOMPARE(svar.meldinger().size(), 1);
        const Meldinger::Melding m = svar.meldinger().first();
        QCOMPARE(m.tittel, QStringLiteral("Feil"));
        QCOMPARE(m.tekst, tekst);
        QCOMPARE(m.detaljer, detaljer);
        QCOMPARE(m.ikon, Ikon::Feil);
        QCOMPARE(m.knapper, Meldinger::Knapper::Ok);
        QVERIFY(!QGuiApplication::overrideCursor()); // the hourglass of the stopped command is gone
    }

    // A button's clicked(bool) reaches a handler with or without its argument, and a handler that
    // fails shows its message without the exception leaving the signal.
    void kommandoForConnect()
    {
        Vindu vindu;
        QPushButton knapp;
        // Checkable, so click() toggles it on and clicked carries true, which gives "med 1" and
        // "lambda 1".
        knapp.setCheckable(true);
        QObject::connect(&knapp, &QPushButton::clicked, &vindu, Kommando(&vindu, &Vindu::utenArgument));
        QObject::connect(&knapp, &QPushButton::clicked, &vindu, Kommando(&vindu, &Vindu::medArgument));
        QObject::connect(&knapp, &QPushButton::clicked, &vindu,
                         Kommando(&vindu, [&vindu](bool b) { vindu.kall << QStringLiteral("lambda %1").arg(b); }));
        // Throws DbFeil; the scripted Ok answers its box, and the slot connected after it must
        // still run.
        QObject::connect(&knapp, &QPushButton::clicked, &vindu, Kommando(&vindu, &Vindu::feiler));
        QObject::connect(&knapp, &QPushButton::clicked, &vindu,
                         Kommando(&vindu, [&vindu] { vindu.kall << QStringLiteral("etter"); }));
        SkriptetSvar svar;
        svar.svar(Svar::Ok);
        knapp.click();
        // utenArgument is reached although clicked passes a bool, and "etter" shows the exception
        // did not stop the remaining slots.
        QCOMPARE(vindu.kall, (QStringList { "uten", "med 1", "lambda 1", "etter" }));
        QCOMPARE(svar.meldinger().size(), 1);
        QCOMPARE(svar.meldinger().first().detaljer, QStringLiteral("disk I/O error"));
    }
};

QTEST_MAIN(TestKommando)
#include "tst_kommando.moc"
