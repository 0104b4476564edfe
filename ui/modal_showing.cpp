/*
 * Blocks in the dialog's nested event loop, then returns its result code.
 */
#include "modal_showing.h"

#include <QDialog>

int ShowWindowModally(QDialog& window)
{
    return window.exec();
}
