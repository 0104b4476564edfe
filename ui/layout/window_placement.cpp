/*
 * Works out window positions by rectangle arithmetic alone; the caller gets a corner and no window
 * is moved here. A window is matched to a monitor by largest overlap, or by shortest gap when it
 * overlaps none. If that is not the active monitor, its offset from the monitor's corner is
 * carried over and then clamped.
 */
#include "layout/window_placement.h"

#include "window_rules/placement.h"

#include <algorithm>
#include <limits>

namespace {
long long overlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // Widened before multiplying, so the product is not computed in int.
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

long long squaredDistance(const QRect& a, const QRect& b)
{
    // Zero where the spans overlap on this axis. QRect::right() is the last pixel inside, so
    // neighbours ending at 1919 and starting at 1920 are 1 apart.
    const long long dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const long long dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

// The monitor the rectangle lies mainly on.
QRect monitorOf(const QRect& rect, const QList<QRect>& monitors)
{
    QRect best;
    long long bestArea = 0;
    for (const QRect& monitor : monitors) {
        if (const long long area = overlapArea(rect, monitor); area > bestArea) {
            bestArea = area;
            best = monitor;
        }
    }
    if (bestArea > 0)
        return best;
    // Strict comparison lets the first listed monitor win a tie; an empty list leaves `best` null,
    // which KeptOnActiveMonitor takes as "stay".
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const QRect& monitor : monitors) {
        if (const long long distance = squaredDistance(rect, monitor); distance < bestDistance) {
            bestDistance = distance;
            best = monitor;
        }
    }
    return best;
}
} // namespace

QPoint CenteredTopLeft(const QRect& area, const QSize& size)
{
    return {CentredStart(area.left(), area.width(), size.width()),
            CentredStart(area.top(), area.height(), size.height())};
}

QPoint KeptOnActiveMonitor(const QRect& placed, const QList<QRect>& monitors,
                           const QRect& activeMonitor)
{
    const QRect current = monitorOf(placed, monitors);
    if (current.isNull() || activeMonitor.isNull() || current == activeMonitor)
        return placed.topLeft();

    // From a monitor at x = 0 to one at 1920, a window at 100 goes to 2020.
    QRect moved = placed.translated(activeMonitor.topLeft() - current.topLeft());
    // Right and bottom edges first, so that a window larger than the monitor keeps its
    // top-left corner visible.
    if (moved.right() > activeMonitor.right())
        moved.moveRight(activeMonitor.right());
    if (moved.bottom() > activeMonitor.bottom())
        moved.moveBottom(activeMonitor.bottom());
    if (moved.left() < activeMonitor.left())
        moved.moveLeft(activeMonitor.left());
    if (moved.top() < activeMonitor.top())
        moved.moveTop(activeMonitor.top());
    return moved.topLeft();
}
