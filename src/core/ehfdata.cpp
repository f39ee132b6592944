#include "core/ehfdata.h"

#include "core/ehfdokument.h"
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
    return q.eof() ? QString() : q.asString(QStringLiteral("Orgnr"));
}

void SkrivKundeOrgnr(TData& data, int kontonr, const QString& orgnr)
{
    const QString nummer = orgnr.trimmed();
    if (nummer.isEmpty()) {
        SlettKundeOrgnr(data, kontonr);
        return;
    }
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert or replace into kundeorgnr (Kontonr, Orgnr) values (:kontonr, :orgnr)"));
    q.bind(QStringLiteral(":kontonr"), kontonr);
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
    return !q.eof() && q.asInt(QStringLiteral("MvaRegistrert")) == 1;
}

void SkrivMvaRegistrert(TData& data, bool registrert)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert or replace into firmamva (ID, MvaRegistrert) values (1, :registrert)"));
    q.bind(QStringLiteral(":registrert"), registrert ? 1 : 0);
    q.exec();
}

bool LesForetaksregisteret(TData&)
{
    return false;
}

void SkrivForetaksregisteret(TData&, bool)
{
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
    if (q.eof() || q.isNull(QStringLiteral("KreditertFakturanr")))
        return std::nullopt;
    return static_cast<int>(q.asInt(QStringLiteral("KreditertFakturanr")));
}

std::optional<QDate> FakturadatoFor(TData& data, int fakturanr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select Fakturadato from ordre where fakturanr=:fakturanr and kreditnota IS NOT 1 "
                            "and Netto >= 0 order by ordrenr"));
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
    t.kundeOrgnr = h.kundenr > 0 ? LesKundeOrgnr(data, h.kundenr) : QString();
    const Tilstand& tilstand = data.tilstand();
    if (h.selger != 0 && !tilstand.Selgerliste.isEmpty()) {
        const RSelger& s = tilstand.Selgerliste[FinnSelger(tilstand, h.selger)];
        if (s.Selgerid == h.selger)
            t.selger = s.navn;
    }
    if (ErEhfKreditnota(dokument)) {
        t.kreditertFaktura = LesKreditertFaktura(data, h.ordrenr, h.fakturanr);
        if (t.kreditertFaktura)
            t.kreditertFakturadato = FakturadatoFor(data, *t.kreditertFaktura).value_or(QDate());
    }
    return t;
}
