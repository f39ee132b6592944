/*
 * Reads and writes customer records through the Adresser table and runs SQL on the same database
 * for numbering, counting, deleting and searching. The writers only append, edit and post rows or
 * run statements; the commands in Kundekommandoer wrap them in a transaction. LesKunde,
 * LagreEndretKunde and KontonrOpptatt find a record with locate on the shared Adresser table, and
 * LagreEndretKunde then edits the row it found.
 */
#include "registers/kunderegister.h"

#include "core/ehfdata.h"
#include "core/tdata.h"

namespace {

const QString Kontonr = QStringLiteral("Kontonr");

// Writes every column except Kontonr. The caller chooses the form of the name, since a new record
// stores it trimmed and an edited one stores it as typed.
void skrivTekster(Tabell& t, const Kundefelt& kunde, const QString& navn)
{
    t.setValue(QStringLiteral("Navn"), navn);
    t.setValue(QStringLiteral("Adresse"), kunde.adresse);
    t.setValue(QStringLiteral("Adresse2"), kunde.adresse2);
    t.setValue(QStringLiteral("Poststed"), kunde.poststed);
    t.setValue(QStringLiteral("Telefon"), kunde.telefon);
    t.setValue(QStringLiteral("Telefaks"), kunde.telefaks);
    t.setValue(QStringLiteral("E-post"), kunde.epost);
    t.setValue(QStringLiteral("Betbet"), kunde.betbet);
}

} // namespace

int FinnNesteKontonr(TData& data)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select max(kontonr) from adresser"));
    q.open();
    const qint64 hoyeste = q.asInt(QStringLiteral("max(kontonr)"));
    const qint64 neste = hoyeste + 1;
    // Example: a highest number of 12345 gives 12346. A highest of 9998 gives 10001, while 9999
    // gives exactly 10000.
    return neste < LavesteKontonr ? LavesteKontonr + 1 : static_cast<int>(neste);
}

bool KontonrOpptatt(TData& data, int kontonr)
{
    // True when a record with this number is present in Adresser.
    return data.Adresser.locate(kontonr);
}

std::optional<Kundefelt> LesKunde(TData& data, int kontonr)
{
    Tabell& t = data.Adresser;
    // An unknown number leaves the optional empty, which rediger treats as a customer removed
    // since the list was loaded.
    if (!t.locate(kontonr))
        return std::nullopt;
    Kundefelt kunde;
    kunde.kontonr = static_cast<int>(t.asInt(Kontonr));
    kunde.navn = t.asString(QStringLiteral("Navn"));
    kunde.adresse = t.asString(QStringLiteral("Adresse"));
    kunde.adresse2 = t.asString(QStringLiteral("Adresse2"));
    kunde.poststed = t.asString(QStringLiteral("Poststed"));
    kunde.telefon = t.asString(QStringLiteral("Telefon"));
    kunde.telefaks = t.asString(QStringLiteral("Telefaks"));
    kunde.epost = t.asString(QStringLiteral("E-post"));
    kunde.betbet = static_cast<int>(t.asInt(QStringLiteral("Betbet")));
    return kunde;
}

void LagreNyKunde(TData& data, const Kundefelt& kunde)
{
    Tabell& t = data.Adresser;
    // Append followed by post adds one record. The number comes from the dialog, which has already
    // checked it against the range and the existing numbers.
    t.append();
    t.setValue(Kontonr, kunde.kontonr);
    skrivTekster(t, kunde, kunde.navn.trimmed());
    t.post();
}

void LagreEndretKunde(TData& data, const Kundefelt& kunde)
{
    Tabell& t = data.Adresser;
    // A number that is no longer present writes nothing and reports nothing.
    if (!t.locate(kunde.kontonr))
        return;
    t.edit();
    skrivTekster(t, kunde, kunde.navn);
    t.post();
}

int AntallDokumenterForKunde(TData& data, int kontonr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select count(kundenr) from ordre where kundenr=%1").arg(kontonr));
    q.open();
    return static_cast<int>(q.asInt(QStringLiteral("count(kundenr)")));
}

void SlettKunde(TData& data, int kontonr)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("delete from adresser where kontonr=%1").arg(kontonr));
    q.exec();
    // A number handed out again must not inherit the old customer's organisation number.
    SlettKundeOrgnr(data, kontonr);
}

QVector<Kundetreff> SokKunder(TData& data, const QString& sokeord)
{
    bool erTall = false;
    // Example: " 123 " gives nummer 123 and the pattern %123%, so a customer numbered 123 and any
    // name containing 123 both match. "-5" or "abc" search the names only.
    const int nummer = sokeord.trimmed().toInt(&erTall);
    const QString monster = sokeord.toUpper().trimmed();

    Sporring q(data.db());
    q.setSql(QStringLiteral("Select * from adresser"));
    if (erTall && nummer > 0) {
        q.addLine(QStringLiteral("where upper(navn) like :monster or kontonr = :nummer"));
        q.bind(QStringLiteral(":nummer"), nummer);
    } else {
        q.addLine(QStringLiteral("where upper(navn) like :monster"));
    }
    // Names are sorted with the nb collation, and kontonr orders customers that share a name.
    q.addLine(QStringLiteral("order by navn collate nb, kontonr"));
    q.bind(QStringLiteral(":monster"), QString(QLatin1Char('%') + monster + QLatin1Char('%')));
    QVector<Kundetreff> treff;
    for (q.open(); !q.eof(); q.next()) {
        Kundetreff t;
        t.navn = q.asString(QStringLiteral("Navn"));
        t.kontonr = static_cast<int>(q.asInt(Kontonr));
        t.adresse = q.asString(QStringLiteral("Adresse"));
        t.poststed = q.asString(QStringLiteral("Poststed"));
        t.telefon = q.asString(QStringLiteral("Telefon"));
        treff.append(t);
    }
    return treff;
}

QVector<int> KunderMedNavn(TData& data, const QString& navn)
{
    Sporring q(data.db());
    q.setSql(QStringLiteral("Select kontonr from adresser where navn = :navn"));
    // Every row has the same name, so in practice the rows come out ordered by number.
    q.addLine(QStringLiteral("order by navn collate nb, kontonr"));
    q.bind(QStringLiteral(":navn"), navn);
    QVector<int> nummer;
    for (q.open(); !q.eof(); q.next())
        nummer.append(static_cast<int>(q.asInt(Kontonr)));
    return nummer;
}
