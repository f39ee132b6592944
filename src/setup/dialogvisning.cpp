/*
 * Uses the given function if there is one, otherwise exec(), and returns the dialog result.
 */
#include "setup/dialogvisning.h"

#include <QDialog>

int VisModalt(QDialog& dialog, const DialogVisning& visning)
{
    return visning ? visning(dialog) : dialog.exec();
}
