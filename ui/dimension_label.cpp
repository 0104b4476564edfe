/*
 * Changes text and size together, reusing a valid measurement passed in.
 */
#include "dimension_label.h"

void DimensionLabel::setCaption(const QString& caption, QSize& measured)
{
    if (text() == caption)
        return;
    setText(caption);
    if (!measured.isValid())
        measured = sizeHint();
    resize(measured);
}
