#include "platform/hjelp.h"

#include "platform/lagrefil.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace Hjelp {

namespace {

const QString HjelpFil = QStringLiteral("Hjelp.chm");
const QString Ressursmappe = QStringLiteral(":/help");
const QString Innholdsside = QStringLiteral("index.html");

Apner& apnerHolder()
{
    static Apner apner;
    return apner;
}

bool apne(const QUrl& adresse)
{
    if (!adresse.isValid() || adresse.isEmpty())
        return false;
    const Apner& apner = apnerHolder();
    return apner ? apner(adresse) : QDesktopServices::openUrl(adresse);
}

QString chmSti()
{
    const QFileInfo fil(QDir::current().absoluteFilePath(HjelpFil));
    return fil.isFile() ? fil.absoluteFilePath() : QString();
}

QString sidenavn(int kontekst)
{
    const QString navn = QStringLiteral("%1.html").arg(kontekst);
    return QFile::exists(Ressursmappe + QLatin1Char('/') + navn) ? navn : Innholdsside;
}

QString utskriftsmappe()
{
    QString rot = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (rot.isEmpty())
        rot = QDir::temp().absoluteFilePath(QStringLiteral("kornavik"));
    return QDir(rot).absoluteFilePath(QStringLiteral("hjelp"));
}

// The pages link to each other, so all of them are written together. They are written
// every time, so that a newer program never shows the pages of an older one.
bool skrivUtSider(const QString& mappe)
{
    if (!QDir().mkpath(mappe))
        return false;
    QDirIterator sider(Ressursmappe, QDir::Files);
    while (sider.hasNext()) {
        const QFileInfo kilde(sider.next());
        QFile inn(kilde.filePath());
        if (!inn.open(QIODevice::ReadOnly))
            return false;
        QSaveFile ut(QDir(mappe).absoluteFilePath(kilde.fileName()));
        if (!ut.open(QIODevice::WriteOnly) || ut.write(inn.readAll()) < 0 || !Lagrefil::fullfor(ut))
            return false;
    }
    return true;
}

QUrl adresseFor(const QString& side)
{
    const QString chm = chmSti();
    if (!chm.isEmpty())
        return QUrl::fromLocalFile(chm);
    const QString mappe = utskriftsmappe();
    if (!skrivUtSider(mappe))
        return QUrl();
    return QUrl::fromLocalFile(QDir(mappe).absoluteFilePath(side));
}

} // namespace

QList<int> kontekster()
{
    return {KontekstFirmaveiviser, KontekstForhandsvisning, KontekstSelger, KontekstHovedvindu,
            KontekstKunde, KontekstVare, KontekstOrdre, KontekstOppsett};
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
    apnerHolder() = std::move(apner);
}

} // namespace Hjelp
