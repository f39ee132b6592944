/*
 * Reads, writes and deletes secrets in the desktop secret store through QtKeychain, each under the
 * service name in tjeneste and the caller's key. Each call builds a job on the stack and runs it
 * to its end in a local event loop, so every function blocks until the store answers. QtKeychain's
 * errors are folded into the three Utfall values.
 */
#include "platform/nokkelring.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

const QString tjeneste = QStringLiteral("Kornavik");

// Runs `jobb` to its end; the store answers through the event loop.
void kjor(QKeychain::Job& jobb)
{
    // Never the plain-text file QtKeychain can fall back on: without a secret store, nothing is kept.
    jobb.setInsecureFallback(false);
    // The job lives on the caller's stack, so it must not delete itself after finishing; its scope
    // destroys it.
    jobb.setAutoDelete(false);
    QEventLoop lokke;
    QObject::connect(&jobb, &QKeychain::Job::finished, &lokke, &QEventLoop::quit);
    jobb.start();
    // Keys and clicks are held back while the store answers, so the user cannot start another
    // command meanwhile; other events still run, which is how the job's answer arrives.
    lokke.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

namespace Nokkelring {

Lest les(const QString& nokkel)
{
    QKeychain::ReadPasswordJob jobb(tjeneste);
    jobb.setKey(nokkel);
    kjor(jobb);
    switch (jobb.error()) {
    case QKeychain::NoError:
        // The secret is taken as text, not as binary data.
        return { Utfall::Ok, jobb.textData(), {} };
    case QKeychain::EntryNotFound:
        // Kept apart from a failure, so the caller can tell an empty store from one it cannot
        // reach.
        return { Utfall::Mangler, {}, {} };
    default:
        // Any other error, such as a refusal or no reachable store, is reported as no store,
        // together with the store's own text.
        return { Utfall::IngenNokkelring, {}, jobb.errorString() };
    }
}

Utfall skriv(const QString& nokkel, const QString& hemmelighet, QString* feil)
{
    QKeychain::WritePasswordJob jobb(tjeneste);
    jobb.setKey(nokkel);
    jobb.setTextData(hemmelighet);
    kjor(jobb);
    if (jobb.error() == QKeychain::NoError)
        return Utfall::Ok;
    // `feil` is optional; without it the explanation is dropped.
    if (feil)
        *feil = jobb.errorString();
    return Utfall::IngenNokkelring;
}

Utfall slett(const QString& nokkel, QString* feil)
{
    QKeychain::DeletePasswordJob jobb(tjeneste);
    jobb.setKey(nokkel);
    kjor(jobb);
    // A missing entry counts as removed, so slett needs no read first.
    if (jobb.error() == QKeychain::NoError || jobb.error() == QKeychain::EntryNotFound)
        return Utfall::Ok;
    if (feil)
        *feil = jobb.errorString();
    return Utfall::IngenNokkelring;
}

} // namespace Nokkelring
