#include "dimension_label.h"

#include <QPalette>

void DimensionLabel::setCaption(const QString& caption, QSize& measured)
{
    if (text() == caption)
        return;
    setText(caption);
    if (!measured.isValid())
        measured = sizeHint();
    resize(measured);
}

void KeepTextDarkOnSpot(QLabel& label)
{
    // Only the text colour is set; every other role stays inherited from the window.
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}
