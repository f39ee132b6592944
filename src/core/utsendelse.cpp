/*
 * Reads and writes the utsendelse table of e-mailed invoices, and looks up a customer's address.
 * Both readers go through one query that orders an invoice's rows by time and then by row number.
 * SisteUtsendelse takes the first row of the descending order; Utsendelser returns the whole
 * ascending order.
 */
#include "core/utsendelse.h"

#include "core/tdata.h"
#include "platform/database.h"
#include "platform/transaksjon.h"

#include <sqlite3.h>

namespace {

QList<Utsendelse> les(TData& data, int fakturanr, const char* rekkefolge)
{
    Setning q(data.db(), QStringLiteral("Select Fakturanr, Tidspunkt, Til, Vedlegg, Svar from utsendelse where Fakturanr = ? "
                                        "order by Tidspunkt %1, Utsendelsenr %1")
                             .arg(QLatin1String(rekkefolge)));
    sqlite3_bind_int64(q.stmt(), 1, fakturanr);
    QList<Utsendelse> liste;
    while (q.steg())
        liste << Utsendelse { static_cast<int>(q.heltall(0)), QDateTime::fromString(q.tekst(1), Qt::ISODate), q.tekst(2),
                              q.tekst(3), q.tekst(4) };
    return liste;
}

} // namespace

void RegistrerUtsendelse(TData& data, const Utsendelse& u)
{
    Transaksjon transaksjon(data.db());
    data.db().varsleSkriving(QStringLiteral("utsendelse"));
    Setning inn(data.db(), QStringLiteral("Insert into utsendelse (Fakturanr, Tidspunkt, Til, Vedlegg, Svar) values (?, ?, ?, ?, ?)"));
    inn.bind(1, u.fakturanr);
    inn.bind(2, u.tidspunkt.toString(Qt::ISODate));
    inn.bind(3, u.til);
    inn.bind(4, u.vedlegg);
    inn.bind(5, u.svar);
    inn.steg();
    transaksjon.commit();
}

std::optional<Utsendelse> SisteUtsendelse(TData& data, int fakturanr)
{
    const QList<Utsendelse> liste = les(data, fakturanr, "desc");
    if (liste.isEmpty())
        return std::nullopt;
    return liste.first();
}

QList<Utsendelse> Utsendelser(TData& data, int fakturanr)
{
    return les(data, fakturanr, "asc");
}

QString LesKundeEpost(TData& data, int kontonr)
{
    Setning q(data.db(), QStringLiteral("Select \"E-post\" from adresser where Kontonr = ?"));
    sqlite3_bind_int64(q.stmt(), 1, kontonr);
    return q.steg() ? q.tekst(0).trimmed() : QString();
}
