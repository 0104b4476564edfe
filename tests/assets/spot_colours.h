#pragma once

#include "../../ui/diagram_spots.h"
#include "designed_rects.h"
#include "dimension_label_names.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdlib>

// Where each dimension label's top-left corner lies in the main diagram's own pixels, as the
// main window's form places the labels over the picture.
struct LabelSpot {
    const char* label;
    QPoint topLeft;
};
inline const QList<LabelSpot> kLabelSpots = [] {
    const QPoint picture = DesignedRect("u_frmMain", "Image1").topLeft();
    QList<LabelSpot> spots;
    for (const char* label : kDimensionLabels)
        spots.append({label, DesignedRect("u_frmMain", label).topLeft() - picture});
    return spots;
}();
// A label text up to this wide, and as tall as a label, must stand on solid spot green.
inline constexpr QSize kLabelBox = kSpotTextRoom;

inline bool Near(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline const QColor kSpotGreen(kDiagramSpotGreen);

// The first pixel of `box` in `image` that is not spot green, or a null point.
inline QPoint FirstNonSpotPixel(const QImage& image, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!Near(image.pixelColor(x, y), kSpotGreen, 8))
                return {x, y};
    return {};
}
