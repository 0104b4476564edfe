#include "label_spots.h"

#include "diagram_spots.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// How far inside the pill's outline the text area stays, clear of the antialiased rim.
constexpr double roomAroundText = 1.0;

// The room a label's text may take, beside its corner.
QRectF labelTextArea(const SpotBar& spot)
{
    return {QPointF(spot.labelCorner), QSizeF(kSpotTextRoom)};
}

// A straight bar of half-length `halfLength` and half-thickness `halfThickness`, centred
// on `centre`, rising by `rise` radians, whose four corners are rounded with `cornerRadius`
// (equal to halfThickness for a pill with semicircular ends).
struct Bar {
    QPointF centre;
    double halfLength;
    double halfThickness;
    double cornerRadius;
    double rise;

    // Coordinates along and across the bar, folded into one quadrant.
    QPointF local(QPointF point) const
    {
        const QPointF d = point - centre;
        const double c = std::cos(rise);
        const double s = std::sin(rise);
        return {std::abs(d.x() * c - d.y() * s), std::abs(d.x() * s + d.y() * c)};
    }

    bool holds(QPointF point, double room) const
    {
        const QPointF p = local(point);
        const double a = halfLength - room;
        const double b = halfThickness - room;
        const double r = std::max(cornerRadius - room, 0.0);
        if (p.x() > a || p.y() > b) {
            return false;
        }
        if (p.x() > a - r && p.y() > b - r) {
            return std::hypot(p.x() - (a - r), p.y() - (b - r)) <= r;
        }
        return true;
    }

    QRectF bounds() const
    {
        const double c = std::cos(rise);
        const double s = std::sin(rise);
        const double straightLength = halfLength - cornerRadius;
        const double straightThickness = halfThickness - cornerRadius;
        const double halfWidth = straightLength * c + straightThickness * s + cornerRadius;
        const double halfHeight = straightLength * s + straightThickness * c + cornerRadius;
        return {centre.x() - halfWidth, centre.y() - halfHeight, 2 * halfWidth, 2 * halfHeight};
    }

    QPainterPath outline() const
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(-halfLength, -halfThickness, 2 * halfLength, 2 * halfThickness),
                            cornerRadius, cornerRadius);
        // Rising to the right is an anticlockwise turn on the picture, whose y points down.
        const QTransform place =
            QTransform().rotateRadians(-rise) * QTransform::fromTranslate(centre.x(), centre.y());
        return place.map(path);
    }
};

// How far the bar's bounds stray from the extent it should have: worst side first, then
// all four sides together.
std::pair<double, double> misfit(const Bar& bar, const QRectF& extent)
{
    const QRectF b = bar.bounds();
    const std::array<double, 4> errors{
        std::abs(b.left() - extent.left()), std::abs(b.right() - extent.right()),
        std::abs(b.top() - extent.top()), std::abs(b.bottom() - extent.bottom())};
    return {*std::max_element(errors.begin(), errors.end()),
            errors[0] + errors[1] + errors[2] + errors[3]};
}

// Searches a small neighbourhood of the bar that the extent alone implies. A tilted bar
// whose extent is only just taller than the text needs to be thicker than that extent
// suggests, so the search trades a pixel or two of extent for solid green under the text.
Bar fitBar(const SpotBar& spot)
{
    const double rise = spot.riseDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(rise);
    const double s = std::sin(rise);
    const QRectF extent = spot.extent;
    const QRectF text = labelTextArea(spot);
    const std::array<QPointF, 4> textCorners{text.topLeft(), text.topRight(), text.bottomLeft(),
                                             text.bottomRight()};

    // A pill whose semicircle centres lie `axis` apart and which is `thickness` thick has
    // an extent of axis * cos + thickness by axis * sin + thickness.
    const double axis = (extent.width() - extent.height()) / (c - s);
    const double nominalThickness = extent.width() - axis * c;
    const double nominalLength = axis + nominalThickness;

    // Steps of a quarter pixel: centre shifts up to 3 px, thickness -1 to +8 px and length
    // -4 to +8 px from the nominal pill.
    constexpr double step = 0.25;
    Bar best{};
    std::pair<double, double> bestMisfit{1e9, 1e9};
    for (int shiftX = -12; shiftX <= 12; ++shiftX) {
        for (int shiftY = -12; shiftY <= 12; ++shiftY) {
            for (int thicker = -4; thicker <= 32; ++thicker) {
                for (int longer = -8; longer <= 16; ++longer) {
                    Bar bar;
                    bar.centre = extent.center() + QPointF(shiftX * step, shiftY * step);
                    bar.halfLength = (nominalLength + longer * 2 * step) / 2.0;
                    bar.halfThickness = (nominalThickness + thicker * step) / 2.0;
                    bar.cornerRadius = bar.halfThickness * spot.endRounding;
                    bar.rise = rise;
                    const bool holdsText =
                        std::all_of(textCorners.begin(), textCorners.end(),
                                    [&](QPointF p) { return bar.holds(p, roomAroundText); });
                    if (!holdsText) {
                        continue;
                    }
                    const auto m = misfit(bar, extent);
                    if (m < bestMisfit) {
                        bestMisfit = m;
                        best = bar;
                    }
                }
            }
        }
    }
    if (bestMisfit.first > 1e8) {
        qFatal("no pill near the extent of spot %s holds its label's text", spot.label);
    }
    return best;
}

} // namespace

const std::vector<SpotBar>& labelSpots()
{
    // A rising bar must be thicker than a level one to hold the same text area, and
    // that makes it taller overall. The steep `lv` bar therefore rises 3.5 rather than the
    // intended 4 degrees and has only partly rounded ends; otherwise it would reach 3-4 px
    // past its extent.
    static const std::vector<SpotBar> spots{
        {"l1", {120, 181, 73, 19}, {141, 182}, 0.0, 1.0},
        {"l3", {477, 217, 71, 17}, {497, 218}, 0.0, 1.0},
        {"lv", {324, 261, 58, 18}, {338, 262}, 3.5, 0.5},
        {"lh3", {437, 279, 70, 15}, {456, 279}, 0.0, 1.0},
        {"l2", {257, 320, 64, 19}, {273, 323}, 2.0, 1.0},
        {"lh1", {51, 337, 69, 20}, {70, 338}, 0.0, 1.0},
        {"lh2", {409, 393, 78, 17}, {430, 394}, 0.0, 1.0},
    };
    return spots;
}

void paintLabelSpots(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kDiagramSpotGreen));
    for (const SpotBar& spot : labelSpots()) {
        painter.drawPath(fitBar(spot).outline());
    }
}
