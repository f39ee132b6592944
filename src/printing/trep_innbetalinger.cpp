/*
 * Builds two payment listings on the shared Rapport machinery. One reads the payments of a date
 * period from the database; the other walks the outcome of every payment in a bank OCR file that
 * is already booked and held in memory. Both use one page-header builder and the same column
 * edges, so their layouts line up. Each constructor sets the title, print date and A4 page, builds
 * the bands, then hands rows over through three lambdas: vedStart resets the cursor, nesteRad
 * fills the detail band's elements and returns false after the last row, and antallRader gives the
 * row count.
 */
#include "printing/trep_innbetalinger.h"

#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "core/datotekst.h"
#include "core/tdata.h"
#include "printing/listeoppsett.h"

using Listeoppsett::arial;

namespace {

// The columns both reports share, left edges in mm.
constexpr qreal KolDato = 6.35;
constexpr qreal KolFaktura = 28.0;
constexpr qreal KolKunde = 46.0;
constexpr qreal KundeBredde = 58.0;
constexpr qreal KolMate = 106.0;
constexpr qreal KolRef = 128.0;
// Right edge for every amount: the header's last column, the detail amounts and the sum all align
// on it.
constexpr qreal BelopHoyre = 190.76;

// Pairs `kolonner` with `venstre` by index, so `venstre` needs at least as many entries as
// `kolonner`. `siste` is set right-aligned at BelopHoyre so it sits over the amounts.
void byggSidehode(Rapport& r, const QString& undertittel, const QStringList& kolonner, const QList<qreal>& venstre,
              const QString& siste)
{
    Band& hode = r.sidehode;
    hode.hoyde = 22.0;
    hode.tekstboks(QStringLiteral("tittel"), 6.35, 2.12, 120.0, Justering::Venstre, arial(14, true), r.tittel);
    hode.tekstboks(QStringLiteral("periode"), 6.35, 8.47, 120.0, Justering::Venstre, arial(10), undertittel);
    Listeoppsett::sidenummer(hode, 0.00, 170.39, 14.02, arial(10));
    Listeoppsett::utskriftsdato(hode, 4.23, arial(10));
    for (int i = 0; i < kolonner.size(); ++i)
        hode.tekst({}, venstre.at(i), 14.0, arial(10, true), kolonner.at(i));
    hode.tekstHoyre({}, BelopHoyre, 14.0, arial(10, true), siste);
    hode.strek(QStringLiteral("strek"), 6.35, 19.5, 184.41, 0.5);
}

} // namespace

// `m_fra` and `m_til` are set in the initialiser list before bygg() runs, because bygg() formats
// them into the period subtitle.
TRep_innbetalinger::TRep_innbetalinger(TData& data, const QDate& fra, const QDate& til, const QDate& idag)
    : m_db(data.db())
    , m_rader(data.db())
    , m_fra(fra)
    , m_til(til)
{
    tittel = QStringLiteral("Innbetalinger");
    utskriftsdato = idag;
    Listeoppsett::settA4(*this);
    bygg();
    vedStart = [this] { startRader(); };
    nesteRad = [this] { return neste(); };
    antallRader = [this] { return tell(); };
}

void TRep_innbetalinger::bygg()
{
    byggSidehode(*this, QStringLiteral("Periode: %1 - %2").arg(DatoTilTekst(m_fra), DatoTilTekst(m_til)),
             { QStringLiteral("Dato"), QStringLiteral("Faktura"), QStringLiteral("Kunde"), QStringLiteral("Måte"),
               QStringLiteral("Referanse") },
             { KolDato, KolFaktura, KolKunde, KolMate, KolRef }, QStringLiteral("Beløp"));
    const Skrift s = arial(10);
    detalj.hoyde = 5.3;
    detalj.tekstboks(QStringLiteral("dato"), KolDato, 0.5, 20.0, Justering::Venstre, s);
    detalj.tekstboks(QStringLiteral("faktura"), KolFaktura, 0.5, 16.0, Justering::Venstre, s);
    // The customer name is shortened to fit its 58 mm box rather than running into the "Måte"
    // column.
    detalj.tekstboks(QStringLiteral("kunde"), KolKunde, 0.5, KundeBredde, Justering::Venstre, s).forkort = true;
    detalj.tekstboks(QStringLiteral("mate"), KolMate, 0.5, 20.0, Justering::Venstre, s);
    detalj.tekstboks(QStringLiteral("ref"), KolRef, 0.5, 35.0, Justering::Venstre, s);
    detalj.tekstHoyre(QStringLiteral("belop"), BelopHoyre, 0.5, s);
    sum.hoyde = 10.0;
    sum.strek(QStringLiteral("sumstrek"), 150.0, 1.0, 40.76, 0.5);
    sum.tekst({}, 128.0, 3.0, arial(10, true), QStringLiteral("Sum"));
    sum.tekstHoyre(QStringLiteral("sum"), BelopHoyre, 3.0, arial(10, true));
    // Prints the running total gathered by neste(). startRader() zeroes it, so every generation
    // prints the same sum.
    sum.forUtskrift = [this](Band& band, Bandutskrift&) { band.element(QStringLiteral("sum")).tekst = BelopTilTekst(Belop(m_sum), 2); };
}

void TRep_innbetalinger::startRader()
{
    // Closing first lets a second generation, such as printing after a preview, re-run the query
    // from the top.
    m_rader.close();
    // The left join keeps payments with no matching order; their customer name comes back empty.
    // The `o.fakturanr > 0` condition stops payments with invoice number 0 from matching orders
    // that have no number. Within a day, the rows are ordered by betalingnr.
    m_rader.setSql(QStringLiteral("Select b.dato, b.fakturanr, b.kroner, b.betaltpr, b.serienr, o.kundenavn "
                                  "from betaling b left join ordre o on o.fakturanr = b.fakturanr and o.fakturanr > 0 "
                                  "where b.dato between :fra and :til order by b.dato, b.betalingnr"));
    // Dates are bound as ISO text, and `between` includes both ends of the period.
    m_rader.bind(QStringLiteral(":fra"), m_fra.toString(Qt::ISODate));
    m_rader.bind(QStringLiteral(":til"), m_til.toString(Qt::ISODate));
    m_rader.open();
    m_forsteRad = true;
    m_sum = 0;
}

bool TRep_innbetalinger::neste()
{
    // Passes `m_forsteRad`, which startRader() set, so the helper can tell the first row from the
    // following ones.
    if (!Listeoppsett::nesteListerad(m_rader, m_forsteRad))
        return false;
    const Sporring& q = m_rader;
    // The amount is summed in ten-thousandths before any formatting, so the total has no rounding
    // drift. For example, 1250.50 kroner is added as 12505000.
    const qint64 belop = q.asTitusendeler(QStringLiteral("kroner"));
    m_sum += belop;
    detalj.element(QStringLiteral("dato")).tekst = Listeoppsett::datotekst(q.asString(QStringLiteral("dato")));
    detalj.element(QStringLiteral("faktura")).tekst = q.asString(QStringLiteral("fakturanr"));
    detalj.element(QStringLiteral("kunde")).tekst = q.asString(QStringLiteral("kundenavn"));
    // Only the OCR-file payment method prints "OCR-fil"; every other stored value prints
    // "Registrert".
    detalj.element(QStringLiteral("mate")).tekst = q.asInt(QStringLiteral("betaltpr")) == static_cast<int>(Betalingsmate::OcrFil)
        ? QStringLiteral("OCR-fil")
        : QStringLiteral("Registrert");
    detalj.element(QStringLiteral("ref")).tekst = q.asString(QStringLiteral("serienr"));
    detalj.element(QStringLiteral("belop")).tekst = BelopTilTekst(Belop(belop), 2);
    return true;
}

int TRep_innbetalinger::tell()
{
    // Uses its own query on the database, so counting does not move the cursor of `m_rader`. It
    // filters on the same date range.
    Sporring q(m_db);
    q.setSql(QStringLiteral("Select count(*) as antall from betaling where dato between :fra and :til"));
    q.bind(QStringLiteral(":fra"), m_fra.toString(Qt::ISODate));
    q.bind(QStringLiteral(":til"), m_til.toString(Qt::ISODate));
    q.open();
    return q.eof() ? 0 : static_cast<int>(q.asInt(QStringLiteral("antall")));
}

// The bookings are moved in and kept for the report's lifetime. vedStart resets `m_neste`, so
// every generation walks the posts from the first one.
TRep_ocrinnbetalinger::TRep_ocrinnbetalinger(OcrBokforing bokforing, const QDate& idag)
    : m_bokforing(std::move(bokforing))
{
    tittel = QStringLiteral("Innbetalinger fra OCR-fil");
    utskriftsdato = idag;
    Listeoppsett::settA4(*this);
    bygg();
    vedStart = [this] { m_neste = 0; };
    nesteRad = [this] { return neste(); };
    antallRader = [this] { return static_cast<int>(m_bokforing.poster.size()); };
}

QString TRep_ocrinnbetalinger::utfallstekst(OcrUtfall utfall)
{
    switch (utfall) {
    case OcrUtfall::Bokfort:
        return QStringLiteral("Bokført");
    case OcrUtfall::Overbetalt:
        return QStringLiteral("Bokført, betalt for mye");
    case OcrUtfall::AlleredeBokfort:
        return QStringLiteral("Allerede bokført");
    case OcrUtfall::UkjentKid:
        return QStringLiteral("Ukjent KID");
    case OcrUtfall::Kreditnota:
        return QStringLiteral("Kreditert faktura");
    }
    // Reached only for a value outside the listed outcomes, which then gets empty text.
    return {};
}

void TRep_ocrinnbetalinger::bygg()
{
    // Any foreign accounts are appended to the summary, e.g. " Til konto: A, B.".
    QString undertittel = OcrSammendrag(m_bokforing);
    if (!m_bokforing.fremmedeKontoer.isEmpty())
        undertittel += QStringLiteral(" Til konto: %1.").arg(m_bokforing.fremmedeKontoer.join(QStringLiteral(", ")));
    byggSidehode(*this, undertittel,
             { QStringLiteral("Dato"), QStringLiteral("Faktura"), QStringLiteral("Kunde / KID"), QStringLiteral("Utfall"),
               QStringLiteral("Rest") },
             { KolDato, KolFaktura, KolKunde, KolMate + 4.0, 150.0 }, QStringLiteral("Beløp"));
    const Skrift s = arial(9);
    detalj.hoyde = 5.0;
    detalj.tekstboks(QStringLiteral("dato"), KolDato, 0.5, 20.0, Justering::Venstre, s);
    detalj.tekstboks(QStringLiteral("faktura"), KolFaktura, 0.5, 16.0, Justering::Venstre, s);
    detalj.tekstboks(QStringLiteral("kunde"), KolKunde, 0.5, KundeBredde + 4.0, Justering::Venstre, s).forkort = true;
    detalj.tekstboks(QStringLiteral("utfall"), KolMate + 4.0, 0.5, 40.0, Justering::Venstre, s).forkort = true;
    detalj.tekstHoyre(QStringLiteral("rest"), 168.0, 0.5, s);
    detalj.tekstHoyre(QStringLiteral("belop"), BelopHoyre, 0.5, s);
}

bool TRep_ocrinnbetalinger::neste()
{
    // Stops once every post has been printed; the index is then advanced after each read.
    if (m_neste >= m_bokforing.poster.size())
        return false;
    const OcrPost& p = m_bokforing.poster.at(m_neste++);
    detalj.element(QStringLiteral("dato")).tekst = DatoTilTekst(p.betaling.oppgjorsdato);
    // An invoice number above 0 means the payment matched an invoice. Otherwise the invoice and
    // "Rest" columns stay blank.
    detalj.element(QStringLiteral("faktura")).tekst = p.fakturanr > 0 ? QString::number(p.fakturanr) : QString();
    // For an unmatched payment, the KID is shown when there is one, and the bank's free text
    // otherwise.
    detalj.element(QStringLiteral("kunde")).tekst = p.fakturanr > 0 ? p.kundenavn
        : p.betaling.kid.isEmpty() ? p.betaling.fritekst
                                   : QStringLiteral("KID %1").arg(p.betaling.kid);
    detalj.element(QStringLiteral("utfall")).tekst = utfallstekst(p.utfall);
    detalj.element(QStringLiteral("rest")).tekst = p.fakturanr > 0 ? BelopTilTekst(Belop(p.rest), 2) : QString();
    // The bank amount is in hundredths, and multiplying by 100 gives the ten-thousandths Belop
    // holds. For example, 12550 becomes 1255000, which is 125.50 kroner.
    detalj.element(QStringLiteral("belop")).tekst = BelopTilTekst(Belop(p.betaling.ore * 100), 2);
    return true;
}
