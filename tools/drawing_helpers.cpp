/*
 * Draws lines, dots, rings and arrows with a QPainter from positions and sizes in 1x picture
 * pixels. The canvas comes first, then one scaling of its painter by the same factor, after which
 * the drawing functions need not know the scale. They leave their pen and brush set on the
 * painter, so code that paints directly afterwards has to set its own. Arrows combine a shaft with
 * separately filled heads, both worked out from the two end points.
 */
#include "drawing_helpers.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

QPointF px(double x, double y)
{
    return {x + 0.5, y + 0.5};
}

QRectF pixelSpan(double x0, double x1, double y0, double y1)
{
    // Both end pixels count, hence the added 1: columns 21 to 40 start at x = 21 and are 20 wide.
    return {x0, y0, x1 - x0 + 1.0, y1 - y0 + 1.0};
}

QImage makeCanvas(QSize pictureSize, int scale, QColor background)
{
    QImage canvas(pictureSize * scale, QImage::Format_RGB32);
    canvas.fill(background);
    return canvas;
}

void prepareScaledPainter(QPainter& painter, int scale)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // This multiplies the painter's current transform, so a second call would enlarge the drawing
    // again.
    painter.scale(scale, scale);
}

void drawLine(QPainter& painter, QPointF from, QPointF to, QColor colour, double width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
}

void drawDashedLine(QPainter& painter, QPointF from, QPointF to, QColor colour, double width,
                    double dashLength, double gapLength)
{
    // Laid out by hand rather than with a pen pattern: the dash lengths stay in pixels
    // whatever the pen width, and the gaps are evened out so that the line starts and ends
    // with a whole dash at its two corners.
    const QLineF line(from, to);
    const double total = line.length();
    // Also catches a zero length, which would otherwise be a divisor below.
    if (total <= dashLength) {
        drawLine(painter, from, to, colour, width);
        return;
    }
    // n dashes have n - 1 gaps between them, so n = (total + gap) / (dash + gap). For a total of
    // 50, dashes of 6 and gaps of 4 that is 5.4, rounded to 5, and the gap becomes (50 - 30) / 4 =
    // 5. The minimum of 2 keeps the next divisor above zero.
    const int dashes =
        std::max(2, static_cast<int>(std::lround((total + gapLength) / (dashLength + gapLength))));
    const double gap = (total - dashes * dashLength) / (dashes - 1);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < dashes; ++i) {
        const double start = i * (dashLength + gap);
        painter.drawLine(line.pointAt(start / total), line.pointAt((start + dashLength) / total));
    }
}

void drawDot(QPainter& painter, QPointF centre, double diameter, QColor colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, diameter / 2.0, diameter / 2.0);
}

void drawRing(QPainter& painter, QPointF centre, double outerDiameter, QColor colour, double width)
{
    // The pen straddles its path: diameter 11 and width 2 give radius 4.5, so the outer edge lies
    // at 5.5.
    const double radius = (outerDiameter - width) / 2.0;
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

QPolygonF arrowHead(QPointF tip, QPointF towards, double length, double width)
{
    const QLineF back(tip, towards);
    // The two points must differ, or this divides by zero.
    const QPointF unit = (back.p2() - back.p1()) / back.length();
    const QPointF across(-unit.y(), unit.x());
    const QPointF base = tip + unit * length;
    return QPolygonF{{tip, base + across * (width / 2.0), base - across * (width / 2.0)}};
}

namespace {

void fillHead(QPainter& painter, const QPolygonF& head, QColor colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(head);
}

// Where the shaft meets a head of the given length, a little inside the head so that
// no seam shows between them.
QPointF shaftEnd(QPointF tip, QPointF towards, double headLength)
{
    const QLineF back(tip, towards);
    return back.pointAt(std::max(0.0, headLength - 1.0) / back.length());
}

} // namespace

void drawArrow(QPainter& painter, QPointF tail, QPointF tip, const ArrowStyle& style)
{
    painter.setPen(QPen(style.colour, style.shaftWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(tail, shaftEnd(tip, tail, style.headLength));
    fillHead(painter, arrowHead(tip, tail, style.headLength, style.headWidth), style.colour);
}

void drawDoubleArrow(QPainter& painter, QPointF firstTip, QPointF secondTip,
                     const ArrowStyle& style)
{
    painter.setPen(QPen(style.colour, style.shaftWidth, Qt::SolidLine, Qt::FlatCap));
    // With tips 203 apart and heads of 10, the shaft runs from 9 to 194.
    painter.drawLine(shaftEnd(firstTip, secondTip, style.headLength),
                     shaftEnd(secondTip, firstTip, style.headLength));
    fillHead(painter, arrowHead(firstTip, secondTip, style.headLength, style.headWidth),
             style.colour);
    fillHead(painter, arrowHead(secondTip, firstTip, style.headLength, style.headWidth),
             style.colour);
}
