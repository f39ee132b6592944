#pragma once

class QWidget;
class TData;

// "Lagre som EHF..." for the stored invoice or credit note with order number `ordrenr`, in the
// invoice view and in the editor: reads the document as stored, asks for the credited document's
// number when a credit note (or the credit of one) was made before that number was kept, and
// asks again while the answer is refused (ProvKreditertFaktura), checks what the electronic
// invoice needs and lists what is missing in one message (and writes nothing), otherwise asks
// for the file ("EHF-faktura (*.xml)", "Faktura-NR.xml" or "Kreditnota-NR.xml") and writes it
// whole. True when a file was written.
bool LagreSomEhf(QWidget* forelder, TData& data, int ordrenr);

// The texts of the command, for callers and tests.
namespace Ehftekst {
inline constexpr char Tittel[] = "Lagre som EHF";
inline constexpr char Filter[] = "EHF-faktura (*.xml)";
} // namespace Ehftekst
