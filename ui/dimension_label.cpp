#include "dimension_label.h"

#include "dimension_label_accessible.h"

void DimensionLabel::setCaption(const QString& caption, QSize& measured)
{
    if (text() == caption)
        return;
    const QString previous = text();
    setText(caption);
    if (!measured.isValid())
        measured = sizeHint();
    resize(measured);
    DimensionLabelAccessible::announceTextChange(this, previous);
}
