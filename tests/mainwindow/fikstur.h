#pragma once

// A data folder for the main window's tests: the common fixture's "data/" under a temporary
// working directory, which the start-up procedure finds as an existing installation, with
// helpers that write rows through a query with bound values; and the main window as the tests
// open it.

#include "common/datafikstur.h"
#include "mainwindow/hovedskjerm.h"
#include "setup/tsikkerhetskopiskjerm.h"

#include <QAction>
#include <QVariant>
#include <QtTest>

class Fiksturmappe : public Datafikstur {
public:
    Fiksturmappe()
        : Datafikstur(Plassering::Arbeidskatalog)
    {
    }

    void kunde(int kontonr, const QString& navn, const QVariant& poststed = QStringLiteral("0150 Oslo"))
    {
        kjor(QStringLiteral("insert into adresser (Kontonr, Navn, Adresse, Poststed, Telefon, \"E-post\", Betbet) "
                            "values (:nr, :navn, :adresse, :poststed, :telefon, :epost, 14)"),
             { { "nr", kontonr }, { "navn", navn }, { "adresse", QStringLiteral("Gata 1") }, { "poststed", poststed },
               { "telefon", QStringLiteral("22 00 00 00") }, { "epost", QVariant() } });
    }

    // utpris in ten-thousandths of a krone; an invalid QVariant stores NULL.
    void vare(int vareid, const QString& varenr, const QString& navn, const QVariant& utpris,
              const QVariant& inaktiv = QVariant())
    {
        kjor(QStringLiteral("insert into varedata (Vareid, Varenr, Varenavn, Utpris, Inaktiv) "
                            "values (:id, :nr, :navn, :pris, :inaktiv)"),
             { { "id", vareid }, { "nr", varenr }, { "navn", navn }, { "pris", utpris }, { "inaktiv", inaktiv } });
    }

    struct Dokument {
        int ordrenr = 0;
        QVariant fakturanr;
        QVariant fakturadato; // "yyyy-MM-dd"
        QVariant betalt;
        QVariant kreditert;
        QVariant kreditnota;
        int betbet = 14;
        QVariant netto = QVariant(qint64(1000000));
    };

    void dokument(const Dokument& d)
    {
        kjor(QStringLiteral("insert into ordre (Ordrenr, Ordredato, Kundenr, Kundenavn, Netto, Mva, Brutto, "
                            "Fakturanr, Fakturadato, Betalt, BetBet, Kreditert, Kreditnota) values "
                            "(:ordrenr, '2024-03-01', 10001, 'Kunde', :netto, 250000, 1250000, :fakturanr, "
                            ":fakturadato, :betalt, :betbet, :kreditert, :kreditnota)"),
             { { "ordrenr", d.ordrenr }, { "netto", d.netto }, { "fakturanr", d.fakturanr },
               { "fakturadato", d.fakturadato }, { "betalt", d.betalt }, { "betbet", d.betbet },
               { "kreditert", d.kreditert }, { "kreditnota", d.kreditnota } });
    }

    void kjor(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> verdier = {})
    {
        Sporring q(data.db());
        q.setSql(sql);
        for (const auto& [navn, verdi] : verdier)
            q.bind(QLatin1Char(':') + QString::fromLatin1(navn), verdi);
        q.exec();
    }
};

// The real main window without the backup reminder when it closes (a test answers no dialog it
// did not ask for), at a size where every list shows its rows.
class Testvindu : public THovedSkjerm {
public:
    explicit Testvindu(TData& data)
        : THovedSkjerm(data)
    {
        settPaminnelse([](TSikkerhetskopiSkjerm&) {});
        resize(1000, 700);
    }

    // Shows the window, which runs the start-up procedure, and waits until it is active.
    [[nodiscard]] bool vis()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    // Runs one of the window's actions as its menu item, button or key does; the test fails when
    // the action is missing or disabled.
    void utfor(const char* handling)
    {
        auto* a = findChild<QAction*>(QString::fromLatin1(handling));
        QVERIFY2(a, handling);
        QVERIFY2(a->isEnabled(), handling);
        a->trigger();
    }
};
