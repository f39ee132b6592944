/*
 * Shared building blocks of the list reports: font records, the A4 page, the page-number and
 * print-date boxes of a page header, and display dates from stored values. It also supplies a row
 * stepper that closes its query after the last row. Box positions are fixed in millimetres, so the
 * captions line up across the reports.
 */
#include "printing/listeoppsett.h"

#include "platform/sporring.h"

#include "core/datotekst.h"
#include "platform/rapport.h"

namespace Listeoppsett {

namespace {

// Captions end at 169.86 mm, and the date box starts just right of that at 170.39 mm.
constexpr qreal CaptionVenstre = 144.99;
constexpr qreal CaptionHoyrekant = 169.86;
constexpr qreal DatoVenstre = 170.39;
constexpr qreal DatoHoyrekant = 189.70;

Skrift skrift(const QString& familie, qreal punkt, bool fet, bool kursiv, bool understreket)
{
    Skrift s;
    s.familie = familie;
    s.punkt = punkt;
    s.fet = fet;
    s.kursiv = kursiv;
    s.understreket = understreket;
    return s;
}

} // namespace

Skrift arial(qreal punkt, bool fet, bool kursiv, bool understreket)
{
    return skrift(QStringLiteral("Arial"), punkt, fet, kursiv, understreket);
}

Skrift times(qreal punkt, bool fet, bool kursiv, bool understreket)
{
    return skrift(QStringLiteral("Times New Roman"), punkt, fet, kursiv, understreket);
}

void settA4(Rapport& rapport)
{
    rapport.side.papir = QSizeF(210, 297);
    rapport.side.marger = Marger{10, 10, 10, 10};
}

void sidenummer(Band& hode, qreal topp, qreal tallVenstre, qreal tallBredde, const Skrift& s)
{
    // The caption box is 24.87 mm wide (169.86 minus 144.99).
    hode.tekstboks(QStringLiteral("sidecaption"), CaptionVenstre, topp, CaptionHoyrekant - CaptionVenstre,
                   Justering::Hoyre, s, QStringLiteral("Side:"));
    Element& nr = hode.tekstboks(QStringLiteral("sidenummer"), tallVenstre, topp, tallBredde, Justering::Venstre, s);
    // Given no text; it is marked as the page-number system field instead.
    nr.systemfelt = Element::Systemfelt::Sidenummer;
}

void utskriftsdato(Band& hode, qreal topp, const Skrift& s)
{
    hode.tekstboks(QStringLiteral("datocaption"), CaptionVenstre, topp, CaptionHoyrekant - CaptionVenstre,
                   Justering::Hoyre, s, QStringLiteral("Utskriftsdato:"));
    Element& dato = hode.tekstboks(QStringLiteral("utskriftsdato"), DatoVenstre, topp, DatoHoyrekant - DatoVenstre,
                                   Justering::Hoyre, s);
    dato.systemfelt = Element::Systemfelt::Utskriftsdato;
}

QString datotekst(const QString& lagret)
{
    if (lagret.isEmpty())
        return {};
    // Only the first ten characters are read, so a stored value with a time after the date still
    // gives its day.
    return DatoTilTekst(SqlTilDato(lagret.left(10)));
}

bool nesteListerad(Sporring& rader, bool& forsteRad)
{
    if (!rader.isOpen())
        return false;
    // The first call must not call next(): open() already stands on the first row, and stepping
    // would skip it.
    if (forsteRad)
        forsteRad = false;
    else
        rader.next();
    if (rader.eof()) {
        // Once closed, a later call returns false at once through the isOpen check.
        rader.close();
        return false;
    }
    return true;
}

} // namespace Listeoppsett

