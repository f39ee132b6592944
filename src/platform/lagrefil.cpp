#include "platform/lagrefil.h"

#include <QSaveFile>

namespace Lagrefil {

bool fullfor(QSaveFile& fil)
{
    // Left uncommitted, the temporary file goes with the QSaveFile, and errorString() keeps
    // the cause (cancelWriting() would put its own text there).
    if (!fil.flush() || fil.error() != QFileDevice::NoError)
        return false;
    return fil.commit();
}

} // namespace Lagrefil
