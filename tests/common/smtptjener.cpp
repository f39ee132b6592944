/*
 * Starts the fixtures behind the mail tests. Testsertifikater makes two self-signed key pairs with
 * the openssl tool in its own temporary folder and points SSL_CERT_FILE at the trusted one until
 * it is destroyed. SmtpTjener starts the Python SMTP script with one of those pairs, waits for its
 * "klar <port>" line, and later reads back the messages the script has saved in the server's own
 * temporary folder. The server is handed paths into the certificate object's folder, so that
 * object is created first.
 */
#include "common/smtptjener.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

bool openssl(const QString& mappe, const QString& navn)
{
    QProcess p;
    p.setWorkingDirectory(mappe);
    p.start(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
              QStringLiteral("-nodes"), QStringLiteral("-keyout"), navn + QStringLiteral(".key"), QStringLiteral("-out"),
              navn + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
              QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1") });
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

Testsertifikater::Testsertifikater()
{
    // The second pair is only made when the first succeeded.
    m_ok = openssl(m_mappe.path(), QStringLiteral("klarert")) && openssl(m_mappe.path(), QStringLiteral("fremmed"));
    // The old value and whether it was set at all are kept apart, so the destructor can tell an
    // unset variable from one set to an empty value.
    m_haddeForrige = qEnvironmentVariableIsSet("SSL_CERT_FILE");
    m_forrige = qgetenv("SSL_CERT_FILE");
    // This is set even when certificate generation failed; the path may then name a file that does
    // not exist.
    qputenv("SSL_CERT_FILE", sertifikat(true).toUtf8());
}

Testsertifikater::~Testsertifikater()
{
    if (m_haddeForrige)
        qputenv("SSL_CERT_FILE", m_forrige);
    else
        qunsetenv("SSL_CERT_FILE");
}

QString Testsertifikater::sertifikat(bool klarert) const
{
    return m_mappe.filePath(klarert ? QStringLiteral("klarert.pem") : QStringLiteral("fremmed.pem"));
}

QString Testsertifikater::nokkel(bool klarert) const
{
    return m_mappe.filePath(klarert ? QStringLiteral("klarert.key") : QStringLiteral("fremmed.key"));
}

SmtpTjener::SmtpTjener(const Testsertifikater& sertifikater, const Valg& valg) : m_prosess(std::make_unique<QProcess>())
{
    QStringList argumenter { QStringLiteral(KV_TESTMAPPE "/common/smtptjener.py"), QStringLiteral("--mappe"), m_mappe.path(),
                             QStringLiteral("--sikkerhet"), valg.sikkerhet, QStringLiteral("--sertifikat"),
                             sertifikater.sertifikat(valg.klarert), QStringLiteral("--nokkel"), sertifikater.nokkel(valg.klarert) };
    if (!valg.bruker.isEmpty())
        argumenter << QStringLiteral("--bruker") << valg.bruker << QStringLiteral("--passord") << valg.passord;
    if (!valg.avvisMottaker.isEmpty())
        argumenter << QStringLiteral("--avvis-mottaker") << valg.avvisMottaker;
    // Debian's own Python, where python3-aiosmtpd is installed, whatever else is first on PATH.
    m_prosess->setProcessChannelMode(QProcess::SeparateChannels);
    m_prosess->start(QStringLiteral("/usr/bin/python3"), argumenter);
    QByteArray ut;
    // Reads until the first full line of standard output arrives, giving up when 20 seconds pass
    // with no new output.
    while (m_prosess->waitForReadyRead(20000)) {
        ut += m_prosess->readAllStandardOutput();
        if (ut.contains('\n'))
            break;
    }
    // A first line "klar 2525" gives port 2525. Anything else, including no output at all, leaves
    // m_port at 0, so startet() is false, and m_feil holds what was read plus standard error.
    if (ut.startsWith("klar "))
        m_port = ut.mid(5).trimmed().toInt();
    else
        m_feil = QString::fromUtf8(ut + m_prosess->readAllStandardError());
}

SmtpTjener::~SmtpTjener()
{
    // The wait lets the killed process be reaped before the QProcess is destroyed.
    m_prosess->kill();
    m_prosess->waitForFinished(5000);
}

QList<QJsonObject> SmtpTjener::meldinger() const
{
    QList<QJsonObject> liste;
    // Messages are numbered from 1 without gaps. The list stops at the first number whose .eml
    // file is missing or whose .json record cannot be opened.
    for (int nr = 1;; ++nr) {
        if (!QFile::exists(m_mappe.filePath(QStringLiteral("melding-%1.eml").arg(nr))))
            break;
        QFile f(m_mappe.filePath(QStringLiteral("melding-%1.json").arg(nr)));
        if (!f.open(QIODevice::ReadOnly))
            break;
        // A record that does not parse as a JSON object is listed as an empty object rather than
        // ending the list.
        liste << QJsonDocument::fromJson(f.readAll()).object();
    }
    return liste;
}

QByteArray SmtpTjener::raMelding(int nr) const
{
    QFile f(m_mappe.filePath(QStringLiteral("melding-%1.eml").arg(nr)));
    // An unknown number gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
