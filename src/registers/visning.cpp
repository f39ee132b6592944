/*
 * Default Visning: runs the dialog with exec() and returns its result.
 */
#include "registers/visning.h"

#include <QDialog>

int visModalt(QDialog& dialog)
{
    return dialog.exec();
}
