#include "main_diagram.h"

#include "drawing_helpers.h"
#include "fitted_paths.h"
#include "label_spots.h"
#include "landscape.h"
#include "picture_fonts.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr QSize pictureSize(635, 472);

const QColor wireWhite(230, 255, 230);
const QColor wireDark(20, 60, 20);
constexpr double wireWidth = 2.5;
constexpr double darkWireWidth = 1.6;

struct Wire {
    QPointF from;
    QPointF to;
};

void drawWires(QPainter& painter)
{
    const Wire whiteWires[] = {
        {px(300, 125), px(329, 122)}, // upper bar of the mast-top frame
        {px(296, 160), px(329, 154)}, // lower bar, which carries the feed point
        {px(300, 125), px(219, 439)}, // left wing, front edge
        {px(296, 160), px(61, 272)},  // left wing, upper edge
        {px(61, 272), px(219, 439)},  // left wing, outer edge
        {px(329, 154), px(611, 317)}, // right wing, upper edge
        {px(361, 220), px(611, 317)}, // right wing, outer edge
    };
    for (const Wire& wire : whiteWires) {
        drawLine(painter, wire.from, wire.to, wireWhite, wireWidth);
    }
    // The right wing's back edge runs away from the viewer, behind the mast top.
    drawLine(painter, px(329, 122), px(361, 219), wireDark, darkWireWidth);
}

void drawMastTop(QPainter& painter)
{
    // A dull violet fitting on the upper bar.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 80, 115));
    painter.drawEllipse(pixelSpan(316, 320, 119, 126));

    // The feed point: a small shaded cyan sphere lit from the upper left.
    const QRectF sphere = pixelSpan(311, 321, 152, 161);
    QRadialGradient shading(sphere.center(), sphere.width() / 2.0,
                            sphere.center() + QPointF(-1.8, -2.0));
    shading.setColorAt(0.0, QColor(55, 237, 255));
    shading.setColorAt(0.3, QColor(47, 218, 234));
    shading.setColorAt(0.65, QColor(40, 202, 220));
    shading.setColorAt(1.0, QColor(10, 175, 225));
    painter.setBrush(shading);
    painter.drawEllipse(sphere);
}

void drawFeedPointCallout(QPainter& painter, const PictureFonts& fonts)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(pixelSpan(345, 353, 149, 150));
    painter.drawPath(
        textInBox(QStringLiteral("FEEDPOINT"), fonts.sansBold, pixelSpan(359, 448, 142, 153)));
}

// The height of the feed point above the ground: a shaft covering pixel columns 314-315
// from its plain foot on row 300 up to a narrow head whose tip stops just under the sphere.
void drawFeedHeightArrow(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(75, 205, 75));
    painter.drawRect(QRectF(314.0, 179.0, 2.0, 122.0));
    painter.drawPolygon(
        QPolygonF{{QPointF(315.0, 165.2), QPointF(318.8, 181.0), QPointF(311.2, 181.0)}});
}

// The span of the wing on the ground, from level with the front corner towards the right
// corner, in a paler green.
void drawGroundSpanArrow(QPainter& painter)
{
    drawDoubleArrow(painter, px(262, 440), px(580, 330),
                    ArrowStyle{QColor(102, 211, 103), 2.5, 15.0, 9.0});
}

} // namespace

QImage drawMainDiagram(const PictureFonts& fonts, int scale)
{
    QImage canvas = makeCanvas(pictureSize, scale, Qt::black);
    paintLandscape(canvas, scale);

    QPainter painter(&canvas);
    prepareScaledPainter(painter, scale);
    drawWires(painter);
    drawMastTop(painter);
    drawFeedPointCallout(painter, fonts);
    drawFeedHeightArrow(painter);
    drawGroundSpanArrow(painter);
    // Last, so nothing is drawn across the spots where the labels' text will stand.
    paintLabelSpots(painter);
    painter.end();
    return canvas;
}
