#pragma once

// Header-only: the documents that the electronic-invoice tests write, validate and compare
// with the printed form, one per kind of case a user meets.

#include "core/ehfdokument.h"
#include "core/klientdata.h"
#include "core/ordredokument.h"
#include "platform/belop.h"

#include <QDate>
#include <QString>
#include <QVector>

struct EhfTilfelle {
    QString navn;
    Ordredokument dokument;
    RKlientdata firma;
    EhfTillegg tillegg;
};

namespace Ehftest {

inline Belop b(const char* tekst)
{
    // "1234.5678" as an exact amount, without a detour through floating point.
    const QString t = QString::fromLatin1(tekst);
    const bool negativ = t.startsWith(QLatin1Char('-'));
    const QStringList deler = (negativ ? t.mid(1) : t).split(QLatin1Char('.'));
    qint64 verdi = deler[0].toLongLong() * Belop::skala;
    if (deler.size() > 1)
        verdi += deler[1].leftJustified(4, QLatin1Char('0')).toLongLong();
    return Belop(negativ ? -verdi : verdi);
}

inline ROlinje vare(int vareid, const char* beskrivelse, const char* antall, const char* pris, const char* sats,
                    const char* rabatt = "0", const char* enhet = "stk")
{
    ROlinje l;
    l.vareid = vareid;
    l.varenr = QStringLiteral("V%1").arg(vareid);
    l.beskrivelse = QString::fromUtf8(beskrivelse);
    l.antall = b(antall);
    l.pris = b(pris);
    l.mva = b(sats);
    l.rabatt = b(rabatt);
    l.enhet = QString::fromUtf8(enhet);
    return l;
}

inline RKlientdata firma()
{
    RKlientdata f;
    f.navn = QStringLiteral("Kornavik Testfirma AS");
    f.adresse = QStringLiteral("Havnegata 3");
    f.poststed = QStringLiteral("9990 Båtsfjord");
    f.orgnr = QStringLiteral("987 654 325");
    f.kontonummer = QStringLiteral("1503.12.34567");
    f.Telefon = QStringLiteral("78 98 76 54");
    f.Email = QStringLiteral("post@kornavik.example");
    return f;
}

inline Ordrehode hode(int fakturanr)
{
    Ordrehode h;
    h.ordrenr = fakturanr + 100;
    h.ordredato = QDate(2026, 11, 30);
    h.levdato = QDate(2026, 11, 30);
    h.selger = 1;
    h.kundenr = 10001;
    h.kundenavn = QStringLiteral("Fiskeriet Øst AS");
    h.kundeadresse = QStringLiteral("Kaia 12");
    h.kundeadresse2 = QStringLiteral("Postboks 7");
    h.kundepoststed = QStringLiteral("0150 Oslo");
    h.deresref = QStringLiteral("Åse Ødegård");
    h.fakturanr = fakturanr;
    h.fakturadato = QStringLiteral("01.12.2026");
    h.betbet = 14;
    h.forfall = QDate(2026, 12, 15);
    return h;
}

inline EhfTillegg tillegg()
{
    EhfTillegg t;
    t.mvaRegistrert = true;
    t.foretaksregisteret = true;
    t.kundeOrgnr = QStringLiteral("974760673");
    t.selger = QStringLiteral("Per Selger");
    return t;
}

inline EhfTilfelle tilfelle(const char* navn, int fakturanr, const QVector<ROlinje>& linjer)
{
    return { QString::fromLatin1(navn), Ordredokument(hode(fakturanr), linjer), firma(), tillegg() };
}

// The credit note 1007 of invoice 1001 (both of the table below), made on 3 December 2026.
inline EhfTilfelle kreditnota1007()
{
    EhfTilfelle faktura = tilfelle("kreditnota", 1001, { vare(1, "Torskefilet", "3", "129.90", "25"),
                                                          vare(2, "Frakt", "1", "250", "25", "0.2") });
    EhfTilfelle c { QStringLiteral("kreditnota"), Kreditnota(faktura.dokument, QDate(2026, 12, 3)), firma(), tillegg() };
    c.dokument.settLagret(1200, 1007, QStringLiteral("03.12.2026"), QDate(2026, 12, 17));
    c.tillegg.kreditertFaktura = 1001;
    c.tillegg.kreditertFakturadato = QDate(2026, 12, 1);
    return c;
}

// The table of cases: one rate; three rates; a line at 0 %; a discount; text lines; an amount
// above 10 million; a credit note; a customer without address line 2; and the cases where the
// printed form's arithmetic needs the rounding amount, a seller outside the VAT register, a
// price with four decimals and a returned item on an invoice; then the credit of a credit note
// (an invoice again, naming the credit note), a company outside Foretaksregisteret, and an
// account given as an IBAN with its bank's BIC.
inline QVector<EhfTilfelle> tilfeller()
{
    QVector<EhfTilfelle> t;
    t << tilfelle("en_sats", 1001, { vare(1, "Torskefilet", "3", "129.90", "25"), vare(2, "Frakt", "1", "250", "25") });
    t << tilfelle("tre_satser", 1002,
                  { vare(1, "Konsulenttime", "7.5", "950", "25", "0", "timer"), vare(2, "Laks, fersk", "12.345", "189.50", "15", "0", "kg"),
                    vare(3, "Persontransport", "2", "333.33", "12") });
    t << tilfelle("null_prosent", 1003, { vare(1, "Kontorstol", "2", "1999", "25"), vare(2, "Fagbok", "3", "449", "0") });
    t << tilfelle("rabatt", 1004,
                  { vare(1, "Garn, rull", "10", "33.3333", "25", "0.125", "rull"), vare(2, "Montering", "1", "1200", "25", "0.1") });
    {
        EhfTilfelle c = tilfelle("tekstlinjer", 1005, {});
        Ordredokument& d = c.dokument;
        d.leggTilTekstlinje(QStringLiteral("Levering etter avtale med Åse"));
        d.leggTilLinje(vare(1, "Tau, 12 mm", "40", "18.75", "25", "0", "m"));
        d.leggTilTekstlinje(QStringLiteral("Kappet i lengder på 10 m"));
        d.leggTilTekstlinje(QStringLiteral("Merket «Øst»"));
        d.leggTilLinje(vare(2, "Sjakkel", "8", "54", "25"));
        t << c;
    }
    t << tilfelle("over_ti_millioner", 1006,
                  { vare(1, "Fiskebåt, brukt", "1", "12345678.90", "25"), vare(2, "Redningsflåte", "3", "45678.99", "25") });
    t << kreditnota1007();
    {
        EhfTilfelle c = tilfelle("uten_adresse2", 1008, { vare(1, "Isbit, sekk", "20", "39", "15") });
        Ordrehode h = c.dokument.hode();
        h.kundeadresse2.clear();
        c.dokument.settHode(h);
        t << c;
    }
    t << tilfelle("avrunding", 1009,
                  { vare(1, "Skrue", "1", "0.3350", "0"), vare(2, "Mutter", "1", "0.3350", "0"),
                    vare(3, "Skive", "1", "0.3350", "0"), vare(4, "Bolt", "1", "0.1250", "25"),
                    vare(5, "Plugg", "1", "0.1250", "25"), vare(6, "Krok", "1", "0.1250", "25") });
    {
        EhfTilfelle c = tilfelle("uten_mva_registrering", 1010, { vare(1, "Strikkekurs", "2", "750", "0") });
        c.tillegg.mvaRegistrert = false;
        t << c;
    }
    t << tilfelle("retur_paa_faktura", 1011,
                  { vare(1, "Støvler", "2", "899", "25"), vare(2, "Støvler, retur", "-1", "899", "25", "0.1"),
                    vare(3, "Tilgodelapp", "1", "-100", "25") });
    {
        // Crediting the credit note 1007 gives the first invoice's signs back: due on its own date,
        // as a credit is, and naming the credit note it credits.
        const EhfTilfelle kreditnota = kreditnota1007();
        EhfTilfelle c { QStringLiteral("kreditering_av_kreditnota"), Kreditnota(kreditnota.dokument, QDate(2026, 12, 5)),
                        firma(), tillegg() };
        c.dokument.settLagret(1201, 1012, QStringLiteral("05.12.2026"), QDate(2026, 12, 5));
        c.tillegg.kreditertFaktura = 1007;
        c.tillegg.kreditertFakturadato = QDate(2026, 12, 3);
        t << c;
    }
    {
        EhfTilfelle c = tilfelle("uten_foretaksregisteret", 1013, { vare(1, "Vindusvask", "3", "450", "25", "0", "timer") });
        c.firma.navn = QStringLiteral("Vask og Vedlikehold Ola Nordmann");
        c.tillegg.foretaksregisteret = false;
        t << c;
    }
    {
        EhfTilfelle c = tilfelle("iban_med_bic", 1014, { vare(1, "Torskefilet", "3", "129.90", "25") });
        c.firma.kontonummer = QStringLiteral("NO93 8601 1117 947");
        c.firma.bic = QStringLiteral("DNBANOKK");
        t << c;
    }
    return t;
}

} // namespace Ehftest
