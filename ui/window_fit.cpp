/*
 * Caps the text's scale by what the screen holds; a text scale of exactly 1.0 skips the screen,
 * however small.
 */
#include "window_fit.h"

#include "layout_scale.h"

#include <algorithm>

qreal WindowLayoutScale(qreal textScale, const QSize& client, const QSize& frame,
                        const QSize& available)
{
    if (textScale == 1.0)
        return textScale;
    return std::min(textScale, FittingScale(client, frame, available));
}
