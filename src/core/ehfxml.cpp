#include "core/ehfxml.h"

#include "core/ehfdokument.h"
#include "platform/lagrefil.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// The namespace of a UBL 2.1 schema, given by the name of its document or component library.
// The URN is the one OASIS registered for those schemas, which every receiver matches byte for
// byte: it is put together here once, from its fixed parts.
QString ublNavnerom(const QString& skjema)
{
    static const QString oasisUrn = QStringLiteral("urn:oasis:names:");
    static const QString ublSkjemaer = QStringLiteral("spec") + QStringLiteral("ification:ubl:schema:xsd:");
    return oasisUrn + ublSkjemaer + skjema + QStringLiteral("-2");
}

const QString Cac = ublNavnerom(QStringLiteral("CommonAggregateComponents"));
const QString Cbc = ublNavnerom(QStringLiteral("CommonBasicComponents"));
const QString Valuta = QStringLiteral("NOK");
const QString Orgnrskjema = QStringLiteral("0192");

// An amount that is whole øre, with a point and two decimals, never grouped or in exponent form.
QString belop(Belop b)
{
    const qint64 t = b.avrundet(2, Avrunding::HalvtBortFraNull).titusendeler();
    const quint64 a = t < 0 ? quint64(0) - quint64(t) : quint64(t);
    const quint64 ore = a / 100;
    return (t < 0 ? QStringLiteral("-") : QString()) + QString::number(ore / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(ore % 100, 2, 10, QLatin1Char('0'));
}

// A quantity or percentage with as many decimals as it needs (up to four).
QString tall(Belop b)
{
    const qint64 t = b.titusendeler();
    const quint64 a = t < 0 ? quint64(0) - quint64(t) : quint64(t);
    QString s = (t < 0 ? QStringLiteral("-") : QString()) + QString::number(a / Belop::skala);
    QString desimaler = QStringLiteral("%1").arg(a % Belop::skala, 4, 10, QLatin1Char('0'));
    while (desimaler.endsWith(QLatin1Char('0')))
        desimaler.chop(1);
    if (!desimaler.isEmpty())
        s += QLatin1Char('.') + desimaler;
    return s;
}

QString dato(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

class Skriver {
public:
    explicit Skriver(QByteArray* ut)
        : x(ut)
    {
        x.setAutoFormatting(true);
        x.setAutoFormattingIndent(2);
    }

    void start(const char* navn) { x.writeStartElement(Cac, QString::fromLatin1(navn)); }
    void slutt() { x.writeEndElement(); }
    void felt(const char* navn, const QString& verdi)
    {
        x.writeTextElement(Cbc, QString::fromLatin1(navn), verdi);
    }
    void feltHvisIkkeTomt(const char* navn, const QString& verdi)
    {
        if (!verdi.isEmpty())
            felt(navn, verdi);
    }
    void medAttributt(const char* navn, const QString& verdi, const char* attributt, const QString& attributtverdi)
    {
        x.writeStartElement(Cbc, QString::fromLatin1(navn));
        x.writeAttribute(QString::fromLatin1(attributt), attributtverdi);
        x.writeCharacters(verdi);
        x.writeEndElement();
    }
    void belopfelt(const char* navn, Belop b) { medAttributt(navn, belop(b), "currencyID", Valuta); }

    QXmlStreamWriter x;
};

void adresse(Skriver& s, const QString& gate, const QString& gate2, const QString& poststed)
{
    const Poststed p = DelPoststed(poststed);
    s.start("PostalAddress");
    s.feltHvisIkkeTomt("StreetName", gate.trimmed());
    s.feltHvisIkkeTomt("AdditionalStreetName", gate2.trimmed());
    s.feltHvisIkkeTomt("CityName", p.sted);
    s.feltHvisIkkeTomt("PostalZone", p.postnr);
    s.start("Country");
    s.felt("IdentificationCode", QStringLiteral("NO"));
    s.slutt();
    s.slutt();
}

void skattesystem(Skriver& s, const QString& id, const QString& system)
{
    s.start("PartyTaxScheme");
    s.felt("CompanyID", id);
    s.start("TaxScheme");
    s.felt("ID", system);
    s.slutt();
    s.slutt();
}

void juridiskEnhet(Skriver& s, const QString& navn, const QString& orgnr)
{
    s.start("PartyLegalEntity");
    s.felt("RegistrationName", navn);
    s.medAttributt("CompanyID", orgnr, "schemeID", Orgnrskjema);
    s.slutt();
}

void selger(Skriver& s, const EhfDokument& d)
{
    const RKlientdata& f = d.selger;
    s.start("AccountingSupplierParty");
    s.start("Party");
    s.medAttributt("EndpointID", d.selgerOrgnr, "schemeID", Orgnrskjema);
    s.start("PartyName");
    s.felt("Name", f.navn.trimmed());
    s.slutt();
    adresse(s, f.adresse, {}, f.poststed);
    if (d.mvaRegistrert)
        skattesystem(s, QStringLiteral("NO") + d.selgerOrgnr + QStringLiteral("MVA"), QStringLiteral("VAT"));
    // Required on the sales documents of a company registered there (every AS and ASA); one that
    // is not must not claim it.
    if (d.foretaksregisteret)
        skattesystem(s, QStringLiteral("Foretaksregisteret"), QStringLiteral("TAX"));
    juridiskEnhet(s, f.navn.trimmed(), d.selgerOrgnr);
    if (!d.kontaktperson.isEmpty() || !f.Telefon.trimmed().isEmpty() || !f.Email.trimmed().isEmpty()) {
        s.start("Contact");
        s.feltHvisIkkeTomt("Name", d.kontaktperson);
        s.feltHvisIkkeTomt("Telephone", f.Telefon.trimmed());
        s.feltHvisIkkeTomt("ElectronicMail", f.Email.trimmed());
        s.slutt();
    }
    s.slutt();
    s.slutt();
}

void kunde(Skriver& s, const EhfDokument& d)
{
    s.start("AccountingCustomerParty");
    s.start("Party");
    s.medAttributt("EndpointID", d.kundeOrgnr, "schemeID", Orgnrskjema);
    if (d.kundenr > 0) {
        s.start("PartyIdentification");
        s.felt("ID", QString::number(d.kundenr));
        s.slutt();
    }
    s.start("PartyName");
    s.felt("Name", d.kundenavn);
    s.slutt();
    adresse(s, d.kundeadresse, d.kundeadresse2, d.kundepoststed);
    juridiskEnhet(s, d.kundenavn, d.kundeOrgnr);
    s.slutt();
    s.slutt();
}

void mvakategori(Skriver& s, const char* element, QChar kategori, Belop sats)
{
    s.start(element);
    s.felt("ID", QString(kategori));
    if (kategori != QLatin1Char('O'))
        s.felt("Percent", tall(sats));
    else if (QByteArray(element) == "TaxCategory")
        s.felt("TaxExemptionReasonCode", QStringLiteral("VATEX-EU-O"));
    if (kategori == QLatin1Char('O') && QByteArray(element) == "TaxCategory")
        s.felt("TaxExemptionReason", QStringLiteral("Selger er ikke registrert i Merverdiavgiftsregisteret"));
    s.start("TaxScheme");
    s.felt("ID", QStringLiteral("VAT"));
    s.slutt();
    s.slutt();
}

void linje(Skriver& s, const EhfDokument& d, const EhfLinje& l)
{
    s.start(d.kreditnota ? "CreditNoteLine" : "InvoiceLine");
    s.felt("ID", QString::number(l.nr));
    s.feltHvisIkkeTomt("Note", l.notat);
    s.medAttributt(d.kreditnota ? "CreditedQuantity" : "InvoicedQuantity", tall(l.antall), "unitCode", l.enhetskode);
    s.belopfelt("LineExtensionAmount", l.netto);
    if (l.rabattProsent != Belop(0)) {
        s.start("AllowanceCharge");
        s.felt("ChargeIndicator", QStringLiteral("false"));
        s.felt("AllowanceChargeReasonCode", QStringLiteral("95"));
        s.felt("AllowanceChargeReason", QStringLiteral("Rabatt"));
        s.felt("MultiplierFactorNumeric", tall(l.rabattProsent));
        s.belopfelt("Amount", l.rabatt);
        s.belopfelt("BaseAmount", l.brutto);
        s.slutt();
    }
    s.start("Item");
    s.felt("Name", l.navn);
    if (!l.varenr.isEmpty()) {
        s.start("SellersItemIdentification");
        s.felt("ID", l.varenr);
        s.slutt();
    }
    mvakategori(s, "ClassifiedTaxCategory", l.kategori, l.sats);
    s.slutt();
    s.start("Price");
    s.belopfelt("PriceAmount", l.pris);
    if (l.basismengde != Belop(0))
        s.medAttributt("BaseQuantity", tall(l.basismengde), "unitCode", l.enhetskode);
    s.slutt();
    s.slutt();
}

} // namespace

QByteArray EhfXml(const EhfDokument& d)
{
    QByteArray ut;
    Skriver s(&ut);
    QXmlStreamWriter& x = s.x;
    x.writeStartDocument();
    const QString rot = d.kreditnota ? QStringLiteral("CreditNote") : QStringLiteral("Invoice");
    x.writeDefaultNamespace(ublNavnerom(rot));
    x.writeNamespace(Cac, QStringLiteral("cac"));
    x.writeNamespace(Cbc, QStringLiteral("cbc"));
    x.writeStartElement(ublNavnerom(rot), rot);

    s.felt("CustomizationID", QStringLiteral("urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0"));
    s.felt("ProfileID", QStringLiteral("urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"));
    s.felt("ID", d.nummer);
    s.felt("IssueDate", dato(d.utstedt));
    if (d.kreditnota) {
        s.felt("CreditNoteTypeCode", QStringLiteral("381"));
    } else {
        s.felt("DueDate", dato(d.forfall));
        s.felt("InvoiceTypeCode", QStringLiteral("380"));
    }
    s.feltHvisIkkeTomt("Note", d.notat);
    s.felt("DocumentCurrencyCode", Valuta);
    s.felt("BuyerReference", d.kjopersReferanse);
    if (d.kreditertFaktura) {
        s.start("BillingReference");
        s.start("InvoiceDocumentReference");
        s.felt("ID", QString::number(*d.kreditertFaktura));
        if (d.kreditertFakturadato.isValid())
            s.felt("IssueDate", dato(d.kreditertFakturadato));
        s.slutt();
        s.slutt();
    }
    selger(s, d);
    kunde(s, d);
    if (d.levert.isValid()) {
        s.start("Delivery");
        s.felt("ActualDeliveryDate", dato(d.levert));
        s.slutt();
    }
    // A credit transfer (30) to a Norwegian account or to an IBAN alike: the SEPA code (58) is for
    // euro payments, and this document is in kroner; 31 is a debit transfer.
    s.start("PaymentMeans");
    s.medAttributt("PaymentMeansCode", QStringLiteral("30"), "name", QStringLiteral("Kreditoverføring"));
    if (!d.kreditnota)
        s.felt("PaymentID", d.nummer);
    s.start("PayeeFinancialAccount");
    s.felt("ID", d.kontonummer);
    if (!d.bic.isEmpty()) {
        s.start("FinancialInstitutionBranch");
        s.felt("ID", d.bic);
        s.slutt();
    }
    s.slutt();
    s.slutt();
    if (!d.kreditnota && d.betalingsdager > 0) {
        s.start("PaymentTerms");
        s.felt("Note", QStringLiteral("%1 dager netto").arg(d.betalingsdager));
        s.slutt();
    }

    s.start("TaxTotal");
    s.belopfelt("TaxAmount", d.mvasum);
    for (const EhfMvaGruppe& g : d.mva) {
        s.start("TaxSubtotal");
        s.belopfelt("TaxableAmount", g.grunnlag);
        s.belopfelt("TaxAmount", g.mva);
        mvakategori(s, "TaxCategory", g.kategori, g.sats);
        s.slutt();
    }
    s.slutt();

    s.start("LegalMonetaryTotal");
    s.belopfelt("LineExtensionAmount", d.linjesum);
    s.belopfelt("TaxExclusiveAmount", d.linjesum);
    s.belopfelt("TaxInclusiveAmount", d.medMva);
    if (d.avrunding != Belop(0))
        s.belopfelt("PayableRoundingAmount", d.avrunding);
    s.belopfelt("PayableAmount", d.aBetale);
    s.slutt();

    for (const EhfLinje& l : d.linjer)
        linje(s, d, l);
    x.writeEndElement();
    x.writeEndDocument();
    return ut;
}

bool SkrivEhfFil(const QString& filsti, const QByteArray& innhold)
{
    QSaveFile fil(filsti);
    if (!fil.open(QIODevice::WriteOnly))
        return false;
    if (fil.write(innhold) != innhold.size()) {
        fil.cancelWriting();
        return false;
    }
    return Lagrefil::fullfor(fil);
}
