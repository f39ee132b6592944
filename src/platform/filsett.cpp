#include "platform/filsett.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace Filsett {

namespace {

const QString Merke = QStringLiteral(".kornavik-bytte");
const QString NyForstavelse = QStringLiteral(".kornavik-ny-");
const QString GammelForstavelse = QStringLiteral(".kornavik-gammel-");
const QString MerkeForstavelse = Merke + QLatin1Char('.');
// What the temporary names of written-through files carry between the file's own name and the
// process number.
const QString FilMerke = QStringLiteral(".kornavik-");

QString vist(const QString& sti)
{
    return QDir::toNativeSeparators(sti);
}

std::filesystem::path tilSti(const QString& sti)
{
    return std::filesystem::path(QFile::encodeName(sti).toStdString());
}

bool synkSti(const QString& sti, bool mappe)
{
    const int fd = ::open(QFile::encodeName(sti).constData(), (mappe ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Renames `fra` over `til`; the rename replaces `til` in one step.
bool flytt(const QString& fra, const QString& til)
{
    std::error_code ec;
    std::filesystem::rename(tilSti(fra), tilSti(til), ec);
    return !ec;
}

void fjernMappe(const QString& sti)
{
    std::error_code ec;
    std::filesystem::remove_all(tilSti(sti), ec);
}

QStringList vanligeFilnavn(const QString& mappe)
{
    QStringList ut;
    const QFileInfoList alle = QDir(mappe).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& f : alle) {
        if (f.isFile() && !f.isSymLink())
            ut << f.fileName();
    }
    return ut;
}

bool lever(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (pid == ::getpid())
        return false; // this run is only starting: nothing of its own is written yet
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The process number in a name "<forstavelse><pid>-…"; 0 when there is none.
qint64 pidI(const QString& navn, qsizetype fra)
{
    const qsizetype strek = navn.indexOf(QLatin1Char('-'), fra);
    if (strek <= fra)
        return 0;
    bool ok = false;
    const qint64 pid = navn.mid(fra, strek - fra).toLongLong(&ok);
    return ok ? pid : 0;
}

struct Merkeinnhold {
    qint64 pid = 0; // the process that made the replacement
    QString gammel;
    QString ny;
    QStringList filer;
    QStringList fjern;
};

QByteArray merketekst(const Merkeinnhold& m)
{
    QByteArray ut;
    ut += "pid\t" + QByteArray::number(m.pid) + '\n';
    ut += "gammel\t" + m.gammel.toUtf8() + '\n';
    ut += "ny\t" + m.ny.toUtf8() + '\n';
    for (const QString& f : m.filer)
        ut += "fil\t" + f.toUtf8() + '\n';
    for (const QString& f : m.fjern)
        ut += "fjern\t" + f.toUtf8() + '\n';
    ut += "slutt\n";
    return ut;
}

// A name from the marker is only ever a plain file name of the folder: nothing in the marker
// can point a move elsewhere.
bool trygtNavn(const QString& navn)
{
    return !navn.isEmpty() && !navn.contains(QLatin1Char('/')) && navn != QLatin1String(".")
        && navn != QLatin1String("..");
}

std::optional<Merkeinnhold> lesMerke(const QString& fil)
{
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Merkeinnhold m;
    bool slutt = false;
    for (const QByteArray& linje : f.readAll().split('\n')) {
        const qsizetype tab = linje.indexOf('\t');
        if (linje == "slutt") {
            slutt = true;
            continue;
        }
        if (tab < 0)
            continue;
        const QByteArray nokkel = linje.left(tab);
        const QString verdi = QString::fromUtf8(linje.mid(tab + 1));
        if (nokkel == "pid") {
            m.pid = verdi.toLongLong();
            continue;
        }
        if (!trygtNavn(verdi))
            return std::nullopt;
        if (nokkel == "gammel")
            m.gammel = verdi;
        else if (nokkel == "ny")
            m.ny = verdi;
        else if (nokkel == "fil")
            m.filer << verdi;
        else if (nokkel == "fjern")
            m.fjern << verdi;
    }
    if (!slutt || !m.gammel.startsWith(GammelForstavelse) || !m.ny.startsWith(NyForstavelse))
        return std::nullopt;
    return m;
}

void steg(const Stegvakt& vakt)
{
    if (vakt)
        vakt();
}

// Every file of the new set either still waits in its folder or has already moved in.
bool nyttSettHelt(const QDir& mappe, const Merkeinnhold& m)
{
    const QDir ny(mappe.filePath(m.ny));
    for (const QString& f : m.filer) {
        if (!QFileInfo::exists(ny.filePath(f)) && !QFileInfo::exists(mappe.filePath(f)))
            return false;
    }
    return true;
}

// The moves of a replacement from wherever it stopped: the old files out, the new files in.
// Each move is one rename, and a file still waiting in the new set's folder means that the file
// of its name in the folder, when there is one, is still the old one.
bool fullfor(const QDir& mappe, const Merkeinnhold& m, const Stegvakt& vakt)
{
    const QDir gammel(mappe.filePath(m.gammel));
    const QDir ny(mappe.filePath(m.ny));
    bool ok = true;
    for (const QString& f : m.filer + m.fjern) {
        const bool venter = m.filer.contains(f) ? QFileInfo::exists(ny.filePath(f)) : true;
        if (venter && QFileInfo::exists(mappe.filePath(f))) {
            steg(vakt);
            ok = flytt(mappe.filePath(f), gammel.filePath(f)) && ok;
        }
    }
    ok = synkSti(gammel.path(), true) && ok;
    for (const QString& f : m.filer) {
        if (QFileInfo::exists(ny.filePath(f))) {
            steg(vakt);
            ok = flytt(ny.filePath(f), mappe.filePath(f)) && ok;
        }
    }
    return synkSti(mappe.path(), true) && ok;
}

// The old set back: each file that moved out moves back, and a file that the new set brought
// where none was before goes.
void tilbakestill(const QDir& mappe, const Merkeinnhold& m)
{
    const QDir gammel(mappe.filePath(m.gammel));
    const QDir ny(mappe.filePath(m.ny));
    for (const QString& f : m.filer + m.fjern) {
        const bool nyFlyttetInn = m.filer.contains(f) && !QFileInfo::exists(ny.filePath(f));
        if (QFileInfo::exists(gammel.filePath(f)))
            flytt(gammel.filePath(f), mappe.filePath(f));
        else if (nyFlyttetInn)
            QFile::remove(mappe.filePath(f));
    }
    synkSti(mappe.path(), true);
}

void fjernMerke(const QDir& mappe)
{
    QFile::remove(mappe.filePath(Merke));
    synkSti(mappe.path(), true);
}

// The program's own temporary folders and files in `mappe` that a process no longer running
// left: a new or an old set, an unfinished marker, a file written through under a temporary
// name.
void ryddOpp(const QDir& mappe)
{
    const QFileInfoList alle = mappe.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : alle) {
        const QString navn = f.fileName();
        qint64 pid = 0;
        if (navn.startsWith(NyForstavelse))
            pid = pidI(navn, NyForstavelse.size());
        else if (navn.startsWith(GammelForstavelse))
            pid = pidI(navn, GammelForstavelse.size());
        else if (navn.startsWith(MerkeForstavelse))
            pid = pidI(navn, MerkeForstavelse.size());
        else if (const qsizetype i = navn.indexOf(FilMerke); i > 0)
            pid = pidI(navn, i + FilMerke.size());
        if (pid <= 0 || lever(pid))
            continue;
        if (f.isDir() && !f.isSymLink())
            fjernMappe(f.filePath());
        else
            QFile::remove(f.filePath());
    }
}

} // namespace

QString nyMellommappe(const QString& mappe)
{
    QTemporaryDir ny(QDir(mappe).filePath(NyForstavelse + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
    if (!ny.isValid())
        return {};
    ny.setAutoRemove(false);
    return ny.path();
}

bool synk(const QString& mappe)
{
    bool ok = true;
    for (const QString& f : vanligeFilnavn(mappe))
        ok = synkSti(QDir(mappe).filePath(f), false) && ok;
    return synkSti(mappe, true) && ok;
}

QString midlertidigNavn(const QString& fil)
{
    return fil + FilMerke + QString::number(::getpid()) + QLatin1Char('-')
        + QString::number(QRandomGenerator::global()->generate64(), 36);
}

Resultat bytt(const QString& mappe, const QString& nyMappe, const QStringList& fjern, const Stegvakt& vakt)
{
    const QDir dir(mappe);
    const QFileInfo nyInfo(nyMappe);
    if (!nyInfo.isDir() || QFileInfo(nyInfo.absolutePath()).canonicalFilePath() != QFileInfo(mappe).canonicalFilePath()
        || !nyInfo.fileName().startsWith(NyForstavelse))
        return {false, QStringLiteral("Filene som skal inn i «%1», ligger ikke der de skal.").arg(vist(mappe))};
    const QStringList filer = vanligeFilnavn(nyMappe);
    for (const QString& f : filer) {
        const QFileInfo mal(dir.filePath(f));
        if (mal.isDir() && !mal.isSymLink())
            return {false, QStringLiteral("«%1» er en katalog, ikke en fil.").arg(vist(mal.filePath()))};
    }

    QTemporaryDir gammel(dir.filePath(GammelForstavelse + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
    if (!gammel.isValid())
        return {false, QStringLiteral("Kan ikke skrive i katalogen «%1»: %2").arg(vist(mappe), gammel.errorString())};
    gammel.setAutoRemove(false);

    Merkeinnhold m;
    m.pid = ::getpid();
    m.gammel = QFileInfo(gammel.path()).fileName();
    m.ny = nyInfo.fileName();
    m.filer = filer;
    for (const QString& f : fjern) {
        if (trygtNavn(f) && !filer.contains(f))
            m.fjern << f;
    }

    // The marker is whole on disk before the first file moves: written under a name of its
    // own, synced, renamed into place, and the folder synced.
    steg(vakt);
    const QString utkast = dir.filePath(MerkeForstavelse + QString::number(::getpid()) + QStringLiteral("-utkast"));
    {
        QFile f(utkast);
        const QByteArray tekst = merketekst(m);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(tekst) != tekst.size() || !f.flush()) {
            f.close();
            QFile::remove(utkast);
            fjernMappe(gammel.path());
            return {false, QStringLiteral("Kan ikke skrive i katalogen «%1»: %2").arg(vist(mappe), f.errorString())};
        }
        f.close();
    }
    if (!synkSti(utkast, false) || !synkSti(gammel.path(), true) || !synkSti(mappe, true)) {
        QFile::remove(utkast);
        fjernMappe(gammel.path());
        return {false, QStringLiteral("Kan ikke skrive filene i «%1» helt ut til disken.").arg(vist(mappe))};
    }
    steg(vakt);
    if (!flytt(utkast, dir.filePath(Merke)) || !synkSti(mappe, true)) {
        QFile::remove(utkast);
        fjernMappe(gammel.path());
        return {false, QStringLiteral("Kan ikke skrive i katalogen «%1».").arg(vist(mappe))};
    }

    if (!fullfor(dir, m, vakt)) {
        // A rename within one folder hardly ever fails; when one does, the old set goes back
        // at once rather than waiting for the next start.
        tilbakestill(dir, m);
        fjernMerke(dir);
        fjernMappe(gammel.path());
        return {false, QStringLiteral("Filene i «%1» kunne ikke byttes ut. Dataene er som før.").arg(vist(mappe))};
    }
    steg(vakt);
    fjernMerke(dir);
    steg(vakt);
    fjernMappe(gammel.path());
    fjernMappe(nyMappe);
    return {};
}

Utfall fullforAvbrutt(const QString& mappe, const QString& undermappe)
{
    const QDir dir(mappe);
    Utfall utfall = Utfall::Ingen;
    if (QFileInfo::exists(dir.filePath(Merke))) {
        const std::optional<Merkeinnhold> m = lesMerke(dir.filePath(Merke));
        // Another copy of the program is replacing the files right now: nothing is touched.
        if (m && lever(m->pid))
            return Utfall::Pagar;
        if (m && nyttSettHelt(dir, *m) && fullfor(dir, *m, {})) {
            utfall = Utfall::Fullfort;
        } else {
            if (m)
                tilbakestill(dir, *m);
            utfall = Utfall::Tilbakestilt;
        }
        fjernMerke(dir);
        if (m) {
            fjernMappe(dir.filePath(m->gammel));
            fjernMappe(dir.filePath(m->ny));
        }
    }
    ryddOpp(dir);
    if (!undermappe.isEmpty() && QFileInfo(dir.filePath(undermappe)).isDir())
        ryddOpp(QDir(dir.filePath(undermappe)));
    return utfall;
}

} // namespace Filsett
