#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner that centres `size` in `area`, halving the differences by integer division
// (towards zero, so a window larger than the area overhangs it equally on both sides).
QPoint CenteredTopLeft(const QRect& area, const QSize& size);
