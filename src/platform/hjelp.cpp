/*
 * Every help, folder and web request goes through one opener: either the one installed with
 * settApner or the default, which sends qrc addresses to Hjelpevindu and all others to the
 * desktop. A context number becomes a page name only when that page is compiled in, and a
 * Hjelp.chm in the working directory replaces any page.
 */
#include "platform/hjelp.h"

#include "platform/hjelpevindu.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Hjelp {

namespace {

const QString HjelpFil = QStringLiteral("Hjelp.chm");
const QString Ressursmappe = QStringLiteral(":/help");
const QString Innholdsside = QStringLiteral("index.html");

// A function-local static, so a replacement set by settApner stays in force for every later call.
Apner& apnerHolder()
{
    static Apner apner;
    return apner;
}

// The compiled-in help pages in the program's own window; everything else to the desktop.
bool apneSelv(const QUrl& adresse)
{
    if (adresse.scheme() == QLatin1String("qrc")) {
        Hjelpevindu::vis(adresse);
        return true;
    }
    return QDesktopServices::openUrl(adresse);
}

bool apne(const QUrl& adresse)
{
    if (!adresse.isValid() || adresse.isEmpty())
        return false;
    const Apner& apner = apnerHolder();
    return apner ? apner(adresse) : apneSelv(adresse);
}

QString chmSti()
{
    // Resolved against the current directory at each call, so a change of working directory
    // changes which file is found.
    const QFileInfo fil(QDir::current().absoluteFilePath(HjelpFil));
    return fil.isFile() ? fil.absoluteFilePath() : QString();
}

QString sidenavn(int kontekst)
{
    const QString navn = QStringLiteral("%1.html").arg(kontekst);
    // Context 1080 gives "1080.html" when ":/help/1080.html" is compiled in; a context with no
    // page falls back to the table of contents.
    return QFile::exists(Ressursmappe + QLatin1Char('/') + navn) ? navn : Innholdsside;
}

QUrl adresseFor(const QString& side)
{
    const QString chm = chmSti();
    // When the CHM exists, the page name is dropped: the file opens as a whole.
    return chm.isEmpty() ? Hjelpevindu::adresse(side) : QUrl::fromLocalFile(chm);
}

} // namespace

QList<int> kontekster()
{
    return {KontekstFirmaveiviser, KontekstForhandsvisning, KontekstSelger, KontekstHovedvindu,
            KontekstKunde, KontekstVare, KontekstOrdre, KontekstOppsett, KontekstSikkerhetskopi,
            KontekstInnbetalinger, KontekstEpost, KontekstPurring};
}

QUrl hjelpAdresse(int kontekst)
{
    return adresseFor(sidenavn(kontekst));
}

bool visHjelp(int kontekst)
{
    return apne(hjelpAdresse(kontekst));
}

bool visHjelpFil()
{
    return apne(adresseFor(Innholdsside));
}

QString finnKalkulator()
{
    static const char* const kalkulatorer[] = {"gnome-calculator", "kcalc", "mate-calc",
                                               "galculator", "xcalc"};
    // The list's order is the order of preference; the first one found wins.
    for (const char* navn : kalkulatorer) {
        const QString sti = QStandardPaths::findExecutable(QString::fromLatin1(navn));
        if (!sti.isEmpty())
            return sti;
    }
    return QString();
}

bool startKalkulator()
{
    const QString kalkulator = finnKalkulator();
    return !kalkulator.isEmpty() && QProcess::startDetached(kalkulator, {});
}

bool apneMappe(const QString& sti)
{
    if (sti.isEmpty())
        return false;
    return apne(QUrl::fromLocalFile(QDir(sti).absolutePath()));
}

bool apneNettsted(const QUrl& adresse)
{
    return apne(adresse);
}

void settApner(Apner apner)
{
    // An empty function makes apne fall back to apneSelv.
    apnerHolder() = std::move(apner);
}

} // namespace Hjelp
