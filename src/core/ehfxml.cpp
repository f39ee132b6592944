/*
 * Turns an EhfDokument into the bytes of a UBL 2.1 Invoice or CreditNote and writes those bytes to
 * a file. UblSkriver wraps a QXmlStreamWriter that fills a byte array: ublStart opens an aggregate
 * in the cac namespace, and the field helpers write leaf elements in the cbc namespace. The free
 * functions each write one block for the address, a tax scheme, the legal entity, the seller, the
 * customer, a tax category or a line, and each closes every element it opens. EhfXml writes the
 * root element and then these blocks in one fixed order, because UBL's schemas fix the order of
 * child elements. SkrivEhfFil stores the result through QSaveFile.
 */
#include "core/ehfxml.h"

#include "core/ehfdokument.h"
#include "platform/lagrefil.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// The namespaces of UBL 2.1, as OASIS registered them for its schemas: receivers match them
// byte for byte.
const QString UblFaktura = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
const QString UblKreditnota = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2");
const QString Cac = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
const QString Cbc = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
const QString Valuta = QStringLiteral("NOK");
const QString Orgnrskjema = QStringLiteral("0192");

// An amount that is whole øre, with a point and two decimals, never grouped or in exponent form.
QString ublBelop(Belop b)
{
    // Rounds to whole øre and then splits the ten-thousandths by hand. For example, −12.345 rounds
    // to −12.35, which is −123500 ten-thousandths: that is 1235 øre, which gives 12 kroner and 35
    // øre, written as "-12.35".
    const qint64 t = b.avrundet(2, Avrunding::HalvtBortFraNull).titusendeler();
    // The magnitude is taken in unsigned arithmetic, so even the most negative qint64 has a
    // defined absolute value.
    const quint64 a = t < 0 ? quint64(0) - quint64(t) : quint64(t);
    const quint64 ore = a / 100;
    return (t < 0 ? QStringLiteral("-") : QString()) + QString::number(ore / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(ore % 100, 2, 10, QLatin1Char('0'));
}

// A quantity or percentage with as many decimals as it needs (up to four).
QString ublTall(Belop b)
{
    const qint64 t = b.titusendeler();
    const quint64 a = t < 0 ? quint64(0) - quint64(t) : quint64(t);
    QString s = (t < 0 ? QStringLiteral("-") : QString()) + QString::number(a / Belop::skala);
    // The fraction is padded to four digits and then loses its trailing zeros. For example, 1.5 is
    // 15000, which gives "5000", then "5", then "1.5"; 0.05 is 500, which gives "0500", then "05";
    // and 25 gets no point at all.
    QString desimaler = QStringLiteral("%1").arg(a % Belop::skala, 4, 10, QLatin1Char('0'));
    while (desimaler.endsWith(QLatin1Char('0')))
        desimaler.chop(1);
    if (!desimaler.isEmpty())
        s += QLatin1Char('.') + desimaler;
    return s;
}

QString ublDato(const QDate& d)
{
    // A null date gives an empty text. The callers write such dates without checking them first,
    // except for the delivery date and the credited invoice's date.
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Every ublStart needs a matching ublSlutt, or the elements after it nest in the wrong place. The
// byte array passed to the constructor must outlive the writer.
class UblSkriver {
public:
    explicit UblSkriver(QByteArray* ut)
        : x(ut)
    {
        x.setAutoFormatting(true);
        x.setAutoFormattingIndent(2);
    }

    void ublStart(const char* navn) { x.writeStartElement(Cac, QString::fromLatin1(navn)); }
    void ublSlutt() { x.writeEndElement(); }
    void ublFelt(const char* navn, const QString& verdi)
    {
        x.writeTextElement(Cbc, QString::fromLatin1(navn), verdi);
    }
    void ublFeltHvisIkkeTomt(const char* navn, const QString& verdi)
    {
        if (!verdi.isEmpty())
            ublFelt(navn, verdi);
    }
    // The attribute is written straight after the start element and before the text, because
    // QXmlStreamWriter only takes attributes before any content.
    void ublMedAttributt(const char* navn, const QString& verdi, const char* attributt, const QString& attributtverdi)
    {
        x.writeStartElement(Cbc, QString::fromLatin1(navn));
        x.writeAttribute(QString::fromLatin1(attributt), attributtverdi);
        x.writeCharacters(verdi);
        x.writeEndElement();
    }
    // Every amount in the file carries NOK as its currency.
    void ublBelopfelt(const char* navn, Belop b) { ublMedAttributt(navn, ublBelop(b), "currencyID", Valuta); }

    QXmlStreamWriter x;
};

// The post code and the town come from one text. For example, "0150 Oslo" gives CityName Oslo and
// PostalZone 0150, while plain "Oslo" leaves out PostalZone. Empty parts are left out, but the
// country code NO is always written.
void ublAdresse(UblSkriver& s, const QString& gate, const QString& gate2, const QString& poststed)
{
    const Poststed p = DelPoststed(poststed);
    s.ublStart("PostalAddress");
    s.ublFeltHvisIkkeTomt("StreetName", gate.trimmed());
    s.ublFeltHvisIkkeTomt("AdditionalStreetName", gate2.trimmed());
    s.ublFeltHvisIkkeTomt("CityName", p.sted);
    s.ublFeltHvisIkkeTomt("PostalZone", p.postnr);
    s.ublStart("Country");
    s.ublFelt("IdentificationCode", QStringLiteral("NO"));
    s.ublSlutt();
    s.ublSlutt();
}

void ublSkattesystem(UblSkriver& s, const QString& id, const QString& system)
{
    s.ublStart("PartyTaxScheme");
    s.ublFelt("CompanyID", id);
    s.ublStart("TaxScheme");
    s.ublFelt("ID", system);
    s.ublSlutt();
    s.ublSlutt();
}

void ublJuridiskEnhet(UblSkriver& s, const QString& navn, const QString& orgnr)
{
    s.ublStart("PartyLegalEntity");
    s.ublFelt("RegistrationName", navn);
    // The organisation number is marked with scheme 0192, the same scheme as the endpoint.
    s.ublMedAttributt("CompanyID", orgnr, "schemeID", Orgnrskjema);
    s.ublSlutt();
}

void ublSelger(UblSkriver& s, const EhfDokument& d)
{
    const RKlientdata& f = d.selger;
    s.ublStart("AccountingSupplierParty");
    s.ublStart("Party");
    // The seller's electronic address is its nine-digit organisation number.
    s.ublMedAttributt("EndpointID", d.selgerOrgnr, "schemeID", Orgnrskjema);
    s.ublStart("PartyName");
    s.ublFelt("Name", f.navn.trimmed());
    s.ublSlutt();
    ublAdresse(s, f.adresse, {}, f.poststed);
    // The VAT identifier is built as "NO", then the nine digits, then "MVA", with no blanks. It is
    // written only for a company marked as registered for VAT.
    if (d.mvaRegistrert)
        ublSkattesystem(s, QStringLiteral("NO") + d.selgerOrgnr + QStringLiteral("MVA"), QStringLiteral("VAT"));
    // Required on the sales documents of a company registered there (every AS and ASA); one that
    // is not must not claim it.
    if (d.foretaksregisteret)
        ublSkattesystem(s, QStringLiteral("Foretaksregisteret"), QStringLiteral("TAX"));
    ublJuridiskEnhet(s, f.navn.trimmed(), d.selgerOrgnr);
    // The Contact block is written only when at least one of its three fields has text, so an
    // empty Contact element never appears.
    if (!d.kontaktperson.isEmpty() || !f.Telefon.trimmed().isEmpty() || !f.Email.trimmed().isEmpty()) {
        s.ublStart("Contact");
        s.ublFeltHvisIkkeTomt("Name", d.kontaktperson);
        s.ublFeltHvisIkkeTomt("Telephone", f.Telefon.trimmed());
        s.ublFeltHvisIkkeTomt("ElectronicMail", f.Email.trimmed());
        s.ublSlutt();
    }
    s.ublSlutt();
    s.ublSlutt();
}

void ublKunde(UblSkriver& s, const EhfDokument& d)
{
    s.ublStart("AccountingCustomerParty");
    s.ublStart("Party");
    s.ublMedAttributt("EndpointID", d.kundeOrgnr, "schemeID", Orgnrskjema);
    // Zero means no customer number, so no PartyIdentification is written.
    if (d.kundenr > 0) {
        s.ublStart("PartyIdentification");
        s.ublFelt("ID", QString::number(d.kundenr));
        s.ublSlutt();
    }
    s.ublStart("PartyName");
    s.ublFelt("Name", d.kundenavn);
    s.ublSlutt();
    ublAdresse(s, d.kundeadresse, d.kundeadresse2, d.kundepoststed);
    ublJuridiskEnhet(s, d.kundenavn, d.kundeOrgnr);
    s.ublSlutt();
    s.ublSlutt();
}

// This function serves both the ClassifiedTaxCategory of a line and the TaxCategory of a VAT
// subtotal. Category 'O' gets no Percent. Only the subtotal form of 'O' gets the exemption code
// and the exemption text. 'Z' writes Percent 0, because LagEhfDokument zeroes the rate of every
// category other than 'S'.
void ublMvakategori(UblSkriver& s, const char* element, QChar kategori, Belop sats)
{
    s.ublStart(element);
    s.ublFelt("ID", QString(kategori));
    if (kategori != QLatin1Char('O'))
        s.ublFelt("Percent", ublTall(sats));
    else if (QByteArray(element) == "TaxCategory")
        s.ublFelt("TaxExemptionReasonCode", QStringLiteral("VATEX-EU-O"));
    if (kategori == QLatin1Char('O') && QByteArray(element) == "TaxCategory")
        s.ublFelt("TaxExemptionReason", QStringLiteral("Selger er ikke registrert i Merverdiavgiftsregisteret"));
    s.ublStart("TaxScheme");
    s.ublFelt("ID", QStringLiteral("VAT"));
    s.ublSlutt();
    s.ublSlutt();
}

void ublLinje(UblSkriver& s, const EhfDokument& d, const EhfLinje& l)
{
    // A credit note uses CreditNoteLine and CreditedQuantity, and an invoice uses InvoiceLine and
    // InvoicedQuantity. Both take amounts that are already positive.
    s.ublStart(d.kreditnota ? "CreditNoteLine" : "InvoiceLine");
    s.ublFelt("ID", QString::number(l.nr));
    s.ublFeltHvisIkkeTomt("Note", l.notat);
    s.ublMedAttributt(d.kreditnota ? "CreditedQuantity" : "InvoicedQuantity", ublTall(l.antall), "unitCode", l.enhetskode);
    s.ublBelopfelt("LineExtensionAmount", l.netto);
    // A line gets an allowance only when it has a discount percent. For example, a gross of 200.00
    // with 10 % gives a BaseAmount of 200.00, an Amount of 20.00 and a LineExtensionAmount of
    // 180.00.
    if (l.rabattProsent != Belop(0)) {
        s.ublStart("AllowanceCharge");
        s.ublFelt("ChargeIndicator", QStringLiteral("false"));
        s.ublFelt("AllowanceChargeReasonCode", QStringLiteral("95"));
        s.ublFelt("AllowanceChargeReason", QStringLiteral("Rabatt"));
        s.ublFelt("MultiplierFactorNumeric", ublTall(l.rabattProsent));
        s.ublBelopfelt("Amount", l.rabatt);
        s.ublBelopfelt("BaseAmount", l.brutto);
        s.ublSlutt();
    }
    s.ublStart("Item");
    s.ublFelt("Name", l.navn);
    if (!l.varenr.isEmpty()) {
        s.ublStart("SellersItemIdentification");
        s.ublFelt("ID", l.varenr);
        s.ublSlutt();
    }
    ublMvakategori(s, "ClassifiedTaxCategory", l.kategori, l.sats);
    s.ublSlutt();
    s.ublStart("Price");
    // A price with more than two decimals was scaled per 100 units. For example, 1.2345 per unit
    // is written as 123.45 with BaseQuantity 100 in the line's unit code.
    s.ublBelopfelt("PriceAmount", l.pris);
    if (l.basismengde != Belop(0))
        s.ublMedAttributt("BaseQuantity", ublTall(l.basismengde), "unitCode", l.enhetskode);
    s.ublSlutt();
    s.ublSlutt();
}

} // namespace

QByteArray EhfXml(const EhfDokument& d)
{
    QByteArray ut;
    UblSkriver s(&ut);
    // The document-level start and end calls go straight to the wrapped writer.
    QXmlStreamWriter& x = s.x;
    x.writeStartDocument();
    const QString rot = d.kreditnota ? QStringLiteral("CreditNote") : QStringLiteral("Invoice");
    const QString& navnerom = d.kreditnota ? UblKreditnota : UblFaktura;
    // The root element sits in the default namespace, which depends on the document type. The cac
    // and cbc prefixes are declared once on the root.
    x.writeDefaultNamespace(navnerom);
    x.writeNamespace(Cac, QStringLiteral("cac"));
    x.writeNamespace(Cbc, QStringLiteral("cbc"));
    x.writeStartElement(navnerom, rot);

    s.ublFelt("CustomizationID", QStringLiteral("urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0"));
    s.ublFelt("ProfileID", QStringLiteral("urn:fdc:peppol.eu:2017:poacc:billing:01:1.0"));
    s.ublFelt("ID", d.nummer);
    s.ublFelt("IssueDate", ublDato(d.utstedt));
    // A credit note carries type code 381 and no DueDate. An invoice writes DueDate before
    // InvoiceTypeCode 380.
    if (d.kreditnota) {
        s.ublFelt("CreditNoteTypeCode", QStringLiteral("381"));
    } else {
        s.ublFelt("DueDate", ublDato(d.forfall));
        s.ublFelt("InvoiceTypeCode", QStringLiteral("380"));
    }
    s.ublFeltHvisIkkeTomt("Note", d.notat);
    s.ublFelt("DocumentCurrencyCode", Valuta);
    // BuyerReference is always written; EhfMangler refuses a document whose «Deres ref» is empty.
    s.ublFelt("BuyerReference", d.kjopersReferanse);
    // The credited document is named only when its number is kept, and its date only when that
    // date is valid.
    if (d.kreditertFaktura) {
        s.ublStart("BillingReference");
        s.ublStart("InvoiceDocumentReference");
        s.ublFelt("ID", QString::number(*d.kreditertFaktura));
        if (d.kreditertFakturadato.isValid())
            s.ublFelt("IssueDate", ublDato(d.kreditertFakturadato));
        s.ublSlutt();
        s.ublSlutt();
    }
    ublSelger(s, d);
    ublKunde(s, d);
    if (d.levert.isValid()) {
        s.ublStart("Delivery");
        s.ublFelt("ActualDeliveryDate", ublDato(d.levert));
        s.ublSlutt();
    }
    // A credit transfer (30) to a Norwegian account or to an IBAN alike: the SEPA code (58) is for
    // euro payments, and this document is in kroner; 31 is a debit transfer.
    s.ublStart("PaymentMeans");
    s.ublMedAttributt("PaymentMeansCode", QStringLiteral("30"), "name", QStringLiteral("Kreditoverføring"));
    // Only an invoice asks for a payment reference: the KID, or the invoice number when there is
    // no KID.
    if (!d.kreditnota)
        s.ublFelt("PaymentID", d.betalingsId);
    s.ublStart("PayeeFinancialAccount");
    s.ublFelt("ID", d.kontonummer);
    // The branch holds the BIC, which is set only for an IBAN account.
    if (!d.bic.isEmpty()) {
        s.ublStart("FinancialInstitutionBranch");
        s.ublFelt("ID", d.bic);
        s.ublSlutt();
    }
    s.ublSlutt();
    s.ublSlutt();
    // Payment terms appear only on an invoice that is due after its issue date. For example, an
    // invoice due 14 days after issue gets "14 dager netto".
    if (!d.kreditnota && d.betalingsdager > 0) {
        s.ublStart("PaymentTerms");
        s.ublFelt("Note", QStringLiteral("%1 dager netto").arg(d.betalingsdager));
        s.ublSlutt();
    }

    // One subtotal is written per category and rate, in the order LagEhfDokument sorted them: the
    // highest VAT rate first, and the categories without VAT last.
    s.ublStart("TaxTotal");
    s.ublBelopfelt("TaxAmount", d.mvasum);
    for (const EhfMvaGruppe& g : d.mva) {
        s.ublStart("TaxSubtotal");
        s.ublBelopfelt("TaxableAmount", g.grunnlag);
        s.ublBelopfelt("TaxAmount", g.mva);
        ublMvakategori(s, "TaxCategory", g.kategori, g.sats);
        s.ublSlutt();
    }
    s.ublSlutt();

    s.ublStart("LegalMonetaryTotal");
    s.ublBelopfelt("LineExtensionAmount", d.linjesum);
    // TaxExclusiveAmount equals the line sum because no allowances or charges are written at
    // document level.
    s.ublBelopfelt("TaxExclusiveAmount", d.linjesum);
    s.ublBelopfelt("TaxInclusiveAmount", d.medMva);
    // PayableAmount is TaxInclusiveAmount plus the rounding amount. For example, 1000.01 with VAT
    // that must be paid as 1000.00 gives −0.01; the element is left out when the rounding is zero.
    if (d.avrunding != Belop(0))
        s.ublBelopfelt("PayableRoundingAmount", d.avrunding);
    s.ublBelopfelt("PayableAmount", d.aBetale);
    s.ublSlutt();

    // The lines come after the totals, in their numbered order.
    for (const EhfLinje& l : d.linjer)
        ublLinje(s, d, l);
    x.writeEndElement();
    x.writeEndDocument();
    return ut;
}

bool SkrivEhfFil(const QString& filsti, const QByteArray& innhold)
{
    // QSaveFile writes to a temporary file, so an earlier file at that path stays as it was until
    // the write is committed.
    QSaveFile fil(filsti);
    if (!fil.open(QIODevice::WriteOnly))
        return false;
    if (fil.write(innhold) != innhold.size()) {
        // A short write is abandoned, so the partial content never replaces the target.
        fil.cancelWriting();
        return false;
    }
    return Lagrefil::fullfor(fil);
}
