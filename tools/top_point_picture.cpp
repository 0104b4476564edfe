#include "top_point_picture.h"

#include "drawing_helpers.h"
#include "fitted_paths.h"
#include "picture_fonts.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPathStroker>

namespace {

constexpr QSize pictureSize(488, 402);

const QColor ink(Qt::black);
constexpr double wireWidth = 3.0;
constexpr double connectionWidth = 2.5;
constexpr double leaderWidth = 1.6;
constexpr double dotDiameter = 8.0;
constexpr double dashLength = 15.0;
constexpr double gapLength = 9.0;

struct Wire {
    QPointF atMast;
    QPointF solidEnd;
    QPointF corner;
    QRectF insulator; // extent of the insulator drawn on this wire
};

const Wire wires[] = {
    {px(251, 96), px(74, 217), px(18, 257), pixelSpan(183, 212, 122, 150)},    // left upper
    {px(251, 107), px(79, 301), px(19, 369), pixelSpan(199, 222, 140, 162)},   // left lower
    {px(275, 101), px(388, 177), px(439, 212), pixelSpan(300, 330, 118, 140)}, // right upper
    {px(275, 117), px(385, 243), px(439, 305), pixelSpan(292, 322, 137, 168)}, // right lower
};

void drawMast(QPainter& painter)
{
    drawLine(painter, px(248, 79), px(248, 303), ink, wireWidth);
    drawLine(painter, px(272, 80), px(272, 300), ink, wireWidth);

    painter.setPen(QPen(ink, 2.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(250.5, 79.25, 22.0, 12.5));

    // The mast goes on down; a jagged break shows that it is cut off here.
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF{
        {px(248, 302), px(253, 292), px(258, 301), px(263, 291), px(268, 300), px(272, 293)}});
}

// An egg-shaped strain insulator lying along +x, a little fuller at one end,
// with a small ring-shaped eye at each end for the wire.
struct Insulator {
    QPainterPath body;    // the inside of the egg
    QPainterPath outline; // all of its ink, as a filled area
};

Insulator insulatorShape()
{
    QPainterPath egg;
    egg.moveTo(-11.0, 0.0);
    egg.cubicTo(-11.0, -5.5, -4.0, -7.0, 1.0, -7.0);
    egg.cubicTo(7.0, -7.0, 11.0, -4.0, 11.0, 0.0);
    egg.cubicTo(11.0, 4.0, 7.0, 7.0, 1.0, 7.0);
    egg.cubicTo(-4.0, 7.0, -11.0, 5.5, -11.0, 0.0);
    egg.closeSubpath();
    QPainterPath lines = egg;
    lines.addEllipse(QPointF(-13.5, 0.0), 2.5, 2.5);
    lines.addEllipse(QPointF(13.5, 0.0), 2.5, 2.5);

    QPainterPathStroker stroker;
    stroker.setWidth(2.2);
    return {egg, stroker.createStroke(lines)};
}

void drawWires(QPainter& painter)
{
    for (const Wire& wire : wires) {
        drawLine(painter, wire.atMast, wire.solidEnd, ink, wireWidth);
        drawDashedLine(painter, wire.solidEnd, wire.corner, ink, wireWidth, dashLength, gapLength);
    }
    // The far ends of each wing, joined by the wing's outer side.
    drawDashedLine(painter, px(18, 257), px(18, 369), ink, wireWidth, dashLength, gapLength);
    drawDashedLine(painter, px(439, 212), px(439, 305), ink, wireWidth, dashLength, gapLength);

    const Insulator insulator = insulatorShape();
    painter.setPen(Qt::NoPen);
    for (const Wire& wire : wires) {
        // QLineF measures angles anticlockwise on the picture, as the fitting does.
        const double angle = QLineF(wire.atMast, wire.solidEnd).angle();
        const QTransform place = scaleIntoBox(insulator.outline, angle, wire.insulator);
        // White inside, hiding the wire that the insulator interrupts.
        painter.setBrush(Qt::white);
        painter.drawPath(place.map(insulator.body));
        painter.setBrush(ink);
        painter.drawPath(place.map(insulator.outline));
    }
}

void drawConnections(QPainter& painter)
{
    // Named points a, b and d, and the two feed terminals.
    for (const QPointF dot :
         {px(177, 147), px(193, 172), px(331, 139), px(256, 172), px(281, 173)}) {
        drawDot(painter, dot, dotDiameter, ink);
    }
    drawLine(painter, px(177, 148), px(318, 163), ink, connectionWidth); // a to c
    drawLine(painter, px(193, 172), px(253, 173), ink, connectionWidth); // b to left terminal
    drawLine(painter, px(285, 174), px(326, 176), ink, connectionWidth); // right terminal to c
    drawLine(painter, px(331, 143), px(327, 172), ink, connectionWidth); // d to c
}

// A quickly hand-written cross: two slightly bowed strokes.
void drawHandwrittenX(QPainter& painter, const QRectF& box)
{
    const double inset = 1.2; // half the stroke, so the ink stays inside the box
    const QRectF r = box.adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath strokes;
    strokes.moveTo(r.topLeft());
    strokes.quadTo(QPointF(r.center().x() - 1.5, r.center().y() + 1.0), r.bottomRight());
    strokes.moveTo(r.topRight() + QPointF(-1.0, 0.0));
    strokes.quadTo(QPointF(r.center().x() + 1.0, r.center().y() + 1.5), r.bottomLeft());
    painter.drawPath(strokes);
}

void drawLeaderLines(QPainter& painter)
{
    drawLine(painter, px(188, 46), px(190, 127), ink, leaderWidth);
    drawLine(painter, px(188, 46), px(206, 121), ink, leaderWidth);
    drawLine(painter, px(315, 88), px(307, 120), ink, leaderWidth);
    drawLine(painter, px(315, 88), px(322, 131), ink, leaderWidth);
    drawLine(painter, px(283, 45), px(259, 83), ink, leaderWidth);
}

struct Caption {
    const char* text;
    QRectF extent;
};

void drawTexts(QPainter& painter, const PictureFonts& fonts)
{
    const Caption captions[] = {
        {"Isolatorer", pixelSpan(152, 243, 23, 39)},
        {"Mastetopp", pixelSpan(277, 383, 23, 44)},
        {"Isolatorer", pixelSpan(313, 404, 66, 82)},
        {"a", pixelSpan(160, 168, 128, 139)},
        {"b", pixelSpan(192, 202, 182, 198)},
        {"c", pixelSpan(333, 339, 162, 173)},
        {"d", pixelSpan(330, 340, 111, 127)},
        {"a og c kobles sammen", pixelSpan(160, 378, 318, 339)},
        {"b og c er fødepunktet (X-X)", pixelSpan(137, 402, 347, 368)},
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (const Caption& caption : captions) {
        painter.drawPath(textInBox(QString::fromUtf8(caption.text), fonts.sans, caption.extent));
    }
    drawHandwrittenX(painter, pixelSpan(250, 264, 180, 202));
    drawHandwrittenX(painter, pixelSpan(276, 293, 181, 202));
}

} // namespace

QImage drawTopPointPicture(const PictureFonts& fonts, int scale)
{
    QImage canvas = makeCanvas(pictureSize, scale, Qt::white);
    QPainter painter(&canvas);
    prepareScaledPainter(painter, scale);
    drawWires(painter);
    drawMast(painter);
    drawConnections(painter);
    drawLeaderLines(painter);
    drawTexts(painter, fonts);
    painter.end();
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}
