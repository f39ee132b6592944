/*
 * Lays out and fills the price list report. The constructor builds the header and detail bands
 * once and hands the Rapport base three callbacks. startRader reopens the product query before
 * each generation. nesteVare moves to the next row and writes its number, name and two prices into
 * the detail elements it keeps as pointers, while tellRader counts the same filtered rows in a
 * query of its own. prisMedMva turns a sale price and a VAT code into the price with VAT.
 */
#include "printing/trep_prisliste.h"

#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/beloptekst.h"
#include "printing/listeoppsett.h"

using Listeoppsett::arial;
using Listeoppsett::times;

namespace {

// Products taken out of use are left out; a flag never written counts as not set.
const char* const Utvalg = "where inaktiv is not 1";

} // namespace

Trep_prisliste::Trep_prisliste(TData& data, const QDate& idag)
    : m_db(data.db())
    , m_tilstand(data.tilstand())
    , m_rader(data.db())
{
    tittel = m_tilstand.Rklientdata.navn + QStringLiteral(" - ") + QStringLiteral("Prisliste");
    utskriftsdato = idag;
    Listeoppsett::settA4(*this);
    byggSidehode();
    byggDetalj();
    // The callbacks capture this, so they work only while this report object lives.
    vedStart = [this] { startRader(); };
    nesteRad = [this] { return nesteVare(); };
    antallRader = [this] { return tellRader(); };
}

Belop Trep_prisliste::prisMedMva(const Tilstand& tilstand, Belop utpris, int mvakode)
{
    // With no cached VAT codes there is no entry for at() to return, so the bare price is used.
    if (tilstand.Mvakodeliste.isEmpty())
        return utpris;
    try {
        return utpris + mvaAv(utpris, tilstand.Mvakodeliste.at(FinnMvakode(tilstand, mvakode)).mva);
    } catch (const BelopFeil&) {
        return utpris;
    }
}

void Trep_prisliste::byggSidehode()
{
    Band& hode = sidehode;
    hode.hoyde = 18.79;
    hode.tekstboks(QStringLiteral("tittel"), 6.35, 2.12, 97.63, Justering::Venstre, arial(14, true), tittel);
    hode.strek(QStringLiteral("strek"), 6.35, 8.47, 184.41, 2.38);
    Listeoppsett::sidenummer(hode, 4.23, 175.68, 14.02, times(10));

    const Skrift overskrift = times(10, true, false, true);
    hode.tekst(QStringLiteral("varenroverskrift"), 6.35, 13.76, overskrift, QStringLiteral("Varenr:"));
    hode.tekst(QStringLiteral("varenavnoverskrift"), 30.69, 13.76, overskrift, QStringLiteral("Varenavn:"));
    hode.tekstHoyre(QStringLiteral("prisoverskrift"), 163.78, 13.76, overskrift, QStringLiteral("Pris:"));
    hode.tekstHoyre(QStringLiteral("mvaprisoverskrift"), 189.97, 13.76, overskrift, QStringLiteral("Pris inkl mva:"));
}

void Trep_prisliste::byggDetalj()
{
    Band& rad = detalj;
    rad.hoyde = 5.29;
    const Skrift s = times(10);
    m_varenr = &rad.tekstboks(QStringLiteral("varenr"), 6.35, 0.26, 23.55, Justering::Venstre, s);
    m_varenavn = &rad.tekstboks(QStringLiteral("varenavn"), 30.69, 0.26, 111.39, Justering::Venstre, s);
    // The width is right edge minus left edge: 164.31 − 142.88 = 21.43 mm, so right-aligned prices
    // end at 164.31, short of the VAT column at 166.16.
    m_pris = &rad.tekstboks(QStringLiteral("pris"), 142.88, 0.26, 164.31 - 142.88, Justering::Hoyre, s);
    m_prisMedMva = &rad.tekstboks(QStringLiteral("prismedmva"), 166.16, 0.26, 189.71 - 166.16, Justering::Hoyre, s);
    // A price too long for its column runs over its left edge rather than lose digits.
    m_pris->klippes = false;
    m_prisMedMva->klippes = false;
}

void Trep_prisliste::startRader()
{
    // Closing first lets a second generation run the query again from its first row.
    m_rader.close();
    m_rader.setSql(QStringLiteral("Select * from varedata"));
    // The same filter as tellRader uses, so the count matches the rows printed.
    m_rader.addLine(QString::fromLatin1(Utvalg));
    // vareid orders products whose names compare equal, so the row order is the same each time.
    m_rader.addLine(QStringLiteral("order by varenavn collate nb, vareid"));
    m_rader.open();
    m_forsteRad = true;
}

bool Trep_prisliste::nesteVare()
{
    if (!Listeoppsett::nesteListerad(m_rader, m_forsteRad))
        return false;
    const Sporring& q = m_rader;
    const Belop utpris(q.asInt(QStringLiteral("Utpris")));
    m_varenr->tekst = q.asString(QStringLiteral("Varenr"));
    m_varenavn->tekst = q.asString(QStringLiteral("Varenavn"));
    m_pris->tekst = BelopTilTekst(utpris, 2);
    m_prisMedMva->tekst =
        BelopTilTekst(prisMedMva(m_tilstand, utpris, static_cast<int>(q.asInt(QStringLiteral("mvakode")))), 2);
    return true;
}

int Trep_prisliste::tellRader()
{
    Sporring q(m_db);
    q.setSql(QStringLiteral("Select count(*) as antall from varedata"));
    q.addLine(QString::fromLatin1(Utvalg));
    q.open();
    // A count query that returns no row gives 0.
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("antall")));
}
