#pragma once

#include "printing/blankettgrunnlag.h"
#include "printing/trep_fakturablankett.h"
#include "printing/utskriftsvalg.h"

#include <memory>

class QWidget;
class TData;

// The invoice form for one document as the printing dialog's choices want it: invoice mode
// with the chosen form kind, or order mode; the margin corrections added; the copies set. The
// document is read once, as the electronic invoice reads it (LesBlankettgrunnlag). Throws
// FinnerIkkeOrdre when there is no document with that order number.
std::unique_ptr<TRep_FakturaBlankett> LagFakturablankett(TData& data, int ordrenr, const Utskriftsvalg& valg);

// The printing of one document (the printing dialog's SkrivFakturaFunksjon, also for ranges):
// fills a fresh invoice form for `ordrenr` from the data module `data`, then shows it in the
// modal preview owned by `forelder` when `forhandsvis`, or prints it as one job on the printer
// named in `valg` (the system's default printer when the name is empty; an error when that
// printer is no longer installed). Either way the job is named after the document
// ("Faktura 5001"), as is the PDF file the preview proposes.
// Errors (no such document, the engine, the printer) are thrown for the caller to show.
// Returns why an invoice that should carry a KID was printed without one (empty otherwise).
QString SkrivFaktura(QWidget* forelder, TData& data, int ordrenr, bool forhandsvis, const Utskriftsvalg& valg);
// SkrivFaktura over `data` as the printing dialog calls it; `data` must outlive the result. The
// first invoice printed without the KID it should have had is told about in a box; the others
// of the same printer are not, so that a range of them asks for one OK, not one each.
SkrivFakturaFunksjon Fakturaskriver(TData& data);
