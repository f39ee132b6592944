#include "platform/enkeltkopi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace {

const QString Lasnavn = QStringLiteral(".kornavik.lock");
const QByteArray Vekk = QByteArrayLiteral("vis\n");

// One name per folder and user: two users' copies never meet, nor two folders'.
QString tjenernavn(const QString& mappe)
{
    const QString kanonisk = QFileInfo(mappe).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(kanonisk.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("kornavik-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

} // namespace

Enkeltkopi::Enkeltkopi(const QString& datamappe, QObject* forelder)
    : QObject(forelder)
    , m_mappe(datamappe)
{
}

Enkeltkopi::~Enkeltkopi() = default;

QString Enkeltkopi::lasfilnavn()
{
    return Lasnavn;
}

bool Enkeltkopi::ta()
{
    if (!QFileInfo(m_mappe).isDir() && !QDir().mkpath(m_mappe))
        return true;
    m_las = std::make_unique<QLockFile>(QDir(m_mappe).filePath(Lasnavn));
    // A lock is stale only when its process is gone (QLockFile asks the system), never because
    // it is old: a copy may stay open for weeks.
    m_las->setStaleLockTime(0);
    if (!m_las->tryLock(0)) {
        if (m_las->error() != QLockFile::LockFailedError) {
            // A folder the lock cannot be written in: start-up reports a read-only folder.
            m_las.reset();
            return true;
        }
        QString app;
        m_las->getLockInfo(&m_pid, &m_maskin, &app);
        m_las.reset();
        return false;
    }
    m_tjener = std::make_unique<QLocalServer>();
    const QString navn = tjenernavn(m_mappe);
    // A socket left by a killed copy would stop this one listening; the lock says it is dead.
    QLocalServer::removeServer(navn);
    m_tjener->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_tjener->listen(navn)) {
        connect(m_tjener.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* forbindelse = m_tjener->nextPendingConnection()) {
                connect(forbindelse, &QLocalSocket::disconnected, forbindelse, &QObject::deleteLater);
                connect(forbindelse, &QLocalSocket::readyRead, this, [this, forbindelse] {
                    if (forbindelse->readAll().contains(Vekk))
                        emit vekket();
                });
            }
        });
    }
    return true;
}

QString Enkeltkopi::opptattMelding() const
{
    return QStringLiteral("Kornavik er allerede åpen på denne datamappen (prosess %1 på maskin %2).")
        .arg(m_pid)
        .arg(m_maskin.isEmpty() ? QStringLiteral("ukjent") : m_maskin);
}

bool Enkeltkopi::vekkDenAndre(int ventMs) const
{
    QLocalSocket forbindelse;
    forbindelse.connectToServer(tjenernavn(m_mappe));
    if (!forbindelse.waitForConnected(ventMs))
        return false;
    forbindelse.write(Vekk);
    const bool ok = forbindelse.waitForBytesWritten(ventMs);
    forbindelse.disconnectFromServer();
    return ok;
}
