#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// The windows are laid out for a 12-pixel text (9 points at 96 dpi). A user who has chosen a
// larger text gets the whole layout that much larger (TextScale, in window_rules), as a display
// scale would make it; a smaller text leaves it as designed. Sizes are device-independent pixels,
// so display scaling is not counted twice.

// The font's size in device-independent pixels, at the screen's logical dots per inch.
qreal PixelSizeOf(const QFont& font, qreal logicalDpi);

// The largest scale at which a window of `client` size, with `frame` added around it by the
// window manager, still fits `available`, but never below 1, where a window is as designed.
qreal FittingScale(const QSize& client, const QSize& frame, const QSize& available);

// The scale at which the windows are laid out, for a text `textScale` times as large as the
// design's (see TextScale) and a main window of `client` size with `frame` around it on a
// screen with `available` room. The text size is the user's choice: the windows grow with it,
// as far as the screen holds them, and never shrink below their design.
qreal WindowLayoutScale(qreal textScale, const QSize& client, const QSize& frame,
                        const QSize& available);

// A rectangle of the designed layout at `scale`, rounded as Qt rounds a scaled screen's
// rectangles: the corner and the size each to the nearest pixel.
QRect Scaled(const QRect& designed, qreal scale);
QSize Scaled(const QSize& designed, qreal scale);
