/*
 * Reads and writes the Varedata table through Tabell and runs SQL through Sporring. LesVare and
 * the two writers share skrivFelt's rules for the stored form, and new ids come from NesteVareid.
 * SokVarer and VarerMedVarenr feed the search dialog and the command that follows it.
 */
#include "registers/vareregister.h"

#include "core/feltbelop.h"
#include "core/tdata.h"

namespace {

// Column name shared by the id reads and writes below.
const QString Vareid = QStringLiteral("Vareid");

// Writes every dialog field onto the current record; the caller has already called append or edit
// and posts afterwards. Varenr is normalised and the name and unit trimmed, so " ab1 " is stored
// as "AB1".
void skrivFelt(Tabell& t, const Varefelt& vare)
{
    t.setValue(QStringLiteral("Varenr"), NormalisertVarenr(vare.varenr));
    t.setValue(QStringLiteral("Varenavn"), vare.varenavn.trimmed());
    t.setValue(QStringLiteral("Enhet"), vare.enhet.trimmed());
    setBelop(t, QStringLiteral("Innpris"), vare.innpris);
    setBelop(t, QStringLiteral("Kostnader"), vare.kostnader);
    setBelop(t, QStringLiteral("Utpris"), vare.utpris);
    t.setValue(QStringLiteral("mvakode"), vare.mvakode);
    t.setBool(QStringLiteral("Inaktiv"), vare.inaktiv);
}

} // namespace

QString NormalisertVarenr(const QString& varenr)
{
    return varenr.toUpper().trimmed();
}

int NesteVareid(TData& data)
{
    Tabell& t = data.Varedata;
    // Takes the id of the record last() lands on: 41 gives 42. An empty table gives 0, which is
    // raised to 1 below, as is any result under 1.
    const qint64 neste = t.last() ? t.asInt(Vareid) + 1 : 0;
    return neste < 1 ? 1 : static_cast<int>(neste);
}

std::optional<Varefelt> LesVare(TData& data, int vareid)
{
    Tabell& t = data.Varedata;
    // locate positions the table on the record, and the reads below take their values from it.
    if (!t.locate(vareid))
        return std::nullopt;
    Varefelt vare;
    vare.varenr = t.asString(QStringLiteral("Varenr"));
    vare.varenavn = t.asString(QStringLiteral("Varenavn"));
    vare.enhet = t.asString(QStringLiteral("Enhet"));
    vare.innpris = asBelop(t, QStringLiteral("Innpris"));
    vare.kostnader = asBelop(t, QStringLiteral("Kostnader"));
    vare.utpris = asBelop(t, QStringLiteral("Utpris"));
    vare.mvakode = static_cast<int>(t.asInt(QStringLiteral("mvakode")));
    vare.inaktiv = t.asBool(QStringLiteral("Inaktiv"));
    return vare;
}

int LagreNyVare(TData& data, const Varefelt& vare)
{
    const int id = NesteVareid(data);
    Tabell& t = data.Varedata;
    t.append();
    t.setValue(Vareid, id);
    skrivFelt(t, vare);
    t.post();
    return id;
}

bool LagreEndretVare(TData& data, int vareid, const Varefelt& vare)
{
    Tabell& t = data.Varedata;
    if (!t.locate(vareid))
        return false;
    t.edit();
    skrivFelt(t, vare);
    t.post();
    return true;
}

int AntallLinjerForVare(TData& data, int vareid)
{
    Sporring q(data.db());
    // Counts rows of ordrelinjer that reference the id; slett refuses to delete when this is above
    // 0.
    q.setSql(QStringLiteral("Select count(vareid) from ordrelinjer where vareid=%1").arg(vareid));
    q.open();
    return static_cast<int>(q.asInt(QStringLiteral("count(vareid)")));
}

void SlettVare(TData& data, int vareid)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("delete from varedata where vareid=%1").arg(vareid));
    q.exec();
}

QVector<Varetreff> SokVarer(TData& data, const QString& sokeord)
{
    // Example: "  ab " becomes the pattern "%AB%", which matches a number such as "XAB1" or a name
    // such as "Tabell".
    const QString monster = sokeord.toUpper().trimmed();
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select vareid, varenr, varenavn, utpris from varedata"));
    q.addLine(QStringLiteral("where upper(varenr) like :monster or upper(varenavn) like :monster"));
    // vareid breaks ties between equal names, so rows with the same name keep a fixed order.
    q.addLine(QStringLiteral("order by varenavn collate nb, vareid"));
    q.bind(QStringLiteral(":monster"), QString(QLatin1Char('%') + monster + QLatin1Char('%')));
    QVector<Varetreff> treff;
    for (q.open(); !q.eof(); q.next()) {
        Varetreff t;
        t.vareid = static_cast<int>(q.asInt(Vareid));
        t.varenr = q.asString(QStringLiteral("varenr"));
        t.varenavn = q.asString(QStringLiteral("varenavn"));
        t.utpris = asBelop(q, QStringLiteral("utpris"));
        treff.append(t);
    }
    return treff;
}

QVector<int> VarerMedVarenr(TData& data, const QString& varenr)
{
    Sporring q(data.db());
    // This is an exact comparison with no normalisation; the number is expected in its stored
    // form, as the search list shows it.
    q.setSql(QStringLiteral("Select vareid from varedata where varenr = :varenr"));
    q.addLine(QStringLiteral("order by varenr collate nb, vareid"));
    q.bind(QStringLiteral(":varenr"), varenr);
    QVector<int> id;
    for (q.open(); !q.eof(); q.next())
        id.append(static_cast<int>(q.asInt(Vareid)));
    return id;
}
