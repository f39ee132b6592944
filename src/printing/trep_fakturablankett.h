#pragma once

#include "core/ordrelinje.h"
#include "platform/belop.h"
#include "platform/rapport.h"

#include <QVector>

class Ordredokument;
class TData;
struct EhfTillegg;
struct RKlientdata;

// The invoice form: one A4 page layout that prints an invoice ("Faktura"), a credit note
// ("Kreditnota"), a receipt ("Kvittering") or an uninvoiced order ("Ordre"). Form kind 0 is the
// pre-printed yellow giro: the totals go into the page footer, whose lower part fills in the
// giro's fields on every page. Kinds 1 and 2 are plain paper, and so is every order: the totals
// come once, in the summary band `sum` (OrdreSumBand) after the last line, and there is no page
// footer.
//
// One instance serves one document: made on the data module, whose caches give the sellers and
// the VAT codes, filled with fyll(), then generated once or more (preview, then print from the
// preview); every generation starts from zero, so each prints the same totals.
class TRep_FakturaBlankett : public Rapport {
public:
    enum class Modus { Faktura, Ordre };

    explicit TRep_FakturaBlankett(TData& data);
    ~TRep_FakturaBlankett() override;

    // Fills the form for `dokument` as the electronic invoice is made (LagEhfDokument), from the
    // same values (see LesBlankettgrunnlag): invoice text, company header and logo from `firma`,
    // the header and the lines from the document, the buyer's organisation number, the
    // company's registers and the credited document from `tillegg`, the seller from the seller
    // cache. A form kind outside 0 to 2 prints like 1; an order prints its summary whatever the
    // kind. The form keeps its own copy of the lines.
    void fyll(const Ordredokument& dokument, const RKlientdata& firma, const EhfTillegg& tillegg, Modus modus,
              int blankett);

    // The document's title and number as the form prints them ("Faktura 1001", "Ordre 17"): the
    // name of its print job.
    QString dokumentnavn() const;

    // After fyll(): the KID the invoice was printed with (empty for none), and why an invoice
    // that should have had one has none (empty when nothing is to be said).
    QString kid() const { return m_kid; }
    QString kidMerknad() const { return m_kidMerknad; }

    // The running values of a generation, in ten-thousandths as every amount.
    Belop sum_netto;    // line nets after discount
    Belop sum_rabatt;   // line discounts
    Belop sum_mvagrlag; // nets of the lines that carry VAT
    Belop sum_mva;      // line VAT
    Belop sum_brutto;   // net plus VAT: the amount to pay
    // VAT per entry of the VAT-code cache (Mvakodeliste), in its order.
    QVector<Belop> moms;

private:
    // One detail row's values, kept from its before-print until it stands on its page.
    struct Linje {
        Belop netto;
        Belop rabatt;
        Belop mva;  // the VAT amount
        Belop sats; // the rate in percent
    };

    void byggSidehode();
    void byggDetalj();
    void byggSum();
    void byggSidefot();

    void start();
    bool nesteLinje();
    void lesLinje(Band& band);
    void leggTilLinje();
    void skrivSum(Band& band);
    void skrivSidefot(Band& band, const Bandutskrift& utskrift);
    void skrivSidehode(Band& band, const Bandutskrift& utskrift);
    // "Kreditnota for faktura nr. N av DD.MM.ÅÅÅÅ" from the kept credit link; empty without one.
    QString kreditreferansetekst(const EhfTillegg& tillegg) const;
    // The VAT lines of the totals: "Mva 25% :" and the amount of every rate with VAT, in cache
    // order; the first four go into the pairs, the others are counted only. Returns the count.
    int fyllMvalinjer(Band& band, const QString& tekstnavn, const QString& belopnavn);

    TData& m_data;
    // The document's lines, in the order they print; the detail row stands at m_rad.
    QVector<ROlinje> m_linjer;
    int m_rad = -1;
    // The VAT-code cache as it stood when the generation began: each entry's rate, and whether
    // its code is 0 (the one entry that collects at a rate of 0).
    QVector<Belop> m_satser;
    QVector<bool> m_kodeNull;
    Linje m_linje;
    // Filled by fyll(): the document is a credit note (its header's net below 0), and it is an
    // invoice printed on the giro form, whose footer carries the totals from page to page.
    bool m_kreditnota = false;
    bool m_giro = false;
    QString m_kid;
    QString m_kidMerknad;
};
