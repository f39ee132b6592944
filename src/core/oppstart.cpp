#include "core/oppstart.h"

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "platform/database.h"
#include "platform/dbfeil.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SpesialKatalog(int /*csidl*/)
{
    QString sti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (sti.endsWith(QLatin1Char('/')) && sti.size() > 1)
        sti.chop(1);
    return sti;
}

namespace {

QString kanIkkeOpprette(const QString& sti)
{
    return QStringLiteral("Kunne ikke opprette datakatalog.") + QLatin1Char('\r')
        + QStringLiteral("Sjekk at du har rettigheter til å skrive til katalogen ") + QDir::toNativeSeparators(sti);
}

Oppstartsresultat tabellfeil(const DbFeil& feil, const QString& mappe)
{
    QString melding;
    if (!feil.fil().isEmpty() && feil.erOpptatt())
        melding = QStringLiteral("Kan ikke åpne %1: filen er i bruk av et annet program. Lukk det andre programmet og "
                                 "start Kornavik på nytt.")
                      .arg(feil.fil());
    else if (!feil.fil().isEmpty())
        melding = QStringLiteral("Kan ikke åpne %1: filen er skadet eller kan ikke leses. Legg tilbake filen fra en "
                                 "sikkerhetskopi og start Kornavik på nytt.")
                      .arg(feil.fil());
    else if (feil.erOpptatt())
        melding = QStringLiteral("Tabellene i datakatalogen %1 er i bruk av et annet program. Lukk det andre "
                                 "programmet og start Kornavik på nytt.")
                      .arg(QDir::toNativeSeparators(mappe));
    else
        melding = QStringLiteral("Tabellene i datakatalogen %1 kunne ikke leses eller oppgraderes. Kornavik kan ikke "
                                 "starte.")
                      .arg(QDir::toNativeSeparators(mappe));
    return { false, melding, feil.melding() };
}

} // namespace

QString ForventetDatakatalog()
{
    if (QFileInfo::exists(QStringLiteral("data/adresser.dat"))) {
        // Kept absolute, so that the backup reminder shows the user where the files really are.
        return QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/');
    }
    return SpesialKatalog(46) + QStringLiteral("/Hovan Software/Kornavik/");
}

Oppstartsresultat KjorOppstart(TData& data, const std::function<void()>& opprettKlient)
{
    Oppstartsresultat resultat;
    const QString mappe = ForventetDatakatalog();
    bool sjekkForsteKjoring = true;
    if (QFileInfo::exists(QStringLiteral("data/adresser.dat"))) {
        sjekkForsteKjoring = false;
    } else {
        const QString hovan = SpesialKatalog(46) + QStringLiteral("/Hovan Software");
        if (!QFileInfo::exists(mappe)) {
            // A fresh Linux account may not have its documents folder yet; make it as well.
            if (!QFileInfo::exists(hovan) && !QDir().mkpath(hovan))
                return { false, kanIkkeOpprette(hovan), {} };
            if (!QDir().mkdir(mappe))
                return { false, kanIkkeOpprette(mappe), {} };
        }
    }
    data.tilstand().Datakatalog = mappe;
    data.SetTablePaths(mappe);

    const bool forsteKjoring = sjekkForsteKjoring && !QFileInfo::exists(mappe + QStringLiteral("adresser.dat"));
    try {
        // Each file on its own first, before anything is created, upgraded or read: a file that
        // another program holds or that is damaged is named, and nothing has been written. On a
        // first run the tables are yet to be made, in whatever files there are.
        // Our own tables may be missing from a folder that an older version kept; they are
        // made below, so only their files' health is checked here.
        const QStringList egne = Skjema::egneTabellfiler();
        for (const QString& tabell : Skjema::tabellnavn()) {
            const QString fil = mappe + tabell + QStringLiteral(".dat");
            const bool egen = egne.contains(tabell + QStringLiteral(".dat"));
            if (QFileInfo::exists(fil))
                Database::provTabellfil(fil, forsteKjoring || egen ? QString() : tabell);
        }
        if (forsteKjoring) {
            OpprettTabeller(mappe);
            LeggInnMvakoder(data);
            if (opprettKlient)
                opprettKlient();
        }
        OppgraderTabeller(data);
        OpprettEgneTabeller(data);
        LagIndekser(data);
        LesOppsett(data);
        data.OpenTables();
    } catch (const DbFeil& feil) {
        data.CloseTables();
        return tabellfeil(feil, mappe);
    }
    return resultat;
}
