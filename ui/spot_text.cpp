#include "spot_text.h"

#include <QLabel>
#include <QPalette>

void KeepTextDarkOnSpot(QLabel& label)
{
    // Only the text colour is set; every other role stays inherited from the window.
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}
