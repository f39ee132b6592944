/*
 * Holds the program's table definitions as data, built once by lagAlle and lagEgne into
 * function-local statics that every Skjema function reads. Field helpers fix each column's kind
 * and width. A field flagged fraOppgradering, or named in the fixed list of added columns, counts
 * as one an older file may lack, and pakrevdeFelt leaves such fields out. The named accessors find
 * a main table by name, and the step list groups the own tables' files by the Datamerke bit they
 * are marked with.
 */
#include "core/skjema.h"

#include "core/tabellbygging.h"
#include "platform/dbfeil.h"

namespace {

// Each helper sets a name and a kind; only tekst gives a width, and every field starts with
// fraOppgradering false.
FeltDef heltall(const char* navn) { return { QString::fromUtf8(navn), FeltType::Heltall, 0, false }; }
FeltDef autoinc(const char* navn) { return { QString::fromUtf8(navn), FeltType::Autoinc, 0, false }; }
FeltDef tekst(const char* navn, int bredde) { return { QString::fromUtf8(navn), FeltType::Tekst, bredde, false }; }
FeltDef valuta(const char* navn) { return { QString::fromUtf8(navn), FeltType::Valuta, 0, false }; }
FeltDef dato(const char* navn) { return { QString::fromUtf8(navn), FeltType::Dato, 0, false }; }
FeltDef boolsk(const char* navn) { return { QString::fromUtf8(navn), FeltType::Boolsk, 0, false }; }

// The order here is creation order, and the trailing list of each definition names its secondary
// indexes, one column each.
QList<TabellDef> lagAlle()
{
    QList<TabellDef> t;
    t << TabellDef { QStringLiteral("adresser"),
                     { heltall("Kontonr"), tekst("Navn", 60), tekst("Adresse", 60), tekst("Adresse2", 60),
                       tekst("Poststed", 60), tekst("Telefon", 20), tekst("Telefaks", 20), tekst("E-post", 60),
                       heltall("Betbet"), boolsk("Inaktiv") },
                     { QStringLiteral("Navn") } };
    t << TabellDef { QStringLiteral("betaling"),
                     { autoinc("Betalingnr"), heltall("Fakturanr"), dato("Dato"), valuta("Kroner"),
                       heltall("Betaltpr"), tekst("Serienr", 20) },
                     { QStringLiteral("Fakturanr") } };
    t << TabellDef { QStringLiteral("mvakoder"),
                     { heltall("ID"), heltall("MvaKode"), tekst("Beskrivelse", 60), valuta("MVA"), heltall("MvaKonto"),
                       valuta("IVA"), heltall("IVAKonto"), dato("FraDato"), dato("TilDato") },
                     {} };
    FeltDef kundeadresse2 = tekst("Kundeadresse2", 60);
    // Marked as added by upgrade: table creation leaves it out and pakrevdeFelt does not demand
    // it, so ordre gets the column from the ALTER in the added-column list.
    kundeadresse2.fraOppgradering = true;
    t << TabellDef { QStringLiteral("ordre"),
                     { heltall("Ordrenr"), dato("Ordredato"), heltall("Selger"), dato("LevDato"), tekst("Pakkenr", 20),
                       heltall("Avdeling"), heltall("Prosjekt"), heltall("Kundenr"), tekst("Kundenavn", 60),
                       tekst("KundeAdresse", 60), tekst("Kundepoststed", 60), tekst("DeresRef", 30), valuta("MvaFri"),
                       valuta("Netto"), valuta("Mva"), valuta("Brutto"), heltall("Fakturanr"), dato("Fakturadato"),
                       heltall("Bilagnr"), boolsk("Betalt"), heltall("BetBet"), dato("Forfall"), boolsk("Kreditert"),
                       boolsk("Kreditnota"), kundeadresse2 },
                     {} };
    t << TabellDef { QStringLiteral("ordrelinjer"),
                     { autoinc("Linjenr"), heltall("Ordrenr"), heltall("Vareid"), tekst("Varenr", 16),
                       tekst("Beskrivelse", 70), tekst("enhet", 6), valuta("Antall"), valuta("Kostpris"), valuta("Pris"),
                       valuta("Rabatt"), valuta("Mva") },
                     {} };
    t << TabellDef { QStringLiteral("selgere"),
                     { autoinc("Selgerid"), tekst("Navn", 50), tekst("Adresse", 50), tekst("Poststed", 50),
                       tekst("Telefon", 20), tekst("Email", 50), tekst("passord", 15) },
                     {} };
    t << TabellDef { QStringLiteral("varedata"),
                     { heltall("Vareid"), tekst("Varenr", 16), tekst("Varenavn", 40), tekst("Enhet", 6), valuta("Innpris"),
                       valuta("Kostnader"), valuta("Utpris"), heltall("Konto"), heltall("mvakode"), boolsk("Inaktiv") },
                     { QStringLiteral("Varenr") } };
    return t;
}

QList<TabellDef> lagEgne()
{
    QList<TabellDef> t;
    // Each own table is kept in a file named after it plus .dat, as egneTabellfiler builds it.
    t << TabellDef { QStringLiteral("kundeorgnr"), { heltall("Kontonr"), tekst("Orgnr", 20) }, {} };
    t << TabellDef { QStringLiteral("firmamva"),
                     { heltall("ID"), boolsk("MvaRegistrert"), boolsk("Foretaksregisteret") },
                     {} };
    // This file also holds table purring, which OpprettPurretabell creates beside it.
    t << TabellDef { QStringLiteral("kreditering"),
                     { heltall("Ordrenr"), heltall("Fakturanr"), heltall("KreditertFakturanr") },
                     {} };
    // Each invoice sent by e-mail: when, to whom, with what, and the server's answer.
    t << TabellDef { QStringLiteral("utsendelse"),
                     { autoinc("Utsendelsenr"), heltall("Fakturanr"), tekst("Tidspunkt", 19), tekst("Til", 254),
                       tekst("Vedlegg", 254), tekst("Svar", 254) },
                     { QStringLiteral("Fakturanr") } };
    return t;
}

const TabellDef& finn(const char* navn)
{
    // Searches alle() only and compares names case-sensitively, so an own table's name throws
    // DbFeil like an unknown one.
    for (const TabellDef& t : Skjema::alle())
        if (t.navn == QLatin1String(navn))
            return t;
    throw DbFeil(QStringLiteral("Ukjent tabell"));
}

// The columns that data folders from older versions lack, and the statements that add them.
constexpr Skjema::Kolonnetillegg tillegg[] = {
    { "adresser", "adresse2", "ALTER TABLE adresser Add COLUMN adresse2 char(60)" },
    { "ordre", "Kundeadresse2", "ALTER TABLE ordre Add COLUMN Kundeadresse2 char(60)" },
    { "firmamva", "Foretaksregisteret", "ALTER TABLE firmamva Add COLUMN Foretaksregisteret INTEGER" },
};

} // namespace

namespace Skjema {
const QList<TabellDef>& alle()
{
    // Built on the first call and kept for the program's life; later calls return the same list.
    static const QList<TabellDef> tabeller = lagAlle();
    return tabeller;
}
const QList<TabellDef>& egne()
{
    static const QList<TabellDef> tabeller = lagEgne();
    return tabeller;
}
QStringList tabellnavn()
{
    QStringList navn;
    for (const TabellDef& t : alle())
        navn << t.navn;
    for (const TabellDef& t : egne())
        navn << t.navn;
    return navn;
}
// A field is required unless it is flagged fraOppgradering or listed in the added-column list,
// with table and column compared without case. For example, adresser's Adresse2 matches the entry
// adresse2, so 9 of its 10 fields are required.
QStringList pakrevdeFelt(const TabellDef& tabell)
{
    QStringList felt;
    for (const FeltDef& f : tabell.felt) {
        bool tilfoyes = f.fraOppgradering;
        for (const Kolonnetillegg& o : kolonnetillegg())
            tilfoyes = tilfoyes
                || (tabell.navn.compare(QLatin1String(o.tabell), Qt::CaseInsensitive) == 0
                    && f.navn.compare(QLatin1String(o.kolonne), Qt::CaseInsensitive) == 0);
        if (!tilfoyes)
            felt << f.navn;
    }
    return felt;
}
QStringList hovedtabellnavn()
{
    QStringList navn;
    // The first part of tabellnavn(), without the own tables.
    for (const TabellDef& t : alle())
        navn << t.navn;
    return navn;
}
std::span<const Kolonnetillegg> kolonnetillegg()
{
    // The span views the static constexpr array, so it stays valid for the whole run.
    return tillegg;
}
const QList<Egentabellsteg>& egneSteg()
{
    // Each step lists the files made together under one bit; utsendelse.dat forms a step of its
    // own.
    static const QList<Egentabellsteg> steg {
        { Datamerke::EgneTabeller, { QStringLiteral("kundeorgnr.dat"), QStringLiteral("firmamva.dat"), QStringLiteral("kreditering.dat") } },
        { Datamerke::Utsendelser, { QStringLiteral("utsendelse.dat") } },
    };
    return steg;
}
int egneMerker()
{
    // ORs every step's bit, so the result carries both steps' Datamerke bits.
    int merker = 0;
    for (const Egentabellsteg& s : egneSteg())
        merker |= s.merke;
    return merker;
}
QStringList egneTabellfiler()
{
    // Built from egne() rather than from egneSteg(); both lists name the same four files.
    QStringList filer;
    for (const TabellDef& t : egne())
        filer << t.navn + QStringLiteral(".dat");
    return filer;
}
// Each accessor searches the list on every call; a name missing from lagAlle throws DbFeil.
const TabellDef& adresser() { return finn("adresser"); }
const TabellDef& betaling() { return finn("betaling"); }
const TabellDef& mvakoder() { return finn("mvakoder"); }
const TabellDef& ordre() { return finn("ordre"); }
const TabellDef& ordrelinjer() { return finn("ordrelinjer"); }
const TabellDef& selgere() { return finn("selgere"); }
const TabellDef& varedata() { return finn("varedata"); }
} // namespace Skjema
