/*
 * Sets up the form before showing the picture, since Image1 does not exist until then.
 */
#include "u_frmToppPunkt.h"

TfrmToppPunkt::TfrmToppPunkt(const QWidget* mainWindow)
    : DetailWindow(mainWindow)
{
    setupUi(this);
    showPicture(*Image1, Picture::TopPoint);
}
