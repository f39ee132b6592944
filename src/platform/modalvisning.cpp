#include "platform/modalvisning.h"

#include <QDialog>

// An empty std::function counts as none, so the dialog runs its own exec().
int VisModalt(QDialog& dialog, const Modalvisning& vis)
{
    return vis ? vis(dialog) : dialog.exec();
}
