#pragma once

#include "platform/belop.h"
#include "platform/rapport.h"
#include "platform/sporring.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class TData;

// The four catalogue entries that the journal serves.
enum class Journaltype {
    Fakturajournal,     // the invoices and credit notes dated within a period
    Ordrejournal,       // the orders not yet invoiced
    UtestaendeAlle,     // every unpaid invoice
    UtestaendeForfalte, // the unpaid invoices whose due date lies before today
};

// The journal: one line per document with its number, a date, the customer and the four
// amounts, and their sums after the last line. Its rows come from a query of its own, opened
// afresh at every generation, so the preview can generate it again for printing.
class Tre_fakturajournal : public Rapport {
public:
    // `fra` and `til` are the period of the Fakturajournal, both days included (ignored by the
    // other three); `idag` is the print date and the day the overdue report counts from.
    Tre_fakturajournal(TData& data, Journaltype type, const QDate& fra = {}, const QDate& til = {},
                       const QDate& idag = QDate::currentDate());

    // The journal type of a catalogue name, compared as exact text; none for other names.
    static std::optional<Journaltype> typeFor(const QString& navn);
    static QString navn(Journaltype type);

    Journaltype type() const { return m_type; }
    // "Periode: 01.03.2024 - 31.03.2024" for the Fakturajournal, else empty.
    QString forklaring() const { return m_forklaring; }

private:
    void byggSidehode();
    void byggDetalj();
    void byggSum();
    // The query's conditions and order, after its select list; values as bound parameters.
    QString utvalg() const;
    void bindVerdier(Sporring& q) const;
    void startRader();
    bool nesteDokument();
    int tellRader();

    Database& m_db;
    Journaltype m_type;
    QDate m_fra;
    QDate m_til;
    QDate m_idag;
    QString m_forklaring;
    Sporring m_rader;
    bool m_forsteRad = true;

    // The detail band's elements that each row fills.
    Element* m_nummer = nullptr;
    Element* m_dato = nullptr;
    Element* m_kunde = nullptr;
    Element* m_belop[4] = {};

    struct Summer {
        Belop mvaFri;
        Belop netto;
        Belop mva;
        Belop brutto;
    };
    Summer m_summer;
};
