#pragma once

// A data folder for the main window's tests: the common fixture's "data/" under a temporary
// working directory, which the start-up procedure finds as an existing installation, with
// helpers that write rows through a query with bound values.

#include "common/datafikstur.h"

#include <QVariant>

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
