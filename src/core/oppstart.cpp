#include "core/oppstart.h"

#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "core/tilstand.h"
#include "core/tilstandlesing.h"
#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/filsett.h"
#include "platform/oppramsing.h"
#include "platform/tabellfiler.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentMap>

#include <optional>
#include <vector>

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

const QString hentTilbakeRad = QStringLiteral("Hent tilbake en sikkerhetskopi (System › Hent tilbake sikkerhetskopi...).");

QString tabellfilene(const QStringList& filer, const QString& hva)
{
    return (filer.size() == 1 ? QStringLiteral("Tabellfilen %1 %2. ") : QStringLiteral("Tabellfilene %1 %2. "))
               .arg(Oppramsing(filer, filer.size()), hva)
        + hentTilbakeRad;
}

// Damaged or missing tables: the program stays open with the connection blocked, so that the
// restore command can bring back a whole set; nothing is created in the meantime.
Oppstartsresultat maHentesTilbake(TData& data, const QString& melding, const QString& detaljer)
{
    data.CloseTables();
    data.db().sperr(melding);
    Oppstartsresultat r { false, melding, detaljer };
    r.hentTilbake = true;
    return r;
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

QString SkrivebeskyttetMelding()
{
    return QStringLiteral("Datakatalogen er skrivebeskyttet: endringer kan ikke lagres.");
}

bool ErSkrivebeskyttet(const QString& mappe)
{
    if (!QFileInfo(mappe).isWritable())
        return true;
    for (const QString& tabell : Skjema::tabellnavn()) {
        const QFileInfo fil(mappe + tabell + QStringLiteral(".dat"));
        if (fil.exists() && !fil.isWritable())
            return true;
    }
    return false;
}

namespace {

// "data/" under the working directory is an installation when it holds any table file: one
// that lost its customer table is still that installation, to be restored, not a reason to
// start afresh in another folder.
bool arbeidskatalogHarData()
{
    // A restore cut off with the old files moved out and the new ones not yet in leaves no
    // table file there: its marker still says whose folder it is.
    if (QFileInfo::exists(QStringLiteral("data/.kornavik-bytte")))
        return true;
    for (const QString& tabell : Skjema::hovedtabellnavn()) {
        if (QFileInfo::exists(QStringLiteral("data/") + tabell + QStringLiteral(".dat")))
            return true;
    }
    return false;
}

} // namespace

QString ForventetDatakatalog()
{
    if (arbeidskatalogHarData()) {
        // Kept absolute, so that the backup reminder shows the user where the files really are.
        return QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/');
    }
    return SpesialKatalog(46) + QStringLiteral("/Hovan Software/Kornavik/");
}

QString FullforAvbruttGjenoppretting(bool* opptatt)
{
    if (opptatt)
        *opptatt = false;
    QString melding;
    const QStringList mapper{QDir::current().absoluteFilePath(QStringLiteral("data")) + QLatin1Char('/'),
                             SpesialKatalog(46) + QStringLiteral("/Hovan Software/Kornavik/")};
    for (const QString& mappe : mapper) {
        if (!QFileInfo(mappe).isDir())
            continue;
        switch (Filsett::fullforAvbrutt(mappe, QString::fromUtf8(ForGjenopprettingMappe))) {
        case Filsett::Utfall::Ingen:
            break;
        case Filsett::Utfall::Fullfort:
            melding = QStringLiteral("En tilbakehenting av en sikkerhetskopi ble avbrutt. Den er nå fullført, og "
                                     "dataene er de fra sikkerhetskopien.");
            break;
        case Filsett::Utfall::Tilbakestilt:
            melding = QStringLiteral("En tilbakehenting av en sikkerhetskopi ble avbrutt. Dataene er satt tilbake "
                                     "slik de var før.");
            break;
        case Filsett::Utfall::Pagar:
            if (opptatt)
                *opptatt = true;
            melding = QStringLiteral("Et annet Kornavik-vindu henter tilbake en sikkerhetskopi i %1 akkurat nå. Vent "
                                     "til det er ferdig, og start Kornavik på nytt.")
                          .arg(QDir::toNativeSeparators(mappe));
            return melding;
        }
    }
    return melding;
}

Tabellkontroll KontrollerTabellfiler(const QString& mappe)
{
    Tabellkontroll kontroll;
    QStringList tabellfiler;
    for (const QString& tabell : Skjema::tabellnavn())
        tabellfiler << tabell + QStringLiteral(".dat");
    // A first run killed in its first commit leaves table files that hold pages of tables not
    // made, beside the journals that take them back out. Rolled back, they are empty again, and
    // the folder is still new. Journals a crash left would otherwise lie there for ever and go
    // into every backup.
    Tabellfiler::fjernForeldedeJournaler(mappe, tabellfiler);

    QStringList mangler;
    int tomme = 0;
    for (const QString& tabell : Skjema::hovedtabellnavn()) {
        const QFileInfo fil(mappe + tabell + QStringLiteral(".dat"));
        if (!fil.exists())
            mangler << fil.fileName();
        else if (fil.size() == 0)
            ++tomme;
    }
    // A folder is new only when none of its table files holds anything. One that holds some is
    // an installation that lost files: a fresh empty table beside the others would pass for data.
    kontroll.forsteKjoring = mangler.size() + tomme == Skjema::hovedtabellnavn().size();
    if (kontroll.forsteKjoring)
        return kontroll;

    // Our own tables are made a step at a time, each step's together, once: in a folder that
    // has had a step's tables (its mark), or where some of them are there, a missing one was
    // lost. A folder kept by a version before a step has none of its tables and not its mark,
    // and gets them empty at start.
    const int merker = Tabellfiler::brukerversjon(mappe + Skjema::adresser().navn + QStringLiteral(".dat")).value_or(0);
    QStringList kreves; // our own tables' files that the folder must hold
    for (const Skjema::Egentabellsteg& steg : Skjema::egneSteg()) {
        const bool noenFinnes = std::any_of(steg.filer.cbegin(), steg.filer.cend(),
                                            [&](const QString& fil) { return QFileInfo::exists(mappe + fil); });
        if ((merker & steg.merke) == 0 && !noenFinnes)
            continue;
        for (const QString& fil : steg.filer)
            if (!QFileInfo::exists(mappe + fil))
                mangler << fil;
        if (merker & steg.merke)
            kreves << steg.filer;
    }
    if (!mangler.isEmpty()) {
        kontroll.melding = tabellfilene(mangler, QStringLiteral("mangler"));
        return kontroll;
    }

    // Each file on its own, before anything is created, upgraded or read: a file that another
    // program holds or that is damaged is named, and nothing has been written. The files are
    // checked side by side, each on a connection of its own (the largest takes most of the time
    // a start waits for), and their outcomes are taken in the tables' order.
    struct Prove {
        QString fil;
        QString tabell; // empty: the file need not hold its table
        std::optional<DbFeil> feil;
    };
    std::vector<Prove> prover;
    for (const QString& tabell : Skjema::tabellnavn()) {
        const QString fil = tabell + QStringLiteral(".dat");
        if (!QFileInfo::exists(mappe + fil))
            continue;
        // One of our own in a folder that never had its step's tables all is made whole at start.
        const bool kreverTabell = !Skjema::egneTabellfiler().contains(fil) || kreves.contains(fil);
        prover.push_back({ fil, kreverTabell ? tabell : QString(), std::nullopt });
    }
    QtConcurrent::blockingMap(prover, [&mappe](Prove& prove) {
        try {
            Database::provTabellfil(mappe + prove.fil, prove.tabell);
        } catch (const DbFeil& feil) {
            prove.feil = feil;
        }
    });
    QStringList skadet;
    QStringList detaljer;
    for (const Prove& prove : prover) {
        if (!prove.feil)
            continue;
        if (prove.feil->erOpptatt())
            throw *prove.feil;
        skadet << prove.feil->fil();
        detaljer << prove.feil->fil() + QStringLiteral(": ") + prove.feil->melding();
    }
    if (!skadet.isEmpty()) {
        kontroll.melding = tabellfilene(skadet, QStringLiteral("er skadet"));
        kontroll.detaljer = detaljer.join(QLatin1Char('\n'));
    }
    return kontroll;
}

Oppstartsresultat KjorOppstart(TData& data, const std::function<void()>& opprettKlient, const LangtArbeid& langtArbeid)
{
    Oppstartsresultat resultat;
    data.db().opphevSperre();
    // Before the folder is chosen: a restore cut off with the old files moved out and the new
    // ones not yet in would otherwise leave "data/" looking empty.
    bool opptatt = false;
    resultat.avbruttGjenoppretting = FullforAvbruttGjenoppretting(&opptatt);
    if (opptatt)
        return { false, resultat.avbruttGjenoppretting, {} };
    const QString mappe = ForventetDatakatalog();
    if (!arbeidskatalogHarData()) {
        const QString hovan = SpesialKatalog(46) + QStringLiteral("/Hovan Software");
        // The backup reminder on the way out names the folder that could not be made.
        if (!QFileInfo::exists(mappe)) {
            // A fresh Linux account may not have its documents folder yet; make it as well.
            if (!QFileInfo::exists(hovan) && !QDir().mkpath(hovan)) {
                data.tilstand().Datakatalog = hovan + QLatin1Char('/');
                return { false, kanIkkeOpprette(hovan), {} };
            }
            if (!QDir().mkdir(mappe)) {
                data.tilstand().Datakatalog = mappe;
                return { false, kanIkkeOpprette(mappe), {} };
            }
        }
    }
    data.tilstand().Datakatalog = mappe;
    data.SetTablePaths(mappe);

    try {
        const Tabellkontroll kontroll = KontrollerTabellfiler(mappe);
        if (!kontroll.ok())
            return maHentesTilbake(data, kontroll.melding, kontroll.detaljer);
        resultat.skrivebeskyttet = !kontroll.forsteKjoring && ErSkrivebeskyttet(mappe);
        data.db().settBareLesing(resultat.skrivebeskyttet);
        if (kontroll.forsteKjoring)
            OpprettNyDatamappe(data);
        // The wizard until it has been completed once: a run killed while it was open, or
        // before it was shown, leaves the mark, and the next start asks again.
        const int merker = resultat.skrivebeskyttet ? 0 : LesDatamerker(data.db());
        if (merker & Datamerke::VeiviserVenter) {
            if (opprettKlient)
                opprettKlient();
            SettDatamerker(data.db(), LesDatamerker(data.db()) & ~Datamerke::VeiviserVenter);
        }
        OppgraderTabeller(data);
        OpprettEgneTabeller(data);
        // A folder that got our own tables, or a step of them, from a version without its mark
        // has them all now.
        if (!resultat.skrivebeskyttet && (merker & Skjema::egneMerker()) != Skjema::egneMerker())
            SettDatamerker(data.db(), LesDatamerker(data.db()) | Skjema::egneMerker());
        // Only indexes still to be built are long work: the others are there already, and
        // asking for them costs nothing.
        if (langtArbeid && ManglerIndekser(mappe)) {
            data.Query1.close();
            Database& db = data.db();
            langtArbeid([&db] { LagIndekser(db); });
        } else {
            LagIndekser(data);
        }
        LesOppsett(data);
        data.OpenTables();
    } catch (const DbFeil& feil) {
        if (feil.erSkadet())
            return SkadetUnderveis(data, feil);
        data.CloseTables();
        return tabellfeil(feil, mappe);
    }
    return resultat;
}

Oppstartsresultat SkadetUnderveis(TData& data, const DbFeil& feil)
{
    const QString mappe = data.mappe();
    data.CloseTables();
    QStringList skadet;
    QStringList detaljer;
    for (const QString& tabell : Skjema::tabellnavn()) {
        const QString fil = tabell + QStringLiteral(".dat");
        if (!QFileInfo::exists(mappe + fil))
            continue;
        try {
            Database::provTabellfil(mappe + fil, {}, true);
        } catch (const DbFeil& funnet) {
            if (funnet.erOpptatt())
                continue;
            skadet << fil;
            detaljer << fil + QStringLiteral(": ") + funnet.melding();
        }
    }
    if (skadet.isEmpty())
        return maHentesTilbake(data,
                               QStringLiteral("Tabellene i datakatalogen %1 er skadet. ").arg(QDir::toNativeSeparators(mappe))
                                   + hentTilbakeRad,
                               feil.melding());
    return maHentesTilbake(data, tabellfilene(skadet, QStringLiteral("er skadet")), detaljer.join(QLatin1Char('\n')));
}
