/*
 * Reads and writes seller rows through the shared Selgere table object and through SQL queries,
 * and each write is wrapped in a Transaksjon that is committed only after its last step. leggTil
 * appends one row without a transaction of its own, so LeggTilSelger and OpprettSelgereFraBokser
 * can each run it inside theirs. settFelter fills the same five text fields for both appending and
 * editing.
 */
#include "setup/selgerregister.h"

#include "core/tdata.h"
#include "platform/transaksjon.h"

namespace {

void settFelter(Tabell& t, const Selgeropplysninger& s)
{
    t.setValue(QStringLiteral("Navn"), s.navn);
    t.setValue(QStringLiteral("Adresse"), s.adresse);
    t.setValue(QStringLiteral("Poststed"), s.poststed);
    t.setValue(QStringLiteral("Telefon"), s.telefon);
    t.setValue(QStringLiteral("Email"), s.email);
}

// Appends one seller inside the caller's transaction.
int leggTil(TData& data, const Selgeropplysninger& selger)
{
    Tabell& t = data.Selgere;
    t.open();
    t.append();
    settFelter(t, selger);
    t.post();
    // Read after post, so it is the number the table gave the new row.
    return static_cast<int>(t.asInt(QStringLiteral("Selgerid")));
}

} // namespace

int LeggTilSelger(TData& data, const Selgeropplysninger& selger)
{
    Transaksjon transaksjon(data.db());
    const int id = leggTil(data, selger);
    transaksjon.commit();
    return id;
}

std::optional<Selgeropplysninger> LesSelger(TData& data, int selgerid)
{
    Tabell& t = data.Selgere;
    t.open();
    // Finds the row by seller number; no match gives nullopt and leaves the fields unread.
    if (!t.locate(selgerid))
        return std::nullopt;
    return Selgeropplysninger { t.asString(QStringLiteral("Navn")), t.asString(QStringLiteral("Adresse")),
                                t.asString(QStringLiteral("Poststed")), t.asString(QStringLiteral("Telefon")),
                                t.asString(QStringLiteral("Email")) };
}

bool EndreSelger(TData& data, int selgerid, const Selgeropplysninger& selger)
{
    Tabell& t = data.Selgere;
    t.open();
    Transaksjon transaksjon(data.db());
    // An unknown number returns before commit, so nothing is written.
    if (!t.locate(selgerid))
        return false;
    t.edit();
    settFelter(t, selger);
    t.post();
    transaksjon.commit();
    return true;
}

bool SelgerHarDokumenter(TData& data, int selgerid)
{
    Sporring q(data.db());
    // The number is formatted as an integer, so only digits go into the SQL; any count above zero
    // means the seller is named by an order row.
    q.setSql(QStringLiteral("Select count(selger) from ordre where selger=") + QString::number(selgerid));
    q.open();
    return q.asInt(QStringLiteral("count(selger)")) > 0;
}

void SlettSelger(TData& data, int selgerid)
{
    Transaksjon transaksjon(data.db());
    Sporring q(data.db());
    // Deletes by number without checking SelgerHarDokumenter itself.
    q.setSql(QStringLiteral("Delete from selgere where selgerid=") + QString::number(selgerid));
    q.exec();
    transaksjon.commit();
}

int OpprettSelgereFraBokser(TData& data, const QStringList& bokser)
{
    // All the wizard's sellers or none: a failure half-way leaves no seller behind.
    Transaksjon transaksjon(data.db());
    int antall = 0;
    for (const QString& boks : bokser) {
        const QString navn = boks.trimmed();
        // Blank boxes are skipped and not counted, so the result can be smaller than the number of
        // boxes.
        if (navn.isEmpty())
            continue;
        Selgeropplysninger s;
        s.navn = navn;
        leggTil(data, s);
        ++antall;
    }
    transaksjon.commit();
    return antall;
}
