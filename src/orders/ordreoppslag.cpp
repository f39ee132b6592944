/*
 * Lookups and register writes used by the order editor. The queries run on their own Sporring on
 * data.db(), not on the shared Query1 of TData, so an open Query1 is left untouched. The VAT rate
 * is read from the VAT-code list of the Tilstand passed in. The create functions each run in a
 * Transaksjon of their own.
 */
#include "orders/ordreoppslag.h"

#include "core/feltbelop.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/sporring.h"
#include "platform/transaksjon.h"
#include "registers/kunderegister.h"
#include "registers/vareregister.h"

int TolkForsteFakturanr(const std::optional<QString>& svar)
{
    bool ok = false;
    // A cancel becomes "1". For example, " 250 " gives 250, and text that is not an integer gives
    // 1.
    const int n = svar.value_or(QStringLiteral("1")).trimmed().toInt(&ok);
    return ok ? n : 1;
}

std::optional<Kundeinfo> FinnKunde(TData& data, int kontonr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select navn, adresse, adresse2, poststed, betbet from adresser where kontonr=:kontonr"));
    q.bind(QStringLiteral(":kontonr"), kontonr);
    q.open();
    // No row with that account number means no customer.
    if (q.eof())
        return std::nullopt;
    return Kundeinfo { q.asString(QStringLiteral("Navn")), q.asString(QStringLiteral("Adresse")),
                       q.asString(QStringLiteral("Adresse2")), q.asString(QStringLiteral("Poststed")),
                       static_cast<int>(q.asInt(QStringLiteral("Betbet"))) };
}

std::optional<Vareinfo> FinnVare(TData& data, const QString& varenr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select * from varedata where upper(varenr) = :varenr"));
    // The column and the trimmed number are both upper-cased, so the match ignores case. Only the
    // first matching row is read.
    q.bind(QStringLiteral(":varenr"), varenr.trimmed().toUpper());
    q.open();
    if (q.eof())
        return std::nullopt;
    Vareinfo v;
    v.vareid = static_cast<int>(q.asInt(QStringLiteral("vareid")));
    v.varenr = q.asString(QStringLiteral("varenr"));
    v.varenavn = q.asString(QStringLiteral("varenavn"));
    v.enhet = q.asString(QStringLiteral("enhet"));
    v.utpris = asBelop(q, QStringLiteral("utpris"));
    // The cost price is the purchase price plus the costs.
    v.kostpris = asBelop(q, QStringLiteral("innpris")) + asBelop(q, QStringLiteral("kostnader"));
    v.mvakode = static_cast<int>(q.asInt(QStringLiteral("mvakode")));
    return v;
}

Belop VarensMvaSats(const Tilstand& tilstand, int mvakode)
{
    // With an empty VAT-code list the rate is 0. Otherwise FinnMvakode chooses the index that is
    // read.
    if (tilstand.Mvakodeliste.isEmpty())
        return Belop(0);
    return tilstand.Mvakodeliste[FinnMvakode(tilstand, mvakode)].mva;
}

void OpprettKunde(TData& data, const Kundefelt& kunde)
{
    Transaksjon transaksjon(data.db());
    // An exception from the register write leaves here before commit.
    LagreNyKunde(data, kunde);
    transaksjon.commit();
}

QString OpprettVare(TData& data, const Varefelt& vare)
{
    Transaksjon transaksjon(data.db());
    LagreNyVare(data, vare);
    transaksjon.commit();
    // Returns the product number in its stored form so the caller can fill the line with it.
    return NormalisertVarenr(vare.varenr);
}
