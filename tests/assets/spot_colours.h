#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdlib>

// Where each dimension label's top-left corner lies in the main diagram's own pixels.
struct LabelSpot {
    const char* label;
    QPoint topLeft;
};
inline constexpr LabelSpot kLabelSpots[] = {
    {"l1", {141, 182}}, {"l3", {497, 218}}, {"lv", {338, 262}},  {"lh3", {456, 279}},
    {"l2", {273, 323}}, {"lh1", {70, 338}}, {"lh2", {430, 394}},
};
// A label text up to this wide, and as tall as a label, must stand on solid spot green.
inline constexpr QSize kLabelBox{43, 15};

inline bool Near(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline const QColor kSpotGreen(30, 254, 30);

// The first pixel of `box` in `image` that is not spot green, or a null point.
inline QPoint FirstNonSpotPixel(const QImage& image, const QRect& box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!Near(image.pixelColor(x, y), kSpotGreen, 8))
                return {x, y};
    return {};
}
