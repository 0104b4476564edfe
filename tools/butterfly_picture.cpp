#include "butterfly_picture.h"

#include "drawing_helpers.h"
#include "fitted_paths.h"
#include "picture_fonts.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

constexpr QSize pictureSize(480, 267);

const QColor ink(Qt::black);
constexpr double wireWidth = 2.6;
constexpr double dimensionWidth = 1.8;
constexpr double extensionWidth = 1.6;

// Drawing-office lettering leans about 15 degrees.
const double letterSlant = std::tan(15.0 * std::numbers::pi / 180.0);

const ArrowStyle dimensionArrow{ink, dimensionWidth, 10.0, 6.0};
const ArrowStyle currentArrow{ink, 1.5, 10.0, 7.0};

const QPointF upperTerminal = px(256, 141);
const QPointF lowerTerminal = px(225, 158);
constexpr double terminalDiameter = 11.0;
constexpr double terminalLineWidth = 2.0;

// Where a wire coming from `from` meets the rim of a terminal ring.
QPointF ringEdge(QPointF from, QPointF centre)
{
    const QLineF toCentre(from, centre);
    const double rim = terminalDiameter / 2.0 - terminalLineWidth / 2.0;
    return toCentre.pointAt((toCentre.length() - rim) / toCentre.length());
}

void drawOutline(QPainter& painter)
{
    drawLine(painter, px(58, 47), px(58, 249), ink, wireWidth);
    drawLine(painter, px(423, 49), px(423, 250), ink, wireWidth);
    // One straight wire is both the left triangle's upper side and the right one's lower.
    drawLine(painter, px(58, 47), px(423, 250), ink, wireWidth);
    drawLine(painter, px(58, 249), ringEdge(px(58, 249), lowerTerminal), ink, wireWidth);
    drawLine(painter, px(423, 49), ringEdge(px(423, 49), upperTerminal), ink, wireWidth);
    drawRing(painter, lowerTerminal, terminalDiameter, ink, terminalLineWidth);
    drawRing(painter, upperTerminal, terminalDiameter, ink, terminalLineWidth);

    drawDot(painter, px(58, 150), 9.0, ink);
    drawDot(painter, px(423, 150), 9.0, ink);
}

void drawCurrentArrows(QPainter& painter)
{
    struct Arrow {
        QPointF tail;
        QPointF head;
    };
    const Arrow arrows[] = {
        {px(74, 120), px(74, 82)},    {px(74, 180), px(74, 219)},  {px(409, 77), px(409, 116)},
        {px(409, 218), px(409, 182)}, {px(115, 93), px(151, 113)}, {px(320, 210), px(356, 230)},
        {px(134, 225), px(166, 207)}, {px(336, 114), px(365, 98)},
    };
    for (const Arrow& arrow : arrows) {
        drawArrow(painter, arrow.tail, arrow.head, currentArrow);
    }
}

QPainterPath lettering(const PictureFonts& fonts, const char* text, const QRectF& box,
                       double angleDegrees)
{
    return textInBox(QString::fromUtf8(text), fonts.technical, box, angleDegrees, letterSlant);
}

// The height of the left side: vertical, arrows pointing outwards onto extension lines.
void drawLeftSideDimension(QPainter& painter, const PictureFonts& fonts)
{
    drawLine(painter, QPointF(36.5, 48.0), QPointF(58.0, 48.0), ink, extensionWidth);
    drawLine(painter, px(31, 249), px(58, 249), ink, extensionWidth);
    drawDoubleArrow(painter, QPointF(41.5, 47.0), QPointF(41.5, 250.0), dimensionArrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(lettering(fonts, "λ/6", pixelSpan(21, 40, 134, 166), 90.0));
}

// The right triangle's upper side, from the terminal to the corner: a dimension line
// parallel to the side between two extension lines at right angles to it.
void drawUpperSideDimension(QPainter& painter, const PictureFonts& fonts)
{
    drawLine(painter, px(256, 139), px(237, 103), ink, extensionWidth);
    drawLine(painter, px(423, 49), px(411, 26), ink, extensionWidth);
    const QPointF from = px(249, 125);
    const QPointF to = px(416, 35);
    drawDoubleArrow(painter, from, to, dimensionArrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(
        lettering(fonts, "λ/6", pixelSpan(313, 345, 58, 85), QLineF(from, to).angle()));
}

// From the upper terminal along the upper side, over the corner and down the right side
// to B: a quarter wavelength in all. The line bends round the corner in a circular arc
// that meets both straight parts without a kink.
void drawQuarterWaveDimension(QPainter& painter, const PictureFonts& fonts)
{
    const QPointF start = px(241, 110);
    const QPointF alongSide = px(392, 25);
    const double downX = 440.0; // the vertical part covers pixel columns 439 and 440
    const double arcTop = 15.0; // the line's top edge on pixel row 14
    const QPointF end(downX, 149.0);

    // The circle touches the vertical x = downX and has its top at arcTop; its radius
    // follows from touching the slanted part as well.
    const QLineF slant(start, alongSide);
    const QPointF direction = (alongSide - start) / slant.length();
    const QPointF inward(-direction.y(), direction.x()); // towards the corner's inside
    const double radius = (inward.x() * (downX - start.x()) + inward.y() * (arcTop - start.y())) /
                          (1.0 + inward.x() - inward.y());
    const QPointF centre(downX - radius, arcTop + radius);
    const QPointF touch = centre - inward * radius;
    const double touchAngle = QLineF(centre, touch).angle();

    QPainterPath line(start);
    line.lineTo(touch);
    line.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), touchAngle,
               -touchAngle);
    line.lineTo(end);

    // The line stops under each head so the tips stay sharp.
    const double trimmed = dimensionArrow.headLength - 1.0;
    QPainterPath visible;
    const double startTrim = line.percentAtLength(trimmed);
    const double endTrim = line.percentAtLength(line.length() - trimmed);
    constexpr int steps = 400;
    visible.moveTo(line.pointAtPercent(startTrim));
    for (int i = 1; i <= steps; ++i) {
        visible.lineTo(line.pointAtPercent(startTrim + (endTrim - startTrim) * i / steps));
    }
    painter.setPen(QPen(ink, dimensionWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(visible);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(
        arrowHead(start, alongSide, dimensionArrow.headLength, dimensionArrow.headWidth));
    painter.drawPolygon(
        arrowHead(end, QPointF(downX, 100.0), dimensionArrow.headLength, dimensionArrow.headWidth));

    // B's extension line, which the arrow tip touches.
    drawLine(painter, QPointF(419.5, 150.0), QPointF(446.5, 150.0), ink, extensionWidth);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(lettering(fonts, "λ/4", pixelSpan(364, 392, 9, 34), slant.angle()));
}

void drawPointNames(QPainter& painter, const PictureFonts& fonts)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(lettering(fonts, "A", pixelSpan(62, 74, 142, 158), 0.0));
    painter.drawPath(lettering(fonts, "B", pixelSpan(405, 415, 141, 157), 0.0));
}

} // namespace

QImage drawButterflyPicture(const PictureFonts& fonts, int scale)
{
    QImage canvas = makeCanvas(pictureSize, scale, Qt::white);
    QPainter painter(&canvas);
    prepareScaledPainter(painter, scale);
    drawOutline(painter);
    drawCurrentArrows(painter);
    drawLeftSideDimension(painter, fonts);
    drawUpperSideDimension(painter, fonts);
    drawQuarterWaveDimension(painter, fonts);
    drawPointNames(painter, fonts);
    painter.end();
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}
