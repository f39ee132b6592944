#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TData;

// One seller's fields as the seller dialog shows them.
struct Selgeropplysninger {
    QString navn;
    QString adresse;
    QString poststed;
    QString telefon;
    QString email;
};

// Writing the seller table. Texts go in exactly as given; the table assigns the seller number.
// Each write is one transaction of its own; after a failure nothing of it is stored and the
// table object is as it was before. None of these reloads the seller cache: the caller does
// that with HentSelgere.

// Appends a seller and returns the number the table gave it.
int LeggTilSelger(TData& data, const Selgeropplysninger& selger);
// The seller with that number, or nullopt when there is none.
std::optional<Selgeropplysninger> LesSelger(TData& data, int selgerid);
// False when there is no seller with that number.
bool EndreSelger(TData& data, int selgerid, const Selgeropplysninger& selger);
// True while an order, invoice or credit note names the seller.
bool SelgerHarDokumenter(TData& data, int selgerid);
void SlettSelger(TData& data, int selgerid);

// The first-run wizard's seller boxes: one seller per box whose text is not blank, named by the
// trimmed text, in box order (so they get ascending numbers), all in one transaction. Returns
// how many were created.
int OpprettSelgereFraBokser(TData& data, const QStringList& bokser);
