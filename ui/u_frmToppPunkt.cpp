#include "u_frmToppPunkt.h"

#include "assets/pictures.h"

TfrmToppPunkt::TfrmToppPunkt(const QWidget* mainWindow)
    : DetailWindow(mainWindow)
{
    setupUi(this);
    fixClientSize();
    Image1->setPicture(LoadPicture(Picture::TopPoint, devicePixelRatioF()));
}
