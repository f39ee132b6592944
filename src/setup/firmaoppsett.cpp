/*
 * Stores the company details with their text fields trimmed, turns a VAT rate into its description
 * text, and rewrites the VAT-code table as exactly three rows. SkrivMvasatser calls MvaBeskrivelse
 * for each row and then brings the in-memory VAT-code list into line with the rates it wrote.
 */
#include "setup/firmaoppsett.h"

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/tabell.h"
#include "platform/transaksjon.h"

bool SkrivFirmaoppsett(const QString& filsti, const RKlientdata& klient)
{
    // Works on a copy, so the caller's data keep their blanks; only the listed fields are trimmed,
    // and any other field goes into the file as given.
    RKlientdata k = klient;
    for (QString* felt : { &k.navn, &k.adresse, &k.poststed, &k.orgnr, &k.Telefon, &k.Telefaks, &k.Email,
                           &k.kontonummer, &k.bic })
        *felt = felt->trimmed();
    return SkrivKlientdata(filsti, k);
}

QString MvaBeskrivelse(Belop sats)
{
    const qint64 t = sats.titusendeler();
    // The sign is split off so that a rate between -1 and 0, whose whole-number part is 0, still
    // gets its minus, added at the end.
    const qint64 abs = t < 0 ? -t : t;
    QString tekst = QString::number(abs / Belop::skala);
    // The fraction is padded to four digits before trailing zeros are stripped; when all four are
    // zeros nothing is left and no comma is written, so a whole rate prints as "25".
    QString desimaler = QStringLiteral("%1").arg(abs % Belop::skala, 4, 10, QLatin1Char('0'));
    while (desimaler.endsWith(QLatin1Char('0')))
        desimaler.chop(1);
    if (!desimaler.isEmpty())
        tekst += QLatin1Char(',') + desimaler;
    if (t < 0)
        tekst.prepend(QLatin1Char('-'));
    return QStringLiteral("Utgående avgift, ") + tekst + QLatin1Char('%');
}

void SkrivMvasatser(TData& data, Belop hoy, Belop middels, Belop lav)
{
    struct Rad {
        int id;
        int kode;
        Belop sats;
    };
    // The id of each row is also its index in the VAT-code cache below.
    const Rad rader[] = { { 0, 1, hoy }, { 1, 11, middels }, { 2, 12, lav } };
    Tabell mvakoder(data.db(), Skjema::mvakoder());
    {
        Transaksjon t(data.db());
        mvakoder.open();
        mvakoder.emptyTable();
        for (const Rad& r : rader) {
            mvakoder.append();
            mvakoder.setValue(QStringLiteral("ID"), r.id);
            mvakoder.setValue(QStringLiteral("MvaKode"), r.kode);
            mvakoder.setValue(QStringLiteral("MVA"), r.sats.titusendeler());
            mvakoder.setValue(QStringLiteral("Beskrivelse"), MvaBeskrivelse(r.sats));
            mvakoder.post();
        }
        t.commit();
    }
    mvakoder.close();
    QVector<RMvakoder>& koder = data.tilstand().Mvakodeliste;
    // Grows the cache so that indexes 0 to 2 exist; a longer list is neither shrunk nor otherwise
    // changed.
    if (koder.size() < 3)
        koder.resize(3);
    for (const Rad& r : rader)
        koder[r.id].mva = r.sats;
}
