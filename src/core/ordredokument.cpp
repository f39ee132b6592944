/*
 * Keeps one order document's header and lines and caches their totals. Every line change except
 * adding or editing text goes through taLinjer. It computes the totals on a new copy of the lines
 * before taking them, so a failed add or replace leaves the document as it was. Removing or
 * swapping lines, and reading a document, take the lines even when their totals cannot be
 * computed. The cache is then left empty and summer() recomputes, throwing BelopFeil. Kreditnota
 * builds the credit note of an invoice from its header and negated lines.
 */
#include "core/ordredokument.h"

#include "core/datotekst.h"

namespace {

ROlinje medNetto(ROlinje linje)
{
    // Only goods lines get a net amount; any other line gets an empty Belop, whatever the caller
    // put in it.
    linje.netto = linje.erVarelinje() ? LinjeNetto(linje.antall, linje.pris, linje.rabatt) : Belop();
    return linje;
}

} // namespace

Ordredokument::Ordredokument(const Ordrehode& hode, const QVector<ROlinje>& linjer)
    : m_hode(hode)
{
    QVector<ROlinje> utledet;
    utledet.reserve(linjer.size());
    for (const ROlinje& l : linjer)
        utledet.append(medNetto(l));
    // Passes false so that lines read from a table, whose totals may be beyond the range, still
    // load; the throw comes later from summer().
    taLinjer(std::move(utledet), false);
}

void Ordredokument::settHode(const Ordrehode& hode)
{
    // An equal header leaves the changed flag as it was, so setting the same header again does not
    // mark a document as changed.
    if (hode == m_hode)
        return;
    m_hode = hode;
    m_endret = true;
}

void Ordredokument::settLagret(int ordrenr, int fakturanr, const QString& fakturadato, const QDate& forfall)
{
    m_hode.ordrenr = ordrenr;
    m_hode.fakturanr = fakturanr;
    m_hode.fakturadato = fakturadato;
    m_hode.forfall = forfall;
}

void Ordredokument::taLinjer(QVector<ROlinje> linjer, bool kreverSummer)
{
    // When BeregnSummer throws and the totals are not required, summer stays empty and the cache
    // is cleared below, so summer() will compute them again.
    std::optional<Ordresummer> summer;
    try {
        summer = BeregnSummer(linjer);
    } catch (const BelopFeil&) {
        if (kreverSummer)
            throw;
    }
    // Reached only once the totals were computed or allowed to fail, so a throw above leaves both
    // the lines and the cache untouched.
    m_linjer = std::move(linjer);
    m_summer = summer;
}

int Ordredokument::leggTilLinje(const ROlinje& linje)
{
    // A copy, so that a throw from taLinjer leaves the held lines as they were.
    QVector<ROlinje> linjer = m_linjer;
    linjer.append(medNetto(linje));
    taLinjer(std::move(linjer), true);
    m_endret = true;
    return antallLinjer() - 1;
}

void Ordredokument::erstattLinje(int indeks, const ROlinje& linje)
{
    if (indeks < 0 || indeks >= antallLinjer())
        return;
    QVector<ROlinje> linjer = m_linjer;
    linjer[indeks] = medNetto(linje);
    taLinjer(std::move(linjer), true);
    m_endret = true;
}

int Ordredokument::leggTilTekstlinje(const QString& tekst)
{
    m_linjer.append(Tekstlinje(tekst));
    m_endret = true;
    return antallLinjer() - 1;
}

void Ordredokument::endreTekst(int indeks, const QString& tekst)
{
    if (indeks < 0 || indeks >= antallLinjer())
        return;
    m_linjer[indeks].beskrivelse = tekst;
    m_endret = true;
}

void Ordredokument::slettLinje(int indeks)
{
    if (indeks < 0 || indeks >= antallLinjer())
        return;
    QVector<ROlinje> linjer = m_linjer;
    linjer.removeAt(indeks);
    // A removal is always taken, even when the remaining lines' totals cannot be computed.
    taLinjer(std::move(linjer), false);
    m_endret = true;
}

void Ordredokument::byttLinjer(int a, int b)
{
    if (a < 0 || b < 0 || a >= antallLinjer() || b >= antallLinjer() || a == b)
        return;
    QVector<ROlinje> linjer = m_linjer;
    std::swap(linjer[a], linjer[b]);
    // The running sums round at every step, so the order of the lines can move a total.
    taLinjer(std::move(linjer), false);
    m_endret = true;
}

Ordresummer Ordredokument::summer() const
{
    // The cached totals when taLinjer could compute them; otherwise computed now, which throws
    // BelopFeil again for the same lines.
    return m_summer ? *m_summer : BeregnSummer(m_linjer);
}

Ordredokument Kreditnota(const Ordredokument& faktura, const QDate& idag)
{
    const Ordrehode& f = faktura.hode();
    // Order number, invoice number and the credited mark keep their defaults (0 and false), so the
    // store gives the credit note numbers of its own.
    Ordrehode h;
    h.ordredato = idag;
    h.selger = f.selger;
    h.levdato = f.levdato;
    h.pakkenr = f.pakkenr;
    h.kundenr = f.kundenr;
    h.kundenavn = f.kundenavn;
    h.kundeadresse = f.kundeadresse;
    h.kundeadresse2 = f.kundeadresse2;
    h.kundepoststed = f.kundepoststed;
    h.deresref = f.deresref;
    h.fakturadato = DatoTilTekst(idag);
    h.betalt = f.betalt;
    h.betbet = f.betbet;
    h.forfall = idag; // no payment terms are added
    h.kreditnota = true;
    QVector<ROlinje> linjer = faktura.linjer();
    for (ROlinje& l : linjer)
        l.antall = -l.antall;
    // The constructor derives each line's net amount again from the negated quantity, and does not
    // mark the document as changed.
    return Ordredokument(h, linjer);
}
