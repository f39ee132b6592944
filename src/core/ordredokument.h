#pragma once

#include <QByteArray>

#include "core/ordrelinje.h"
#include "core/ordresummer.h"
#include "platform/belop.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// The header of a document: every field of its order row that a user sees or changes.
struct Ordrehode {
    int ordrenr = 0; // 0 until the first store gives the document its number
    QDate ordredato;
    int selger = 0;  // Selgerid; 0 while no seller is chosen
    QDate levdato;
    QString pakkenr;
    int kundenr = 0;
    QString kundenavn;
    QString kundeadresse;
    QString kundeadresse2;
    QString kundepoststed;
    QString deresref;
    int fakturanr = 0;   // 0 for an order
    QString fakturadato; // "dd.mm.yyyy" as the user may edit it, or empty
    bool betalt = false;
    int betbet = 0;      // payment terms in days
    QDate forfall;       // written by the store: the invoice date plus the payment terms
    bool kreditert = false;
    bool kreditnota = false;

    friend bool operator==(const Ordrehode&, const Ordrehode&) = default;
};

// One document of `ordre` with its lines, as the editor shows it, the printing prints it and an
// export writes it, without any widget. The totals are computed from the lines, one rounding per
// product; the amounts to store are those totals rounded to two decimals with every digit.
// Every change to header or lines sets the changed flag, deleting and swapping lines included;
// only settUendret() clears it.
class Ordredokument {
public:
    Ordredokument() = default;
    // A document as read: the lines' net amounts are derived again. Not marked as changed.
    Ordredokument(const Ordrehode& hode, const QVector<ROlinje>& linjer);

    const Ordrehode& hode() const { return m_hode; }
    // Replaces the header; a header that differs from the one held is a change.
    void settHode(const Ordrehode& hode);
    // The numbers and dates a store gave the document. Not a change made by the user.
    void settLagret(int ordrenr, int fakturanr, const QString& fakturadato, const QDate& forfall);

    const QVector<ROlinje>& linjer() const { return m_linjer; }
    int antallLinjer() const { return static_cast<int>(m_linjer.size()); }

    // Line changes; the line's net amount is derived here, whatever the caller put in it. Adding
    // or replacing a line whose amount or whose totals are beyond the range throws BelopFeil and
    // changes nothing. An index out of range changes nothing.
    int leggTilLinje(const ROlinje& linje); // at the end; returns its index
    void erstattLinje(int indeks, const ROlinje& linje);
    int leggTilTekstlinje(const QString& tekst);
    void endreTekst(int indeks, const QString& tekst); // of a text line
    void slettLinje(int indeks);                       // the following lines move up
    void byttLinjer(int a, int b);                     // the lines between stay where they are

    // The totals of the lines. Throws BelopFeil when they are beyond the range (only possible
    // for lines read from a table that someone else wrote).
    Ordresummer summer() const;
    LagredeSummer lagredeSummer() const { return SummerTilLagring(summer()); }

    bool endret() const { return m_endret; }
    void settUendret() { m_endret = false; }

    bool erFaktura() const { return m_hode.fakturanr >= 1; }

    // A fingerprint of the stored row and lines as this document was read or last stored (see
    // LagretAvtrykk); empty for a document never stored. Storing refuses when the stored state
    // no longer matches it: someone else changed the document in the meantime.
    const QByteArray& lagretAvtrykk() const { return m_lagretAvtrykk; }
    void settLagretAvtrykk(const QByteArray& avtrykk) { m_lagretAvtrykk = avtrykk; }

private:
    // Takes the new lines only when their totals can be held; throws otherwise.
    void taLinjer(QVector<ROlinje> linjer, bool kreverSummer);

    Ordrehode m_hode;
    QVector<ROlinje> m_linjer;
    std::optional<Ordresummer> m_summer = Ordresummer();
    bool m_endret = false;
    QByteArray m_lagretAvtrykk;
};

// The credit note for the whole invoice `faktura`: the invoice's header (seller, delivery date,
// package number, customer, reference, paid mark and payment terms as given), today as order
// date, invoice date and due date, the mark "credit note", and every line copied in order with
// its quantity negated. Its totals are therefore the invoice's totals negated exactly. It has
// neither order number nor invoice number yet. Throws BelopFeil when a quantity cannot be negated.
Ordredokument Kreditnota(const Ordredokument& faktura, const QDate& idag);
