#pragma once

class QSaveFile;

namespace Lagrefil {

// Puts a file written through QSaveFile in place only when everything written reached the file.
// QSaveFile buffers what is written and, in Qt 6.4, commit() renames the file into place even
// when the buffered rest could not be written (a full disk): a short file would replace the
// whole one. Here the buffer is written out and its error checked first; on failure nothing is
// renamed, the earlier file stays as it was, the file's errorString() says why, and the
// temporary file is removed when the QSaveFile goes.
bool fullfor(QSaveFile& fil);

} // namespace Lagrefil
