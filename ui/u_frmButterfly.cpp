#include "u_frmButterfly.h"

#include "assets/pictures.h"

TfrmButterfly::TfrmButterfly(const QWidget* mainWindow)
    : DetailWindow(mainWindow)
{
    setupUi(this);
    fixClientSize();
    describeAsPicture(*Image1);
    Image1->setPicture(LoadPicture(Picture::Butterfly, devicePixelRatioF()));
}
