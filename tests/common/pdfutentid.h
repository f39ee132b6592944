#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// A PDF's bytes with its creation time blanked: the one thing two writings of the same pages
// differ in (given one hash seed, see QT_HASH_SEED), so they compare byte for byte.
inline QByteArray PdfUtenTidspunkt(const QByteArray& pdf)
{
    static const QRegularExpression tid(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    return QString::fromLatin1(pdf).replace(tid, QStringLiteral("/CreationDate ()")).toLatin1();
}
