#include "setup/sikkerhetskopi.h"

#include "platform/lagrefil.h"

#include "core/skjema.h"
#include "core/tabellbygging.h"
#include "core/tdata.h"
#include "platform/arkiv.h"
#include "platform/database.h"
#include "platform/dbfeil.h"
#include "platform/enkeltkopi.h"
#include "platform/filsett.h"
#include "platform/oppramsing.h"
#include "platform/tabellfiler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>

namespace Sikkerhetskopi {

namespace {

const QString loggnavn = QString::fromUtf8(loggfilnavn);

QString vist(const QString& sti) { return QDir::toNativeSeparators(sti); }

Resultat feil(const QString& melding, const QString& detaljer = {})
{
    Resultat r;
    r.ok = false;
    r.melding = melding;
    r.detaljer = detaljer;
    return r;
}

// Files of the data folder that never go into an archive: the log, archives the user saved
// there (so that backups do not nest inside each other), and the journals of the table engine,
// which belong to the moment they were written.
QStringList unntatteFiler(const QString& datakatalog)
{
    // The log, and the lock of the copy that has the folder open, which belongs to no backup.
    QStringList unntatt { loggnavn, Enkeltkopi::lasfilnavn() };
    const QFileInfoList filer = QDir(datakatalog).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : filer)
        if (f.suffix().compare(QStringLiteral("bkp"), Qt::CaseInsensitive) == 0
            || Tabellfiler::erJournalfil(f.fileName()))
            unntatt << f.fileName();
    return unntatt;
}

bool harDatafiler(const QString& datakatalog, const QStringList& unntatt)
{
    const QFileInfoList filer = QDir(datakatalog).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : filer)
        if (!unntatt.contains(f.fileName(), Qt::CaseInsensitive))
            return true;
    return false;
}

QString sha256(const QString& filsti)
{
    QFile f(filsti);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

bool skrivLoggpost(const QString& datakatalog, const Loggpost& post)
{
    const QString sti = datakatalog + loggnavn;
    QByteArray innhold;
    {
        QFile gammel(sti);
        if (gammel.exists()) {
            if (!gammel.open(QIODevice::ReadOnly))
                return false;
            innhold = gammel.readAll();
        }
    }
    if (!innhold.isEmpty() && !innhold.endsWith('\n'))
        innhold += '\n';
    // The file name comes last, so a name with tabs in it still reads back whole.
    innhold += QStringLiteral("%1\t%2\t%3\t%4\n")
                   .arg(post.tidspunkt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                   .arg(post.storrelse)
                   .arg(post.sha256, post.fil)
                   .toUtf8();
    QSaveFile ny(sti);
    if (!ny.open(QIODevice::WriteOnly))
        return false;
    if (ny.write(innhold) != innhold.size()) {
        ny.cancelWriting();
        return false;
    }
    return Lagrefil::fullfor(ny);
}

QStringList kjenteFilnavn()
{
    QStringList kjente;
    for (const TabellDef& t : Skjema::alle())
        kjente << t.navn + QStringLiteral(".dat");
    kjente << Skjema::egneTabellfiler() << QStringLiteral("oppsett.ini") << QStringLiteral("Faktura.ini");
    return kjente;
}

// The canonical name of a file the program itself keeps in the data folder, or an empty text.
QString kjentFilnavn(const QString& navn)
{
    for (const QString& k : kjenteFilnavn())
        if (k.compare(navn, Qt::CaseInsensitive) == 0)
            return k;
    return {};
}

// The program's files in the data folder that an archive of it must hold, each as a file or as
// a symbolic link (a user may keep a table on another disk): a link is followed, and one that
// leads nowhere fails the archive instead of being left out. With `alleTabeller` the seven
// tables always, so that one that is missing fails the backup as well.
QStringList filerSomMaMed(const QString& datakatalog, bool alleTabeller)
{
    QStringList ut;
    for (const QString& navn : kjenteFilnavn()) {
        const QFileInfo fil(datakatalog + navn);
        const bool tabell = std::any_of(Skjema::alle().cbegin(), Skjema::alle().cend(), [&](const TabellDef& t) {
            return t.navn + QStringLiteral(".dat") == navn;
        });
        if (fil.exists() || fil.isSymLink() || (alleTabeller && tabell))
            ut << navn;
    }
    return ut;
}

const QString ingentingEndret = QStringLiteral("Ingenting er endret.");

struct Innholdsfeil {
    QString melding;
    QString detaljer;
};

QString tabellfilFor(const QString& tabell)
{
    for (const QString& navn : Skjema::tabellnavn())
        if (navn.compare(tabell, Qt::CaseInsensitive) == 0)
            return navn + QStringLiteral(".dat");
    return tabell + QStringLiteral(".dat");
}

// What the set as a whole has that would make the program go wrong, in the user's words.
QString settfeiltekst(const Tabellfiler::Settfeil& f)
{
    switch (f.art) {
    case Tabellfiler::Settfeil::Art::Tilkobling:
        return QStringLiteral("Tabellfilene i sikkerhetskopien kan ikke åpnes sammen: %1 kan ikke kobles til de andre. ")
            .arg(f.fil);
    case Tabellfiler::Settfeil::Art::Tegnkoding:
        return QStringLiteral("Tabellfilen %1 i sikkerhetskopien har teksten sin i %2; Kornavik bruker bare UTF-8. ")
            .arg(f.fil, f.navn);
    case Tabellfiler::Settfeil::Art::Walmodus:
        return QStringLiteral("Tabellfilen %1 i sikkerhetskopien er lagret med en WAL-logg, som ikke er med i "
                              "sikkerhetskopien. ")
            .arg(f.fil);
    case Tabellfiler::Settfeil::Art::Skyggetabell:
        return QStringLiteral("Tabellfilen %1 i sikkerhetskopien har en tabell %2, som ville skjult tabellen i %3. ")
            .arg(f.fil, f.navn, tabellfilFor(f.navn));
    case Tabellfiler::Settfeil::Art::Utloser:
        return QStringLiteral("Tabellfilen %1 i sikkerhetskopien har utløseren (trigger) %2, som ikke hører til Kornavik. ")
            .arg(f.fil, f.navn);
    case Tabellfiler::Settfeil::Art::Visning:
        return QStringLiteral("Tabellfilen %1 i sikkerhetskopien har visningen (view) %2, som ikke hører til Kornavik. ")
            .arg(f.fil, f.navn);
    case Tabellfiler::Settfeil::Art::PakrevdFelt:
        for (const TabellDef& t : Skjema::alle() + Skjema::egne()) {
            if (t.navn.compare(f.tabell, Qt::CaseInsensitive) != 0)
                continue;
            for (const FeltDef& felt : t.felt)
                if (felt.navn.compare(f.navn, Qt::CaseInsensitive) == 0)
                    return QStringLiteral("Feltet %1 i tabellen %2 i sikkerhetskopien må ha en verdi (NOT NULL), men "
                                          "Kornavik lar feltene stå tomme. ")
                        .arg(f.navn, f.tabell);
        }
        return QStringLiteral("Tabellen %1 i sikkerhetskopien har feltet %2, som Kornavik ikke kjenner og som må ha en "
                              "verdi (NOT NULL). ")
            .arg(f.tabell, f.navn);
    }
    return {};
}

// Gives the program's files their usual spelling (an archive made on another system may hold
// "ADRESSER.DAT") and checks that the tables make one whole data set that the program can work
// with.
std::optional<Innholdsfeil> kontrollerInnhold(const QString& mappe, const QStringList& navn, const Grenser& grenser)
{
    QStringList har;
    for (const QString& n : navn) {
        const QString kjent = kjentFilnavn(n);
        if (kjent != n && !QFile::rename(mappe + QLatin1Char('/') + n, mappe + QLatin1Char('/') + kjent))
            return Innholdsfeil { QStringLiteral("Filen «%1» i arkivet kan ikke gis navnet «%2». ").arg(n, kjent)
                                      + ingentingEndret,
                                  {} };
        har << kjent;
    }

    QStringList mangler;
    for (const QString& tabell : Skjema::hovedtabellnavn())
        if (!har.contains(tabell + QStringLiteral(".dat")))
            mangler << tabell + QStringLiteral(".dat");
    if (mangler.size() == Skjema::hovedtabellnavn().size())
        return Innholdsfeil { QStringLiteral("Arkivet inneholder ingen data fra Kornavik. ") + ingentingEndret, {} };
    if (!mangler.isEmpty())
        return Innholdsfeil { QStringLiteral("Sikkerhetskopien mangler %1. ").arg(oppramsing(mangler)) + ingentingEndret,
                              {} };

    // Our own tables are checked as well when the archive holds them; one from before they
    // existed lacks them, and they come back empty.
    QList<TabellDef> tabeller = Skjema::alle();
    for (const TabellDef& egen : Skjema::egne())
        if (har.contains(egen.navn + QStringLiteral(".dat")))
            tabeller << egen;
    for (const TabellDef& tabell : tabeller) {
        const QString fil = tabell.navn + QStringLiteral(".dat");
        const Tabellfiler::Kontroll k
            = Tabellfiler::kontroller(mappe + QLatin1Char('/') + fil, tabell.navn, Skjema::pakrevdeFelt(tabell));
        switch (k.utfall) {
        case Tabellfiler::Kontroll::Utfall::Hel:
            break;
        case Tabellfiler::Kontroll::Utfall::Skadet:
            return Innholdsfeil { QStringLiteral("Tabellfilen %1 i sikkerhetskopien er skadet. ").arg(fil) + ingentingEndret,
                                  k.detaljer };
        case Tabellfiler::Kontroll::Utfall::ManglerTabell:
            return Innholdsfeil { QStringLiteral("Tabellfilen %1 i sikkerhetskopien har ikke tabellen %2. ")
                                          .arg(fil, tabell.navn)
                                      + ingentingEndret,
                                  {} };
        case Tabellfiler::Kontroll::Utfall::ManglerFelt:
            return Innholdsfeil { QStringLiteral("Tabellen %1 i sikkerhetskopien mangler %2 %3. ")
                                          .arg(tabell.navn,
                                               k.manglendeFelt.size() == 1 ? QStringLiteral("feltet")
                                                                           : QStringLiteral("feltene"),
                                               oppramsing(k.manglendeFelt))
                                      + ingentingEndret,
                                  {} };
        }
    }

    // Our own tables are made a step at a time and kept together: some of a step's tables
    // without the others is a set start-up would refuse. None of a step's is a set from before
    // that step.
    for (const Skjema::Egentabellsteg& steg : Skjema::egneSteg()) {
        QStringList egneMangler;
        for (const QString& egen : steg.filer)
            if (!har.contains(egen))
                egneMangler << egen;
        if (!egneMangler.isEmpty() && egneMangler.size() < steg.filer.size())
            return Innholdsfeil { QStringLiteral("Sikkerhetskopien mangler %1. ").arg(oppramsing(egneMangler)) + ingentingEndret,
                                  {} };
    }

    for (const QString& ini : { QStringLiteral("oppsett.ini"), QStringLiteral("Faktura.ini") }) {
        const qint64 storrelse = QFileInfo(mappe + QLatin1Char('/') + ini).size();
        if (har.contains(ini) && storrelse > grenser.maksBytePerInifil)
            return Innholdsfeil { QStringLiteral("Filen %1 i sikkerhetskopien er for stor (%2 byte; grensen er %3 byte). ")
                                          .arg(ini)
                                          .arg(storrelse)
                                          .arg(grenser.maksBytePerInifil)
                                      + ingentingEndret,
                                  {} };
    }

    // The whole set opened together as start-up opens it.
    if (const std::optional<Tabellfiler::Settfeil> f = Tabellfiler::kontrollerSett(mappe + QLatin1Char('/'), Skjema::tabellnavn()))
        return Innholdsfeil { settfeiltekst(*f) + ingentingEndret, f->detaljer };
    return std::nullopt;
}

// An archive without a step of our own tables restores a state from before that step: the mark
// that they were made goes, or start-up would take them for lost instead of making them anew.
// `navn` are the archive's files.
bool glemEgneTabeller(const QString& mappe, const QStringList& navn)
{
    int glem = 0;
    for (const Skjema::Egentabellsteg& steg : Skjema::egneSteg()) {
        const bool iArkivet = std::any_of(navn.cbegin(), navn.cend(), [&](const QString& n) { return steg.filer.contains(kjentFilnavn(n)); });
        if (!iArkivet)
            glem |= steg.merke;
    }
    const QString adresser = Skjema::adresser().navn + QStringLiteral(".dat");
    const int merker = Tabellfiler::brukerversjon(mappe + adresser).value_or(0);
    if (!(merker & glem))
        return true;
    try {
        Database db;
        db.settMappe(mappe, { Skjema::adresser().navn });
        SettDatamerker(db, merker & ~glem);
    } catch (const DbFeil&) {
        return false;
    }
    return true;
}

} // namespace

QString oppramsing(const QStringList& navn)
{
    return Oppramsing(navn);
}

QString filfilter()
{
    return QStringLiteral("Sikkerhetskopi (*.bkp)");
}

QString standardFilnavn(const QDate& dato)
{
    return QStringLiteral("Kornavik-%1.bkp").arg(dato.toString(QStringLiteral("yyyy-MM-dd")));
}

Resultat lag(TData& data, const QString& datakatalog, const QString& arkivfil, const QDateTime& tidspunkt,
             const Pakkekjorer& kjor)
{
    data.CloseTables();
    const QStringList unntatt = unntatteFiler(datakatalog);
    const QStringList pakrevde = filerSomMaMed(datakatalog, true);
    const Pakking pakking = [&](const Fremdrift& fremdrift) {
        return Arkiv::pakkInn(datakatalog, arkivfil, unntatt, pakrevde, fremdrift);
    };
    Arkiv::Resultat r;
    try {
        r = kjor ? kjor(pakking) : pakking({});
    } catch (...) {
        data.OpenTables();
        throw;
    }
    try {
        data.OpenTables();
    } catch (const DbFeil&) {
        // A table file that could not be packed cannot be opened either: the backup's message
        // names it, which the engine's would not.
        if (r.ok)
            throw;
    }
    if (!r.ok) {
        Resultat avbrutt = feil(r.feilmelding);
        avbrutt.avbrutt = r.avbrutt;
        return avbrutt;
    }
    Loggpost post { tidspunkt, QFileInfo(arkivfil).absoluteFilePath(), QFileInfo(arkivfil).size(), sha256(arkivfil) };
    if (!skrivLoggpost(datakatalog, post)) {
        Resultat r;
        r.melding = QStringLiteral("Sikkerhetskopien er laget, men den kunne ikke føres inn i loggen «%1».")
                        .arg(vist(datakatalog + loggnavn));
        return r;
    }
    return {};
}

std::optional<Loggpost> sisteLoggpost(const QString& datakatalog)
{
    QFile f(datakatalog + loggnavn);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList linjer = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = linjer.size() - 1; i >= 0; --i) {
        const QString linje = linjer[i].trimmed();
        const qsizetype t1 = linje.indexOf(QLatin1Char('\t'));
        const qsizetype t2 = linje.indexOf(QLatin1Char('\t'), t1 + 1);
        const qsizetype t3 = linje.indexOf(QLatin1Char('\t'), t2 + 1);
        if (t1 < 0 || t2 < 0 || t3 < 0)
            continue;
        Loggpost p;
        p.tidspunkt = QDateTime::fromString(linje.left(t1), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        bool ok = false;
        p.storrelse = linje.mid(t1 + 1, t2 - t1 - 1).toLongLong(&ok);
        p.sha256 = linje.mid(t2 + 1, t3 - t2 - 1);
        p.fil = linje.mid(t3 + 1);
        if (p.tidspunkt.isValid() && ok)
            return p;
    }
    return std::nullopt;
}

void beholdSisteKopier(const QString& mappe)
{
    QFileInfoList kopier = QDir(mappe).entryInfoList({ QStringLiteral("Kornavik-før-gjenoppretting-*.bkp") }, QDir::Files);
    // Newest first: by when they were written, then by name (two within one second).
    std::sort(kopier.begin(), kopier.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.lastModified() != b.lastModified())
            return a.lastModified() > b.lastModified();
        return a.fileName().size() != b.fileName().size() ? a.fileName().size() > b.fileName().size() : a.fileName() > b.fileName();
    });
    for (qsizetype i = BeholdteKopier; i < kopier.size(); ++i)
        QFile::remove(kopier.at(i).absoluteFilePath());
}

Resultat hentTilbake(const QString& datakatalog, const QString& arkivfil, const Grenser& grenser,
                     const QDateTime& tidspunkt, const Filsett::Stegvakt& vakt, const Fremdrift& fremdrift)
{
    const auto avbrutt = [] {
        Resultat r = feil(QStringLiteral("Gjenopprettingen ble avbrutt; ingenting er endret."));
        r.avbrutt = true;
        return r;
    };
    if (!QFileInfo(arkivfil).isFile())
        return {};
    const auto steg = [&vakt] {
        if (vakt)
            vakt();
    };
    QDir().mkpath(datakatalog);
    // The new set is read into a folder inside the data folder: one file system, so that the
    // switch is a rename of each file and nothing is copied while the data are half replaced.
    const QString ny = Filsett::nyMellommappe(datakatalog);
    if (ny.isEmpty())
        return feil(QStringLiteral("Kan ikke opprette en katalog i «%1» å lese arkivet inn i. ").arg(vist(datakatalog))
                    + ingentingEndret);
    struct Opprydding {
        QString mappe;
        ~Opprydding()
        {
            if (!mappe.isEmpty())
                QDir(mappe).removeRecursively();
        }
    } opprydding{ny};

    steg();
    QStringList navn;
    QStringList utelatt;
    const Arkiv::Resultat lest
        = Arkiv::pakkUt(arkivfil, ny, &navn, grenser.maksBytePerFil, grenser.maksTotalt,
                        [](const QString& basisnavn) { return !kjentFilnavn(basisnavn).isEmpty(); }, &utelatt);
    if (!lest.ok)
        return feil(lest.feilmelding + QLatin1Char('\n') + ingentingEndret);
    fremdrift(30);
    if (fremdrift.skalStoppe())
        return avbrutt();
    if (const std::optional<Innholdsfeil> f = kontrollerInnhold(ny, navn, grenser))
        return feil(f->melding, f->detaljer);
    if (!glemEgneTabeller(ny + QLatin1Char('/'), navn))
        return feil(QStringLiteral("Tabellfilen adresser.dat fra sikkerhetskopien kan ikke gjøres klar. ") + ingentingEndret);
    if (!Filsett::synk(ny))
        return feil(QStringLiteral("Filene fra arkivet kunne ikke skrives helt ut til disken i «%1». ").arg(vist(datakatalog))
                    + ingentingEndret);

    // Every table file of the data folder held from here until the new set is in: no other
    // program may be in the middle of a write whose journal would be played into a restored
    // file, and none may begin one.
    QStringList tabellfiler;
    for (const QString& tabell : Skjema::tabellnavn())
        tabellfiler << tabell + QStringLiteral(".dat");
    Tabellfiler::Enerett enerett;
    QString holdt;
    switch (enerett.ta(datakatalog, tabellfiler, &holdt)) {
    case Tabellfiler::Enerett::Utfall::Holdt:
        break;
    case Tabellfiler::Enerett::Utfall::Opptatt:
        return feil(QStringLiteral("Tabellfilen %1 er i bruk av et annet program. Lukk det andre programmet og prøv "
                                   "igjen. ")
                        .arg(holdt)
                    + ingentingEndret);
    case Tabellfiler::Enerett::Utfall::Ulesbar:
        return feil(QStringLiteral("Tabellfilen %1 i datakatalogen kan ikke låses mens sikkerhetskopien hentes "
                                   "tilbake. ")
                        .arg(holdt)
                    + ingentingEndret);
    }

    fremdrift(50);
    if (fremdrift.skalStoppe())
        return avbrutt();
    Resultat resultat;
    resultat.utelatt = utelatt;
    const QStringList unntatt = unntatteFiler(datakatalog);
    steg();
    if (harDatafiler(datakatalog, unntatt)) {
        const QString mappe = datakatalog + QString::fromUtf8(forrigeMappenavn);
        const QString stamme = mappe + QStringLiteral("/Kornavik-før-gjenoppretting-")
            + tidspunkt.toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
        // Two restores within one second must not let the second copy replace the first.
        QString kopi = stamme + QStringLiteral(".bkp");
        for (int n = 2; QFileInfo::exists(kopi); ++n)
            kopi = stamme + QStringLiteral("-%1.bkp").arg(n);
        QDir().mkpath(mappe);
        // The copy is a new file only: stopping it still changes nothing.
        Fremdrift kopiering;
        kopiering.meld = [&fremdrift](int p) { fremdrift(50 + p * 4 / 10); };
        kopiering.avbryt = fremdrift.avbryt;
        const Arkiv::Resultat lagret
            = Arkiv::pakkInn(datakatalog, kopi, unntatt, filerSomMaMed(datakatalog, false), kopiering);
        if (lagret.avbrutt)
            return avbrutt();
        if (!lagret.ok)
            return feil(QStringLiteral("Dataene i datakatalogen kunne ikke tas vare på før gjenopprettingen, så "
                                       "ingenting er hentet tilbake.\n")
                        + lagret.feilmelding);
        resultat.forrigeKopi = kopi;
    }

    // An archive from before our own tables existed restores a state in which they were empty:
    // rows left from the newer state would name organisation numbers and credited invoices
    // for customers and documents that the restored tables do not hold. They leave with the old
    // set, and start-up makes them again, empty; the earlier files are in the copy taken above.
    QStringList fjern;
    for (const QString& egen : Skjema::egneTabellfiler()) {
        const bool iArkivet = std::any_of(navn.cbegin(), navn.cend(), [&](const QString& n) {
            return kjentFilnavn(n).compare(egen, Qt::CaseInsensitive) == 0;
        });
        if (!iArkivet)
            fjern << egen;
    }
    // From here on the switch is not stopped: it is short, and done whole or undone whole.
    steg();
    fremdrift(90);
    const Filsett::Resultat byttet = Filsett::bytt(datakatalog, ny, fjern, vakt);
    if (!byttet.ok) {
        resultat.ok = false;
        resultat.melding = byttet.feilmelding;
        if (!resultat.forrigeKopi.isEmpty())
            resultat.melding += QStringLiteral("\nDataene slik de var før, ligger i «%1».").arg(vist(resultat.forrigeKopi));
        return resultat;
    }
    opprydding.mappe.clear();
    resultat.hentet = true;
    fremdrift(100);
    if (!resultat.forrigeKopi.isEmpty())
        beholdSisteKopier(QFileInfo(resultat.forrigeKopi).absolutePath());
    return resultat;
}

} // namespace Sikkerhetskopi

QString SisteSikkerhetskopiTekst(const QString& datakatalog)
{
    const std::optional<Sikkerhetskopi::Loggpost> post = Sikkerhetskopi::sisteLoggpost(datakatalog);
    if (!post)
        return QStringLiteral("Det er ikke tatt noen sikkerhetskopi med Kornavik fra denne katalogen ennå.");
    return QStringLiteral("Siste sikkerhetskopi ble tatt %1 kl. %2 til «%3».")
        .arg(post->tidspunkt.toString(QStringLiteral("dd.MM.yyyy")), post->tidspunkt.toString(QStringLiteral("hh:mm")),
             QDir::toNativeSeparators(post->fil));
}
