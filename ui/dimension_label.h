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

// A label that stands on a bright-green spot of a fixed picture (see diagram_spots.h) keeps
// black text under every palette: a dark theme's light text would all but vanish on the green.
// Black on the spot green has a contrast of about 15:1; the rest of the palette still follows
// the desktop.
void KeepTextDarkOnSpot(QLabel& label);
