#pragma once

#include <QLabel>

// A label that shows one dimension over the drawing. Assistive technology reads what it
// measures (the accessible description set in the form) and the dimension together as the
// label's name (see DimensionLabelAccessible).
class DimensionLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Replaces the caption and sizes the label to it from its fixed top-left corner.
    // `measured` carries the caption's size between labels that get the same text, so that
    // it is measured only once: laying out text is most of what a recalculation costs.
    void setCaption(const QString& caption, QSize& measured);
};
