#include "setup/nyklient.h"

#include <QFileInfo>

QString KlientnavnFeil(const QString& navn)
{
    if (navn.trimmed().isEmpty())
        return QStringLiteral("Du må taste inn klientens navn.");
    // The name is used untrimmed and relative to the current folder, so the file checked is
    // exactly "<name>.kld".
    if (QFileInfo::exists(navn + QStringLiteral(".kld")))
        return QStringLiteral("Det finnes allerede en klient med samme navn.");
    return {};
}
