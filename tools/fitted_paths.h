#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTransform>

class QFont;

// The outline of `text` set on a baseline at the origin. A positive `slant` leans the
// letters to the right by that many pixels per pixel of height, for fonts that are
// upright by design but are wanted in a sloping hand.
QPainterPath textOutline(const QString& text, const QFont& font, double slant = 0.0);

// Stretches `shape` along and across its own x axis, turns it by `angleDegrees`
// (positive = anticlockwise on the picture) and moves it, so that its bounding box
// becomes `box`. Used to make lettering fill the exact extents it must cover. The angle
// must stay clear of 45 degrees, where length and height cannot be told apart.
QTransform stretchIntoBox(const QPainterPath& shape, double angleDegrees, const QRectF& box);

// Scales `shape` evenly, turned by `angleDegrees`, so that its bounding box best matches
// `box` (equal error in width and height) and is centred on it. Keeps the proportions of
// drawn objects whose box is only roughly known.
QTransform scaleIntoBox(const QPainterPath& shape, double angleDegrees, const QRectF& box);

// Lettering stretched to fill `box` exactly, turned by `angleDegrees`.
QPainterPath textInBox(const QString& text, const QFont& font, const QRectF& box,
                       double angleDegrees = 0.0, double slant = 0.0);
