#pragma once

#include "core/ehfdokument.h"
#include "core/klientdata.h"
#include "core/ordredokument.h"

#include <stdexcept>

class TData;

// The order number the form was asked for matches no document. Nothing is printed: the form
// never falls back on another document's header.
class FinnerIkkeOrdre : public std::runtime_error {
public:
    explicit FinnerIkkeOrdre(int ordrenr);
    int ordrenr() const { return m_ordrenr; }

private:
    int m_ordrenr;
};

// What the invoice form prints of one document, read once: the document as the editor and the
// electronic invoice read it, the company record, and the same extras the electronic invoice
// takes, so that paper and file are made from the same values.
struct Blankettgrunnlag {
    Ordredokument dokument;
    // The company record of the data module's state, with the invoice text as oppsett.ini holds
    // it now: the setup dialog writes the text there, and the next form prints it.
    RKlientdata firma;
    EhfTillegg tillegg;
};

// Throws FinnerIkkeOrdre when there is no document with that order number, and the engine's
// error when the tables cannot be read.
Blankettgrunnlag LesBlankettgrunnlag(TData& data, int ordrenr);
