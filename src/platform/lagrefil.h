#pragma once

#include <QFileDevice>
#include <QString>

class QSaveFile;

namespace Lagrefil {

// Puts a file written through QSaveFile in place only when everything written reached the file.
// QSaveFile buffers what is written and, in Qt 6.4, commit() renames the file into place even
// when the buffered rest could not be written (a full disk): a short file would replace the
// whole one. Here the buffer is written out and its error checked first; on failure nothing is
// renamed, the earlier file stays as it was, the file's errorString() says why, and the
// temporary file is removed when the QSaveFile goes.
bool fullfor(QSaveFile& fil);

// Why the file `sti` could not be written, in Norwegian, for the end of a message ("Kan ikke
// skrive filen X: " + grunn): the folder is missing or no folder, a folder has the name, there is
// no room on the disk (`feil`, the file's error(), says so), or writing there is not allowed.
// Qt's own texts for these are the system's, in English.
QString grunn(const QString& sti, QFileDevice::FileError feil = QFileDevice::UnspecifiedError);

} // namespace Lagrefil
