#include "printing/trep_fakturablankett.h"

#include "core/blankettbelop.h"
#include "core/datotekst.h"
#include "core/ehfdokument.h"
#include "core/kid.h"
#include "core/klientdata.h"
#include "core/ordredokument.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/beloptekst.h"
#include "printing/blankettekster.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

const Skrift A9{QStringLiteral("Arial"), 9};
const Skrift A9F{QStringLiteral("Arial"), 9, true};
const Skrift A10{QStringLiteral("Arial"), 10};
// The bottom line of the giro is read by the bank's machines: its KID is in OCR-B.
const Skrift OcrB{QStringLiteral("OCR B"), 10};
const Skrift A10F{QStringLiteral("Arial"), 10, true};
const Skrift A14F{QStringLiteral("Arial"), 14, true};

// The form's rules are one pixel of the screen it was drawn on.
constexpr qreal Strekbredde = 0.26;
constexpr qreal Bandbredde = 189.71;
constexpr qreal SidehodeHoyde = 64.29;
// The pitch of the header's and the summary's lines, and of a detail row's broken lines.
constexpr qreal Linjeavstand = 4.23;
constexpr qreal Detaljlinjeavstand = 3.70;

// The header's lines below the customer's address: the buyer's organisation number and, on a
// credit note, the invoice it credits.
constexpr qreal KundeOrgnrTopp = 49.74;
constexpr qreal KreditreferanseTopp = 53.98;
// The company's block ends before the captions of its telephone and numbers can begin.
constexpr qreal Firmablokkbredde = 72.00;
// The customer's block ends a millimetre before the document data's captions can begin.
constexpr qreal KundeblokkBredde = 120.00;
// The delivery date and the customer's reference, the last lines of the document data; without
// a delivery date the reference moves up and has one line more to break onto.
constexpr qreal DokumentlinjeTopp[] = {46.57, 50.80};

// The room of a row's broken texts: the description ends before the widest quantity begins,
// the unit before the widest price.
constexpr qreal BeskrivelseBredde = 73.00;
constexpr qreal EnhetBredde = 9.35;
// The payment request and the invoice text end before the summary's captions.
constexpr qreal Beskjedbredde = 129.20;
// The payer's block ends before the payee's.
constexpr qreal GiroBlokkbredde = 96.40;
// No text of the form is made smaller than this to fit its box.
constexpr qreal MinstePunkt = 7;

// The company's captioned lines beside its name: each caption with the element of its value.
// A line with nothing to say is left out, and those below it move up, so that no caption
// stands alone.
constexpr qreal FirmalinjeTopp[] = {4.23, 8.47, 12.70, 16.93, 21.17};
const struct {
    const char* ledetekstnavn;
    const char* ledetekst;
    const char* felt;
} Firmalinjer[] = {
    {"Telefontekst", "Telefon :", "Telefon"},
    {"Telefakstekst", "Telefaks :", "Telefaks"},
    {"Orgnrtekst", "Org.nr :", "Orgnr"},
    {"Kontonrtekst", "Kontonr :", "kontonr3"},
    {"Kidtekst", "KID :", "Kid3"},
};

// The customer's address, on the form and on the giro's slip: a second address line that is
// empty leaves no gap, the post code and town taking its line.
constexpr qreal KundeAdresse2Topp = 41.27;
constexpr qreal KundepoststedTopp = 45.51;
constexpr qreal BetaleradresseTopp2 = 86.78;
constexpr qreal BetalerpoststedTopp = 91.02;

// The VAT lines of the summary, one pitch apart, and how the total follows the last of them.
constexpr qreal MvalinjeTopp[] = {20.90, 25.14, 29.37, 33.60};
constexpr qreal SumstrekUnderLinje = 4.76;
constexpr qreal SumUnderLinje = 5.29;
constexpr qreal SumbandUnderLinje = 21.96;

// The first four VAT pairs of the giro footer stand right to left.
constexpr qreal GiroMvaVenstre[] = {111.12, 74.08, 37.04, 0.00};
constexpr qreal GiroTekstbredde = 15.88;
constexpr qreal GiroBelopbredde = 18.52;

QString belopstekst(Belop b)
{
    return BelopTilTekst(b, 2);
}

QString mvatekst(Belop sats)
{
    return QStringLiteral("Mva ") + TallTekst(sats) + QStringLiteral("% :");
}

// A document number as the form prints it; an invoice number of 0 (an order's) prints nothing.
QString nummertekst(int nummer)
{
    return nummer != 0 ? QString::number(nummer) : QString();
}

Element& strek(Band& band, const QString& navn, qreal venstre, qreal topp, qreal bredde)
{
    Element& e = band.strek(navn, venstre, topp, bredde);
    e.strekbredde = Strekbredde;
    return e;
}

// A caption or value right-aligned in the box from `venstre` to `hoyrekant`.
Element& hoyreboks(Band& band, const QString& navn, qreal venstre, qreal hoyrekant, qreal topp, const Skrift& skrift,
                   const QString& tekst = {})
{
    return band.tekstboks(navn, venstre, topp, hoyrekant - venstre, Justering::Hoyre, skrift, tekst);
}

// An amount right-aligned at `hoyrekant`, the right edge of its column, in the room that its
// caption (which ends at `venstre`) leaves it. An amount too wide for that room is printed
// smaller, and is never cut: at the smallest size it reaches into the space beside it rather
// than print without its first digits.
Element& belopfelt(Band& band, const QString& navn, qreal venstre, qreal hoyrekant, qreal topp, const Skrift& skrift)
{
    constexpr qreal Luft = 0.8;
    Element& e = band.tekstboks(navn, venstre + Luft, topp, hoyrekant - venstre - Luft, Justering::Hoyre, skrift);
    e.klippes = false;
    e.minstePunkt = MinstePunkt;
    return e;
}

// A one-line text kept inside a box `bredde` wide: printed smaller when it does not fit, and
// shortened with "…" when even that is not enough, never cut off unseen.
Element& tilpass(Element& e, qreal bredde)
{
    e.bredde = bredde;
    e.minstePunkt = MinstePunkt;
    e.forkort = true;
    return e;
}

// A Norwegian organisation number in the groups it is read in ("923 456 783"), with "MVA"
// after it when `mva`; any other text as it was typed. A number typed with "MVA" after it (as
// many did before the setting existed) keeps it, and never gets it twice.
QString orgnrTekst(const QString& orgnr, bool mva)
{
    QString tekst = orgnr.trimmed();
    static const QRegularExpression mvaTil(QStringLiteral("\\s*MVA$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = mvaTil.match(tekst); m.hasMatch()) {
        mva = true;
        tekst.chop(m.capturedLength());
    }
    QString siffer = tekst;
    siffer.remove(QLatin1Char(' '));
    if (siffer.size() == 9 && std::all_of(siffer.cbegin(), siffer.cend(), [](QChar c) { return c.isDigit(); }))
        tekst = siffer.left(3) + QLatin1Char(' ') + siffer.mid(3, 3) + QLatin1Char(' ') + siffer.mid(6);
    if (tekst.isEmpty())
        return {};
    return mva ? tekst + QStringLiteral(" MVA") : tekst;
}

} // namespace

TRep_FakturaBlankett::TRep_FakturaBlankett(TData& data)
    : m_data(data)
{
    side.papir = QSizeF(210, 297);
    side.marger = Marger{10, 10, 10, 10};
    byggSidehode();
    byggDetalj();
    byggSum();
    byggSidefot();

    vedStart = [this] { start(); };
    nesteRad = [this] { return nesteLinje(); };
    antallRader = [this] { return static_cast<int>(m_linjer.size()); };
}

TRep_FakturaBlankett::~TRep_FakturaBlankett() = default;

void TRep_FakturaBlankett::byggSidehode()
{
    Band& b = sidehode;
    b.hoyde = SidehodeHoyde;
    Element& logo = b.bilde(QStringLiteral("logo"), 3.17, 2.12, 76.73, 29.10);
    logo.synlig = false;
    b.tekst(QStringLiteral("Firmanavn"), 7.41, 4.23, A10F);
    b.tekst(QStringLiteral("FirmaAdresse"), 7.41, 8.47, A10);
    b.tekst(QStringLiteral("FirmaPoststed"), 7.41, 12.70, A10);
    for (const char* navn : {"Firmanavn", "FirmaAdresse", "FirmaPoststed"})
        tilpass(b.element(QString::fromLatin1(navn)), Firmablokkbredde);

    for (int i = 0; i < static_cast<int>(std::size(Firmalinjer)); ++i) {
        const auto& f = Firmalinjer[i];
        hoyreboks(b, QString::fromLatin1(f.ledetekstnavn), 80.43, 98.95, FirmalinjeTopp[i], A10,
                  QString::fromUtf8(f.ledetekst));
        b.tekst(QString::fromLatin1(f.felt), 102.66, FirmalinjeTopp[i], A10);
    }

    b.tekst(QStringLiteral("Tittel"), 153.46, 2.12, A14F, QStringLiteral("Faktura"));
    b.tekst(QStringLiteral("KundeNavn"), 7.41, 32.81, A10F);
    b.tekst(QStringLiteral("KundeAdresse"), 7.41, 37.04, A10);
    b.tekst(QStringLiteral("KundeAdresse2"), 7.41, KundeAdresse2Topp, A10);
    b.tekst(QStringLiteral("Kundepoststed"), 7.41, KundepoststedTopp, A10);

    // The customer's block ends before the document data's captions begin.
    for (const char* navn : {"KundeNavn", "KundeAdresse", "KundeAdresse2", "Kundepoststed"})
        tilpass(b.element(QString::fromLatin1(navn)), KundeblokkBredde);
    b.tekst(QStringLiteral("KundeOrgnr"), 7.41, KundeOrgnrTopp, A10);
    b.tekstboks(QStringLiteral("Kreditreferanse"), 7.41, KreditreferanseTopp, KundeblokkBredde, Justering::Venstre, A10)
        .forkort = true;

    const struct {
        qreal topp;
        const char* ledetekstnavn;
        const char* ledetekst;
        const char* felt;
    } dokument[] = {
        {25.40, "Nummertekst", "Fakturanr :", "Fakturanr"},
        {29.63, "", "Dato :", "Fakturadato"},
        {33.87, "Forfalltekst", "Forfall :", "Forfall"},
        {38.10, "", "Selger :", "Selger"},
        {42.33, "", "Kundenr :", "Kundenr"},
        {DokumentlinjeTopp[0], "Levertekst", "Levert :", "Levert"},
        {DokumentlinjeTopp[1], "DeresRefTekst", "Deres ref :", "DeresRef"},
    };
    for (const auto& d : dokument) {
        hoyreboks(b, QString::fromLatin1(d.ledetekstnavn), 129.12, 151.35, d.topp, A10, QString::fromUtf8(d.ledetekst));
        b.tekst(QString::fromLatin1(d.felt), 154.52, d.topp, A10);
    }
    // The customer's reference may be as long as 30 characters: it breaks onto the lines
    // below it, down to the column headings, rather than run off the paper.
    Element& ref = b.element(QStringLiteral("DeresRef"));
    ref.bredde = Bandbredde - ref.venstre;
    ref.bryt = true;
    ref.linjeavstand = Linjeavstand;
    ref.minstePunkt = 8;
    ref.maksLinjer = 2;
    for (const char* navn : {"Fakturanr", "Fakturadato", "Forfall", "Selger", "Kundenr", "Levert"})
        tilpass(b.element(QString::fromLatin1(navn)), Bandbredde - 154.52);

    const struct {
        qreal venstre;
        const char* tekst;
    } kolonner[] = {
        {0.00, "Varenr."}, {21.17, "Beskrivelse"}, {101.60, "Antall"}, {132.29, "Pris"},
        {142.88, "Rabatt"}, {166.16, "Netto"},     {180.97, "Mva"},
    };
    for (const auto& k : kolonner)
        b.tekst({}, k.venstre, 59.27, A10, QString::fromLatin1(k.tekst));
    strek(b, {}, 0.00, 63.50, Bandbredde);

    // A giro invoice's later pages open with what the page before carried forward.
    hoyreboks(b, QStringLiteral("Overforttekst"), 133.35, 151.87, SidehodeHoyde + 0.53, A9F, QStringLiteral("Overført :"))
        .synlig = false;
    belopfelt(b, QStringLiteral("Overfort"), 151.87, 174.89, SidehodeHoyde + 0.53, A9F).synlig = false;
    b.forUtskrift = [this](Band& band, Bandutskrift& utskrift) { skrivSidehode(band, utskrift); };
}

void TRep_FakturaBlankett::byggDetalj()
{
    Band& b = detalj;
    b.hoyde = 4.50;
    // Long item numbers, descriptions and units break onto further lines of the same row, which
    // grows; they never run into the next column.
    auto brytende = [&b](const QString& navn, qreal venstre, qreal bredde) -> Element& {
        Element& e = b.tekstboks(navn, venstre, 0, bredde, Justering::Venstre, A9);
        e.bryt = true;
        e.linjeavstand = Detaljlinjeavstand;
        return e;
    };
    brytende(QStringLiteral("Varenr"), 0.00, 20.64);
    brytende(QStringLiteral("Beskrivelse"), 21.17, BeskrivelseBredde);
    b.tekstHoyre(QStringLiteral("Antall"), 110.86, 0, A9);
    brytende(QStringLiteral("enhet"), 111.65, EnhetBredde).minstePunkt = 7;
    b.tekstHoyre(QStringLiteral("Pris"), 138.38, 0, A9);
    b.tekstHoyre(QStringLiteral("Rabatt"), 153.19, 0, A9);
    belopfelt(b, QStringLiteral("Netto"), 153.72, 174.89, 0, A9);
    b.tekstHoyre(QStringLiteral("Mva"), 187.06, 0, A9);
    b.forUtskrift = [this](Band& band, Bandutskrift&) { lesLinje(band); };
    // The sums grow only once the row stands on its page: a row that moves on to the next page
    // belongs to that page's running totals, not to the footer of the page it left.
    b.etterUtskrift = [this](Band&, const Bandutskrift&) { leggTilLinje(); };
}

void TRep_FakturaBlankett::byggSum()
{
    Band& b = sum;
    b.hoyde = 50.54;
    auto rad = [&b](const QString& tekstnavn, const QString& belopnavn, qreal topp, const QString& tekst,
                    const Skrift& skrift) {
        hoyreboks(b, tekstnavn, 133.35, 151.87, topp, skrift, tekst);
        belopfelt(b, belopnavn, 151.87, 174.89, topp, skrift);
    };
    strek(b, {}, 0.00, 1.85, Bandbredde);
    rad({}, QStringLiteral("sum_netto"), 3.17, QStringLiteral("Netto :"), A9);
    rad(QStringLiteral("Rabatttekst"), QStringLiteral("sum_rabatt"), 7.41, QStringLiteral("Rabatt:"), A9);
    rad({}, QStringLiteral("sum_mvagrlag"), 11.64, QStringLiteral("Mva gr.lag :"), A9);
    rad({}, QStringLiteral("sum_mva"), 15.88, QStringLiteral("Mva:"), A9);
    strek(b, {}, 133.09, 20.37, 41.80);
    for (int i = 0; i < 4; ++i)
        rad(QStringLiteral("Mvatekst%1").arg(i + 1), QStringLiteral("mvakroner%1").arg(i + 1), MvalinjeTopp[i], {}, A9);
    strek(b, QStringLiteral("Sumstrek"), 133.09, 38.63, 41.80);
    rad(QStringLiteral("Sumtekst"), QStringLiteral("sum_brutto"), 39.16, QStringLiteral("Sum :"), A9F);
    // The payment request and the invoice text break inside the room left of the totals; the
    // band grows when the invoice text needs more lines than it has.
    for (const auto& [navn, topp] : {std::pair{"beskjed", 25.40}, std::pair{"beskjed2", 30.69}}) {
        Element& e = b.tekstboks(QString::fromLatin1(navn), 2.12, topp, Beskjedbredde, Justering::Venstre, A10);
        e.bryt = true;
        e.linjeavstand = Linjeavstand;
    }
    b.forUtskrift = [this](Band& band, Bandutskrift&) { skrivSum(band); };
}

void TRep_FakturaBlankett::byggSidefot()
{
    Band& b = sidefot;
    b.hoyde = 128.85;
    strek(b, {}, 0.00, 1.85, Bandbredde);
    for (int i = 0; i < 4; ++i) {
        const qreal v = GiroMvaVenstre[i];
        hoyreboks(b, QStringLiteral("Mvatekst%1_2").arg(i + 1), v, v + GiroTekstbredde, 2.91, A9).minstePunkt = 7;
        belopfelt(b, QStringLiteral("mvakroner%1_2").arg(i + 1), v + GiroTekstbredde,
                  v + GiroTekstbredde + GiroBelopbredde, 2.91, A9);
    }
    hoyreboks(b, QStringLiteral("Rabatttekst_2"), 0.00, 15.88, 8.47, A9, QStringLiteral("Rabatt:"));
    belopfelt(b, QStringLiteral("sum_rabatt_2"), 15.88, 34.40, 8.47, A9);
    hoyreboks(b, {}, 37.04, 52.92, 8.47, A9, QStringLiteral("Netto :"));
    belopfelt(b, QStringLiteral("sum_netto_2"), 52.92, 71.44, 8.47, A9);
    b.tekstboks({}, 74.08, 8.47, 89.96 - 74.08, Justering::Venstre, A9, QStringLiteral("Mva gr.lag :"));
    belopfelt(b, QStringLiteral("sum_mvagrlag_2"), 89.96, 108.48, 8.47, A9);
    hoyreboks(b, {}, 111.12, 127.00, 8.47, A9, QStringLiteral("Sum Mva :"));
    belopfelt(b, QStringLiteral("sum_mva_2"), 127.00, 145.52, 8.47, A9);
    hoyreboks(b, QStringLiteral("Sumtekst_2"), 145.52, 165.10, 8.47, A9F, QStringLiteral("Sum :"));
    belopfelt(b, QStringLiteral("sum_brutto_2"), 165.10, 186.53, 8.47, A9F);
    strek(b, {}, 154.52, 7.67, 32.28);
    strek(b, {}, 154.52, 13.23, 32.28);

    // The invoice text has three lines of room above the receipt's account number.
    Element& tekst = b.tekstboks(QStringLiteral("Beskjed3"), 4.23, 14.82, Bandbredde - 4.23, Justering::Venstre, A10);
    tekst.bryt = true;
    tekst.linjeavstand = Linjeavstand;
    tekst.maksLinjer = 3;
    b.tekst(QStringLiteral("Kontonummer2"), 4.23, 31.75, A10);
    // Where a credit note, which asks for no payment, says what becomes of the amount.
    b.tekst(QStringLiteral("Kreditbeskjed"), 4.23, 31.75, A10).synlig = false;
    belopfelt(b, QStringLiteral("Kvitteringsbelop"), 86.78, 103.71, 31.75, A9);
    b.tekst(QStringLiteral("forfall2"), 160.87, 42.33, A10);
    hoyreboks(b, {}, 2.12, 24.35, 49.74, A10, QStringLiteral("Fakturanr :"));
    b.tekst(QStringLiteral("fakturanr2"), 26.46, 49.74, A10);
    hoyreboks(b, {}, 2.12, 24.35, 53.98, A10, QStringLiteral("Kundenr :"));
    b.tekst(QStringLiteral("Kundenr2"), 26.46, 53.98, A10);

    // The payer's and the payee's blocks stay inside their boxes of the slip: smaller type
    // first, and the payer's lines shortened with "…" when that is not enough.
    b.tekst(QStringLiteral("Betalernavn"), 5.29, 78.32, A10F);
    b.tekst(QStringLiteral("Betaleradresse"), 5.29, 82.55, A10);
    b.tekst(QStringLiteral("Betaleradresse2"), 5.29, BetaleradresseTopp2, A10);
    b.tekst(QStringLiteral("Betalerpoststed"), 5.29, BetalerpoststedTopp, A10);
    for (const char* navn : {"Betalernavn", "Betaleradresse", "Betaleradresse2", "Betalerpoststed"})
        tilpass(b.element(QString::fromLatin1(navn)), GiroBlokkbredde).forkort = true;
    b.tekst(QStringLiteral("Mottakernavn"), 103.72, 78.32, A10F);
    b.tekst(QStringLiteral("Mottakeradresse"), 103.72, 82.55, A10);
    b.tekst(QStringLiteral("Mottakerpoststed"), 103.72, 86.78, A10);
    for (const char* navn : {"Mottakernavn", "Mottakeradresse", "Mottakerpoststed"})
        tilpass(b.element(QString::fromLatin1(navn)), Bandbredde - 103.72);

    belopfelt(b, QStringLiteral("Kroner"), 74.08, 91.01, 116.42, A9);
    b.tekst(QStringLiteral("Ore"), 96.31, 116.42, A9);
    b.tekst(QStringLiteral("kontonummer"), 121.71, 116.42, A10);
    // The "Kundeidentifikasjon (KID)" box left of the amount: right-aligned to its end, so that
    // 25 digits still begin inside the slip.
    b.tekstHoyre(QStringLiteral("KID"), 70.00, 116.42, OcrB).synlig = false;
    b.forUtskrift = [this](Band& band, Bandutskrift& utskrift) { skrivSidefot(band, utskrift); };
}

void TRep_FakturaBlankett::fyll(const Ordredokument& dokument, const RKlientdata& firma, const EhfTillegg& tillegg,
                                Modus modus, int blankett)
{
    const int skjema = blankett >= 0 && blankett <= 2 ? blankett : 1;
    const Ordrehode& dok = dokument.hode();

    sum.element(QStringLiteral("beskjed2")).tekst = firma.fakturatekst;
    sidefot.element(QStringLiteral("Beskjed3")).tekst = firma.fakturatekst;

    Band& h = sidehode;
    h.element(QStringLiteral("Firmanavn")).tekst = firma.navn;
    h.element(QStringLiteral("FirmaAdresse")).tekst = firma.adresse;
    h.element(QStringLiteral("FirmaPoststed")).tekst = firma.poststed;
    h.element(QStringLiteral("Telefon")).tekst = firma.Telefon;
    h.element(QStringLiteral("Telefaks")).tekst = firma.Telefaks;
    // What the law asks after the company's organisation number: "MVA" when it is registered
    // for VAT, and the register it is in.
    QString orgnr = orgnrTekst(firma.orgnr, tillegg.mvaRegistrert);
    if (!orgnr.isEmpty() && tillegg.foretaksregisteret)
        orgnr += QStringLiteral(" Foretaksregisteret");
    h.element(QStringLiteral("Orgnr")).tekst = orgnr;
    h.element(QStringLiteral("kontonr3")).tekst = firma.kontonummer;
    // An invoice that asks for payment carries its KID when the setting gives it one: beside the
    // account in the header, in the payment request and on the giro's bottom line.
    m_kid.clear();
    m_kidMerknad.clear();
    if (modus == Modus::Faktura && skjema != 2) {
        m_kid = tillegg.kid.kid;
        m_kidMerknad = KidMangelTekst(tillegg.kid.mangel, dok.fakturanr);
    }
    h.element(QStringLiteral("Kid3")).tekst = m_kid;
    sidefot.element(QStringLiteral("KID")).tekst = m_kid;
    sidefot.element(QStringLiteral("KID")).synlig = !m_kid.isEmpty();
    int firmalinje = 0;
    for (const auto& f : Firmalinjer) {
        Element& ledetekst = h.element(QString::fromLatin1(f.ledetekstnavn));
        Element& verdi = h.element(QString::fromLatin1(f.felt));
        const bool med = !verdi.tekst.trimmed().isEmpty();
        ledetekst.synlig = verdi.synlig = med;
        if (med)
            ledetekst.topp = verdi.topp = FirmalinjeTopp[firmalinje++];
    }
    sidefot.element(QStringLiteral("kontonummer")).tekst = firma.kontonummer;
    sidefot.element(QStringLiteral("Kontonummer2")).tekst = firma.kontonummer;
    // The giro names the payee even where the logo stands in for the company's texts.
    sidefot.element(QStringLiteral("Mottakernavn")).tekst = firma.navn;
    sidefot.element(QStringLiteral("Mottakeradresse")).tekst = firma.adresse;
    sidefot.element(QStringLiteral("Mottakerpoststed")).tekst = firma.poststed;

    Element& logo = h.element(QStringLiteral("logo"));
    logo.synlig = false;
    logo.bilde = QImage();
    if (!firma.logo.isEmpty() && QFileInfo::exists(firma.logo)) {
        QImage bilde(firma.logo);
        if (!bilde.isNull()) {
            logo.bilde = bilde;
            logo.synlig = true;
        }
    }
    for (const char* navn : {"Firmanavn", "FirmaAdresse", "FirmaPoststed"})
        h.element(QString::fromLatin1(navn)).synlig = !logo.synlig;

    Element& tittel = h.element(QStringLiteral("Tittel"));
    m_kreditnota = false;
    m_giro = false;
    auto settNummer = [&](const QString& nummer, const QDate& dokumentdato, bool medForfall) {
        h.element(QStringLiteral("Fakturanr")).tekst = nummer;
        sidefot.element(QStringLiteral("fakturanr2")).tekst = nummer;
        h.element(QStringLiteral("Fakturadato")).tekst = DatoTilTekst(dokumentdato);
        const QString forfall = medForfall && dokumentdato.isValid()
            ? DatoTilTekst(dokumentdato.addDays(dok.betbet))
            : QString();
        h.element(QStringLiteral("Forfalltekst")).synlig = medForfall;
        h.element(QStringLiteral("Forfall")).tekst = forfall;
        sidefot.element(QStringLiteral("forfall2")).tekst = forfall;
    };
    Element& kreditreferanse = h.element(QStringLiteral("Kreditreferanse"));
    kreditreferanse.tekst.clear();
    if (modus == Modus::Ordre) {
        tittel.tekst = QStringLiteral("Ordre");
        h.element(QStringLiteral("Nummertekst")).tekst = QStringLiteral("Ordrenr:");
        sidefot.synlig = false;
        sum.synlig = true;
        settNummer(QString::number(dok.ordrenr), dok.ordredato, true);
        sum.element(QStringLiteral("beskjed")).tekst.clear();
    } else {
        h.element(QStringLiteral("Nummertekst")).tekst = QStringLiteral("Fakturanr :");
        m_kreditnota = ErEhfKreditnota(dokument);
        const QDate fakturadato = TekstTilDato(dok.fakturadato);
        // A credit note asks for no payment and has nothing falling due; a receipt says that it
        // has been paid; an invoice asks for payment to the company's account.
        QString beskjed;
        if (m_kreditnota)
            beskjed = QStringLiteral("Beløpet godskrives.");
        else if (skjema == 2)
            beskjed = QStringLiteral("Betalt ") + DatoTilTekst(fakturadato) + QLatin1Char('.');
        else if (m_kid.isEmpty())
            beskjed = QStringLiteral("Vennligst benytt konto nr. ") + firma.kontonummer
                + QStringLiteral(" ved betaling.");
        else
            beskjed = QStringLiteral("Vennligst benytt KID ") + m_kid + QStringLiteral(" ved betaling til konto ")
                + firma.kontonummer + QLatin1Char('.');
        sum.element(QStringLiteral("beskjed")).tekst = beskjed;
        sidefot.element(QStringLiteral("Kreditbeskjed")).tekst = QStringLiteral("Beløpet godskrives.");
        settNummer(nummertekst(dok.fakturanr), fakturadato, !m_kreditnota);
        sum.synlig = skjema != 0;
        sidefot.synlig = skjema == 0;
        m_giro = skjema == 0;
        tittel.tekst = skjema == 2 ? QStringLiteral("Kvittering") : QStringLiteral("Faktura");
        if (m_kreditnota)
            tittel.tekst = QStringLiteral("Kreditnota");
        kreditreferanse.tekst = kreditreferansetekst(tillegg);
    }
    // A credit note's slip carries no account to pay into.
    sidefot.element(QStringLiteral("Kreditbeskjed")).synlig = m_kreditnota;
    sidefot.element(QStringLiteral("Kontonummer2")).synlig = !m_kreditnota;
    sidefot.element(QStringLiteral("kontonummer")).synlig = !m_kreditnota;

    // The delivery date when one is kept; the customer's reference takes its line otherwise.
    const QDate levert = dok.levdato;
    h.element(QStringLiteral("Levert")).tekst = DatoTilTekst(levert);
    h.element(QStringLiteral("Levertekst")).synlig = levert.isValid();
    const int refLinje = levert.isValid() ? 1 : 0;
    h.element(QStringLiteral("DeresRefTekst")).topp = DokumentlinjeTopp[refLinje];
    Element& ref = h.element(QStringLiteral("DeresRef"));
    ref.topp = DokumentlinjeTopp[refLinje];
    ref.maksLinjer = 3 - refLinje;

    const QVector<RSelger>& selgere = m_data.tilstand().Selgerliste;
    const int selger = FinnSelger(m_data.tilstand(), dok.selger);
    h.element(QStringLiteral("Selger")).tekst = selgere.isEmpty() ? QString() : selgere[selger].navn;
    h.element(QStringLiteral("DeresRef")).tekst = dok.deresref;
    const QString kundenr = QString::number(dok.kundenr);
    h.element(QStringLiteral("Kundenr")).tekst = kundenr;
    sidefot.element(QStringLiteral("Kundenr2")).tekst = kundenr;
    const struct {
        const QString& tekst;
        const char* hodeelement;
        const char* giroelement;
    } kunde[] = {
        {dok.kundenavn, "KundeNavn", "Betalernavn"},
        {dok.kundeadresse, "KundeAdresse", "Betaleradresse"},
        {dok.kundeadresse2, "KundeAdresse2", "Betaleradresse2"},
        {dok.kundepoststed, "Kundepoststed", "Betalerpoststed"},
    };
    for (const auto& f : kunde) {
        h.element(QString::fromLatin1(f.hodeelement)).tekst = f.tekst;
        sidefot.element(QString::fromLatin1(f.giroelement)).tekst = f.tekst;
    }
    const bool adresse2 = !h.element(QStringLiteral("KundeAdresse2")).tekst.trimmed().isEmpty();
    if (!adresse2) {
        h.element(QStringLiteral("KundeAdresse2")).tekst.clear();
        sidefot.element(QStringLiteral("Betaleradresse2")).tekst.clear();
    }
    h.element(QStringLiteral("Kundepoststed")).topp = adresse2 ? KundepoststedTopp : KundeAdresse2Topp;
    sidefot.element(QStringLiteral("Betalerpoststed")).topp = adresse2 ? BetalerpoststedTopp : BetaleradresseTopp2;
    const QString& kundeOrgnr = tillegg.kundeOrgnr;
    h.element(QStringLiteral("KundeOrgnr")).tekst =
        kundeOrgnr.isEmpty() ? QString() : QStringLiteral("Org.nr : ") + orgnrTekst(kundeOrgnr, false);

    m_linjer = dokument.linjer();
}

QString TRep_FakturaBlankett::kreditreferansetekst(const EhfTillegg& tillegg) const
{
    // An older credit note, made before the link was kept, names nothing: no invoice is guessed.
    if (!tillegg.kreditertFaktura)
        return {};
    const QDate& dato = tillegg.kreditertFakturadato;
    const QString av = dato.isValid() ? QStringLiteral(" av ") + DatoTilTekst(dato) : QString();
    // Crediting a credit note gives a document with the invoice's signs: it names what it undoes.
    return (m_kreditnota ? QStringLiteral("Kreditnota for faktura nr. ") : QStringLiteral("Krediterer kreditnota nr. "))
        + QString::number(*tillegg.kreditertFaktura) + av;
}

QString TRep_FakturaBlankett::dokumentnavn() const
{
    return (sidehode.element(QStringLiteral("Tittel")).tekst + QLatin1Char(' ')
            + sidehode.element(QStringLiteral("Fakturanr")).tekst)
        .trimmed();
}

void TRep_FakturaBlankett::start()
{
    sum_netto = sum_rabatt = sum_mvagrlag = sum_mva = sum_brutto = Belop(0);
    m_satser.clear();
    m_kodeNull.clear();
    for (const RMvakoder& kode : m_data.tilstand().Mvakodeliste) {
        m_satser.append(kode.mva);
        m_kodeNull.append(kode.kode == 0);
    }
    moms = QVector<Belop>(m_satser.size(), Belop(0));
    m_rad = -1;
}

bool TRep_FakturaBlankett::nesteLinje()
{
    ++m_rad;
    return m_rad < m_linjer.size();
}

void TRep_FakturaBlankett::lesLinje(Band& band)
{
    const ROlinje& l = m_linjer.at(m_rad);
    // Vareid 0 marks a text line on paper, whatever else the row holds.
    const bool tekstlinje = l.vareid == 0;
    const Belop antall = l.antall;
    const Belop pris = l.pris;
    const Belop rabatt = l.rabatt;
    const Belop sats = l.mva;

    const Blankettlinje b = BlankettLinje(antall, pris, rabatt, sats);
    const Belop netto = b.netto;
    m_linje = Linje{netto, b.rabatt, b.mva, sats};

    Element& beskrivelse = band.element(QStringLiteral("Beskrivelse"));
    beskrivelse.tekst = l.beskrivelse;
    beskrivelse.skrift.kursiv = tekstlinje;
    auto sett = [&](const char* navn, const QString& tekst) {
        band.element(QString::fromLatin1(navn)).tekst = tekstlinje ? QString() : tekst;
    };
    sett("Varenr", l.varenr);
    sett("Antall", BelopTilTekst(antall, 1));
    sett("enhet", l.enhet);
    sett("Pris", BelopTilTekst(pris, 2));
    sett("Rabatt", rabatt != Belop(0) ? TallTekst(Belop::mul(rabatt, Belop(100 * Belop::skala))) + QLatin1Char('%')
                                      : QString());
    sett("Netto", belopstekst(netto));
    // Norwegian writes a space before the percent sign.
    sett("Mva", TallTekst(sats) + QStringLiteral(" %"));
}

void TRep_FakturaBlankett::leggTilLinje()
{
    const Linje& l = m_linje;
    sum_rabatt += l.rabatt;
    sum_netto += l.netto;
    if (l.sats != Belop(0)) {
        sum_mvagrlag += l.netto;
        sum_mva += l.mva;
    }
    sum_brutto += l.netto + l.mva;
    for (qsizetype i = 0; i < m_satser.size(); ++i) {
        if (m_satser[i] == l.sats && (l.sats > Belop(0) || m_kodeNull[i]))
            moms[i] += mvaAv(l.netto, l.sats);
    }
}

int TRep_FakturaBlankett::fyllMvalinjer(Band& band, const QString& tekstnavn, const QString& belopnavn)
{
    int antall = 0;
    for (qsizetype i = 0; i < moms.size(); ++i) {
        if (moms[i] == Belop(0))
            continue;
        ++antall;
        if (antall > 4)
            continue;
        Element& tekst = band.element(tekstnavn.arg(antall));
        Element& belop = band.element(belopnavn.arg(antall));
        tekst.tekst = mvatekst(m_satser[i]);
        belop.tekst = belopstekst(moms[i]);
        tekst.synlig = belop.synlig = true;
    }
    for (int par = antall + 1; par <= 4; ++par)
        band.element(tekstnavn.arg(par)).synlig = band.element(belopnavn.arg(par)).synlig = false;
    return antall;
}

void TRep_FakturaBlankett::skrivSum(Band& band)
{
    band.element(QStringLiteral("sum_netto")).tekst = belopstekst(sum_netto);
    const bool rabatt = sum_rabatt != Belop(0);
    band.element(QStringLiteral("Rabatttekst")).synlig = rabatt;
    band.element(QStringLiteral("sum_rabatt")).synlig = rabatt;
    band.element(QStringLiteral("sum_rabatt")).tekst = belopstekst(sum_rabatt);
    band.element(QStringLiteral("sum_mvagrlag")).tekst = belopstekst(sum_mvagrlag);
    band.element(QStringLiteral("sum_mva")).tekst = belopstekst(sum_mva);
    band.element(QStringLiteral("sum_brutto")).tekst = belopstekst(sum_brutto);

    const int antall = fyllMvalinjer(band, QStringLiteral("Mvatekst%1"), QStringLiteral("mvakroner%1"));
    const qreal p = MvalinjeTopp[qBound(0, antall - 1, 3)];
    band.element(QStringLiteral("Sumstrek")).topp = p + SumstrekUnderLinje;
    band.element(QStringLiteral("Sumtekst")).topp = p + SumUnderLinje;
    band.element(QStringLiteral("sum_brutto")).topp = p + SumUnderLinje;
    band.hoyde = p + SumbandUnderLinje;
}

void TRep_FakturaBlankett::skrivSidefot(Band& band, const Bandutskrift& utskrift)
{
    const bool rabatt = sum_rabatt != Belop(0);
    band.element(QStringLiteral("Rabatttekst_2")).synlig = rabatt;
    band.element(QStringLiteral("sum_rabatt_2")).synlig = rabatt;
    band.element(QStringLiteral("sum_rabatt_2")).tekst = belopstekst(sum_rabatt);
    band.element(QStringLiteral("sum_netto_2")).tekst = belopstekst(sum_netto);
    band.element(QStringLiteral("sum_mvagrlag_2")).tekst = belopstekst(sum_mvagrlag);
    band.element(QStringLiteral("sum_mva_2")).tekst = belopstekst(sum_mva);
    band.element(QStringLiteral("sum_brutto_2")).tekst = belopstekst(sum_brutto);
    fyllMvalinjer(band, QStringLiteral("Mvatekst%1_2"), QStringLiteral("mvakroner%1_2"));

    // Only the last page knows the amount to pay: the slip is filled in there, and every page
    // before it carries its running total forward under a caption that says so. A credit
    // note's slip asks for nothing.
    const bool siste = utskrift.sisteSide;
    band.element(QStringLiteral("Sumtekst_2")).tekst = siste ? QStringLiteral("Sum :") : QStringLiteral("Overføres :");
    const KronerOgOre delt = DelKronerOgOre(sum_brutto);
    band.element(QStringLiteral("Kvitteringsbelop")).tekst = belopstekst(sum_brutto);
    band.element(QStringLiteral("Kroner")).tekst = delt.kroner;
    band.element(QStringLiteral("Ore")).tekst = delt.ore;
    for (const char* navn : {"Kvitteringsbelop", "Kroner", "Ore"})
        band.element(QString::fromLatin1(navn)).synlig = siste && !m_kreditnota;
    for (const char* navn : {"Betalernavn", "Betaleradresse", "Betaleradresse2", "Betalerpoststed", "Mottakernavn",
                             "Mottakeradresse", "Mottakerpoststed"})
        band.element(QString::fromLatin1(navn)).synlig = siste;
}

void TRep_FakturaBlankett::skrivSidehode(Band& band, const Bandutskrift& utskrift)
{
    // A giro invoice's later pages begin with the total the page before carried forward.
    const bool overfort = m_giro && utskrift.side > 1;
    band.element(QStringLiteral("Overforttekst")).synlig = overfort;
    Element& belop = band.element(QStringLiteral("Overfort"));
    belop.synlig = overfort;
    belop.tekst = belopstekst(sum_brutto);
    band.hoyde = SidehodeHoyde + (overfort ? Linjeavstand + 0.53 : 0);
}
