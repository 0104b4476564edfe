#pragma once

#include <QPoint>
#include <QRectF>

#include <vector>

class QPainter;

// A bright-green bar in the main diagram on which one dimension label of the main window
// is written. The label is black text without a background, so it needs a solid spot
// under the whole area its text may take.
struct SpotBar {
    const char* label;
    QRectF extent;      // where the green reaches, in 1x pixels
    QPoint labelCorner; // the label's top-left corner in picture pixels
    double riseDegrees; // how far the bar rises to the right
    double endRounding; // 1 for semicircular ends; less for tighter ends
};

const std::vector<SpotBar>& labelSpots();

// Paints each spot as the pill closest to its extent that still holds the whole area its
// label's text may take (kSpotTextRoom), so that area is solid green.
void paintLabelSpots(QPainter& painter);
