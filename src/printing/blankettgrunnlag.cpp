#include "printing/blankettgrunnlag.h"

#include "core/ehfdata.h"
#include "core/ordrelagring.h"
#include "core/tdata.h"
#include "core/tilstand.h"

FinnerIkkeOrdre::FinnerIkkeOrdre(int ordrenr)
    : std::runtime_error(QStringLiteral("Finner ikke ordre nr. %1.").arg(ordrenr).toStdString())
    , m_ordrenr(ordrenr)
{
}

Blankettgrunnlag LesBlankettgrunnlag(TData& data, int ordrenr)
{
    std::optional<Ordredokument> dokument = LesOrdre(data, ordrenr);
    if (!dokument)
        throw FinnerIkkeOrdre(ordrenr);
    RKlientdata firma = data.tilstand().Rklientdata;
    firma.fakturatekst = LesKlientdata(data.tilstand().Datakatalog + QStringLiteral("oppsett.ini")).fakturatekst;
    EhfTillegg tillegg = LesEhfTillegg(data, *dokument);
    // The form names the document a credit undoes whatever its flags say: a document that credits
    // a credit note has the invoice's signs and no credit-note mark, but its link is kept.
    const Ordrehode& h = dokument->hode();
    if (!tillegg.kreditertFaktura && h.fakturanr > 0) {
        tillegg.kreditertFaktura = LesKreditertFaktura(data, h.ordrenr, h.fakturanr);
        if (tillegg.kreditertFaktura)
            tillegg.kreditertFakturadato = FakturadatoFor(data, *tillegg.kreditertFaktura).value_or(QDate());
    }
    return { std::move(*dokument), std::move(firma), std::move(tillegg) };
}
