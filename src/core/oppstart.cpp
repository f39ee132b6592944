#include "core/oppstart.h"

#include "core/skjema.h"
#include "core/tdata.h"
#include "core/tilstand.h"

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
                return { false, kanIkkeOpprette(hovan) };
            if (!QDir().mkdir(mappe))
                return { false, kanIkkeOpprette(mappe) };
        }
    }
    Datakatalog = mappe;
    data.SetTablePaths(mappe);

    if (sjekkForsteKjoring && !QFileInfo::exists(mappe + QStringLiteral("adresser.dat"))) {
        OpprettTabeller(mappe);
        LeggInnMvakoder(data);
        if (opprettKlient)
            opprettKlient();
    }
    OppgraderTabeller(data);
    LagIndekser(data);
    LesOppsett(data);
    data.OpenTables();
    return resultat;
}
