#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Certificates made for one test run with the openssl tool: `klarert` names 127.0.0.1 and is
// the bundle the sending trusts (SSL_CERT_FILE is set to it while the object lives); `fremmed`
// names 127.0.0.1 too but is trusted by nobody.
class Testsertifikater {
public:
    Testsertifikater();
    ~Testsertifikater();
    bool ok() const { return m_ok; }
    QString sertifikat(bool klarert) const;
    QString nokkel(bool klarert) const;

private:
    QTemporaryDir m_mappe;
    bool m_ok = false;
    QByteArray m_forrige;
    bool m_haddeForrige = false;
};

// The real SMTP server of tests/common/smtptjener.py (python3-aiosmtpd) on 127.0.0.1, running
// while the object lives.
class SmtpTjener {
public:
    struct Valg {
        QString sikkerhet = QStringLiteral("starttls"); // starttls, tls or ingen
        bool klarert = true;  // which certificate it presents
        QString bruker;       // empty: no login asked
        QString passord;
        QString avvisMottaker;
    };
    SmtpTjener(const Testsertifikater& sertifikater, const Valg& valg);
    ~SmtpTjener();
    bool startet() const { return m_port > 0; }
    QString feil() const { return m_feil; }
    int port() const { return m_port; }
    // What the server has taken, oldest first: the parsed record of each message.
    QList<QJsonObject> meldinger() const;
    QByteArray raMelding(int nr) const; // melding-nr.eml, counted from 1

private:
    QTemporaryDir m_mappe;
    std::unique_ptr<QProcess> m_prosess;
    int m_port = 0;
    QString m_feil;
};
