#include "common/datafikstur.h"
#include "common/purredata.h"
#include "core/innbetaling.h"
#include "core/purring.h"
#include "platform/beloptekst.h"
#include "platform/dbfeil.h"

#include <QtTest>

using namespace Purredata;

namespace {

PurreOppsett oppsett()
{
    PurreOppsett o;
    o.gebyr = Belop(35 * krone);
    o.rente = true;
    o.renter = {{QDate(2025, 1, 1), Belop(125000)}, {QDate(2025, 7, 1), Belop(122500)}};
    return o;
}

qint64 tall(TData& data, const QString& sql)
{
    Sporring q(data.db());
    q.setSql(sql);
    q.open();
    return q.asInt(q.fieldNames().constFirst());
}

// Two customers with overdue invoices, one paid in part, and invoices that must not be listed.
void fyll(TData& data)
{
    leggInnKunde(data, 10, QStringLiteral("Bakeriet AS"), QStringLiteral("Bakerveien 2"), QStringLiteral("5003 BERGEN"));
    leggInnKunde(data, 20, QStringLiteral("Fiskehuset"));
    leggInnFaktura(data, {1001, 10, QStringLiteral("Bakeriet AS"), 1234567 * ore, QDate(2025, 4, 17), QDate(2025, 5, 1)});
    leggInnFaktura(data, {1002, 10, QStringLiteral("Bakeriet AS"), 99999 * ore, QDate(2025, 6, 6), QDate(2025, 6, 20)});
    leggInnFaktura(data, {1003, 20, QStringLiteral("Fiskehuset"), 500 * krone, QDate(2025, 5, 1), QDate()});
    // Not listed: due today, paid in full, marked paid, credited, a credit note.
    leggInnFaktura(data, {1004, 20, QStringLiteral("Fiskehuset"), 100 * krone, QDate(2025, 6, 11), QDate(2025, 6, 25)});
    leggInnFaktura(data, {1005, 20, QStringLiteral("Fiskehuset"), 100 * krone, QDate(2025, 4, 1), QDate(2025, 4, 15)});
    leggInnFaktura(data, {1006, 20, QStringLiteral("Fiskehuset"), 100 * krone, QDate(2025, 4, 1), QDate(2025, 4, 15), 14, true});
    leggInnFaktura(data, {1007, 20, QStringLiteral("Fiskehuset"), 100 * krone, QDate(2025, 4, 1), QDate(2025, 4, 15), 14, false, true});
    leggInnFaktura(data, {1008, 20, QStringLiteral("Fiskehuset"), -100 * krone, QDate(2025, 4, 1), QDate(2025, 4, 15), 14, false, false, true});
    leggInnBetaling(data, 1001, 2000 * krone, QDate(2025, 5, 10));
    leggInnBetaling(data, 1005, 100 * krone, QDate(2025, 5, 10));
}

} // namespace

// The reminders with the tables: which invoices are overdue and what is left on them, the
// letters they become, the record of what was sent, and the third reminder refused.
class TestPurring : public QObject {
    Q_OBJECT

private slots:
    void forfalteMedRestFraInnbetalinger()
    {
        Datafikstur f;
        fyll(f.data);
        const QList<ForfaltFaktura> liste = LesForfalteFakturaer(f.data, QDate(2025, 6, 25));
        QCOMPARE(liste.size(), 3);
        QCOMPARE(liste.at(0).fakturanr, 1001);
        QCOMPARE(liste.at(0).rest, 1034567 * ore);
        QCOMPARE(liste.at(0).dagerForfalt(QDate(2025, 6, 25)), 55);
        QCOMPARE(liste.at(1).fakturanr, 1002);
        // Without a stored due date: the invoice date plus its terms.
        QCOMPARE(liste.at(2).fakturanr, 1003);
        QCOMPARE(liste.at(2).forfall, QDate(2025, 5, 15));
        QCOMPARE(liste.at(2).kundenavn, QStringLiteral("Fiskehuset"));
    }

    void purringOgInkassovarselOgIkkeMer()
    {
        Datafikstur f;
        fyll(f.data);
        const PurreOppsett o = oppsett();

        // The first reminder: one letter per customer, the fee once, on the first invoice that
        // is 14 days past due.
        Purreutvalg u = LagPurredokumenter(f.data, LesForfalteFakturaer(f.data, QDate(2025, 6, 25)), o, QDate(2025, 6, 25));
        QVERIFY(u.avvist.isEmpty());
        QCOMPARE(u.dokumenter.size(), 2);
        const Purredokument bakeri = u.dokumenter.at(0);
        QCOMPARE(bakeri.art, Purreart::Purring);
        QCOMPARE(bakeri.kundenavn, QStringLiteral("Bakeriet AS"));
        QCOMPARE(bakeri.poststed, QStringLiteral("5003 BERGEN"));
        QCOMPARE(bakeri.frist, QDate(2025, 7, 9));
        QCOMPARE(bakeri.linjer.size(), 2);
        QCOMPARE(bakeri.linjer.at(0).gebyr, 35 * krone);
        QCOMPARE(bakeri.linjer.at(1).gebyr, qint64(0));
        const QList<std::pair<QDate, qint64>> satser{{QDate(2025, 1, 1), 1250}, {QDate(2025, 7, 1), 1225}};
        QCOMPARE(bakeri.linjer.at(0).rente, referanserente(1034567 * ore, QDate(2025, 5, 1), QDate(2025, 7, 9), satser));
        QCOMPARE(bakeri.linjer.at(1).rente, referanserente(99999 * ore, QDate(2025, 6, 20), QDate(2025, 7, 9), satser));
        QVERIFY(u.rentemerknad.isEmpty());
        RegistrerPurringer(f.data, u.dokumenter);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from purring")), 3);
        const QList<Purrepost> poster = LesPurringer(f.data, 1001);
        QCOMPARE(poster.size(), 1);
        QCOMPARE(poster.at(0).art, Purreart::Purring);
        QCOMPARE(poster.at(0).frist, QDate(2025, 7, 9));
        QCOMPARE(poster.at(0).gebyr, 35 * krone);
        QCOMPARE(poster.at(0).rest, 1034567 * ore);
        // The stored invoice is left as issued.
        QCOMPARE(LesBetalingsstatus(f.data, 1001).brutto, 1234567 * ore);

        // Before the deadline nothing more; after it, the inkassovarsel with a fee again.
        // Only 1004, due since, gets its first reminder.
        u = LagPurredokumenter(f.data, LesForfalteFakturaer(f.data, QDate(2025, 7, 9)), o, QDate(2025, 7, 9));
        QCOMPARE(u.dokumenter.size(), 1);
        QCOMPARE(u.dokumenter.at(0).linjer.constFirst().fakturanr, 1004);
        QCOMPARE(u.avvist.size(), 3);
        QCOMPARE(u.avvist.at(0), QStringLiteral("Faktura 1001: fristen i purringen, 09.07.2025, er ikke ute ennå."));
        u = LagPurredokumenter(f.data, LesForfalteFakturaer(f.data, QDate(2025, 7, 10)), o, QDate(2025, 7, 10));
        // A customer's inkassovarsel and first reminder are two letters.
        QCOMPARE(u.dokumenter.size(), 3);
        QCOMPARE(u.dokumenter.at(0).art, Purreart::Inkassovarsel);
        QCOMPARE(u.dokumenter.at(1).art, Purreart::Inkassovarsel);
        QCOMPARE(u.dokumenter.at(2).art, Purreart::Purring);
        QCOMPARE(u.dokumenter.at(2).kundenavn, QStringLiteral("Fiskehuset"));
        QCOMPARE(u.dokumenter.at(0).frist, QDate(2025, 7, 24));
        // The reminder's fee is still owed beside the inkassovarsel's own; the record holds its own.
        QCOMPARE(u.dokumenter.at(0).linjer.at(0).gebyr, 35 * krone);
        QCOMPARE(u.dokumenter.at(0).sumGebyr(), 70 * krone);
        RegistrerPurringer(f.data, u.dokumenter);

        // A third is refused: by the list with its reason, and by the store, which keeps nothing.
        u = LagPurredokumenter(f.data, LesForfalteFakturaer(f.data, QDate(2025, 9, 1)), o, QDate(2025, 9, 1));
        QCOMPARE(u.avvist.at(0), QStringLiteral("Faktura 1001: purring og inkassovarsel er sendt; neste steg er inkasso, "
                                                "ikke en ny purring."));
        Purredokument tredje = bakeri;
        tredje.art = Purreart::Inkassovarsel;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RegistrerPurringer(f.data, {tredje}));
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from purring")), 7);
        const QStringList tekst = PurringerSomTekst(LesPurringer(f.data, 1002));
        QCOMPARE(tekst.size(), 2);
        QCOMPARE(tekst.at(0), QStringLiteral("Purring 25.06.2025, frist 09.07.2025: rest kr 999,99, gebyr kr 0,00, rente kr %1")
                                  .arg(BelopTilTekst(Belop(bakeri.linjer.at(1).rente), 2)));
        QVERIFY(tekst.at(1).startsWith(QStringLiteral("Inkassovarsel 10.07.2025, frist 24.07.2025: rest kr 999,99, gebyr kr 0,00")));
    }

    // A store stopped half way keeps nothing, and one made from a list read before another
    // reminder was stored records no reminder twice.
    void alleEllerIngen()
    {
        Datafikstur f;
        fyll(f.data);
        const Purreutvalg u = LagPurredokumenter(f.data, LesForfalteFakturaer(f.data, QDate(2025, 6, 25)), oppsett(),
                                                 QDate(2025, 6, 25));
        int skrevet = 0;
        f.data.db().settSkriveKrok([&](const QString&) {
            if (++skrevet == 3)
                throw DbFeil(QStringLiteral("Stoppet"));
        });
        QVERIFY_THROWS_EXCEPTION(DbFeil, RegistrerPurringer(f.data, u.dokumenter));
        f.data.db().settSkriveKrok({});
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from purring")), 0);

        RegistrerPurringer(f.data, {u.dokumenter.at(1)});
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RegistrerPurringer(f.data, u.dokumenter));
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from purring")), 1);
    }

    void karensdagerOgGebyrFritt()
    {
        Datafikstur f;
        fyll(f.data);
        PurreOppsett o = oppsett();
        o.karensdager = 10;
        o.rente = false;
        // 1002 fell due 20 June: within the days of grace on 25 June.
        const Purreutvalg u = LagPurredokumenter(f.data, LesForfalteFakturaer(f.data, QDate(2025, 6, 25)), o, QDate(2025, 6, 25));
        QCOMPARE(u.avvist, QStringList({QStringLiteral("Faktura 1002: første purring sendes tidligst 01.07.2025.")}));
        QCOMPARE(u.dokumenter.size(), 2);
        QCOMPARE(u.dokumenter.at(0).sumRente(), qint64(0));
        QCOMPARE(u.dokumenter.at(0).linjer.size(), 1);
    }

    // A folder made by a version before the reminders gets the table at the next start, in the
    // file it is kept in.
    void tabellenKommerIEldreMappe()
    {
        Datafikstur f;
        Sporring q(f.data.db());
        q.setSql(QStringLiteral("Drop table purring"));
        q.exec();
        OpprettEgneTabeller(f.data);
        QCOMPARE(tall(f.data, QStringLiteral("Select count(*) from kreditering.sqlite_master where name = 'purring'")), 1);
    }
};

QTEST_GUILESS_MAIN(TestPurring)
#include "tst_purring.moc"
