#include "core/utsendelse.h"

#include "core/tdata.h"
#include "platform/database.h"
#include "platform/transaksjon.h"

#include <sqlite3.h>

namespace {

QString tekst(const Setning& s, int kolonne)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt(), kolonne)),
                             sqlite3_column_bytes(s.stmt(), kolonne));
}

QList<Utsendelse> les(TData& data, int fakturanr, const char* rekkefolge)
{
    Setning q(data.db(), QStringLiteral("Select Fakturanr, Tidspunkt, Til, Vedlegg, Svar from utsendelse where Fakturanr = ? "
                                        "order by Tidspunkt %1, Utsendelsenr %1")
                             .arg(QLatin1String(rekkefolge)));
    sqlite3_bind_int64(q.stmt(), 1, fakturanr);
    QList<Utsendelse> liste;
    while (q.steg())
        liste << Utsendelse { static_cast<int>(sqlite3_column_int64(q.stmt(), 0)),
                              QDateTime::fromString(tekst(q, 1), Qt::ISODate), tekst(q, 2), tekst(q, 3), tekst(q, 4) };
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
