/*
 * Builds the invoice and order journal report: the constructor lays out the page header, the
 * detail row and the sum band, and gives the report engine three callbacks. At every generation
 * startRader clears the sums and reopens a query whose conditions come from utvalg and whose
 * parameters bindVerdier fills, both chosen by the journal type. nesteDokument then moves that
 * query on one row at a time, writes the row into the detail elements kept as pointers and adds
 * its amounts to m_summer, which the sum band's forUtskrift prints after the last row. tellRader
 * counts the same selection with a query of its own, so the count and the rows agree.
 */
#include "printing/tre_fakturajournal.h"

#include "core/datotekst.h"
#include "core/tdata.h"
#include "platform/beloptekst.h"
#include "printing/listeoppsett.h"

using Listeoppsett::arial;
using Listeoppsett::times;

namespace {

// The four amount columns: their right edges, and the left edge their boxes start at.
struct Belopskolonne {
    const char* navn;
    qreal venstre;
    qreal hoyrekant;
};
// The order here is the order of m_belop, of Belopsfelt in nesteDokument and of the header
// captions: index 3 is brutto, which the receivables turn into what is left to pay.
constexpr Belopskolonne Belopskolonner[] = {
    {"mvafri", 105.83, 126.20},
    {"netto", 127.00, 147.37},
    {"mva", 148.17, 168.54},
    {"brutto", 169.33, 189.70},
};

constexpr qreal NummerVenstre = 6.35;
constexpr qreal NummerBredde = 19.31;
constexpr qreal DatoVenstre = 26.46;
constexpr qreal DatoBredde = 17.20;
constexpr qreal KundeVenstre = 44.45;

// Amounts are shown with two decimals.
QString belop(Belop b)
{
    return BelopTilTekst(b, 2);
}

QString felt(const char* navn)
{
    return QString::fromLatin1(navn);
}

// An amount right-aligned in its column. A total too long for the column runs over its left
// edge rather than lose its leading digits: money on paper must be whole.
Element& belopsboks(Band& band, const QString& navn, const Belopskolonne& k, qreal topp, const Skrift& s)
{
    // The box is hoyrekant - venstre wide, so the mvafri column is 126.20 - 105.83 = 20.37 wide.
    Element& e = band.tekstboks(navn, k.venstre, topp, k.hoyrekant - k.venstre, Justering::Hoyre, s);
    e.klippes = false;
    return e;
}

// A text the column held on the row before stays that very string, shared by every page item
// made from it: a journal of thousands of pages repeats its dates and amounts many times.
void settTekst(Element* element, QString tekst)
{
    // Comparing first keeps the QString the element already holds when the text repeats; a changed
    // text is moved in without a further copy.
    if (element->tekst != tekst)
        element->tekst = std::move(tekst);
}

} // namespace

Tre_fakturajournal::Tre_fakturajournal(TData& data, Journaltype type, const QDate& fra, const QDate& til,
                                       const QDate& idag)
    : m_db(data.db())
    , m_type(type)
    , m_fra(fra)
    , m_til(til)
    , m_idag(idag)
    , m_rader(data.db())
{
    // The title is the catalogue name, so typeFor(navn(type)) gives the same type back.
    tittel = navn(type);
    utskriftsdato = idag;
    if (type == Journaltype::Fakturajournal)
        m_forklaring = (QStringLiteral("Periode: ") + DatoTilTekst(fra) + QStringLiteral(" - ") + DatoTilTekst(til))
                           .trimmed();
    Listeoppsett::settA4(*this);
    byggSidehode();
    byggDetalj();
    byggSum();
    vedStart = [this] { startRader(); };
    nesteRad = [this] { return nesteDokument(); };
    antallRader = [this] { return tellRader(); };
}

// Only the four types listed here are found: a new Journaltype must be added both to this list and
// to navn.
std::optional<Journaltype> Tre_fakturajournal::typeFor(const QString& navn)
{
    for (Journaltype t : {Journaltype::Fakturajournal, Journaltype::Ordrejournal, Journaltype::UtestaendeAlle,
                          Journaltype::UtestaendeForfalte}) {
        if (navn == Tre_fakturajournal::navn(t))
            return t;
    }
    return std::nullopt;
}

QString Tre_fakturajournal::navn(Journaltype type)
{
    switch (type) {
    case Journaltype::Fakturajournal:
        return QStringLiteral("Fakturajournal");
    case Journaltype::Ordrejournal:
        return QStringLiteral("Ordrejournal");
    case Journaltype::UtestaendeAlle:
        return QStringLiteral("Utestående fordringer, alle");
    case Journaltype::UtestaendeForfalte:
        return QStringLiteral("Utestående fordringer, forfalte");
    }
    // Reached only for a value outside the four enumerators, which has no name.
    return {};
}

void Tre_fakturajournal::byggSidehode()
{
    Band& hode = sidehode;
    hode.hoyde = 23.02;
    hode.tekstboks(QStringLiteral("tittel"), 6.35, 2.12, 97.63, Justering::Venstre, arial(14, true), tittel);
    hode.strek(QStringLiteral("strek"), 6.35, 8.47, 183.36, 2.38);
    Listeoppsett::sidenummer(hode, 0.00, 170.39, 19.31, times(10));
    Listeoppsett::utskriftsdato(hode, 4.23, times(10));
    hode.tekst(QStringLiteral("forklaring"), 6.35, 10.58, arial(10, false, true), m_forklaring);

    const Skrift overskrift = times(8, true, false, true);
    const QString nummer = m_type == Journaltype::Ordrejournal ? QStringLiteral("Ordrenr:") : QStringLiteral("Fakturanr:");
    // This test must match the one in nesteDokument, which chooses the due date and the
    // outstanding amount on the same condition.
    const bool forfall = m_type == Journaltype::UtestaendeAlle || m_type == Journaltype::UtestaendeForfalte;
    hode.tekstboks(QStringLiteral("nummeroverskrift"), NummerVenstre, 17.99, NummerBredde, Justering::Venstre,
                   overskrift, nummer);
    hode.tekstboks(QStringLiteral("datooverskrift"), DatoVenstre, 17.99, DatoBredde, Justering::Venstre, overskrift,
                   forfall ? QStringLiteral("Forfall:") : QStringLiteral("Dato:"));
    hode.tekstboks(QStringLiteral("kundeoverskrift"), KundeVenstre, 17.99, 41.54, Justering::Venstre, overskrift,
                   QStringLiteral("Kundenr - Navn:"));
    // The receivables show what is left to pay: the sum less the payments booked on it.
    const QString overskrifter[] = {QStringLiteral("Mva-fri:"), QStringLiteral("Mva-pliktig:"), QStringLiteral("Mva:"),
                                    forfall ? QStringLiteral("Utestående:") : QStringLiteral("Brutto:")};
    // Caption i belongs to column i; the element names become, for example, "mvafrioverskrift".
    for (int i = 0; i < 4; ++i) {
        const Belopskolonne& k = Belopskolonner[i];
        hode.tekstboks(felt(k.navn) + QStringLiteral("overskrift"), k.venstre, 17.99, k.hoyrekant - k.venstre,
                       Justering::Hoyre, overskrift, overskrifter[i]);
    }
}

void Tre_fakturajournal::byggDetalj()
{
    Band& rad = detalj;
    rad.hoyde = 4.50;
    const Skrift s = times(8);
    // nesteDokument writes through these pointers, so it never has to look an element up by name
    // for each row.
    m_nummer = &rad.tekstboks(QStringLiteral("nummer"), NummerVenstre, 0, NummerBredde, Justering::Venstre, s);
    m_dato = &rad.tekstboks(QStringLiteral("dato"), DatoVenstre, 0, DatoBredde, Justering::Venstre, s);
    // The customer box ends at 44.45 + 59.53 = 103.98, before the first amount column begins at
    // 105.83.
    m_kunde = &rad.tekstboks(QStringLiteral("kunde"), KundeVenstre, 0, 59.53, Justering::Venstre, s);
    for (int i = 0; i < 4; ++i)
        m_belop[i] = &belopsboks(rad, felt(Belopskolonner[i].navn), Belopskolonner[i], 0, s);
}

void Tre_fakturajournal::byggSum()
{
    Band& band = sum;
    band.hoyde = 20.11;
    const Skrift s = times(8, true);
    band.strek(QStringLiteral("sumstrek"), 83.61, 0.53, 106.10, 1.32);
    band.tekstboks(QStringLiteral("sumcaption"), 83.61, 2.12, 20.37, Justering::Venstre, s, QStringLiteral("Sum totalt:"));
    // The names made here ("summvafri", "sumnetto" and so on) are the literal names forUtskrift
    // looks up below; renaming a column in Belopskolonner means renaming them there too.
    for (const Belopskolonne& k : Belopskolonner)
        belopsboks(band, QStringLiteral("sum") + felt(k.navn), k, 2.12, s);
    // Runs when the sum band prints, after the last row has been added to m_summer.
    band.forUtskrift = [this](Band& b, Bandutskrift&) {
        b.element(QStringLiteral("summvafri")).tekst = belop(m_summer.mvaFri);
        b.element(QStringLiteral("sumnetto")).tekst = belop(m_summer.netto);
        b.element(QStringLiteral("summva")).tekst = belop(m_summer.mva);
        b.element(QStringLiteral("sumbrutto")).tekst = belop(m_summer.brutto);
    };
}

QString Tre_fakturajournal::utvalg() const
{
    QStringList linjer;
    switch (m_type) {
    case Journaltype::Fakturajournal:
        linjer << QStringLiteral("where (fakturanr>0)") << QStringLiteral("and (fakturadato>=:fra)")
               << QStringLiteral("and (fakturadato<=:til)");
        break;
    case Journaltype::Ordrejournal:
        // An order not yet invoiced has no invoice number, or one below 1.
        linjer << QStringLiteral("where (fakturanr is null or fakturanr<1)");
        break;
    case Journaltype::UtestaendeAlle:
    case Journaltype::UtestaendeForfalte:
        // Unlike <>, "is not 1" also keeps rows whose flag is null.
        linjer << QStringLiteral("where (fakturanr>0)") << QStringLiteral("and (betalt is not 1)")
               << QStringLiteral("and (kreditert is not 1)") << QStringLiteral("and (kreditnota is not 1)");
        if (m_type == Journaltype::UtestaendeForfalte)
            linjer << QStringLiteral("and (forfall<:idag)");
        break;
    }
    return linjer.join(QLatin1Char('\n'));
}

void Tre_fakturajournal::bindVerdier(Sporring& q) const
{
    // Only the parameters that utvalg names are bound; the order journal and UtestaendeAlle bind
    // none.
    if (m_type == Journaltype::Fakturajournal) {
        q.bind(QStringLiteral(":fra"), DatoTilSql(m_fra));
        q.bind(QStringLiteral(":til"), DatoTilSql(m_til));
    } else if (m_type == Journaltype::UtestaendeForfalte) {
        q.bind(QStringLiteral(":idag"), DatoTilSql(m_idag));
    }
}

void Tre_fakturajournal::startRader()
{
    // The sums start from zero at every generation, so printing after the preview does not count
    // each row twice.
    m_summer = Summer{Belop(0), Belop(0), Belop(0), Belop(0)};
    m_rader.close();
    m_rader.setSql(QStringLiteral("Select fakturanr,ordrenr,selger,kundenr,kundenavn,fakturadato,forfall,betbet,"
                                  "mvafri,netto,mva,brutto"));
    // Payments are read only for the receivables; coalesce gives 0 for an invoice with none, so
    // the subtraction in nesteDokument always has a number.
    if (m_type == Journaltype::UtestaendeAlle || m_type == Journaltype::UtestaendeForfalte)
        m_rader.addLine(QStringLiteral(",(Select coalesce(sum(b.kroner), 0) from betaling b "
                                       "where b.fakturanr = ordre.fakturanr) as innbetalt"));
    m_rader.addLine(QStringLiteral("from ordre"));
    m_rader.addLine(utvalg());
    m_rader.addLine(m_type == Journaltype::Ordrejournal ? QStringLiteral("order by ordrenr")
                                                        : QStringLiteral("order by fakturanr, ordrenr"));
    bindVerdier(m_rader);
    m_rader.open();
    // Reset after every open, since nesteListerad is handed this flag on the next row request.
    m_forsteRad = true;
}

bool Tre_fakturajournal::nesteDokument()
{
    if (!Listeoppsett::nesteListerad(m_rader, m_forsteRad))
        return false;

    // Built once and reused for every row of every generation.
    static const QString Ordrenr = QStringLiteral("ordrenr");
    static const QString Fakturanr = QStringLiteral("fakturanr");
    static const QString Forfall = QStringLiteral("forfall");
    static const QString Fakturadato = QStringLiteral("fakturadato");
    static const QString Kundenr = QStringLiteral("kundenr");
    static const QString Kundenavn = QStringLiteral("kundenavn");
    static const QString Belopsfelt[4] = {QStringLiteral("mvafri"), QStringLiteral("netto"), QStringLiteral("mva"),
                                          QStringLiteral("brutto")};

    const Sporring& q = m_rader;
    const bool ordre = m_type == Journaltype::Ordrejournal;
    const bool forfall = m_type == Journaltype::UtestaendeAlle || m_type == Journaltype::UtestaendeForfalte;
    // The number differs from row to row, so it is assigned directly rather than through
    // settTekst.
    m_nummer->tekst = q.asString(ordre ? Ordrenr : Fakturanr);
    settTekst(m_dato, Listeoppsett::datotekst(q.asString(forfall ? Forfall : Fakturadato)));
    // A customer number that is null prints as nothing, leaving " - " before the name.
    const QString kundenr = q.isNull(Kundenr) ? QString() : q.asString(Kundenr);
    settTekst(m_kunde, kundenr + QStringLiteral(" - ") + q.asString(Kundenavn));

    Belop* summer[] = {&m_summer.mvaFri, &m_summer.netto, &m_summer.mva, &m_summer.brutto};
    for (int i = 0; i < 4; ++i) {
        // Only the gross amount of a receivable is reduced by its payments: a gross of 1250 with
        // 500 paid prints 750 and adds 750 to the total; the other three columns print as stored.
        const Belop verdi(q.asInt(Belopsfelt[i]) - (forfall && i == 3 ? q.asInt(QStringLiteral("innbetalt")) : 0));
        *summer[i] += verdi;
        settTekst(m_belop[i], belop(verdi));
    }
    return true;
}

int Tre_fakturajournal::tellRader()
{
    Sporring q(m_db);
    q.setSql(QStringLiteral("Select count(*) as antall"));
    q.addLine(QStringLiteral("from ordre"));
    q.addLine(utvalg());
    bindVerdier(q);
    q.open();
    // The count query gives one row; a query with no row counts as 0.
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("antall")));
}
