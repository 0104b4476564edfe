/*
 * Centres on each axis separately: 800 in 1920 starts 560 in.
 */
#include "window_placement.h"

QPoint CenteredTopLeft(const QRect& area, const QSize& size)
{
    return {area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / 2};
}
