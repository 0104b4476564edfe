/*
 * Finds how far a window may be enlarged and scales its rectangles to whole pixels.
 */
#include "layout/layout_scale.h"

#include <algorithm>

namespace {
constexpr qreal kPointsPerInch = 72.0;
} // namespace

qreal PixelSizeOf(const QFont& font, qreal logicalDpi)
{
    // A font set in points reports -1 here; 9 pt at 96 dpi gives 12.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * logicalDpi / kPointsPerInch;
}

qreal FittingScale(const QSize& client, const QSize& frame, const QSize& available)
{
    if (client.isEmpty())
        return 1.0;
    const qreal across = qreal(available.width() - frame.width()) / client.width();
    const qreal down = qreal(available.height() - frame.height()) / client.height();
    // The tighter direction decides; a client larger than its room still gets 1.0.
    return std::max(1.0, std::min(across, down));
}

qreal WindowLayoutScale(qreal textScale, const QSize& client, const QSize& frame,
                        const QSize& available)
{
    return std::min(textScale, FittingScale(client, frame, available));
}

QRect Scaled(const QRect& designed, qreal scale)
{
    // Corner and size round separately, so equal sizes stay equal anywhere: at 1.5, x 3 and width
    // 5 become 5 and 8.
    return {(QPointF(designed.topLeft()) * scale).toPoint(), Scaled(designed.size(), scale)};
}

QSize Scaled(const QSize& designed, qreal scale)
{
    return (QSizeF(designed) * scale).toSize();
}
