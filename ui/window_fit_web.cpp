/*
 * Ignores the text's scale and caps the screen's at 1.0, so the layout can only shrink.
 */
#include "layout_scale.h"
#include "window_fit.h"

#include <algorithm>

qreal WindowLayoutScale(qreal, const QSize& client, const QSize& frame, const QSize& available)
{
    return std::min(1.0, ScaleToFit(client, frame, available));
}
