/*
 * Checks that reminder letters come out right on paper. The first test puts two invoices for one
 * customer into a data fixture and builds the letters for two dates. Each letter is rendered to a
 * PDF and registered, then the PDF's words are read back. Every row, sum and sentence is compared
 * with interest worked out by referanserente over the same rate table. The second test renders
 * hand-built documents to check the KID sentence and the paging.
 */
#include "common/datafikstur.h"
#include "common/pdford.h"
#include "common/purredata.h"
#include "core/purring.h"
#include "platform/beloptekst.h"
#include "platform/rapportutskrift.h"
#include "printing/trep_purring.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace Purredata;

namespace {

// Rates in hundredths of a percent from each date, so 1250 is 12,50 %. The same list feeds the
// letter's settings and the expected interest, so both sides use one table.
const QList<std::pair<QDate, qint64>> satser{{QDate(2025, 1, 1), 1250}, {QDate(2025, 7, 1), 1225}};

Purregrunnlag grunnlag()
{
    Purregrunnlag g;
    g.firma.navn = QStringLiteral("Kornavik Testfirma AS");
    g.firma.adresse = QStringLiteral("Kaigata 5");
    g.firma.poststed = QStringLiteral("6002 ÅLESUND");
    g.firma.orgnr = QStringLiteral("987654321");
    g.firma.kontonummer = QStringLiteral("8601.11.17947");
    // With this setup invoice 1001 gets the KID 00010017 expected below. That is the number padded
    // to seven digits, 0001001, plus a mod-10 check digit: doubling alternate digits from the
    // right sums to 3, giving 7.
    g.kid = KidOppsett{true, KidInnhold::Fakturanr, 8, KidKontroll::Mod10};
    g.oppsett.gebyr = Belop(35 * krone);
    g.oppsett.rente = true;
    // Cleared first so the letter knows only the two rates below, as the rate sentence checked
    // later lists exactly these.
    g.oppsett.renter.clear();
    for (const auto& [fra, sats] : satser)
        g.oppsett.renter << Rentesats{fra, Belop(sats * 100)};
    return g;
}

// Expected cell text for an amount in ten-thousandths, formatted with two decimals by
// BelopTilTekst.
QString kr(qint64 titusendeler)
{
    return BelopTilTekst(Belop(titusendeler), 2);
}

// The words on the line of the PDF that begins with `forste`, left to right.
QStringList linjeMed(const QList<PdfOrd>& ord, const QString& forste)
{
    // A missing word gives an empty list, which then fails the QCOMPARE against the expected row.
    const PdfOrd* start = finnPdfOrd(ord, forste);
    if (!start)
        return {};
    QList<PdfOrd> linje;
    // Keeps words on the same page, with their centre within one point vertically, and not left of
    // the starting word (half a point of slack), so text in an earlier column on that line is left
    // out.
    for (const PdfOrd& o : ord)
        if (o.side == start->side && qAbs(o.rect.center().y() - start->rect.center().y()) < 1.0
            && o.rect.left() >= start->rect.left() - 0.5)
            linje << o;
    // Sorted by left edge so the list reads as the columns do, whatever order the words were read
    // in.
    std::sort(linje.begin(), linje.end(), [](const PdfOrd& a, const PdfOrd& b) { return a.rect.left() < b.rect.left(); });
    QStringList tekst;
    for (const PdfOrd& o : linje)
        tekst << o.tekst;
    return tekst;
}

// Joins every word with single spaces so phrases match across line breaks; the customer's name,
// street and postal place are matched as one phrase.
QString helTekst(const QList<PdfOrd>& ord)
{
    QStringList t;
    for (const PdfOrd& o : ord)
        t << o.tekst;
    return t.join(QLatin1Char(' '));
}

} // namespace

// A reminder and an inkassovarsel written as PDF and read back: every amount to the øre against
// interest worked out in the test one day at a time.
class TestPurrebrev : public QObject {
    Q_OBJECT

private slots:
    void purringOgInkassovarselSomPdf()
    {
        Datafikstur f;
        leggInnKunde(f.data, 10, QStringLiteral("Bakeriet AS"), QStringLiteral("Bakerveien 2"), QStringLiteral("5003 BERGEN"));
        leggInnFaktura(f.data, {1001, 10, QStringLiteral("Bakeriet AS"), 1234567 * ore, QDate(2025, 4, 17), QDate(2025, 5, 1)});
        leggInnFaktura(f.data, {1002, 10, QStringLiteral("Bakeriet AS"), 99999 * ore, QDate(2025, 6, 6), QDate(2025, 6, 20)});
        // 12 345,67 on invoice 1001 less the 2 000 paid leaves the 10 345,67 used as rest1 below;
        // 1002 stays unpaid at 999,99.
        leggInnBetaling(f.data, 1001, 2000 * krone, QDate(2025, 5, 10));
        const Purregrunnlag g = grunnlag();
        QTemporaryDir mappe;

        struct Forventet {
            QDate dato;
            QDate frist;
            QString tittel;
            qint64 gebyr1001;
        };
        // The reminder on 25 June (its deadline past a rate change), the inkassovarsel the day
        // after that deadline, each with the fee on the invoice that is 14 days past due.
        const Forventet brev[] = {
            {QDate(2025, 6, 25), QDate(2025, 7, 9), QStringLiteral("PURRING"), 35 * krone},
            // The inkassovarsel claims its own fee and the reminder's, still unpaid.
            {QDate(2025, 7, 10), QDate(2025, 7, 24), QStringLiteral("INKASSOVARSEL"), 70 * krone},
        };
        // Each pass registers its letters before the next, so the 10 July letter is built against
        // data that already holds the 25 June reminder.
        for (const Forventet& e : brev) {
            const Purreutvalg u = LagPurredokumenter(f.data, LesForfalteFakturaer(f.data, e.dato), g.oppsett, e.dato);
            QCOMPARE(u.dokumenter.size(), 1);
            const QString fil = mappe.filePath(e.tittel + QStringLiteral(".pdf"));
            Rapportutskrift::skrivPdf(GenererPurringer(u.dokumenter, g), fil);
            RegistrerPurringer(f.data, u.dokumenter);

            int sider = 0;
            const QList<PdfOrd> ord = lesPdfOrd(fil, &sider);
            QVERIFY2(!ord.isEmpty(), "pdftotext leste ingenting");
            QCOMPARE(sider, 1);
            const QString tekst = helTekst(ord);
            QVERIFY(finnPdfOrd(ord, e.tittel));
            QVERIFY(tekst.contains(QStringLiteral("Bakeriet AS Bakerveien 2 5003 BERGEN")));
            QCOMPARE(linjeMed(ord, QStringLiteral("Betalingsfrist:")),
                     QStringList({QStringLiteral("Betalingsfrist:"), e.frist.toString(QStringLiteral("dd.MM.yyyy"))}));

            const qint64 rest1 = 1034567 * ore;
            const qint64 rest2 = 99999 * ore;
            // Expected interest runs from each due date to the letter's deadline; for 1001 on the
            // first letter that is 1 May to 9 July, crossing the 1 July rate change.
            const qint64 rente1 = referanserente(rest1, QDate(2025, 5, 1), e.frist, satser);
            const qint64 rente2 = referanserente(rest2, QDate(2025, 6, 20), e.frist, satser);
            QCOMPARE(linjeMed(ord, QStringLiteral("1001")),
                     QStringList({QStringLiteral("1001"), QStringLiteral("17.04.2025"), QStringLiteral("01.05.2025"),
                                  QStringLiteral("00010017"), kr(rest1), kr(e.gebyr1001), kr(rente1),
                                  kr(rest1 + e.gebyr1001 + rente1)}));
            QCOMPARE(linjeMed(ord, QStringLiteral("1002")),
                     QStringList({QStringLiteral("1002"), QStringLiteral("06.06.2025"), QStringLiteral("20.06.2025"),
                                  QStringLiteral("00010025"), kr(rest2), kr(0), kr(rente2), kr(rest2 + rente2)}));
            const qint64 total = rest1 + rest2 + e.gebyr1001 + rente1 + rente2;
            QCOMPARE(linjeMed(ord, QStringLiteral("Sum")),
                     QStringList({QStringLiteral("Sum"), kr(rest1 + rest2), kr(e.gebyr1001), kr(rente1 + rente2), kr(total)}));
            QVERIFY2(tekst.contains(QStringLiteral("Å betale: kr %1 innen %2 til konto 8601.11.17947.")
                                        .arg(kr(total), e.frist.toString(QStringLiteral("dd.MM.yyyy")))),
                     qPrintable(tekst));
            QVERIFY(tekst.contains(QStringLiteral("med årlig sats 12,50 % fra 01.01.2025 og 12,25 % fra 01.07.2025.")));
            if (e.tittel == QStringLiteral("INKASSOVARSEL"))
                QVERIFY(tekst.contains(QStringLiteral("Dersom beløpet ikke er betalt innen %1, vil kravet bli sendt til inkasso.")
                                           .arg(e.frist.toString(QStringLiteral("dd.MM.yyyy")))));
        }
    }

    // A letter to one invoice names its KID; one whose lines do not fit a page goes on, each
    // page with its header.
    void enFakturaOgMangeFakturaer()
    {
        Purredokument d;
        d.dato = QDate(2026, 12, 17);
        d.frist = QDate(2026, 12, 31);
        d.kundenr = 10;
        d.kundenavn = QStringLiteral("Bakeriet AS");
        d.linjer << Purrelinje{1001, QDate(2026, 11, 1), QDate(2026, 11, 15), 100 * krone, 0, 0};
        Rapportsider s = GenererPurringer({d}, grunnlag());
        QCOMPARE(s.antall(), 1);
        QString dump = sidedump(s);
        QVERIFY(dump.contains(QStringLiteral("Bruk KID 00010017 når du betaler.")));
        QVERIFY(!dump.contains(QStringLiteral("Forsinkelsesrenten")));

        // Invoices 1002 to 1060 make 60 lines, so this letter takes at least two pages and the
        // one-line letter for Fiskehuset at least one more, hence at least 3.
        for (int i = 2; i <= 60; ++i)
            d.linjer << Purrelinje{1000 + i, QDate(2026, 11, 1), QDate(2026, 11, 15), 100 * krone, 0, 0};
        Purredokument annen = d;
        annen.kundenavn = QStringLiteral("Fiskehuset");
        annen.linjer.resize(1);
        s = GenererPurringer({d, annen}, grunnlag());
        QVERIFY(s.antall() >= 3);
        dump = sidedump(s);
        // Every page carries the quoted PURRING title, so the title count equals the page count.
        QCOMPARE(dump.count(QStringLiteral("\"PURRING\"")), s.antall());
        QVERIFY(dump.contains(QStringLiteral("Betal hver faktura for seg med dens KID.")));
    }
};

QTEST_MAIN(TestPurrebrev)
#include "tst_purrebrev.moc"
