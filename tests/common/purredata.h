#pragma once

// Header-only: invoices, customers and payments for the reminder tests, written straight into
// the tables of a test's data folder.

#include "core/tdata.h"
#include "platform/sporring.h"

#include <QDate>
#include <QString>

namespace Purredata {

constexpr qint64 krone = 10000; // the tables' unit: ten-thousandths
constexpr qint64 ore = 100;

inline void leggInnKunde(TData& data, int kundenr, const QString& navn, const QString& adresse = QStringLiteral("Storgata 1"),
                         const QString& poststed = QStringLiteral("0155 OSLO"))
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert into adresser (kontonr, navn, adresse, poststed, betbet) values (:k, :n, :a, :p, 14)"));
    q.bind(QStringLiteral(":k"), kundenr);
    q.bind(QStringLiteral(":n"), navn);
    q.bind(QStringLiteral(":a"), adresse);
    q.bind(QStringLiteral(":p"), poststed);
    q.exec();
}

struct Faktura {
    int fakturanr = 0;
    int kundenr = 10;
    QString kundenavn = QStringLiteral("Kunde");
    qint64 brutto = 0;
    QDate fakturadato;
    QDate forfall; // null: stored without one, due by the payment terms
    int betbet = 14;
    bool betalt = false;
    bool kreditert = false;
    bool kreditnota = false;
};

inline void leggInnFaktura(TData& data, const Faktura& f)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert into ordre (ordrenr, kundenr, kundenavn, brutto, fakturanr, fakturadato, forfall, "
                            "betbet, betalt, kreditert, kreditnota) values (:o, :k, :n, :b, :f, :d, :fo, :bb, :bt, :kt, :kn)"));
    q.bind(QStringLiteral(":o"), f.fakturanr);
    q.bind(QStringLiteral(":k"), f.kundenr);
    q.bind(QStringLiteral(":n"), f.kundenavn);
    q.bind(QStringLiteral(":b"), f.brutto);
    q.bind(QStringLiteral(":f"), f.fakturanr);
    q.bind(QStringLiteral(":d"), f.fakturadato.toString(Qt::ISODate));
    q.bind(QStringLiteral(":fo"), f.forfall.isValid() ? QVariant(f.forfall.toString(Qt::ISODate)) : QVariant());
    q.bind(QStringLiteral(":bb"), f.betbet);
    q.bind(QStringLiteral(":bt"), f.betalt ? 1 : 0);
    q.bind(QStringLiteral(":kt"), f.kreditert ? 1 : 0);
    q.bind(QStringLiteral(":kn"), f.kreditnota ? 1 : 0);
    q.exec();
}

inline void leggInnBetaling(TData& data, int fakturanr, qint64 titusendeler, const QDate& dato)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Insert into betaling (fakturanr, dato, kroner, betaltpr) values (:f, :d, :k, 1)"));
    q.bind(QStringLiteral(":f"), fakturanr);
    q.bind(QStringLiteral(":d"), dato.toString(Qt::ISODate));
    q.bind(QStringLiteral(":k"), titusendeler);
    q.exec();
}

// The late-payment interest worked out the long way, one day at a time, each day the rate of
// that day over the days of its year, summed exactly and rounded once to whole øre, half an øre
// up: the reference the program's interest is checked against. `satser`: (from, rate in
// hundredths of a percent), earliest first.
inline qint64 referanserente(qint64 rest, const QDate& forfall, const QDate& til,
                             const QList<std::pair<QDate, qint64>>& satser)
{
    __int128 delt365 = 0; // rate × days, days of years of 365
    __int128 delt366 = 0;
    for (QDate dag = forfall.addDays(1); dag <= til; dag = dag.addDays(1)) {
        qint64 sats = 0;
        for (const auto& [fra, s] : satser)
            if (fra <= dag)
                sats = s;
        (QDate::isLeapYear(dag.year()) ? delt366 : delt365) += sats;
    }
    // rest × (delt365/365 + delt366/366) / (100 × 100) ten-thousandths, in øre (÷ 100).
    const __int128 teller = __int128(rest) * (delt365 * 366 + delt366 * 365);
    const __int128 nevner = __int128(365) * 366 * 100 * 100 * 100;
    return static_cast<qint64>((2 * teller + nevner) / (2 * nevner)) * ore;
}

} // namespace Purredata
