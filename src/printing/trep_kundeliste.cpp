/*
 * Prints the customer list: every row of `adresser`, sorted by name under the "nb" collation and
 * then by customer number. Each customer gets one 21 mm block, with the name and address on the
 * left, phone, fax and e-mail in the middle, and customer number and payment terms on the right.
 * The constructor builds the header and detail bands and then wires the lambdas. vedStart reopens
 * the query, nesteRad copies one customer's fields into the detail band, and antallRader counts
 * the table.
 */
#include "printing/trep_kundeliste.h"

#include "core/tdata.h"
#include "printing/listeoppsett.h"

using Listeoppsett::arial;

TRep_kundeliste::TRep_kundeliste(TData& data, const QDate& idag)
    : m_db(data.db())
    , m_rader(data.db())
{
    tittel = QStringLiteral("Kundeliste");
    utskriftsdato = idag;
    Listeoppsett::settA4(*this);
    byggSidehode();
    byggDetalj();
    vedStart = [this] { startRader(); };
    nesteRad = [this] { return nesteKunde(); };
    antallRader = [this] { return tellRader(); };
}

void TRep_kundeliste::byggSidehode()
{
    Band& hode = sidehode;
    hode.hoyde = 11.38;
    hode.tekstboks(QStringLiteral("tittel"), 6.35, 2.12, 97.63, Justering::Venstre, arial(14, true), tittel);
    hode.strek(QStringLiteral("strek"), 6.35, 8.47, 184.41, 2.38);
    Listeoppsett::sidenummer(hode, 0.00, 170.39, 14.02, arial(10));
    Listeoppsett::utskriftsdato(hode, 4.23, arial(10));
}

void TRep_kundeliste::byggDetalj()
{
    Band& rad = detalj;
    // The block is a little taller than the four address lines, and its separator line sits at
    // 19.05 mm near the bottom.
    rad.hoyde = 21.17;
    const Skrift s = arial(10);
    rad.tekstboks(QStringLiteral("navn"), 6.35, 2.12, 83.87, Justering::Venstre, arial(10, true));
    rad.tekstboks(QStringLiteral("adresse"), 6.35, 6.35, 83.87, Justering::Venstre, s);
    rad.tekstboks(QStringLiteral("adresse2"), 6.35, 10.58, 83.87, Justering::Venstre, s);
    rad.tekstboks(QStringLiteral("poststed"), 6.35, 14.82, 83.87, Justering::Venstre, s);

    rad.tekst({}, 91.02, 2.12, s, QStringLiteral("Telefon:"));
    rad.tekstboks(QStringLiteral("telefon"), 105.83, 2.12, 44.71, Justering::Venstre, s);
    rad.tekst({}, 91.02, 6.35, s, QStringLiteral("Telefaks:"));
    rad.tekstboks(QStringLiteral("telefaks"), 105.83, 6.35, 44.71, Justering::Venstre, s);
    rad.tekst({}, 91.02, 10.58, s, QStringLiteral("E-post:"));
    rad.tekstboks(QStringLiteral("epost"), 105.83, 10.58, 59.53, Justering::Venstre, s);

    rad.tekst({}, 155.57, 2.12, s, QStringLiteral("Kundenr:"));
    rad.tekstboks(QStringLiteral("kontonr"), 171.45, 2.12, 14.02, Justering::Venstre, s);
    rad.tekst({}, 155.57, 6.35, s, QStringLiteral("Bet.bet:"));
    // The payment-terms number ends at 178.06 mm, just left of "dg." at 178.86 mm, so it reads
    // e.g. "30 dg.".
    rad.tekstHoyre(QStringLiteral("betbet"), 178.06, 6.35, s);
    rad.tekst({}, 178.86, 6.35, s, QStringLiteral("dg."));

    rad.strek(QStringLiteral("skille"), 6.35, 19.05, 184.41, 1.59);
}

void TRep_kundeliste::startRader()
{
    // Closing before setting the SQL lets every generation start again from the first customer.
    m_rader.close();
    m_rader.setSql(QStringLiteral("Select * from adresser"));
    // Names with equal sort value are ordered by customer number, which keeps the order stable
    // between runs.
    m_rader.addLine(QStringLiteral("order by navn collate nb, kontonr"));
    m_rader.open();
    m_forsteRad = true;
}

bool TRep_kundeliste::nesteKunde()
{
    if (!Listeoppsett::nesteListerad(m_rader, m_forsteRad))
        return false;
    const Sporring& q = m_rader;
    Band& rad = detalj;
    // Fields of the band named after the table's fields, each as stored.
    const std::pair<const char*, const char*> tekster[] = {
        {"navn", "Navn"},         {"adresse", "Adresse"},   {"adresse2", "Adresse2"}, {"poststed", "Poststed"},
        {"telefon", "Telefon"},   {"telefaks", "Telefaks"}, {"epost", "E-post"},       {"kontonr", "Kontonr"},
        {"betbet", "Betbet"},
    };
    for (const auto& [element, felt] : tekster)
        rad.element(QString::fromLatin1(element)).tekst = q.asString(QString::fromLatin1(felt));
    return true;
}

int TRep_kundeliste::tellRader()
{
    // Counts with a separate query, so the row cursor of `m_rader` is left where it is. An empty
    // result counts as 0.
    Sporring q(m_db);
    q.setSql(QStringLiteral("Select count(*) as antall from adresser"));
    q.open();
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("antall")));
}
