#include "u_frmToppPunkt.h"

#include "assets/pictures.h"

TfrmToppPunkt::TfrmToppPunkt(const QWidget* mainWindow)
    : DetailWindow(mainWindow)
{
    setupUi(this);
    fixClientSize();
    describeAsPicture(*Image1);
    Image1->setPicture(LoadPicture(Picture::TopPoint, devicePixelRatioF()));
}
