/*
 * Maps a catalogue name to its list report and lists the names in catalogue order. Journal names
 * are tried first through Tre_fakturajournal::typeFor, and the other three reports match fixed
 * names. Only the journals and Innbetalinger take the period.
 */
#include "printing/listerapporter.h"

#include "printing/tre_fakturajournal.h"
#include "printing/trep_innbetalinger.h"
#include "printing/trep_kundeliste.h"
#include "printing/trep_prisliste.h"

std::unique_ptr<Rapport> LagListerapport(TData& data, const QString& navn, const QDate& fra, const QDate& til,
                                         const QDate& idag)
{
    if (const std::optional<Journaltype> type = Tre_fakturajournal::typeFor(navn))
        return std::make_unique<Tre_fakturajournal>(data, *type, fra, til, idag);
    if (navn == QLatin1String("Kundeliste"))
        return std::make_unique<TRep_kundeliste>(data, idag);
    if (navn == QLatin1String("Prisliste"))
        return std::make_unique<Trep_prisliste>(data, idag);
    if (navn == QLatin1String("Innbetalinger"))
        return std::make_unique<TRep_innbetalinger>(data, fra, til, idag);
    // Unknown names give null, which the caller has to check.
    return nullptr;
}

QStringList Listerapportnavn()
{
    return {Tre_fakturajournal::navn(Journaltype::Fakturajournal), QStringLiteral("Kundeliste"),
            Tre_fakturajournal::navn(Journaltype::Ordrejournal), QStringLiteral("Prisliste"),
            Tre_fakturajournal::navn(Journaltype::UtestaendeAlle),
            Tre_fakturajournal::navn(Journaltype::UtestaendeForfalte), QStringLiteral("Innbetalinger")};
}
