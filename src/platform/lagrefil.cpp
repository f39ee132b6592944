/*
 * Commits a QSaveFile only after its buffer is flushed without error. For a failed write, it
 * builds a Norwegian reason by looking at the target path, its folder and the file's error code.
 */
#include "platform/lagrefil.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace Lagrefil {

bool fullfor(QSaveFile& fil)
{
    // Left uncommitted, the temporary file goes with the QSaveFile, and errorString() keeps
    // the cause (cancelWriting() would put its own text there).
    if (!fil.flush() || fil.error() != QFileDevice::NoError)
        return false;
    // Only now is the temporary file renamed over `sti`, and a failed rename also gives false.
    return fil.commit();
}

QString grunn(const QString& sti, QFileDevice::FileError feil)
{
    const QFileInfo fil(sti);
    const QFileInfo mappe(fil.absolutePath());
    const QString vistMappe = QDir::toNativeSeparators(mappe.filePath());
    // A directory with the target's name is checked before the folder, because its folder may
    // exist and be writable. Example: "/tmp/a" where a is a directory gives "det finnes en katalog
    // med det navnet".
    if (fil.isDir())
        return QStringLiteral("det finnes en katalog med det navnet");
    if (!mappe.exists())
        return QStringLiteral("katalogen %1 finnes ikke").arg(vistMappe);
    if (!mappe.isDir())
        return QStringLiteral("%1 er ingen katalog").arg(vistMappe);
    if (feil == QFileDevice::ResourceError)
        return QStringLiteral("det er ikke plass til den på disken");
    // A missing file is not counted as unwritable; only an existing read-only file or folder, or
    // Qt's own PermissionsError, gives this text.
    if (feil == QFileDevice::PermissionsError || !mappe.isWritable() || (fil.exists() && !fil.isWritable()))
        return QStringLiteral("det er ikke lov å skrive i katalogen %1").arg(vistMappe);
    return QStringLiteral("filen kunne ikke skrives helt");
}

} // namespace Lagrefil
