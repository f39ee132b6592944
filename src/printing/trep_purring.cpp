/*
 * Lays out reminder letters on A4 and joins them into one page list. The constructor keeps the
 * document and the KID setup and builds the header, detail, sum and footer bands with everything
 * known up front. It then gives the Rapport base three callbacks. Only the detail band changes per
 * row: neste fills it by element name from the document's invoice lines. GenererPurringer builds
 * and generates one TRep_purring per document in turn, and Rentesatstekst picks and words the
 * interest rates that the sum band's note names.
 */
#include "printing/trep_purring.h"

#include "core/datotekst.h"
#include "platform/belop.h"
#include "platform/beloptekst.h"
#include "printing/listeoppsett.h"

#include <algorithm>

using Listeoppsett::arial;

namespace {

// Columns, in mm from the left margin: left edges of the texts, right edges of the amounts.
constexpr qreal KolFaktura = 0.0;
constexpr qreal KolDato = 18.0;
constexpr qreal KolForfall = 40.0;
constexpr qreal KolKid = 62.0;
constexpr qreal HoyreRest = 118.0;
constexpr qreal HoyreGebyr = 137.0;
constexpr qreal HoyreRente = 158.0;
constexpr qreal HoyreSum = 189.0;
// Bredde equals the sum column's right edge, so the last amount ends where the rules and
// full-width text boxes end.
constexpr qreal Bredde = 189.0;

QString kr(qint64 titusendeler)
{
    return BelopTilTekst(Belop(titusendeler), 2);
}

QString innledning(const Purredokument& d)
{
    const QString frist = DatoTilTekst(d.frist);
    // Only Inkassovarsel gets the collection warning; every other kind gets the plain reminder
    // text. Both put the deadline in %1.
    if (d.art == Purreart::Inkassovarsel)
        return QStringLiteral("Vi har tidligere sendt purring på fakturaene nedenfor, men kan ikke se å ha mottatt "
                              "betaling. Dersom beløpet ikke er betalt innen %1, vil kravet bli sendt til inkasso. "
                              "Du blir da ansvarlig for kostnadene ved inndrivingen. Har du innsigelser mot kravet, "
                              "ber vi deg ta kontakt med oss før fristen.")
            .arg(frist);
    return QStringLiteral("Vi kan ikke se å ha mottatt betaling for fakturaene nedenfor, som har forfalt. Vi ber om at "
                          "beløpet betales innen %1. Har du betalt i mellomtiden, kan du se bort fra denne purringen.")
        .arg(frist);
}

} // namespace

// grunnlag is read only while the bands are built; of it only the KID setup is kept, for the rows.
TRep_purring::TRep_purring(Purredokument dokument, const Purregrunnlag& grunnlag)
    : m_dokument(std::move(dokument))
    , m_kid(grunnlag.kid)
{
    tittel = Purreartnavn(m_dokument.art);
    utskriftsdato = m_dokument.dato;
    Listeoppsett::settA4(*this);
    byggSidehode(grunnlag);
    byggDetalj();
    byggSum(grunnlag);
    byggSidefot(grunnlag.firma);
    // Resetting the line index lets the same letter be generated more than once, each time from
    // its first invoice line.
    vedStart = [this] { m_neste = 0; };
    nesteRad = [this] { return neste(); };
    antallRader = [this] { return static_cast<int>(m_dokument.linjer.size()); };
}

QString TRep_purring::dokumentnavn() const
{
    return QStringLiteral("%1 til %2").arg(Purreartnavn(m_dokument.art), m_dokument.kundenavn);
}

void TRep_purring::byggSidehode(const Purregrunnlag& grunnlag)
{
    const RKlientdata& firma = grunnlag.firma;
    Band& hode = sidehode;
    hode.hoyde = 100.0;
    hode.tekstboks(QStringLiteral("firma"), 0, 0, 110.0, Justering::Venstre, arial(14, true), firma.navn).forkort = true;
    qreal y = 7.0;
    // Blank lines are skipped and y moves on only for printed ones, so the block has no gaps; an
    // empty orgnr gives an empty entry that is skipped too.
    for (const QString& linje : {firma.adresse, firma.poststed,
                                 firma.orgnr.isEmpty() ? QString() : QStringLiteral("Org.nr. %1").arg(firma.orgnr)}) {
        if (linje.trimmed().isEmpty())
            continue;
        hode.tekstboks({}, 0, y, 110.0, Justering::Venstre, arial(9), linje).forkort = true;
        y += 4.2;
    }

    hode.tekstHoyre(QStringLiteral("tittel"), Bredde, 0, arial(16, true), tittel.toUpper());
    const std::pair<QString, QString> felt[] = {
        {QStringLiteral("Dato:"), DatoTilTekst(m_dokument.dato)},
        {QStringLiteral("Kundenr.:"), QString::number(m_dokument.kundenr)},
        {QStringLiteral("Betalingsfrist:"), DatoTilTekst(m_dokument.frist)},
    };
    // The fields stand 4.8 mm apart: Dato at 10, Kundenr. at 14.8, Betalingsfrist at 19.6 and Side
    // at 24.4, with only the deadline's value in bold.
    y = 10.0;
    for (const auto& [ledetekst, verdi] : felt) {
        hode.tekst({}, 130.0, y, arial(10), ledetekst);
        hode.tekstHoyre({}, Bredde, y, arial(10, ledetekst == QStringLiteral("Betalingsfrist:")), verdi);
        y += 4.8;
    }
    hode.tekst({}, 130.0, y, arial(10), QStringLiteral("Side:"));
    hode.tekstHoyre(QStringLiteral("side"), Bredde, y, arial(10)).systemfelt = Element::Systemfelt::Sidenummer;

    y = 38.0;
    hode.tekstboks(QStringLiteral("kunde"), 0, y, 100.0, Justering::Venstre, arial(11, true), m_dokument.kundenavn)
        .forkort = true;
    for (const QString& linje : {m_dokument.adresse, m_dokument.adresse2, m_dokument.poststed}) {
        if (linje.trimmed().isEmpty())
            continue;
        y += 5.0;
        hode.tekstboks({}, 0, y, 100.0, Justering::Venstre, arial(11), linje).forkort = true;
    }

    Element& tekst = hode.tekstboks(QStringLiteral("innledning"), 0, 66.0, Bredde, Justering::Venstre, arial(10),
                                    innledning(m_dokument));
    // Four wrapped lines at 4.6 mm fill about 18.4 mm from 66, ending before the column titles at
    // 91.
    tekst.bryt = true;
    tekst.linjeavstand = 4.6;
    tekst.maksLinjer = 4;

    const Skrift s = arial(9, true);
    const qreal topp = 91.0;
    hode.tekst({}, KolFaktura, topp, s, QStringLiteral("Faktura"));
    hode.tekst({}, KolDato, topp, s, QStringLiteral("Fakturadato"));
    hode.tekst({}, KolForfall, topp, s, QStringLiteral("Forfall"));
    hode.tekst({}, KolKid, topp, s, QStringLiteral("KID"));
    hode.tekstHoyre({}, HoyreRest, topp, s, QStringLiteral("Rest"));
    hode.tekstHoyre({}, HoyreGebyr, topp, s, QStringLiteral("Gebyr"));
    hode.tekstHoyre({}, HoyreRente, topp, s, QStringLiteral("Rente"));
    hode.tekstHoyre({}, HoyreSum, topp, s, QStringLiteral("Å betale"));
    hode.strek({}, 0, 96.5, Bredde, 0.3);
}

void TRep_purring::byggDetalj()
{
    const Skrift s = arial(9);
    detalj.hoyde = 5.2;
    // These names are the keys neste looks the elements up by, so a renamed element must be
    // renamed there too.
    detalj.tekst(QStringLiteral("faktura"), KolFaktura, 0.8, s);
    detalj.tekst(QStringLiteral("dato"), KolDato, 0.8, s);
    detalj.tekst(QStringLiteral("forfall"), KolForfall, 0.8, s);
    detalj.tekst(QStringLiteral("kid"), KolKid, 0.8, s);
    detalj.tekstHoyre(QStringLiteral("rest"), HoyreRest, 0.8, s);
    detalj.tekstHoyre(QStringLiteral("gebyr"), HoyreGebyr, 0.8, s);
    detalj.tekstHoyre(QStringLiteral("rente"), HoyreRente, 0.8, s);
    detalj.tekstHoyre(QStringLiteral("sum"), HoyreSum, 0.8, s);
}

void TRep_purring::byggSum(const Purregrunnlag& grunnlag)
{
    const Skrift fet = arial(9, true);
    // Within the 40 mm band: rule at 0.8, totals at 2.2, notes from 9.0, payment line at 20 and
    // KID line at 26.
    sum.hoyde = 40.0;
    sum.strek({}, 0, 0.8, Bredde, 0.3);
    sum.tekst({}, KolFaktura, 2.2, fet, QStringLiteral("Sum"));
    sum.tekstHoyre(QStringLiteral("sumrest"), HoyreRest, 2.2, fet, kr(m_dokument.sumRest()));
    sum.tekstHoyre(QStringLiteral("sumgebyr"), HoyreGebyr, 2.2, fet, kr(m_dokument.sumGebyr()));
    sum.tekstHoyre(QStringLiteral("sumrente"), HoyreRente, 2.2, fet, kr(m_dokument.sumRente()));
    sum.tekstHoyre(QStringLiteral("sum"), HoyreSum, 2.2, fet, kr(m_dokument.sum()));

    QStringList merknader;
    if (m_dokument.sumGebyr() > 0)
        merknader << QStringLiteral("Purregebyret er beregnet etter inkassoforskriften § 1-2.");
    // This note comes when any line carries a fee from an earlier reminder.
    if (std::any_of(m_dokument.linjer.cbegin(), m_dokument.linjer.cend(),
                    [](const Purrelinje& l) { return l.tidligereGebyr > 0; }))
        merknader << QStringLiteral("Gebyret omfatter gebyret fra purringen, som ikke er betalt.");
    // The interest note appears only when Rentesatstekst gives text, that is when the document has
    // interest and at least one rate is kept.
    if (const QString satser = Rentesatstekst(m_dokument, grunnlag.oppsett.renter); !satser.isEmpty())
        merknader << QStringLiteral("Forsinkelsesrenten er regnet dag for dag etter forsinkelsesrenteloven, fra "
                                    "forfallsdatoen til betalingsfristen, med årlig sats %1.")
                         .arg(satser);
    Element& merknad = sum.tekstboks(QStringLiteral("merknad"), 0, 9.0, Bredde, Justering::Venstre, arial(9),
                                     merknader.join(QLatin1Char(' ')));
    merknad.bryt = true;
    merknad.linjeavstand = 4.2;

    QString betaling = QStringLiteral("Å betale: kr %1 innen %2").arg(kr(m_dokument.sum()), DatoTilTekst(m_dokument.frist));
    if (!grunnlag.firma.kontonummer.trimmed().isEmpty())
        betaling += QStringLiteral(" til konto %1").arg(grunnlag.firma.kontonummer.trimmed());
    betaling += QLatin1Char('.');
    sum.tekst(QStringLiteral("betaling"), 0, 20.0, arial(11, true), betaling);
    QString kidtekst;
    // One invoice: its KID is shown only when LagKid reports KidMangel::Ingen. Several invoices
    // with KID in use: each is to be paid with its own KID. Otherwise the line stays empty.
    if (m_dokument.linjer.size() == 1) {
        const KidResultat kid = LagKid(m_kid, m_dokument.kundenr, m_dokument.linjer.constFirst().fakturanr);
        if (kid.mangel == KidMangel::Ingen)
            kidtekst = QStringLiteral("Bruk KID %1 når du betaler.").arg(kid.kid);
    } else if (m_kid.bruk) {
        kidtekst = QStringLiteral("Betal hver faktura for seg med dens KID.");
    }
    sum.tekst(QStringLiteral("kidtekst"), 0, 26.0, arial(10), kidtekst);
}

void TRep_purring::byggSidefot(const RKlientdata& firma)
{
    QStringList deler;
    // Only non-blank parts go into the footer, trimmed and joined with a middle dot.
    for (const QString& d : {firma.navn, firma.adresse, firma.poststed})
        if (!d.trimmed().isEmpty())
            deler << d.trimmed();
    if (!firma.Telefon.trimmed().isEmpty())
        deler << QStringLiteral("Telefon %1").arg(firma.Telefon.trimmed());
    if (!firma.Email.trimmed().isEmpty())
        deler << firma.Email.trimmed();
    sidefot.hoyde = 8.0;
    sidefot.strek({}, 0, 1.0, Bredde, 0.2);
    sidefot.tekstboks(QStringLiteral("firmalinje"), 0, 2.5, Bredde, Justering::Senter, arial(8),
                      deler.join(QStringLiteral(" · ")))
        .forkort = true;
}

bool TRep_purring::neste()
{
    if (m_neste >= m_dokument.linjer.size())
        return false;
    const Purrelinje& l = m_dokument.linjer.at(m_neste++);
    detalj.element(QStringLiteral("faktura")).tekst = QString::number(l.fakturanr);
    detalj.element(QStringLiteral("dato")).tekst = DatoTilTekst(l.fakturadato);
    detalj.element(QStringLiteral("forfall")).tekst = DatoTilTekst(l.forfall);
    detalj.element(QStringLiteral("kid")).tekst = LagKid(m_kid, m_dokument.kundenr, l.fakturanr).kid;
    detalj.element(QStringLiteral("rest")).tekst = kr(l.rest);
    detalj.element(QStringLiteral("gebyr")).tekst = kr(l.gebyrer());
    detalj.element(QStringLiteral("rente")).tekst = kr(l.rente);
    detalj.element(QStringLiteral("sum")).tekst = kr(l.sum());
    return true;
}

Rapportsider GenererPurringer(const QList<Purredokument>& dokumenter, const Purregrunnlag& grunnlag)
{
    Rapportsider alle;
    // One document gives its kind's name as the title; zero or several give "Purringer".
    alle.tittel = dokumenter.size() == 1 ? Purreartnavn(dokumenter.constFirst().art) : QStringLiteral("Purringer");
    for (const Purredokument& d : dokumenter) {
        // Each letter is generated on its own object and its pages are appended after those of the
        // letters before it; papir comes from the last one, which settA4 sets for each.
        TRep_purring brev(d, grunnlag);
        Rapportsider sider = brev.generer();
        alle.papir = sider.papir;
        alle.sider << sider.sider;
    }
    alle.ferdig = true;
    // An empty list gives no pages, the title "Purringer" and papir as a fresh Rapportsider has
    // it.
    return alle;
}

QString Rentesatstekst(const Purredokument& dokument, const QList<Rentesats>& satser)
{
    if (dokument.sumRente() <= 0)
        return {};
    QDate fra;
    // fra is the earliest due date among lines with interest, plus one day: a line with interest
    // due on day 15 and one without due on day 2 give fra day 16.
    for (const Purrelinje& l : dokument.linjer)
        if (l.rente > 0 && (!fra.isValid() || l.forfall < fra))
            fra = l.forfall;
    fra = fra.addDays(1);
    QList<Rentesats> tabell = satser;
    // The rates are copied and sorted by start date; stable_sort keeps rates with the same start
    // in their given order.
    std::stable_sort(tabell.begin(), tabell.end(), [](const Rentesats& a, const Rentesats& b) { return a.fra < b.fra; });
    QStringList deler;
    for (qsizetype i = 0; i < tabell.size(); ++i) {
        const Rentesats& s = tabell.at(i);
        // A rate is left out when the next one starts on or before fra, or when it starts after
        // the deadline. With rates starting on days 1 and 180 and the deadline on day 270, fra day
        // 75 keeps both, while fra day 190 drops the first.
        const bool forbiFor = i + 1 < tabell.size() && tabell.at(i + 1).fra <= fra;
        if (forbiFor || s.fra > dokument.frist)
            continue;
        deler << QStringLiteral("%1 % fra %2").arg(BelopTilTekst(s.sats, 2), DatoTilTekst(s.fra));
    }
    // None or one part is returned as it is; more are joined as "a, b og c".
    if (deler.size() <= 1)
        return deler.join(QString());
    return deler.mid(0, deler.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" og ") + deler.last();
}
