/*
 * Reads and writes small company and customer facts that the electronic invoice needs, each
 * through a fresh Sporring on data.db(). These are a customer's organisation number in kundeorgnr,
 * two company flags in the single firmamva row with ID 1, and the link from a credit to the
 * invoice it credits in kreditering. LesEhfTillegg puts these together with the seller's name, the
 * KID and the credited invoice's date into one EhfTillegg for a document.
 */
#include "core/ehfdata.h"

#include "core/ehfdokument.h"
#include "core/kid.h"
#include "core/ordredokument.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/sporring.h"

QString LesKundeOrgnr(TData& data, int kontonr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select Orgnr from kundeorgnr where Kontonr=:kontonr"));
    q.bind(QStringLiteral(":kontonr"), kontonr);
    q.open();
    // A customer with no stored row gives an empty string.
    return q.eof() ? QString() : q.asString(QStringLiteral("Orgnr"));
}

void SkrivKundeOrgnr(TData& data, int kontonr, const QString& orgnr)
{
    const QString nummer = orgnr.trimmed();
    // A blank number removes the row, so an empty Orgnr is never stored.
    if (nummer.isEmpty()) {
        SlettKundeOrgnr(data, kontonr);
        return;
    }
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert or replace into kundeorgnr (Kontonr, Orgnr) values (:kontonr, :orgnr)"));
    q.bind(QStringLiteral(":kontonr"), kontonr);
    // Only the first 20 characters are stored.
    q.bind(QStringLiteral(":orgnr"), nummer.left(20));
    q.exec();
}

void SlettKundeOrgnr(TData& data, int kontonr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Delete from kundeorgnr where Kontonr=:kontonr"));
    q.bind(QStringLiteral(":kontonr"), kontonr);
    q.exec();
}

bool LesMvaRegistrert(TData& data)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select MvaRegistrert from firmamva where ID=1"));
    q.open();
    // A missing row, or any value other than 1, reads as not registered.
    return !q.eof() && q.asInt(QStringLiteral("MvaRegistrert")) == 1;
}

namespace {

// An upsert rather than "insert or replace", which would drop the row and with it the other flag.
void skrivFirmaflagg(TData& data, const QString& felt, bool verdi)
{
    Sporring q(data.db());
    // The column name goes into the SQL text itself, because a column cannot be a bound parameter.
    // Both callers pass a fixed name.
    q.setSql(QStringLiteral("Insert into firmamva (ID, %1) values (1, :verdi) "
                            "on conflict(ID) do update set %1 = excluded.%1")
                 .arg(felt));
    q.bind(QStringLiteral(":verdi"), verdi ? 1 : 0);
    q.exec();
}

} // namespace

void SkrivMvaRegistrert(TData& data, bool registrert)
{
    skrivFirmaflagg(data, QStringLiteral("MvaRegistrert"), registrert);
}

bool LesForetaksregisteret(TData& data)
{
    // A folder that an older version kept, and that cannot be written, keeps its row without the
    // column; asked for by name, the column would be an error there.
    Sporring kolonne(data.db());
    kolonne.setSql(QStringLiteral("Select name from pragma_table_info('firmamva') "
                                  "where lower(name) = 'foretaksregisteret'"));
    kolonne.open();
    if (kolonne.eof())
        return false;
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select Foretaksregisteret from firmamva where ID=1"));
    q.open();
    // If the column exists but there is no row, the result is false.
    return !q.eof() && q.asInt(QStringLiteral("Foretaksregisteret")) == 1;
}

void SkrivForetaksregisteret(TData& data, bool registrert)
{
    skrivFirmaflagg(data, QStringLiteral("Foretaksregisteret"), registrert);
}

void SkrivKreditering(TData& data, int ordrenr, int fakturanr, int kreditertFakturanr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert or replace into kreditering (Ordrenr, Fakturanr, KreditertFakturanr) "
                            "values (:ordrenr, :fakturanr, :kreditert)"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.bind(QStringLiteral(":kreditert"), kreditertFakturanr);
    q.exec();
}

std::optional<int> LesKreditertFaktura(TData& data, int ordrenr, int fakturanr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select KreditertFakturanr from kreditering where Ordrenr=:ordrenr and Fakturanr=:fakturanr"));
    q.bind(QStringLiteral(":ordrenr"), ordrenr);
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.open();
    // A NULL column is treated the same as a missing row.
    if (q.eof() || q.isNull(QStringLiteral("KreditertFakturanr")))
        return std::nullopt;
    return static_cast<int>(q.asInt(QStringLiteral("KreditertFakturanr")));
}

std::optional<QDate> FakturadatoFor(TData& data, int fakturanr)
{
    Sporring q(data.db());
    // Several orders can share one invoice number. The date is taken from the one with the lowest
    // ordrenr.
    q.setSql(QStringLiteral("Select Fakturadato from ordre where fakturanr=:fakturanr order by ordrenr"));
    q.bind(QStringLiteral(":fakturanr"), fakturanr);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.asDate(QStringLiteral("Fakturadato"));
}

EhfTillegg LesEhfTillegg(TData& data, const Ordredokument& dokument)
{
    const Ordrehode& h = dokument.hode();
    EhfTillegg t;
    t.mvaRegistrert = LesMvaRegistrert(data);
    t.foretaksregisteret = LesForetaksregisteret(data);
    // A kundenr of 0 or less skips the lookup and leaves kundeOrgnr empty.
    t.kundeOrgnr = h.kundenr > 0 ? LesKundeOrgnr(data, h.kundenr) : QString();
    const Tilstand& tilstand = data.tilstand();
    if (h.selger != 0 && !tilstand.Selgerliste.isEmpty()) {
        // The check for an empty list keeps this index in range. The seller's name is used only if
        // the entry found has exactly h.selger as its id; otherwise t.selger stays empty.
        const RSelger& s = tilstand.Selgerliste[FinnSelger(tilstand, h.selger)];
        if (s.Selgerid == h.selger)
            t.selger = s.navn;
    }
    // A document that asks for payment: a credit note, or an invoice whose sum is negative, asks
    // for none and has no KID.
    if (h.fakturanr > 0 && !ErEhfKreditnota(dokument))
        t.kid = LagKid(LesKidOppsett(tilstand.Datakatalog + QStringLiteral("oppsett.ini")), h.kundenr, h.fakturanr);
    if (KrediterEtAnnet(dokument)) {
        // The credited invoice and its date are read only for a document that credits another one.
        t.kreditertFaktura = LesKreditertFaktura(data, h.ordrenr, h.fakturanr);
        if (t.kreditertFaktura)
            t.kreditertFakturadato = FakturadatoFor(data, *t.kreditertFaktura).value_or(QDate());
    }
    return t;
}
