#include "core/ehfdokument.h"

#include "core/blankettbelop.h"
#include "core/datotekst.h"
#include "core/kontrollsiffer.h"
#include "core/ordredokument.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString bareSifre(const QString& tekst)
{
    QString s;
    for (const QChar c : tekst)
        if (c.isDigit())
            s += c;
    return s;
}

// An organisation number as people write it on invoices, "NO 987 654 325 MVA" included, without
// the country prefix and the VAT suffix: what remains is checked as the number itself.
QString orgnrUtenMva(const QString& tekst)
{
    QString t = tekst.trimmed();
    if (t.startsWith(QStringLiteral("NO"), Qt::CaseInsensitive))
        t = t.mid(2);
    if (t.endsWith(QStringLiteral("MVA"), Qt::CaseInsensitive))
        t.chop(3);
    return t.trimmed();
}

bool gyldigOrgnr(const QString& tekst)
{
    return GyldigOrganisasjonsnummer(orgnrUtenMva(tekst));
}

QString varenavn(const ROlinje& l)
{
    const QString navn = l.beskrivelse.trimmed();
    return navn.isEmpty() ? l.varenr.trimmed() : navn;
}

} // namespace

bool ErEhfKreditnota(const Ordredokument& dokument)
{
    return dokument.lagredeSummer().netto < Belop(0);
}

bool KrediterEtAnnet(const Ordredokument& dokument)
{
    return dokument.hode().kreditnota || ErEhfKreditnota(dokument);
}

Poststed DelPoststed(const QString& poststed)
{
    static const QRegularExpression monster(QStringLiteral("^\\s*(\\d{4})\\s+(.*\\S)\\s*$"));
    const QRegularExpressionMatch m = monster.match(poststed);
    if (m.hasMatch())
        return { m.captured(1), m.captured(2) };
    return { {}, poststed.trimmed() };
}

QString Enhetskode(const QString& enhet)
{
    static const struct {
        const char* enhet;
        const char* kode;
    } koder[] = {
        {"stk", "EA"},  {"stk.", "EA"}, {"st", "EA"},   {"stykk", "EA"}, {"ea", "EA"},   {"pcs", "EA"},
        {"t", "HUR"},   {"t.", "HUR"},  {"time", "HUR"}, {"timer", "HUR"}, {"h", "HUR"},  {"min", "MIN"},
        {"kg", "KGM"},  {"g", "GRM"},   {"tonn", "TNE"}, {"l", "LTR"},    {"liter", "LTR"}, {"m", "MTR"},
        {"km", "KMT"},  {"m2", "MTK"},  {"m²", "MTK"},  {"m3", "MTQ"},   {"m³", "MTQ"},  {"dag", "DAY"},
        {"dager", "DAY"}, {"døgn", "DAY"}, {"uke", "WEE"}, {"mnd", "MON"}, {"mnd.", "MON"}, {"måned", "MON"},
        {"år", "ANN"},  {"sett", "SET"}, {"par", "PR"},  {"pk", "XPK"},   {"pakke", "XPK"}, {"eske", "XBX"},
        {"esk", "XBX"}, {"rull", "XRO"}, {"kWh", "KWH"},
    };
    const QString e = enhet.trimmed();
    for (const auto& k : koder)
        if (e.compare(QString::fromUtf8(k.enhet), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(k.kode);
    return QStringLiteral("C62");
}

QStringList EhfMangler(const Ordredokument& dokument, const RKlientdata& firma, const EhfTillegg& tillegg)
{
    const Ordrehode& h = dokument.hode();
    QStringList m;
    if (!dokument.erFaktura())
        m << QStringLiteral("Dokumentet er ikke fakturert.");
    else if (!TekstTilDato(h.fakturadato).isValid())
        m << QStringLiteral("Fakturaen mangler fakturadato.");
    if (h.deresref.trimmed().isEmpty())
        m << QStringLiteral("Fakturaen mangler «Deres ref» (kundens referanse).");
    bool varelinjer = false;
    bool medMva = false;
    for (int i = 0; i < dokument.antallLinjer(); ++i) {
        const ROlinje& l = dokument.linjer()[i];
        if (!l.erVarelinje())
            continue;
        varelinjer = true;
        if (varenavn(l).isEmpty())
            m << QStringLiteral("Linje %1 mangler beskrivelse.").arg(i + 1);
        if (l.mva < Belop(0))
            m << QStringLiteral("Linje %1 har negativ mva-sats.").arg(i + 1);
        medMva = medMva || l.mva > Belop(0);
    }
    if (!varelinjer)
        m << QStringLiteral("Fakturaen har ingen varelinjer.");
    if (KrediterEtAnnet(dokument) && !tillegg.kreditertFaktura)
        m << (ErEhfKreditnota(dokument)
                  ? QStringLiteral("Kreditnotaen mangler nummeret på fakturaen den krediterer.")
                  : QStringLiteral("Fakturaen mangler nummeret på kreditnotaen den krediterer."));

    if (firma.navn.trimmed().isEmpty())
        m << QStringLiteral("Firmaet mangler navn.");
    if (firma.orgnr.trimmed().isEmpty())
        m << QStringLiteral("Firmaet mangler organisasjonsnummer.");
    else if (!gyldigOrgnr(firma.orgnr))
        m << QStringLiteral("Firmaets organisasjonsnummer %1 har feil kontrollsiffer.").arg(firma.orgnr.trimmed());
    if (ErIbanform(firma.kontonummer)) {
        // Typed as an IBAN: written as one, never cut down to its digits, and only when it is
        // whole and the bank that holds it is named.
        const QString konto = firma.kontonummer.trimmed();
        if (!GyldigIban(konto))
            m << QStringLiteral("Firmaets kontonummer %1 er et IBAN med feil kontrollsiffer eller feil lengde.")
                     .arg(konto);
        const QString bic = firma.bic.trimmed();
        if (bic.isEmpty())
            m << QStringLiteral("Firmaet mangler BIC (bankens SWIFT-adresse), som trengs når kontonummeret er et "
                                "IBAN.");
        else if (!GyldigBic(bic))
            m << QStringLiteral("Firmaets BIC %1 er ikke gyldig: den har 8 eller 11 bokstaver og sifre, som "
                                "DNBANOKK.")
                     .arg(bic);
    } else if (bareSifre(firma.kontonummer).isEmpty()) {
        m << QStringLiteral("Firmaet mangler kontonummer.");
    }
    if (!tillegg.mvaRegistrert && medMva)
        m << QStringLiteral("Firmaet er ikke merket som registrert i Merverdiavgiftsregisteret (Oppsett), men "
                            "fakturaen har linjer med mva.");

    if (h.kundenavn.trimmed().isEmpty())
        m << QStringLiteral("Kunden mangler navn.");
    if (tillegg.kundeOrgnr.trimmed().isEmpty())
        m << QStringLiteral("Kunden mangler organisasjonsnummer.");
    else if (!gyldigOrgnr(tillegg.kundeOrgnr))
        m << QStringLiteral("Kundens organisasjonsnummer %1 har feil kontrollsiffer.").arg(tillegg.kundeOrgnr.trimmed());
    return m;
}

EhfDokument LagEhfDokument(const Ordredokument& dokument, const RKlientdata& firma, const EhfTillegg& tillegg)
{
    const Ordrehode& h = dokument.hode();
    EhfDokument e;
    e.kreditnota = ErEhfKreditnota(dokument);
    // A credit note shows its amounts positive: the document type says which way they go.
    const Belop fortegn(e.kreditnota ? -Belop::skala : Belop::skala);
    auto medFortegn = [&](Belop b) { return e.kreditnota ? -b : b; };

    e.nummer = QString::number(h.fakturanr);
    e.betalingsId = tillegg.kid.kid.isEmpty() ? e.nummer : tillegg.kid.kid;
    e.utstedt = TekstTilDato(h.fakturadato);
    e.forfall = h.forfall.isValid() ? h.forfall : e.utstedt.addDays(h.betbet);
    e.levert = h.levdato;
    // The terms are what lies between the two dates: the credit of a credit note is due on its
    // own date (no terms are added to a credit), whatever terms the customer has.
    e.betalingsdager = static_cast<int>(qMax<qint64>(0, e.utstedt.daysTo(e.forfall)));
    e.kjopersReferanse = h.deresref.trimmed();
    e.kreditertFaktura = tillegg.kreditertFaktura;
    e.kreditertFakturadato = tillegg.kreditertFakturadato;

    e.selger = firma;
    e.selgerOrgnr = bareSifre(orgnrUtenMva(firma.orgnr));
    e.mvaRegistrert = tillegg.mvaRegistrert;
    e.foretaksregisteret = tillegg.foretaksregisteret;
    e.kontaktperson = tillegg.selger.trimmed();
    if (ErIbanform(firma.kontonummer)) {
        e.kontonummer = ElektroniskForm(firma.kontonummer);
        e.bic = ElektroniskForm(firma.bic);
    } else {
        e.kontonummer = bareSifre(firma.kontonummer);
    }

    e.kundenavn = h.kundenavn.trimmed();
    e.kundeadresse = h.kundeadresse.trimmed();
    e.kundeadresse2 = h.kundeadresse2.trimmed();
    e.kundepoststed = h.kundepoststed.trimmed();
    e.kundeOrgnr = bareSifre(orgnrUtenMva(tillegg.kundeOrgnr));
    e.kundenr = h.kundenr;

    QStringList dokumentnotat;
    for (const ROlinje& r : dokument.linjer()) {
        if (!r.erVarelinje()) {
            const QString tekst = r.beskrivelse.trimmed();
            if (tekst.isEmpty())
                continue;
            if (e.linjer.isEmpty())
                dokumentnotat << tekst;
            else
                e.linjer.last().notat += (e.linjer.last().notat.isEmpty() ? QString() : QStringLiteral("\n")) + tekst;
            continue;
        }
        const Blankettlinje b = BlankettLinje(r.antall, r.pris, r.rabatt, r.mva);
        EhfLinje l;
        l.nr = static_cast<int>(e.linjer.size()) + 1;
        l.navn = varenavn(r);
        l.varenr = r.varenr.trimmed();
        l.enhetskode = Enhetskode(r.enhet);
        // The line amount is the form's "Netto" as printed; the gross and the discount are
        // rounded the same way, and the discount is what lies between them, so the line adds up
        // to the øre.
        l.brutto = medFortegn(b.brutto.avrundet(2, Avrunding::HalvtBortFraNull));
        l.netto = medFortegn(b.netto.avrundet(2, Avrunding::HalvtBortFraNull));
        l.rabatt = l.brutto - l.netto;
        l.rabattProsent = r.rabatt != Belop(0) ? Belop::mul(r.rabatt, Belop(100 * Belop::skala)) : Belop(0);
        l.antall = Belop::mul(r.antall, fortegn);
        l.pris = r.pris;
        if (l.pris < Belop(0)) {
            l.pris = -l.pris;
            l.antall = -l.antall;
        }
        // A price with more than two decimals is given per 100 units, where it has two.
        if (l.pris.titusendeler() % 100 != 0) {
            l.pris = Belop::mul(l.pris, Belop(100 * Belop::skala));
            l.basismengde = Belop(100 * Belop::skala);
        }
        l.sats = r.mva;
        l.kategori = !tillegg.mvaRegistrert ? QLatin1Char('O') : r.mva > Belop(0) ? QLatin1Char('S') : QLatin1Char('Z');
        if (l.kategori != QLatin1Char('S'))
            l.sats = Belop(0);
        e.linjer.append(l);
    }
    e.notat = dokumentnotat.join(QLatin1Char('\n'));

    for (const EhfLinje& l : std::as_const(e.linjer)) {
        e.linjesum += l.netto;
        auto gruppe = std::find_if(e.mva.begin(), e.mva.end(), [&](const EhfMvaGruppe& g) {
            return g.kategori == l.kategori && g.sats == l.sats;
        });
        if (gruppe == e.mva.end()) {
            e.mva.append({ l.kategori, l.sats, Belop(0), Belop(0) });
            gruppe = e.mva.end() - 1;
        }
        gruppe->grunnlag += l.netto;
    }
    // Highest rate first, the categories without VAT last.
    std::sort(e.mva.begin(), e.mva.end(), [](const EhfMvaGruppe& a, const EhfMvaGruppe& b) {
        const bool as = a.kategori == QLatin1Char('S');
        const bool bs = b.kategori == QLatin1Char('S');
        if (as != bs)
            return as;
        return a.sats > b.sats;
    });
    for (EhfMvaGruppe& g : e.mva) {
        // The VAT of a rate is its taxable amount times the rate, rounded once to whole øre.
        g.mva = g.kategori == QLatin1Char('S')
            ? Belop::avrundetBrok(Belop::ganger(g.grunnlag.titusendeler(), g.sats.titusendeler()), 100 * Belop::skala, 2,
                                  Avrunding::HalvtBortFraNull)
            : Belop(0);
        e.mvasum += g.mva;
    }
    e.medMva = e.linjesum + e.mvasum;
    // The printed form taxes every row on its own and rounds only its totals; the amount to pay
    // is the form's "Sum", and the øre that its per-row VAT differs from the per-rate VAT here go
    // into the rounding amount, so that file and paper ask for the same payment.
    e.aBetale = medFortegn(BlankettSum(dokument.linjer()).avrundet(2, Avrunding::HalvtBortFraNull));
    e.avrunding = e.aBetale - e.medMva;
    return e;
}
