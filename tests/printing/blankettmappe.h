/*
 * Fills a test folder, derived from Utskriftsmappe, with everything the invoice form needs for
 * printing. The constructor first writes the company record to oppsett.ini. It then fills the
 * in-memory VAT-code and seller caches and inserts every order and its lines inside one
 * Transaksjon, which it commits at the end. dokument() inserts one order head from a Hode, with
 * the customer fields fixed in the SQL. linje() inserts one order line, and tekstlinje() is a
 * linje() with item id 0, no item number or unit, and zero amounts. The nets given to dokument()
 * agree with the sums of each order's lines, as the worked numbers below show.
 */
#pragma once

// Header-only, since only the printing tests use it.
// A data folder with the documents the invoice form's tests print, and the company record,
// VAT-code cache and seller cache they print with. Amounts are given in ten-thousandths.

#include "core/klientdata.h"
#include "core/tilstand.h"
#include "platform/transaksjon.h"
#include "printing/utskriftsmappe.h"

#include <QVariant>

struct Blankettmappe : Utskriftsmappe {
    // The documents below, by order number.
    enum Dokument {
        EnLinje = 1,       // invoice 1001: 3 × 19,99 less 10 %, 25 % VAT
        Tekstlinjer = 2,   // invoice 1002: two text lines only
        Kreditnota = 3,    // credit note 1003 of -80 without VAT
        TreSatser = 4,     // invoice 1004: 100 at 14 %, then 100 and 200 at 25 %
        Stort = 5,         // invoice 1005 of 123 456,78
        Storre = 6,        // invoice 1006 of 12 345 678,90
        ToSider = 7,       // invoice 1007: 25 lines of 10 at 25 %
        TomOrdre = 8,      // an order without lines
        FemSatser = 9,     // invoice 1009: one line at each of five rates
        UkjentSelger = 10, // invoice 1010 by a seller the cache does not know
        Ordre = 11,        // an order with one line
    };

    // One krone in the ten-thousandths used for amounts: 25 * Kr is 25,0000.
    static constexpr qint64 Kr = 10000;

    struct Hode {
        int ordrenr = 0;
        // A null QVariant binds as SQL NULL, which is how an order is told apart from an invoice.
        QVariant fakturanr;                             // NULL for an order
        QString ordredato = QStringLiteral("2024-03-01");
        QVariant fakturadato;                           // "yyyy-MM-dd"
        int betbet = 14;
        int selger = 2;
        qint64 netto = 0;
        QString deresref = QStringLiteral("Ola Nordmann");
    };

    Blankettmappe()
    {
        // A reference into the shared state, so the fields set here are those the printing code
        // later reads.
        RKlientdata& firma = data.tilstand().Rklientdata;
        firma.navn = QStringLiteral("Kornavik Bakeri AS");
        firma.adresse = QStringLiteral("Storgata 5");
        firma.poststed = QStringLiteral("7010 Trondheim");
        firma.orgnr = QStringLiteral("987654321");
        firma.Telefon = QStringLiteral("73 00 00 00");
        firma.Telefaks = QStringLiteral("73 00 00 01");
        firma.kontonummer = QStringLiteral("1234.56.78903");
        firma.fakturatekst = QStringLiteral("Betaling innen forfall.");
        // The same record is also written to the folder's oppsett.ini.
        SkrivKlientdata(fil(QStringLiteral("oppsett.ini")), firma);

        // The cache in the order of mvakoder.ID, with the code-0 entry last and more than four
        // rates, as a user's own setup may have it.
        data.tilstand().Mvakodeliste = {
            {1, QStringLiteral("Høy"), Belop(25 * Kr), 0, Belop(0), 0},
            {11, QStringLiteral("Middels"), Belop(14 * Kr), 0, Belop(0), 0},
            {12, QStringLiteral("Lav"), Belop(8 * Kr), 0, Belop(0), 0},
            {13, QStringLiteral("Tolv"), Belop(12 * Kr), 0, Belop(0), 0},
            {14, QStringLiteral("Ti"), Belop(10 * Kr), 0, Belop(0), 0},
            {0, QStringLiteral("Fritatt"), Belop(0), 0, Belop(0), 0},
        };
        // Seller 99, used by UkjentSelger, is deliberately missing from this list.
        data.tilstand().Selgerliste = {{2, QStringLiteral("Anne Selger"), {}}, {5, QStringLiteral("Bjørn Selger"), {}}};

        // All inserts run under this one transaction until t.commit() at the end of the
        // constructor.
        Transaksjon t(data.db());
        // Every invoice gets the same order date, invoice date and payment terms of 14; the seller
        // is 5 unless one is given.
        const auto faktura = [this](int ordrenr, int fakturanr, qint64 netto, int selger = 5) {
            dokument({ordrenr, fakturanr, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-04"), 14, selger, netto});
        };
        // 3 × 199900 = 599700; less the discount of 1000 (0,1, so 10 %) gives 539730. The discount
        // is passed as a fraction, while VAT is passed in whole percent.
        faktura(EnLinje, 1001, 539730);
        linje(EnLinje, 1, QStringLiteral("V100"), QStringLiteral("Brød"), 3 * Kr, QStringLiteral("stk"), 199900, 1000,
              25 * Kr);

        faktura(Tekstlinjer, 1002, 0);
        tekstlinje(Tekstlinjer, QStringLiteral("Takk for handelen"));
        tekstlinje(Tekstlinjer, QStringLiteral("Levert på døra"));

        // A quantity of -1 at 80 gives the net of -80.
        faktura(Kreditnota, 1003, -80 * Kr);
        linje(Kreditnota, 1, QStringLiteral("V200"), QStringLiteral("Kake"), -1 * Kr, QStringLiteral("stk"), 80 * Kr, 0, 0);

        // 100 + 100 + 2 × 100 = 400, of which 100 is at 14 % and 300 at 25 %.
        faktura(TreSatser, 1004, 400 * Kr);
        linje(TreSatser, 1, QStringLiteral("V300"), QStringLiteral("Mel"), 1 * Kr, QStringLiteral("sekk"), 100 * Kr, 0,
              14 * Kr);
        linje(TreSatser, 1, QStringLiteral("V100"), QStringLiteral("Brød"), 1 * Kr, QStringLiteral("stk"), 100 * Kr, 0,
              25 * Kr);
        linje(TreSatser, 1, QStringLiteral("V101"), QStringLiteral("Rundstykker"), 2 * Kr, QStringLiteral("stk"), 100 * Kr,
              0, 25 * Kr);

        // 1234567800 ten-thousandths is 123 456,78 kroner.
        faktura(Stort, 1005, 1234567800);
        linje(Stort, 1, QStringLiteral("V900"), QStringLiteral("Ovn"), 1 * Kr, QStringLiteral("stk"), 1234567800, 0, 0);
        faktura(Storre, 1006, 123456789000);
        linje(Storre, 1, QStringLiteral("V901"), QStringLiteral("Bakeri"), 1 * Kr, QStringLiteral("stk"), 123456789000, 0,
              0);

        faktura(ToSider, 1007, 250 * Kr);
        // Twenty-five lines of 10 give the net of 250 and enough lines to need a second page.
        for (int i = 1; i <= 25; ++i)
            linje(ToSider, 1, QStringLiteral("V%1").arg(i), QStringLiteral("Vare %1").arg(i), 1 * Kr,
                  QStringLiteral("stk"), 10 * Kr, 0, 25 * Kr);

        // An order has no invoice number or invoice date, and its payment terms are 10.
        dokument({TomOrdre, QVariant(), QStringLiteral("2024-03-01"), QVariant(), 10, 2, 0});

        faktura(FemSatser, 1009, 500 * Kr);
        // The rates are given out of order, and each one matches an entry in the VAT-code cache.
        for (const qint64 sats : {10, 12, 8, 14, 25})
            linje(FemSatser, 1, QStringLiteral("S%1").arg(sats), QStringLiteral("Sats %1").arg(sats), 1 * Kr,
                  QStringLiteral("stk"), 100 * Kr, 0, sats * Kr);

        // Seller 99 is unknown to the seller cache.
        faktura(UkjentSelger, 1010, 10 * Kr, 99);
        linje(UkjentSelger, 1, QStringLiteral("V100"), QStringLiteral("Brød"), 1 * Kr, QStringLiteral("stk"), 10 * Kr, 0,
              0);

        // 2 × 10 gives the net of 20.
        dokument({Ordre, QVariant(), QStringLiteral("2024-02-20"), QVariant(), 10, 2, 20 * Kr});
        linje(Ordre, 1, QStringLiteral("V100"), QStringLiteral("Brød"), 2 * Kr, QStringLiteral("stk"), 10 * Kr, 0, 25 * Kr);
        t.commit();
    }

    void dokument(const Hode& h)
    {
        // The customer number, name, addresses and postal place are the same on every document.
        Sporring q(data.db());
        q.setSql(QStringLiteral(
            "insert into ordre (ordrenr, ordredato, selger, kundenr, kundenavn, kundeadresse, kundeadresse2, "
            "kundepoststed, deresref, netto, fakturanr, fakturadato, betbet) values (:ordrenr, :ordredato, :selger, "
            "10001, 'Kari Kunde', 'Fjordveien 2', 'Postboks 9', '5003 Bergen', :deresref, :netto, :fakturanr, "
            ":fakturadato, :betbet)"));
        q.bind(QStringLiteral(":ordrenr"), h.ordrenr);
        q.bind(QStringLiteral(":ordredato"), h.ordredato);
        q.bind(QStringLiteral(":selger"), h.selger);
        q.bind(QStringLiteral(":deresref"), h.deresref);
        q.bind(QStringLiteral(":netto"), h.netto);
        q.bind(QStringLiteral(":fakturanr"), h.fakturanr);
        q.bind(QStringLiteral(":fakturadato"), h.fakturadato);
        q.bind(QStringLiteral(":betbet"), h.betbet);
        q.exec();
    }

    void linje(int ordrenr, int vareid, const QString& varenr, const QString& beskrivelse, qint64 antall,
               const QString& enhet, qint64 pris, qint64 rabatt, qint64 mva)
    {
        Sporring q(data.db());
        // The cost price is always 0; every caller passes item id 1 except tekstlinje, which
        // passes 0.
        q.setSql(QStringLiteral("insert into ordrelinjer (ordrenr, vareid, varenr, beskrivelse, antall, enhet, pris, "
                                "rabatt, mva, kostpris) values (:ordrenr, :vareid, :varenr, :beskrivelse, :antall, "
                                ":enhet, :pris, :rabatt, :mva, 0)"));
        q.bind(QStringLiteral(":ordrenr"), ordrenr);
        q.bind(QStringLiteral(":vareid"), vareid);
        q.bind(QStringLiteral(":varenr"), varenr);
        q.bind(QStringLiteral(":beskrivelse"), beskrivelse);
        q.bind(QStringLiteral(":antall"), antall);
        q.bind(QStringLiteral(":enhet"), enhet);
        q.bind(QStringLiteral(":pris"), pris);
        q.bind(QStringLiteral(":rabatt"), rabatt);
        q.bind(QStringLiteral(":mva"), mva);
        q.exec();
    }

    void tekstlinje(int ordrenr, const QString& tekst)
    {
        // Item id 0 and zero quantity, price, discount and VAT make a line that carries only its
        // description.
        linje(ordrenr, 0, QString(), tekst, 0, QString(), 0, 0, 0);
    }
};
