/*
 * Builds the form, then fills its picture; setupUi goes first because it creates Image1.
 */
#include "u_frmButterfly.h"

TfrmButterfly::TfrmButterfly(const QWidget* mainWindow)
    : DetailWindow(mainWindow)
{
    setupUi(this);
    showPicture(*Image1, Picture::Butterfly);
}
