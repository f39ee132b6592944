#include "setup/selgerregister.h"

#include "core/tdata.h"

namespace {

void settFelter(Tabell& t, const Selgeropplysninger& s)
{
    t.setValue(QStringLiteral("Navn"), s.navn);
    t.setValue(QStringLiteral("Adresse"), s.adresse);
    t.setValue(QStringLiteral("Poststed"), s.poststed);
    t.setValue(QStringLiteral("Telefon"), s.telefon);
    t.setValue(QStringLiteral("Email"), s.email);
}

} // namespace

int LeggTilSelger(TData& data, const Selgeropplysninger& selger)
{
    Tabell& t = data.Selgere;
    t.open();
    t.append();
    settFelter(t, selger);
    t.post();
    return static_cast<int>(t.asInt(QStringLiteral("Selgerid")));
}

std::optional<Selgeropplysninger> LesSelger(TData& data, int selgerid)
{
    Tabell& t = data.Selgere;
    t.open();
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
    if (!t.locate(selgerid))
        return false;
    t.edit();
    settFelter(t, selger);
    t.post();
    return true;
}

bool SelgerHarDokumenter(TData& data, int selgerid)
{
    Sporring& q = data.Query1;
    q.close();
    q.setSql(QStringLiteral("Select count(selger) from ordre where selger=") + QString::number(selgerid));
    q.open();
    const bool har = q.value(0).toLongLong() > 0;
    q.close();
    return har;
}

void SlettSelger(TData& data, int selgerid)
{
    Sporring& q = data.Query1;
    q.close();
    q.setSql(QStringLiteral("Delete from selgere where selgerid=") + QString::number(selgerid));
    q.exec();
}

int OpprettSelgereFraBokser(TData& data, const QStringList& bokser)
{
    int antall = 0;
    for (const QString& boks : bokser) {
        const QString navn = boks.trimmed();
        if (navn.isEmpty())
            continue;
        Selgeropplysninger s;
        s.navn = navn;
        LeggTilSelger(data, s);
        ++antall;
    }
    return antall;
}
