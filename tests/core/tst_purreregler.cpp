/*
 * Checks the reminder rules one function at a time: when a fee may be charged, which reminder may
 * come next, the fee cap, the deadline range, late-payment interest, and reading, writing and
 * validating the settings file. Most checks are Qt data-driven pairs: each `_data` slot declares
 * columns and adds named rows, and the slot of the same name fetches one row at a time with QFETCH
 * and compares. All amounts are `qint64` counts of ten-thousandths of a krone, the unit
 * `Belop::titusendeler()` returns, and the due date in the rule tests is fixed at 1 November 2026.
 */
#include "core/purreoppsett.h"
#include "core/purreregler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One krone is 10 000 units and one øre is 100, so `35 * krone` is 350 000 and `3750 * ore` is 375
// 000, both read back through `titusendeler()`.
constexpr qint64 krone = 10000;
constexpr qint64 ore = 100;

// Builds a history of exactly one ordinary reminder, sent on `dato` with its own deadline `frist`.
QList<TidligerePurring> purring(const QDate& dato, const QDate& frist)
{
    return {TidligerePurring{Purreart::Purring, dato, frist}};
}

// Takes rates in hundredths of a percent and scales them by 100 into the same ten-thousandths as
// amounts: 1250 becomes `Belop(125000)`, that is 12,50 %, and 10001 becomes 100,01 %.
QList<Rentesats> satser(std::initializer_list<std::pair<QDate, qint64>> liste)
{
    QList<Rentesats> s;
    for (const auto& [fra, hundredeler] : liste)
        s << Rentesats{fra, Belop(hundredeler * 100)};
    return s;
}

} // namespace

// Without these declarations the list types could not be stored in a test column or taken out by
// QFETCH.
Q_DECLARE_METATYPE(QList<TidligerePurring>)
Q_DECLARE_METATYPE(QList<Rentesats>)

// The reminder rules as the law has them: the 14 days before a fee, the cap of the fee, which
// reminder comes next and when none may, and the late-payment interest day by day over rate
// changes and leap years.
class TestPurreregler : public QObject {
    Q_OBJECT

private slots:
    void gebyr_data()
    {
        // With the due date at 1 November, the first day a fee is allowed is 15 November, 14 days
        // on. An inkassovarsel fee needs the day after the reminder's deadline, and that deadline
        // must itself be at least 14 days after the reminder: 15 to 29 November passes, 15 to 28
        // November does not.
        QTest::addColumn<QDate>("dato");
        QTest::addColumn<QList<TidligerePurring>>("tidligere");
        QTest::addColumn<bool>("tillatt");
        // Due 1 November.
        QTest::newRow("13 dager etter forfall") << QDate(2026, 11, 14) << QList<TidligerePurring>() << false;
        QTest::newRow("14 dager etter forfall") << QDate(2026, 11, 15) << QList<TidligerePurring>() << true;
        QTest::newRow("på forfallsdagen") << QDate(2026, 11, 1) << QList<TidligerePurring>() << false;
        QTest::newRow("inkassovarsel dagen etter fristen")
            << QDate(2026, 11, 30) << purring(QDate(2026, 11, 15), QDate(2026, 11, 29)) << true;
        QTest::newRow("inkassovarsel på fristdagen")
            << QDate(2026, 11, 29) << purring(QDate(2026, 11, 15), QDate(2026, 11, 29)) << false;
        QTest::newRow("første frist under 14 dager")
            << QDate(2026, 12, 20) << purring(QDate(2026, 11, 15), QDate(2026, 11, 28)) << false;
        QTest::newRow("etter to varsler")
            << QDate(2027, 1, 20)
            << (purring(QDate(2026, 11, 15), QDate(2026, 11, 29))
                << TidligerePurring{Purreart::Inkassovarsel, QDate(2026, 12, 1), QDate(2026, 12, 15)})
            << false;
    }
    void gebyr()
    {
        QFETCH(QDate, dato);
        QFETCH(QList<TidligerePurring>, tidligere);
        QFETCH(bool, tillatt);
        // Arguments are the due date, the date of the new letter and the reminders already sent.
        QCOMPARE(GebyrTillatt(QDate(2026, 11, 1), dato, tidligere), tillatt);
    }

    void nestePurring_data()
    {
        QTest::addColumn<QList<TidligerePurring>>("tidligere");
        QTest::addColumn<QDate>("idag");
        QTest::addColumn<int>("karensdager");
        QTest::addColumn<bool>("mulig");
        // Holds the enum as an int: the rows expect 1 for a first reminder and 2 after one
        // reminder.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("hindring");
        const QList<TidligerePurring> ingen;
        const QList<TidligerePurring> en = purring(QDate(2026, 11, 10), QDate(2026, 11, 24));
        // Due 1 November.
        QTest::newRow("på forfallsdagen") << ingen << QDate(2026, 11, 1) << 0 << false << 0
                                          << "fakturaen forfaller 01.11.2026 og er ikke forfalt ennå.";
        QTest::newRow("dagen etter") << ingen << QDate(2026, 11, 2) << 0 << true << 1 << "";
        // With 10 days of grace from 1 November, the 11th is still refused and the 12th is the
        // first allowed day; with no grace the day after the due date is already allowed.
        QTest::newRow("innenfor karenstiden") << ingen << QDate(2026, 11, 11) << 10 << false << 0
                                              << "første purring sendes tidligst 12.11.2026.";
        QTest::newRow("karenstiden ute") << ingen << QDate(2026, 11, 12) << 10 << true << 1 << "";
        // A reminder's deadline day itself still runs, so the next step opens the day after, on
        // the 25th.
        QTest::newRow("purringens frist løper") << en << QDate(2026, 11, 24) << 0 << false << 0
                                                << "fristen i purringen, 24.11.2026, er ikke ute ennå.";
        QTest::newRow("purringens frist ute") << en << QDate(2026, 11, 25) << 0 << true << 2 << "";
        QTest::newRow("tredje avvises")
            << (QList<TidligerePurring>(en) << TidligerePurring{Purreart::Inkassovarsel, QDate(2026, 11, 25), QDate(2026, 12, 9)})
            << QDate(2027, 1, 5) << 0 << false << 0
            << "purring og inkassovarsel er sendt; neste steg er inkasso, ikke en ny purring.";
    }
    void nestePurring()
    {
        QFETCH(QList<TidligerePurring>, tidligere);
        QFETCH(QDate, idag);
        QFETCH(int, karensdager);
        QFETCH(bool, mulig);
        QFETCH(int, art);
        QFETCH(QString, hindring);
        const NestePurring n = NestePurringFor(QDate(2026, 11, 1), tidligere, idag, karensdager);
        QCOMPARE(n.mulig, mulig);
        QCOMPARE(n.hindring, hindring);
        // Rows that refuse carry 0 for `art`, so the kind is compared only when a reminder is
        // possible.
        if (mulig)
            QCOMPARE(static_cast<int>(n.art), art);
    }

    void gebyrtak_data()
    {
        QTest::addColumn<qint64>("inkassosats");
        QTest::addColumn<qint64>("tak");
        // The cap is a twentieth of the collection rate: 700 / 20 = 35,00, 750 / 20 = 37,50 and
        // 733 / 20 = 36,65.
        QTest::newRow("700") << 700 * krone << 35 * krone;
        QTest::newRow("750") << 750 * krone << 3750 * ore;
        QTest::newRow("733") << 733 * krone << 3665 * ore;
        // 701,01 / 20 = 35,0505: the cap never rounds up past the law.
        QTest::newRow("brøk av en øre") << 70101 * ore << 3505 * ore;
        // A zero rate gives a zero cap rather than an error.
        QTest::newRow("null") << qint64(0) << qint64(0);
    }
    void gebyrtak()
    {
        QFETCH(qint64, inkassosats);
        QFETCH(qint64, tak);
        QCOMPARE(Gebyrtak(Belop(inkassosats)).titusendeler(), tak);
        // The cap itself is accepted. One øre above it is tested only for a positive rate, since
        // at zero the cap row has nothing to exceed by.
        QVERIFY(GebyrFeil(Belop(tak), Belop(inkassosats)).isEmpty());
        if (inkassosats > 0)
            QVERIFY(!GebyrFeil(Belop(tak + ore), Belop(inkassosats)).isEmpty());
    }

    void gebyrOverTaketAvvises()
    {
        QCOMPARE(GebyrFeil(Belop(3501 * ore), Belop(700 * krone)),
                 QStringLiteral("Purregebyret kan ikke være høyere enn kr 35,00, en tjuedel av inkassosatsen på kr 700,00 "
                                "(inkassoforskriften § 1-2)."));
        // A negative fee gets its own message, checked before the cap.
        QCOMPARE(GebyrFeil(Belop(-ore), Belop(700 * krone)), QStringLiteral("Purregebyret kan ikke være negativt."));
    }

    void frist_data()
    {
        QTest::addColumn<int>("dager");
        QTest::addColumn<QDate>("frist");
        // The requested days are clamped to 14–90 from 1 December. Ten days and 14 days both land
        // on 15 December, 30 lands on 31 December, and 200 is cut to 90: 30 + 31 + 28 days reach
        // 28 February, so the deadline is 1 March 2027.
        QTest::newRow("under 14 gir 14") << 10 << QDate(2026, 12, 15);
        QTest::newRow("14") << 14 << QDate(2026, 12, 15);
        QTest::newRow("30") << 30 << QDate(2026, 12, 31);
        QTest::newRow("over 90 gir 90") << 200 << QDate(2027, 3, 1);
    }
    void frist()
    {
        QFETCH(int, dager);
        QFETCH(QDate, frist);
        QCOMPARE(Purrefrist(QDate(2026, 12, 1), dager), frist);
    }

    void rente_data()
    {
        QTest::addColumn<qint64>("rest");
        QTest::addColumn<QDate>("forfall");
        QTest::addColumn<QDate>("til");
        QTest::addColumn<QList<Rentesats>>("tabell");
        QTest::addColumn<qint64>("rente");
        // The two rates, 12,50 % from January and 12,25 % from July, let one period cross a rate
        // change.
        const QList<Rentesats> halvar = satser({{QDate(2025, 1, 1), 1250}, {QDate(2025, 7, 1), 1225}});
        const QList<Rentesats> ti = satser({{QDate(2020, 1, 1), 1000}});
        // 10 000 × 12,5 % × 30 / 365 = 102,7397...
        QTest::newRow("én sats, 30 dager") << 10000 * krone << QDate(2025, 3, 1) << QDate(2025, 3, 31) << halvar
                                           << 10274 * ore;
        // 10 days at 12,5 % and 10 days at 12,25 %: 10 000 × 2,475 / 365 = 67,8082...
        QTest::newRow("over et satsskifte") << 10000 * krone << QDate(2025, 6, 20) << QDate(2025, 7, 10) << halvar
                                            << 6781 * ore;
        // 10 days of 2027 over 365 and 10 of 2028 over 366: 1 000 × (10/365 + 10/366) = 54,7197...
        QTest::newRow("inn i et skuddår") << 10000 * krone << QDate(2027, 12, 21) << QDate(2028, 1, 10) << ti
                                          << 5472 * ore;
        // All 366 days of a leap year are exactly the yearly rate.
        QTest::newRow("et helt skuddår") << 10000 * krone << QDate(2027, 12, 31) << QDate(2028, 12, 31) << ti
                                         << 1000 * krone;
        // The days before the first rate carry none: 10 days at 12,5 %.
        QTest::newRow("før første sats") << 10000 * krone << QDate(2024, 12, 21) << QDate(2025, 1, 10) << halvar
                                         << 3425 * ore;
        // The last rate holds after it: 365 days at 12,25 % of 2026.
        QTest::newRow("etter siste sats") << 10000 * krone << QDate(2025, 12, 31) << QDate(2026, 12, 31) << halvar
                                          << 1225 * krone;
        // 0,25 × 10 % × 73 / 365 = 0,005: half an øre goes up, once, at the end.
        QTest::newRow("halv øre opp") << 25 * ore << QDate(2025, 1, 1) << QDate(2025, 3, 15) << ti << 1 * ore;
        // When the end date equals the due date there are no days, so no interest.
        QTest::newRow("ikke forfalt") << 10000 * krone << QDate(2025, 3, 1) << QDate(2025, 3, 1) << halvar << qint64(0);
        QTest::newRow("ingen rest") << qint64(0) << QDate(2025, 3, 1) << QDate(2025, 5, 1) << halvar << qint64(0);
        // An empty rate table gives zero interest rather than failing.
        QTest::newRow("tom tabell") << 10000 * krone << QDate(2025, 3, 1) << QDate(2025, 5, 1) << QList<Rentesats>()
                                    << qint64(0);
        // The table in any order: sorted before use.
        QTest::newRow("usortert tabell") << 10000 * krone << QDate(2025, 6, 20) << QDate(2025, 7, 10)
                                         << satser({{QDate(2025, 7, 1), 1225}, {QDate(2025, 1, 1), 1250}})
                                         << 6781 * ore;
    }
    void rente()
    {
        QFETCH(qint64, rest);
        QFETCH(QDate, forfall);
        QFETCH(QDate, til);
        QFETCH(QList<Rentesats>, tabell);
        QFETCH(qint64, rente);
        QCOMPARE(Forsinkelsesrente(Belop(rest), forfall, til, tabell).titusendeler(), rente);
    }

    void rentetabellensAlder()
    {
        // The expected message shows the standard table ending with 12,50 % from 01.01.2025. On
        // 30.06.2025 there is no note; by 20.12.2026 the note names 01.07.2026 as the date that
        // has no rate.
        const QList<Rentesats> tabell = StandardRenter();
        QVERIFY(RentetabellMerknad(tabell, QDate(2025, 6, 30)).isEmpty());
        QCOMPARE(RentetabellMerknad(tabell, QDate(2026, 12, 20)),
                 QStringLiteral("Rentetabellen har ingen sats fastsatt fra 01.07.2026; siste sats, 12,50\u00a0% fra 01.01.2025, "
                                "brukes. Før inn den nye satsen i oppsettet når den er kjent."));
        // An empty table always draws a note.
        QVERIFY(!RentetabellMerknad({}, QDate(2026, 12, 20)).isEmpty());
    }

    // The settings file: what is written comes back, and a damaged file gives values within
    // the law's limits instead of stopping anything.
    void oppsettFramOgTilbake()
    {
        QTemporaryDir d;
        const QString fil = d.filePath(QStringLiteral("oppsett.ini"));
        // The file does not exist yet, and reading it must give the default settings.
        QCOMPARE(LesPurreOppsett(fil), PurreOppsett());
        PurreOppsett o;
        o.gebyr = Belop(35 * krone);
        o.inkassosats = Belop(750 * krone);
        o.inkassosatsFra = QDate(2026, 1, 1);
        o.rente = true;
        o.renter = satser({{QDate(2025, 1, 1), 1250}, {QDate(2025, 7, 1), 1225}});
        o.karensdager = 5;
        o.frist = 21;
        QVERIFY(SkrivPurreOppsett(fil, o));
        // Every field set above, the rate table included, must survive the round trip, compared
        // with the type's own `==`.
        QCOMPARE(LesPurreOppsett(fil), o);
    }

    void skadetOppsett_data()
    {
        QTest::addColumn<QByteArray>("innhold");
        QTest::addColumn<qint64>("gebyr");
        QTest::addColumn<int>("frist");
        QTest::addColumn<int>("karensdager");
        QTest::addColumn<QList<Rentesats>>("renter");
        // Without an `Inkassosats` line the cap comes from a 700-krone rate, so 500,00 is cut to
        // 35,00. With `Inkassosats=750` a fee of 40 is cut to 37,50.
        QTest::newRow("gebyr over taket")
            << QByteArray("[Purring]\nGebyr=500,00\n") << 35 * krone << 14 << 0 << StandardRenter();
        QTest::newRow("gebyr over taket med høyere sats")
            << QByteArray("[Purring]\nGebyr=40\nInkassosats=750\n") << 3750 * ore << 14 << 0 << StandardRenter();
        // A negative fee becomes 0, a 3-day deadline is raised to 14 and negative grace becomes 0.
        // Rows without a `Gebyr` line expect 0, and rows without `Renter` expect the standard
        // table.
        QTest::newRow("negativt gebyr og kort frist")
            << QByteArray("[Purring]\nGebyr=-5\nFrist=3\nKarensdager=-2\n") << qint64(0) << 14 << 0 << StandardRenter();
        // The deadline is capped at 90 and grace at 365. An unreadable `Inkassosats` leaves a
        // positive default, so a fee of 35 survives.
        QTest::newRow("lang frist og uleselig sats")
            << QByteArray("[Purring]\nFrist=1000\nKarensdager=9999\nInkassosats=abc\nGebyr=35\n") << 35 * krone << 90
            << 365 << StandardRenter();
        // Entries with an impossible date or no date at all are dropped, and 200 % is cut to 100
        // %. Of the two entries for 2025-01-01 the first (12,50) is kept. The result comes out
        // sorted by date.
        QTest::newRow("rentetabell med feil")
            << QByteArray("[Purring]\nRenter=2025-13-01 12,5; x; 2025-01-01 12,50; 2024-07-01 200; 2025-01-01 9\n")
            << qint64(0) << 14 << 0 << satser({{QDate(2024, 7, 1), 10000}, {QDate(2025, 1, 1), 1250}});
        // An empty `Renter=` line gives an empty table, not the standard one.
        QTest::newRow("tom rentetabell") << QByteArray("[Purring]\nRenter=\n") << qint64(0) << 14 << 0
                                         << QList<Rentesats>();
    }
    void skadetOppsett()
    {
        QFETCH(QByteArray, innhold);
        QFETCH(qint64, gebyr);
        QFETCH(int, frist);
        QFETCH(int, karensdager);
        QFETCH(QList<Rentesats>, renter);
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("oppsett.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(innhold);
        f.close();
        const PurreOppsett o = LesPurreOppsett(f.fileName());
        QCOMPARE(o.gebyr.titusendeler(), gebyr);
        QCOMPARE(o.frist, frist);
        QCOMPARE(o.karensdager, karensdager);
        QCOMPARE(o.renter, renter);
        // The collection rate must stay above zero whatever the file holds, since the fee cap is
        // derived from it.
        QVERIFY(o.inkassosats > Belop(0));
    }

    void oppsettSomAvvises_data()
    {
        QTest::addColumn<int>("tilfelle");
        QTest::addColumn<QString>("melding");
        QTest::newRow("gebyr over taket") << 0
                                          << "Purregebyret kan ikke være høyere enn kr 35,00, en tjuedel av inkassosatsen "
                                             "på kr 700,00 (inkassoforskriften § 1-2).";
        QTest::newRow("frist under 14 dager") << 1 << "Fristen i en purring må være minst 14 dager.";
        QTest::newRow("samme dato to ganger") << 2 << "Rentetabellen har to satser fra 01.01.2025.";
        QTest::newRow("rente uten satser") << 3 << "Med forsinkelsesrente må rentetabellen ha minst én sats.";
        QTest::newRow("sats over 100 %") << 4 << "Rentesatsen fra 01.01.2025 må være fra 0 til 100 %.";
    }
    void oppsettSomAvvises()
    {
        QFETCH(int, tilfelle);
        QFETCH(QString, melding);
        PurreOppsett o;
        // The default settings must pass validation, so each case below changes one field and its
        // message is the only error reported.
        QVERIFY(PurreOppsettFeil(o).isEmpty());
        switch (tilfelle) {
        case 0:
            // 35,01 kroner is one øre over the cap for the default 700-krone rate.
            o.gebyr = Belop(3501 * ore);
            break;
        case 1:
            o.frist = 13;
            break;
        case 2:
            o.renter = satser({{QDate(2025, 1, 1), 1250}, {QDate(2025, 1, 1), 1225}});
            break;
        case 3:
            // With interest turned on, an empty table is an error, whereas the reader above
            // accepts one.
            o.rente = true;
            o.renter.clear();
            break;
        case 4:
            o.renter = satser({{QDate(2025, 1, 1), 10001}});
            break;
        }
        QCOMPARE(PurreOppsettFeil(o), melding);
    }
};

// Runs the tests without a GUI application. The `.moc` include is needed because the `Q_OBJECT`
// class is declared in this `.cpp` file.
QTEST_GUILESS_MAIN(TestPurreregler)
#include "tst_purreregler.moc"
