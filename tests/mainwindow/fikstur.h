#pragma once

// A data folder for the main window's tests: "data/" under a temporary working directory, with
// every table created and the VAT codes seeded, so that the start-up procedure finds it as an
// existing installation. Rows are written through a query with bound values.

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <optional>

class Fiksturmappe {
public:
    explicit Fiksturmappe(TData& data)
        : m_data(data)
        , m_forrige(QDir::currentPath())
    {
        QDir::setCurrent(m_arbeid.path());
        QDir().mkpath(QStringLiteral("data"));
        const QString mappe = m_arbeid.path() + QStringLiteral("/data/");
        OpprettTabeller(mappe);
        Datakatalog = mappe;
        m_data.SetTablePaths(mappe);
        LeggInnMvakoder(m_data);
    }
    ~Fiksturmappe()
    {
        m_data.CloseTables();
        QDir::setCurrent(m_forrige);
    }
    Fiksturmappe(const Fiksturmappe&) = delete;
    Fiksturmappe& operator=(const Fiksturmappe&) = delete;

    QString mappe() const { return m_arbeid.path() + QStringLiteral("/data/"); }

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
        Sporring q(m_data.db());
        q.setSql(sql);
        for (const auto& [navn, verdi] : verdier)
            q.bind(QLatin1Char(':') + QString::fromLatin1(navn), verdi);
        q.exec();
    }

private:
    TData& m_data;
    QString m_forrige;
    QTemporaryDir m_arbeid;
};
