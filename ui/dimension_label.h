#pragma once

#include <QLabel>

// A label that shows one dimension over the drawing. Its accessible name (set in the form)
// says what it measures; assistive technology reads the dimension itself as its value.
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
