#include "setup/firmaoppsett.h"

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/inifil.h"
#include "platform/tabell.h"
#include "platform/transaksjon.h"

namespace {
const QString bruker = QStringLiteral("Bruker");
const QString faktura = QStringLiteral("Faktura");
} // namespace

Firmaoppsett LesFirmaoppsett(const QString& filsti)
{
    const IniFil ini(filsti);
    Firmaoppsett f;
    f.navn = ini.lesTekst(bruker, QStringLiteral("Navn"));
    f.adresse = ini.lesTekst(bruker, QStringLiteral("Adresse"));
    f.poststed = ini.lesTekst(bruker, QStringLiteral("Poststed"));
    f.orgnr = ini.lesTekst(bruker, QStringLiteral("Orgnr"));
    f.kontonummer = ini.lesTekst(bruker, QStringLiteral("Kontonummer"));
    f.telefon = ini.lesTekst(bruker, QStringLiteral("Telefon"));
    f.telefaks = ini.lesTekst(bruker, QStringLiteral("Telefaks"));
    f.email = ini.lesTekst(bruker, QStringLiteral("email"));
    f.logo = ini.lesTekst(faktura, QStringLiteral("logo"));
    f.fakturatekst = ini.lesTekst(faktura, QStringLiteral("Fakturatekst"));
    return f;
}

bool SkrivFirmaoppsett(const QString& filsti, const Firmaoppsett& f)
{
    IniFil ini(filsti);
    ini.skrivTekst(bruker, QStringLiteral("Navn"), f.navn.trimmed());
    ini.skrivTekst(bruker, QStringLiteral("Adresse"), f.adresse.trimmed());
    ini.skrivTekst(bruker, QStringLiteral("Poststed"), f.poststed.trimmed());
    ini.skrivTekst(bruker, QStringLiteral("Orgnr"), f.orgnr.trimmed());
    ini.skrivTekst(bruker, QStringLiteral("Telefon"), f.telefon.trimmed());
    ini.skrivTekst(bruker, QStringLiteral("Telefaks"), f.telefaks.trimmed());
    ini.skrivTekst(bruker, QStringLiteral("Email"), f.email.trimmed());
    ini.skrivTekst(bruker, QStringLiteral("Kontonummer"), f.kontonummer.trimmed());
    ini.skrivTekst(faktura, QStringLiteral("logo"), f.logo);
    ini.skrivTekst(faktura, QStringLiteral("Fakturatekst"), f.fakturatekst);
    return ini.lagre();
}

QString MvaBeskrivelse(Belop sats)
{
    const qint64 t = sats.titusendeler();
    const qint64 abs = t < 0 ? -t : t;
    QString tekst = QString::number(abs / Belop::skala);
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
    if (Mvakodeliste.size() < 3)
        Mvakodeliste.resize(3);
    for (const Rad& r : rader)
        Mvakodeliste[r.id].mva = r.sats;
}
