#pragma once

// Header-only, since only the printing tests use it.
// A data folder for the list reports (the common one, with a company name) with helpers
// to put customers, products and documents in it, and helpers that read a laid-out report back
// as lines of text.

#include "printing/utskriftsmappe.h"

#include "core/skjema.h"
#include "core/tilstand.h"
#include "platform/beloptekst.h"
#include "platform/rapportside.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

#include <algorithm>

struct Listedata : Utskriftsmappe {
    Listedata() { data.tilstand().Rklientdata.navn = QStringLiteral("Fjellbakeriet AS"); }

    // A document. Amounts as the program writes them ("1.234,50"); flags and numbers as given,
    // an invalid QVariant storing NULL; dates as stored ("yyyy-MM-dd"), empty storing NULL.
    struct Dokument {
        int ordrenr = 0;
        QVariant fakturanr;
        QString fakturadato;
        QString forfall;
        QVariant betalt;
        QVariant kreditert;
        QVariant kreditnota;
        QVariant kundenr = 10001;
        QString kundenavn = QStringLiteral("Aune Bakeri");
        QString mvafri = QStringLiteral("0,00");
        QString netto = QStringLiteral("100,00");
        QString mva = QStringLiteral("25,00");
        QString brutto = QStringLiteral("125,00");
    };

    void dokument(const Dokument& d)
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("insert into ordre (Ordrenr, Kundenr, Kundenavn, Fakturanr, Fakturadato, Forfall, "
                                "Betalt, Kreditert, Kreditnota, MvaFri, Netto, Mva, Brutto) values (:ordrenr, "
                                ":kundenr, :kundenavn, :fakturanr, :fakturadato, :forfall, :betalt, :kreditert, "
                                ":kreditnota, :mvafri, :netto, :mva, :brutto)"));
        q.bind(QStringLiteral(":ordrenr"), d.ordrenr);
        q.bind(QStringLiteral(":kundenr"), d.kundenr);
        q.bind(QStringLiteral(":kundenavn"), d.kundenavn);
        q.bind(QStringLiteral(":fakturanr"), d.fakturanr);
        q.bind(QStringLiteral(":fakturadato"), dato(d.fakturadato));
        q.bind(QStringLiteral(":forfall"), dato(d.forfall));
        q.bind(QStringLiteral(":betalt"), d.betalt);
        q.bind(QStringLiteral(":kreditert"), d.kreditert);
        q.bind(QStringLiteral(":kreditnota"), d.kreditnota);
        q.bind(QStringLiteral(":mvafri"), belop(d.mvafri));
        q.bind(QStringLiteral(":netto"), belop(d.netto));
        q.bind(QStringLiteral(":mva"), belop(d.mva));
        q.bind(QStringLiteral(":brutto"), belop(d.brutto));
        q.exec();
    }

    // An invoice numbered `fakturanr` (order number 1000 + it), dated and due as given.
    void faktura(int fakturanr, const QString& fakturadato, const QString& forfall = QString())
    {
        Dokument d;
        d.ordrenr = 1000 + fakturanr;
        d.fakturanr = fakturanr;
        d.fakturadato = fakturadato;
        d.forfall = forfall;
        dokument(d);
    }

    void kunde(int kontonr, const QString& navn, const QVariant& betbet = 14)
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("insert into adresser (Kontonr, Navn, Adresse, Adresse2, Poststed, Telefon, Telefaks, "
                                "\"E-post\", Betbet) values (:nr, :navn, :adresse, :adresse2, :poststed, :telefon, "
                                ":telefaks, :epost, :betbet)"));
        q.bind(QStringLiteral(":nr"), kontonr);
        q.bind(QStringLiteral(":navn"), navn);
        q.bind(QStringLiteral(":adresse"), QStringLiteral("Storgata 1"));
        q.bind(QStringLiteral(":adresse2"), QStringLiteral("Bakgården"));
        q.bind(QStringLiteral(":poststed"), QStringLiteral("7010 Trondheim"));
        q.bind(QStringLiteral(":telefon"), QStringLiteral("73 00 00 00"));
        q.bind(QStringLiteral(":telefaks"), QStringLiteral("73 00 00 01"));
        q.bind(QStringLiteral(":epost"), QStringLiteral("post@example.no"));
        q.bind(QStringLiteral(":betbet"), betbet);
        q.exec();
    }

    // A product with a sale price as the program writes it and a VAT code; an invalid QVariant
    // stores NULL.
    void vare(int vareid, const QString& varenr, const QString& navn, const QString& utpris, const QVariant& mvakode,
              const QVariant& inaktiv = QVariant())
    {
        Sporring q(data.db());
        q.setSql(QStringLiteral("insert into varedata (Vareid, Varenr, Varenavn, Utpris, mvakode, Inaktiv) "
                                "values (:id, :nr, :navn, :pris, :kode, :inaktiv)"));
        q.bind(QStringLiteral(":id"), vareid);
        q.bind(QStringLiteral(":nr"), varenr);
        q.bind(QStringLiteral(":navn"), navn);
        q.bind(QStringLiteral(":pris"), belop(utpris));
        q.bind(QStringLiteral(":kode"), mvakode);
        q.bind(QStringLiteral(":inaktiv"), inaktiv);
        q.exec();
    }

    static QVariant dato(const QString& lagret) { return lagret.isEmpty() ? QVariant() : QVariant(lagret); }
    static qint64 belop(const QString& tekst) { return TekstTilBelop(tekst).titusendeler(); }
};

// The texts of the pages in the font `skrift`, one line per top edge, page by page from the
// top, each line's texts left to right joined by " | ".
inline QStringList linjer(const Rapportsider& sider, const Skrift& skrift)
{
    QStringList ut;
    for (const Side& side : sider.sider) {
        QMap<qint64, QList<const Sideelement*>> perLinje;
        for (const Sideelement& e : side.elementer)
            if (e.type == Sideelement::Type::Tekst && e.skrift == skrift)
                perLinje[qRound64(e.rect.top() * 100)].append(&e);
        for (QList<const Sideelement*>& linje : perLinje) {
            std::sort(linje.begin(), linje.end(),
                      [](const Sideelement* a, const Sideelement* b) { return a->rect.left() < b->rect.left(); });
            QStringList tekster;
            for (const Sideelement* e : linje)
                tekster << e->tekst;
            ut << tekster.join(QStringLiteral(" | "));
        }
    }
    return ut;
}

// Every text of a page, in the order printed.
inline QStringList tekster(const Side& side)
{
    QStringList ut;
    for (const Sideelement& e : side.elementer)
        if (e.type == Sideelement::Type::Tekst)
            ut << e.tekst;
    return ut;
}

// The first text item of the pages with exactly this text; nullptr when none.
inline const Sideelement* finnTekst(const Rapportsider& sider, const QString& tekst, int sidenr = 1)
{
    if (sidenr < 1 || sidenr > sider.antall())
        return nullptr;
    for (const Sideelement& e : sider.sider.at(sidenr - 1).elementer)
        if (e.type == Sideelement::Type::Tekst && e.tekst == tekst)
            return &e;
    return nullptr;
}
