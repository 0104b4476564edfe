#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner that centres `size` in `area`, on each axis as CentredStart does.
QPoint CenteredTopLeft(const QRect& area, const QSize& size);

// Where a window placed at `placed` goes, given the monitors and the one of the active
// window. It stays where it is unless it lies mainly on another monitor (the one it overlaps
// most, or the nearest when it overlaps none); then it is shifted by the offset between the
// two monitors and pushed inside the active window's monitor.
QPoint KeptOnActiveMonitor(const QRect& placed, const QList<QRect>& monitors,
                           const QRect& activeMonitor);
